/*
 * Checks the title logo, letter_jitter, chain, chomp and flash. Each is painted onto a canvas
 * filled with one colour, then single pixels are compared, or changed_box gives the bounding box
 * of what changed.
 */
#include "zorv_pixel/menu/logo.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "menu/probe.hpp"

namespace {

using namespace zorv_pixel::menu::logo;
using zorv_pixel::color::Rgba;
using zorv_pixel::projection::Rect;
using zorv_pixel_test::menu::changed_box;
using zorv_pixel_test::menu::filled;

// A sky colour that none of the checked pieces uses, so any painted pixel differs from it.
constexpr Rgba SKY{90, 140, 220, 255};
constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba WHITE{255, 255, 255, 255};

TEST(MenuLogo, CoinLayersHighlightAndSparkleAtScale3) {
  // At scale 3 around (160, 88): "BRAST" from column 70, top row 78, the
  // coin centred at (174, 88).
  auto canvas = filled(320, 176, SKY);
  logo(canvas, {160, 88}, 3, 0.0f);
  const Rgba light{255, 220, 88, 255}, gold{214, 160, 20, 255}, silver{228, 228, 236, 255};
  // Column 174 passes through the coin centre. Downward from row 92 it crosses the coin's colour
  // layers, one black row, then sky.
  const Rgba down[] = {light, gold, gold, gold, silver, silver, BLACK, SKY};  // rows 92 to 99
  for (std::int32_t i = 0; i < 8; ++i) EXPECT_EQ(canvas.at(174, 92 + i), down[i]) << "row " << 92 + i;
  EXPECT_EQ(canvas.at(171, 85), (Rgba{255, 255, 220, 255}));
  EXPECT_EQ(canvas.at(172, 85), (Rgba{255, 255, 220, 255}));
  // At time 0 the sparkle is absent, so its centre pixel is not white.
  EXPECT_NE(canvas.at(178, 84), WHITE);

  // The sparkle: a white plus 4 right of and 4 above the centre.
  auto bright = filled(320, 176, SKY);
  // At this time the sparkle appears. Its plus is centred on (178, 84), which is the coin centre
  // (174, 88) moved 4 right and 4 up.
  logo(bright, {160, 88}, 3, 3.14159265f / 4.8f);
  for (const auto& [x, y] : {std::pair{176, 84}, std::pair{180, 84}, std::pair{178, 83}, std::pair{178, 85}}) {
    EXPECT_EQ(bright.at(x, y), WHITE) << x << "," << y;
  }
}

TEST(MenuLogo, SuperPlateRisesWithScaleUpToTwo) {
  struct Case {
    std::int32_t scale;
    std::int32_t x1, top;
  };
  for (const Case c : {Case{1, 130, 85}, Case{2, 100, 81}, Case{3, 70, 78}}) {
    auto canvas = filled(320, 176, SKY);
    logo(canvas, {160, 88}, c.scale, 0.0f);
    // The plate rises 8 rows per scale step but stops at scale 2. At scale 3, g = 78 - 16 = 62, so
    // row 61 is black and row 60 is sky.
    const std::int32_t g = c.top - 8 * std::min(c.scale, 2);
    EXPECT_EQ(canvas.at(c.x1 - 2, g - 1), BLACK) << c.scale;
    EXPECT_EQ(canvas.at(c.x1 - 2, g - 2), SKY) << c.scale;
    EXPECT_EQ(canvas.at(c.x1 - 1, g), (Rgba{32, 32, 40, 255})) << c.scale;
  }
}

TEST(MenuLogo, LettersKeepTheirJitterAndFrameIsRepeatable) {
  for (std::uint32_t seed = 0; seed < 8; ++seed) {
    const std::int32_t j = letter_jitter(seed);
    EXPECT_GE(j, -1);
    EXPECT_LE(j, 1);
  }
  auto a = filled(320, 176, SKY), b = a;
  logo(a, {160, 60}, 2, 7.25f);
  logo(b, {160, 60}, 2, 7.25f);
  // Two paints with the same arguments must give identical bytes, so the frame depends only on its
  // inputs.
  EXPECT_TRUE(std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin()));
}

