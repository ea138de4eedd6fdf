/*
 * Checks the 31-step volume scale: each step's gain and label, the 2 dB spacing between steps, and
 * how a percent maps to a step.
 */
#include "zorv_core/volume.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zorv_core::volume::Volume;

TEST(Volume, LabelsAndGainsOfTheTellingSteps) {
  struct Case {
    std::uint8_t step;
    const char* label;
    float gain;
  };
  // Gains fall 2 dB per step below 31, so step 28 is -6 dB (0.501) and step 1 is -60 dB (0.001);
  // the labels match step/31 rounded, as 16/31 = 51.6% shows 52%.
  const Case cases[] = {
      {31, "100%", 1.0f},
      {28, "90%", 0.50118723f},
      {16, "52%", 0.031622775f},
      {1, "3%", 0.001f},
      {0, "Off", 0.0f},
  };
  for (const Case& c : cases) {
    const Volume v{c.step};
    EXPECT_EQ(v.label(), c.label) << int(c.step);
    EXPECT_NEAR(v.gain(), c.gain, c.gain * 1e-6f) << int(c.step);
  }
  EXPECT_EQ(Volume{31}.gain(), 1.0f);
  EXPECT_EQ(Volume{0}.gain(), 0.0f);
  // Step 0 must give positive zero, not -0.
  EXPECT_FALSE(std::signbit(Volume{0}.gain()));
  // Each step is 2 dB.
  for (std::uint8_t s = 1; s < 31; ++s) {
    EXPECT_NEAR(20.0f * std::log10(Volume{static_cast<std::uint8_t>(s + 1)}.gain() / Volume{s}.gain()), 2.0f, 1e-4f);
  }
}

TEST(Volume, FromPercent) {
  struct Case {
    std::uint8_t percent;
    std::uint8_t step;
  };
  // As these cases show, a percent is read as a linear gain and taken to the nearest step: 10% is
  // -20 dB, ten steps below 31, so step 21; values over 100 clamp to 31.
  const Case cases[] = {{0, 0}, {255, 31}, {101, 31}, {100, 31}, {70, 29}, {50, 28},
                        {25, 25}, {10, 21}, {1, 11}, {99, 31}, {2, 14}};
  for (const Case& c : cases) EXPECT_EQ(Volume::from_percent(c.percent), Volume{c.step}) << int(c.percent);
  // Any non-zero percent stays at step 1 or above.
  for (int p = 1; p <= 255; ++p) EXPECT_GE(Volume::from_percent(static_cast<std::uint8_t>(p)).step, 1) << p;
  EXPECT_EQ(Volume::from_percent(0).gain(), 0.0f);
}

}  // namespace
