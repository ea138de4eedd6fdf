/*
 * Turns one "<beat> <text>" subtitle line into a Subtitle: the first word must be a float and the
 * trimmed rest, possibly empty, becomes the text. For example, "4.5 Hello there" gives beat 4.5
 * and the text "Hello there", with the last field set to 0.
 */
#include "melodrix/track/format/subtitle_lines.hpp"

#include <string>

namespace melodrix::track::format {

Result<song::Subtitle> parse_subtitle_line(std::string_view line, std::size_t number) {
  const auto [word, rest] = split_first_word(line);
  const auto beat = parse_float(word, number, "subtitle beat");
  if (!beat) return std::unexpected(beat.error());
  return song::Subtitle{std::string(rest), *beat, 0.0f};
}

}  // namespace melodrix::track::format
