/*
 * Tests tile palettes per landscape, the procedural body texture of ground cells, the shape drawn
 * for each tile kind, the kill-zone animation and the tile-image cache. TileStyle::of supplies the
 * colours, body_texel the per-pixel texture, and tile_sprite draws a 16x16 tile from a kind, its
 * joins, a variant and a frame. tile_key and tile_image add caching keyed by variant, frame, time
 * of day and sheet use. Drawing tests hold an ArtScope over an empty Bytes source, so no sheet
 * files exist to read.
 */
#include "zorv_pixel/art/tiles.hpp"

#include <gtest/gtest.h>

#include "art_scope.hpp"

namespace {

using namespace zorv_pixel::art::tiles;
using zorv_pixel::art::look::Look;
using zorv_pixel::color::rgb;
using zorv_pixel_test::ArtScope;

TEST(TileStyle, PalettesFollowTheLandscape) {
  const TileStyle grass = TileStyle::of(0);
  // World 0 uses style index 0 for ground, masonry, platform and fluid.
  EXPECT_EQ((std::array<std::uint8_t, 4>{grass.ground, grass.masonry, grass.platform, grass.fluid}),
            (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(grass.top_dark, rgb(28, 108, 44));
  EXPECT_EQ(grass.lift, rgb(255, 216, 96));
  // Shade: 0.4 toward (8, 4, 20); light: 0.35 toward (255, 255, 244).
  EXPECT_EQ(grass.brick_dark, rgb(123, 57, 27));
  EXPECT_EQ(grass.mortar, rgb(219, 149, 106));
  // Body colours: the soils darkened toward (48, 20, 16) by 0.16, 0.32, 0.48.
  EXPECT_EQ(grass.body[0], rgb(83, 52, 31));
  EXPECT_EQ(grass.body[8], rgb(135, 89, 53));
  EXPECT_EQ(grass.crack, rgb(80, 72, 80));
  const auto colours = grass.colors();
  // colors() lists 31 palette entries, with lift at index 18 and detail2 last.
  EXPECT_EQ(colours.size(), 31u);
  EXPECT_EQ(colours[18], grass.lift);
  EXPECT_EQ(colours[30], grass.detail2);
  const TileStyle ember = TileStyle::of(3);
  EXPECT_EQ(ember.fluid, 3);
  EXPECT_EQ(ember.masonry, 3);
  Look snow;
  snow.landscape = zorv_core::style::Style::Snow;
  const TileStyle s = TileStyle::of_theme(snow.theme(0));
  // A snow theme picks ground and masonry style 1 and platform style 2.
  EXPECT_EQ((std::array<std::uint8_t, 3>{s.ground, s.masonry, s.platform}), (std::array<std::uint8_t, 3>{1, 1, 2}));
  // The kill-zone pattern is the theme's stage style, not its music look:
  // snow and factory play the tower and forge music over pattern 0.
  EXPECT_EQ(s.fluid, 0);
  Look factory;
  factory.landscape = zorv_core::style::Style::Factory;
  EXPECT_EQ(TileStyle::of_theme(factory.theme(2)).fluid, 0);
}

TEST(GroundTexture, JoinsAcrossCellsAndBandsByDepth) {
  for (std::uint8_t world = 0; world < 4; ++world) {
    const TileStyle style = TileStyle::of(world);
    for (std::uint32_t v = 0; v < 32; ++v) {
      for (std::int32_t y = 0; y < 16; ++y) {
        for (std::int32_t x = 0; x < 16; ++x) {
          // The texture repeats every 32 variants, in every world.
          ASSERT_EQ(body_texel(style, v, x, y, 1), body_texel(style, v + 32, x, y, 1));
        }
      }
    }
  }
  // Bricks and panels: joints dark, bevels light (band 0 above row 14).
  for (std::uint8_t world : {1, 3}) {
    const TileStyle blocks = TileStyle::of(world);
    for (std::uint32_t v : {0u, 9u, 30u}) {
      for (std::int32_t y = 0; y < 14; ++y) {
        for (std::int32_t x = 0; x < 16; ++x) {
          // The variant picks a 16x16 window in a 128x64 field: column v % 8 and row (v / 8) % 4.
          // For v = 9, the window starts at (16, 16).
          const std::int32_t X = x + 16 * static_cast<std::int32_t>(v % 8);
          const std::int32_t Y = y + 16 * static_cast<std::int32_t>((v / 8) % 4);
          // Bricks are 16x8, and every other brick row shifts by 8. Example: Y = 16 gives brick
          // row 2, which is even and unshifted.
          const std::int32_t px = (X + 8 * ((Y / 8) % 2)) % 16;
          const std::int32_t py = Y % 8;
          const auto t = body_texel(blocks, v, x, y, 0);
          // The bottom row and right column of each brick form the dark joint.
          if (py == 7 || px == 15) {
            EXPECT_EQ(t, blocks.deep_soil) << x << "," << y;
          } else if (py == 0 || px == 0) {
            EXPECT_EQ(t, blocks.light_soil) << x << "," << y;
          }
        }
      }
    }
  }
  // Depth 0: band 0 down to row 13, then a checkerboard of bands 0 and 1.
  const TileStyle grass = TileStyle::of(0);
  const auto band0 = std::array{grass.deep_soil, grass.soil, grass.light_soil};
  // in(set, c) tests whether colour c is one of the set.
  const auto in = [](const auto& set, auto c) { return std::find(set.begin(), set.end(), c) != set.end(); };
  const std::array<zorv_pixel::color::Rgba, 3> band1{grass.body[0], grass.body[1], grass.body[2]};
  const std::array<zorv_pixel::color::Rgba, 3> band2{grass.body[3], grass.body[4], grass.body[5]};
  const std::array<zorv_pixel::color::Rgba, 3> band3{grass.body[6], grass.body[7], grass.body[8]};
  for (std::int32_t y = 0; y < 16; ++y) {
    for (std::int32_t x = 0; x < 16; ++x) {
      const auto c0 = body_texel(grass, 5, x, y, 0);
      const auto c3 = body_texel(grass, 5, x, y, 3);
      // Pebble and crack pixels break the band pattern and are skipped.
      const bool pebble = c0 == grass.crack || c0 == grass.detail1 || c0 == grass.detail2;
      if (!pebble) {
        // At depth 0, rows 0–13 are band 0, and rows 14–15 alternate: even x + y stays band 0, odd
        // becomes band 1.
        if (y < 14 || (x + y) % 2 == 0) {
          EXPECT_TRUE(in(band0, c0)) << x << "," << y;
        } else {
          EXPECT_TRUE(in(band1, c0)) << x << "," << y;
        }
        // At depth 3, rows 8–10 put band 2 on even x + y; every other pixel is band 3.
        if (y >= 8 && y <= 10 && (x + y) % 2 == 0) {
          EXPECT_TRUE(in(band2, c3)) << x << "," << y;
        } else {
          EXPECT_TRUE(in(band3, c3)) << x << "," << y;
        }
      }
    }
  }
  // x wraps mod 8 (-3 → 5) and y mod 4 (5 → 1), so the variant is 5 + 8 × 1 = 13.
  EXPECT_EQ(variant_of(Cell{-3, 5}), 5u + 8u);
  // Cells 8 apart horizontally and 4 apart vertically share a variant.
  EXPECT_EQ(variant_of(Cell{8, 4}), variant_of(Cell{0, 0}));
}

TEST(CodeTiles, ShapesOfTheKinds) {
  const ArtScope scope(std::make_unique<zorv_pixel::sheet_source::Bytes>());
  // Counts pixels with any alpha across all 16 columns, for rows from to to inclusive.
  const auto opaque_rows = [](const Sprite& s, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t y = from; y <= to; ++y) {
      for (std::size_t x = 0; x < 16; ++x) n += s.at(x, y).a > 0 ? 1 : 0;
    }
    return n;
  };
  const Sprite floor = tile_sprite(0, TileKind::Spikes, {}, 0, 0);
  EXPECT_EQ(opaque_rows(floor, 0, 7), 0u);
  // Floor spikes leave the top half empty and fill the bottom two rows: 2 × 16 = 32 pixels.
  EXPECT_EQ(opaque_rows(floor, 14, 15), 32u);
  const Sprite ceiling = tile_sprite(0, TileKind::CeilingSpikes, {}, 0, 0);
  // Ceiling spikes leave the bottom half empty.
  EXPECT_EQ(opaque_rows(ceiling, 8, 15), 0u);
  const Sprite down = tile_sprite(0, TileKind::SlopeDown, {}, 3, 0);
  const TileStyle grass = TileStyle::of(0);
  for (std::size_t x = 0; x < 16; ++x) {
    // The falling surface runs along the diagonal (x, x), and the pixel just above it is
    // transparent.
    EXPECT_EQ(down.at(x, x), grass.top_light);
    if (x > 0) {
      EXPECT_EQ(down.at(x, x - 1).a, 0);
    }
  }
  const Sprite up = tile_sprite(0, TileKind::SlopeUp, {}, 3, 0);
  EXPECT_EQ(up.at(0, 15), grass.top_light);
  EXPECT_EQ(up.at(15, 0), grass.top_light);
  // The rising slope mirrors only its surface line; the body below matches the unmirrored texture
  // for variant 3.
  EXPECT_EQ(up.at(15, 10), body_texel(grass, 3, 15, 10, 0));  // the body is not mirrored
  const Sprite platform = tile_sprite(0, TileKind::Platform, {}, 0, 0);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{15, 0}, std::pair{15, 5}}) {
    // The corners of the plank's top and bottom rows are cut away.
    EXPECT_EQ(platform.at(x, y).a, 0);
  }
  EXPECT_EQ(platform.at(0, 2), grass.plank_dark);
  // The platform occupies rows 0–5 only.
  EXPECT_EQ(opaque_rows(platform, 6, 15), 0u);
  const Sprite spring = tile_sprite(0, TileKind::Spring, {}, 0, 0);
  // Spring colours are fixed values, not palette entries.
  EXPECT_EQ(spring.at(6, 12), rgb(255, 144, 128));
  EXPECT_EQ(spring.at(3, 13), rgb(140, 16, 24));
  EXPECT_EQ(opaque_rows(spring, 0, 8), 0u);
  const Sprite rail = tile_sprite(0, TileKind::Rail, {}, 0, 0);
  EXPECT_EQ(rail.at(4, 4), grass.metal_main);
  EXPECT_EQ(rail.at(7, 7), grass.metal_light);
  const Sprite bricks = tile_sprite(0, TileKind::Breakable, Autotile{true, true, true, true, 1}, 0, 0);
  // Joined bricks show dark faces and mortar lines in fixed places.
  EXPECT_EQ(bricks.at(7, 0), grass.brick_dark);
  EXPECT_EQ(bricks.at(8, 1), grass.mortar);
  EXPECT_EQ(bricks.at(0, 5), grass.mortar);
  EXPECT_EQ(bricks.at(3, 11), grass.brick_dark);
}

