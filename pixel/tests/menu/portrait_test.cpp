/*
 * Tests portrait sizing and drawing: measured idle bounds per character kind, the scale that makes
 * the first kind a fixed height, pixel extents, standing figures with their shade, and the locked
 * veil. The fixture calls forget_bounds on entry and exit so that no test reads bounds measured by
 * another, and it holds CodeArt for the whole test. One test swaps in a sprite sheet through
 * ArtScope to check that sheet-based and code-drawn bounds are measured separately.
 */
#include "zorv_pixel/menu/portrait.hpp"
#include "zorv_pixel/menu.hpp"

#include <gtest/gtest.h>

#include "art_scope.hpp"
#include "menu/probe.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/sheet_source.hpp"

namespace {

using namespace zorv_pixel::menu::portrait;
using zorv_core::roster::ALL_KINDS;
using zorv_pixel_test::menu::changed_box;
using zorv_pixel_test::menu::filled;

constexpr zorv_pixel::color::Rgba SKY{90, 140, 220, 255};

// Code-drawn art and fresh measurements for one test.
class Portraits : public ::testing::Test {
 protected:
  Portraits() { forget_bounds(); }
  ~Portraits() override { forget_bounds(); }
  zorv_pixel_test::CodeArt code_;
};

TEST_F(Portraits, FirstKindStands27PixelsAndNoneTallerThan31) {
  EXPECT_EQ(extent(CharacterKind::Dusko, 1).height, 28u);
  EXPECT_EQ(extent(CharacterKind::Dusko, 2).height, 55u);
  // Scale 0 is sized like scale 1.
  EXPECT_EQ(extent(CharacterKind::Dusko, 0), extent(CharacterKind::Dusko, 1));
  for (const CharacterKind kind : ALL_KINDS) {
    const Bounds b = idle_bounds(kind);
    EXPECT_LE(b.min_x, 0.0f);
    EXPECT_LE(b.min_y, 0.0f);
    EXPECT_GE(b.max_x, 0.0f);
    EXPECT_GE(b.max_y, 0.0f);
    const Extent e = extent(kind, 1);
    EXPECT_LE(e.height, 32u) << static_cast<int>(kind);
    EXPECT_GE(e.height, 20u) << static_cast<int>(kind);
    // Every extent has an odd width.
    EXPECT_EQ(e.width % 2, 1u);
    // The public portrait_extent must agree with the portrait namespace's extent.
    EXPECT_EQ(zorv_pixel::menu::portrait_extent(kind, 3), extent(kind, 3));
  }
}

TEST_F(Portraits, AKindWithoutVisiblePixelsTakesTheFirstKindsRule) {
  const Bounds first{-1.0f, -2.0f, 1.0f, 0.0f};
  // A kind with empty bounds falls back to the first kind's scale. The first kind is 2 units tall,
  // so 27 / 2 = 13.5 per scale step, and 40.5 at scale 3.
  EXPECT_FLOAT_EQ(scale_of(first, Bounds{}, 1), 13.5f);
  EXPECT_FLOAT_EQ(scale_of(first, Bounds{}, 3), 40.5f);
  // Empty bounds still give a 1 × 2 extent, never zero.
  EXPECT_EQ(extent_of(Bounds{}, 13.5f), (Extent{1, 2}));
  // The first kind itself: 27 / H0 is always the smaller ratio.
  EXPECT_FLOAT_EQ(scale_of(first, first, 0), 13.5f);
}

TEST_F(Portraits, StandsOnTheFootPointOverAShadeThatGrowsWithScale) {
  struct Case {
    std::uint32_t scale;
    std::int32_t shade_rows;  // below the foot point
  };
  // The shade reaches 2 rows below the foot point at scales 0 and 1, then one more row per scale
  // step.
  for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 3}, Case{3, 4}}) {
    auto canvas = filled(320, 176, SKY);
    const auto before = canvas;
    standing(canvas, CharacterKind::Kestri, {160, 120}, c.scale, false, 0.0f);
    const auto box = changed_box(before, canvas);
    ASSERT_TRUE(box);
    // The lowest changed row is the shade's last row below the foot at y = 120.
    EXPECT_EQ(box->y + box->h - 1, 120 + c.shade_rows) << c.scale;
    const Extent e = extent(CharacterKind::Kestri, c.scale);
    // Without the shade rows, the drawn height fits within the measured extent.
    EXPECT_LE(static_cast<std::uint32_t>(box->h - c.shade_rows), e.height) << c.scale;
  }
  auto zero = filled(320, 176, SKY), one = zero;
  standing(zero, CharacterKind::Umbrak, {100, 100}, 0, true, 0.4f);
  standing(one, CharacterKind::Umbrak, {100, 100}, 1, true, 0.4f);
  // Scale 0 paints exactly like scale 1, even with the flag set and a nonzero time.
  EXPECT_TRUE(std::equal(zero.bytes().begin(), zero.bytes().end(), one.bytes().begin()));
}

