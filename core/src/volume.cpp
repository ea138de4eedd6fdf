/*
 * Maps a stored volume step to a linear gain, a display label and back from a percentage. Each
 * step below MAX is 2 dB quieter, and step 0 means silence.
 */
#include "zorv_core/volume.hpp"

#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace zorv_core::volume {

float Volume::gain() const {
  if (step == 0) return 0.0f;
  const float exponent = static_cast<float>(static_cast<int>(MAX) - static_cast<int>(step)) * -2.0f / 20.0f;
  return std::pow(10.0f, exponent);
}

Volume Volume::from_percent(std::uint8_t percent) {
  if (percent == 0) return Volume{0};
  const std::uint8_t p = scalars::min<std::uint8_t>(percent, 100);
  // Percent to 2 dB steps: 50% gives log10(0.5)·10 ≈ -3.01, rounded to -3, so MAX-3; the clamp
  // keeps any nonzero percent at step 1 or above.
  const float db_steps = std::log10(static_cast<float>(p) / 100.0f) * 20.0f * 0.5f;
  const int x = scalars::min(scalars::saturate<int>(scalars::round(db_steps)), 0);
  return Volume{static_cast<std::uint8_t>(scalars::clamp(x + MAX, 1, static_cast<int>(MAX)))};
}

std::string Volume::label() const {
  if (step == 0) return "Off";
  const unsigned percent = (100u * step + 15u) / 31u;
  return std::to_string(percent) + "%";
}

}  // namespace zorv_core::volume
