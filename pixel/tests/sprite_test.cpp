#include "zorv_pixel/sprite.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "zorv_pixel_dev/png.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

using zorv_pixel::sprite::Frame;
using zorv_pixel::sprite::SpriteError;
using zorv_pixel::sprite::SpriteSheet;

// A sheet from rows of characters: '.' transparent, anything else opaque.
SpriteSheet sheet_of(const std::vector<std::string>& rows) {
  const std::size_t w = rows.empty() ? 0 : rows[0].size();
  std::vector<std::uint8_t> px;
  for (const auto& row : rows) {
    for (char c : row) px.insert(px.end(), {10, 20, 30, static_cast<std::uint8_t>(c == '.' ? 0 : 255)});
  }
  return SpriteSheet::from_rgba(w, rows.size(), px).value();
}

// A sheet of w x h with opaque rectangles (x, y, w, h).
SpriteSheet boxes(std::size_t w, std::size_t h, const std::vector<std::array<std::size_t, 4>>& rects) {
  std::vector<std::uint8_t> px(w * h * 4, 0);
  for (const auto& r : rects) {
    for (std::size_t y = r[1]; y < r[1] + r[3]; ++y) {
      for (std::size_t x = r[0]; x < r[0] + r[2]; ++x) px[(y * w + x) * 4 + 3] = 1;
    }
  }
  return SpriteSheet::from_rgba(w, h, px).value();
}

TEST(SpriteSheetSlice, EmptySheetsGiveNoFrames) {
  EXPECT_TRUE(SpriteSheet::from_rgba(0, 0, {}).value().slice(0).empty());
  EXPECT_TRUE(sheet_of({"...", "..."}).slice(0).empty());
}

TEST(SpriteSheetSlice, GapJoinsDrawingsAndCornersConnect) {
  const auto sheet = sheet_of({"##.##", "##.##", ".....", ".....", "...#.", "....#"});
  // gap 0 behaves as gap 1: the two blocks one column apart stay separate,
  // the diagonal pair below is one region.
  const std::vector<Frame> one{{0, 0, 2, 2, 4}, {3, 0, 2, 2, 4}, {3, 4, 2, 2, 2}};
  EXPECT_EQ(sheet.slice_joined(0, 0), one);
  EXPECT_EQ(sheet.slice_joined(0, 1), one);
  // gap 2 bridges the single transparent column but not the two empty rows
  // above the diagonal pair; gap 3 bridges those too.
  EXPECT_EQ(sheet.slice_joined(0, 2), (std::vector<Frame>{{0, 0, 5, 2, 8}, {3, 4, 2, 2, 2}}));
  EXPECT_EQ(sheet.slice_joined(0, 3), (std::vector<Frame>{{0, 0, 5, 6, 10}}));
}

TEST(SpriteSheetSlice, AGapOfAnySizeActsAsAnUnboundedWindow) {
  // Every gap at least as wide as the sheet joins all its drawings into one
  // frame, up to the largest machine word.
  const auto sheet = sheet_of({".....", ".....", "..#..", ".....", "....#"});
  const std::vector<Frame> one{{2, 2, 3, 3, 2}};
  for (const std::size_t gap : {std::size_t{5}, std::size_t{1} << 40, std::numeric_limits<std::size_t>::max() - 1,
                                std::numeric_limits<std::size_t>::max()}) {
    EXPECT_EQ(sheet.slice_joined(0, gap), one) << gap;
  }
}

TEST(SpriteSheetSlice, MinimumPixelsIsInclusive) {
  const auto sheet = sheet_of({"###..#", "......"});
  EXPECT_EQ(sheet.slice(3), (std::vector<Frame>{{0, 0, 3, 1, 3}}));
  EXPECT_TRUE(sheet.slice(4).empty());
  EXPECT_EQ(sheet.slice(0).size(), 2u);
}

TEST(SpriteSheetSlice, ReadingOrderGroupsRowsByTheirFirstCentre) {
  // Centres y + h/2: 10, 20 and 30 at x 40, 20, 0: rows (10, 20) then (30).
  const auto a = boxes(60, 40, {{40, 10, 2, 1}, {20, 20, 2, 1}, {0, 30, 2, 1}});
  const auto frames = a.slice(0);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].x, 20u);
  EXPECT_EQ(frames[1].x, 40u);
  EXPECT_EQ(frames[2].x, 0u);
  // Centres 12 apart share a row; 13 apart do not, although the boxes
  // overlap vertically.
  const auto b = boxes(40, 40, {{20, 0, 2, 2}, {0, 0, 2, 26}});  // centres 1 and 13
  EXPECT_EQ(b.slice(0)[0].x, 0u);
  const auto c = boxes(40, 40, {{20, 0, 2, 2}, {0, 0, 2, 28}});  // centres 1 and 14
  EXPECT_EQ(c.slice(0)[0].x, 20u);
}

