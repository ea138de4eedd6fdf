#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/level_fixture.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"

namespace {

using zorv_core::level::Contacts;
using zorv_core::level::Level;
using zorv_core::level::Piece;
using zorv_core::level::Touch;
using zorv_core::level::Vec;
using zorv_core::options::Hazards;

constexpr float T = fixture::TILE;
// A fighter-sized body: half width 12, half height 24.
constexpr float W = 12.0f;
constexpr float H = 24.0f;

// Adds pieces of any shape to a level and rebuilds its grid.
void add_pieces(Level& level, std::vector<Piece> extra) {
  for (Piece& p : extra) level.pieces.push_back(std::move(p));
  level.grid = zorv_core::level::grid::Grid::build(level.size, level.tile_size, level.pieces);
}

TEST(LevelTouches, PlatformCountsWhileFeetAreAtMostThreeAndAHalfPixelsBelowItsTop) {
  // A platform row at row 3: its top is at y 144.
  const Level level = fixture::level({"......", "......", "......", "======"});
  struct Case {
    float sunk;  // how far the feet are below the platform's top
    bool drop;
    bool ground;
  };
  const Case cases[] = {
      {0.0f, false, true}, {3.0f, false, true}, {3.5f, false, true},
      {4.0f, false, false}, {0.0f, true, false}, {-2.0f, false, true},
  };
  for (const Case& c : cases) {
    const Contacts got = level.touches(100, 144 + c.sunk - H, W, H, c.drop);
    EXPECT_EQ(got.ground.has_value(), c.ground) << c.sunk << " " << c.drop;
    if (got.ground) {
      EXPECT_TRUE(got.ground->platform);
      EXPECT_NEAR(got.ground->normal.y, -1.0f, 1e-5);
    }
    EXPECT_FALSE(got.wall);
    EXPECT_FALSE(got.ceiling);
  }
}

TEST(LevelTouches, SolidGroundReplacesAPlatformAndPlatformsAreNeverWalls) {
  // A platform and a solid piece side by side under the same feet: the solid
  // one is the ground whether it comes before the platform in `near` order
  // (a block before a lift) or after it (a platform before a block or a
  // breakable block).
  for (const std::string row : {"==##", "##MM", "==BB"}) {
    const Level level = Level::parse("....\n" + row, T);
    const Contacts got = level.touches(96, 48 - H, W, H, false);
    ASSERT_TRUE(got.ground) << row;
    EXPECT_FALSE(got.ground->platform) << row;
  }
  // A body beside the end of a platform, its feet 3 px below the top: the
  // contact with the platform's end faces sideways, so it is not taken,
  // and a platform is never a wall.
  const Level side = fixture::level({"....", "....", "..==", "...."});
  const Contacts got = side.touches(96 - 11, 96 + 3 - H, W, H, false);
  EXPECT_FALSE(got.wall);
  EXPECT_FALSE(got.ground);
  // A block at the same place is a wall.
  const Level block = fixture::level({"....", "....", "..##", "..##"});
  const Contacts corner = block.touches(96 - 11, 96 + 3 - H, W, H, false);
  ASSERT_TRUE(corner.wall);
  EXPECT_FALSE(corner.wall->platform);
  EXPECT_LT(corner.wall->normal.x, 0.0f);
  const Contacts wall = block.touches(96 - W - 1, 96 + 10, W, H, false);
  ASSERT_TRUE(wall.wall);
  EXPECT_LT(wall.wall->normal.x, -0.99f);
  // And a block above the head is a ceiling.
  const Contacts head = block.touches(120, 192 + H + 1, W, H, false);
  ASSERT_TRUE(head.ceiling);
  EXPECT_GT(head.ceiling->normal.y, 0.99f);
}

TEST(LevelTouches, GroundMeansNormalYBelowMinusPointSeven) {
  // Ramps rising 100 and then more per 100 across: their surface normals
  // have y -0.7071 (the tile slopes), -0.70499, and -0.69663.
  struct Case {
    float rise;
    bool ground;
  };
  for (const Case c : {Case{100.0f, true}, Case{100.6f, true}, Case{103.0f, false}}) {
    Level level = Level::parse(std::string(8, '.') + "\n" + std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                                   std::string(8, '.'),
                               T);
    add_pieces(level, {Piece{std::nullopt, zorv_core::math::polygon({{0, 180}, {100, 180}, {100, 180 - c.rise}})}});
    // A round body (w == h) resting into the ramp's middle.
    const float r = 10.0f;
    const float len = std::sqrt(100.0f * 100.0f + c.rise * c.rise);
    const Vec n{-c.rise / len, -100.0f / len};
    const Vec on{50.0f, 180 - c.rise / 2};
    const Vec centre = on + n * (r + 1.0f);
    const Contacts got = level.touches(centre.x, centre.y, r, r, false);
    EXPECT_EQ(got.ground.has_value(), c.ground) << c.rise;
    EXPECT_EQ(got.wall.has_value(), !c.ground) << c.rise;
    const Touch touch = got.ground ? *got.ground : *got.wall;
    EXPECT_NEAR(touch.normal.y, n.y, 1e-4) << c.rise;
  }
}

TEST(LevelSurfaces, DeepestFirstSolidOnly) {
  const Level level = fixture::level({
      "#.....",
      "#.....",
      "#.....",
      "######",
  });
  // Open air: nothing.
  EXPECT_TRUE(level.surfaces(150, 60, W, H, 0, 1, 0).empty());
  // Wedged into the corner: 5 into the wall, 2 into the floor.
  const std::vector<Touch> corner = level.surfaces(48 + W - 5, 144 - H + 2, W, H, 0, 1, 0);
  ASSERT_EQ(corner.size(), 2u);
  EXPECT_NEAR(corner[0].normal.x, 1.0f, 1e-5);
  EXPECT_NEAR(corner[1].normal.y, -1.0f, 1e-5);
  // The margin reaches surfaces the body does not yet press.
  EXPECT_TRUE(level.surfaces(150, 144 - H - 2, W, H, 0, 1, 0).empty());
  EXPECT_EQ(level.surfaces(150, 144 - H - 2, W, H, 0, 1, 3).size(), 1u);
  // Along the axis (1, 0) the body's height runs across: 1 px clear of the
  // wall upright, pressed into it on its side.
  EXPECT_TRUE(level.surfaces(48 + W + 1, 60, W, H, 0, 1, 0).empty());
  EXPECT_EQ(level.surfaces(48 + W + 1, 60, W, H, 1, 0, 0).size(), 1u);

  // Platforms never count.
  const Level plat = fixture::level({"....", "===="});
  EXPECT_TRUE(plat.surfaces(96, 48 - H + 2, W, H, 0, 1, 0).empty());
}

TEST(LevelSurfaces, EqualDepthsKeepNearOrder) {
  // A body squeezed 2 px into a wall on each side and 5 px into the floor:
  // the floor comes first, the two walls in piece order.
  const Piece left{std::nullopt, zorv_core::math::polygon({{50, 0}, {100, 0}, {100, 150}, {50, 150}})};
  const Piece right{std::nullopt, zorv_core::math::polygon({{120, 0}, {170, 0}, {170, 150}, {120, 150}})};
  const Piece floor{std::nullopt, zorv_core::math::polygon({{0, 100}, {300, 100}, {300, 150}, {0, 150}})};
  for (const bool left_first : {true, false}) {
    Level level = Level::parse("........\n........\n........\n........", T);
    add_pieces(level, left_first ? std::vector<Piece>{left, right, floor} : std::vector<Piece>{right, left, floor});
    const std::vector<Touch> got = level.surfaces(110, 100 - H + 5, W, H, 0, 1, 0);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[0].normal.y, -1.0f, 1e-5);
    EXPECT_NEAR(got[1].normal.x, left_first ? 1.0f : -1.0f, 1e-5);
    EXPECT_NEAR(got[2].normal.x, left_first ? -1.0f : 1.0f, 1e-5);
    std::vector<Touch> reused{Touch{}};
    level.surfaces(110, 100 - H + 5, W, H, 0, 1, 0, reused);
    EXPECT_EQ(reused, got);
  }
}

