/*
 * Tests the scalar helpers: clamp, min and max including NaN handling, saturating addition, sign
 * and rounding rules, Euclidean division, saturating float-to-integer conversion, and the circle
 * constants.
 */
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Clamp, IntegersFollowTheOrderOfTests) {
  // A value above max gives max, and a value below min gives min.
  EXPECT_EQ(scalars::clamp(5, 1, 4), 4);
  EXPECT_EQ(scalars::clamp(0, 1, 4), 1);
  EXPECT_EQ(scalars::clamp(2, 1, 4), 2);
  EXPECT_EQ(scalars::max<std::uint8_t>(3, 9), 9);
  EXPECT_EQ(scalars::min<std::int64_t>(-3, 9), -3);
}

TEST(SaturatingAdd, StopsAtTheLargestValue) {
  constexpr auto MAX = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(scalars::saturating_add<std::uint64_t>(2, 3), 5u);
  EXPECT_EQ(scalars::saturating_add<std::uint64_t>(MAX - 1, 1), MAX);
  EXPECT_EQ(scalars::saturating_add<std::uint64_t>(5, MAX), MAX);
  EXPECT_EQ(scalars::saturating_add<std::uint8_t>(200, 100), 255);
}

TEST(ClampDeathTest, CrossedBoundsStopWithTheMessage) {
  // Crossed bounds stop the process with a message that names both bounds.
  EXPECT_DEATH(scalars::clamp(3, 4, 1), "min > max. min = 4, max = 1");
}

TEST(FloatHelpers, NanRulesAndRounding) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // max and min ignore a NaN operand and return the other one, while clamp passes a NaN through.
  EXPECT_EQ(scalars::max(nan, 2.0f), 2.0f);
  EXPECT_EQ(scalars::min(2.0f, nan), 2.0f);
  EXPECT_TRUE(std::isnan(scalars::clamp(nan, 0.0f, 1.0f)));
  // signum follows the sign bit, so -0 gives -1.
  EXPECT_EQ(scalars::signum(-0.0f), -1.0f);
  EXPECT_EQ(scalars::signum(0.0f), 1.0f);
  // round moves ties away from zero, and round_ties_even moves them to the even neighbour.
  EXPECT_EQ(scalars::round(2.5f), 3.0f);
  EXPECT_EQ(scalars::round(-2.5f), -3.0f);
  EXPECT_EQ(scalars::round_ties_even(2.5f), 2.0f);
  // The remainder is never negative: -7 = 3 × (-3) + 2, and with divisor -3, -7 = (-3) × 3 + 2.
  EXPECT_EQ(scalars::rem_euclid(-1.0f, 3.0f), 2.0f);
  EXPECT_EQ(scalars::rem_euclid(-7, 3), 2);
  EXPECT_EQ(scalars::rem_euclid(-7, -3), 2);
  EXPECT_EQ(scalars::div_euclid(-7, 3), -3);
  // INT_MIN % -1 overflows in plain C++, but rem_euclid gives 0.
  EXPECT_EQ(scalars::rem_euclid(std::numeric_limits<int>::min(), -1), 0);
}

TEST(Saturate, FloatToIntegerNeverOverflows) {
  // Conversion truncates toward zero.
  EXPECT_EQ(scalars::saturate<std::int32_t>(3.9f), 3);
  EXPECT_EQ(scalars::saturate<std::int32_t>(-3.9f), -3);
  EXPECT_EQ(scalars::saturate<std::int32_t>(1e10f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(scalars::saturate<std::int32_t>(-1e10f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(scalars::saturate<std::uint8_t>(-1.0f), 0);
  EXPECT_EQ(scalars::saturate<std::uint8_t>(300.0), 255);
  // 9.3e18 exceeds the int64 maximum, which is about 9.22e18, so it saturates.
  EXPECT_EQ(scalars::saturate<std::int64_t>(9.3e18), std::numeric_limits<std::int64_t>::max());
  // NaN converts to 0.
  EXPECT_EQ(scalars::saturate<std::int32_t>(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(scalars::saturate<std::uint32_t>(INFINITY), 0xFFFFFFFFu);
  EXPECT_EQ(scalars::saturate_int<std::int8_t>(1000), 127);
}

#include <numbers>

#include "scalars/consts.hpp"

// The circle constants are the correctly rounded values of each width.
TEST(Consts, AreTheRoundedCircleConstants) {
  using namespace scalars::consts;
  // Float literals round to the nearest float, so each comparison checks the correctly rounded
  // value.
  EXPECT_EQ(f32::PI, 3.1415927f);
  EXPECT_EQ(f32::TAU, 6.2831855f);
  EXPECT_EQ(f32::FRAC_PI_2, 1.5707964f);
  EXPECT_EQ(f64::PI, std::numbers::pi);
  EXPECT_EQ(f64::TAU, 2.0 * std::numbers::pi);
  EXPECT_EQ(f64::FRAC_PI_2, std::numbers::pi / 2.0);
}
