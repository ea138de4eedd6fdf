/*
 * Pins down the numeric helpers the core uses: a seeded xorshift random generator and its derived
 * draws, capsule and polygon shape builders, an overlap check, a camera rule that keeps a body
 * inside the view, and vector basics. Many cases compare exact floats, so a change to the order or
 * precision of the arithmetic in these helpers shows up here.
 */
#include "zorv_core/math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::FRAC_PI_2;

using zorv_core::math::Rng;
using zorv_core::math::Vec;

// The seed whose next state is 0xFFFFFFFF, the largest draw there is.
constexpr std::uint32_t kTopSeed = 1584200935;

TEST(Rng, SeedingForcesTheLowestBit) {
  // Seeds are made odd by setting bit 0, so an odd seed is kept and a zero seed becomes 1 rather
  // than the all-zero state.
  const std::uint32_t cases[][2] = {{0, 1}, {6, 7}, {7, 7}, {0xFFFFFFFE, 0xFFFFFFFF}};
  for (const auto& c : cases) EXPECT_EQ(Rng(c[0]).state(), c[1]) << c[0];
}

TEST(Rng, NextStepsXorshift32AndReplaysFromACopy) {
  Rng rng(1);
  EXPECT_EQ(rng.next(), 270369u);
  EXPECT_EQ(rng.next(), 67634689u);
  EXPECT_EQ(rng.state(), 67634689u);
  Rng copy = rng;
  // The copy continues with exactly the same draws as the original.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(copy.next(), rng.next());
  Rng top(kTopSeed);
  EXPECT_EQ(top.next(), 0xFFFFFFFFu);
}

TEST(Rng, CatchesUpWithTheDrawsOfALentState) {
  Rng rng(1592594996);
  Rng expected = rng;
  for (int i = 0; i < 37; ++i) expected.next();
  std::uint32_t lent = rng.state();
  // Stepping a bare copy of the state 37 times stands for draws made elsewhere; catch_up must
  // bring the generator to the same point, and catching up with its own state changes nothing.
  for (int i = 0; i < 37; ++i) {
    // The lender's xorshift steps on a bare state.
    lent ^= lent << 13;
    lent ^= lent >> 17;
    lent ^= lent << 5;
  }
  rng.catch_up(lent);
  EXPECT_EQ(rng, expected);
  rng.catch_up(rng.state());
  EXPECT_EQ(rng, expected);
}

TEST(Rng, UnitUsesTheTop24BitsAndNeverReachesOne) {
  Rng low(1);
  EXPECT_EQ(low.unit(), 1056.0f / 16777216.0f);  // 270369 >> 8
  Rng top(kTopSeed);
  // The largest state gives 0xFFFFFF / 2^24, the largest float below 1.
  const float highest = top.unit();
  EXPECT_EQ(highest, 0.99999994f);
  EXPECT_LT(highest, 1.0f);
}

TEST(Rng, RangeScalesTheUnitDrawInSinglePrecision) {
  for (std::uint32_t seed : {1u, 99u, kTopSeed}) {
    Rng rng(seed);
    Rng unit = rng;
    const float u = unit.unit();
    const float got = rng.range(0.6f, 1.4f);
    // The span 1.4 - 0.6 rounds to 0.79999995 in float, and the expected value repeats that
    // arithmetic so the result matches bit for bit.
    EXPECT_EQ(got, u * 0.79999995f + 0.6f) << seed;
    EXPECT_GE(got, 0.6f) << seed;
    EXPECT_LT(got, 1.4f) << seed;
    EXPECT_EQ(rng, unit) << "range draws exactly once";
  }
}

TEST(Rng, ChanceIsTheUnitDrawBelowP) {
  const float first = 1056.0f / 16777216.0f;  // the unit draw from seed 1
  struct Case {
    std::uint32_t seed;
    float p;
    bool want;
  };
  // chance is u < p: a zero or negative p never passes, a p equal to the draw fails, and a p of 1
  // or more passes.
  const Case cases[] = {
      {1, 0.0f, false},
      {1, -1.0f, false},
      {1, first, false},  // strictly below
      {1, std::nextafter(first, 1.0f), true},
      {kTopSeed, 1.0f, true},
      {kTopSeed, 0.99999994f, false},
      {kTopSeed, 2.0f, true},
  };
  for (const Case& c : cases) {
    Rng rng(c.seed);
    EXPECT_EQ(rng.chance(c.p), c.want) << c.seed << " " << c.p;
  }
}