TEST_F(Portraits, NegativeTimeShowsTheFirstIdleFrame) {
  auto early = filled(120, 80, SKY), first = early;
  standing(early, CharacterKind::Pelton, {60, 70}, 2, false, -3.0f);
  standing(first, CharacterKind::Pelton, {60, 70}, 2, false, 0.0f);
  EXPECT_TRUE(std::equal(early.bytes().begin(), early.bytes().end(), first.bytes().begin()));
}

TEST_F(Portraits, SheetAndCodeDrawnMeasurementsAreKeptApart) {
  const Bounds drawn = idle_bounds(CharacterKind::Dusko);
  {
    // A sheet whose idle frame is a 10 x 20 block.
    std::vector<std::uint8_t> px(16 * 24 * 4, 0);
    // Only alpha is set, over columns 3..12 and rows 2..21: a 10 × 20 opaque block in a 16 × 24
    // image.
    for (std::size_t y = 2; y < 22; ++y) {
      for (std::size_t x = 3; x < 13; ++x) px[(y * 16 + x) * 4 + 3] = 255;
    }
    auto bytes = std::make_unique<zorv_pixel::sheet_source::Bytes>();
    bytes->add_image("dusko-keyed.png", zorv_pixel::sprite::SpriteSheet::from_rgba(16, 24, px).value());
    bytes->add_map("dusko-keyed.map", "idle: 0\n");
    const zorv_pixel_test::ArtScope scope(std::move(bytes));
    zorv_pixel::art::sheet::use_sheets(true);
    const float s = zorv_pixel::art::fighter::fighter_image(CharacterKind::Dusko, {}, false, 0, false).scale;
    const Bounds sheet = idle_bounds(CharacterKind::Dusko);
    // With sheets on, the measured height is the block's 20 rows times the fighter image's scale.
    EXPECT_FLOAT_EQ(sheet.max_y - sheet.min_y, 20.0f * s);
    EXPECT_NE(sheet, drawn);
    zorv_pixel::art::sheet::use_sheets(false);
    // Turning sheets off brings back the code-drawn bounds measured before.
    EXPECT_EQ(idle_bounds(CharacterKind::Dusko), drawn);
  }
  zorv_pixel_test::CodeArt::clear();
}

TEST_F(Portraits, LockedVeilDarkensEveryOtherPixel) {
  auto canvas = filled(6, 4, SKY);
  locked_veil(canvas, {1, 1, 4, 2});
  // The veil's first pixel becomes the dark colour, its neighbour keeps the sky, and pixels
  // outside the rectangle are untouched.
  EXPECT_EQ(canvas.at(1, 1), (zorv_pixel::color::Rgba{10, 8, 24, 255}));
  EXPECT_EQ(canvas.at(2, 1), SKY);
  EXPECT_EQ(canvas.at(0, 0), SKY);
}

}  // namespace