TEST(CodeTiles, GroundSurfaceAndEdges) {
  const ArtScope scope(std::make_unique<zorv_pixel::sheet_source::Bytes>());
  const TileStyle grass = TileStyle::of(0);
  const Sprite lone = tile_sprite(0, TileKind::Ground, {}, 2, 0);
  EXPECT_EQ(lone.at(5, 0), grass.top_light);
  // With no neighbours, the left column of the surface rows is shaded as an exposed edge.
  EXPECT_EQ(lone.at(0, 2), grass.top_dark);  // exposed left in the surface rows
  EXPECT_EQ(lone.at(0, 9), grass.deep_soil);
  EXPECT_EQ(lone.at(7, 15), grass.deep_soil);
  const Sprite buried = tile_sprite(0, TileKind::Ground, Autotile{true, true, true, true, 2}, 2, 0);
  for (std::int32_t y = 0; y < 16; ++y) {
    for (std::int32_t x = 0; x < 16; ++x) {
      // Fully joined ground at depth 2 has no surface or edge, only the body texture.
      ASSERT_EQ(buried.at(x, y), body_texel(grass, 2, x, y, 2));
    }
  }
}

TEST(CodeTiles, KillZonesAnimateSixFramesASecond) {
  const ArtScope scope(std::make_unique<zorv_pixel::sheet_source::Bytes>());
  // At six frames a second, 0.5 s is step 3.
  EXPECT_EQ(tile_key(0, TileKind::KillZone, {}, Cell{}, 0.5f).first.frame, 3u);
  // 0.7 s is step 4, which wraps to 0, so the cycle has four frames.
  EXPECT_EQ(tile_key(0, TileKind::KillZone, {}, Cell{}, 0.7f).first.frame, 0u);
  // A negative time gives frame 0.
  EXPECT_EQ(tile_key(0, TileKind::KillZone, {}, Cell{}, -3.0f).first.frame, 0u);
  // Ground stays at frame 0.
  EXPECT_EQ(tile_key(0, TileKind::Ground, {}, Cell{}, 0.5f).first.frame, 0u);
  const Sprite f0 = tile_sprite(3, TileKind::KillZone, {}, 0, 0);
  const Sprite f2 = tile_sprite(3, TileKind::KillZone, {}, 0, 2);
  // In world 3, the kill-zone crest moves between frames: columns 0–1 are raised at frame 0 but
  // not at frame 2.
  EXPECT_EQ(f0.at(0, 0).a, 255);  // columns 0-1 raised for frames 0 and 1
  EXPECT_EQ(f2.at(0, 0).a, 0);
  EXPECT_EQ(f2.at(4, 0).a, 255);
}

