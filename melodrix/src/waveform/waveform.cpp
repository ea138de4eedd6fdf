/*
 * Periodic wave shapes of a phase in radians, one cycle per TAU; the piecewise shapes work on the
 * cycle fraction.
 */
#include "melodrix/waveform.hpp"

#include <cmath>

#include "scalars/consts.hpp"

namespace melodrix::waveform {

using scalars::consts::f32::TAU;

namespace {

float cycle_fraction(float phase) {
  const float cycles = phase / TAU;
  // trunc cuts toward zero, so a negative phase gives a fraction in (-1, 0].
  return cycles - std::trunc(cycles);
}

}  // namespace

float triangle(float phase) {
  const float p = cycle_fraction(phase);
  if (p < 0.25f) return 4.0f * p;
  if (p < 0.75f) return std::fma(-4.0f, p, 2.0f);
  return std::fma(4.0f, p, -4.0f);
}

float saw(float phase) { return std::fma(2.0f, cycle_fraction(phase), -1.0f); }

float soft_square(float phase) {
  const float s = std::sin(phase);
  // At s = ±1 this gives ±1.5/3 = ±0.5.
  return 1.5f * s / std::fma(2.0f, std::fabs(s), 1.0f);
}

float hard_square(float phase) { return cycle_fraction(phase) < 0.5f ? 1.0f : -1.0f; }

float hill(float phase) { return std::fma(2.0f, std::fabs(std::sin(phase / 2.0f)), -1.0f); }

}  // namespace melodrix::waveform
