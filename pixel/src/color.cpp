/*
 * Blends one 8-bit channel toward another by fraction t, then rounds and clamps to 0..255; for
 * example, 100 toward 200 at t 0.25 gives 125.
 */
#include "zorv_pixel/color.hpp"

#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace zorv_pixel::color {

std::uint8_t mix_channel(std::uint8_t from, std::uint8_t to, float t) {
  const float f = static_cast<float>(from);
  const float v = scalars::round(f + (static_cast<float>(to) - f) * t);
  return static_cast<std::uint8_t>(scalars::clamp(scalars::saturate<std::int32_t>(v), 0, 255));
}

}  // namespace zorv_pixel::color
