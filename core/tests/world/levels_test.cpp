/*
 * Builds a level from every area of the world table and checks its size, pickups, pieces and where
 * its spawns stand. Also checks the four walls and two spawns that a broken layout falls back to.
 */
#include "zorv_core/world/levels.hpp"

#include <gtest/gtest.h>

#include <string>

#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"

namespace {

using zorv_core::level::Level;
using zorv_core::level::Vec;
using namespace zorv_core::world;

// Tile size in world units; the sizes and spawn positions below are multiples of it.
constexpr float T = 48.0f;

TEST(WorldLevels, EveryAreaBuildsAPlayableLevel) {
  // Rows per area: arenas and boss areas 80, big maps 120; the run tracks
  // differ per world.
  const std::size_t run_rows[] = {48, 56, 48, 56};
  testing::internal::CaptureStderr();
  for (std::size_t w = 0; w < 4; ++w) {
    for (std::size_t a = 0; a < 4; ++a) {
      const AreaDef& def = WORLDS[w].areas[a];
      const Level level = build_level(def, T);
      // Big maps (area 1) have 120 rows, run tracks (area 3) their per-world count, the rest 80;
      // every level is 640 tiles wide.
      const std::size_t rows = a == 1 ? 120 : a == 3 ? run_rows[w] : 80;
      EXPECT_EQ(level.size, (Vec{640 * T, static_cast<float>(rows) * T})) << def.name;
      EXPECT_FALSE(level.pickup_spots.empty()) << def.name;
      EXPECT_FALSE(level.pieces.empty()) << def.name;
      // Spawns 1 and 2 are written in the map (the defaults sit at y 0), and
      // a fighter-sized body placed at each stands on ground.
      for (std::size_t s = 0; s < 2; ++s) {
        const Vec spawn = level.spawns[s];
        EXPECT_GT(spawn.y, 0.0f) << def.name << " spawn " << s + 1;
        // A fighter-sized body probed 24 units above the spawn point must report ground contact.
        const auto contacts = level.touches(spawn.x, spawn.y - 24, 12, 24, false);
        EXPECT_TRUE(contacts.ground) << def.name << " spawn " << s + 1;
        // One unit higher than the contact probe, the capsule must overlap nothing solid, so the
        // spawn does not sit inside a wall.
        EXPECT_FALSE(level.overlaps_solid(zorv_core::math::capsule_along(spawn.x, spawn.y - 25, 12, 24, 0, 1)))
            << def.name << " spawn " << s + 1;
      }
    }
  }
  // No area may report a build error.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(WorldLevels, BrokenLayoutBuildsTheFallbackBox) {
  const AreaDef broken{"Broken", "assets/worlds/test/broken.txt", "world 80 72 66 22\nfill 1 2 3 #",
                       AreaKind::Arena};
  testing::internal::CaptureStderr();
  const Level level = build_level(broken, T);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: cannot build assets/worlds/test/broken.txt: line 2: cannot read `fill 1 2 3 #`\n");
  // The fallback box is 10 by 4 tiles, 480 by 192 units at T = 48.
  EXPECT_EQ(level.size, (Vec{10 * T, 4 * T}));
  // Ceiling, the two side walls and the floor.
  ASSERT_EQ(level.pieces.size(), 4u);
  // The ceiling spans row 0, the walls columns 0 and 9 over rows 1 and 2, and the floor row 3.
  const std::vector<std::vector<Vec>> want{
      {{0, 0}, {480, 0}, {480, 48}, {0, 48}},
      {{0, 48}, {48, 48}, {48, 144}, {0, 144}},
      {{432, 48}, {480, 48}, {480, 144}, {432, 144}},
      {{0, 144}, {480, 144}, {480, 192}, {0, 192}},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(level.pieces[i].is_solid());
    EXPECT_EQ(level.pieces[i].shape.points, want[i]) << i;
  }
  // Spawns sit at the centres of the tiles holding 1 and 2 (columns 2 and 7), on top of the floor
  // row: 2 x 48 + 24 = 120 = 2.5T.
  EXPECT_EQ(level.spawns[0], (Vec{2.5f * T, 3 * T}));
  EXPECT_EQ(level.spawns[1], (Vec{7.5f * T, 3 * T}));
}

}  // namespace
