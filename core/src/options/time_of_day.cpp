/*
 * Tints colours toward a fixed colour chosen by time of day; grade() blends one colour and
 * graded() applies it to five theme colours, copying the rest of the theme unchanged.
 */
#include <cstdint>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/options.hpp"

namespace zorv_core::options {

namespace {

using world::theme::Rgb;

struct Grading {
  Rgb target;
  float amount;
};

// Linear blend rounded and kept in 0..255; example c 100, target 16, amount 0.5 gives 58.
std::uint8_t mix(std::uint8_t c, std::uint8_t target, float amount) {
  const float from = static_cast<float>(c);
  const float moved = from + (static_cast<float>(target) - from) * amount;
  return scalars::saturate<std::uint8_t>(scalars::clamp(scalars::round(moved), 0.0f, 255.0f));
}

}  // namespace

Rgb grade(TimeOfDay time, Rgb colour) {
  Grading g{};
  switch (time) {
    case TimeOfDay::Day: g = {{255, 244, 208}, 0.22f}; break;
    case TimeOfDay::Dusk: g = {{208, 88, 88}, 0.34f}; break;
    case TimeOfDay::Night: g = {{16, 24, 80}, 0.5f}; break;
    // Any other time of day leaves the colour as it was.
    default: return colour;
  }
  return {mix(colour.r, g.target.r, g.amount), mix(colour.g, g.target.g, g.amount),
          mix(colour.b, g.target.b, g.amount)};
}

world::theme::WorldTheme graded(TimeOfDay time, const world::theme::WorldTheme& theme) {
  world::theme::WorldTheme out = theme;
  out.body = grade(time, theme.body);
  out.face = grade(time, theme.face);
  out.top = grade(time, theme.top);
  out.platform = grade(time, theme.platform);
  out.accent = grade(time, theme.accent);
  return out;
}

}  // namespace zorv_core::options
