#include "melodrix/track/serialize/numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "scalars/convert.hpp"
#include "scalars/number_text.hpp"
#include "scalars/stop.hpp"

namespace melodrix::track::serialize {

std::string plain_float(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0.0f ? "-inf" : "inf";
  // The fewest significant digits that read back as the value, then laid
  // out without an exponent. (The fixed form of the standard conversion
  // would print the exact binary value of large whole numbers instead,
  // "100000002004087734272" for 1e20: as short, but not the fewest digits.)
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (ec != std::errc{}) scalars::stop("plain_float: a float did not fit its buffer");
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = text.find('e');
  const bool negative = text.front() == '-';
  std::string digits;
  for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  const auto exponent = scalars::number_text::parse_int<int>(text.substr(e + (text[e + 1] == '+' ? 2 : 1)));
  // Digits before the decimal point.
  const long point = static_cast<long>(exponent.value_or(0)) + 1;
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

std::string trim_float(float value) {
  // 2^63 is the first float beyond the signed 64-bit range. A whole value at
  // or beyond it would saturate to a different number, so it keeps the
  // plain form, which reads back as the same value.
  constexpr float limit = 9223372036854775808.0f;
  if (value - std::trunc(value) == 0.0f && value < limit && value >= -limit) {
    return std::to_string(scalars::saturate<std::int64_t>(value));
  }
  return plain_float(value);
}

bool differs_from(float value, float target) { return !(std::fabs(value - target) <= EPS); }

bool within_eps(float value, float target) { return std::fabs(value - target) < EPS; }

}  // namespace melodrix::track::serialize
