/*
 * Checks the match loop of game::Game through its public fields: creating a party, choosing foes,
 * heat, knockouts and eliminations, the rush duel, meters and looks, the caps on queued effects
 * and sounds, the super cut, the camera, and determinism. Most tests build a Game with `party` or
 * `dummies`, set fields such as hp, eliminated, outcome or hitstop by hand, and then advance it.
 * `step` advances it with no input, and `tick` applies the keys of player 0. They then read the
 * fields back. The camera test plays a randomly driven player for thousands of steps and saves PNG
 * frames of a long fall. The determinism tests hash chosen state every hundred steps.
 */
#include "zorv_pixel/game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "art_scope.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/world.hpp"
#include "zorv_pixel/view.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel;
using game::Game;
using game::MatchOutcome;
using game::Pilot;
using zorv_core::roster::CharacterKind;
namespace cue = zorv_core::fight::event::cue;
namespace pilot = game::pilot;
namespace outcome = game::outcome;

// Unwraps the demo level; `party` and `dummies` below both play on it.
level::Level demo_level() { return level::Level::demo().value(); }

// Builds a match on a fresh demo level from (character, pilot) pairs, one fighter per pair in
// order.
Game party(std::vector<std::pair<CharacterKind, Pilot>> pairs) { return Game::party(demo_level(), pairs); }

// Builds n Dusko fighters, each piloted by a Dummy. The creation test shows that asking for six
// yields four fighters.
Game dummies(std::size_t n) {
  std::vector<std::pair<CharacterKind, Pilot>> pairs;
  for (std::size_t i = 0; i < n; ++i) pairs.emplace_back(CharacterKind::Dusko, pilot::Dummy{});
  return party(pairs);
}

// One match step with no keys for any pilot. The timings below count steps of 1/60 s: 60 duel
// steps give the 8 presses of an 8-per-second pace.
void step(Game& g) { g.tick_party({}); }

// ---- Creation and queries ----

TEST(PixelGame, StartsOnTheSpawnPointsWithTheCameraOnItsTarget) {
  // The demo match puts a human in slot 0 and a dummy in slot 1.
  Game g = Game::demo().value();
  ASSERT_EQ(g.fighters.size(), 2u);
  EXPECT_EQ(g.pilots[0], Pilot(pilot::Human{0}));
  EXPECT_EQ(g.pilots[1], Pilot(pilot::Dummy{}));
  EXPECT_EQ(g.looks.size(), 2u);
  EXPECT_EQ(g.meters[0].shown, g.fighters[0].hp);
  EXPECT_EQ(g.meters[0].last, g.fighters[0].hp);
  // The match generator starts from a fixed seed, so two matches built the same way draw the same
  // numbers.
  EXPECT_EQ(g.rng, zorv_core::math::Rng(1592594996));
  EXPECT_EQ(g.outcome, MatchOutcome(outcome::None{}));
  EXPECT_EQ(g.pickups.timers, (std::array<float, 5>{4.0f, 16.0f, 18.0f, 22.0f, 10.0f}));
  for (const auto& f : g.fighters) {
    EXPECT_EQ(f.size, 1.0f);
    // Each fighter spawns facing right exactly when it stands left of the level's horizontal
    // middle.
    EXPECT_EQ(f.facing_right, f.mover.pos.x < static_cast<float>(g.level.width()) / 2.0f);
  }
  // The camera starts on its target rather than easing toward it from elsewhere.
  const auto target = g.camera_target().value();
  EXPECT_EQ(g.camera.position, target.position);
  EXPECT_EQ(g.camera.zoom, target.zoom);

  // Six requested, four created.
  Game four = dummies(6);
  EXPECT_EQ(four.fighters.size(), 4u);
}

