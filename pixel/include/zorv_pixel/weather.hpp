#pragma once

#include <cstdint>

#include "zorv_core/options.hpp"
#include "zorv_pixel/surface.hpp"

// Rain, snow, fog and storm lightning painted over the whole of a surface
// (the processor canvas or the front layer) as a pure function of the time:
// the weather keeps no state of its own.
namespace zorv_pixel::weather {

using zorv_core::options::Weather;

// Paints the weather; auto and clear paint nothing, and neither does a
// surface without pixels. `step` (at least 1) is the flake size and the
// rain's slant in pixels, chosen by the caller for the surface's scale.
template <surface::SizedSurface S>
void draw_weather(S& surface, Weather weather, float time, std::int32_t step);

}  // namespace zorv_pixel::weather
