#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "melodrix/song/wave_point.hpp"
#include "melodrix/track/format/error.hpp"

// The small readers every track entry parser shares: tokens, numbers,
// booleans, ratios and point lists. Each takes the line number its error
// must carry and a label that names the value in the message. None trims
// its text: a text with a blank in it fails.
namespace melodrix::track::format {

template <class T>
using Result = std::expected<T, ParseError>;

// The tokens of a text (maximal runs of non-white-space characters, white
// space being Unicode White_Space), read one at a time.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : rest_(text) {}

  // Takes the next token; nothing at the end.
  std::optional<std::string_view> next();
  // The next token without taking it.
  std::optional<std::string_view> peek() const;
  // Whether no token is left.
  bool done() const { return !peek(); }

 private:
  std::string_view rest_;
};

// The text up to its first white-space character, and what follows that
// character, trimmed. A text without white space is all first word.
std::pair<std::string_view, std::string_view> split_first_word(std::string_view text);

// Position of the lowest float in the total order: -NaN < -inf < ... < -0 <
// +0 < ... < +inf < +NaN. Comparing keys compares the floats that way.
std::int32_t total_order_key(float value);

// Sorts stably by the total order of the float that `key` gives for each
// item: items with equal keys keep their order.
template <class T, class Key>
void sort_by_total_order(std::vector<T>& items, Key key) {
  std::vector<std::size_t> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const std::int32_t ka = total_order_key(key(items[a]));
    const std::int32_t kb = total_order_key(key(items[b]));
    return ka < kb || (ka == kb && a < b);
  });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (const std::size_t i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

// A decimal 32-bit float: an optional sign, then inf, infinity or nan (any
// case) or digits with at most one point and an optional exponent; too large
// gives infinity. Else "invalid number for {label}: '{text}'".
Result<float> parse_float(std::string_view text, std::size_t line, std::string_view label);

// The next token as parse_float reads it; "{label} needs a value" without one.
Result<float> parse_next_float(Tokens& tokens, std::size_t line, std::string_view label);

// An optional '+' and digits, within 32 bits and not 0; else
// "invalid positive integer for {label}: '{text}'".
Result<std::uint32_t> parse_positive(std::string_view text, std::size_t line, std::string_view label);

// An optional '+' and digits within the type's range, or nothing.
std::optional<std::uint32_t> parse_count32(std::string_view text);
std::optional<std::uint64_t> parse_count64(std::string_view text);

// "1", "on", "yes", "true" / "0", "no", "off", "false", "" exactly; else
// "invalid bool for {label}: '{text}'".
Result<bool> parse_bool(std::string_view text, std::size_t line, std::string_view label);

// "a/b" (numerator and denominator as numbers, a zero denominator refused)
// or a plain number.
Result<float> parse_ratio(std::string_view text, std::size_t line);

// Comma-separated points "x y [curve]"; without a curve word, "ease".
Result<std::vector<song::WavePoint>> parse_wave_points(std::string_view text, std::size_t line);

}  // namespace melodrix::track::format
