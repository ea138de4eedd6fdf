/*
 * Works out where a fighter's sprite is drawn when its mover is tilted. quarter_of and
 * snapped_angle pull angles near a quarter turn onto it exactly, and turned rotates a vector, with
 * table values at exact quarter turns. turned_bounds boxes a rotated rectangle. feet and placement
 * use the snapped angle to pick either the plain anchored rectangle or a pivot-centred one, and
 * both build on anchored_rect, whose integer sums saturate instead of wrapping.
 */
#include "zorv_pixel/turn.hpp"

#include <array>
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace zorv_pixel::turn {

namespace {

using projection::nearest;
using scalars::consts::f32::FRAC_PI_2;

// Below this an angle counts as an exact quarter turn, or as zero.
constexpr float EXACT = 1e-6f;
// Angles within 0.02 radians of a quarter turn are drawn as that quarter turn.
constexpr float SNAP = 0.02f;

// The nearest multiple of a quarter turn and how far the angle lies from it.
struct Quarter {
  float k = 0.0f;
  float off = 0.0f;
};

// E.g. 1.58 / (π/2) ≈ 1.006 rounds to k = 1, with off ≈ 0.0092.
Quarter quarter_of(float angle) {
  const float k = scalars::round(angle / FRAC_PI_2);
  return Quarter{k, std::fabs(angle - k * FRAC_PI_2)};
}

// Adds in 64 bits and then clamps to the 32-bit range, so large pixel offsets cannot wrap.
std::int32_t plus(std::int32_t a, std::int32_t b) {
  return scalars::saturate_int<std::int32_t>(std::int64_t{a} + std::int64_t{b});
}

}  // namespace

Point turned(float x, float y, float angle) {
  float s = 0.0f, c = 0.0f;
  const Quarter q = quarter_of(angle);
  // Exact quarter turns use table values, so results come out exact instead of carrying sin/cos
  // rounding. rem_euclid maps a negative k into 0..3: -π/2 gives k = -1, index 3, sin -1.
  if (q.off <= EXACT) {
    constexpr std::array<float, 4> SIN{0.0f, 1.0f, 0.0f, -1.0f};
    constexpr std::array<float, 4> COS{1.0f, 0.0f, -1.0f, 0.0f};
    const auto k = static_cast<std::size_t>(scalars::rem_euclid(scalars::saturate<std::int64_t>(q.k), std::int64_t{4}));
    s = SIN[k];
    c = COS[k];
  } else {
    std::tie(s, c) = scalars::sin_cos(angle);
  }
  // An angle of π/2 maps (1, 0) to (0, 1).
  return Point{x * c - y * s, y * c + x * s};
}

Bounds turned_bounds(Bounds rect, Point pivot, float angle) {
  if (std::fabs(angle) < EXACT) return rect;
  const std::array<Point, 4> corners{{
      {static_cast<float>(rect.left), static_cast<float>(rect.top)},
      {static_cast<float>(rect.right), static_cast<float>(rect.top)},
      {static_cast<float>(rect.left), static_cast<float>(rect.bottom)},
      {static_cast<float>(rect.right), static_cast<float>(rect.bottom)},
  }};
  float lo_x = INFINITY, lo_y = INFINITY, hi_x = -INFINITY, hi_y = -INFINITY;
  // Turns the four corners about the pivot; e.g. rect 0,0,2,1 about (0,0) by π/2 gives (0,0),
  // (0,2), (-1,0) and (-1,2), so the bounds are -1, 0, 0, 2.
  for (const Point& p : corners) {
    const Point t = turned(p.x - pivot.x, p.y - pivot.y, angle);
    lo_x = scalars::min(lo_x, t.x + pivot.x);
    lo_y = scalars::min(lo_y, t.y + pivot.y);
    hi_x = scalars::max(hi_x, t.x + pivot.x);
    hi_y = scalars::max(hi_y, t.y + pivot.y);
  }
  // Flooring the lows and ceiling the highs keeps every turned corner inside the integer box.
  return Bounds{scalars::saturate<std::int32_t>(std::floor(lo_x)), scalars::saturate<std::int32_t>(std::floor(lo_y)),
                scalars::saturate<std::int32_t>(std::ceil(hi_x)), scalars::saturate<std::int32_t>(std::ceil(hi_y))};
}

float snapped_angle(float angle) {
  const Quarter q = quarter_of(angle);
  const float a = q.off <= SNAP ? q.k * FRAC_PI_2 : angle;
  // Returns exactly 0 near zero, so callers can test angle == 0.0f to take the unturned path.
  return std::fabs(a) < EXACT ? 0.0f : a;
}

Pixel feet(const Fighter& fighter, const Projection& projection) {
  const auto& m = fighter.mover;
  const float angle = snapped_angle(m.angle);
  if (angle == 0.0f) return projection.pixel(m.pos.x, m.pos.y + m.half_h);
  // When turned, the feet lie half_h along the mover's rotated down axis from its centre.
  const Point down = turned(0.0f, m.half_h, angle);
  return projection.pixel(m.pos.x + down.x, m.pos.y + down.y);
}

Placement placement(const Image& image, const Fighter& fighter, const Projection& projection) {
  const float s = image.scale * projection.scale;
  const float angle = snapped_angle(fighter.mover.angle);
  Placement out;
  Pixel r;
  if (angle == 0.0f) {
    // Unturned, the image is anchored at the pixel under the mover's feet.
    r = projection.pixel(fighter.mover.pos.x, fighter.mover.pos.y + fighter.mover.half_h);
  } else {
    // v is the image pivot in screen pixels, negated in x when the image is mirrored. r is rounded
    // so that r + v falls on the mover's centre; out.pivot records r + v, which differs from the
    // centre only by that rounding.
    const Point v{(image.mirrored ? -image.pivot.x : image.pivot.x) * s, image.pivot.y * s};
    const Pixel centre = projection.pixel(fighter.mover.pos.x, fighter.mover.pos.y);
    r = Pixel{nearest(static_cast<float>(centre.x) - v.x), nearest(static_cast<float>(centre.y) - v.y)};
    out.pivot = Point{static_cast<float>(r.x) + v.x, static_cast<float>(r.y) + v.y};
    out.angle = angle;
  }
  const Bounds rect = anchored_rect(image.width, image.height, {image.anchor_x, image.anchor_y}, image.mirrored, r, s);
  out.left = rect.left;
  out.top = rect.top;
  out.right = rect.right;
  out.bottom = rect.bottom;
  return out;
}

// Places an image so its anchor lands on at, scaled by t. Width 10, anchor x 3, t 2 and at.x 100
// give left 94 and right 114; mirrored, the anchor counts from the right edge, giving 86 and 106.
Bounds anchored_rect(std::size_t width, std::size_t height, art::raster::IPoint anchor, bool mirrored, Pixel at,
                     float t) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  const auto ax = static_cast<float>(anchor.x);
  const auto ay = static_cast<float>(anchor.y);
  Bounds out;
  if (mirrored) {
    out.left = plus(at.x, nearest((ax - w) * t));
    out.right = plus(at.x, nearest(ax * t));
  } else {
    out.left = plus(at.x, nearest(-ax * t));
    out.right = plus(at.x, nearest((w - ax) * t));
  }
  out.top = plus(at.y, nearest(-ay * t));
  out.bottom = plus(at.y, nearest((h - ay) * t));
  return out;
}

}  // namespace zorv_pixel::turn
