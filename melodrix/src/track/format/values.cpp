/*
 * Text helpers for the track format: a UTF-8 tokenizer, word splitting, and parsers for floats,
 * counts, booleans, ratios and envelope point lists. Parse failures become line-numbered errors
 * through err. White space is found by decoding whole code points, so multi-byte spaces also
 * separate tokens and no token ever splits a character. total_order_key maps floats to integers
 * that sort in float order.
 */
#include "melodrix/track/format/values.hpp"

#include <bit>
#include <string>

#include "melodrix/track/format/sounds.hpp"
#include "scalars/number_text.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::format {

namespace {

// Byte length of the white-space character at `at`, or 0 when there is none.
std::size_t white_space_at(std::string_view text, std::size_t at) {
  const scalars::text::Decoded d = scalars::text::decode(text, at);
  return scalars::text::is_white_space(d.value) ? d.length : 0;
}

// Builds "<head><label>: '<text>'". For example, ("invalid number for ", "ratio", "x") gives
// "invalid number for ratio: 'x'".
std::string quoted_message(std::string_view head, std::string_view label, std::string_view text) {
  std::string message(head);
  message += label;
  message += ": '";
  message += text;
  message += '\'';
  return message;
}

}  // namespace

// Works on a trimmed copy and leaves rest_ unchanged. It advances one code point at a time until
// it reaches white space or the end.
std::optional<std::string_view> Tokens::peek() const {
  std::string_view text = scalars::text::trim_start(rest_);
  if (text.empty()) return std::nullopt;
  std::size_t end = 0;
  while (end < text.size() && white_space_at(text, end) == 0) end += scalars::text::decode(text, end).length;
  return text.substr(0, end);
}

std::optional<std::string_view> Tokens::next() {
  // rest_ itself must be trimmed first; otherwise removing the token's length would cut the
  // leading white space and leave part of the token behind.
  rest_ = scalars::text::trim_start(rest_);
  const std::optional<std::string_view> token = peek();
  if (token) rest_.remove_prefix(token->size());
  return token;
}

// Splits at the first white-space character and trims the rest at both ends. The word itself is
// not trimmed, so leading white space gives an empty word. For example, "4 hi  " gives {"4",
// "hi"}, and text with no white space gives {text, ""}.
std::pair<std::string_view, std::string_view> split_first_word(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t width = white_space_at(text, at);
    if (width > 0) return {text.substr(0, at), scalars::text::trim(text.substr(at + width))};
    at += scalars::text::decode(text, at).length;
  }
  return {text, {}};
}

std::int32_t total_order_key(float value) {
  // For example, -1.0f (0xBF800000) becomes 0xC07FFFFF and -2.0f (0xC0000000) becomes 0xBFFFFFFF,
  // a smaller signed value. Positive floats keep their bits, and -0.0 becomes -1, just below +0.0.
  const auto bits = std::bit_cast<std::int32_t>(value);
  // Negative floats order backwards as integers: flip all but the sign bit.
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

Result<float> parse_float(std::string_view text, std::size_t line, std::string_view label) {
  if (const auto value = scalars::number_text::parse_f32(text)) return *value;
  return std::unexpected(err(line, quoted_message("invalid number for ", label, text)));
}

// Consumes one token; running out of tokens gives "<label> needs a value".
Result<float> parse_next_float(Tokens& tokens, std::size_t line, std::string_view label) {
  const auto token = tokens.next();
  if (!token) return std::unexpected(err(line, std::string(label) + " needs a value"));
  return parse_float(*token, line, label);
}

std::optional<std::uint32_t> parse_count32(std::string_view text) {
  return scalars::number_text::parse_int<std::uint32_t>(text);
}

std::optional<std::uint64_t> parse_count64(std::string_view text) {
  return scalars::number_text::parse_int<std::uint64_t>(text);
}

// Zero is rejected with the same message as text that does not parse.
Result<std::uint32_t> parse_positive(std::string_view text, std::size_t line, std::string_view label) {
  const auto value = parse_count32(text);
  if (!value || *value == 0) {
    return std::unexpected(err(line, quoted_message("invalid positive integer for ", label, text)));
  }
  return *value;
}

// Matching is case-sensitive, so "On" is an error. Empty text reads as false, so a flag given no
// value is off.
Result<bool> parse_bool(std::string_view text, std::size_t line, std::string_view label) {
  if (text == "1" || text == "on" || text == "yes" || text == "true") return true;
  if (text == "0" || text == "no" || text == "off" || text == "false" || text.empty()) return false;
  return std::unexpected(err(line, quoted_message("invalid bool for ", label, text)));
}

// Only the first '/' splits the text: "3/2" gives 1.5, and text without a slash is parsed as a
// plain float. The zero check runs only after both halves have parsed.
Result<float> parse_ratio(std::string_view text, std::size_t line) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return parse_float(text, line, "ratio");
  const auto numerator = parse_float(text.substr(0, slash), line, "ratio numerator");
  if (!numerator) return numerator;
  const auto denominator = parse_float(text.substr(slash + 1), line, "ratio denominator");
  if (!denominator) return denominator;
  if (*denominator == 0.0f) return std::unexpected(err(line, "ratio has zero denominator"));
  return *numerator / *denominator;
}

// Reads comma-separated points, each "<x> <y>" with an optional curve word; for example, "0 0, 1
// 1" gives two points. A trailing comma leaves an empty piece that fails the word count. A point
// without a curve keeps WavePoint's default.
Result<std::vector<song::WavePoint>> parse_wave_points(std::string_view text, std::size_t line) {
  std::vector<song::WavePoint> points;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    const auto words = scalars::text::split_white_space(piece);
    if (words.size() != 2 && words.size() != 3) {
      return std::unexpected(err(line, "envelope point needs '<x> <y> [curve]'"));
    }
    song::WavePoint point;
    const auto x = parse_float(words[0], line, "envelope x");
    if (!x) return std::unexpected(x.error());
    const auto y = parse_float(words[1], line, "envelope y");
    if (!y) return std::unexpected(y.error());
    point.x = *x;
    point.y = *y;
    if (words.size() == 3) {
      const auto curve = sounds::parse_curve(words[2], line);
      if (!curve) return std::unexpected(curve.error());
      point.curve = *curve;
    }
    points.push_back(point);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return points;
}

}  // namespace melodrix::track::format
