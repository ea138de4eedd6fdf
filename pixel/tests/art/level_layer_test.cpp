/*
 * Checks `level_images` and `level` on small grids. It checks which cells get an image, with their
 * kind, joins, depth, variant, frame and screen rectangle, and the order images are handed out:
 * row by row, with rails before lift platforms. Drawing with `level` must give the same bytes as
 * blitting each image handed out.
 */
#include "zorv_pixel/art.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "art_scope.hpp"
#include "zorv_pixel/level.hpp"

namespace {

using namespace zorv_pixel::art;
using zorv_pixel_test::ArtScope;

// Parses grid text at a cell size of 1.0.
zorv_core::level::Level grid(std::string_view text) { return zorv_core::level::Level::parse(text, 1.0f); }

struct Drawn {
  TileImageKey key;
  std::array<std::int32_t, 4> rect;
};

// Records the key and screen rectangle of each image handed out for slot 0, checking along the way
// that each image is 16 wide.
std::vector<Drawn> walk(const zorv_core::level::Level& level, float ox, float oy, float scale, ViewSize view,
                        float time = 0.0f) {
  std::vector<Drawn> out;
  level_images(0, level, {ox, oy}, scale, time, view,
               [&](const zorv_pixel::art::raster::SharedSprite& image, const TileImageKey& key,
                   std::array<std::int32_t, 4> rect) {
                 EXPECT_EQ(image->width(), 16u);
                 out.push_back({key, rect});
               });
  return out;
}

// Bits 0 to 3 fill the first four Autotile fields in order, and bits 4 and 5 hold a depth from 0
// to 3.
Autotile unpack(std::uint8_t b) {
  return Autotile{(b & 1) != 0, (b & 2) != 0, (b & 4) != 0, (b & 8) != 0, static_cast<std::uint8_t>((b >> 4) & 3)};
}

class LevelLayer : public testing::Test {
 protected:
  // Each test runs inside an ArtScope with an empty byte source.
  ArtScope scope{std::make_unique<zorv_pixel::sheet_source::Bytes>()};
};

TEST_F(LevelLayer, WallsTheGridInSidewaysButNotAboveOrBelow) {
  const auto level = grid("..\n##");
  // A view of 6 x 4 cells with the grid in columns 2-3, rows 1-2.
  const auto cells = walk(level, 32.0f, 16.0f, 16.0f, ViewSize{96, 64});
  std::map<std::pair<std::int32_t, std::int32_t>, Drawn> at;
  for (const auto& d : cells) at[{(d.rect[0] - 32) / 16, (d.rect[1] - 16) / 16}] = d;
  const auto cell = [&](std::int32_t x, std::int32_t y) { return at[{x, y}]; };
  for (std::int32_t x = -2; x <= 3; ++x) {
    EXPECT_EQ(at.count(std::pair{x, 1}), 1u) << x;  // the bottom row, walled in on both sides
    EXPECT_EQ(at.count(std::pair{x, -1}), 0u);
    EXPECT_EQ(at.count(std::pair{x, 2}), 0u);
  }
  EXPECT_EQ(at.count(std::pair{-1, 0}), 1u);
  EXPECT_EQ(at.count(std::pair{0, 0}), 0u);
  // Cell x = -2 of the bottom row: variant (-2 mod 8) + 8 (y = 1).
  EXPECT_EQ(cell(-2, 1).key.variant, 6u + 8u);
  EXPECT_EQ(cell(0, 1).key.kind, TileKind::Ground);
  // The rectangle is left, top, right, bottom: cell (0, 1) covers 32..48 on both axes.
  EXPECT_EQ(cell(0, 1).rect, (std::array<std::int32_t, 4>{32, 32, 48, 48}));
  // The top-row ground beside the grid has nothing joined above.
  EXPECT_EQ(unpack(cell(-1, 0).key.joins).above, false);
  EXPECT_EQ(unpack(cell(-1, 1).key.joins).above, true);
  EXPECT_EQ(unpack(cell(0, 1).key.joins).left, true);
}

TEST_F(LevelLayer, JoinsByKindAndCountsDepth) {
  const auto level = grid("#....\n#.==#\n#./#.\n#.##.\n#....");
  EXPECT_EQ(tile_at(level, Cell{2, 1}), TileKind::Platform);
  // A cell outside the grid has no tile.
  EXPECT_EQ(tile_at(level, Cell{9, 1}), std::nullopt);
  std::map<std::pair<std::int32_t, std::int32_t>, Autotile> joins;
  // At scale 1 with origin (0, 0), a rectangle's corner is its cell's coordinates.
  for (const auto& d : walk(level, 0, 0, 1.0f, ViewSize{5, 5})) joins[{d.rect[0], d.rect[1]}] = unpack(d.key.joins);
  const auto joined = [&](std::int32_t x, std::int32_t y) { return joins[{x, y}]; };
  // Platforms join each other only.
  EXPECT_TRUE(joined(2, 1).right);
  EXPECT_FALSE(joined(3, 1).right);
  // A slope joins only slopes; ground counts a slope beside it as joined.
  EXPECT_FALSE(joined(2, 2).right);
  EXPECT_TRUE(joined(3, 2).left);
  // A column of five ground cells: depths 0, 1, 2, 3, 3.
  for (std::int32_t y = 0; y < 5; ++y) EXPECT_EQ(joined(0, y).depth, std::min(y, 3)) << y;
  EXPECT_TRUE(joined(0, 2).left);  // beyond the left edge is ground
}

TEST_F(LevelLayer, StageElementsAndTheirOrder) {
  const auto level = grid("..^v\n!!S.\n####");
  EXPECT_EQ(tile_at(level, Cell{2, 0}), TileKind::Spikes);
  EXPECT_EQ(tile_at(level, Cell{3, 0}), TileKind::CeilingSpikes);
  EXPECT_EQ(tile_at(level, Cell{0, 1}), TileKind::KillZone);
  EXPECT_EQ(tile_at(level, Cell{2, 1}), TileKind::Spring);
  // Time 0.5 gives the kill zone frame 3, which is checked below.
  const auto cells = walk(level, 0, 0, 1.0f, ViewSize{4, 3}, 0.5f);
  // Row by row from the top, left to right (with the wall columns).
  std::vector<TileKind> kinds;
  for (const auto& d : cells) kinds.push_back(d.key.kind);
  using K = TileKind;
  // Columns 0 to 4 (the view's last column lies beside the grid: ground).
  EXPECT_EQ(kinds, (std::vector<K>{K::Spikes, K::CeilingSpikes, K::Ground, K::KillZone, K::KillZone, K::Spring,
                                   K::Ground, K::Ground, K::Ground, K::Ground, K::Ground, K::Ground}));
  const auto kill = std::find_if(cells.begin(), cells.end(), [](const Drawn& d) { return d.key.kind == TileKind::KillZone; });
  ASSERT_NE(kill, cells.end());
  EXPECT_EQ(kill->key.frame, 3u);
  EXPECT_TRUE(unpack(kill->key.joins).right);
}

TEST_F(LevelLayer, LiftsDrawTheirRailThenTheirPlatform) {
  const auto level = grid("........\n.MMM::..\n........\n########\n1.2.....");
  ASSERT_EQ(level.stage.lifts.size(), 1u);
  // At scale 16, the 128 × 80 view covers the whole 8 × 5 grid.
  const auto cells = walk(level, 0, 0, 16.0f, ViewSize{128, 80});
  std::vector<const Drawn*> lift;
  std::size_t rails = 0;
  for (const auto& d : cells) {
    if (d.key.kind == TileKind::Rail) {
      ++rails;
      EXPECT_TRUE(lift.empty());  // every rail piece comes before the platform
    }
    if (d.key.kind == TileKind::Lift) lift.push_back(&d);
  }
  EXPECT_EQ(rails, level.stage.lifts[0].cells().size());
  ASSERT_EQ(lift.size(), 3u);
  // Of the three lift cells, the left one joins only its right and the right one joins only its
  // left. The right one is the last image handed out.
  EXPECT_EQ(unpack(lift[0]->key.joins), (Autotile{false, false, false, true, 0}));
  EXPECT_EQ(unpack(lift[1]->key.joins), (Autotile{false, false, true, true, 0}));
  EXPECT_EQ(unpack(lift[2]->key.joins), (Autotile{false, false, true, false, 0}));
  EXPECT_EQ(lift[0]->rect, (std::array<std::int32_t, 4>{16, 16, 32, 32}));
  EXPECT_EQ(&cells.back(), lift[2]);
}

// Each rail piece joins the rail pieces beside it, for lifts on tracks across
// and down, a wide lift among them.
TEST_F(LevelLayer, RailPiecesJoinTheirNeighbours) {
  // One track runs across and one runs down. The second text also has a four-cell lift.
  for (const std::string_view text : {std::string_view("..........\n.MMM::::..\n..........\n##########\n1.2......."),
                                      std::string_view("..MMMM....\n....:.....\n....:.....\n....:.....\n##########\n1.2.......")}) {
    SCOPED_TRACE(text);
    const auto level = grid(text);
    ASSERT_EQ(level.stage.lifts.size(), 1u);
    const auto rail = level.stage.lifts[0].cells();
    const auto on_rail = [&](std::int32_t x, std::int32_t y) {
      return std::find(rail.begin(), rail.end(), zorv_core::level::Cell{x, y}) != rail.end();
    };
    std::size_t pieces = 0;
    for (const auto& d : walk(level, 0, 0, 16.0f, ViewSize{160, 96})) {
      if (d.key.kind != TileKind::Rail) continue;
      const std::int32_t x = d.rect[0] / 16, y = d.rect[1] / 16;
      const Autotile joins = unpack(d.key.joins);
      EXPECT_EQ(joins.above, on_rail(x, y - 1)) << x << "," << y;
      EXPECT_EQ(joins.below, on_rail(x, y + 1)) << x << "," << y;
      EXPECT_EQ(joins.left, on_rail(x - 1, y)) << x << "," << y;
      EXPECT_EQ(joins.right, on_rail(x + 1, y)) << x << "," << y;
      ++pieces;
    }
    EXPECT_EQ(pieces, rail.size());
  }
}

TEST_F(LevelLayer, PaintsTheSameCellsItHandsOut) {
  const auto demo = zorv_pixel::level::Level::demo().value();
  zorv_pixel::renderer::Canvas painted(320, 176);
  // The same level, drawn directly and rebuilt from the images handed out, must match byte for
  // byte. It must also have more opaque pixels than one full 16-high row of the 320-wide canvas.
  level(painted, 1, demo.core_level(), {-40.0f, -20.0f}, 16.0f, 1.0f);
  zorv_pixel::renderer::Canvas rebuilt(320, 176);
  level_images(1, demo.core_level(), {-40.0f, -20.0f}, 16.0f, 1.0f, ViewSize{320, 176},
               [&](const zorv_pixel::art::raster::SharedSprite& image, const TileImageKey&, std::array<std::int32_t, 4> r) {
                 zorv_pixel::art::raster::blit_rect(rebuilt, *image, r);
               });
  EXPECT_TRUE(std::equal(painted.bytes().begin(), painted.bytes().end(), rebuilt.bytes().begin()));
  EXPECT_GT(painted.opaque_count(), 320u * 16u);
}

}  // namespace
