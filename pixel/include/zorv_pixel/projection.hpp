#pragma once

#include <cstdint>
#include <utility>

#include "zorv_pixel/art/raster.hpp"

// The world-to-pixel mapping of the pixel style, with rounding rules that
// keep tiles edge to edge at any scale, and its copy for layers drawn at a
// reduced resolution.
namespace zorv_pixel::projection {

// The integer nearest to v, halves away from zero; saturating, NaN gives 0.
std::int32_t nearest(float v);

// A pixel of the target surface.
using Pixel = art::raster::IPoint;

// A pixel rectangle: top-left corner and size.
struct Rect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;

  // (max(w, 0), max(h, 0)).
  std::pair<std::uint32_t, std::uint32_t> size() const;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Projection {
  Pixel origin;          // the pixel that the surface's top-left corner shows
  float scale = 16.0f;   // pixels per world unit
  float density = 1.0f;  // the frame's fit factor: 1 for the 320 x 176 frame

  // The pixel of a world point: (nearest(x scale) - origin.x,
  // nearest(y scale) - origin.y).
  Pixel pixel(float x, float y) const;
  // The pixel rectangle of one tile; neighbouring cells share their edges
  // exactly. A width or height below 1 becomes 0.
  Rect cell(std::int32_t column, std::int32_t row) const;
  // The same rule for the world rectangle between two corners.
  Rect rect(float x0, float y0, float x1, float y1) const;
  // The projection of a layer drawn at 1/n resolution (n = 0 counts as 1).
  Projection reduced(std::uint32_t n) const;

  friend bool operator==(const Projection&, const Projection&) = default;
};

}  // namespace zorv_pixel::projection
