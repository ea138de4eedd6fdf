#include "melodrix/track/format/clips.hpp"

namespace melodrix::track::format::clips {

Result<song::Arpeggio> parse_arpeggio(std::string_view first, Tokens& tokens, std::size_t line) {
  song::Arpeggio arpeggio;
  const auto offset = parse_float(first, line, "arpeggio offset");
  if (!offset) return std::unexpected(offset.error());
  arpeggio.offsets.push_back(*offset);
  while (const auto token = tokens.next()) {
    if (*token == "rate") {
      const auto rate = parse_next_float(tokens, line, "arpeggio rate");
      if (!rate) return std::unexpected(rate.error());
      if (*rate <= 0.0f) return std::unexpected(err(line, "arpeggio needs 'rate <steps per second>'"));
      arpeggio.rate = *rate;
      return arpeggio;
    }
    const auto more = parse_float(*token, line, "arpeggio offset");
    if (!more) return std::unexpected(more.error());
    arpeggio.offsets.push_back(*more);
  }
  return std::unexpected(err(line, "arpeggio needs 'rate <steps per second>'"));
}

Result<std::string> read_quoted(std::string_view first, Tokens& tokens, std::size_t line) {
  std::string text(first);
  while (!text.ends_with('"')) {
    const auto token = tokens.next();
    if (!token) return std::unexpected(err(line, "unterminated note text (missing '\"')"));
    text += ' ';
    text += *token;
  }
  text.pop_back();
  return text;
}

}  // namespace melodrix::track::format::clips
