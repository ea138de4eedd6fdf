#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing numbers as text, independent of the locale.
namespace scalars::number_text {

// Reads a float by the one number grammar: an optional sign ('+' or '-'),
// then "inf", "infinity" or "nan" in any case, or digits with an optional
// '.' and fraction ("5.", ".5" and "5.5"; not a lone "."), then an optional
// exponent 'e' or 'E' with an optional sign and digits. No hex, no blanks,
// nothing after the number. Values beyond the range become +-infinity, values
// too small become +-0. Nothing when the text does not match the grammar.
std::optional<float> parse_f32(std::string_view text);
std::optional<double> parse_f64(std::string_view text);

// Reads a decimal integer: an optional '+' (or '-' for signed types) and at
// least one digit, nothing else. Nothing on bad text or overflow.
template <std::integral I>
std::optional<I> parse_int(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  }
  I value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The fewest significant digits that read back to the same value, written
// out without an exponent: 1.0 gives "1", 0.1 gives "0.1", -0.0 gives "-0",
// 1e20f gives "100000000000000000000", 1e-7f gives "0.0000001". NaN gives
// "NaN", infinities "inf" and "-inf".
std::string format(float value);
std::string format(double value);

// Fixed notation with exactly `decimals` digits after the point, rounded half
// to even on the exact binary value (so 0.125 with 2 decimals gives "0.12").
std::string format_fixed(double value, int decimals);

}  // namespace scalars::number_text
