#include "zorv_core/level/level.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/level_fixture.hpp"
#include "zorv_core/math.hpp"

namespace {

using zorv_core::level::Cell;
using zorv_core::level::Level;
using zorv_core::level::Piece;
using TileRun = zorv_core::level::Run;
using zorv_core::level::Tile;
using zorv_core::level::Vec;

constexpr float T = fixture::TILE;

using Points = std::vector<Vec>;

Points box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(LevelParse, EmptyTextGivesAnEmptyLevel) {
  const Level level = Level::parse("", T);
  EXPECT_EQ(level.tiles.occupied(), 0u);
  EXPECT_TRUE(level.pieces.empty());
  EXPECT_EQ(level.size, (Vec{0, 0}));
  EXPECT_EQ(level.grid.width, 1u);
  EXPECT_EQ(level.grid.height, 1u);
  for (const Vec& spawn : level.spawns) EXPECT_EQ(spawn, (Vec{0, 0}));
  EXPECT_EQ(level.tile_size, T);
  EXPECT_EQ(level.hazards, zorv_core::options::Hazards::All);
}

TEST(LevelParse, MergesBlockRunsIntoRectangles) {
  // A 2 x 2 square at columns 3-4, rows 5-6 is one rectangle.
  const Level square = Level::parse("\n\n\n\n\n...##\n...##", T);
  ASSERT_EQ(square.pieces.size(), 1u);
  EXPECT_EQ(square.pieces[0].shape.points, box(144, 240, 240, 336));
  EXPECT_EQ(square.pieces[0].shape.radius, 0.0f);
  EXPECT_TRUE(square.pieces[0].is_solid());

  // Runs merge downward only when both ends agree.
  const Level stairs = Level::parse("##\n#.", 1.0f);
  ASSERT_EQ(stairs.pieces.size(), 2u);
  EXPECT_EQ(stairs.pieces[0].shape.points, box(0, 0, 2, 1));
  EXPECT_EQ(stairs.pieces[1].shape.points, box(0, 1, 1, 2));

  // Rectangles come out in the order they close: the wall that ends first,
  // then the rest by their place in the open list.
  const Level walls = Level::parse("#.#\n#.#\n#..\n###", 1.0f);
  std::vector<Points> got;
  for (const Piece& p : walls.pieces) got.push_back(p.shape.points);
  EXPECT_EQ(got, (std::vector<Points>{box(2, 0, 3, 2), box(0, 0, 1, 3), box(0, 3, 3, 4)}));
}

TEST(LevelParse, PiecesArePlatformsThenRectanglesThenSlopes) {
  const Level level = Level::parse("/#\n==.==\n##\\B", 1.0f);
  ASSERT_EQ(level.pieces.size(), 6u);
  // Platform segments along the row's top edge.
  EXPECT_EQ(level.pieces[0].platform_top, 1.0f);
  EXPECT_EQ(level.pieces[0].shape.points, (Points{{0, 1}, {2, 1}}));
  EXPECT_EQ(level.pieces[1].shape.points, (Points{{3, 1}, {5, 1}}));
  EXPECT_EQ(level.pieces[1].platform_top, 1.0f);
  // Rectangles, then the slopes in storage order; 'B' gives no piece.
  EXPECT_EQ(level.pieces[2].shape.points, box(1, 0, 2, 1));
  EXPECT_EQ(level.pieces[3].shape.points, box(0, 2, 2, 3));
  EXPECT_EQ(level.pieces[4].shape.points, (Points{{0, 1}, {1, 1}, {1, 0}}));
  EXPECT_EQ(level.pieces[5].shape.points, (Points{{2, 2}, {2, 3}, {3, 3}}));
  for (std::size_t i = 2; i < 6; ++i) EXPECT_TRUE(level.pieces[i].is_solid()) << i;
  EXPECT_EQ(level.tile(3, 2), Tile::Breakable);

  // A '/' at (2, 3) and a '\' there, with the tile 48.
  const Level up = Level::parse("\n\n\n../", T);
  EXPECT_EQ(up.pieces[0].shape.points, (Points{{96, 192}, {144, 192}, {144, 144}}));
  const Level down = Level::parse("\n\n\n..\\", T);
  EXPECT_EQ(down.pieces[0].shape.points, (Points{{96, 144}, {96, 192}, {144, 192}}));
}

TEST(LevelParse, MarkersGiveSpawnsAndPickupSpots) {
  // '1' in column 4 of row 2 stands at the bottom centre of its cell; a later
  // '1' replaces it. Markers leave their cells without a tile.
  const Level level = Level::parse("..*\n\n....1\n.1..2.*", T);
  EXPECT_EQ(level.spawns[0], (Vec{72, 192}));
  EXPECT_EQ(level.spawns[1], (Vec{216, 192}));
  EXPECT_EQ(level.pickup_spots, (std::vector<Vec>{{120, 48}, {312, 192}}));
  EXPECT_EQ(level.tiles.occupied(), 0u);
  const Level one = Level::parse("\n\n....1", T);
  EXPECT_EQ(one.spawns[0], (Vec{216, 144}));

  // Without '1' and '2' the spawns sit at a quarter and three quarters of
  // the width, at y 0.
  const Level bare = Level::parse("..........", T);
  EXPECT_EQ(bare.spawns[0], (Vec{120, 0}));
  EXPECT_EQ(bare.spawns[1], (Vec{360, 0}));
  EXPECT_EQ(bare.size, (Vec{480, 48}));
}

TEST(LevelParse, DerivesSpawnsThreeAndFourBesideOneAndTwo) {
  // Spawn 3 goes beside spawn 1 towards spawn 2, spawn 4 beside 2 towards 1.
  const Level level = Level::parse(
      "............\n"
      "..1......2..\n"
      "############",
      T);
  EXPECT_EQ(level.spawns[2], (Vec{4.5f * T, 2 * T}));
  EXPECT_EQ(level.spawns[3], (Vec{7.5f * T, 2 * T}));
  // Given '3' and '4' are kept as they are.
  const Level given = Level::parse(".3.4\n.1.2\n####", T);
  EXPECT_EQ(given.spawns[2], (Vec{1.5f * T, T}));
  EXPECT_EQ(given.spawns[3], (Vec{3.5f * T, T}));
}

TEST(LevelBuilders, SpawnBesidePrefersItsSideAndNeedsHeadroom) {
  using zorv_core::level::spawn_beside;
  const auto rows = zorv_core::level::text::rows(
      "..........\n"
      "..........\n"
      "..........\n"
      "..........\n"
      "##########");
  // The spawn stands on row 4 in column 4 (feet at 4 * T).
  const float x = 4.5f, y = 4.0f;
  EXPECT_EQ(spawn_beside(rows, x, y, 1.0f, 1.0f), (Vec{6.5f, 4}));
  EXPECT_EQ(spawn_beside(rows, x, y, -1.0f, 1.0f), (Vec{2.5f, 4}));
  EXPECT_EQ(spawn_beside(rows, x, y, std::numeric_limits<float>::quiet_NaN(), 1.0f), (Vec{2.5f, 4}));

  // Offsets in order 2, 3, 1, 4: block the two nearest in turn.
  const auto blocked = zorv_core::level::text::rows(
      "..........\n"
      "......S...\n"
      "......:M..\n"
      "..........\n"
      "#####.####");
  // +2 and +3 lack headroom (a rail, a lift), +1 has nothing to stand on.
  EXPECT_EQ(spawn_beside(blocked, x, y, 1.0f, 1.0f), (Vec{8.5f, 4}));
  const auto far = zorv_core::level::text::rows(
      "..........\n"
      ".....^^^..\n"
      "..........\n"
      "..........\n"
      "...#####..");
  EXPECT_EQ(spawn_beside(far, x, y, 1.0f, 1.0f), (Vec{3.5f, 4}));
  // Nothing standable within four columns, or a row outside the text.
  const auto none = zorv_core::level::text::rows("....\n....\n....\n....\n..........");
  EXPECT_EQ(spawn_beside(none, x, y, 1.0f, 1.0f), (Vec{x, y}));
  EXPECT_EQ(spawn_beside(rows, x, 9.0f, 1.0f, 1.0f), (Vec{x, 9}));
  EXPECT_EQ(spawn_beside(rows, x, -1.5f, 1.0f, 1.0f), (Vec{x, -1.5f}));
}

TEST(LevelBuilders, HazardRunsCoverTheirBand) {
  // Three '^' in row 7 with tile 1: one rectangle from y 7.55 to 8.0.
  const Level level = Level::parse("\n\n\n\n\n\n\n.^^^.v!!", 1.0f);
  ASSERT_EQ(level.spikes_up.shapes.size(), 1u);
  EXPECT_EQ(level.spikes_up.shapes[0].points, (Points{{1, 8}, {1, 7 + 0.55f}, {4, 7 + 0.55f}, {4, 8}}));
  EXPECT_EQ(level.spikes_up.cells, (std::vector<Cell>{{1, 7}, {2, 7}, {3, 7}}));
  EXPECT_EQ(level.spikes_down.shapes[0].points, (Points{{5, 7 + 0.45f}, {5, 7}, {6, 7}, {6, 7 + 0.45f}}));
  // Kill zones fill the lower 60 %, from 1 - 0.6 in single precision.
  EXPECT_EQ(level.kill_zones.shapes[0].points,
            (Points{{6, 8}, {6, 7 + 0.39999998f}, {8, 7 + 0.39999998f}, {8, 8}}));

  const auto set = zorv_core::level::hazard_runs("\n\n\n\n\n\n\n\n\n\n..^^^.\n^", U'^',
                                                 zorv_core::level::text::SPIKES_UP_BAND, T);
  ASSERT_EQ(set.shapes.size(), 2u);
  EXPECT_EQ(set.shapes[0].points, (Points{{96, 528}, {96, (10 + 0.55f) * 48}, {240, (10 + 0.55f) * 48}, {240, 528}}));
  EXPECT_NEAR(set.shapes[0].points[1].y, 506.4f, 1e-3);
  EXPECT_EQ(set.cells, (std::vector<Cell>{{2, 10}, {3, 10}, {4, 10}, {0, 11}}));
  EXPECT_EQ(set.shapes[1].points[0], (Vec{0, 576}));
}

TEST(LevelBuilders, RunsAreMaximalAndClosedPastTheLastColumn) {
  using zorv_core::level::runs;
  const auto map = zorv_core::level::TileMap::parse_ascii("##.##\n.==", zorv_core::level::tile_for);
  EXPECT_EQ(runs(map, 0, 0, 4, Tile::Block), (std::vector<TileRun>{{0, 2}, {3, 5}}));
  EXPECT_EQ(runs(map, 0, 1, 3, Tile::Block), (std::vector<TileRun>{{1, 2}, {3, 4}}));
  EXPECT_EQ(runs(map, 1, -3, 9, Tile::Platform), (std::vector<TileRun>{{1, 3}}));
  EXPECT_TRUE(runs(map, 2, 0, 4, Tile::Block).empty());
  EXPECT_TRUE(runs(map, -1, 0, 4, Tile::Block).empty());
  EXPECT_TRUE(runs(map, 0, 3, 1, Tile::Block).empty());
}

TEST(LevelGrid, ListsEachPieceInTheCellsItCovers) {
  // 9 x 5 tiles: a grid of 3 x 2 cells of 4 tiles.
  Level level = Level::parse(
      ".........\n"
      "...=====.\n"
      ".........\n"
      ".........\n"
      "#........",
      1.0f);
  ASSERT_EQ(level.grid.width, 3u);
  ASSERT_EQ(level.grid.height, 2u);
  EXPECT_EQ(level.grid.cell_size, 4.0f);
  EXPECT_EQ(level.grid.gather({0, 0, 8.9f, 4.9f}), (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(level.grid.gather({5, 0, 7, 1}), (std::vector<std::uint32_t>{0}));
  EXPECT_EQ(level.grid.gather({5, 4.5f, 7, 4.6f}), (std::vector<std::uint32_t>{}));
  EXPECT_EQ(level.grid.gather({0, 4.5f, 0.5f, 4.6f}), (std::vector<std::uint32_t>{1}));

  // A piece beyond the level's size lands in the edge cells, and a box
  // beyond the edge gathers them.
  level.pieces.push_back(Piece{std::nullopt, zorv_core::math::polygon({{20, 9}, {30, 9}, {30, 12}})});
  level.grid = zorv_core::level::grid::Grid::build(level.size, 1.0f, level.pieces);
  EXPECT_EQ(level.grid.cell(2, 1).back(), 2u);
  EXPECT_EQ(level.grid.gather({25, 10, 26, 11}), (std::vector<std::uint32_t>{2}));
  EXPECT_EQ(level.grid.gather({-50, -50, 100, 100}), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(LevelParse, ReadsCharactersNotBytesAndIgnoresCarriageReturns) {
  // A two-byte character is one column; CRLF reads like LF.
  const Level crlf = Level::parse("\xC3\x97#1\r\n###\r\n", T);
  const Level lf = Level::parse("x#1\n###\n", T);
  EXPECT_EQ(crlf.size, (Vec{3 * T, 2 * T}));
  EXPECT_EQ(crlf.spawns, lf.spawns);
  ASSERT_EQ(crlf.pieces.size(), lf.pieces.size());
  for (std::size_t i = 0; i < lf.pieces.size(); ++i) EXPECT_EQ(crlf.pieces[i].shape.points, lf.pieces[i].shape.points);
}

}  // namespace
