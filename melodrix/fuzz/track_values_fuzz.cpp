// The shared value readers accept or refuse any token without crashing.
#include "fuzz_lines.hpp"
#include "melodrix/track/format/clips.hpp"
#include "melodrix/track/format/values.hpp"

namespace format = melodrix::track::format;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzz_lines::lines_of(data, size);
  // Every line goes to every reader with its 1-based number. Results are thrown away, so only
  // crashes or aborts count.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    (void)format::parse_wave_points(line, i + 1);
    (void)format::parse_ratio(line, i + 1);
    (void)format::parse_positive(line, i + 1, "n");
    (void)format::parse_bool(line, i + 1, "b");
    (void)format::split_first_word(line);
    format::Tokens tokens(line);
    // The first token of the line is offered to both clip readers.
    if (const auto first = tokens.next()) {
      // rest is a copy of the token stream, so parse_arpeggio and read_quoted each start right
      // after the first token, whatever the other one consumed.
      format::Tokens rest = tokens;
      (void)format::clips::parse_arpeggio(*first, rest, i + 1);
      (void)format::clips::read_quoted(*first, tokens, i + 1);
    }
  }
  return 0;
}
