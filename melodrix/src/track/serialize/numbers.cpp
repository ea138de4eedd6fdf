#include "melodrix/track/serialize/numbers.hpp"

#include <cmath>
#include <cstdint>

#include "scalars/convert.hpp"
#include "scalars/number_text.hpp"

namespace melodrix::track::serialize {

std::string plain_float(float value) { return scalars::number_text::format(value); }

std::string trim_float(float value) {
  // 2^63 is the first float beyond the signed 64-bit range. A whole value at
  // or beyond it would saturate to a different number, so it keeps the
  // plain form, which writes its digits exactly as well.
  constexpr float limit = 9223372036854775808.0f;
  if (value - std::trunc(value) == 0.0f && value < limit && value >= -limit) {
    return std::to_string(scalars::saturate<std::int64_t>(value));
  }
  return plain_float(value);
}

}  // namespace melodrix::track::serialize