TEST(PixelGame, FoesAreTheNearestFightersStillIn) {
  Game g = dummies(3);
  g.fighters[0].mover.pos = {10.0f, 5.0f};
  g.fighters[1].mover.pos = {14.0f, 5.0f};
  g.fighters[2].mover.pos = {6.0f, 5.0f};
  // From x = 10, fighter 1 at 14 and fighter 2 at 6 are both 4 away, so the lower index wins.
  // Moving fighter 2 to 7 makes it 3 away and the nearest.
  EXPECT_EQ(g.foe_of(0), 1u);  // a tie keeps the lower index
  g.fighters[2].mover.pos = {7.0f, 5.0f};
  EXPECT_EQ(g.foe_of(0), 2u);
  g.eliminated[2] = true;
  EXPECT_EQ(g.foe_of(0), 1u);
  g.eliminated[1] = true;
  // With every other fighter out, foe_of(i) falls back to (i + 1) modulo the count: 0 gives 1, and
  // 2 gives 0.
  EXPECT_EQ(g.foe_of(0), 1u);  // nobody left: the next index
  EXPECT_EQ(g.foe_of(2), 0u);
  g.eliminated[0] = true;
  EXPECT_EQ(g.foe_of(2), 0u);  // wrapping

  Game none = dummies(0);
  // With no fighters there is nothing to wrap over, and foe_of returns its argument unchanged.
  EXPECT_EQ(none.foe_of(0), 0u);
  EXPECT_EQ(none.foe_of(3), 3u);
  EXPECT_EQ(none.heat(), 0.0f);
  EXPECT_FALSE(none.camera_target());
  none.step({});  // nothing to do, nothing to divide by
}

TEST(PixelGame, HeatIsTheHottestFighterOrFullDuringASuperCut) {
  Game g = dummies(3);
  g.fighters[0].heat = 0.2f;
  // The NaN heat is passed over, so the maximum of 0.2, NaN and 0.7 is 0.7.
  g.fighters[1].heat = std::nanf("");
  g.fighters[2].heat = 0.7f;
  EXPECT_EQ(g.heat(), 0.7f);
  g.super_cut = zorv_core::fight::super_cut::SuperCut{};
  EXPECT_EQ(g.heat(), 1.0f);
}

// ---- Knockouts and eliminations ----

TEST(PixelGame, KnockoutsAndEliminationsByFighterCount) {
  // Each case says which fighters drop below zero health before one step and which are already
  // out. It also sets the last attacker of the last downed fighter, then gives the eliminations
  // and knockout expected after the step.
  struct Case {
    std::size_t fighters;
    std::vector<std::size_t> down;             // at health 0 before the step
    std::vector<std::size_t> out_before;       // already eliminated
    std::size_t rival_of_last = 0;             // last attacker of the last one down
    std::vector<bool> eliminated;              // after the step
    std::optional<outcome::Knockout> knockout;
  };
  // With two fighters, nobody is marked eliminated and the knockout names the other as winner;
  // when both are down, fighter 0 is the loser. With more fighters, the downed are marked out
  // until one is left: four all down leaves fighter 3 beating fighter 2.
  const Case cases[] = {
      {2, {1}, {}, 0, {false, false}, outcome::Knockout{0, 1}},
      {2, {0, 1}, {}, 0, {false, false}, outcome::Knockout{1, 0}},
      {3, {2}, {}, 0, {false, false, true}, std::nullopt},
      {3, {0, 2}, {}, 0, {true, false, true}, outcome::Knockout{1, 2}},
      {4, {0, 1, 2, 3}, {}, 0, {true, true, true, false}, outcome::Knockout{3, 2}},
      // Nobody left: the last one's attacker wins, capped to the last index.
      {3, {2}, {0, 1}, 0, {true, true, true}, outcome::Knockout{0, 2}},
      {3, {2}, {0, 1}, 9, {true, true, true}, outcome::Knockout{2, 2}},
  };
  for (const Case& c : cases) {
    Game g = dummies(c.fighters);
    for (const std::size_t i : c.out_before) g.eliminated[i] = true;
    // Below 0: the fighters' own step regenerates a little.
    for (const std::size_t i : c.down) g.fighters[i].hp = -1.0f;
    g.fighters[c.down.back()].rival = c.rival_of_last;
    step(g);
    SCOPED_TRACE(c.fighters);
    EXPECT_EQ(g.eliminated, c.eliminated);
    if (c.knockout) {
      EXPECT_EQ(g.outcome, MatchOutcome(*c.knockout));
      // Every knockout starts the same 0.3 s hit-stop.
      EXPECT_EQ(g.hitstop, 0.3f);
      EXPECT_GE(g.shake, 15.0f);  // at least 16, less one for the finished step
    } else {
      EXPECT_EQ(g.outcome, MatchOutcome(outcome::None{}));
      // An elimination that does not end the match still shakes the screen, though less is asked
      // of it than for a knockout.
      EXPECT_GE(g.shake, 11.0f);
    }
  }
}

