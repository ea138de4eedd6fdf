/*
 * Checks how the game is built and how each match is set up: the silent default game, reuse or
 * rebuild of the area level between matches, boss intro timing, brain idleness by mode and the
 * roster adapter at tile size 48. Levels are stored per world and area at index world × 4 + area.
 * versus and start_match pick a level from that list and reset its stage.
 */
#include <gtest/gtest.h>

#include <array>

#include "support/game_fixture.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_core/world.hpp"
#include "zorv_core/world/levels.hpp"
#include "zorv_vector/fighter.hpp"
#include "zorv_vector/fighter/kind.hpp"
#include "zorv_vector/level.hpp"

namespace {

using namespace game_fixture;
using zorv_vector::game::Vec;

TEST(GameSetUp, WithAppStartsOnForestIslandWithEveryAreaBuilt) {
  Game g = Game::silent();
  EXPECT_EQ(g.app.tile_size, 48.0f);
  // The 16 levels are indexed world × 4 + area: area 1 of world 0 is index 1, and area 2 of world
  // 1 is index 6, as checked below.
  ASSERT_EQ(g.levels.size(), 16u);
  EXPECT_EQ(g.world, 0u);
  EXPECT_EQ(g.area, 1u);
  EXPECT_EQ(zorv_core::world::WORLDS[0].areas[1].name, "Forest Island");
  EXPECT_EQ(g.level.size, g.levels[1].size);
  EXPECT_EQ(g.levels[6].size, zorv_vector::level::AreaLevel::level(zorv_core::world::WORLDS[1].areas[2]).size);

  ASSERT_EQ(g.fighters.size(), 2u);
  EXPECT_EQ(g.fighters[0].kind, CharacterKind::Dusko);
  EXPECT_EQ(g.fighters[1].kind, CharacterKind::TurboMechaKestri);
  EXPECT_TRUE(g.fighters[0].facing_right);
  EXPECT_FALSE(g.fighters[1].facing_right);
  EXPECT_EQ(g.fighters[0].size, 48.0f);
  // The camera opens on the midpoint of the two fighters.
  EXPECT_EQ(g.camera, (g.fighters[0].mover.pos + g.fighters[1].mover.pos) * 0.5f);
  EXPECT_EQ(g.zoom, 1.0f);

  EXPECT_EQ(g.rng.state(), 1592594996u | 1u);
  EXPECT_EQ(g.rng2.state(), 202374881u);
  EXPECT_EQ(g.computer_brain.skill, 1.0f);
  EXPECT_FALSE(g.computer_brain.idle);
  EXPECT_TRUE(g.brains.empty());
  EXPECT_FALSE(g.boss);
  EXPECT_EQ(g.rush.rusher, 0u);
  EXPECT_EQ(g.rush.foe, 1u);
  EXPECT_EQ(g.pickups.timers, (std::array<float, 5>{4.0f, 16.0f, 18.0f, 22.0f, 10.0f}));

  // into_app consumes the game and hands back its App with the settings intact.
  zorv_core::app::App back = std::move(g).into_app();
  EXPECT_EQ(back.tile_size, 48.0f);
}

TEST(GameSetUp, AMatchOnTheSameAreaKeepsTheLevelButResetsItsStage) {
  Game g = scripted_game();
  // A marker that only a rebuilt level would lose.
  g.level.pickup_spots.push_back(Vec{-1.0f, -1.0f});
  versus(g, CharacterKind::Pelton, CharacterKind::Kestri, 0, 1);
  EXPECT_EQ(g.level.pickup_spots.back(), (Vec{-1.0f, -1.0f}));

  // Another area is built anew; back on it, its stage stands again.
  std::size_t blocks = 0;
  while (blocks < 16 && g.levels[blocks].stage.breakables.empty()) ++blocks;
  ASSERT_LT(blocks, 16u) << "some area has breakable blocks";
  ASSERT_NE(blocks, 1u);
  // The index is split back into world and area; for example, index 6 gives world 1, area 2.
  versus(g, CharacterKind::Pelton, CharacterKind::Kestri, blocks / 4, blocks % 4);
  EXPECT_EQ(g.world, blocks / 4);
  EXPECT_EQ(g.area, blocks % 4);
  EXPECT_EQ(g.level.size, g.levels[blocks].size);
  EXPECT_TRUE(g.level.pickup_spots.empty() || g.level.pickup_spots.back() != (Vec{-1.0f, -1.0f}));
  g.level.stage.breakables[0].intact = false;
  // On the same area again the level is kept, but its stage is reset, so the broken block stands
  // again.
  versus(g, CharacterKind::Pelton, CharacterKind::Kestri, blocks / 4, blocks % 4);
  EXPECT_TRUE(g.level.stage.breakables[0].intact);

  EXPECT_EQ(g.fighters[0].kind, CharacterKind::Pelton);
  EXPECT_EQ(g.fighters[1].kind, CharacterKind::Kestri);
  EXPECT_FALSE(g.knocked_out);
  EXPECT_EQ(g.camera_velocity, (Vec{0.0f, 0.0f}));
  EXPECT_EQ(g.zoom, g.camera_target().zoom);
}

TEST(GameSetUp, ABossFightLengthensTheIntroAndOpensWithTheBossLine) {
  Game g = scripted_game();
  g.app.mode = Mode::Arcade;
  g.app.arcade_kind = CharacterKind::Dusko;
  g.app.arcade_stage = 11;
  g.start_match();
  EXPECT_EQ(g.app.phase, Phase::Intro);
  // A boss intro runs 3.2 against 1.4 for the ordinary stage below.
  EXPECT_FLOAT_EQ(g.app.countdown, 3.2f);
  ASSERT_TRUE(g.boss);
  ASSERT_TRUE(g.boss->talk);
  EXPECT_EQ(g.boss->talk->line.text, "Boss protocol engaged. Turbo systems at full output.");
  EXPECT_EQ(g.boss->talk_hold, 3.4f);
  EXPECT_EQ(g.boss->rest, 1.6f);

  // The next ordinary stage has no boss and the usual countdown.
  g.app.arcade_stage = 3;
  g.start_match();
  EXPECT_FALSE(g.boss);
  EXPECT_FLOAT_EQ(g.app.countdown, 1.4f);
  // Outside the boss stage, the computer's skill comes from brain_difficulty for the stage's
  // level.
  EXPECT_EQ(g.computer_brain.skill, zorv_core::arcade::brain_difficulty(g.app.match_setup().level));
  EXPECT_FALSE(g.computer_brain.idle);
}

TEST(GameSetUp, BrainsArePassiveInTrainingAndPartiesFaceTheMiddle) {
  Game g = scripted_game();
  g.app.mode = Mode::Training;
  g.start_match();
  EXPECT_TRUE(g.computer_brain.idle);

  const std::array kinds{CharacterKind::Dusko, CharacterKind::Umbrak, CharacterKind::Tamble, CharacterKind::Vorsk};
  party_of_computers(g, kinds, 0, 0);
  ASSERT_EQ(g.fighters.size(), 4u);
  // A party of computers gets one awake brain per fighter in brains, while computer_brain stays
  // idle from training.
  EXPECT_TRUE(g.computer_brain.idle);
  ASSERT_EQ(g.brains.size(), 4u);
  for (const auto& b : g.brains) EXPECT_FALSE(b.idle);
  EXPECT_EQ(g.spectator_brain.skill, g.brains[0].skill);
  for (std::size_t i = 2; i < 4; ++i) {
    const auto& f = g.fighters[i];
    // Fighters 2 and 3 face the middle: right when they stand left of half the level width.
    EXPECT_EQ(f.facing_right, f.mover.pos.x < g.level.size.x / 2.0f) << "fighter " << i;
  }
  // The statistics start from the line-up's life.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(g.app.last_hp[i], g.fighters[i].hp);
}

TEST(GameSetUp, KindAdapterReadsTheRosterAtTileSize48) {
  const zorv_vector::fighter::kind::Kind gravok{CharacterKind::Gravok};
  const auto body = zorv_core::roster::body(CharacterKind::Gravok, 48.0f);
  // The adapter reports the roster body's half width and half height for tile size 48 as its half
  // extents.
  EXPECT_EQ(gravok.half(), (Vec{body.half_w, body.half_h}));
  EXPECT_EQ(gravok.scale(), 2.0f);
  EXPECT_EQ(gravok.stats().hp, 340.0f);
  const zorv_vector::fighter::kind::Kind dusko{CharacterKind::Dusko};
  EXPECT_EQ(dusko.stats().movement.run, 600.0f);
  EXPECT_EQ(dusko.stats().movement.top, 1800.0f);
  const auto f = zorv_vector::fighter::new_fighter(CharacterKind::Vorsk, 2, 10.0f, 20.0f, false);
  EXPECT_EQ(f.size, 48.0f);
  EXPECT_EQ(f.hp, 290.0f);
  // A level parsed from text also gets tile size 48.
  EXPECT_EQ(zorv_vector::level::parse("#1.2#\n#####").tile_size, 48.0f);
}

}  // namespace
