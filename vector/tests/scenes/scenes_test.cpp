// The scene driver, its building blocks and the stage scenes.

#include "zorv_vector/scenes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zorv_core/app.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"
#include "zorv_vector/scenes/screens.hpp"

namespace {

namespace scenes = zorv_vector::scenes;
using scenes::Game;
using scenes::Vec;
using zorv_core::fight::attack::AttackKind;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;

// One tick of simulated time in seconds. Dividing a clock difference by it and rounding, as
// ticks_since does, turns the difference into a count of ticks.
constexpr float STEP = zorv_core::app::STEP;

// The ticks run since the clock read `before`.
long ticks_since(const Game& g, float before) { return std::lround((g.clock - before) / STEP); }

// A Game with its match started and 88 ticks in, as the driver leaves it
// before a scene.
Game started() {
  Game g = Game::silent();
  g.start_match();
  scenes::run_frames(g, 88);
  return g;
}

// framing takes "-rival" only as the last suffix, and "-close" only as the last suffix or the one
// just before a final "-rival". So "jab-rival-close" keeps "jab-rival" as its scene with close
// set. A bare "close" stays a scene name, while "-rival" alone leaves an empty scene.
TEST(SceneNames, SuffixesFrameTheFirstOrTheSecondFighter) {
  struct Case {
    std::string_view name;
    std::string_view scene;
    bool close;
    bool rival;
  };
  const Case cases[] = {
      {"jab", "jab", false, false},
      {"jab-close", "jab", true, false},
      {"jab-close-rival", "jab", true, true},
      {"jab-rival", "jab", false, true},
      {"jab-rival-close", "jab-rival", true, false},  // "-rival" only counts last
      {"close", "close", false, false},
      {"-rival", "", false, true},
      {"", "", false, false},
  };
  for (const Case& c : cases) {
    const auto f = scenes::framing(c.name);
    EXPECT_EQ(f.scene, c.scene) << c.name;
    EXPECT_EQ(f.close, c.close) << c.name;
    EXPECT_EQ(f.rival, c.rival) << c.name;
  }
}

// Fight names are known with their suffixes, but screen and stage names are not, as "hud-close"
// and "stage-lift-close" show. The match is exact, so case and a trailing space count, and the
// empty name and "-close" are accepted.
TEST(SceneNames, KnownNamesAreTheTablesWithTheirSuffixes) {
  for (const std::string_view name : {"hud", "credits", "stage-lift", "jab", "jab-close-rival", "super-blast-close",
                                      "lineup-mecha", "", "-close"}) {
    EXPECT_TRUE(scenes::knows(name)) << name;
  }
  for (const std::string_view name : {"jab-rival-close", "hud-close", "stage-lift-close", "bogus", "JAB", "jab "}) {
    EXPECT_FALSE(scenes::knows(name)) << name;
  }
  // Every listed name is driven, and the lists do not overlap.
  const auto all = scenes::names();
  // The count must equal the three tables' sizes added together, and the pairwise loop below shows
  // that no name appears twice.
  EXPECT_EQ(all.size(),
            scenes::screens::names().size() + scenes::stage_names().size() + scenes::fight_names().size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
  }
}

// Driving a plain fight name leaves the camera and zoom on their target with zero velocities. A
// "-rival" suffix without "-close" frames exactly like the plain scene. With "-close", the camera
// sits at the named fighter's position offset by -10 in y, at CLOSE_ZOOM. Unknown names, and
// suffixes that a table does not take, make drive return false.
TEST(SceneDriver, CloseUpsFrameTheNamedFighterAndUnknownNamesFail) {
  Game plain = Game::silent();
  ASSERT_TRUE(scenes::drive(plain, "jab"));
  const auto target = plain.camera_target();
  EXPECT_EQ(plain.camera, target.centre);
  EXPECT_EQ(plain.zoom, target.zoom);
  EXPECT_EQ(plain.camera_velocity, (Vec{0.0f, 0.0f}));
  EXPECT_EQ(plain.zoom_velocity, 0.0f);

  Game rival = Game::silent();
  ASSERT_TRUE(scenes::drive(rival, "jab-rival"));
  EXPECT_EQ(rival.camera, plain.camera);
  EXPECT_EQ(rival.zoom, plain.zoom);

  for (const bool second : {false, true}) {
    Game g = Game::silent();
    ASSERT_TRUE(scenes::drive(g, second ? "jab-close-rival" : "jab-close"));
    EXPECT_EQ(g.zoom, scenes::CLOSE_ZOOM);
    EXPECT_EQ(g.camera, g.fighters[second ? 1 : 0].mover.pos + (Vec{0.0f, -10.0f}));
  }

  Game unknown = Game::silent();
  EXPECT_FALSE(scenes::drive(unknown, "no-such-scene"));
  EXPECT_FALSE(scenes::drive(unknown, "hud-close"));
}

// active(kind, t) maps t from 0 to 1 onto the attack's active window, as a fraction of its whole
// length. For example, a windup of 3, an active part of 2 and a recovery of 5 give 0.3 at t 0 and
// 0.5 at t 1. attack then gives only the first fighter that attack, in its active phase and
// already connected.
TEST(SceneSteps, AnAttackIsSetAtItsActivePartAndAlreadyConnected) {
  for (const AttackKind kind : {AttackKind::Jab, AttackKind::Hammer, AttackKind::Tongue}) {
    const auto d = zorv_core::fight::attack::data(kind, 48.0f);
    const float total = d.windup + d.active + d.recovery;
    EXPECT_FLOAT_EQ(scenes::active(kind, 0.0f), d.windup / total);
    EXPECT_FLOAT_EQ(scenes::active(kind, 1.0f), (d.windup + d.active) / total);

    Game g = Game::silent();
    scenes::attack(g.fighters, kind, scenes::active(kind, 0.5f));
    ASSERT_TRUE(g.fighters[0].attack.has_value());
    EXPECT_EQ(g.fighters[0].attack->kind, kind);
    EXPECT_EQ(g.fighters[0].attack->phase(), zorv_core::fight::attack::PHASE_ACTIVE);
    EXPECT_TRUE(g.fighters[0].attack->connected);
    EXPECT_FALSE(g.fighters[1].attack.has_value());
  }
}

// press runs exactly the given ticks with the key forced and clears the forced flag afterwards.
// previous still shows dash held, because the last of those ticks read it.
TEST(SceneSteps, ForcedKeysAreHeldForTheirTicksAndReleased) {
  Game g = started();
  const float before = g.clock;
  scenes::press(g, scenes::KeyAction::Dash, 3);
  EXPECT_EQ(ticks_since(g, before), 3);
  EXPECT_FALSE(g.app.inputs[0].forced.dash);
  EXPECT_TRUE(g.app.inputs[0].previous.dash);  // the last tick saw it held
}

TEST(SceneSteps, CastReplacesBothFightersAndMakesTheMatchCasual) {
  Game g = started();
  // old refers into fighters, which cast replaces, so its feet and x are copied out before the
  // call.
  const auto& old = g.fighters[0];
  const float feet = old.mover.pos.y + old.mover.half_h;
  const float x = old.mover.pos.x;
  scenes::cast(g, scenes::pair(CharacterKind::Tamble, CharacterKind::Gravok), 260.0f);
  ASSERT_EQ(g.fighters.size(), 2u);
  EXPECT_EQ(g.fighters[0].kind, CharacterKind::Tamble);
  EXPECT_EQ(g.fighters[1].kind, CharacterKind::Gravok);
  EXPECT_EQ(g.fighters[0].seat, 0u);
  EXPECT_EQ(g.fighters[1].seat, 1u);
  EXPECT_TRUE(g.casual);
  // Twenty ticks on they still stand about where they were put.
  EXPECT_NEAR(g.fighters[0].feet().y, feet, 2.0f);
  EXPECT_NEAR(g.fighters[0].mover.pos.x, x, 8.0f);
  EXPECT_GT(g.fighters[1].mover.pos.x, g.fighters[0].mover.pos.x);
}

// effects is cleared first so that the count below covers only what hit produces. The pending
// Flash cue becomes one effect at the cue's own position, the queued sound leaves no effect, and
// the event queue ends empty. The second fighter is left stunned with a negative y velocity.
TEST(SceneSteps, AHitTurnsEveryPendingCueIntoAnEffectAndDropsTheSounds) {
  Game g = started();
  g.effects.clear();
  const Vec at{300.0f, 200.0f};
  g.events.sound(5, at.x);
  g.events.cue(zorv_core::fight::event::cue::Flash{{1, 2, 3, 255}, 40.0f, at});
  scenes::hit(g, 900.0f, -700.0f);
  EXPECT_TRUE(g.events.empty());
  ASSERT_EQ(g.effects.size(), 1u);
  EXPECT_EQ(g.effects[0].position, at);
  EXPECT_GT(g.fighters[1].hit_stun, 0.0f);
  EXPECT_LT(g.fighters[1].mover.vel.y, 0.0f);
}

TEST(SceneSteps, AWallSpotTouchesTheWallWithoutSinkingIntoIt) {
  Game g = Game::silent();
  g.level = zorv_core::level::Level::parse(scenes::room_text(scenes::Room::A), 48.0f);
  // The body's left side rests on the wall: a step of the wall search to
  // the right it is free, a step to the left it sinks in.
  for (const auto& [w, h] : {std::pair{22.0f, 38.0f}, std::pair{34.0f, 84.0f}}) {
    const Vec at = scenes::wall_spot(g, w, h);
    EXPECT_FALSE(g.level.overlaps_solid(zorv_core::math::capsule(at.x + 2.0f, at.y, w, h))) << w;
    EXPECT_TRUE(g.level.overlaps_solid(zorv_core::math::capsule(at.x - 2.0f, at.y, w, h))) << w;
    // y is h + 1 less than the first spawn's y; for the 38 high body that is 39 less.
    EXPECT_FLOAT_EQ(at.y, g.level.spawns[0].y - (h + 1.0f));
  }
  // Without a wall within reach the spot lies 288 px left of the spawn.
  g.level = zorv_core::level::Level::parse("..........\n.1......2.\n##########", 48.0f);
  const Vec open = scenes::wall_spot(g, 22.0f, 38.0f);
  // With no wall in reach, x is 288 px left of the spawn, plus the width and a 1 px gap. For w 22
  // that gives spawn.x - 265.
  EXPECT_FLOAT_EQ(open.x, 22.0f + (g.level.spawns[0].x - 288.0f) + 1.0f);
}

// run_until checks done before each tick and returns the ticks it ran. The counting predicate is
// true on its fourth call, after three ticks. A predicate that is true at once runs none, and one
// that is never true stops at the limit of 60.
TEST(SceneSteps, RunUntilStopsWhenDoneOrAtTheLimit) {
  Game g = started();
  std::size_t seen = 0;
  EXPECT_EQ(scenes::run_until(g, [&](Game&) { return seen++ == 3; }, 60), 3u);
  EXPECT_EQ(scenes::run_until(g, [](Game&) { return false; }, 60), 60u);
  EXPECT_EQ(scenes::run_until(g, [](Game&) { return true; }, 60), 0u);
}

// Each stage scene sets up room A, which is 30 × 14 tiles of 48 px, casts the same two fighters in
// a casual match, and spends four set-up ticks before its own ticks.
TEST(StageScenes, RunTheirTicksInTheirRooms) {
  struct Case {
    std::string_view name;
    scenes::Room room;
    long ticks;  // after the four of the room's set-up
  };
  const Case cases[] = {
      {"stage-kill", scenes::Room::A, 3},
      {"stage-spring", scenes::Room::A, 30},
      {"stage-spikes", scenes::Room::A, 22},
      {"stage-lift", scenes::Room::A, 50},
  };
  for (const Case& c : cases) {
    Game g = started();
    const float before = g.clock;
    ASSERT_TRUE(scenes::act_stage(g, c.name));
    EXPECT_EQ(ticks_since(g, before), 4 + c.ticks) << c.name;
    EXPECT_EQ(g.level.size, (Vec{30 * 48.0f, 14 * 48.0f})) << c.name;
    EXPECT_TRUE(g.casual);
    EXPECT_EQ(g.fighters[0].kind, CharacterKind::Dusko);
    EXPECT_EQ(g.fighters[1].kind, CharacterKind::TurboMechaKestri);
  }

  // The thrown fighter crashes into the column and breaks blocks; the
  // scene waits for the floor block at most 60 ticks, then five more.
  Game g = started();
  const float before = g.clock;
  ASSERT_TRUE(scenes::act_stage(g, "stage-break"));
  // Counts the blocks still standing in tiles (9, 9) to (9, 12); fewer than four means at least
  // one broke.
  int standing = 0;
  for (std::int32_t row = 9; row <= 12; ++row) standing += g.level.tile(9, row).has_value() ? 1 : 0;
  EXPECT_LT(standing, 4);
  const long ticks = ticks_since(g, before);
  // If the floor tile (9, 12) still stands, the wait ran to its limit, so the total is 4 + 60 + 5
  // = 69 ticks. Otherwise it broke sooner and the total is smaller.
  if (g.level.tile(9, 12).has_value()) {
    EXPECT_EQ(ticks, 4 + 60 + 5);
  } else {
    EXPECT_LT(ticks, 4 + 60 + 5);
  }

  Game other = started();
  const float at = other.clock;
  // A bare "stage" is not a stage scene: act_stage returns false without ticking, so the clock is
  // unchanged.
  EXPECT_FALSE(scenes::act_stage(other, "stage"));
  EXPECT_EQ(other.clock, at);
}

TEST(StageScenes, TheRoomsAreThirtyByFourteenWithTwoSpawns) {
  for (const auto room : {scenes::Room::A, scenes::Room::B}) {
    const auto text = scenes::room_text(room);
    // 14 rows of 30 tiles with a newline between each pair of rows give 14 × 30 + 13 = 433
    // characters.
    EXPECT_EQ(text.size(), 433u);
    const auto level = zorv_core::level::Level::parse(text, 48.0f);
    EXPECT_NE(level.spawns[0], level.spawns[1]);
    EXPECT_LT(level.spawns[0].x, level.spawns[1].x);
  }
}

// started counts the ticks on which a super cut is running, not separate cuts. Energy is refilled
// before every one of the 600 ticks, so only casual stops cuts from starting.
TEST(CasualMatch, ComputersStartNoSuperCutsAndTheBossRests) {
  // Two computers at full energy would soon start a super cut.
  const auto supers = [](bool casual) {
    Game g = Game::silent();
    scenes::start_spectating(g, 1);
    g.casual = casual;
    int started = 0;
    for (int i = 0; i < 600; ++i) {
      for (auto& f : g.fighters) f.energy = 100.0f;
      g.tick(STEP);
      if (g.super_cut) ++started;
    }
    return started;
  };
  EXPECT_GT(supers(false), 0);
  EXPECT_EQ(supers(true), 0);

  Game boss = Game::silent();
  scenes::screens::drive(boss, "boss-intro");
  ASSERT_TRUE(boss.boss.has_value());
  boss.casual = true;
  const auto before = *boss.boss;
  scenes::run_frames(boss, 200);
  // A casual boss keeps its rest value through 200 frames and stays resting.
  EXPECT_EQ(boss.boss->rest, before.rest);
  EXPECT_TRUE(boss.boss->resting());
}

}  // namespace