TEST(PixelGame, AKnockoutStaysAndTheLoserFallsInSlowMotion) {
  Game g = dummies(2);
  g.fighters[1].hp = -1.0f;
  g.fighters[1].mover.pos.y -= 3.0f;  // in the air
  step(g);
  ASSERT_TRUE(std::holds_alternative<outcome::Knockout>(g.outcome));
  // Counts the queued centred sounds with the knockout's id. Exactly one must appear, so the
  // knockout is announced once.
  const auto sounds = std::count_if(g.sounds.begin(), g.sounds.end(), [](const game::QueuedSound& s) {
    const auto* c = std::get_if<zorv_core::fight::event::CentredSound>(&s);
    return c && c->id == 34;
  });
  EXPECT_EQ(sounds, 1);
  // The hit-stop of 0.3 s runs out first, then the loser falls at 1/150 s
  // a step.
  const float v = g.fighters[1].mover.vel.y;
  // Fifteen steps of 1/60 s are 0.25 s, still inside the hit-stop, so the airborne loser's
  // velocity must not change yet.
  for (int i = 0; i < 15; ++i) step(g);
  EXPECT_EQ(g.fighters[1].mover.vel.y, v);
  const float y = g.fighters[1].mover.pos.y;
  // Thirty more steps pass the end of the hit-stop. The loser then falls, slowly but visibly, and
  // the knockout outcome remains.
  for (int i = 0; i < 30; ++i) step(g);
  EXPECT_GT(g.fighters[1].mover.vel.y, v);
  EXPECT_GT(g.fighters[1].mover.pos.y, y);
  EXPECT_TRUE(std::holds_alternative<outcome::Knockout>(g.outcome));
}

TEST(PixelGame, TheBossSurvivesOnceThenGoesDown) {
  Game g = party({{CharacterKind::Dusko, pilot::Human{0}}, {CharacterKind::TurboMechaKestri, pilot::Cpu{}}});
  // With a boss present, the first time the boss fighter drops to zero it gets health back and
  // goes into overdrive instead of losing.
  g.boss.emplace();
  g.fighters[1].hp = -1.0f;
  step(g);
  EXPECT_EQ(g.outcome, MatchOutcome(outcome::None{}));
  EXPECT_GT(g.fighters[1].hp, 0.0f);
  EXPECT_TRUE(g.boss->overdrive);

  g.fighters[1].hp = -1.0f;
  // Clears the hit-stop the first step left behind, so the second step is not frozen before it can
  // see the boss down again.
  g.hitstop = 0.0f;
  step(g);
  EXPECT_EQ(g.outcome, MatchOutcome(outcome::Knockout{0, 1}));
  EXPECT_TRUE(g.boss->down);
  EXPECT_EQ(g.boss->talk->line.text, zorv_core::fight::boss::CLOSING_LINE);
}

// ---- The rush duel ----

TEST(PixelGame, RushDuelsGoToMorePressesAndTiesToTheRusher) {
  // Fighter 1 started the rush and already has 2 presses. One or two player presses lose for the
  // player, and three win, so a tie goes to the rusher.
  struct Case {
    int player_presses;  // fighter 0 is a player; fighter 1, the rusher, has 2
    std::size_t loser;
  };
  for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}}) {
    Game g = party({{CharacterKind::Dusko, pilot::Human{0}}, {CharacterKind::Dusko, pilot::Dummy{}}});
    g.outcome = outcome::Rush{};
    g.rush = game::Rush::begin(1, 0);
    g.rush.presses[1] = 2;
    g.rush_left = 0.19f;  // resolved on the twelfth step
    const float hp = g.fighters[c.loser].hp;
    zorv_core::intent::Keys attack;
    attack.attack = true;
    for (int i = 0; i < 11; ++i) {
      // Attack is held only on even steps, so each press is released before the next. The player
      // makes exactly player_presses presses within the eleven steps.
      g.tick(i % 2 == 0 && i / 2 < c.player_presses ? attack : zorv_core::intent::Keys{});
    }
    SCOPED_TRACE(c.player_presses);
    ASSERT_EQ(g.outcome, MatchOutcome(outcome::Rush{}));
    EXPECT_EQ(g.rush.presses[0], static_cast<std::uint32_t>(c.player_presses));
    g.tick({});
    EXPECT_EQ(g.outcome, MatchOutcome(outcome::None{}));
    EXPECT_LT(g.fighters[c.loser].hp, hp);
    // The loser's last attacker becomes the winner. The winner's heat is set to 0.3, and the duel
    // ends with a 0.22 s hit-stop and a strong shake.
    EXPECT_EQ(g.fighters[c.loser].rival, 1 - c.loser);
    EXPECT_EQ(g.fighters[1 - c.loser].heat, 0.3f);
    EXPECT_NEAR(g.hitstop, 0.22f, 1e-6f);
    EXPECT_GE(g.shake, 19.0f);
  }
}

