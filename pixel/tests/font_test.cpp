#include "zorv_pixel/font.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scalars/text.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel;
using font::Point;

constexpr color::Rgba INK = color::rgb(255, 255, 255);
constexpr color::Rgba EDGE = color::rgb(255, 0, 0);

// The columns a canvas row holds ink in, as a string of '#' and '.'.
std::string row_of(const renderer::Canvas& canvas, std::int32_t y) {
  std::string s;
  for (std::int32_t x = 0; x < static_cast<std::int32_t>(canvas.width()); ++x) s += canvas.at(x, y).a ? '#' : '.';
  return s;
}

// Resets the calling thread's counters around a test.
struct FontTest : ::testing::Test {
  void SetUp() override { font::reset_diagnostics(); }
  void TearDown() override { font::reset_diagnostics(); }
};

TEST(Font, GlyphsComeFromTheSetAndEverythingElseFallsBack) {
  EXPECT_EQ(font::glyph(U' '), 0u);
  // 'A': 0E 11 11 1F 11 11 11, top row in the lowest byte.
  EXPECT_EQ(font::glyph(U'A'), 0x11'11'11'1F'11'11'0EULL);
  EXPECT_EQ(font::glyph(U'\u2605'), 0x00'11'0E'0E'1F'04'04ULL);
  for (const char32_t c : {U'$', U'@', U'\\', U'^', U'`', U'{', U'}', U'~', U'\n', U'\u00E9', U'\uFFFD'}) {
    EXPECT_EQ(font::glyph(c), font::FALLBACK) << static_cast<std::uint32_t>(c);
  }
  int own = 0;
  for (char32_t c = 0; c < 0x2700; ++c) own += font::glyph(c) != font::FALLBACK ? 1 : 0;
  EXPECT_EQ(own, 94);
}

TEST(Font, TextWidthCountsCharactersNotBytes) {
  EXPECT_EQ(font::text_width("", 3), 0);
  EXPECT_EQ(font::text_width("AB", 2), 22);
  EXPECT_EQ(font::text_width("\u2190\u2192", 1), 11);
}

TEST_F(FontTest, DrawsOnlyTheSetBitsAndAlignsRight) {
  renderer::Canvas canvas(120, 8);
  font::draw_right(canvas, 100, 0, "HH", 1, INK);
  // 'H' fills its middle row and both outer columns: 17 pixels each.
  const std::string bar = row_of(canvas, 3);
  EXPECT_EQ(bar.find('#'), 89u);
  EXPECT_EQ(bar.rfind('#'), 99u);
  EXPECT_EQ(bar[94], '.');
  EXPECT_EQ(canvas.opaque_count(), 2u * 17u);

  renderer::Canvas big(20, 30);
  font::draw_text(big, {1, 1}, ".", 3, INK);
  // The dot (rows 5 and 6, columns 1 and 2) as 3 x 3 blocks.
  EXPECT_EQ(big.opaque_count(), 36u);
  EXPECT_TRUE(big.at(4, 16).a);
  EXPECT_TRUE(big.at(9, 21).a);
  EXPECT_FALSE(big.at(10, 21).a);
  EXPECT_EQ(font::diagnostics(), (font::Diagnostics{0, 0}));
}

TEST_F(FontTest, CountsOverflowsAndMissingGlyphsOncePerText) {
  renderer::Canvas canvas(40, 10);
  struct Case {
    Point at;
    std::string_view text;
    font::Diagnostics added;
  };
  const Case cases[] = {
      {{0, 0}, "A$", {0, 1}},
      {{0, 0}, "A B", {0, 0}},
      {{0, 0}, "\n", {0, 1}},
      {{0, 0}, "", {0, 0}},
      {{-1, 0}, "AB", {1, 0}},
      {{30, 0}, "AB", {1, 0}},   // ends one pixel past the right edge
      {{29, 0}, "AB", {0, 0}},   // ends on the last column
      {{0, 4}, "A", {1, 0}},     // runs past the bottom
      {{-5, 0}, "@@", {1, 2}},
  };
  for (const Case& c : cases) {
    font::reset_diagnostics();
    font::draw_text(canvas, c.at, c.text, 1, INK);
    EXPECT_EQ(font::diagnostics(), c.added) << c.text << " at " << c.at.x << "," << c.at.y;
  }
  // Overflowing texts are still drawn, clipped.
  renderer::Canvas clip(4, 7);
  font::draw_text(clip, {-1, 0}, "H", 1, INK);
  EXPECT_EQ(row_of(clip, 3), "####");
}

