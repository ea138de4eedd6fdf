/*
 * Recognizes an equal-tempered octave tuning and returns its step count, or nothing.
 */
#include "melodrix/track/multisong/tuning.hpp"

#include <cmath>
#include <limits>

namespace melodrix::track::multisong::tuning {

std::optional<std::uint32_t> equal_steps(const song::Tuning& tuning) {
  // The period must equal 2 within float epsilon. The negated comparison also rejects NaN.
  if (!(std::fabs(tuning.period - 2.0f) <= std::numeric_limits<float>::epsilon())) return std::nullopt;
  const std::size_t n = tuning.ratios.size();
  if (n < 2 || n > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  for (std::size_t i = 0; i < n; ++i) {
    const float expected = std::exp2(static_cast<float>(i) / static_cast<float>(n));
    // Each ratio must match 2^(i/n) within a relative 0.001%. For example, n=12 and i=6 expect
    // about 1.41421.
    if (!(std::fabs(tuning.ratios[i] - expected) <= expected * 0.00001f)) return std::nullopt;
  }
  return static_cast<std::uint32_t>(n);
}

}  // namespace melodrix::track::multisong::tuning