TEST(SpriteSheetDecode, WidensEveryColourTypeToRgba) {
  using zorv_pixel_dev::PngImage;
  struct Case {
    const char* name;
    PngImage image;
    std::vector<std::uint8_t> rgba;
  };
  PngImage palette{2, 1, 8, 3, false, {0, 1}, {255, 0, 0, 0, 0, 255}, {128}, {}};
  PngImage grey{2, 1, 8, 0, false, {7, 200}, {}, {}, {}};
  PngImage grey2{4, 1, 2, 0, false, {0b00011011}, {}, {}, {}};
  PngImage grey_alpha{1, 1, 8, 4, false, {9, 99}, {}, {}, {}};
  PngImage rgb16{1, 1, 16, 2, false, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}, {}, {}, {}};
  PngImage rgb_trns{2, 1, 8, 2, false, {1, 2, 3, 4, 5, 6}, {}, {}, {4, 5, 6}};
  PngImage interlaced{3, 3, 8, 6, true, {}, {}, {}, {}};
  for (std::uint8_t i = 0; i < 9; ++i) interlaced.samples.insert(interlaced.samples.end(), {i, i, i, 255});
  std::vector<std::uint8_t> interlaced_rgba = interlaced.samples;
  const Case cases[] = {
      {"palette with transparency chunk", palette, {255, 0, 0, 128, 0, 0, 255, 255}},
      {"grey", grey, {7, 7, 7, 255, 200, 200, 200, 255}},
      {"2-bit grey", grey2, {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}},
      {"grey with alpha", grey_alpha, {9, 9, 9, 99}},
      {"16-bit RGB", rgb16, {0x12, 0xAB, 0xFF, 255}},
      {"RGB with transparent colour", rgb_trns, {1, 2, 3, 255, 4, 5, 6, 0}},
      {"interlaced RGBA", interlaced, interlaced_rgba},
  };
  for (const auto& c : cases) {
    const auto bytes = zorv_pixel_dev::png_bytes(c.image);
    const auto sheet = SpriteSheet::from_png_bytes(bytes);
    ASSERT_TRUE(sheet) << c.name << ": " << sheet.error().message();
    EXPECT_EQ(sheet->width(), c.image.width) << c.name;
    EXPECT_EQ(sheet->pixels(), c.rgba) << c.name;
  }
}

TEST(SpriteSheetDecode, ErrorsCarryTheirTexts) {
  const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  const auto bad = SpriteSheet::from_png_bytes(junk);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind, SpriteError::Kind::Decode);
  EXPECT_TRUE(bad.error().message().starts_with("cannot decode sprite sheet: ")) << bad.error().message();

  // A valid file cut short.
  auto png = zorv_pixel_dev::rgba_png(4, 4, std::vector<std::uint8_t>(64, 9));
  png.resize(png.size() - 20);
  EXPECT_EQ(SpriteSheet::from_png_bytes(png).error().kind, SpriteError::Kind::Decode);

  const auto missing = SpriteSheet::load("/nonexistent/sheet.png");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "cannot read sprite sheet: No such file or directory");

  const auto size = SpriteSheet::from_rgba(2, 2, std::vector<std::uint8_t>(15));
  ASSERT_FALSE(size);
  EXPECT_EQ(size.error().expected, 16u);
  EXPECT_EQ(size.error().actual, 15u);
  EXPECT_EQ(size.error().message(), "pixel buffer has 15 bytes, expected 16");
  EXPECT_EQ(SpriteError::no_frames().message(), "sprite sheet contains no sprites");
  EXPECT_FALSE(SpriteError::no_frames().source());
}

TEST(SpriteSheetDecode, RefusesImagesBeyondTheLimit) {
  // 1-bit grey widens to one byte per pixel: 10000 x 7000 needs 70 MB,
  // beyond the decoder's 64 MiB, and is refused before a row is read.
  zorv_pixel_dev::PngImage tall{10000, 7000, 1, 0, false, std::vector<std::uint8_t>(1250 * 7000, 0), {}, {}, {}};
  const auto result = SpriteSheet::from_png_bytes(zorv_pixel_dev::png_bytes(tall));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, SpriteError::Kind::Decode);
}

TEST(SpriteSheetDecode, LoadsFromAFile) {
  const zorv_testing::TempFolder folder("pixel-sprite");
  const auto path = folder / "sheet.png";
  ASSERT_TRUE(zorv_pixel_dev::write_file(path, zorv_pixel_dev::rgba_png(1, 1, {1, 2, 3, 4})));
  const auto sheet = SpriteSheet::load(path);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

}  // namespace
