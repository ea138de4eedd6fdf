/*
 * Checks item art: how a projectile's spin angle picks a frame, which projectile kinds draw
 * nothing, that drawn items are cached and that a missing sheet item falls back to the drawn gem.
 * It also checks where the star's eyes and points go, how pickups pick a key from kind and tick,
 * and how the emerald sheet gem follows the count held. Sprites are compared by pointer where
 * sharing a cache entry matters.
 */
#include "zorv_pixel/art/items.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "art_scope.hpp"
#include "scalars/consts.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/sheet_source.hpp"

namespace {

using namespace zorv_pixel::art::items;
using scalars::consts::f32::PI;
using zorv_pixel::art::raster::IPoint;
using zorv_pixel::art::raster::Sprite;
using zorv_pixel::color::Rgba;

TEST(ProjectileImage, FramesFollowTheSpinAngle) {
  const zorv_pixel_test::CodeArt code;
  struct Case {
    std::uint8_t kind;
    float angle;
    ItemKind image;
    std::uint32_t frame;
  };
  // Fireballs have 4 frames; hammers and eggs have 8. Hammer π is half a turn, giving 4. Hammer
  // -0.01 wraps to just under a full turn, giving 7. An egg at 1 rad is 8/(2π) ≈ 1.27, giving 1.
  // Fireball 4π + 0.1 wraps to 0.
  const Case cases[] = {
      {0, 0.0f, ItemKind::DrawnFireball, 0},
      {0, -PI / 4.0f, ItemKind::DrawnFireball, 3},  // 7/4 pi: q x 4 = 3.5
      {6, PI / 2.0f + 0.01f, ItemKind::DrawnFireball, 1},
      {0, 4.0f * PI + 0.1f, ItemKind::DrawnFireball, 0},
      {0, std::numeric_limits<float>::quiet_NaN(), ItemKind::DrawnFireball, 0},
      {3, PI, ItemKind::DrawnHammer, 4},
      {3, -0.01f, ItemKind::DrawnHammer, 7},
      {4, 1.0f, ItemKind::DrawnEgg, 1},
      {4, 1e30f, ItemKind::DrawnEgg, 0},
  };
  for (const Case& c : cases) {
    const auto image = projectile_image(c.kind, c.angle);
    ASSERT_TRUE(image) << int(c.kind) << " " << c.angle;
    EXPECT_EQ(image->key.kind, c.image) << c.angle;
    EXPECT_LT(image->key.frame, c.image == ItemKind::DrawnFireball ? 4u : 8u) << c.angle;
    // NaN and 1e30 only have to stay within the frame count. Only finite angles below 1e29 are
    // checked for an exact frame.
    if (std::isfinite(c.angle) && c.angle < 1e29f) {
      EXPECT_EQ(image->key.frame, c.frame) << int(c.kind) << " " << c.angle;
    }
  }
  // Beams, spears and flames have no image; the view draws them itself.
  zorv_pixel::renderer::Canvas canvas(8, 8);
  // Kinds 1, 2, 5 and 7 give no image, and `projectile` returns false for them. The canvas must
  // stay empty until kind 0 draws.
  for (const std::uint8_t kind : {1, 2, 5, 7}) {
    EXPECT_FALSE(projectile_image(kind, 0.0f)) << int(kind);
    EXPECT_FALSE(projectile(canvas, kind, {4, 4}, 0.0f, 16.0f));
  }
  EXPECT_EQ(canvas.opaque_count(), 0u);
  EXPECT_TRUE(projectile(canvas, 0, {4, 4}, 0.0f, 16.0f));
  EXPECT_GT(canvas.opaque_count(), 0u);
}

TEST(ItemImage, DrawnItemsAreCachedAndFromSheetFallsBackToTheGem) {
  const zorv_pixel_test::CodeArt code;
  const ItemKey hammer = ItemKey::drawn(ItemKind::DrawnHammer, 5);
  // Two lookups of the same key return the same pointer, so the drawn item is made once and then
  // shared.
  EXPECT_EQ(image(hammer), image(hammer));
  EXPECT_EQ(image(hammer)->anchor(), (IPoint{10, 10}));
  // A numbered sheet item with no sheet loaded must match the drawn gem pixel for pixel, which is
  // 12 × 14.
  const auto missing = image(ItemKey::from_sheet(Item::numbered(7), 1));
  EXPECT_EQ(*missing, *image(ItemKey::drawn(ItemKind::DrawnGem)));
  EXPECT_EQ(missing->width(), 12u);
  EXPECT_EQ(missing->height(), 14u);
}

TEST(ItemImage, TheStarHasEyesUnlessSeenEdgeOn) {
  constexpr Rgba eye{24, 16, 32, 255};
  constexpr Rgba gold{255, 216, 40, 255};
  // The eyes sit 1.5 x the squeeze either side of the middle, half a pixel up.
  for (const std::uint32_t frame : {0u, 1u, 3u}) {
    const Sprite star = paint_item(ItemKey::drawn(ItemKind::DrawnStar, frame));
    EXPECT_EQ(star.at(6, 7), eye) << frame;
    EXPECT_EQ(star.at(9, 7), eye) << frame;
  }
  const Sprite edge_on = paint_item(ItemKey::drawn(ItemKind::DrawnStar, 2));
  EXPECT_EQ(edge_on.at(7, 7), gold);
  EXPECT_EQ(edge_on.at(8, 7), gold);
  // With a squeeze of 0.5, point 0 stays at the full height -6.5, while x values are scaled by the
  // squeeze.
  const auto points = star(0.5f);
  EXPECT_FLOAT_EQ(points[0].y, -6.5f);
  EXPECT_NEAR(points[5].y, 2.8f, 1e-5f);
  EXPECT_NEAR(points[2].x, std::sin(2.0f * PI / 5.0f) * 6.5f * 0.5f, 1e-5f);
}

TEST(PickupImage, CodeDrawnPickupsByKindAndTick) {
  const zorv_pixel_test::CodeArt code;
  struct Case {
    std::uint8_t kind;
    std::uint64_t tick;
    ItemKey key;
  };
  // The star frame goes from 1 at tick 8 to 2 at tick 48, and the flower frame goes from 1 at tick
  // 12 back to 0 at tick 24. The largest tick must still give star frame 3.
  const Case cases[] = {
      {0, 0, ItemKey::drawn(ItemKind::DrawnGem)},
      {1, 8, ItemKey::drawn(ItemKind::DrawnStar, 1)},
      {1, 8 * 6, ItemKey::drawn(ItemKind::DrawnStar, 2)},
      {2, 12, ItemKey::drawn(ItemKind::DrawnFlower, 1)},
      {2, 24, ItemKey::drawn(ItemKind::DrawnFlower, 0)},
      {3, 99, ItemKey::drawn(ItemKind::DrawnFeather)},
      {4, 99, ItemKey::drawn(ItemKind::DrawnMushroom)},
      {1, std::numeric_limits<std::uint64_t>::max(), ItemKey::drawn(ItemKind::DrawnStar, 3)},
  };
  for (const Case& c : cases) {
    const ItemImage got = pickup_image(c.kind, c.tick);
    EXPECT_EQ(got.key, c.key) << int(c.kind) << " tick " << c.tick;
    // The pickup's sprite must be the same cached pointer that `image` gives for its key.
    EXPECT_EQ(got.sprite, image(c.key));
  }
}

TEST(PickupImage, TheEmeraldsSheetGemFollowsTheNumberHeld) {
  // An emeralds sheet: gem n's cell starts at (87, 509 + 64 n).
  const auto sheet = zorv_pixel_test::coded_sheet(120, 509 + 64 * 7);
  auto bytes = std::make_unique<zorv_pixel::sheet_source::Bytes>();
  bytes->add_image("emeralds.png", sheet);
  const zorv_pixel_test::ArtScope scope(std::move(bytes));
  clear_item_cache();
  // Held counts 9 and 2 give gem 2's key and the same sprite at different ticks, while 3 gives a
  // different sprite. The count, not the tick, chooses the sheet gem.
  const ItemImage nine = pickup_image_held(0, 30, 9);
  const ItemImage two = pickup_image_held(0, 0, 2);
  EXPECT_EQ(nine.key, ItemKey::from_sheet(Item::gem(2), 0));
  EXPECT_EQ(two.key, nine.key);
  EXPECT_EQ(nine.sprite, two.sprite);
  EXPECT_NE(pickup_image_held(0, 0, 3).sprite, two.sprite);
  // Without gem sheets every emerald is the one drawn gem.
  zorv_pixel::art::sheet::use_sheets(false);
  EXPECT_EQ(pickup_image_held(0, 0, 9).key, ItemKey::drawn(ItemKind::DrawnGem));
  EXPECT_EQ(pickup_image_held(0, 0, 2).sprite, pickup_image_held(0, 0, 9).sprite);
  clear_item_cache();
}

}  // namespace