TEST(Rng, BelowIsTheNextStateModuloN) {
  Rng rng(1);
  EXPECT_EQ(rng.below(10), 9u);          // 270369 % 10
  EXPECT_EQ(rng.below(1000), 689u);      // 67634689 % 1000
  for (int i = 0; i < 50; ++i) ASSERT_EQ(rng.below(1), 0u);
}

// Points are compared within 1e-5 to absorb rounding in the rotated cases, but the radius must
// match exactly.
void expect_shape(const hullcast::Convex& got, std::vector<Vec> points, float radius,
                  const char* what) {
  ASSERT_EQ(got.points.size(), points.size()) << what;
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(got.points[i].x, points[i].x, 1e-5f) << what << " point " << i;
    EXPECT_NEAR(got.points[i].y, points[i].y, 1e-5f) << what << " point " << i;
  }
  EXPECT_EQ(got.radius, radius) << what;
}

TEST(Capsule, RunsAlongTheLongerSideOfTheBox) {
  using zorv_core::math::capsule;
  // The arguments act as half extents: the radius is the shorter one and the segment runs 24 - 10
  // = 14 either side of the centre along the longer one.
  expect_shape(capsule(0, 0, 10, 24), {{0, -14}, {0, 14}}, 10, "upright");
  expect_shape(capsule(0, 0, 24, 10), {{-14, 0}, {14, 0}}, 10, "lying");
  expect_shape(capsule(5, -3, 8, 8), {{5, -3}, {5, -3}}, 8, "square box");
  expect_shape(capsule(100, 50, 2, 7.5f), {{100, 44.5f}, {100, 55.5f}}, 2, "off centre");
}

TEST(CapsuleAlong, FollowsTheAxisAndMatchesCapsuleOnTheYAxis) {
  using zorv_core::math::capsule_along;
  expect_shape(capsule_along(0, 0, 10, 24, 0, 1), {{0, -14}, {0, 14}}, 10, "upright, y axis");
  expect_shape(capsule_along(0, 0, 24, 10, 0, 1), {{14, 0}, {-14, 0}}, 10,
               "lying, y axis: points reversed");
  // With axis (0.6, 0.8) the upright box spans 14 along the axis: 1 - 14 * 0.6 = -7.4 and 2 - 14 *
  // 0.8 = -9.2 for the first point.
  expect_shape(capsule_along(1, 2, 10, 24, 0.6f, 0.8f), {{-7.4f, -9.2f}, {9.4f, 13.2f}}, 10,
               "upright, tilted");
  // A lying box runs along the perpendicular (0.8, -0.6), starting on its positive side: 1 + 11.2
  // = 12.2 and 2 - 8.4 = -6.4.
  expect_shape(capsule_along(1, 2, 24, 10, 0.6f, 0.8f), {{12.2f, -6.4f}, {-10.2f, 10.4f}}, 10,
               "lying, tilted");
}

TEST(OrientedCapsule, LiesAlongTheAngleWhicheverExtentIsLonger) {
  using zorv_core::math::oriented_capsule;
  expect_shape(oriented_capsule(0, 0, 3, 10, 0), {{-7, 0}, {7, 0}}, 3, "b longer");
  expect_shape(oriented_capsule(0, 0, 10, 3, 0), {{-7, 0}, {7, 0}}, 3, "a longer");
  // At a quarter turn the 7-unit half segment points along y, from 2 - 7 to 2 + 7.
  expect_shape(oriented_capsule(2, 2, 10, 3, FRAC_PI_2), {{2, -5}, {2, 9}},
               3, "quarter turn");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  expect_shape(oriented_capsule(4, 5, 6, nan, 1.0f), {{4, 5}, {4, 5}}, 6, "NaN b");
}

