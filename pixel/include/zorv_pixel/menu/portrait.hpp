#pragma once

#include <cstdint>

#include "zorv_core/roster.hpp"
#include "zorv_pixel/menu/paint.hpp"

// Fighters standing in their idle animation on the menu pages, all scaled
// by one rule: the first kind stands 27 pixels tall and no kind taller than
// 31, times an integer scale. The rule needs every kind's idle extent,
// measured once from its images (sheet or code-drawn, whichever is on) and
// kept per thread.
namespace zorv_pixel::menu::portrait {

using paint::Canvas;
using paint::Point;
using paint::Rect;
using zorv_core::roster::CharacterKind;

// The idle images' opaque area relative to the anchor, in image pixels
// times the image's scale; it always holds the anchor (0, 0).
struct Bounds {
  float min_x = 0.0f;
  float min_y = 0.0f;
  float max_x = 0.0f;
  float max_y = 0.0f;

  // max_y - min_y, at least 2^-23 so that an empty kind divides safely.
  float height() const;
  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

// A portrait's box in pixels.
struct Extent {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend constexpr bool operator==(const Extent&, const Extent&) = default;
};

// The kind's idle bounds over its first eight idle frames (counters 0, 10,
// ... 70), measured on first use per art mode and cached for the thread.
Bounds idle_bounds(CharacterKind kind);
// Forgets the measurements, for tools that change the art under a running
// thread.
void forget_bounds();

// The drawing scale of a kind with the given bounds, `first` being the
// first kind's: min(27 / H0, 31 / Hk) x max(scale, 1).
float scale_of(const Bounds& first, const Bounds& own, std::uint32_t scale);
// The portrait's box at that drawing scale: (2r + 1, ceil(Hk m) + 1) with
// r = ceil(max(|min x|, |max x|) m).
Extent extent_of(const Bounds& own, float m);

Extent extent(CharacterKind kind, std::uint32_t scale);
// The kind standing with its feet on the point, on a soft ground shade,
// its idle animation running at 60 frames a second from the time.
void standing(Canvas& canvas, CharacterKind kind, Point foot, std::uint32_t scale, bool mirrored, float time);
// Darkens a portrait's box for a fighter that cannot be picked yet: every
// pixel whose x + y is even turns almost black.
void locked_veil(Canvas& canvas, Rect rect);

}  // namespace zorv_pixel::menu::portrait
