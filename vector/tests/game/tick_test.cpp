#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/game_fixture.hpp"

namespace {

using namespace game_fixture;
using zorv_vector::game::Vec;

// Ticks until the phase is `phase` with no fade running; false when that
// does not happen within `limit` ticks.
bool until(Game& g, Phase phase, int limit = 1200) {
  for (int i = 0; i < limit; ++i) {
    if (g.app.phase == phase && !g.app.transition) return true;
    g.tick(STEP);
  }
  return g.app.phase == phase && !g.app.transition;
}

void tap(Game& g, Key k) {
  hold(g, k);
  g.tick(STEP);
  release(g, k);
  g.tick(STEP);
}

TEST(FrameStep, WalksFromBootThroughAVersusMatchToTheResults) {
  Game g = scripted_game();
  ASSERT_EQ(g.app.phase, Phase::Boot);
  g.tick(STEP);
  tap(g, Key::Enter);
  EXPECT_EQ(g.app.phase, Phase::Gag);
  tap(g, Key::KeyJ);
  ASSERT_TRUE(until(g, Phase::Title));

  // The App starts in the Versus CPU mode, which no title row picks: the
  // walk opens its character screen the way a menu would.
  ASSERT_EQ(g.app.mode, Mode::VersusCpu);
  ASSERT_TRUE(g.app.fade_to(Phase::CharacterSelect));
  ASSERT_TRUE(until(g, Phase::CharacterSelect));
  tap(g, Key::KeyD);   // Pelton
  tap(g, Key::Enter);  // now the rival
  tap(g, Key::Enter);
  ASSERT_TRUE(until(g, Phase::WorldSelect));
  tap(g, Key::Enter);

  // The fade into the intro sets the match up.
  for (int i = 0; i < 120 && g.app.phase != Phase::Intro; ++i) g.tick(STEP);
  ASSERT_EQ(g.app.phase, Phase::Intro);
  ASSERT_EQ(g.fighters.size(), 2u);
  EXPECT_EQ(g.fighters[0].kind, CharacterKind::Pelton);
  EXPECT_EQ(g.fighters[1].kind, CharacterKind::TurboMechaKestri);
  EXPECT_EQ(g.world, g.app.area.world);
  ASSERT_TRUE(until(g, Phase::Fighting, 200));
  EXPECT_LE(g.app.countdown, 0.0f);

  // The fight runs; then the rival goes down.
  for (int i = 0; i < 60; ++i) g.tick(STEP);
  EXPECT_EQ(g.app.phase, Phase::Fighting);
  EXPECT_GT(g.app.match_clock, 0.9f);
  g.fighters[1].hp = -1.0f;
  g.tick(STEP);
  ASSERT_EQ(g.app.phase, Phase::Knockout);
  EXPECT_EQ(g.app.winner, 0u);
  EXPECT_EQ(g.loser(), 1u);
  EXPECT_FLOAT_EQ(g.app.countdown, 3.2f);

  // The knockout waits its 3.2 s, then the results follow.
  ASSERT_TRUE(until(g, Phase::Results, 400));
  EXPECT_TRUE(g.effects.empty());
  EXPECT_TRUE(g.projectiles.empty());
  EXPECT_EQ(g.app.audio.current_theme(), g.app.music_theme(g.theme_for(g.world).music_look));
}

TEST(FrameStep, TheIntroCountsDownIntoFightingWithinTheSameSubStep) {
  Game g = scripted_game();
  versus(g, CharacterKind::Dusko, CharacterKind::Kestri);
  g.app.phase = Phase::Intro;
  g.app.countdown = STEP * 1.5f;
  const Vec at = g.fighters[0].mover.pos;
  g.tick(STEP);
  EXPECT_EQ(g.app.phase, Phase::Intro);
  g.tick(STEP);
  EXPECT_EQ(g.app.phase, Phase::Fighting);
  // No match step ran yet.
  EXPECT_EQ(g.fighters[0].mover.pos, at);
  EXPECT_EQ(g.app.match_clock, 0.0f);
  g.tick(STEP);
  EXPECT_FLOAT_EQ(g.app.match_clock, STEP);
}

TEST(FrameStep, WatchModeRunsHalfAndQuadrupleSpeedAsSubSteps) {
  Game g = scripted_game();
  const std::array kinds{CharacterKind::Kestri, CharacterKind::Umbrak};
  party_of_computers(g, kinds);
  ASSERT_TRUE(g.app.spectating());

  g.app.spectate.speed = 0;  // 0.5x: every other tick runs one sub-step
  std::vector<float> clocks;
  for (int i = 0; i < 4; ++i) {
    g.tick(STEP);
    clocks.push_back(g.clock);
  }
  EXPECT_EQ(clocks, (std::vector<float>{0.0f, STEP, STEP, 2.0f * STEP}));
  EXPECT_EQ(g.watch_fraction, 0.0f);

  g.app.spectate.speed = 3;  // 4x
  const float before = g.clock;
  g.tick(STEP);
  EXPECT_FLOAT_EQ(g.clock - before, 4.0f * STEP);

  // Leaving watch mode drops the carried fraction.
  g.app.spectate.speed = 0;
  g.tick(STEP);
  EXPECT_EQ(g.watch_fraction, 0.5f);
  g.app.phase = Phase::Paused;
  g.tick(STEP);
  EXPECT_EQ(g.watch_fraction, 0.0f);
}

TEST(FrameStep, ARunningSuperCutFreezesTheMatchButNotTheKeysOrTheMusic) {
  Game g = scripted_game();
  versus(g, CharacterKind::Dusko, CharacterKind::Kestri);
  g.tick(STEP);  // the seats now read match input
  g.fighters[1].mover.pos = g.fighters[0].mover.pos + Vec{150.0f, 0.0f};
  g.fighters[0].energy = 100.0f;
  ASSERT_TRUE(g.try_super_cut(0));
  g.punch = 5.0f;
  g.effects.push_back(zorv_vector::effects::Effect::speed_line(0.0f, 0.0f, 1.0f, 0.0f, {1, 1, 1, 1}, 1.0f));
  const auto fighters = g.fighters;
  const auto effects = g.effects;
  const Vec camera = g.camera;
  const float clock = g.clock;

  hold(g, Key::KeyJ);
  g.tick(STEP);
  EXPECT_TRUE(g.super_cut);
  EXPECT_EQ(g.fighters, fighters);
  EXPECT_EQ(g.effects, effects);
  EXPECT_EQ(g.camera, camera);
  EXPECT_EQ(g.punch, 5.0f);
  EXPECT_EQ(g.clock, clock);
  EXPECT_EQ(g.app.audio.last_intensity(), 1.0f);
  // The press was taken in and consumed.
  EXPECT_TRUE(g.app.inputs[0].previous.attack);
  release(g, Key::KeyJ);
}

TEST(FrameStep, PauseStillsCameraAndEffectsWhileThePunchDecays) {
  Game g = scripted_game();
  versus(g, CharacterKind::Dusko, CharacterKind::Kestri);
  for (int i = 0; i < 3; ++i) g.tick(STEP);
  hold(g, Key::Escape);
  g.tick(STEP);
  release(g, Key::Escape);
  ASSERT_EQ(g.app.phase, Phase::Paused);

  g.effects.push_back(zorv_vector::effects::Effect::speed_line(0.0f, 0.0f, 1.0f, 0.0f, {1, 1, 1, 1}, 1.0f));
  g.fighters[0].mover.pos.x += 500.0f;  // the camera would follow
  g.punch = 10.0f;
  const Vec camera = g.camera;
  g.tick(STEP);
  EXPECT_EQ(g.app.phase, Phase::Paused);
  EXPECT_EQ(g.camera, camera);
  EXPECT_EQ(g.effects[0].age, 0.0f);
  EXPECT_FLOAT_EQ(g.punch, 10.0f - 60.0f * STEP);
  EXPECT_NE(g.shake_offset, (Vec{0.0f, 0.0f}));
}

TEST(FrameStep, TheKnockoutDropsOnlyTheLoserAndAStrikeEndsIt) {
  Game g = scripted_game();
  versus(g, CharacterKind::Dusko, CharacterKind::Kestri);
  g.tick(STEP);
  g.fighters[1].mover.pos.y -= 300.0f;  // in the air
  g.fighters[1].hp = -1.0f;
  g.tick(STEP);
  ASSERT_EQ(g.app.phase, Phase::Knockout);
  EXPECT_EQ(g.hit_stop, 0.3f);

  // Through the hit-stop nothing moves.
  const auto frozen = g.fighters;
  g.tick(STEP);
  EXPECT_EQ(g.fighters, frozen);

  // In the slow motion only the loser falls.
  g.hit_stop = 0.0f;
  const Vec winner = g.fighters[0].mover.pos;
  const float high = g.fighters[1].mover.pos.y;
  for (int i = 0; i < 10; ++i) g.tick(STEP);
  EXPECT_EQ(g.fighters[0].mover.pos, winner);
  EXPECT_GT(g.fighters[1].mover.pos.y, high);
  EXPECT_EQ(g.app.phase, Phase::Knockout);

  // A strike during a hit-stop ends the knockout at once.
  g.hit_stop = 0.2f;
  hold(g, Key::KeyJ);
  g.tick(STEP);
  EXPECT_TRUE(g.app.transition);
  EXPECT_EQ(g.app.transition->to, Phase::Results);
}

}  // namespace