TEST(LevelQueries, OverlapsSolidNeedsHalfAPixel) {
  const Level level = fixture::level({"....", "####", "....", "===="});
  const auto body = [](float sunk) { return zorv_core::math::capsule_along(96, 48 - H + sunk, W, H, 0, 1); };
  EXPECT_FALSE(level.overlaps_solid(body(0.4f)));
  EXPECT_TRUE(level.overlaps_solid(body(0.6f)));
  // Platforms never count, however deep.
  EXPECT_FALSE(level.overlaps_solid(zorv_core::math::capsule_along(96, 144 + 5, W, H, 0, 1)));
}

TEST(LevelQueries, FreeFeetSearchesSidewaysRightFirst) {
  // A pillar of blocks at column 4 (x 192..240) and floor under everything.
  const Level level = fixture::level({
      "..........",
      "....#.....",
      "....#.....",
      "##########",
  });
  // In open air the point itself.
  EXPECT_EQ(level.free_feet(60, 144, W, H), (Vec{60, 144}));
  // Centred on the pillar: the body must come within 0.5 px of x 192..240;
  // both sides are 9 steps of 4 px away, and right wins the tie.
  EXPECT_EQ(level.free_feet(216, 144, W, H), (Vec{216 + 36, 144}));
  // Nearer the left edge, left is found first.
  EXPECT_EQ(level.free_feet(200, 144, W, H), (Vec{200 - 20, 144}));
  // Nothing free within 63 steps: the input.
  const Level solid = Level::parse(std::string(20, '#') + "\n" + std::string(20, '#'), T);
  EXPECT_EQ(solid.free_feet(480, 96, W, H), (Vec{480, 96}));
}