TEST(Polygon, CopiesThePointsInOrderWithRadiusZero) {
  const std::vector<Vec> points{{0, 0}, {48, 0}, {48, 24}};
  const hullcast::Convex shape = zorv_core::math::polygon(points);
  EXPECT_EQ(shape.points, points);
  EXPECT_EQ(shape.radius, 0.0f);
  EXPECT_TRUE(zorv_core::math::polygon({}).points.empty());
}

TEST(Overlaps, ReportsWhetherTheShapesTouch) {
  using zorv_core::math::capsule;
  const hullcast::Convex tile = zorv_core::math::polygon({{0, 0}, {48, 0}, {48, 48}, {0, 48}});
  // The tile spans y 0..48 and the capsule's lowest point is its centre + 14 + 10, so a centre at
  // -24 reaches y 0 exactly and still counts as touching.
  EXPECT_TRUE(zorv_core::math::overlaps(capsule(24, -23, 10, 24), tile));
  EXPECT_TRUE(zorv_core::math::overlaps(capsule(24, -24, 10, 24), tile));  // just touching
  EXPECT_FALSE(zorv_core::math::overlaps(capsule(24, -25, 10, 24), tile));
}

TEST(KeepInView, MovesTheViewJustEnoughWithinTheRoom) {
  using zorv_core::math::keep_in_view;
  // A view of 20 x 10 whose centre may use [10, 90] x [5, 45]; a body of
  // half extents (1, 2).
  const Vec half_view{10, 5};
  const Vec lower{10, 5};
  const Vec upper{90, 45};
  const Vec body{1, 2};
  struct Case {
    const char* what;
    Vec view, box, want;
  };
  // Right and below: the body's right edge 66 is past the view's 60 and its bottom 32 is past 25,
  // so the centre moves by 6 and 7. In the room case the y move to 46 is clamped to the upper
  // bound 45.
  const Case cases[] = {
      {"inside", {50, 20}, {55, 22}, {50, 20}},
      {"right and below", {50, 20}, {65, 30}, {56, 27}},
      {"left and above", {50, 20}, {35, 10}, {44, 13}},
      {"just inside on the edge", {50, 20}, {59, 23}, {50, 20}},
      {"the room stops the move", {50, 30}, {98, 49}, {89, 45}},
      {"a centre past the room goes no further", {93, 20}, {104, 20}, {93, 20}},
      {"nor is it pulled back", {93, 20}, {98, 20}, {93, 20}},
  };
  for (const Case& c : cases) {
    const Vec got = keep_in_view(c.view, half_view, c.box, body, lower, upper);
    EXPECT_EQ(got.x, c.want.x) << c.what;
    EXPECT_EQ(got.y, c.want.y) << c.what;
  }
  // A body taller than the view: its middle.
  EXPECT_EQ(keep_in_view({50, 20}, half_view, {50, 30}, {1, 8}, lower, upper).y, 30.0f);
  // A broken body moves nothing and stops nothing.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vec broken = keep_in_view({50, 20}, half_view, {nan, nan}, body, lower, upper);
  EXPECT_EQ(broken.x, 50.0f);
  EXPECT_EQ(broken.y, 20.0f);
}

TEST(VectorHelpers, DotMagnitudeAndNormalize) {
  using zorv_core::math::normalize;
  EXPECT_EQ(zorv_core::math::dot({1, 2}, {3, -4}), -5.0f);
  EXPECT_EQ(zorv_core::math::magnitude({3, 4}), 5.0f);
  struct Case {
    Vec v, want;
  };
  // Vectors too short to normalize come back as zero, while (0, -0.00001) is still long enough to
  // give a unit vector.
  const Case cases[] = {
      {{0.0000005f, 0}, {0, 0}},
      {{0, 0}, {0, 0}},
      {{3, 4}, {0.6f, 0.8f}},
      {{0, -0.00001f}, {0, -1}},
      // Scaled by the reciprocal of the length: dividing would give 0.986393869.
      {{1, 6}, {0.164398983f, 0.986393929f}},
  };
  for (const Case& c : cases) {
    const Vec got = normalize(c.v);
    EXPECT_EQ(got.x, c.want.x) << c.v.x << ", " << c.v.y;
    EXPECT_EQ(got.y, c.want.y) << c.v.x << ", " << c.v.y;
  }
}

}  // namespace
