/*
 * Checks the shared value readers of the track format: error texts with their 'line N:' prefix,
 * the number grammar behind parse_float, white-space tokens, positive integers, booleans, ratios,
 * envelope points and a total-order key for floats. Each reader takes a line number, and most also
 * take a label, so an error can name both the line and the value that failed.
 */
#include "melodrix/track/format/values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quillsheet/error.hpp"

namespace {

namespace format = melodrix::track::format;
using melodrix::song::CurveKind;
using melodrix::song::WavePoint;

constexpr float INF = std::numeric_limits<float>::infinity();

TEST(TrackError, DisplayTexts) {
  // err prints the line even when it is 0, while document_err has no prefix; an ImportRead message
  // uses the system text of its error code and carries no source.
  EXPECT_EQ(format::err(3, "m").message(), "line 3: m");
  EXPECT_EQ(format::err(0, "whole").message(), "line 0: whole");
  EXPECT_EQ(format::document_err("just this").message(), "just this");
  const format::ParseError read(
      format::ParseError::ImportRead{"kits/a.track", std::make_error_code(std::errc::no_such_file_or_directory)});
  EXPECT_EQ(read.message(), "import 'kits/a.track': read error: No such file or directory");
  EXPECT_EQ(read.source(), nullptr);
  EXPECT_EQ(format::ParseError(format::ParseError::ImportDownload{"https://x/a", "refused"}).message(),
            "import download 'https://x/a': refused");
  // Inside the document error at document line 12.
  EXPECT_EQ(quillsheet::ParseError::section_at(12, format::err(3, "m")).message(), "line 12: line 3: m");
}

TEST(TrackValues, NumbersFollowTheOneGrammar) {
  struct Case {
    std::string_view text;
    float value;
  };
  // Accepted forms are an optional sign, digits with a fraction that may be empty on one side, an
  // exponent in either case, and infinity words. Values beyond float range round to infinity:
  // '1e40' does, and so does '3.4028236e38', just above the largest finite float. Tiny values
  // round to zero.
  const Case good[] = {
      {"1e3", 1000.0f}, {"-.5", -0.5f},     {"5.", 5.0f},      {"+2", 2.0f},       {"INF", INF},
      {"-Infinity", -INF}, {"1e40", INF},  {"-1e40", -INF},   {"1E-2", 0.01f},    {"1e-50", 0.0f},
      {"007.250", 7.25f},  {"3.4028236e38", INF},
  };
  for (const Case& c : good) {
    const auto value = format::parse_float(c.text, 1, "x");
    ASSERT_TRUE(value) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
  }
  // NaN is accepted as a word, and '-0' keeps its sign.
  EXPECT_TRUE(std::isnan(*format::parse_float("NaN", 1, "x")));
  EXPECT_TRUE(std::signbit(*format::parse_float("-0", 1, "x")));

  // Refused forms include surrounding space, a lone point, an exponent without digits, hex,
  // repeated signs, NaN payloads, partial words, digit separators and a leading no-break space.
  // The message repeats the text exactly, so an empty input shows as ''.
  for (const std::string_view bad : {"", " 1", "1 ", ".", "e5", "1e", "1e+", "0x10", "1.2.3", "++1", "+-1", "nan(1)",
                                     "infin", "1,5", "1_000", "\u00a01"}) {
    const auto value = format::parse_float(bad, 7, "tempo");
    ASSERT_FALSE(value) << bad;
    EXPECT_EQ(value.error().message(), "line 7: invalid number for tempo: '" + std::string(bad) + "'");
  }
}

TEST(TrackValues, TokensSplitAtUnicodeWhiteSpace) {
  // Tokens splits at tabs and at Unicode spaces such as the ideographic, no-break and em spaces,
  // and skips leading and trailing runs; peek looks at the next token without consuming it.
  format::Tokens tokens("  a\u3000b\u00a0\u2003c\td  ");
  EXPECT_EQ(tokens.peek(), "a");
  std::vector<std::string_view> seen;
  while (const auto token = tokens.next()) seen.push_back(*token);
  EXPECT_EQ(seen, (std::vector<std::string_view>{"a", "b", "c", "d"}));
  EXPECT_TRUE(tokens.done());

  format::Tokens one("2.5");
  // Once the only token is used up, parse_next_float says the label needs a value, rather than
  // calling it an invalid number.
  EXPECT_EQ(*format::parse_next_float(one, 1, "v"), 2.5f);
  EXPECT_EQ(format::parse_next_float(one, 4, "volume").error().message(), "line 4: volume needs a value");

  // split_first_word cuts at the first white space and trims both ends of the rest; with no rest,
  // the second part is empty.
  EXPECT_EQ(format::split_first_word("@tempo  120 60 "), (std::pair<std::string_view, std::string_view>{"@tempo", "120 60"}));
  EXPECT_EQ(format::split_first_word("@layer"), (std::pair<std::string_view, std::string_view>{"@layer", ""}));
}

TEST(TrackValues, PositiveIntegersAndBooleans) {
  // parse_positive accepts a leading '+' and values up to 4294967295. Zero, a lone sign, one past
  // that maximum, a decimal and a leading space all give the same message.
  EXPECT_EQ(*format::parse_positive("+7", 1, "n"), 7u);
  EXPECT_EQ(*format::parse_positive("4294967295", 1, "n"), 4294967295u);
  for (const std::string_view bad : {"0", "-3", "+", "-", "4294967296", "3.0", "", " 1"}) {
    const auto value = format::parse_positive(bad, 2, "beats_per_bar");
    ASSERT_FALSE(value) << bad;
    EXPECT_EQ(value.error().message(), "line 2: invalid positive integer for beats_per_bar: '" + std::string(bad) + "'");
  }
  // parse_bool is case-sensitive and reads the empty text as false.
  for (const std::string_view yes : {"1", "on", "yes", "true"}) EXPECT_TRUE(*format::parse_bool(yes, 1, "b")) << yes;
  for (const std::string_view no : {"0", "no", "off", "false", ""}) EXPECT_FALSE(*format::parse_bool(no, 1, "b")) << no;
  for (const std::string_view bad : {"True", "Y", "2"}) {
    EXPECT_EQ(format::parse_bool(bad, 5, "mute").error().message(),
              "line 5: invalid bool for mute: '" + std::string(bad) + "'");
  }
}

TEST(TrackValues, Ratios) {
  // A plain number is taken as it is. parse_ratio splits at the first '/', so '1/2/3' fails on the
  // denominator '2/3'. A zero denominator is refused, including -0 and 0/0.
  EXPECT_EQ(*format::parse_ratio("3/2", 1), 1.5f);
  EXPECT_EQ(*format::parse_ratio("5", 1), 5.0f);
  struct Case {
    std::string_view text, message;
  };
  const Case cases[] = {
      {"1/0", "ratio has zero denominator"},
      {"1/-0", "ratio has zero denominator"},
      {"0/0", "ratio has zero denominator"},
      {"1/2/3", "invalid number for ratio denominator: '2/3'"},
      {"/2", "invalid number for ratio numerator: ''"},
      {"x/0", "invalid number for ratio numerator: 'x'"},
      {"x", "invalid number for ratio: 'x'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format::parse_ratio(c.text, 9).error().message(), "line 9: " + std::string(c.message)) << c.text;
  }
}

TEST(TrackValues, WavePoints) {
  // Points are separated by commas, with or without a space after them. Each point is '<x> <y>
  // [curve]', with ease as the default curve. An empty point, whether from a trailing comma or
  // from empty text, is refused.
  EXPECT_EQ(*format::parse_wave_points("0 0, 1 1", 1),
            (std::vector<WavePoint>{{0, 0, CurveKind::ease()}, {1, 1, CurveKind::ease()}}));
  EXPECT_EQ(*format::parse_wave_points("0 0 linear,0.5\t1 ease-out", 1),
            (std::vector<WavePoint>{{0, 0, CurveKind::linear()}, {0.5f, 1, CurveKind::ease_out_only()}}));
  struct Case {
    std::string_view text, message;
  };
  const Case cases[] = {
      {"0 0,", "envelope point needs '<x> <y> [curve]'"},
      {"0 0 0 0", "envelope point needs '<x> <y> [curve]'"},
      {"", "envelope point needs '<x> <y> [curve]'"},
      {"0 0, 1 1 bounce", "unknown curve 'bounce' (expected linear, ease-in, ease-out or ease)"},
      {"a 0", "invalid number for envelope x: 'a'"},
      {"0 0, 1 x", "invalid number for envelope y: 'x'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format::parse_wave_points(c.text, 3).error().message(), "line 3: " + std::string(c.message)) << c.text;
  }
}

TEST(TrackValues, TotalOrderOfFloats) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The key puts negative NaN below negative infinity and positive NaN above infinity, -0 strictly
  // below 0, and the smallest subnormal above 0, so these nine values must come out strictly
  // increasing.
  const std::vector<float> ordered = {-nan, -INF, -1.0f, -0.0f, 0.0f, 1e-45f, 1.0f, INF, nan};
  for (std::size_t i = 1; i < ordered.size(); ++i) {
    EXPECT_LT(format::total_order_key(ordered[i - 1]), format::total_order_key(ordered[i])) << i;
  }
}

}  // namespace
