/*
 * Parses a subtitle body with one subtitle per non-blank line, then sorts the lines by beat so the
 * track is in time order whatever order they were written in. The first line that fails to parse
 * ends parsing, and the error carries that line's 1-based number.
 */
#include "melodrix/track/multisong/subtitle.hpp"

#include "melodrix/track/format/subtitle_lines.hpp"
#include "melodrix/track/format/values.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::multisong::subtitle {

std::expected<SubtitleTrack, quillsheet::ParseError> SubtitleTrack::parse(quillsheet::Lines lines) {
  SubtitleTrack track;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = scalars::text::trim(lines[i]);
    if (line.empty()) continue;
    auto subtitle = format::parse_subtitle_line(line, i + 1);
    if (!subtitle) return std::unexpected(quillsheet::ParseError::section(std::move(subtitle.error())));
    track.lines.push_back(std::move(*subtitle));
  }
  format::sort_by_total_order(track.lines, [](const song::Subtitle& line) { return line.beat; });
  return track;
}

std::expected<SubtitleTrack, quillsheet::ParseError> SubtitleTrack::parse_nested(
    const quillsheet::Instance& instance) {
  return quillsheet::parse_nested<SubtitleTrack>(instance);
}

}  // namespace melodrix::track::multisong::subtitle
