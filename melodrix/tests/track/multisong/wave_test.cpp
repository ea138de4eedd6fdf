/*
 * Tests the wave body, where each line is x, y and an optional curve name, read into vertices.
 * Blank lines are skipped, and x must lie in 0..=1 and never decrease. Nested errors carry both
 * the instance's line and the body's line. Serializing and parsing again gives back the same
 * vertices.
 */
#include "melodrix/track/multisong/wave.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using melodrix::song::CurveKind;
using melodrix::song::WavePoint;
using melodrix::track::multisong::wave::Wave;

TEST(WaveBody, ReadsVerticesInNonDecreasingX) {
  // Blanks around a line are trimmed, and a vertex without a curve gets ease. Equal x values, here
  // two at 0.5, are allowed and give a vertical step.
  const std::vector<std::string> lines = {"0 0", "", "  0.5 1 linear ", "0.5 -1", "1 0"};
  const auto wave = Wave::parse(lines);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->points, (std::vector<WavePoint>{{0, 0, CurveKind::ease()},
                                                  {0.5f, 1, CurveKind::linear()},
                                                  {0.5f, -1, CurveKind::ease()},
                                                  {1, 0, CurveKind::ease()}}));
  EXPECT_TRUE(Wave::parse(std::vector<std::string>{})->points.empty());
}

TEST(WaveBody, ErrorsNameTheDocumentAndBodyLine) {
  struct Case {
    std::string line, message;
  };
  const Case cases[] = {
      {"0.5", "wave vertex needs '<x> <y>' plus an optional curve"},
      {"0 0 ease 1", "wave vertex needs '<x> <y>' plus an optional curve"},
      {"1.5 0", "wave x must be within 0..=1"},
      {"-0.1 0", "wave x must be within 0..=1"},
      {"nan 0", "wave x must be within 0..=1"},
      {"0.4 1", "wave vertices must run in non-decreasing x"},
      {"0.7 1 smooth", "unknown curve 'smooth' (expected linear, ease-in, ease-out or ease)"},
      {"x 0", "invalid number for wave x: 'x'"},
      {"0.7 y", "invalid number for wave y: 'y'"},
  };
  for (const Case& c : cases) {
    quillsheet::Instance instance{"saw", 5, {"0.6 0", "", c.line}, {}};
    const auto wave = Wave::parse_nested(instance);
    ASSERT_FALSE(wave) << c.line;
    EXPECT_EQ(wave.error().message(), "line 7: line 3: " + c.message) << c.line;
  }
}

TEST(WaveBody, WritesBackTheSameVertices) {
  const Wave wave{{{0, 0, CurveKind::ease()},
                   {0.5f, 1, CurveKind::linear()},
                   {1, -0.25f, CurveKind::ease_out_only()},
                   {1, 1e30f, CurveKind::ease_in_only()}}};
  std::string out;
  // Ease, the default curve, is written as nothing after the numbers. Other curves are written by
  // name.
  wave.serialize(out);
  // Whole values beyond the 64-bit integers keep all their digits, so they
  // read back as themselves.
  EXPECT_TRUE(out.starts_with("0 0\n0.5 1 linear\n1 -0.25 ease-out\n1 1000000"));
  EXPECT_TRUE(out.ends_with(" ease-in\n"));
  // The first 'e' or '.' after the big value is the 'e' of "ease-in", so the value's digits have
  // neither an exponent nor a decimal point.
  EXPECT_EQ(out.find_first_of("e.", out.rfind("1 1000000")), out.rfind("ease-in"));
  std::vector<std::string> lines;
  // The output ends in a newline, so splitting on each newline yields no empty final line.
  for (std::size_t start = 0; start < out.size();) {
    const std::size_t end = out.find('\n', start);
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(*Wave::parse(lines), wave);
}

}  // namespace
