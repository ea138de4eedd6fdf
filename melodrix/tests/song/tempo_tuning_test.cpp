/*
 * Tests tempo conversion between beats and seconds, both constant and ramped, and tunings. For
 * tunings it covers the default equal division of the octave, step ratios across periods with
 * values between steps, tuning-line parsing with its error messages, and recognition of equal
 * divisions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "melodrix/song/tempo.hpp"
#include "melodrix/song/tuning.hpp"
#include "melodrix/track/format/tuning_lines.hpp"
#include "melodrix/track/multisong/tuning.hpp"

namespace {

using melodrix::song::Tempo;
using melodrix::song::Tuning;

TEST(Tempo, ConstantTempo) {
  // 120 beats per minute is 0.5 s per beat, so 8 beats take 4 s, and negative beats extend the
  // line backward.
  const Tempo tempo{120.0f, 1.0f, 64.0f};
  EXPECT_EQ(tempo.seconds_at(8.0f), 4.0f);
  EXPECT_EQ(tempo.beat_at(4.0f), 8.0f);
  EXPECT_EQ(tempo.span_seconds(8.0f, 8.0f), 4.0f);
  EXPECT_EQ(tempo.seconds_at(-2.0f), -1.0f);
  // A ratio within 0.0001 of 1 counts as constant.
  EXPECT_EQ((Tempo{60.0f, 1.00005f, 16.0f}).seconds_at(10.0f), 10.0f);
}

TEST(Tempo, RampFollowsTheLogarithm) {
  const Tempo tempo{120.0f, 2.0f, 64.0f};
  const float end = tempo.seconds_at(64.0f);
  // 64 beats at a start of 2 beats per second give 32, scaled by ln 2 for a ratio of 2, which is
  // about 22.18 s.
  EXPECT_NEAR(end, 32.0f * std::log(2.0f), 1e-5f);
  EXPECT_NEAR(end, 22.18f, 0.01f);
  EXPECT_NEAR(tempo.beat_at(end), 64.0f, 1e-4f);
  EXPECT_EQ(tempo.span_seconds(0.0f, 64.0f), end);
  // The ramp starts at 2 beats per second and speeds up: the first beat
  // takes a little under half a second.
  EXPECT_LT(tempo.seconds_at(1.0f), 0.5f);
  EXPECT_GT(tempo.seconds_at(1.0f), 0.49f);
}

TEST(Tuning, DefaultAndEqualDivisions) {
  const Tuning twelve;
  ASSERT_EQ(twelve.ratios.size(), 12u);
  EXPECT_EQ(twelve.ratios[0], 1.0f);
  // Each step is 2^(1/12) times the one below.
  EXPECT_EQ(twelve.ratios[1], 1.0594631f);
  EXPECT_EQ(twelve.ratios[2], 1.122462f);
  EXPECT_EQ(twelve.ratios[11], 1.8877486f);
  EXPECT_EQ(twelve.period, 2.0f);
  EXPECT_EQ(Tuning::equal(0).ratios, (std::vector<float>{1.0f}));
  // Ratios are divided by the first one, so {2, 3} becomes {1, 1.5}. A first ratio of 0 leaves the
  // list as given, and an empty list becomes {1}.
  EXPECT_EQ(Tuning::from_ratios(3.0f, {2.0f, 3.0f}), Tuning(3.0f, {1.0f, 1.5f}));
  EXPECT_EQ(Tuning::from_ratios(2.0f, {0.0f, 2.0f}), Tuning(2.0f, {0.0f, 2.0f}));
  EXPECT_EQ(Tuning::from_ratios(2.0f, {}), Tuning(2.0f, {1.0f}));
}

TEST(Tuning, RatioOfSteps) {
  const Tuning twelve;
  EXPECT_EQ(twelve.ratio(12.0f), 2.0f);
  EXPECT_EQ(twelve.ratio(-12.0f), 0.5f);
  EXPECT_EQ(twelve.ratio(0.0f), 1.0f);
  EXPECT_NEAR(twelve.ratio(7.0f), 1.4983071f, 1e-6f);
  // Half a step between ratio 11 and the period 2 is their geometric mean, r11·sqrt(2/r11).
  EXPECT_NEAR(twelve.ratio(11.5f), 1.8877486f * std::sqrt(2.0f / 1.8877486f), 1e-5f);
  // Half a step below 0 lies between step -1, which is 0.5·r11, and 1.
  EXPECT_NEAR(twelve.ratio(-0.5f), 0.5f * 1.8877486f * std::sqrt(1.0f / (0.5f * 1.8877486f)), 1e-5f);

  const Tuning tritave(3.0f, {1.0f, 1.5f});
  // Step 2 wraps to one period (3), and step 3 is 3·1.5.
  EXPECT_EQ(tritave.ratio(2.0f), 3.0f);
  EXPECT_EQ(tritave.ratio(3.0f), 4.5f);
  EXPECT_NEAR(tritave.ratio(1.5f), 1.5f * std::sqrt(3.0f / 1.5f), 1e-5f);

  const Tuning empty(2.0f, {});
  // With no ratios, every step is a whole period.
  EXPECT_EQ(empty.ratio(1.0f), 2.0f);
  EXPECT_NEAR(empty.ratio(0.5f), std::sqrt(2.0f), 1e-6f);
  EXPECT_TRUE(std::isnan(twelve.ratio(std::nanf(""))));
  // A very low step underflows to 0.
  EXPECT_EQ(twelve.ratio(-1e30f), 0.0f);
}

std::expected<Tuning, quillsheet::ParseError> parse(std::vector<std::string> lines) { return Tuning::parse(lines); }

TEST(TuningEntry, RatioPeriodAndEqualLines) {
  const auto just = parse({"1 9/8 5/4 4/3 3/2 5/3 15/8"});
  ASSERT_TRUE(just);
  EXPECT_EQ(just->ratios, (std::vector<float>{1, 1.125f, 1.25f, 4.0f / 3.0f, 1.5f, 5.0f / 3.0f, 1.875f}));
  EXPECT_EQ(just->period, 2.0f);

  // "2 3" with period 3 is scaled to {1, 1.5}.
  EXPECT_EQ(*parse({"2 3", "period 3/1"}), Tuning(3.0f, {1.0f, 1.5f}));
  EXPECT_EQ(*parse({"equal 19"}), Tuning::equal(19));
  // An equal line overrides the earlier period and ignores any trailing word.
  EXPECT_EQ(*parse({"period 3", "equal 13 extra"}), Tuning::equal(13));
  EXPECT_EQ(*parse({"1 2", "equal +0"}), Tuning(2.0f, {1.0f}));
  // Blank lines leave the default period of 2 with the single ratio 1.
  EXPECT_EQ(*parse({"", " "}), Tuning(2.0f, {1.0f}));
  EXPECT_EQ(*parse({"0 2"}), Tuning(2.0f, {0.0f, 2.0f}));
  // 4096 steps is accepted, and 4097 fails below.
  EXPECT_EQ(parse({"equal 4096"})->ratios.size(), 4096u);
}

TEST(TuningEntry, ErrorsNameTheDocumentAndBodyLine) {
  struct Case {
    std::string line, message;
  };
  const Case cases[] = {
      {"equal", "equal needs a step count"},
      {"equal -5", "invalid step count '-5'"},
      {"equal 12.5", "invalid step count '12.5'"},
      {"equal 4097", "invalid step count '4097'"},
      {"equal 18446744073709551615", "invalid step count '18446744073709551615'"},
      {"equal 18446744073709551616", "invalid step count '18446744073709551616'"},
      {"period", "period needs a ratio"},
      {"period 3/0", "ratio has zero denominator"},
      {"1 3/0", "ratio has zero denominator"},
      {"1 x", "invalid number for ratio: 'x'"},
  };
  for (const Case& c : cases) {
    quillsheet::Instance instance{"just", 30, {"1 2", c.line}, {}};
    const auto tuning = Tuning::parse_nested(instance);
    ASSERT_FALSE(tuning) << c.line;
    EXPECT_EQ(tuning.error().message(), "line 31: line 2: " + c.message) << c.line;
  }
  Tuning tuning;
  EXPECT_EQ(melodrix::track::format::apply_tuning_line(tuning, "", 4).error().message(), "line 4: empty tuning line");
}

TEST(TuningEntry, EqualStepsRecognisesEqualDivisions) {
  using melodrix::track::multisong::tuning::equal_steps;
  // The default tuning is recognised as 12 equal steps.
  EXPECT_EQ(equal_steps(Tuning{}), 12u);
  EXPECT_EQ(equal_steps(Tuning::equal(19)), 19u);
  EXPECT_EQ(equal_steps(Tuning::equal(1)), std::nullopt);
  // The same ratios over a period of 3 are not an equal division.
  EXPECT_EQ(equal_steps(Tuning(3.0f, Tuning::equal(12).ratios)), std::nullopt);
  Tuning off = Tuning::equal(12);
  off.ratios[5] *= 1.001f;
  // A 0.1% error is rejected, while 0.0005% passes below, and a NaN ratio is rejected.
  EXPECT_EQ(equal_steps(off), std::nullopt);
  Tuning close = Tuning::equal(12);
  close.ratios[5] *= 1.000005f;
  EXPECT_EQ(equal_steps(close), 12u);
  close.ratios[0] = std::nanf("");
  EXPECT_EQ(equal_steps(close), std::nullopt);
}

}  // namespace