TEST(PixelGame, ComputerDuellistsPressAtTheirOwnPace) {
  Game g = party({{CharacterKind::Dusko, pilot::Cpu{}}, {CharacterKind::Dusko, pilot::Dummy{}}});
  g.outcome = outcome::Rush{};
  g.rush = game::Rush::begin(0, 1);
  g.rush_left = 2.0f;
  g.fighters[0].heat = 0.0f;
  // Sixty steps are one second, so a skill-0.6 computer makes 5 × 0.6 + 5 = 8 presses. press_carry
  // holds the fractional press left over, here close to none. The dummy never presses.
  for (int i = 0; i < 60; ++i) step(g);
  // (5 x skill 0.6 + 5) per second.
  EXPECT_EQ(g.rush.presses[0], 8u);
  EXPECT_NEAR(g.rush.press_carry[0], 0.0f, 0.01f);
  EXPECT_EQ(g.rush.presses[1], 0u);
}

// ---- Meters, looks, practice ----

TEST(PixelGame, TheTrainingDummyRecoversWhileLeftAlone) {
  Game g = party({{CharacterKind::Dusko, pilot::Human{0}}, {CharacterKind::Gravok, pilot::Dummy{}}});
  g.training = true;
  // Gravok's full health, which the second check reaches exactly.
  const float full = 340.0f;
  // Every fighter's own step heals a trickle first.
  const auto own = [](float hp) { return hp + 0.5f * game::STEP; };
  g.fighters[1].hp = 10.0f;
  g.meters[1].last = 10.0f;
  g.meters[1].calm = 2.0f;
  step(g);
  // With calm at 2, the dummy heals 340 × 0.5 / 60 ≈ 2.83 on top of the trickle: from 10 to about
  // 12.84.
  EXPECT_EQ(g.fighters[1].hp, own(10.0f) + full * 0.5f / 60.0f);
  g.fighters[1].hp = full - 1.0f;
  g.meters[1].last = g.fighters[1].hp;
  step(g);
  // From 339 the same heal would overshoot, so it stops at full health.
  EXPECT_EQ(g.fighters[1].hp, full);

  // Not while calm is short, not for players, not once the match is over.
  g.fighters[1].hp = 10.0f;
  g.meters[1].calm = 0.0f;
  g.meters[1].last = 10.0f;
  g.fighters[0].hp = 10.0f;
  g.meters[0].calm = 5.0f;
  g.meters[0].last = 10.0f;
  step(g);
  // Calm 0 stops the dummy's heal. The player gets no heal even with calm 5. Both are left with
  // only their own trickle.
  EXPECT_EQ(g.fighters[1].hp, own(10.0f));
  EXPECT_EQ(g.fighters[0].hp, own(10.0f));
  g.meters[1].calm = 5.0f;
  g.outcome = outcome::Knockout{0, 1};
  // Once a knockout is set and a hit-stop is pending, the step leaves health untouched, not even
  // adding the trickle.
  g.hitstop = 1.0f;
  const float before = g.fighters[1].hp;
  step(g);
  EXPECT_EQ(g.fighters[1].hp, before);
}

TEST(PixelGame, MetersChainHitsAndLetTheBarLag) {
  Game g = dummies(2);
  auto& f = g.fighters[1];
  const float full = f.hp;
  f.hp -= 20.0f;
  // Health lost while in hit-stun counts as a hit. It starts a chain of 1 and resets calm.
  f.hit_stun = 0.5f;
  step(g);
  EXPECT_EQ(g.meters[1].chain, 1u);
  EXPECT_EQ(g.meters[1].calm, 0.0f);
  // The shown value stays at full health while hits keep coming, which leaves the trail of recent
  // damage.
  EXPECT_EQ(g.meters[1].shown, full);  // lags while the hits come
  f.hp -= 20.0f;
  f.hit_stun = 0.5f;
  step(g);
  EXPECT_EQ(g.meters[1].chain, 2u);
  // Two seconds without a hit end the chain, and the shown value catches up with the real health.
  for (int i = 0; i < 120; ++i) step(g);
  EXPECT_EQ(g.meters[1].chain, 0u);
  EXPECT_EQ(g.meters[1].shown, f.hp);
  // Two hits of 20 removed 40, and the trickle has since healed back less than 2.
  EXPECT_LT(f.hp, full - 38.0f);
}

