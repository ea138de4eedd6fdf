/*
 * Scales an offset by a width into a pan clamped to -1..1.
 */
#include "melodrix/sfx.hpp"

#include "scalars/math.hpp"

namespace melodrix::sfx {

float stereo_pan(float offset, float width) {
  return scalars::clamp(offset / width, -1.0f, 1.0f);
}

}  // namespace melodrix::sfx
