/*
 * Checks that stereo_pan divides the offset by the width and holds the result to -1..1. Infinite
 * offsets and a zero width land on the side of the offset's sign, and a NaN quotient comes back as
 * NaN.
 */
#include "melodrix/sfx.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using melodrix::sfx::stereo_pan;

TEST(StereoPan, DividesByTheWidthAndHoldsToTheSides) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float offset;
    float width;
    float pan;
  };
  const Case cases[] = {
      {450.0f, 900.0f, 0.5f},     {-2000.0f, 900.0f, -1.0f}, {0.0f, 900.0f, 0.0f},
      {900.0f, 900.0f, 1.0f},     {-225.0f, 900.0f, -0.25f}, {5000.0f, 900.0f, 1.0f},
      {inf, 900.0f, 1.0f},        {-inf, 900.0f, -1.0f},     {3.0f, 0.0f, 1.0f},
      {-3.0f, 0.0f, -1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stereo_pan(c.offset, c.width), c.pan) << c.offset << " / " << c.width;
  }
}

TEST(StereoPan, NanQuotientPassesThrough) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(stereo_pan(nan, 900.0f)));
  // Zero over zero is NaN, so it is not held to a side either.
  EXPECT_TRUE(std::isnan(stereo_pan(0.0f, 0.0f)));
}

}  // namespace
