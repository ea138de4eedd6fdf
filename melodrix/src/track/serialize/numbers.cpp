#include "melodrix/track/serialize/numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "scalars/convert.hpp"
#include "scalars/number_text.hpp"
#include "scalars/stop.hpp"

namespace melodrix::track::serialize {

std::string plain_float(float value) { return scalars::number_text::format(value); }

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