TEST(LevelQueries, WallLeftOfStepsTwoPixels) {
  const Level level = fixture::level({"#.........", "#.........", "#........."});
  // Already against the wall: found at once, x - w.
  EXPECT_EQ(level.wall_left_of(48 + W - 1, 72, W, H).x, 48 - 1.0f);
  EXPECT_TRUE(level.wall_left_of(48 + W - 1, 72, W, H).found);
  // 20 px away: the probe sinks more than 0.5 px after 11 steps.
  const auto found = level.wall_left_of(48 + W + 20, 72, W, H);
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.x, 48 + 20 - 22 + 0.0f);
  const Level open = fixture::level({"..", ".."});
  const auto none = open.wall_left_of(48, 48, W, H);
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.x, 48 - 1023 * 2.0f - W);
}

TEST(LevelQueries, HazardsFollowTheHazardsSetting) {
  Level level = fixture::level({"..v..", ".....", "..^..", "..!.."});
  const auto box = [](float y) { return zorv_core::math::polygon({{100, y}, {140, y}, {140, y + 4}, {100, y + 4}}); };
  const hullcast::Convex floor_spikes = box(140), ceiling_spikes = box(10), lava = box(180), air = box(60);
  EXPECT_EQ(level.hazard_push(floor_spikes), false);
  EXPECT_EQ(level.hazard_push(ceiling_spikes), true);
  EXPECT_EQ(level.hazard_push(air), std::nullopt);
  EXPECT_TRUE(level.touches_hazard(floor_spikes));
  EXPECT_TRUE(level.touches_kill_zone(lava));
  EXPECT_FALSE(level.touches_kill_zone(air));
  level.hazards = Hazards::Harmless;
  EXPECT_EQ(level.hazard_push(floor_spikes), std::nullopt);
  EXPECT_FALSE(level.touches_hazard(ceiling_spikes));
  EXPECT_TRUE(level.touches_kill_zone(lava));
  level.hazards = Hazards::Off;
  EXPECT_FALSE(level.touches_kill_zone(lava));

  // Springs through the stage.
  Level springs = fixture::level({"..", ".S"});
  const hullcast::Convex on_spring = zorv_core::math::polygon({{60, 88}, {80, 88}, {80, 92}, {60, 92}});
  EXPECT_TRUE(springs.touches_spring(on_spring));
  EXPECT_FALSE(springs.touches_spring(air));
  springs.stage.springs_live = false;
  EXPECT_FALSE(springs.touches_spring(on_spring));
}

