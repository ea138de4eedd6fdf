#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "zorv_core/fight/fighter.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/projection.hpp"

// Fighters that run on walls and ceilings are drawn turned: these helpers
// turn points and rectangles about a pivot and place a fighter's sprite so
// that its anchor sits at the fighter's feet (or, turned, its pivot at the
// fighter's centre).
namespace zorv_pixel::turn {

using projection::Pixel;
using projection::Projection;
using zorv_core::fight::fighter::Fighter;

// A point in pixels, not rounded.
using Point = art::raster::FPoint;
// A rectangle by its edges: right and bottom one past.
using Bounds = art::raster::Bounds;

// (x cos - y sin, y cos + x sin); exact at the quarter turns (within 1e-6
// of a multiple of pi/2).
Point turned(float x, float y, float angle);

// The bounds of the rectangle turned about the pivot: its corners turned,
// then floored and ceiled outward. Unchanged below 1e-6 rad.
Bounds turned_bounds(Bounds rect, Point pivot, float angle);

// The body angle as drawn: the nearest quarter turn when within 0.02 rad of
// it, 0 (upright) below 1e-6 rad.
float snapped_angle(float angle);

// The pixel of the fighter's feet, turned with its body.
Pixel feet(const Fighter& fighter, const Projection& projection);

// What the placement needs of a fighter's image: the sprite's size and
// anchor, the pivot offset from the anchor (sprite pixels), world units per
// sprite pixel and whether it is drawn mirrored.
struct Image {
  std::size_t width = 0;
  std::size_t height = 0;
  std::int32_t anchor_x = 0;
  std::int32_t anchor_y = 0;
  Point pivot;
  float scale = 1.0f;
  bool mirrored = false;
};

// Where a fighter's sprite goes on the surface: its rectangle, the pixel it
// turns about and the angle.
struct Placement {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  Point pivot;
  float angle = 0.0f;
  friend constexpr bool operator==(const Placement&, const Placement&) = default;
};

Placement placement(const Image& image, const Fighter& fighter, const Projection& projection);

// The rectangle of a sprite of width x height pixels with its anchor on the
// pixel `at`, each sprite pixel `t` pixels wide, mirrored about the anchor.
Bounds anchored_rect(std::size_t width, std::size_t height, art::raster::IPoint anchor, bool mirrored, Pixel at,
                     float t);

}  // namespace zorv_pixel::turn