TEST(TileImages, AreCachedPerKeyAndGraded) {
  const ArtScope scope(std::make_unique<zorv_pixel::sheet_source::Bytes>());
  const auto a = tile_image(0, TileKind::Ground, {}, Cell{3, 1}, 0.0f);
  // Cells (3, 1) and (11, 5) share a variant, so the cache returns the same image pointer.
  EXPECT_EQ(a, tile_image(0, TileKind::Ground, {}, Cell{3 + 8, 1 + 4}, 0.0f));
  // Cell (4, 1) has another variant, so it gets a separate image.
  EXPECT_NE(a, tile_image(0, TileKind::Ground, {}, Cell{4, 1}, 0.0f));
  Look night;
  night.time_of_day = zorv_core::options::TimeOfDay::Night;
  zorv_pixel::art::look::set_look(night);
  const auto n = tile_image(0, TileKind::Ground, {}, Cell{3, 1}, 0.0f);
  // The night look changes the key, so a new image is made.
  EXPECT_NE(a, n);
  // Each pixel is the daytime pixel graded for night.
  EXPECT_EQ(n->at(5, 0), zorv_pixel::art::look::graded(night.time_of_day, a->at(5, 0)));
  const auto [key, landscape_tile] = tile_key(1, TileKind::Platform, {}, Cell{9, 9}, 0.0f);
  // Platforms key on variant 0, whatever the cell.
  EXPECT_EQ(key.variant, 0u);
  // The key records the night look set above as time of day 3.
  EXPECT_EQ(key.time_of_day, 3);
  EXPECT_EQ(key.from_sheets, 1);
  EXPECT_FALSE(landscape_tile);
}

}  // namespace
