/*
 * Tests the computer-player logic in cpu_intent and its helpers. Each test builds fighters by
 * hand, runs one decision step with a seeded Rng, and checks both the returned Intent and how many
 * random draws the step took. Draw counts matter because the brawl passes one generator to both
 * brains, so one extra or missing draw shifts every later roll. draws_between measures them by
 * stepping a copy of the earlier generator until it equals the later one. The last test runs two
 * brains against each other through the arena fixture and compares digests, showing that a seed
 * replays exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "support/fighter_fixture.hpp"
#include "zorv_core/fight/ai.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/math.hpp"

namespace {

using zorv_core::fight::ai::Brain;
using zorv_core::fight::ai::brake_in_time;
using zorv_core::fight::ai::cpu_intent;
using zorv_core::fight::ai::tongue_range;
using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::Held;
using zorv_core::fight::fighter::Grab;
using zorv_core::intent::Intent;
using zorv_core::math::Rng;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;

// One step at 60 steps per second; expected timer values such as 0.6 - 50 x DT are computed from
// it.
constexpr float DT = 1.0f / 60.0f;
// Height at which stand puts every fighter; the 48 passed next to it in stand is the size that
// gaps below are multiplied by.
constexpr float FLOOR = 288.0f;

// A fighter standing on the floor line at x.
Fighter stand(CharacterKind kind, std::size_t seat, float x) { return Fighter(kind, seat, x, FLOOR, true, 48.0f); }

// How many draws lie between two states of a generator (at most 64).
int draws_between(Rng before, const Rng& after) {
  // Starts at zero, so equal generators give 0, and each miss advances the copy by one draw. A
  // result of -1 means the later state was not reached within 64 draws, which makes any count
  // assertion fail.
  for (int n = 0; n <= 64; ++n) {
    if (before == after) return n;
    before.next();
  }
  return -1;
}

// The table pins the skill mapping, clamping at both ends. Skills 0 and 0.1 give the same floor
// values, and 1.5 and 2.0 both give limit 4, super chance 0.1 and pursue chance 1.0. In between,
// super chance is 0.08 x skill and pursue chance 0.7 x skill, so 0.6 gives 0.048 and 0.42. The
// combo limit steps 1, 2, 3, 4 across the rows.
TEST(Brain, DerivedChancesAndComboLimit) {
  struct Case {
    float skill;
    std::uint8_t combo_limit;
    float super_chance;
    float pursue_chance;
  };
  const Case cases[] = {
      {0.0f, 1, 0.01f, 0.1f},   {0.1f, 1, 0.01f, 0.1f},  {0.3f, 1, 0.024f, 0.21f}, {0.45f, 2, 0.036f, 0.315f},
      {0.6f, 3, 0.048f, 0.42f}, {0.75f, 3, 0.06f, 0.525f}, {0.9f, 4, 0.072f, 0.63f}, {1.5f, 4, 0.1f, 1.0f},
      {2.0f, 4, 0.1f, 1.0f},
  };
  for (const Case& c : cases) {
    const Brain brain = Brain::with_skill(c.skill);
    EXPECT_EQ(brain.combo_limit(), c.combo_limit) << c.skill;
    EXPECT_FLOAT_EQ(brain.super_chance(), c.super_chance) << c.skill;
    EXPECT_FLOAT_EQ(brain.pursue_chance(), c.pursue_chance) << c.skill;
  }
  // Starting timers for skill 0.6; the pursuit test relies on a fresh brain's nonzero timers to
  // keep other rolls from drawing on a first step.
  const Brain fresh = Brain::with_skill(0.6f);
  EXPECT_EQ(fresh.decide_timer, 0.6f);
  EXPECT_EQ(fresh.dash_cooldown, 1.0f);
  EXPECT_EQ(fresh.jump_cooldown, 0.0f);
  EXPECT_FALSE(fresh.idle);
}

// An idle brain must return the empty Intent and leave both itself and the generator exactly as
// they were, so both are compared against copies taken before the call.
TEST(Brain, IdleBrainDoesNothingAndDrawsNothing) {
  Brain brain = Brain::with_skill(0.9f);
  brain.idle = true;
  const Brain before = brain;
  Rng rng(7);
  const Fighter me = stand(CharacterKind::Dusko, 0, 100.0f);
  const Fighter foe = stand(CharacterKind::Kestri, 1, 140.0f);
  EXPECT_EQ(cpu_intent(brain, me, foe, rng, DT), Intent{});
  EXPECT_EQ(brain, before);
  EXPECT_EQ(rng, Rng(7));
}

// Whether the fighter is held or is holding, each step takes exactly two unit draws, and the test
// replays them on a copy to predict the keys. Held, it attacks under 0.35 x skill and jumps under
// 0.2 x skill (0.315 and 0.18 at skill 0.9). Holding, it attacks under 0.15 and presses up under
// 0.5.
TEST(Brain, HeldOrHoldingDrawsExactlyTwicePerStep) {
  const Fighter foe = stand(CharacterKind::Kestri, 1, 140.0f);
  Fighter held = stand(CharacterKind::Dusko, 0, 100.0f);
  held.held = Held{1, 0};
  Fighter holding = stand(CharacterKind::Dusko, 0, 100.0f);
  holding.grab = Grab{1, 0.8f, 2};

  for (const Fighter* me : {&held, &holding}) {
    Brain brain = Brain::with_skill(0.9f);
    Rng rng(12345);
    for (int step = 0; step < 50; ++step) {
      const Rng before = rng;
      Rng replay = rng;
      const float a = replay.unit();
      const float b = replay.unit();
      const Intent got = cpu_intent(brain, *me, foe, rng, DT);
      // ASSERT rather than EXPECT: once the count is off, every later prediction replays the wrong
      // draws.
      ASSERT_EQ(draws_between(before, rng), 2) << step;
      Intent want;
      if (me->held) {
        want.attack = a < 0.35f * 0.9f;
        want.jump = b < 0.2f * 0.9f;
      } else {
        want.attack = a < 0.15f;
        want.up = b < 0.5f;
      }
      EXPECT_EQ(got, want) << step;
    }
    // The timers ran all the same.
    EXPECT_FLOAT_EQ(brain.decide_timer, 0.6f - 50.0f * DT);
  }
}

// The seed search keeps the first unit draw at or above pursue_chance, so any roll made declines,
// and the draw count alone shows whether the roll happened. The last part inverts the search to
// find a seed that pursues.
TEST(Brain, PursuitIsRolledOnceAndOnlyBeyondItsDistance) {
  // Each case: the gap to an open foe and the draws the pursuit check makes
  // before anything else could draw (the far foe is open, so the near
  // branch runs; a fresh brain's timers keep the rest from drawing there).
  struct Case {
    float gap;
    bool window;
    int draws;
  };
  // 85 is inside 1.875 x 48 = 90, so no roll even with a window; 192 is beyond it but needs a
  // nonzero pursue_window to roll.
  const Case cases[] = {
      {85.0f, true, 0},  // within 1.875 sizes: no roll
      {4.0f * 48.0f, false, 0}, // no window
      {4.0f * 48.0f, true, 1},
  };
  for (const Case& c : cases) {
    Fighter me = stand(CharacterKind::Dusko, 0, 100.0f);
    me.pursue_window = c.window ? 0.5f : 0.0f;
    Fighter foe = stand(CharacterKind::Kestri, 1, 100.0f + c.gap);
    // Hit stun is what makes the foe open here; the final case uses crash instead and still
    // pursues.
    foe.hit_stun = 0.5f;
    Brain brain = Brain::with_skill(0.9f);
    brain.jump_cooldown = 5.0f;  // no jump rolls
    // Find a seed whose first draw does not take the pursuit, so the
    // pursuit is the only roll that can happen.
    std::uint32_t seed = 1;
    while (Rng(seed).unit() < brain.pursue_chance()) seed += 2;
    Rng rng(seed);
    const Intent got = cpu_intent(brain, me, foe, rng, DT);
    EXPECT_EQ(draws_between(Rng(seed), rng), c.draws) << c.gap;
    EXPECT_FALSE(got.pursue);
    if (c.window) {
      EXPECT_EQ(got.axis, 1.0f) << "a declined pursuit still walks at the open foe";
    }
  }
  // A roll under the chance pursues.
  Fighter me = stand(CharacterKind::Dusko, 0, 100.0f);
  me.pursue_window = 0.5f;
  Fighter foe = stand(CharacterKind::Kestri, 1, 300.0f);
  foe.crash = 0.2f;
  Brain brain = Brain::with_skill(0.9f);
  std::uint32_t seed = 1;
  while (!(Rng(seed).unit() < brain.pursue_chance())) seed += 2;
  Rng rng(seed);
  Intent want;
  want.pursue = true;
  // A taken pursuit sets only pursue: the whole Intent equals one with just that flag.
  EXPECT_EQ(cpu_intent(brain, me, foe, rng, DT), want);
}

// Against a foe in hit stun within reach, a skill-0.6 brain strikes on each of three steps without
// a draw, setting decide_timer to 0.05 and counting combo up to its limit of 3. A fourth call
// holds the count at 3, and the count returns to 0 only once the foe's hit stun is gone.
TEST(Brain, ComboStopsAtItsLimitAndResetsWhenTheFoeRecovers) {
  const Fighter me = stand(CharacterKind::Dusko, 0, 100.0f);
  Fighter foe = stand(CharacterKind::Kestri, 1, 130.0f);
  foe.hit_stun = 1.0f;
  Brain brain = Brain::with_skill(0.6f);  // limit 3
  Rng rng(99);
  for (int strike = 1; strike <= 3; ++strike) {
    const Intent got = cpu_intent(brain, me, foe, rng, DT);
    EXPECT_TRUE(got.attack);
    EXPECT_TRUE(got.up) << "a grounded combo launches";
    // A small forward push of 0.1 towards the foe on the right.
    EXPECT_EQ(got.axis, 0.1f);
    EXPECT_EQ(brain.combo, strike);
    EXPECT_EQ(brain.decide_timer, 0.05f);
  }
  EXPECT_EQ(rng, Rng(99)) << "the combo draws nothing";
  cpu_intent(brain, me, foe, rng, DT);
  EXPECT_EQ(brain.combo, 3);
  foe.hit_stun = 0.0f;
  cpu_intent(brain, me, foe, rng, DT);
  EXPECT_EQ(brain.combo, 0);
}

// A foe held by another seat counts as a combo target. In the air, the first two strikes aim up
// and the third, with two strikes in, aims down.
TEST(Brain, AirborneComboAimsDownOnceTwoStrikesAreIn) {
  Fighter me = stand(CharacterKind::Dusko, 0, 100.0f);
  me.mover.state = MoveState::Air;
  Fighter foe = stand(CharacterKind::Kestri, 1, 130.0f);
  foe.held = Held{2, 0};
  Brain brain = Brain::with_skill(0.9f);
  Rng rng(3);
  EXPECT_TRUE(cpu_intent(brain, me, foe, rng, DT).up);
  EXPECT_TRUE(cpu_intent(brain, me, foe, rng, DT).up);
  const Intent third = cpu_intent(brain, me, foe, rng, DT);
  EXPECT_FALSE(third.up);
  EXPECT_TRUE(third.down);
}

TEST(Brain, HopsAwayFromAForwardSpecialPastTheReactionTime) {
  const Fighter me = stand(CharacterKind::Dusko, 0, 100.0f);
  Fighter foe = stand(CharacterKind::Pelton, 1, 200.0f);
  const auto special = zorv_core::fight::attack::forward_special(foe.kind).kind;
  const float windup = zorv_core::fight::attack::row(special).windup;
  // Keeps 0.065 inside this kind's windup, so the foe is still winding up when the brain looks.
  ASSERT_GT(windup, 0.07f);
  foe.attack = ActiveAttack{0.065f, special, false};  // past 0.42 - 0.4 x 0.9 = 0.06
  Brain brain = Brain::with_skill(0.9f);
  Rng rng(5);
  const Intent got = cpu_intent(brain, me, foe, rng, DT);
  // -1 is away from the foe, which stands at larger x.
  EXPECT_EQ(got.axis, -1.0f);
  EXPECT_TRUE(got.jump);
  EXPECT_TRUE(got.jump_held);
  EXPECT_EQ(brain.jump_hold, 0.3f);
  EXPECT_EQ(brain.jump_cooldown, 0.6f);
  EXPECT_EQ(rng, Rng(5));

  // Before the reaction time the foe is calm: no hop.
  foe.attack->time = 0.05f;
  Brain calm = Brain::with_skill(0.9f);
  // A fresh brain is needed because the first one now carries a 0.6 jump cooldown that would block
  // a jump regardless of the foe.
  EXPECT_FALSE(cpu_intent(calm, me, foe, rng, DT).jump);
}

// With the foe 20 sizes right and 5 sizes higher, and no energy to roll a warp, the brain runs
// right, jumps with a 0.35 hold and sets slide, all without touching the generator.
TEST(Brain, FarBelowAFoeHighAboveItJumpsWithoutRolling) {
  Fighter me = stand(CharacterKind::Dusko, 0, 100.0f);
  me.energy = 0.0f;  // no warp roll
  Fighter foe = stand(CharacterKind::Kestri, 1, 100.0f + 20.0f * 48.0f);
  // y grows downward, so subtracting raises the foe.
  foe.mover.pos.y -= 5.0f * 48.0f;
  Brain brain = Brain::with_skill(0.5f);
  Rng rng(11);
  const Intent got = cpu_intent(brain, me, foe, rng, DT);
  EXPECT_EQ(rng, Rng(11));
  EXPECT_EQ(got.axis, 1.0f);
  EXPECT_TRUE(got.jump);
  EXPECT_TRUE(got.jump_held);
  EXPECT_TRUE(got.slide);
  EXPECT_FALSE(got.down);
  EXPECT_EQ(brain.jump_hold, 0.35f);
  EXPECT_EQ(brain.jump_cooldown, 0.35f);
}

// Tamble reaches with its tongue only inside a horizontal gap under about 3.42 sizes (3 passes,
// 3.5 fails) and a vertical offset of 0.5 half heights (1.01 fails). It also fails with 17 energy,
// during any attack, for any other kind, or while tongue_cooldown is positive.
TEST(Brain, TongueRangeOfTamble) {
  struct Case {
    CharacterKind kind;
    float adx;  // in sizes
    float dy;   // in half heights
    float energy;
    bool attacking;
    bool want;
  };
  const Case cases[] = {
      {CharacterKind::Tamble, 3.0f, 0.5f, 20.0f, false, true},   // 3 < 3.4210527 sizes
      {CharacterKind::Tamble, 3.5f, 0.5f, 20.0f, false, false},
      {CharacterKind::Tamble, 3.0f, 1.01f, 20.0f, false, false},
      {CharacterKind::Tamble, 3.0f, 0.5f, 17.0f, false, false},
      {CharacterKind::Tamble, 3.0f, 0.5f, 20.0f, true, false},   // an attack in its windup
      {CharacterKind::Dusko, 3.0f, 0.5f, 20.0f, false, false},
  };
  for (const Case& c : cases) {
    Fighter me = stand(c.kind, 0, 100.0f);
    me.energy = c.energy;
    if (c.attacking) me.attack = ActiveAttack{0.0f, zorv_core::fight::attack::AttackKind::Jab, false};
    // The vertical offset is scaled by the fighter's own half height, so cases stay valid whatever
    // its body size.
    EXPECT_EQ(tongue_range(me, c.adx * 48.0f, c.dy * me.mover.half_h), c.want) << c.adx << " " << c.dy;
  }
  Fighter cooling = stand(CharacterKind::Tamble, 0, 100.0f);
  cooling.energy = 20.0f;
  cooling.tongue_cooldown = 0.1f;
  // 144 is 3 sizes, well inside range, so only the cooldown can refuse.
  EXPECT_FALSE(tongue_range(cooling, 144.0f, 0.0f));
}

TEST(Brain, BrakesInTimeOnlyWhenARunWouldOvershoot) {
  // Dusko: run 600, brake 5600; at 1000 towards the foe the stopping gap is
  // 110 + 50 + 53.57 = 213.57.
  struct Case {
    float speed;
    float gap;
    bool grounded;
    float axis;
  };
  // Only the first case brakes (axis zeroed): 200 is inside the 213.57 stopping gap. At 230 there
  // is room to spare. At 500, which is not over the run speed, in the air, or moving away, the
  // axis is left at 1.
  const Case cases[] = {
      {1000.0f, 200.0f, true, 0.0f},
      {1000.0f, 230.0f, true, 1.0f},
      {500.0f, 50.0f, true, 1.0f},  // not above the run speed
      {1000.0f, 200.0f, false, 1.0f},
      {-1000.0f, 50.0f, true, 1.0f},  // running away
  };
  for (const Case& c : cases) {
    Fighter me = stand(CharacterKind::Dusko, 0, 100.0f);
    me.mover.vel.x = c.speed;
    if (!c.grounded) me.mover.state = MoveState::Air;
    Intent intent;
    intent.axis = 1.0f;
    brake_in_time(me, c.gap, 1.0f, intent);
    EXPECT_EQ(intent.axis, c.axis) << c.speed << " " << c.gap;
  }
}

// Two computer fighters on a room, stepped as a match steps them (without
// melee): they close in and start attacks, never press the keys a brain
// leaves alone, and replay exactly from the same seed.
std::uint64_t brawl(std::uint32_t seed, int* attacks) {
  fixture::Arena arena(fixture::room(24, 8));
  arena.place(CharacterKind::Dusko, 2, 9);
  arena.place(CharacterKind::Tamble, 21, 9, false);
  // Different skills give the two sides different combo limits and chances within one run.
  Brain brains[2] = {Brain::with_skill(0.9f), Brain::with_skill(0.6f)};
  // One generator shared by both brains, always asked in seat order 0 then 1, so that call order
  // is part of what must replay.
  Rng rng(seed);
  *attacks = 0;
  for (int step = 0; step < 600; ++step) {
    Intent intents[2];
    for (std::size_t i = 0; i < 2; ++i) {
      intents[i] = cpu_intent(brains[i], arena.fighters[i], arena.fighters[1 - i], rng, DT);
      // A brain never presses these keys; each step checks both intents.
      EXPECT_FALSE(intents[i].flip || intents[i].attack_down || intents[i].any_strike);
      if (intents[i].attack) ++*attacks;
    }
    arena.step({intents[0], intents[1]});
  }
  fixture::Digest digest;
  for (const Fighter& f : arena.fighters) digest.add(f);
  // Folding in the generator state makes a different number of draws change the digest even if
  // both fighters happen to end the same.
  digest.add(static_cast<std::uint64_t>(rng.state()));
  return digest.value();
}

// Two runs from one seed must agree on the final digest and on the attack count, and at least one
// attack must have started.
TEST(Brain, BrainsSteerFightersReplayably) {
  int attacks = 0;
  int again = 0;
  EXPECT_EQ(brawl(2024, &attacks), brawl(2024, &again));
  EXPECT_GT(attacks, 0);
  EXPECT_EQ(attacks, again);
}

}  // namespace
