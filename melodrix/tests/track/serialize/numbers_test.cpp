#include "melodrix/track/serialize/numbers.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "melodrix/track/serialize/curves.hpp"
#include "scalars/number_text.hpp"

namespace {

using namespace melodrix::track::serialize;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(NumberForms, TrimmedAndPlainValueByValue) {
  struct Case {
    float value;
    std::string trimmed;
    std::string plain;
  };
  const Case cases[] = {
      {3.0f, "3", "3"},
      {-2.0f, "-2", "-2"},
      {0.5f, "0.5", "0.5"},
      {0.1f, "0.1", "0.1"},
      {1e-7f, "0.0000001", "0.0000001"},
      {-0.0f, "0", "-0"},
      {inf, "inf", "inf"},
      {-inf, "-inf", "-inf"},
      {nan, "NaN", "NaN"},
      {-nan, "NaN", "NaN"},
      // Whole values beyond the signed 64-bit range keep their digits rather
      // than saturating to a different number.
      {1e20f, "100000000000000000000", "100000000000000000000"},
      {-1e20f, "-100000000000000000000", "-100000000000000000000"},
      {9223372036854775808.0f, "9223372000000000000", "9223372000000000000"},
      {-9223372036854775808.0f, "-9223372036854775808", "-9223372000000000000"},
      {9.2233715e18f, "9223371487098961920", "9223371500000000000"},
      {123456.75f, "123456.75", "123456.75"},
      // A whole value is written as its integer in the trimmed form; the
      // plain form takes the fewest digits that read back, as for 1e20.
      {123456789.0f, "123456792", "123456790"},
      {16777216.0f, "16777216", "16777216"},
      {-1.5e-30f, "-0.0000000000000000000000000000015", "-0.0000000000000000000000000000015"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim_float(c.value), c.trimmed) << c.plain;
    EXPECT_EQ(plain_float(c.value), c.plain) << c.plain;
    // Both forms read back as the value (negative zero aside in the trimmed
    // form), and neither ever has an exponent.
    const auto back = scalars::number_text::parse_f32(c.trimmed);
    ASSERT_TRUE(back) << c.trimmed;
    EXPECT_TRUE(std::isnan(c.value) ? std::isnan(*back) : *back == c.value) << c.trimmed;
    EXPECT_EQ(c.trimmed.find_first_of("eE"), std::string::npos) << c.trimmed;
  }
}

TEST(NumberForms, EveryFloatReadsBackWithoutAnExponent) {
  // Bit patterns spread over every sign, exponent and mantissa.
  std::uint32_t bits = 0x9E3779B9u;
  for (int i = 0; i < 5000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    const float value = std::bit_cast<float>(bits);
    if (std::isnan(value)) continue;
    for (const std::string& text : {plain_float(value), trim_float(value)}) {
      const auto back = scalars::number_text::parse_f32(text);
      ASSERT_TRUE(back) << text;
      ASSERT_TRUE(*back == value) << text;
      ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    }
  }
}

TEST(NumberForms, EpsilonTestsDifferAtExactlyEps) {
  const float one_up = std::nextafter(1.0f, 2.0f);  // exactly EPS above 1
  const float two_up = std::nextafter(one_up, 2.0f);
  EXPECT_EQ(one_up - 1.0f, EPS);
  // "differs by more than EPS" leaves the neighbour out ...
  EXPECT_FALSE(differs_from(1.0f, 1.0f));
  EXPECT_FALSE(differs_from(one_up, 1.0f));
  EXPECT_TRUE(differs_from(two_up, 1.0f));
  // ... "within EPS" excludes it.
  EXPECT_TRUE(within_eps(1.0f, 1.0f));
  EXPECT_FALSE(within_eps(one_up, 1.0f));
  EXPECT_TRUE(within_eps(std::nextafter(1.0f, 0.0f), 1.0f));
  // Not-a-number is never dropped as a default.
  EXPECT_TRUE(differs_from(nan, 1.0f));
  EXPECT_FALSE(within_eps(nan, 1.0f));
}

TEST(CurveText, WordsAndPoints) {
  using melodrix::song::CurveKind;
  using melodrix::song::WavePoint;
  EXPECT_EQ(format_curve_points({{0.0f, 0.0f, CurveKind::linear()}, {1.0f, 2.0f, CurveKind::ease()}}),
            "0 0 linear, 1 2");
  EXPECT_EQ(format_curve_points({{0.5f, -0.25f, CurveKind::ease_in_only()}}), "0.5 -0.25 ease-in");
  EXPECT_EQ(curve_word(CurveKind::ease_out_only()), " ease-out");
  EXPECT_EQ(format_curve_points({}), "");
}

}  // namespace