TEST(PixelGame, LooksCountStepsInAPose) {
  Game g = dummies(2);
  for (int i = 0; i < 30; ++i) step(g);
  EXPECT_EQ(g.looks[1].pose, 0);
  // While the pose stays the same, pose_ticks keeps counting steps.
  EXPECT_GE(g.looks[1].pose_ticks, 20u);
  g.fighters[1].hit_stun = 0.4f;  // a new pose
  step(g);
  // Hit-stun switches the look to pose 15 and restarts its tick count at zero.
  EXPECT_EQ(g.looks[1].pose, 15);
  EXPECT_EQ(g.looks[1].pose_ticks, 0u);
  step(g);
  EXPECT_EQ(g.looks[1].pose_ticks, 1u);
}

TEST(PixelGame, RunningAdvancesTheRunPhaseThatPicksTheFrame) {
  Game g = Game::demo().value();
  zorv_core::intent::Keys right;
  right.right = true;
  for (int i = 0; i < 40; ++i) g.tick(right);
  ASSERT_EQ(g.looks[0].pose, 1);  // running
  // run_phase wraps within [0, 1) while running. The standing dummy's phase stays at 0.
  EXPECT_GT(g.looks[0].run_phase, 0.0f);
  EXPECT_LT(g.looks[0].run_phase, 1.0f);
  EXPECT_EQ(g.looks[1].run_phase, 0.0f);  // the dummy stands

  using art::pose::Pose;
  using art::pose::PoseKind;
  // A look with run phase 0.5 lands on frame 3 of six (0.5 × 6). That gives 3 × 4 = 12 art ticks
  // on the ground and 3 × 3 = 9 on walls. Idle returns the pose's own 7 ticks.
  const game::Look look{7, 0.5f, 1, 0};
  EXPECT_EQ(look.art_tick(CharacterKind::Dusko, Pose(PoseKind::Idle)), 7u);
  // Frame 3 of the six code-drawn run frames, four ticks each; three ticks
  // each on walls.
  EXPECT_EQ(look.art_tick(CharacterKind::Dusko, Pose(PoseKind::Run)), 12u);
  EXPECT_EQ(look.art_tick(CharacterKind::Dusko, Pose(PoseKind::WallRun)), 9u);
}

TEST(PixelGame, TheIntroTurnsEveryIdleFighterToItsFoe) {
  Game g = party({{CharacterKind::Dusko, pilot::Human{0}}, {CharacterKind::Dusko, pilot::Cpu{}}});
  // Both fighters are first turned away from each other, so the intro step has to turn them back.
  g.fighters[0].facing_right = g.fighters[0].mover.pos.x > g.fighters[1].mover.pos.x;
  g.fighters[1].facing_right = !g.fighters[0].facing_right;
  g.step_intro();
  EXPECT_EQ(g.ticks, 1u);
  // After one intro step, each fighter faces the side its foe stands on; a fighter at the same x
  // faces right.
  EXPECT_EQ(g.fighters[0].facing_right, g.fighters[0].mover.pos.x <= g.fighters[1].mover.pos.x);
  EXPECT_EQ(g.fighters[1].facing_right, g.fighters[1].mover.pos.x <= g.fighters[0].mover.pos.x);
}

// ---- Events, effects and the super cut ----

TEST(PixelGame, EffectsAndSoundsKeepOnlyTheNewest) {
  Game g = dummies(2);
  // Queues 500 bursts whose sizes are 0 to 499, so an effect's size shows which burst it came
  // from.
  for (int i = 0; i < 500; ++i) g.events.cue(cue::Burst{{1, 2, 3, 4}, static_cast<float>(i), {}});
  for (int i = 0; i < 300; ++i) g.events.sound(static_cast<std::uint8_t>(i % 200), static_cast<float>(i));
  g.flush_events();
  ASSERT_EQ(g.effects.size(), game::MAX_EFFECTS);
  // The oldest bursts are dropped. The first kept one has size 116, which puts MAX_EFFECTS at 500
  // − 116 = 384.
  EXPECT_EQ(g.effects.front().size, 116.0f);
  EXPECT_EQ(g.effects.back().size, 499.0f);
  ASSERT_EQ(g.sounds.size(), game::MAX_SOUNDS);
  // Likewise, the first kept sound came from x = 44 of 300, which puts MAX_SOUNDS at 256. Flushing
  // empties the event queue.
  EXPECT_EQ(std::get<zorv_core::fight::event::Sound>(g.sounds.front()).x, 44.0f);
  EXPECT_TRUE(g.events.empty());
}

