#pragma once

#include <cstdint>

#include "zorv_core/app.hpp"
#include "zorv_pixel/menu/paint.hpp"

// The animated pixel landscape behind the menu pages, and at reduced scale
// inside the world-select miniatures: a banded sky with its decoration (sun
// and clouds, stars and a crescent moon, a low dusk sun with haze, or an
// ember glare), two ridges, a row of scrolling foreground objects and a
// brick-patterned ground with tufts. It is a pure function of the target
// rectangle, the landscape, the time and the scale: every seemingly random
// choice is a fixed hash of small integers, and only the time moves things.
namespace zorv_pixel::menu::scenery {

using paint::Canvas;
using paint::Point;
using paint::Rect;
using paint::Rgba;

// The landscapes, in the order of the landscape setting's looks.
inline constexpr std::uint8_t LANDSCAPE_COUNT = 10;

// One ridge line: heights from a smooth (or linear) interpolation of hashed
// values per noise cell.
struct RidgeParams {
  float offset = 0.0f;     // pixels
  float amplitude = 0.0f;  // pixels
  float period = 1.0f;     // pixels per noise cell
  float phase = 0.0f;      // pixels
  std::int32_t salt = 0;
  Rgba colour;
  bool linear = false;
};

// Paints every pixel of the rectangle with the landscape (0 grass, 1 night
// peaks, 2 desert, 3 castle, 4 snow, 5 beach, 6 haunted, 7 jungle,
// 8 factory, 9 space) at time t and scale s (1 full size, 0.4 in the
// miniatures). The sun, moon, clouds, stars and embers may spill over the
// rectangle's edges onto the canvas; everything else stays inside.
void scenery(Canvas& canvas, Rect rect, std::uint8_t landscape, float t, float s);
// One ridge filled down to (not including) the base row, its crest lit.
void ridge(Canvas& canvas, Rect rect, std::int32_t base, const RidgeParams& params);
// A pine of `size` foliage rows on a short trunk, standing on the base point.
void pine(Canvas& canvas, Rect rect, Point base, std::int32_t size, Rgba colour, bool snow);
// A wedge of rock, widest at its top row, standing on the base point.
void crag(Canvas& canvas, Rect rect, Point base, std::int32_t size, Rgba body, Rgba edge);
// Blends black at the given alpha over the rectangle.
void dim(Canvas& canvas, Rect rect, std::uint8_t alpha);

// The scenery's hash of an unsigned value: a float in [0, 1].
float hash_unit(std::uint32_t v);

// The landscape behind the menu pages: the one of the world under the
// cursor on the world select, else the first.
std::uint8_t backdrop_landscape(const zorv_core::app::App& app);
// The menu backdrop: the scenery of that landscape over the whole 320 x 176
// frame at full scale.
void menu_backdrop(Canvas& canvas, const zorv_core::app::App& app, float time);

}  // namespace zorv_pixel::menu::scenery
