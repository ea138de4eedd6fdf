/*
 * Exercises the match's two scripted set pieces, the super cut and the rush, on a Dusko against
 * Pelton match built by the fixture. Each test places the pair with apart, sets energy or gauge by
 * hand, then calls try_super_cut, update_super_cut, start_rush or rush_step directly and reads
 * back fighter, shake and audio state. Audio emissions are drained after set-up, so sounds()
 * returns only what the test itself caused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/game_fixture.hpp"
#include "zorv_core/fight/fighter.hpp"

namespace {

using namespace game_fixture;
using zorv_vector::game::Vec;

struct DriversTest : ::testing::Test {
  Game g = scripted_game();

  void SetUp() override {
    versus(g, CharacterKind::Dusko, CharacterKind::Pelton, 0, 0);
    // Without this drain, the set-up's emissions would show up in the first sounds() call of every
    // test.
    g.app.audio.take_emissions();
  }
  // Both fighters on the ground of fighter 0's spawn, `gap` apart.
  void apart(float gap) { g.fighters[1].mover.pos = g.fighters[0].mover.pos + Vec{gap, 0.0f}; }
  // Taking the emissions clears them, so a second call right after returns an empty list.
  std::vector<std::uint8_t> sounds() {
    std::vector<std::uint8_t> ids;
    for (const auto& e : g.app.audio.take_emissions()) ids.push_back(e.id);
    return ids;
  }
};

TEST_F(DriversTest, ASuperCutNeedsFullEnergyAndAFoeWithinReach) {
  apart(200.0f);
  g.fighters[0].energy = 99.9f;
  // At 99.9 the attempt is refused: a super cut needs 100, and a refused attempt spends no energy.
  EXPECT_FALSE(g.try_super_cut(0));
  EXPECT_FALSE(g.super_cut);
  EXPECT_EQ(g.fighters[0].energy, 99.9f);

  g.fighters[0].energy = 100.0f;
  // 300 apart succeeds in the next test and 341 fails here, so the reach lies somewhere from 300
  // up to below 341.
  apart(341.0f);
  EXPECT_FALSE(g.try_super_cut(0));
  EXPECT_EQ(g.fighters[0].energy, 100.0f);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(DriversTest, StartingASuperCutEndsEveryGrabAndStillsTheScreen) {
  apart(300.0f);
  g.fighters[0].energy = 100.0f;
  g.fighters[1].grab = zorv_core::fight::fighter::Grab{0, 0.2f};
  g.punch = 20.0f;
  g.hit_stop = 0.1f;
  g.shake_offset = Vec{3.0f, -2.0f};
  g.app.shake = 0.2f;

  ASSERT_TRUE(g.try_super_cut(0));
  ASSERT_TRUE(g.super_cut);
  EXPECT_EQ(g.super_cut->attacker, 0u);
  EXPECT_EQ(g.super_cut->target, 1u);
  EXPECT_EQ(g.super_cut->origin, g.fighters[0].mover.pos);
  EXPECT_EQ(g.fighters[0].energy, 0.0f);
  EXPECT_FALSE(g.fighters[1].grab);
  EXPECT_EQ(g.punch, 0.0f);
  EXPECT_EQ(g.hit_stop, 0.0f);
  EXPECT_EQ(g.shake_offset, (Vec{0.0f, 0.0f}));
  // The shake is raised to 0.7 only when the current one is lower; the second attempt below keeps
  // a shake of 0.9 and its decay.
  EXPECT_FLOAT_EQ(g.app.shake, 0.7f);
  EXPECT_FLOAT_EQ(g.app.shake_decay, 4.375f);
  EXPECT_EQ(sounds(), (std::vector<std::uint8_t>{27}));

  // A brighter flash already showing stays.
  g.super_cut.reset();
  g.fighters[1].energy = 100.0f;
  g.app.shake = 0.9f;
  g.app.shake_decay = 1.0f;
  ASSERT_TRUE(g.try_super_cut(1));
  EXPECT_EQ(g.app.shake, 0.9f);
  EXPECT_EQ(g.app.shake_decay, 1.0f);
}

TEST_F(DriversTest, TheCutPlaysItsBeatsAndEndsInTheBlast) {
  apart(150.0f);
  g.fighters[0].energy = 100.0f;
  ASSERT_TRUE(g.try_super_cut(0));
  // Drains the start sound, so the counts below cover only the cut's beats and blast.
  sounds();
  const float hp = g.fighters[1].hp;
  int calls = 0;
  while (g.super_cut && calls < 100) {
    EXPECT_TRUE(g.update_super_cut(STEP));
    ++calls;
  }
  EXPECT_FALSE(g.super_cut);
  // 23/24 s at 60 steps per second is 57.5 steps, so the cut ends on the 58th call.
  EXPECT_EQ(calls, 58);  // 23 frames of 1/24 s at 60 steps per second
  EXPECT_FALSE(g.update_super_cut(STEP));
  EXPECT_LT(g.fighters[1].hp, hp);
  EXPECT_GE(g.punch, 28.0f);
  const auto heard = sounds();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 28), 2);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 29), 1);  // the blast
  EXPECT_FALSE(g.effects.empty());
}

TEST_F(DriversTest, ARushPitsPressesAgainstEachOtherAndTheRusherWinsATie) {
  apart(100.0f);
  g.start_rush(1);
  EXPECT_EQ(g.app.phase, Phase::Rush);
  EXPECT_EQ(g.app.countdown, 2.0f);
  EXPECT_EQ(g.rush.rusher, 1u);
  EXPECT_EQ(g.rush.foe, 0u);
  EXPECT_GE(g.punch, 8.0f);
  // Placed face to face.
  EXPECT_EQ(g.fighters[0].facing_right, g.fighters[0].mover.pos.x < g.fighters[1].mover.pos.x);

  // The computer (fighter 1) presses by itself: 5 + 5 x skill + 4 x rush
  // gauge per second.
  const float skill = g.computer_brain.skill;
  g.fighters[1].heat = 0.5f;
  for (int i = 0; i < 60; ++i) g.rush_step(STEP, {});
  // With heat 0.5 the rate is 5 + 5 × skill + 2 presses per second, and the 60 steps make one
  // second, so the count lands within one press of that.
  EXPECT_NEAR(static_cast<float>(g.rush.presses[1]), 5.0f + 5.0f * skill + 2.0f, 1.0f);
  zorv_core::intent::Intent mash;
  mash.any_strike = true;
  // The player's presses reach the count only through the intent passed in; one strike intent adds
  // one press for fighter 0.
  g.rush_step(STEP, mash);
  EXPECT_EQ(g.rush.presses[0], 1u);

  // Equal counts at the end: the rusher lands the final blow.
  g.rush.presses = {5, 5, 0, 0};
  const float hp0 = g.fighters[0].hp;
  const float hp1 = g.fighters[1].hp;
  // A countdown shorter than one step runs out on this call and settles the rush.
  g.app.countdown = 0.001f;
  g.rush_step(STEP, {});
  EXPECT_EQ(g.app.phase, Phase::Fighting);
  EXPECT_EQ(g.hit_stop, 0.22f);
  EXPECT_GE(g.punch, 20.0f);
  EXPECT_LT(g.fighters[0].hp, hp0);
  EXPECT_EQ(g.fighters[1].hp, hp1);
}

}  // namespace