TEST(PixelGame, ASuperCutFreezesEverythingButItself) {
  Game g = dummies(2);
  // Puts the target 1.5 units away and fills the attacker's energy, so the super cut can start.
  g.fighters[1].mover.pos = g.fighters[0].mover.pos + game::Vec{1.5f, 0.0f};
  g.fighters[0].energy = 100.0f;
  ASSERT_TRUE(zorv_core::fight::super_cut::SuperCut::ready(g.fighters[0], g.fighters[1]));
  zorv_core::fight::combat::Feedback fb;
  g.super_cut = zorv_core::fight::super_cut::SuperCut::start(g.fighters, 0, 1, g.events, fb);
  g.flush_events();
  g.effects.push_back(effects::Effect::from(cue::Burst{{1, 2, 3, 4}, 1.0f, {}}));
  const auto before = g.effects.back();
  g.shake = 10.0f;
  const auto looks = g.looks;
  int steps = 0;
  // The 200-step limit ends the loop even if the super cut never finishes.
  while (g.super_cut && steps < 200) {
    const float hp = g.fighters[1].hp;
    step(g);
    ++steps;
    if (g.super_cut) {
      // During the cut, effects, shake, looks and the target's health stay exactly as they were;
      // only the cut advances.
      ASSERT_EQ(g.effects.back(), before);
      ASSERT_EQ(g.shake, 10.0f);
      ASSERT_EQ(g.looks, looks);
      ASSERT_EQ(g.fighters[1].hp, hp);
    }
  }
  // The 23 frames of 1/24 s last 23 / 24 × 60 ≈ 57.5 steps, so the cut ends on step 58.
  EXPECT_EQ(steps, 58);  // 23 frames of 1/24 s
  EXPECT_LT(g.fighters[1].hp, 250.0f);  // the blast landed
  EXPECT_GE(g.shake, 28.0f);
  // The cut must have queued exactly two centred sounds with this id.
  const auto beats = std::count_if(g.sounds.begin(), g.sounds.end(), [](const game::QueuedSound& s) {
    const auto* c = std::get_if<zorv_core::fight::event::CentredSound>(&s);
    return c && c->id == 28;
  });
  EXPECT_EQ(beats, 2);
}

TEST(PixelGame, APlayerStartsASuperWithSpecialAndAFreshAttack) {
  zorv_core::intent::Keys keys;
  keys.special = true;
  keys.attack = true;
  for (const bool attack_held_before : {true, false}) {
    Game g = Game::demo().value();
    g.fighters[1].mover.pos = g.fighters[0].mover.pos + game::Vec{1.5f, 0.0f};
    g.fighters[0].energy = 100.0f;
    // A super starts only on a fresh attack press. With attack already held on the previous tick,
    // special plus attack does nothing.
    g.held_keys[0].attack = attack_held_before;
    g.shake_offset = game::Vec{0.1f, 0.1f};
    g.tick(keys);
    ASSERT_EQ(g.super_cut.has_value(), !attack_held_before);
    if (g.super_cut) {
      EXPECT_EQ(g.super_cut->attacker, 0u);
      EXPECT_EQ(g.super_cut->target, 1u);
      // Starting the super spends all of the attacker's energy.
      EXPECT_EQ(g.fighters[0].energy, 0.0f);
    }
  }
}

// ---- Camera ----

// How a player fared in the camera's view over a run of steps while it
// stood.
struct Framing {
  int outside = 0;  // steps with part of the player's body outside the view
  int beyond = 0;   // steps the player was lower than the view may go
  int falling = 0;  // steps the player fell faster than 10 units a second
};

