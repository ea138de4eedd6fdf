#include "zorv_pixel/preview.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zorv_pixel::preview;
using zorv_pixel::sprite::SpriteSheet;
using zorv_pixel::state::FighterState;
using zorv_pixel::state::FrameMap;

// Which pixels of a canvas hold the colour, as rows of '#' and '.'.
std::vector<std::string> picture(const Canvas& canvas, Rgba colour) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(canvas.height()); ++y) {
    std::string row;
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(canvas.width()); ++x) row += canvas.at(x, y) == colour ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The digits as the block font draws them, halved back to one character a
// block: the table of the font, read independently of its bit encoding.
TEST(Preview, DrawsEachDigitInTheBlockFont) {
  Canvas canvas(8 * 9 - 2, 10);
  draw_number(canvas, 0, 0, 123456789, NUMBER);
  Canvas zero(6, 10);
  draw_number(zero, 0, 0, 0, NUMBER);
  const auto rows = picture(zero, NUMBER);
  const std::vector<std::string> zero_rows{"######", "######", "##..##", "##..##", "##..##",
                                           "##..##", "##..##", "##..##", "######", "######"};
  EXPECT_EQ(rows, zero_rows);
  // Halve the nine digits' picture: every other row and column.
  const auto big = picture(canvas, NUMBER);
  std::vector<std::string> halved;
  for (std::size_t y = 0; y < big.size(); y += 2) {
    std::string row;
    for (std::size_t d = 0; d < 9; ++d) {
      for (std::size_t c = 0; c < 3; ++c) row += big[y][8 * d + 2 * c];
      row += ' ';
    }
    halved.push_back(row);
  }
  const std::vector<std::string> digits{
      ".#. ### ### #.# ### ### ### ### ### ",
      "##. ..# ..# #.# #.. #.. ..# #.# #.# ",
      ".#. ### ### ### ### ### ..# ### ### ",
      ".#. #.. ..# ..# ..# #.# ..# #.# ..# ",
      "### ### ### ..# ### ### ..# ### ### ",
  };
  EXPECT_EQ(halved, digits);
}

TEST(Preview, NumbersAreEightPixelsADigitLessTwoAndClipPerPixel) {
  EXPECT_EQ(number_width(0), 6u);
  EXPECT_EQ(number_width(9), 6u);
  EXPECT_EQ(number_width(10), 14u);
  EXPECT_EQ(number_width(4294967295u), 78u);
  EXPECT_EQ(number_width(18446744073709551615ull), 158u);

  Canvas wide(100, 12);
  draw_number(wide, 0, 0, 1000000000, NUMBER);
  std::int32_t right = -1;
  for (std::int32_t x = 0; x < 100; ++x) {
    for (std::int32_t y = 0; y < 12; ++y) {
      if (wide.at(x, y) == NUMBER) right = x;
    }
  }
  EXPECT_EQ(right, 77);  // ten digits cover 78 pixels

  // Half off the canvas on every side: what is inside is drawn.
  Canvas small(8, 8);
  draw_number(small, -3, -4, 8, NUMBER);
  EXPECT_EQ(small.at(0, 0), NUMBER);  // block (1, 2) of the 8's middle bar
  draw_number(small, 2147483600, 2147483600, 8, NUMBER);
}

TEST(Preview, FrameTableListsEveryFrameByTabs) {
  EXPECT_EQ(frame_table({}), "index\tx\ty\tw\th\n");
  const std::vector<zorv_pixel::sprite::Frame> frames{{3, 4, 10, 20, 99}, {40, 0, 7, 8, 1}};
  EXPECT_EQ(frame_table(frames), "index\tx\ty\tw\th\n0\t3\t4\t10\t20\n1\t40\t0\t7\t8\n");
}

// A 2 x 3 sheet: frame 0 its left column, frame 1 its right one, each of a
// colour of its own.
struct TwoFrames {
  SpriteSheet sheet = SpriteSheet::from_rgba(2, 3, {255, 0, 0, 255, 0, 0, 255, 255,  //
                                                    255, 0, 0, 255, 0, 0, 255, 255,  //
                                                    255, 0, 0, 255, 0, 255, 0, 255})
                          .value();
  std::vector<zorv_pixel::sprite::Frame> frames{{0, 0, 1, 3, 3}, {1, 0, 1, 3, 3}};
};

