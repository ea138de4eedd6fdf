/*
 * Tests the weather particle generator and the lightning curve. Particles must depend only on
 * their index, the snow flag and the time, start rain at per-index drawn offsets, stay in their
 * ranges and fall at the stated speed. Lightning is checked window by window, with float bisection
 * locating the exact edges of each flash.
 */
#include "zorv_core/weather.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

namespace weather = zorv_core::weather;

TEST(Weather, ParticleDependsOnItsIndexAloneAndOnNothingElse) {
  EXPECT_TRUE(weather::particles(false, 0, 3.0f).empty());
  for (const bool snow : {false, true}) {
    for (const float t : {0.0f, 1.25f, 917.5f}) {
      const auto many = weather::particles(snow, 130, t);
      const auto few = weather::particles(snow, 90, t);
      ASSERT_EQ(many.size(), 130u);
      // Asking for fewer particles yields a prefix of the larger set, so a particle never depends
      // on the count.
      EXPECT_EQ(std::vector(many.begin(), many.begin() + 90), few) << snow << " " << t;
      EXPECT_EQ(weather::particles(snow, 130, t), many);
      EXPECT_EQ(weather::particle(snow, 129, t), many[129]);
    }
  }
}

TEST(Weather, RainStartsAtItsOffsetsAndSlantsLeft) {
  const auto rain = weather::particles(false, 90, 0.0f);
  for (std::uint32_t i = 0; i < rain.size(); ++i) {
    const weather::Particle& p = rain[i];
    // At t 0 the vertical-offset draw is the drop's y; only offsets below 1 are compared exactly.
    const float offset = weather::draw(i, weather::salt::VERTICAL_OFFSET);
    if (offset < 1.0f) {
      EXPECT_EQ(p.y, offset) << i;
    }
    // x moves left by 0.18 of the vertical offset and wraps into [0, 1); fmod keeps the sign,
    // hence the added 1 for negative results.
    float x = std::fmod(weather::draw(i, weather::salt::HORIZONTAL_OFFSET) - 0.18f * offset, 1.0f);
    if (x < 0.0f) x += 1.0f;
    EXPECT_EQ(p.x, x) << i;
    EXPECT_EQ(p.sway, 0.0f);
  }
}

TEST(Weather, ParticlesStayInTheirRanges) {
  for (const float t : {0.0f, 0.4f, 33.3f, 2000.0f}) {
    for (const auto& p : weather::particles(false, 130, t)) {
      EXPECT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f) << t;
      EXPECT_TRUE(p.length >= 0.03f && p.length <= 0.06f) << p.length;
      EXPECT_TRUE(p.alpha >= 0.22f && p.alpha <= 0.42f) << p.alpha;
    }
    for (const auto& p : weather::particles(true, 70, t)) {
      EXPECT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f) << t;
      EXPECT_EQ(p.length, 0.0f);
      EXPECT_TRUE(std::fabs(p.sway) <= 0.012f) << p.sway;
      EXPECT_TRUE(p.alpha >= 0.5f && p.alpha <= 0.9f) << p.alpha;
    }
  }
  // Snow falls between 0.07 and 0.12 screens a second.
  const auto a = weather::particles(true, 70, 10.0f);
  const auto b = weather::particles(true, 70, 10.5f);
  for (std::size_t i = 0; i < a.size(); ++i) {
    float fall = b[i].y - a[i].y;
    // A flake that crossed the bottom reappears at the top, so a negative difference is unwrapped
    // by one screen; half a second at 0.07 to 0.12 gives 0.035 to 0.06.
    if (fall < 0.0f) fall += 1.0f;
    EXPECT_TRUE(fall >= 0.035f - 1e-5f && fall <= 0.06f + 1e-5f) << i << " " << fall;
  }
}

// The first float at or after `lo` where lightning is non-zero, given that it
// is zero at lo and non-zero at hi (and the flash is one stretch).
float first_lit(float lo, float hi) {
  // Bisects until lo and hi are adjacent floats, keeping lightning zero at lo and lit at hi, so hi
  // ends as the first lit float.
  while (std::nextafter(lo, hi) != hi) {
    const float mid = lo + (hi - lo) / 2.0f;
    (weather::lightning(mid) > 0.0f ? hi : lo) = mid;
  }
  return hi;
}

// The first float after the flash at which lightning is zero again.
float first_dark(float lit, float hi) {
  // The same bisection with the roles swapped: lit at lo, dark at hi.
  float lo = lit;
  while (std::nextafter(lo, hi) != hi) {
    const float mid = lo + (hi - lo) / 2.0f;
    (weather::lightning(mid) > 0.0f ? lo : hi) = mid;
  }
  return hi;
}

TEST(Weather, LightningFlashesOnceForAThirdOfASecondPerWindow) {
  EXPECT_EQ(weather::lightning(-0.001f), 0.0f);
  EXPECT_EQ(weather::lightning(-1000.0f), 0.0f);
  EXPECT_EQ(weather::lightning(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(weather::lightning(std::numeric_limits<float>::infinity()), 0.0f);

  for (const int window : {0, 1, 2, 7, 250}) {
    const float w = static_cast<float>(window);
    // Each 4-second window draws its flash start from its hashed index, landing 0.4 to 3.25 s into
    // the window.
    const float start =
        4.0f * w + 0.4f + weather::unit(static_cast<std::uint32_t>(window) * 2654435769u + weather::salt::LIGHTNING) * 2.85f;
    ASSERT_GE(start, 4.0f * w + 0.4f);
    ASSERT_LE(start, 4.0f * w + 3.25f);

    // Exactly at the start the brightness is sin(0)^2 = 0; one float later it is lit.
    EXPECT_EQ(weather::lightning(start), 0.0f) << window;
    EXPECT_GT(weather::lightning(std::nextafter(start, 1e9f)), 0.0f) << window;
    EXPECT_EQ(weather::lightning(std::nextafter(start, -1e9f)), 0.0f) << window;

    // The lit stretch ends where (t - start) / 0.35 reaches 1.
    const float end = first_dark(std::nextafter(start, 1e9f), 4.0f * w + 4.0f);
    EXPECT_GE((end - start) / 0.35f, 1.0f);
    EXPECT_LT((std::nextafter(end, -1e9f) - start) / 0.35f, 1.0f);
    EXPECT_GT(weather::lightning(std::nextafter(end, -1e9f)), 0.0f) << window;
    // Float spacing grows with t, so the tolerance scales with the window's end; at window 250 it
    // is about 0.01.
    EXPECT_NEAR(end - start, 0.35f, 1e-5f * (4.0f * w + 4.0f)) << window;
    EXPECT_EQ(first_lit(4.0f * w, end), std::nextafter(start, 1e9f)) << window;

    // Dark everywhere else in the window, peaking at 0.22 halfway.
    for (float t = 4.0f * w; t < 4.0f * w + 4.0f; t += 0.01f) {
      const float v = weather::lightning(t);
      EXPECT_LE(v, 0.22f);
      if (t <= start || t >= end) {
        EXPECT_EQ(v, 0.0f) << window << " " << t;
      }
    }
    EXPECT_NEAR(weather::lightning(start + 0.175f), 0.22f, 1e-4f) << window;
  }
}

}  // namespace