// A player on the first arcade stage against a computer, over `steps`
// steps: it runs after its foe, runs off at random, jumps, drops through
// platforms and stands idle, in stretches of a third to one and a half
// seconds. Every knockout starts the match over.
Framing frame_a_player(int steps, const std::function<void(const Game&)>& seen = {}) {
  // Plays on the first arcade stage's map and keeps a parsed copy of it.
  const auto area = zorv_core::arcade::LADDER[0].area_ref();
  const level::Level stage = level::Level::parse(zorv_core::world::area(area).map_or_fallback()).value();
  // Each restart clones the kept stage, so every match after a knockout begins on the same layout
  // and difficulty.
  const auto start = [&] {
    const std::vector<std::pair<CharacterKind, Pilot>> pairs{{CharacterKind::Dusko, pilot::Human{0}},
                                                             {CharacterKind::TurboMechaKestri, pilot::Cpu{}}};
    return Game::party(stage.clone(), pairs).with_difficulty(3);
  };
  Game g = start();
  // The driver has its own fixed-seed generator, so the sequence of behaviours repeats from run to
  // run.
  zorv_core::math::Rng rng(2463534242u);
  const auto draw = [&rng](std::uint32_t n) { return rng.next() % n; };
  Framing out;
  int left = 0;
  std::uint32_t doing = 0;
  for (int i = 0; i < steps; ++i) {
    // When a stretch runs out, it picks one of six behaviours and a length of 20 to 89 steps. The
    // default branch takes both 5 and draws above it.
    if (left-- <= 0) {
      doing = draw(6);
      left = 20 + static_cast<int>(draw(70));
    }
    const auto& me = g.fighters[0];
    zorv_core::intent::Keys k;
    switch (doing) {
      case 0: break;  // idle
      case 1: k.right = true; break;
      case 2: k.left = true; break;
      case 3:  // after the foe, jumping now and then
        k.right = g.fighters[1].mover.pos.x > me.mover.pos.x;
        k.left = !k.right;
        // Jump is held for 2 of every 25 steps. These taps make the player jump again and again,
        // rather than holding jump down.
        k.jump = left % 25 < 2;
        break;
      case 4:  // through the platforms below
        k.down = true;
        k.jump = left % 10 < 2;
        break;
      default:  // up and away
        k.jump = left % 18 < 2;
        k.right = draw(2) == 0;
        break;
    }
    g.tick(k);
    // Drains the queued sounds the way the shell does, so they never pile up.
    g.sounds.clear();
    if (seen) seen(g);
    const auto& f = g.fighters[0];
    const game::Vec lo = g.camera.top_left();
    const game::Vec hi = lo + g.camera.view_size();
    // A small tolerance, so a body lying exactly on the view's edge is not counted as outside
    // through float rounding.
    constexpr float e = 1e-4f;
    const bool shown = f.mover.pos.x - f.mover.half_w >= lo.x - e && f.mover.pos.x + f.mover.half_w <= hi.x + e &&
                       f.mover.pos.y - f.mover.half_h >= lo.y - e && f.mover.pos.y + f.mover.half_h <= hi.y + e;
    // The order of checks matters. A knocked-out player is skipped. One whose feet are more than 2
    // units below the level counts as beyond. Only otherwise does being out of view count as
    // outside.
    if (f.hp <= 0.0f) {
      // Knocked out, it is no longer the one the camera keeps.
    } else if (f.mover.pos.y + f.mover.half_h > static_cast<float>(g.level.height()) + 2.0f) {
      ++out.beyond;
    } else if (!shown) {
      ++out.outside;
    }
    if (f.mover.vel.y > 10.0f) ++out.falling;
    // Any knockout replaces the match with a fresh one, so the player keeps moving for all the
    // steps.
    if (std::holds_alternative<outcome::Knockout>(g.outcome)) g = start();
  }
  return out;
}

// Pictures of the first fall of a run that lasts half a second: its last
// three frames of every sixth step, and the frame of the landing.
struct FallPictures {
  // streak counts consecutive falling steps. frames holds at most three snapshots, taken on every
  // sixth of those steps.
  int streak = 0;
  bool written = false;
  std::vector<zorv_pixel::renderer::Canvas> frames;

  void operator()(const Game& g) {
    if (written) return;
    const bool falling = g.fighters[0].mover.vel.y > 10.0f;
    if (falling) {
      if (++streak % 6 == 0) {
        // Drops the oldest snapshot to keep only the latest three.
        if (frames.size() == 3) frames.erase(frames.begin());
        frames.push_back(view::View::draw_sized_world(g, 640, 352));
      }
      return;
    }
    // Only a fall of at least 30 steps, half a second, is saved, together with its landing frame,
    // and only the first such fall. Shorter falls are thrown away when they end.
    if (streak >= 30) {
      frames.push_back(view::View::draw_sized_world(g, 640, 352));
      for (std::size_t i = 0; i < frames.size(); ++i) {
        zorv_pixel_dev::save_canvas("camera/fall-" + std::to_string(i + 1), frames[i]);
      }
      written = true;
    }
    streak = 0;
    frames.clear();
  }
};