TEST(LevelQueries, NearListsGridPiecesThenLiftsThenIntactBlocks) {
  Level level = fixture::level({
      "#..............#",
      "..MM..B.........",
      "................",
      "=.......B......#",
  });
  // Pieces: the platform (0), then the rectangles (1, 2, 3) in closing order.
  ASSERT_EQ(level.pieces.size(), 4u);
  const hullcast::Convex probe = zorv_core::math::capsule_along(30, 150, W, H, 0, 1);
  std::vector<const Piece*> got;
  for (const Piece& p : level.near(probe)) got.push_back(&p);
  const std::vector<const Piece*> want{&level.pieces[0], &level.pieces[1], &level.stage.lifts[0].piece,
                                       &level.stage.breakables[0].piece, &level.stage.breakables[1].piece};
  EXPECT_EQ(got, want);
  level.break_blocks(6.5f * T, 1.5f * T, 1.0f);
  got.clear();
  for (const Piece& p : level.near(probe)) got.push_back(&p);
  EXPECT_EQ(got.back(), &level.stage.breakables[1].piece);
  EXPECT_EQ(level.tile(6, 1), std::nullopt);

  // piece_shapes lists every piece without the grid.
  std::size_t all = 0;
  for (const Piece& p : level.piece_shapes()) {
    (void)p;
    ++all;
  }
  EXPECT_EQ(all, 4u + 1u + 1u);
  level.reset_stage();
  EXPECT_EQ(level.tile(6, 1), zorv_core::level::Tile::Breakable);
}

TEST(LevelQueries, TileReadsTheMapAndNothingOutsideIt) {
  const Level level = fixture::level({"....", "..#=", "..\\/"});
  EXPECT_EQ(level.tile(2, 1), zorv_core::level::Tile::Block);
  EXPECT_EQ(level.tile(3, 2), zorv_core::level::Tile::SlopeUp);
  EXPECT_EQ(level.tile(2, 0), std::nullopt);
  EXPECT_EQ(level.tile(1, 1), std::nullopt);
  EXPECT_EQ(level.tile(2, -1), std::nullopt);
  EXPECT_EQ(level.tile(9, 1), std::nullopt);
}

TEST(LevelQueries, SeparationCountsOnlyPushesBeyondTheThreshold) {
  const auto square = zorv_core::math::polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const auto sunk = zorv_core::math::polygon({{2, 9}, {8, 9}, {8, 20}, {2, 20}});
  const auto apart = zorv_core::math::polygon({{2, 11}, {8, 11}, {8, 20}, {2, 20}});
  const auto got = zorv_core::level::separation(sunk, square, T);
  ASSERT_TRUE(got);
  EXPECT_NEAR(got->y, 1.0f, 1e-5);
  EXPECT_FALSE(zorv_core::level::separation(apart, square, T));
  // 0.00005 deep is no contact at 48 per tile, but is at 1 per tile.
  const auto hair = zorv_core::math::polygon({{2, 9.99995f}, {8, 9.99995f}, {8, 20}, {2, 20}});
  EXPECT_FALSE(zorv_core::level::separation(hair, square, T));
  EXPECT_TRUE(zorv_core::level::separation(hair, square, 1.0f));
}

TEST(LevelQueries, PlacedCapsuleMatchesCapsuleAlong) {
  hullcast::Convex shape;
  for (const auto& [w, h, ax, ay] : std::vector<std::array<float, 4>>{
           {12, 24, 0, 1}, {24, 12, 0, 1}, {10, 10, 1, 0}, {30, 8, 0.6f, 0.8f}}) {
    zorv_core::level::place_capsule(shape, 5, 7, w, h, ax, ay);
    const hullcast::Convex want = zorv_core::math::capsule_along(5, 7, w, h, ax, ay);
    EXPECT_EQ(shape.points, want.points);
    EXPECT_EQ(shape.radius, want.radius);
  }
  // A body wider than tall lists its right end first.
  zorv_core::level::place_capsule(shape, 0, 0, 24, 12, 0, 1);
  EXPECT_EQ(shape.points[0], (Vec{12, 0}));
}

}  // namespace