TEST(Preview, CompareStripSitsEachFrameOnItsCellsFloorInBothFacings) {
  const TwoFrames two;
  FrameMap map;
  map.set(FighterState::Running, {1, 7, 1});  // 7 is past the frames
  const auto strip = compare_strip(two.sheet, two.frames, map, FighterState::Running);
  ASSERT_TRUE(strip);
  // Cells of max(4, 6) + 4 = 10 by 4 x 3 + 16 = 28; two pairs.
  EXPECT_EQ(strip->width(), 20u);
  EXPECT_EQ(strip->height(), 56u);
  EXPECT_EQ(strip->at(0, 0), CELL_FRAME);
  EXPECT_EQ(strip->at(10, 28), CELL_FRAME);
  EXPECT_EQ(strip->at(8, 8), GREY);
  // Frame 1 at scale 4, centred ((10 - 4) / 2 = 3) and 2 above the floor:
  // rows 14..25, its green bottom pixel at rows 22..25.
  EXPECT_EQ(strip->at(3, 14), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(strip->at(6, 25), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(strip->at(6, 26), GREY);
  EXPECT_EQ(strip->at(13, 42), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(strip->at(3 + 10, 28 + 25), (Rgba{0, 255, 0, 255}));
  // The index above the top row's frame only.
  EXPECT_EQ(strip->at(4, 2), NUMBER);
  EXPECT_EQ(strip->at(4, 30), GREY);
}

TEST(Preview, CompareStripWithoutFramesIsAGreyCellWideEnoughForTheCount) {
  const TwoFrames two;
  FrameMap map;
  map.set(FighterState::Idle, {2, 9});
  const auto empty = compare_strip(two.sheet, two.frames, map, FighterState::Idle);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->width(), 10u);
  EXPECT_EQ(empty->height(), 40u);
  for (std::int32_t y = 0; y < 40; ++y) {
    for (std::int32_t x = 0; x < 10; ++x) ASSERT_EQ(empty->at(x, y), GREY);
  }
  // Ten frames: the count takes two digits, so a cell is at least 18 wide.
  std::vector<zorv_pixel::sprite::Frame> ten(10, two.frames[0]);
  map.set(FighterState::Idle, {0});
  EXPECT_EQ(compare_strip(two.sheet, ten, map, FighterState::Idle)->width(), 18u);
}

// A map that lists a frame a million times asks for a strip tens of
// millions of pixels wide: refused, not allocated.
TEST(Preview, OversizedImagesAreRefused) {
  const TwoFrames two;
  FrameMap map;
  map.set(FighterState::Attacking, std::vector<std::size_t>(1000000, 0));
  const auto strip = compare_strip(two.sheet, two.frames, map, FighterState::Attacking);
  ASSERT_FALSE(strip);
  EXPECT_EQ(strip.error().message(),
            "the compare strip of Attacking would be 10000000 x 56 pixels; at most 32768 each way and 33554432 in all "
            "are made");
  const std::vector<zorv_pixel::sprite::Frame> huge{{0, 0, 100000, 3, 1}};
  EXPECT_FALSE(contact_sheet(two.sheet, huge));
  EXPECT_FALSE(grey_canvas("x", 8000, 8000));
  EXPECT_TRUE(grey_canvas("x", 32768, 1));
}

TEST(Preview, ContactLayoutFlowsCellsInRows) {
  using F = zorv_pixel::sprite::Frame;
  // 600 wide: cells of 1204, each in a row of its own.
  const std::vector<F> wide(3, F{0, 0, 600, 10, 1});
  const auto rows = contact_layout(wide, 1280);
  EXPECT_EQ(rows, (std::vector<ContactCell>{{0, 0, 0, 1204, 36}, {1, 0, 36, 1204, 36}, {2, 0, 72, 1204, 36}}));
  // A lone frame 2 wide: the digit is wider than the doubled frame.
  EXPECT_EQ(contact_layout(std::vector<F>{{0, 0, 2, 1, 1}}, 1280), (std::vector<ContactCell>{{0, 0, 0, 10, 18}}));
  // Cells that end exactly at the width stay; the row is as tall as its
  // tallest cell; a cell wider than the width still starts a row.
  const std::vector<F> mixed{{0, 0, 8, 2, 1}, {0, 0, 8, 10, 1}, {0, 0, 8, 2, 1}, {0, 0, 50, 2, 1}};
  EXPECT_EQ(contact_layout(mixed, 40), (std::vector<ContactCell>{
                                           {0, 0, 0, 20, 20}, {1, 20, 0, 20, 36}, {2, 0, 36, 20, 20}, {3, 0, 56, 104, 20}}));
}

TEST(Preview, ContactSheetBordersEveryFrameUnderItsIndex) {
  const TwoFrames two;
  const auto sheet = contact_sheet(two.sheet, two.frames);
  ASSERT_TRUE(sheet);
  // Two cells of max(2, 6) + 4 = 10 by 2 x 3 + 16 = 22.
  EXPECT_EQ(sheet->width(), 20u);
  EXPECT_EQ(sheet->height(), 22u);
  EXPECT_EQ(sheet->at(0, 0), CELL_FRAME);
  EXPECT_EQ(sheet->at(2, 2), NUMBER);
  EXPECT_EQ(sheet->at(1, 13), FRAME_BORDER);
  EXPECT_EQ(sheet->at(2, 14), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(sheet->at(13, 19), (Rgba{0, 255, 0, 255}));
  const auto none = contact_sheet(two.sheet, {});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->width(), 1u);
  EXPECT_EQ(none->at(0, 0), GREY);
}

}  // namespace