TEST(PixelGame, TheCameraKeepsAFallingPlayerInView) {
  zorv_pixel_test::CodeArt art;
  FallPictures pictures;
  // std::ref makes the std::function call this very object rather than a copy, so `written` can be
  // checked afterwards.
  const Framing f = frame_a_player(5000, std::ref(pictures));
  EXPECT_TRUE(pictures.written);
  // The run does fall: off ledges and through platforms.
  EXPECT_GT(f.falling, 200);
  EXPECT_EQ(f.outside, 0);
  EXPECT_EQ(f.beyond, 0);
}

// ---- Determinism ----

// A digest of what a match step changes.
std::uint64_t digest(const Game& g) {
  // FNV-1a over the raw bytes of the chosen fields. Any change of bits in a float, even one too
  // small to see, changes the digest.
  std::uint64_t h = 1469598103934665603ULL;
  const auto mix = [&h](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  };
  for (const auto& f : g.fighters) {
    const float v[] = {f.mover.pos.x, f.mover.pos.y, f.mover.vel.x, f.mover.vel.y, f.hp, f.energy, f.heat};
    mix(v, sizeof v);
  }
  for (const auto& e : g.effects) {
    const float v[] = {e.position.x, e.position.y, e.age, e.size};
    mix(v, sizeof v);
  }
  const std::uint32_t state = g.rng.state();
  mix(&state, sizeof state);
  // The lengths of the queues are mixed in too, so that queues of different length with the same
  // contents still give different digests.
  const std::size_t counts[] = {g.effects.size(), g.sounds.size(), g.projectiles.size(), g.pickups.items.size()};
  mix(counts, sizeof counts);
  const float cam[] = {g.camera.position.x, g.camera.position.y, g.camera.zoom, g.shake_offset.x};
  mix(cam, sizeof cam);
  return h;
}

// A player who runs right, jumps and attacks in a fixed rhythm against a
// computer, with digests along the way.
std::vector<std::uint64_t> scripted_match(int steps) {
  Game g = party({{CharacterKind::Dusko, pilot::Human{0}}, {CharacterKind::Gravok, pilot::Cpu{}}});
  // with_difficulty takes the match by value, which is why it is moved in and assigned back.
  g = std::move(g).with_difficulty(5);
  std::vector<std::uint64_t> digests;
  for (int i = 0; i < steps; ++i) {
    zorv_core::intent::Keys k;
    // Every key depends only on the step number, so both runs feed identical input.
    k.right = (i / 90) % 2 == 0;
    k.left = !k.right && i % 7 < 3;
    k.jump = i % 45 < 3;
    k.attack = i % 11 == 0;
    k.special = i % 97 < 20;
    g.tick(k);
    // One digest every hundred steps: twelve over 1200 steps.
    if (i % 100 == 99) digests.push_back(digest(g));
  }
  return digests;
}

TEST(PixelGame, AScriptedMatchIsDeterministic) {
  const auto a = scripted_match(1200);
  const auto b = scripted_match(1200);
  EXPECT_EQ(a, b);
  // The digests do move along.
  for (std::size_t i = 1; i < a.size(); ++i) EXPECT_NE(a[i], a[i - 1]);
}

TEST(PixelGame, FourComputersFightToAnEndWithinTheCaps) {
  Game g = party({{CharacterKind::Dusko, pilot::Cpu{}},
                  {CharacterKind::Kestri, pilot::Cpu{}},
                  {CharacterKind::Tamble, pilot::Cpu{}},
                  {CharacterKind::Vorsk, pilot::Cpu{}}});
  g = std::move(g).with_difficulty(5);
  int steps = 0;
  // The cap is 60 × 240 steps, four minutes at 60 steps a second. The caps on effects and sounds
  // are checked after every step.
  for (; steps < 60 * 240 && !std::holds_alternative<outcome::Knockout>(g.outcome); ++steps) {
    step(g);
    ASSERT_LE(g.effects.size(), game::MAX_EFFECTS);
    ASSERT_LE(g.sounds.size(), game::MAX_SOUNDS);
    g.sounds.clear();  // the shell drains them every step
  }
  ASSERT_TRUE(std::holds_alternative<outcome::Knockout>(g.outcome)) << steps << " steps";
  // A four-fighter match ends with exactly three fighters out. The winner is the one left, and the
  // loser is among those out.
  EXPECT_EQ(std::count(g.eliminated.begin(), g.eliminated.end(), true), 3);
  const auto ko = std::get<outcome::Knockout>(g.outcome);
  EXPECT_FALSE(g.eliminated[ko.winner]);
  EXPECT_TRUE(g.eliminated[ko.loser]);
}

}  // namespace
