/*
 * Tests the number text functions. Parsing accepts one strict decimal grammar plus inf, infinity
 * and nan words, and rejects everything else. Integer parsing checks the range of the target type.
 * Formatting gives the shortest round-trip digits without an exponent.
 */
#include "scalars/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nt = scalars::number_text;

TEST(NumberText, ParsesTheGrammar) {
  struct Case {
    const char* text;
    double value;
  };
  // The grammar is an optional sign, then digits with a point allowed on either side, then an
  // optional exponent. Overflow gives an infinity and underflow gives zero.
  const Case cases[] = {
      {"5", 5.0},       {"+5", 5.0},      {"-5", -5.0},   {"5.", 5.0},
      {".5", 0.5},      {"-.5", -0.5},    {"1e3", 1000},  {"1E+3", 1000},
      {"2.5e-1", 0.25}, {"0", 0.0},       {"007", 7.0},   {"1e400", INFINITY},
      {"-1e400", -INFINITY}, {"1e-400", 0.0}, {"inf", INFINITY}, {"-Infinity", -INFINITY},
      {"INF", INFINITY}, {"0e999999999999", 0.0},
  };
  for (const Case& c : cases) {
    const auto got = nt::parse_f64(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.value) << c.text;
  }
  // An underflow keeps the sign, so the result is -0.
  EXPECT_TRUE(std::signbit(*nt::parse_f64("-1e-400")));
  EXPECT_TRUE(std::isnan(*nt::parse_f32("NaN")));
  EXPECT_TRUE(std::isnan(*nt::parse_f32("-nan")));
  // 3.4e39 exceeds the float maximum of about 3.4e38, so parse_f32 gives infinity.
  EXPECT_EQ(*nt::parse_f32("3.4e39"), INFINITY);
}

TEST(NumberText, RejectsTextOutsideTheGrammar) {
  // Rejected are surrounding spaces, hex, commas, NaN payloads, partial words, doubled signs and
  // non-ASCII digits.
  for (const char* text : {"", ".", "+", "-", "e5", "1e", "1e+", "0x10", " 1", "1 ", "1,5",
                           "nan(1)", "infinit", "++1", "+-1", "1.2.3", "1e5.0", "١"}) {
    EXPECT_FALSE(nt::parse_f64(text).has_value()) << text;
    EXPECT_FALSE(nt::parse_f32(text).has_value()) << text;
  }
}

TEST(NumberText, ParsesIntegers) {
  // Each target type's own range decides, so "256" and "-1" fail for uint8_t.
  EXPECT_EQ(nt::parse_int<int>("+12"), 12);
  EXPECT_EQ(nt::parse_int<int>("-12"), -12);
  EXPECT_EQ(nt::parse_int<std::uint8_t>("255"), 255);
  EXPECT_FALSE(nt::parse_int<std::uint8_t>("256"));
  EXPECT_FALSE(nt::parse_int<std::uint8_t>("-1"));
  EXPECT_FALSE(nt::parse_int<int>("+-1"));
  EXPECT_FALSE(nt::parse_int<int>("1 "));
  EXPECT_FALSE(nt::parse_int<int>(""));
}

TEST(NumberText, FormatsShortestWithoutExponent) {
  EXPECT_EQ(nt::format(1.0f), "1");
  EXPECT_EQ(nt::format(0.1f), "0.1");
  EXPECT_EQ(nt::format(0.1), "0.1");
  EXPECT_EQ(nt::format(-0.0f), "-0");
  EXPECT_EQ(nt::format(1e20), "100000000000000000000");
  EXPECT_EQ(nt::format(1e20f), "100000000000000000000");
  // 123456789 has no exact float value. The nearest float is 123456792, whose shortest round-trip
  // text is 123456790.
  EXPECT_EQ(nt::format(123456789.0f), "123456790");
  EXPECT_EQ(nt::format(1e-7f), "0.0000001");
  EXPECT_EQ(nt::format(-1.5e-3), "-0.0015");
  EXPECT_EQ(nt::format(12.5f), "12.5");
  EXPECT_EQ(nt::format(0.016666668f), "0.016666668");
  EXPECT_EQ(nt::format(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(nt::format(-INFINITY), "-inf");
  EXPECT_EQ(nt::format_fixed(0.5, 3), "0.500");
  // 0.125 is exact in binary, so this is a true tie, and it rounds down to the even digit.
  EXPECT_EQ(nt::format_fixed(0.125, 2), "0.12");
}
