#include "scalars/number_text.hpp"

#include <cmath>
#include <limits>
#include <system_error>

namespace scalars::number_text {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_ignoring_case(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// The shape of a decimal number once its grammar is checked.
struct Decimal {
  bool negative = false;
  std::string_view body;  // the number without its sign
  // Position of the first non-zero digit's decade: the value is
  // 0.d1d2... x 10^decade. Meaningful only when some digit is non-zero.
  long long decade = 0;
  bool all_zero = true;
};

// Checks the decimal grammar and measures the magnitude of the number.
std::optional<Decimal> scan_decimal(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    d.negative = text[i] == '-';
    ++i;
  }
  d.body = text.substr(i);
  long long integer_digits = 0;  // digits before '.' after leading zeros
  long long leading_fraction_zeros = 0;
  bool seen_nonzero = false;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) {
    if (text[i] != '0') seen_nonzero = true;
    if (seen_nonzero) ++integer_digits;
    ++i, ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) {
      if (text[i] != '0') seen_nonzero = true;
      if (!seen_nonzero) ++leading_fraction_zeros;
      ++i, ++digits;
    }
  }
  if (digits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    if (i >= text.size() || !is_digit(text[i])) return std::nullopt;
    while (i < text.size() && is_digit(text[i])) {
      // Saturate: anything this large is already far outside every range.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  d.all_zero = !seen_nonzero;
  d.decade = (integer_digits > 0 ? integer_digits : -leading_fraction_zeros) + exponent;
  return d;
}

template <std::floating_point F>
std::optional<F> parse_float(std::string_view text) {
  std::string_view unsigned_text = text;
  bool negative = false;
  if (!unsigned_text.empty() && (unsigned_text.front() == '+' || unsigned_text.front() == '-')) {
    negative = unsigned_text.front() == '-';
    unsigned_text.remove_prefix(1);
  }
  const F sign = negative ? F(-1) : F(1);
  if (equals_ignoring_case(unsigned_text, "inf") || equals_ignoring_case(unsigned_text, "infinity")) {
    return sign * std::numeric_limits<F>::infinity();
  }
  if (equals_ignoring_case(unsigned_text, "nan")) {
    return std::copysign(std::numeric_limits<F>::quiet_NaN(), sign);
  }
  const std::optional<Decimal> decimal = scan_decimal(text);
  if (!decimal) return std::nullopt;
  F value{};
  const char* first = decimal->body.data();
  const char* last = first + decimal->body.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Above 1 it can only have overflowed; below 1 only underflowed.
    if (!decimal->all_zero && decimal->decade > 0) return sign * std::numeric_limits<F>::infinity();
    return sign * F(0);
  }
  if (ec != std::errc{} || end != last) return std::nullopt;
  return sign * value;
}

template <std::floating_point F>
std::string format_float(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back as the value, then laid
  // out without an exponent. (The fixed form of the standard conversion
  // would print the exact binary value of large whole numbers instead,
  // "100000002004087734272" for 1e20f: as short, but not the fewest digits.)
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (ec != std::errc{}) return "NaN";  // cannot happen: the buffer holds any shortest form
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const bool negative = text.front() == '-';
  const std::size_t e = text.find('e');
  std::string digits;
  for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  std::string_view exponent_text = text.substr(e + 1);
  if (exponent_text.front() == '+') exponent_text.remove_prefix(1);
  // Digits before the decimal point.
  const long point = static_cast<long>(parse_int<int>(exponent_text).value_or(0)) + 1;
  const long count = static_cast<long>(digits.size());
  std::string out = negative ? "-" : "";
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else if (point >= count) {
    out += digits;
    out.append(static_cast<std::size_t>(point - count), '0');
  } else {
    out += std::string_view(digits).substr(0, static_cast<std::size_t>(point));
    out += '.';
    out += std::string_view(digits).substr(static_cast<std::size_t>(point));
  }
  return out;
}

}  // namespace

std::optional<float> parse_f32(std::string_view text) { return parse_float<float>(text); }
std::optional<double> parse_f64(std::string_view text) { return parse_float<double>(text); }

std::string format(float value) { return format_float(value); }
std::string format(double value) { return format_float(value); }

std::string format_fixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[400];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc{}) return "NaN";
  return std::string(buffer, end);
}

}  // namespace scalars::number_text
