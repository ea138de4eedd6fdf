#include "zorv_core/level/stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/level_fixture.hpp"
#include "zorv_core/level/tile.hpp"
#include "zorv_core/math.hpp"

namespace {

using zorv_core::level::Piece;
using zorv_core::level::TileMap;
using zorv_core::level::tile_for;
using zorv_core::level::stage::Cell;
using zorv_core::level::stage::Lift;
using zorv_core::level::stage::Stage;
using Vec = zorv_core::level::stage::Vec;

constexpr float T = fixture::TILE;

Stage stage_of(const std::string& text, TileMap* tiles = nullptr, float tile = T) {
  const TileMap map = TileMap::parse_ascii(text, tile_for);
  if (tiles) *tiles = map;
  return Stage::parse(text, map, tile);
}

TEST(StageLifts, FindsRailEndsOnBothAxes) {
  struct Case {
    std::string text;
    Vec start;
    Vec end0;
    Vec end1;
    float width;
  };
  const Case cases[] = {
      // Horizontal: from the leftmost ':' until the right edge reaches the last ':'.
      {"..::MMM:::..", {4 * T, 0}, {2 * T, 0}, {7 * T, 0}, 3 * T},
      // Vertical rail above the first 'M' only: ends[1] is the start itself.
      {"..:\n..:\n..MM", {2 * T, 2 * T}, {2 * T, 0}, {2 * T, 2 * T}, 2 * T},
      // Rail below, reaching the last row, and a short row in between is no rail.
      {"M\n:\n:", {0, 0}, {0, 0}, {0, 2 * T}, T},
      {":.\n\nM.", {0, 2 * T}, {0, 2 * T}, {0, 2 * T}, T},
      // Rails on both axes give a diagonal track between the corners.
      {".:..\n.M::\n.:..", {T, T}, {T, 0}, {3 * T, 2 * T}, T},
      // A rail that runs to the row's start and end.
      {":M:", {T, 0}, {0, 0}, {2 * T, 0}, T},
  };
  for (const Case& c : cases) {
    const Stage stage = stage_of(c.text);
    ASSERT_EQ(stage.lifts.size(), 1u) << c.text;
    const Lift& lift = stage.lifts[0];
    EXPECT_EQ(lift.start, c.start) << c.text;
    EXPECT_EQ(lift.pos, c.start) << c.text;
    EXPECT_EQ(lift.ends[0], c.end0) << c.text;
    EXPECT_EQ(lift.ends[1], c.end1) << c.text;
    EXPECT_EQ(lift.width, c.width) << c.text;
    EXPECT_EQ(lift.heading, 0) << c.text;
    EXPECT_EQ(lift.piece.platform_top, c.start.y) << c.text;
    EXPECT_EQ(lift.piece.shape.points, (std::vector<Vec>{c.start, {c.start.x + c.width, c.start.y}})) << c.text;
  }
  EXPECT_EQ(stage_of("MM..MM").lifts.size(), 2u);
}

TEST(StageLifts, AdvanceStopsExactlyAtEachEndAndTurns) {
  Stage stage = stage_of("..::MMM:::..");
  Lift& lift = stage.lifts[0];
  // 150 units per second at 48 per tile: 0.1 s moves 15 to the right first.
  stage.advance(0.1f);
  EXPECT_NEAR(lift.pos.x, 4 * T + 15, 1e-4);
  EXPECT_NEAR(lift.delta.x, 15, 1e-4);
  EXPECT_EQ(lift.pos.y, 0.0f);
  EXPECT_EQ(lift.heading, 0);
  EXPECT_EQ(lift.piece.shape.points[0], lift.pos);
  EXPECT_EQ(lift.piece.platform_top, lift.pos.y);
  // The step reaches past the end: the lift stops on it and turns around,
  // and the delta is the distance that was left.
  const Vec before = lift.pos;
  stage.advance(1.0f);
  EXPECT_EQ(lift.pos, lift.ends[1]);
  EXPECT_EQ(lift.delta, lift.ends[1] - before);
  EXPECT_EQ(lift.heading, 1);
  stage.advance(0.1f);
  EXPECT_EQ(lift.pos, (Vec{7 * T - 15, 0}));

  // A lift with a rail above only reaches ends[1] (its start) at once, then rises.
  Stage up = stage_of(".:\n.M");
  up.advance(0.1f);
  EXPECT_EQ(up.lifts[0].heading, 1);
  EXPECT_EQ(up.lifts[0].delta, (Vec{0, 0}));
  up.advance(0.1f);
  EXPECT_EQ(up.lifts[0].pos, (Vec{T, T - 15}));

  // Reset brings every lift home.
  TileMap tiles;
  stage.reset(tiles);
  EXPECT_EQ(lift.pos, lift.start);
  EXPECT_EQ(lift.delta, (Vec{0, 0}));
  EXPECT_EQ(lift.heading, 0);
  EXPECT_EQ(lift.piece.platform_top, lift.start.y);
}

TEST(StageLifts, CellsListEveryPositionOfTheTrack) {
  const Stage stage = stage_of("MM::::");
  std::vector<Cell> want;
  for (int x = 0; x <= 4; ++x) {
    want.push_back({x, 0});
    want.push_back({x + 1, 0});
  }
  EXPECT_EQ(stage.lifts[0].cells(), want);

  // A diagonal track of two steps, and a railless lift covering its cells once.
  const Stage diagonal = stage_of("M:\n:.\n:.", nullptr, 1.0f);
  EXPECT_EQ(diagonal.lifts[0].cells(), (std::vector<Cell>{{0, 0}, {1, 1}, {1, 2}}));
  // The track does not depend on where the lift is now.
  Stage moved = stage_of("..MMM.");
  moved.advance(3.0f);
  EXPECT_EQ(moved.lifts[0].cells(), (std::vector<Cell>{{2, 0}, {3, 0}, {4, 0}}));
}

TEST(StageLifts, LiftUnderChecksReachAndFeet) {
  const Stage stage = stage_of("..MMM\n.....\nMM");
  // The first lift spans x 96..240 at y 0; a body of half width 10 reaches 14.
  EXPECT_EQ(stage.lift_under(100, 0, 10), 0u);
  EXPECT_EQ(stage.lift_under(96 - 13.9f, 6, 10), 0u);
  EXPECT_EQ(stage.lift_under(96 - 14, 0, 10), std::nullopt);
  EXPECT_EQ(stage.lift_under(150, 6.5f, 10), std::nullopt);
  EXPECT_EQ(stage.lift_under(50, 2 * T - 6, 10), 1u);
}

TEST(StageBreakables, BreakOnceAndComeBackOnReset) {
  TileMap tiles;
  Stage stage = stage_of("B.B\n.#B", &tiles);
  ASSERT_EQ(stage.breakables.size(), 3u);
  EXPECT_EQ(stage.breakables[1].cell, (Cell{2, 0}));
  EXPECT_EQ(stage.breakables[2].cell, (Cell{2, 1}));
  EXPECT_EQ(stage.breakables[0].piece.shape.points,
            (std::vector<Vec>{{0, 0}, {T, 0}, {T, T}, {0, T}}));
  EXPECT_TRUE(stage.breakables[0].piece.is_solid());

  // The square test: centre (120, 24) and (120, 72) lie within 24 of
  // (120, 48) on both axes; the block at (24, 24) does not.
  EXPECT_EQ(stage.break_near(120, 48, 24, tiles), (std::vector<Cell>{{2, 0}, {2, 1}}));
  EXPECT_FALSE(tiles.get({2, 0}));
  EXPECT_EQ(tiles.get({0, 0}), zorv_core::level::Tile::Breakable);
  EXPECT_TRUE(stage.break_near(120, 48, 24, tiles).empty());
  std::size_t pieces = 0;
  for (const Piece& piece : stage.pieces()) {
    EXPECT_EQ(&piece, &stage.breakables[0].piece);
    ++pieces;
  }
  EXPECT_EQ(pieces, 1u);

  stage.reset(tiles);
  EXPECT_EQ(tiles.get({2, 1}), zorv_core::level::Tile::Breakable);
  EXPECT_EQ(tiles.occupied(), 4u);
  EXPECT_EQ(stage.break_near(120, 48, 24, tiles).size(), 2u);
}

TEST(StageSprings, BottomOfTheCellAndOnlyWhileLive) {
  Stage stage = stage_of("..\n.S");
  ASSERT_EQ(stage.springs, (std::vector<Cell>{{1, 1}}));
  const float top = 2 * T - 0.35f * T;
  EXPECT_EQ(stage.spring_shapes[0].points, (std::vector<Vec>{{T, 2 * T}, {T, top}, {2 * T, top}, {2 * T, 2 * T}}));

  const hullcast::Convex low = zorv_core::math::polygon({{T + 10, top + 1}, {T + 20, top + 1}, {T + 20, top + 5}});
  const hullcast::Convex high = zorv_core::math::polygon({{T + 10, top - 5}, {T + 20, top - 5}, {T + 20, top - 1}});
  EXPECT_TRUE(stage.has_spring({1, 1}));
  EXPECT_FALSE(stage.has_spring({0, 1}));
  EXPECT_TRUE(stage.touches_spring(low));
  EXPECT_FALSE(stage.touches_spring(high));
  stage.springs_live = false;
  EXPECT_FALSE(stage.has_spring({1, 1}));
  EXPECT_FALSE(stage.touches_spring(low));
  EXPECT_EQ(stage.springs.size(), 1u);
}

TEST(StagePieces, LiftsComeBeforeIntactBlocks) {
  const Stage stage = stage_of("B.MM\n..B.\nM...");
  std::vector<const Piece*> got;
  for (const Piece& piece : stage.pieces()) got.push_back(&piece);
  const std::vector<const Piece*> want{&stage.lifts[0].piece, &stage.lifts[1].piece,
                                       &stage.breakables[0].piece, &stage.breakables[1].piece};
  EXPECT_EQ(got, want);
  const Stage empty = stage_of("...");
  EXPECT_EQ(empty.pieces().begin(), empty.pieces().end());
}

}  // namespace