TEST_F(FontTest, OutlineSurroundsTheTextAndThickensBelow) {
  renderer::Canvas canvas(12, 14);
  font::draw_outlined(canvas, {3, 2}, ".", 1, INK, EDGE);
  // The dot covers columns 4-5 of rows 7-8; the outline one pixel around
  // it, and the extra row two below.
  const std::vector<std::string> expected = {
      "...####.....",  // row 6
      "...#OO#.....",  // row 7
      "...#OO#.....",  // row 8
      "...####.....",  // row 9
      "...####.....",  // row 10
  };
  for (std::size_t r = 0; r < expected.size(); ++r) {
    std::string got;
    for (std::int32_t x = 0; x < 12; ++x) {
      const auto p = canvas.at(x, static_cast<std::int32_t>(6 + r));
      got += p == INK ? 'O' : p == EDGE ? '#' : '.';
    }
    EXPECT_EQ(got, expected[r]) << "row " << 6 + r;
  }
  EXPECT_EQ(row_of(canvas, 5), std::string(12, '.'));
  EXPECT_EQ(row_of(canvas, 11), std::string(12, '.'));
  EXPECT_EQ(font::diagnostics().overflows, 0u);
}

TEST(Font, WrapsGreedilyAtWhiteSpace) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string_view text;
    std::int32_t width;
    std::int32_t scale;
    Lines lines;
  };
  const Case cases[] = {
      {"one two three", 60, 1, {"one two", "three"}},
      {"one two three", 5, 1, {"one", "two", "three"}},
      {"   ", 60, 1, {}},
      {"", 60, 1, {}},
      {"  lead\t\ttrail  ", 60, 1, {"lead trail"}},
      {"extraordinary word", 48, 1, {"extraordinary", "word"}},
      {"ab cd ef", 30, 2, {"ab", "cd", "ef"}},
      // U+3000 is white space; characters, not bytes, are counted.
      {"\u00e9\u00e9\u00e9\u3000\u00e9\u00e9", 42, 1, {"\u00e9\u00e9\u00e9 \u00e9\u00e9"}},
  };
  // One store through every case: each reuses what the last left behind.
  std::vector<std::string> store{"stale", "lines", "left", "over"};
  for (const Case& c : cases) {
    EXPECT_EQ(font::wrap(c.text, c.width, c.scale), c.lines) << c.text;
    const auto lines = font::wrap_into(c.text, c.width, c.scale, store);
    EXPECT_EQ(Lines(lines.begin(), lines.end()), c.lines) << c.text;
  }
}

// Every glyph of the set and the fallback, at scales 1 and 3, for a person
// to look at.
TEST_F(FontTest, WritesThePictureOfTheGlyphSet) {
  std::string all;
  for (char32_t c = 0x20; c < 0x7F; ++c) {
    if (font::glyph(c) != font::FALLBACK) scalars::text::append_utf8(all, c);
  }
  all += "\u2190\u2191\u2192\u2193\u25B6\u25C0\u2605$";
  ASSERT_EQ(scalars::text::char_count(all), 95u);
  renderer::Canvas canvas(580, 120);
  canvas.fill(color::rgb(24, 28, 40));
  for (int scale : {1, 3}) {
    for (std::size_t line = 0; line * 32 < 95; ++line) {
      std::string part;
      const auto chars = scalars::text::chars(all);
      for (std::size_t i = line * 32; i < std::min<std::size_t>(95, line * 32 + 32); ++i) {
        scalars::text::append_utf8(part, chars[i]);
      }
      const std::int32_t y = scale == 1 ? 4 + static_cast<std::int32_t>(line) * 9
                                        : 40 + static_cast<std::int32_t>(line) * 9 * 3;
      font::draw_text(canvas, {2, y}, part, scale, color::rgb(250, 240, 200));
    }
  }
  EXPECT_EQ(font::diagnostics().overflows, 0u);
  EXPECT_EQ(font::diagnostics().missing_glyphs, 2u);  // the fallback, once per scale
  EXPECT_FALSE(zorv_pixel_dev::save_canvas("font-glyphs", canvas).empty());
}

}  // namespace
