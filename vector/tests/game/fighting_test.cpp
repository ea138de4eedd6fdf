/*
 * Drives whole matches and single fighting steps to check knockouts, eliminations, the boss's
 * second life, hit stop, super-cut input and floor crashes. Tests either tick the game with
 * scripted keys through the fixture's hold and release, or set hp, positions or flags by hand and
 * call update_fighting with empty inputs. sounds drains pending audio emissions into their ids.
 * bursts counts burst effects by parameter, which lets the tests tell an elimination (110) from a
 * match-ending knockout (120).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "support/game_fixture.hpp"
#include "zorv_core/fight/boss.hpp"

namespace {

using namespace game_fixture;
using zorv_vector::game::Vec;

std::vector<std::uint8_t> sounds(Game& g) {
  std::vector<std::uint8_t> ids;
  for (const auto& e : g.app.audio.take_emissions()) ids.push_back(e.id);
  return ids;
}

// Only bursts of this one colour and this exact parameter count, so other bursts made in the same
// step leave the totals alone.
std::size_t bursts(const Game& g, float parameter) {
  return static_cast<std::size_t>(std::count_if(g.effects.begin(), g.effects.end(), [&](const auto& e) {
    return e.kind == zorv_vector::effects::KIND_BURST && e.parameter == parameter &&
           e.colour == zorv_vector::effects::Colour{1.0f, 220.0f / 255.0f, 140.0f / 255.0f, 1.0f};
  }));
}

// The arcade's first stage, played by scripted keys: the player walks at
// the rival and strikes every few steps until one of them is knocked out,
// against the stage's computer.
TEST(FightingStep, AnArcadeMatchPlaysFromItsSetUpToAKnockout) {
  Game g = scripted_game();
  g.app.mode = Mode::Arcade;
  g.app.arcade_kind = CharacterKind::Gravok;
  g.app.arcade_stage = 0;
  g.app.phase = Phase::WorldSelect;
  g.app.fade_to(Phase::Talk);
  // Gives the fade up to 60 steps; the loop stops on the first step that is in Talk with no
  // transition left.
  for (int i = 0; i < 60 && (g.app.phase != Phase::Talk || g.app.transition); ++i) g.tick(STEP);
  ASSERT_EQ(g.app.phase, Phase::Talk);
  EXPECT_EQ(g.fighters[0].kind, CharacterKind::Gravok);
  // Two presses: the whole line, then on to the intro.
  for (const int press : {0, 1}) {
    (void)press;
    hold(g, Key::Enter);
    g.tick(STEP);
    release(g, Key::Enter);
    g.tick(STEP);
  }
  ASSERT_EQ(g.app.phase, Phase::Intro);
  // Short lives keep the test quick; the fight is otherwise the real one.
  for (auto& f : g.fighters) f.hp = 80.0f;
  g.app.reset_stats(std::array{80.0f, 80.0f});

  int steps = 0;
  int hits = 0;
  for (; steps < 20000 && g.app.phase != Phase::Knockout; ++steps) {
    const auto& me = g.fighters[0].mover.pos;
    const auto& foe = g.fighters[1].mover.pos;
    release(g, Key::KeyA);
    release(g, Key::KeyD);
    // Both direction keys are released before one is held, so the walk turns as soon as the foe
    // crosses over.
    hold(g, foe.x < me.x ? Key::KeyA : Key::KeyD);
    // Attack is held one step in eight and released otherwise, giving a fresh press every eighth
    // step instead of one long hold.
    if (steps % 8 == 0) {
      hold(g, Key::KeyJ);
    } else {
      release(g, Key::KeyJ);
    }
    const float hp = g.fighters[1].hp;
    g.tick(STEP);
    if (g.fighters[1].hp < hp) ++hits;
  }
  ASSERT_EQ(g.app.phase, Phase::Knockout) << "after " << steps << " steps";
  EXPECT_GT(hits, 0);
  EXPECT_GT(g.app.match_clock, 1.0f);
  const std::size_t loser = g.loser();
  EXPECT_LE(g.fighters[loser].hp, 0.0f);
  // With two fighters at indices 0 and 1, the winner is the other index from the loser.
  EXPECT_EQ(g.app.winner, 1 - loser);
  EXPECT_EQ(bursts(g, 120.0f), 1u);

  // The knockout gives way to the results or the continue screen.
  for (const Key k : {Key::KeyA, Key::KeyD, Key::KeyJ}) release(g, k);
  for (int i = 0; i < 400 && g.app.phase == Phase::Knockout; ++i) g.tick(STEP);
  EXPECT_TRUE(g.app.transition);
  // A knockout of the player at index 0 leads to Continue; a knockout of the rival leads to
  // Results.
  EXPECT_EQ(g.app.transition->to, loser == 1 ? Phase::Results : Phase::Continue);
}

TEST(FightingStep, TheSameInputsGiveTheSameMatchStepForStep) {
  const std::array kinds{CharacterKind::Pelton, CharacterKind::Umbrak, CharacterKind::Tamble,
                         CharacterKind::Vorsk};
  Game a = scripted_game();
  Game b = scripted_game();
  party_of_computers(a, kinds, 1, 0);
  // Both games come from the same scripted set-up and line-up, so any difference in their digests
  // comes from the update itself.
  party_of_computers(b, kinds, 1, 0);
  std::uint64_t last = 0;
  for (int i = 0; i < 600; ++i) {
    a.tick(STEP);
    b.tick(STEP);
    const std::uint64_t da = digest(a);
    // Stops at the first tick where the two games differ and names it.
    ASSERT_EQ(da, digest(b)) << "tick " << i;
    last = da;
  }
  EXPECT_NE(last, 0u);
  EXPECT_GT(a.clock, 5.0f);  // the clock stands still through super cuts

  // A different generator state is a different match.
  Game c = scripted_game();
  party_of_computers(c, kinds, 1, 0);
  // Only the generator state differs from game a, so a changed final digest shows that the match
  // draws on rng.
  c.rng = zorv_core::math::Rng(7);
  for (int i = 0; i < 600; ++i) c.tick(STEP);
  EXPECT_NE(digest(c), last);
}

TEST(FightingStep, APartyKnocksFightersOutOneByOneUntilOneIsLeft) {
  Game g = scripted_game();
  const std::array kinds{CharacterKind::Dusko, CharacterKind::Pelton, CharacterKind::Kestri};
  party_of_computers(g, kinds);
  sounds(g);

  g.fighters[2].hp = -1.0f;
  // A party ends only when one fighter is left, so with three fighters one elimination keeps the
  // phase at Fighting.
  g.update_fighting(STEP, {}, {});
  EXPECT_EQ(g.app.phase, Phase::Fighting);
  EXPECT_TRUE(g.eliminated[2]);
  EXPECT_EQ(bursts(g, 110.0f), 1u);
  EXPECT_EQ(bursts(g, 120.0f), 0u);
  EXPECT_EQ(sounds(g), (std::vector<std::uint8_t>{34}));
  EXPECT_GE(g.punch, 12.0f);

  // An eliminated fighter takes no part any more.
  const Vec out = g.fighters[2].mover.pos;
  // A fighter still being moved would leave `out` at this speed; a position that stays put shows
  // the eliminated fighter is skipped.
  g.fighters[2].mover.vel = Vec{500.0f, 0.0f};
  EXPECT_NE(g.nearest_foe(0), 2u);
  // The elimination set a hit stop, which would freeze every fighter and let the check pass for
  // the wrong reason.
  g.hit_stop = 0.0f;
  g.update_fighting(STEP, {}, {});
  EXPECT_EQ(g.fighters[2].mover.pos, out);

  g.fighters[0].hp = -1.0f;
  // Cleared again so this step runs instead of being frozen by hit stop.
  g.hit_stop = 0.0f;
  g.update_fighting(STEP, {}, {});
  EXPECT_EQ(g.app.phase, Phase::Knockout);
  EXPECT_EQ(g.app.winner, 1u);
  EXPECT_EQ(g.loser(), 0u);
  EXPECT_EQ(bursts(g, 110.0f), 2u);
  EXPECT_EQ(bursts(g, 120.0f), 1u);
  const auto heard = sounds(g);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 34), 2);
  // Unlike the elimination, the match-ending knockout sets a 0.3 hit stop and a 3.2 countdown.
  EXPECT_EQ(g.hit_stop, 0.3f);
  EXPECT_FLOAT_EQ(g.app.countdown, 3.2f);
}

TEST(FightingStep, EverybodyOutAtOnceCreditsTheLastOnesAttacker) {
  Game g = scripted_game();
  const std::array kinds{CharacterKind::Dusko, CharacterKind::Pelton, CharacterKind::Kestri};
  party_of_computers(g, kinds);
  // All three go down in one step; fighter 0 is handled first and eliminated, and fighter 1's
  // knockout then leaves one fighter.
  for (auto& f : g.fighters) f.hp = -1.0f;
  g.fighters[1].rival = 0;
  // Index 7 is beyond the three fighters and is capped at the last index, 2.
  g.fighters[2].rival = 7;  // beyond the line-up: capped
  g.update_fighting(STEP, {}, {});
  EXPECT_EQ(g.app.phase, Phase::Knockout);
  // Fighter 1's knockout leaves one fighter: the match ends there.
  EXPECT_EQ(g.app.winner, 2u);
  EXPECT_EQ(g.loser(), 1u);

  Game h = scripted_game();
  party_of_computers(h, kinds);
  // With fighter 0 already out, fighter 1 going down leaves only fighter 2, whatever its rival
  // says.
  h.eliminated[0] = true;
  h.fighters[1].hp = -1.0f;
  h.fighters[2].hp = -1.0f;
  h.fighters[2].rival = 7;
  h.update_fighting(STEP, {}, {});
  EXPECT_EQ(h.app.winner, 2u);  // the only one left
  EXPECT_EQ(h.loser(), 1u);

  // The last one standing going down leaves nobody: its attacker wins,
  // capped at the last fighter.
  Game k = scripted_game();
  party_of_computers(k, kinds);
  k.eliminated[0] = true;
  k.eliminated[1] = true;
  k.fighters[2].hp = -1.0f;
  k.fighters[2].rival = 7;
  // Nobody is left, so the winner comes from fighter 2's rival, 7, capped to index 2: winner and
  // loser are the same fighter.
  k.update_fighting(STEP, {}, {});
  EXPECT_EQ(k.app.phase, Phase::Knockout);
  EXPECT_EQ(k.app.winner, 2u);
  EXPECT_EQ(k.loser(), 2u);
}

TEST(FightingStep, TwoFightersDownInOneStepKnockOutOnlyTheFirst) {
  Game g = scripted_game();
  versus(g, CharacterKind::Dusko, CharacterKind::Kestri);
  g.fighters[0].hp = -1.0f;
  g.fighters[1].hp = -1.0f;
  // The lower index is handled first and ends the match, so fighter 1 is named winner despite its
  // own hp.
  g.update_fighting(STEP, {}, {});
  EXPECT_EQ(g.app.phase, Phase::Knockout);
  EXPECT_EQ(g.app.winner, 1u);
  EXPECT_EQ(g.loser(), 0u);
  EXPECT_EQ(bursts(g, 120.0f), 1u);
}

TEST(FightingStep, TheBossSurvivesItsFirstKnockoutAndFailsOnTheSecond) {
  Game g = scripted_game();
  g.app.mode = Mode::Arcade;
  g.app.arcade_kind = CharacterKind::Dusko;
  g.app.arcade_stage = 11;
  // start_match builds g.boss for stage 11; the phase is forced to Fighting to skip the intro.
  g.start_match();
  g.app.phase = Phase::Fighting;
  ASSERT_TRUE(g.boss);

  g.fighters[1].hp = -1.0f;
  // The first knockout is absorbed: hp comes back above zero and overdrive switches on instead of
  // the match ending.
  g.update_fighting(STEP, {}, {});
  EXPECT_EQ(g.app.phase, Phase::Fighting);
  EXPECT_GT(g.fighters[1].hp, 0.0f);
  EXPECT_TRUE(g.boss->overdrive);
  EXPECT_GE(g.punch, 18.0f);
  EXPECT_GE(g.hit_stop, 0.25f);
  ASSERT_TRUE(g.boss->talk);
  EXPECT_EQ(g.boss->talk->line.text, "Damage... critical. Overriding limiters. OVERDRIVE.");

  g.fighters[1].hp = -1.0f;
  // The hit stop from the first knockout must be cleared for this step to run.
  g.hit_stop = 0.0f;
  g.update_fighting(STEP, {}, {});
  EXPECT_EQ(g.app.phase, Phase::Knockout);
  EXPECT_EQ(g.app.winner, 0u);
  EXPECT_TRUE(g.boss->down);
  ASSERT_TRUE(g.boss->talk);
  EXPECT_EQ(g.boss->talk->line.text, "Systems... failing. This unit... will... return...");
}

TEST(FightingStep, HitStopFreezesEverythingButTheStatistics) {
  Game g = scripted_game();
  versus(g, CharacterKind::Dusko, CharacterKind::Kestri);
  g.fighters[0].mover.vel = Vec{300.0f, -200.0f};
  g.hit_stop = 0.05f;
  const auto fighters = g.fighters;
  g.update_fighting(STEP, {}, {});
  EXPECT_EQ(g.fighters, fighters);
  // Hit stop drops by one step while the match clock still advances, so the statistics keep
  // counting through the freeze.
  EXPECT_FLOAT_EQ(g.hit_stop, 0.05f - STEP);
  EXPECT_FLOAT_EQ(g.app.match_clock, STEP);
}

TEST(FightingStep, APlayersSuperCutNeedsAttackNewlyPressedWithSpecialHeld) {
  Game g = scripted_game();
  versus(g, CharacterKind::Dusko, CharacterKind::Kestri);
  g.fighters[1].mover.pos = g.fighters[0].mover.pos + Vec{120.0f, 0.0f};
  g.fighters[0].energy = 100.0f;
  g.fighters[1].energy = 0.0f;

  // Only from this tick on do the seats read match input; presses before it would not reach the
  // fighter.
  g.tick(STEP);  // the seats now read match input

  // Both pressed short of full energy, then held with it: no cut.
  g.fighters[0].energy = 99.0f;
  hold(g, Key::KeyK);
  hold(g, Key::KeyJ);
  g.tick(STEP);
  EXPECT_FALSE(g.super_cut);
  g.fighters[0].energy = 100.0f;
  // Energy is full now, but Attack was already down on the last step, so there is no new press and
  // no cut.
  g.tick(STEP);
  EXPECT_FALSE(g.super_cut);

  // Attack let go and pressed again while Special stays held.
  release(g, Key::KeyJ);
  g.tick(STEP);
  g.fighters[0].energy = 100.0f;
  // The foe is put back 120 apart, within reach, in case the ticks above moved either fighter.
  g.fighters[1].mover.pos = g.fighters[0].mover.pos + Vec{120.0f, 0.0f};
  hold(g, Key::KeyJ);
  g.tick(STEP);
  ASSERT_TRUE(g.super_cut);
  EXPECT_EQ(g.super_cut->attacker, 0u);
}

TEST(FightingStep, AComputerNeverStartsASuperCutInTraining) {
  Game g = scripted_game();
  g.app.mode = Mode::Training;
  g.start_match();
  g.app.phase = Phase::Fighting;
  g.fighters[1].mover.pos = g.fighters[0].mover.pos + Vec{120.0f, 0.0f};
  for (int i = 0; i < 200; ++i) {
    // Energy is refilled every step, so only the brain's idle flag, not a lack of energy, can hold
    // the cut back.
    g.fighters[1].energy = 100.0f;
    g.tick(STEP);
    ASSERT_FALSE(g.super_cut) << "step " << i;
  }

  // With its brain awake it does, sooner or later.
  g.computer_brain.idle = false;
  int steps = 0;
  for (; steps < 2000 && !g.super_cut; ++steps) {
    g.fighters[1].energy = 100.0f;
    g.fighters[1].mover.pos = g.fighters[0].mover.pos + Vec{120.0f, 0.0f};
    g.tick(STEP);
  }
  ASSERT_TRUE(g.super_cut);
  EXPECT_EQ(g.super_cut->attacker, 1u);
}

TEST(FightingStep, ACrashThatBreaksBlocksThrowsDebrisBackAndPausesTheFight) {
  Game g = scripted_game();
  versus(g, CharacterKind::Dusko, CharacterKind::Kestri);
  // A fighter in hit stun slammed into the floor.
  auto& f = g.fighters[0];
  f.hit_stun = 0.5f;
  f.mover.pos.y -= 20.0f;
  // y grows downward, so this is a fast fall onto the floor from 20 above, with hit stun so the
  // landing counts as a crash.
  f.mover.vel = Vec{0.0f, 3000.0f};
  f.mover.state = zorv_core::movement::MoveState::Air;
  // Allows up to five steps for the fall to reach the floor; the loop stops on the step whose
  // crash starts a hit stop.
  for (int i = 0; i < 5 && g.hit_stop <= 0.0f; ++i) g.update_fighting(STEP, {}, {});
  const auto debris = std::count_if(g.effects.begin(), g.effects.end(),
                                    [](const auto& e) { return e.kind == zorv_vector::effects::KIND_DEBRIS; });
  const auto scorch = std::count_if(g.effects.begin(), g.effects.end(),
                                    [](const auto& e) { return e.kind == zorv_vector::effects::KIND_SCORCH; });
  ASSERT_EQ(scorch, 1);
  EXPECT_GE(debris, 4);
  EXPECT_GT(g.hit_stop, 0.05f);
  EXPECT_GE(g.punch, 8.0f);
  // Thrown back up, away from the floor.
  for (const auto& e : g.effects) {
    if (e.kind == zorv_vector::effects::KIND_DEBRIS) {
      EXPECT_LT(e.velocity.y, 0.0f);
    }
  }
}

}  // namespace
