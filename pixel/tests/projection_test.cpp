/*
 * Checks how world units turn into whole pixels and how a fighter's sprite is turned and placed
 * with them. Projection rounds scaled coordinates to the nearest pixel and subtracts its origin,
 * so cells, rectangles and points all come from the same rounded edges. The turn helpers rotate
 * points and boxes, snap angles close to a quarter turn, and use a Projection to find a fighter's
 * feet and the box its image covers. Every test compares exact pixel values, so any change in
 * rounding fails an equality instead of drifting unnoticed.
 */
#include "zorv_pixel/projection.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zorv_pixel/turn.hpp"
#include "scalars/consts.hpp"

namespace {

using namespace zorv_pixel;
using projection::Pixel;
using projection::Projection;
using projection::Rect;

// Halves round away from zero (2.5 to 3, -2.5 to -3). Values beyond the int32 range saturate to
// its limits, and NaN gives 0.
TEST(Projection, NearestRoundsHalvesAwayAndSaturates) {
  EXPECT_EQ(projection::nearest(2.5f), 3);
  EXPECT_EQ(projection::nearest(-2.5f), -3);
  EXPECT_EQ(projection::nearest(1e20f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(projection::nearest(-1e20f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(projection::nearest(std::nanf("")), 0);
}

// Edges are rounded from c times the scale: at 16.5, cell 1 runs from nearest(16.5) = 17 to
// nearest(33) = 33, so it is 16 wide. Because the next cell starts at the same rounded edge,
// neighbours meet with no gap or overlap, even for fractional scales and an offset origin.
TEST(Projection, CellsShareTheirEdgesAtAnyScale) {
  const Projection p{{0, 0}, 16.5f, 1.0f};
  EXPECT_EQ(p.cell(0, 0), (Rect{0, 0, 17, 17}));
  EXPECT_EQ(p.cell(1, 0), (Rect{17, 0, 16, 17}));
  EXPECT_EQ(p.cell(2, 1), (Rect{33, 17, 17, 16}));
  for (const float scale : {0.3f, 1.0f, 7.25f, 16.5f, 23.9f}) {
    const Projection q{{-5, 9}, scale, 1.0f};
    for (std::int32_t c = -20; c < 20; ++c) {
      const Rect a = q.cell(c, c), b = q.cell(c + 1, c + 1);
      ASSERT_EQ(a.x + a.w, b.x) << scale << " " << c;
      ASSERT_EQ(a.y + a.h, b.y) << scale << " " << c;
    }
  }
}

// With origin (10, -4) at scale 16, the point (1, 0.5) becomes (16 - 10, 8 + 4) = (6, 12). rect
// takes two corners, not a size: the far corner (2.5, 0.75) maps to (30, 16), which gives 24 by 4.
// A far corner above the near one gives zero size, and size() clamps a negative width to 0.
TEST(Projection, RectanglesAndPointsAreRelativeToTheOrigin) {
  const Projection p{{10, -4}, 16.0f, 1.0f};
  EXPECT_EQ(p.pixel(1.0f, 0.5f), (Pixel{6, 12}));
  EXPECT_EQ(p.rect(1.0f, 0.5f, 2.5f, 0.75f), (Rect{6, 12, 24, 4}));
  EXPECT_EQ(p.rect(1.0f, 1.0f, 1.01f, 0.5f), (Rect{6, 20, 0, 0}));
  EXPECT_EQ((Rect{1, 2, -3, 4}.size()), (std::pair<std::uint32_t, std::uint32_t>{0, 4}));
}

// reduced(n) divides the origin, the scale and the third field by n, and rounds the origin away
// from zero: -3 / 2 = -1.5 becomes -2 and 5 / 2 = 2.5 becomes 3. With n = 0 the projection comes
// back unchanged.
TEST(Projection, ReducedLayersRoundTheOriginAway) {
  const Projection p{{-3, 5}, 32.0f, 2.0f};
  EXPECT_EQ(p.reduced(2), (Projection{{-2, 3}, 16.0f, 1.0f}));
  EXPECT_EQ(p.reduced(0), p);
  EXPECT_EQ(p.reduced(4), (Projection{{-1, 1}, 8.0f, 0.5f}));
}

// ---- Turning ----

using turn::Bounds;
using turn::Point;
using zorv_core::fight::fighter::Fighter;
using zorv_core::roster::CharacterKind;
// A quarter turn in radians, pi / 2.
constexpr float QUARTER = scalars::consts::f32::FRAC_PI_2;

// Multiples of a quarter turn give exact coordinates, with no sine or cosine residue. Other angles
// follow cos and sin to float precision.
TEST(Turn, QuarterTurnsAreExact) {
  EXPECT_EQ(turn::turned(1.0f, 0.0f, QUARTER), (Point{0.0f, 1.0f}));
  EXPECT_EQ(turn::turned(1.0f, 2.0f, 2.0f * QUARTER), (Point{-1.0f, -2.0f}));
  EXPECT_EQ(turn::turned(1.0f, 0.0f, -QUARTER), (Point{0.0f, -1.0f}));
  const Point p = turn::turned(1.0f, 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(p.x, std::cos(0.5f));
  EXPECT_FLOAT_EQ(p.y, std::sin(0.5f));
}

// Bounds hold left, top, right and bottom. A 10 by 20 box turned a quarter turn about its centre
// (5, 10) spans -5..15 across and 5..15 down. At 45 degrees the half diagonal of 7.07 reaches
// -2.07..12.07, which is rounded outward to -3..13.
TEST(Turn, TurnedBoundsGrowOutward) {
  EXPECT_EQ(turn::turned_bounds({0, 0, 10, 20}, {5.0f, 10.0f}, QUARTER), (Bounds{-5, 5, 15, 15}));
  EXPECT_EQ(turn::turned_bounds({0, 0, 10, 20}, {5.0f, 10.0f}, 1e-7f), (Bounds{0, 0, 10, 20}));
  const Bounds b = turn::turned_bounds({0, 0, 10, 10}, {5.0f, 5.0f}, 0.78539816f);
  EXPECT_EQ(b, (Bounds{-3, -3, 13, 13}));  // the diagonal 14.14 rounded outward
}

// 1.58 is close enough to pi / 2 to snap, and -3.13 snaps to -pi. 0.015 and 1e-7 snap to zero,
// while 0.5 is left as it is.
TEST(Turn, AnglesSnapToNearbyQuarterTurns) {
  EXPECT_EQ(turn::snapped_angle(1.58f), QUARTER);
  EXPECT_EQ(turn::snapped_angle(-3.13f), -2.0f * QUARTER);
  EXPECT_EQ(turn::snapped_angle(0.5f), 0.5f);
  EXPECT_EQ(turn::snapped_angle(0.015f), 0.0f);
  EXPECT_EQ(turn::snapped_angle(1e-7f), 0.0f);
}

// A Dusko (half height 38/48) with its centre at (2, 1).
Fighter fighter_at(float angle) {
  // The y given is the feet, one half height below the centre at y = 1, so at scale 48 the upright
  // feet land at 48 + 38 = 86.
  Fighter f(CharacterKind::Dusko, 0, 2.0f, 1.0f + 38.0f / 48.0f, true, 1.0f);
  f.mover.angle = angle;
  return f;
}

// Turning moves the feet around the centre (96, 48) by 38 pixels: left to x 58 at a quarter turn,
// and up to y 10 at a half turn.
TEST(Turn, FeetFollowTheBody) {
  const Projection p{{0, 0}, 48.0f, 1.0f};
  EXPECT_EQ(turn::feet(fighter_at(0.0f), p), (Pixel{96, 86}));
  // Feet to a wall on the left: the body lies along the x axis.
  EXPECT_EQ(turn::feet(fighter_at(QUARTER), p), (Pixel{58, 48}));
  EXPECT_EQ(turn::feet(fighter_at(2.0f * QUARTER), p), (Pixel{96, 10}));
}

// Upright, the feet are at (32, nearest(28.67) = 29). The anchor (8, 28) is put there, so the 20
// by 30 image covers 24..44 across and 1..31 down. Mirroring measures the anchor from the other
// side, 20 - 8 = 12, which shifts the box to 20..40.
TEST(Turn, PlacementPutsTheAnchorAtTheFeetOrThePivotAtTheCentre) {
  const Projection p{{0, 0}, 16.0f, 1.0f};
  turn::Image image{20, 30, 8, 28, {1.0f, -12.0f}, 1.0f / 16.0f, false};
  turn::Placement upright = turn::placement(image, fighter_at(0.0f), p);
  // Feet at (32, 29): the anchor lands there.
  EXPECT_EQ(upright, (turn::Placement{24, 1, 44, 31, {}, 0.0f}));
  image.mirrored = true;
  upright = turn::placement(image, fighter_at(0.0f), p);
  EXPECT_EQ(upright.left, 20);
  EXPECT_EQ(upright.right, 40);

  image.mirrored = false;
  // Turned, the anchor is placed at the centre pixel minus the offset (1, -12), that is (31, 28).
  // The box then starts at 31 - 8 = 23 and 28 - 28 = 0, and the pivot and the angle are returned
  // with it.
  const turn::Placement turned = turn::placement(image, fighter_at(QUARTER), p);
  // Centre pixel (32, 16); the anchor one pixel left of it and twelve below.
  EXPECT_EQ(turned.pivot, (Point{32.0f, 16.0f}));
  EXPECT_EQ(turned.angle, QUARTER);
  EXPECT_EQ(turned, (turn::Placement{23, 0, 43, 30, {32.0f, 16.0f}, QUARTER}));
}

}  // namespace