TEST(MenuChain, LinksFromTheStartSaggingInTheMiddle) {
  auto one = filled(100, 80, SKY);
  const auto blank = one;
  chain(one, {20, 30}, {80, 30}, 1);
  // One link changes only a 7-by-5 box around (20, 30), so it is drawn at the start and not at the
  // end.
  EXPECT_EQ(changed_box(blank, one), (Rect{17, 28, 7, 5}));

  auto four = filled(100, 80, SKY);
  chain(four, {0, 50}, {80, 50}, 4);
  const Rgba core{48, 48, 56, 255};
  // Four links over 80 pixels fall every 20 columns. They sag to rows 55, 58 and 55 toward the
  // middle.
  EXPECT_EQ(four.at(0, 50), core);
  EXPECT_EQ(four.at(20, 55), core);
  EXPECT_EQ(four.at(40, 58), core);
  EXPECT_EQ(four.at(60, 55), core);
  EXPECT_EQ(four.at(80, 50), SKY);  // the end point gets no link

  auto none = filled(100, 80, SKY);
  chain(none, {0, 50}, {80, 50}, 0);
  // A count of zero or below paints nothing.
  chain(none, {0, 50}, {80, 50}, -3);
  EXPECT_FALSE(changed_box(blank, none).has_value());
}

TEST(MenuChomp, MouthEyeAndTeethFaceTheSameWay) {
  for (const std::int32_t facing : {1, -1}) {
    auto canvas = filled(60, 60, SKY);
    chomp(canvas, {30, 30}, 7, 0.0f, facing);
    // With facing 1 and -1 the same offsets are mirrored by multiplying x by facing.
    EXPECT_EQ(canvas.at(30, 30), SKY) << facing;                // the mouth's apex
    EXPECT_EQ(canvas.at(30 + 6 * facing, 30), SKY) << facing;   // a narrow mouth
    EXPECT_NE(canvas.at(30 - 6 * facing, 30), SKY) << facing;   // the back of the ball
    // An eye of radius 1 with a pupil of radius 1 one pixel toward the front.
    EXPECT_EQ(canvas.at(30, 27), WHITE) << facing;
    EXPECT_EQ(canvas.at(30 + facing, 26), WHITE) << facing;
    EXPECT_EQ(canvas.at(30 + facing, 27), BLACK) << facing;
    EXPECT_EQ(canvas.at(30 + 2 * facing, 27), BLACK) << facing;

    auto big = filled(60, 60, SKY);
    chomp(big, {30, 30}, 12, 0.0f, facing);
    // At radius 12 two teeth sit 10 pixels ahead of the centre, one row above and one row below
    // it.
    EXPECT_EQ(big.at(30 + 10 * facing, 29), (Rgba{126, 126, 135, 255})) << facing;
    EXPECT_EQ(big.at(30 + 10 * facing, 31), (Rgba{126, 126, 135, 255})) << facing;
  }
  // Wide open, the mouth reaches up to 0.63 radians from the facing axis.
  auto open = filled(60, 60, SKY);
  // Fully open at 1.0, the mouth clears (40, 25) but not (38, 23), which lies past its edge.
  chomp(open, {30, 30}, 12, 1.0f, 1);
  EXPECT_EQ(open.at(40, 25), SKY);
  EXPECT_NE(open.at(38, 23), SKY);
}

TEST(MenuFlash, WhiteVeilByAmount) {
  struct Case {
    float amount;
    Rgba pixel;
  };
  for (const Case c : {Case{0.0f, BLACK}, Case{NAN, BLACK}, Case{-2.0f, BLACK}, Case{1.0f / 300.0f, BLACK},
                       Case{0.5f, {127, 127, 127, 255}}, Case{1.0f, WHITE}, Case{4.0f, WHITE}}) {
    auto canvas = filled(7, 3, BLACK);
    flash(canvas, c.amount);
    // The far corner (6, 2) shows the veil reaches the canvas's last pixel.
    EXPECT_EQ(canvas.at(6, 2), c.pixel) << c.amount;
  }
}

}  // namespace
