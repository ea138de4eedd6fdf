/*
 * Tests the Boss controller against a hand-built Duel: the player and a TurboMechaKestri body,
 * plus the projectile list, event sink, screen feedback and generator that a BossContext bundles.
 * Each Duel helper builds a fresh BossContext just before calling choose, start or update, so the
 * boss reads and writes the duel's own containers and Rng. Tests follow the boss from resting
 * through choosing a move, its windup and its effect. Exact draw counts are checked by replaying a
 * copy of the generator, since the boss consumes the same Rng the test predicts from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <variant>
#include <vector>

#include "scalars/consts.hpp"
#include "support/fighter_fixture.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/roster.hpp"

namespace {

using scalars::consts::f32::PI;

using zorv_core::fight::boss::Boss;
using zorv_core::fight::boss::BossContext;
using zorv_core::fight::boss::BossMove;
using zorv_core::fight::combat::Feedback;
using zorv_core::fight::combat::ScreenFlash;
using zorv_core::fight::event::Event;
using zorv_core::fight::event::Rgba;
using zorv_core::fight::event::Sink;
using zorv_core::fight::event::Sound;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::Held;
using zorv_core::fight::projectile::Projectile;
using zorv_core::fight::projectile::ProjectileKind;
using zorv_core::math::Rng;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;
namespace cue = zorv_core::fight::event::cue;
namespace boss = zorv_core::fight::boss;
using Vec = boss::Vec;

// One size in world units; distances and speeds below are written as multiples of it.
constexpr float S = 48.0f;
constexpr float DT = 1.0f / 60.0f;
constexpr float FLOOR = 480.0f;

// The player (fighter 0) and the boss (fighter 1), with what a boss step
// works in. The fighters are not stepped: the tests move them by hand.
struct Duel {
  // Index 0 is the player and index 1 the boss body; extra fighters are appended from index 2.
  std::vector<Fighter> fighters;
  std::vector<Projectile> projectiles;
  Sink events;
  Feedback feedback;
  // Seeded per duel, so each Duel's boss rolls are reproducible and can be replayed from a copy.
  Rng rng;

  // The player `gap` sizes to the left of the boss and `rise` sizes higher.
  explicit Duel(float gap, float rise = 0.0f, std::uint32_t seed = 1234) : rng(seed) {
    const float bx = 30.0f * S;
    fighters.emplace_back(CharacterKind::Dusko, 0, bx, FLOOR, true, S);
    fighters.emplace_back(CharacterKind::TurboMechaKestri, 1, bx, FLOOR, false, S);
    // Centre to centre, whatever the two body heights.
    fighters[0].mover.pos = fighters[1].mover.pos - Vec{gap * S, rise * S};
  }

  Fighter& player() { return fighters[0]; }
  Fighter& body() { return fighters[1]; }
  // Built anew for each call from the duel's own members.
  BossContext context() { return BossContext{fighters, projectiles, events, feedback, rng}; }
  void update(Boss& b, float dt = DT) {
    BossContext ctx = context();
    b.update(ctx, dt);
  }
  std::optional<BossMove> choose(const Boss& b) {
    BossContext ctx = context();
    return b.choose(ctx);
  }
  void start(Boss& b, BossMove move) {
    BossContext ctx = context();
    b.start(move, ctx);
  }
};

// A new boss rests for 1.6 with its opening line held 3.4 and no previous move.
TEST(Boss, StartsRestingWithItsOpeningLine) {
  const Boss b;
  ASSERT_TRUE(b.talk.has_value());
  EXPECT_EQ(b.talk->line.text, "Boss protocol engaged. Turbo systems at full output.");
  EXPECT_EQ(b.talk->speaker, CharacterKind::TurboMechaKestri);
  EXPECT_EQ(b.talk->time, 0.0f);
  EXPECT_EQ(b.talk_hold, 3.4f);
  EXPECT_TRUE(b.resting());
  EXPECT_EQ(b.rest, 1.6f);
  EXPECT_EQ(b.stagger, 0.0f);
  EXPECT_EQ(b.last, boss::NO_MOVE);
  EXPECT_FALSE(b.overdrive);
  EXPECT_FALSE(b.down);
  EXPECT_FALSE(b.scripted()) << "a resting boss is steered by its brain";

  Boss aging;
  // The line survives 203 steps and is gone after two more, which allows the accumulated DT to
  // round either way at 3.4.
  for (int i = 0; i < 203; ++i) aging.age_talk(DT);
  ASSERT_TRUE(aging.talk.has_value()) << "3.4 s are 204 steps";
  EXPECT_NEAR(aging.talk->time, 203.0f * DT, 1e-4f);
  aging.age_talk(DT);
  aging.age_talk(DT);
  EXPECT_FALSE(aging.talk.has_value());
}

// choose makes exactly one draw whenever any move fits, and 40 seeds per case are enough to see
// every allowed move. At 20 sizes only Volley fits, and at 3 only Charge and Leap. An airborne
// body cannot leap, a 3-size rise rules out Charge, overdrive adds Beam, and setting last removes
// a move when others remain.
TEST(Boss, ChoosesAmongTheMovesTheDistanceAllows) {
  struct Case {
    float gap;
    float rise;
    bool airborne;
    bool overdrive;
    std::uint8_t last;
    std::set<BossMove> moves;
  };
  using enum BossMove;
  const Case cases[] = {
      {20.0f, 0.0f, false, false, boss::NO_MOVE, {Volley}},
      {20.0f, 0.0f, false, false, 1, {Volley}},  // the last move, chosen again when it is the only one
      {8.0f, 0.0f, false, false, boss::NO_MOVE, {Charge, Volley, Leap}},
      {8.0f, 0.0f, true, false, boss::NO_MOVE, {Charge, Volley}},  // no leap from the air
      {8.0f, 0.0f, false, true, boss::NO_MOVE, {Charge, Volley, Leap, Beam}},
      {8.0f, 0.0f, false, true, 3, {Charge, Volley, Leap}},
      {8.0f, 3.0f, false, false, 0, {Volley, Leap}},  // too high for a charge
      {3.0f, 0.0f, false, false, boss::NO_MOVE, {Charge, Leap}},
      {12.0f, 0.0f, false, false, boss::NO_MOVE, {Charge, Volley}},
  };
  for (const Case& c : cases) {
    std::set<BossMove> seen;
    // Supplies a different seed to each duel so the choices spread over the allowed set.
    Rng seeds(99);
    for (int i = 0; i < 40; ++i) {
      Duel duel(c.gap, c.rise, seeds.next());
      if (c.airborne) duel.body().mover.state = MoveState::Air;
      Boss b;
      b.overdrive = c.overdrive;
      b.last = c.last;
      Rng replay = duel.rng;
      const std::optional<BossMove> move = duel.choose(b);
      ASSERT_TRUE(move.has_value()) << c.gap;
      // One draw regardless of how many moves were candidates.
      replay.next();
      EXPECT_EQ(duel.rng, replay) << "one draw";
      seen.insert(*move);
    }
    EXPECT_EQ(seen, c.moves) << c.gap << " " << c.rise;
  }

  // Nothing fits: no move and no draw.
  Duel close(0.0f, 3.0f);
  close.body().mover.state = MoveState::Air;
  const Rng before = close.rng;
  EXPECT_FALSE(close.choose(Boss{}).has_value());
  EXPECT_EQ(close.rng, before);
}

// survive returns false and changes nothing while hp is positive. At or below zero it enters
// overdrive: hp refilled from the roster, stun, charging and velocity cleared, rest 0.6, stagger
// 2.6, the overdrive line, three events and screen feedback, all without a draw.
TEST(Boss, EntersOverdriveOnceWithItsLine) {
  Duel duel(10.0f);
  Boss b;
  Fighter& f = duel.body();

  f.hp = 5.0f;
  const Boss unchanged = b;
  const Fighter before = f;
  EXPECT_FALSE(b.survive(f, duel.events, duel.feedback));
  EXPECT_EQ(b, unchanged);
  EXPECT_EQ(f, before);
  EXPECT_TRUE(duel.events.empty());

  f.hp = -3.0f;
  f.hit_stun = 0.4f;
  f.charging = true;
  f.mover.vel = Vec{200.0f, -50.0f};
  EXPECT_TRUE(b.survive(f, duel.events, duel.feedback));
  EXPECT_TRUE(b.overdrive);
  EXPECT_TRUE(b.resting());
  EXPECT_EQ(b.rest, 0.6f);
  EXPECT_EQ(b.stagger, 2.6f);
  EXPECT_TRUE(b.scripted()) << "staggered";
  ASSERT_TRUE(b.talk.has_value());
  EXPECT_EQ(b.talk->line.text, "Damage... critical. Overriding limiters. OVERDRIVE.");
  EXPECT_EQ(b.talk->speaker, CharacterKind::TurboMechaKestri);
  EXPECT_EQ(b.talk_hold, 3.4f);
  EXPECT_EQ(f.hp, zorv_core::roster::row(CharacterKind::TurboMechaKestri).hp);
  EXPECT_EQ(f.hit_stun, 0.0f);
  EXPECT_FALSE(f.charging);
  EXPECT_EQ(f.mover.vel, (Vec{0.0f, 0.0f}));
  const Vec at = f.mover.pos;
  const std::vector<Event> want{
      cue::Burst{Rgba{255, 80, 200, 255}, 2.9166667f * S, at},
      cue::Flash{Rgba{255, 255, 255, 255}, 1.875f * S, at},
      Sound{std::nullopt, at.x, 37},
  };
  EXPECT_EQ(duel.events.events, want);
  EXPECT_EQ(duel.feedback.flash, (ScreenFlash{0.7f, 0.35f}));
  EXPECT_EQ(duel.feedback.punch, 18.0f);
  EXPECT_EQ(duel.feedback.hit_stop, 0.25f);
  EXPECT_EQ(duel.rng, Rng(1234)) << "no draw";

  // hp 0 triggers overdrive on a fresh boss, as the stagger test relies on, so false here shows
  // overdrive happens only once.
  f.hp = 0.0f;
  duel.events.clear();
  EXPECT_FALSE(b.survive(f, duel.events, duel.feedback));
  EXPECT_EQ(f.hp, 0.0f);
  EXPECT_TRUE(duel.events.empty());

  // defeat marks the boss down, ends any stagger and sets its closing line.
  b.defeat();
  EXPECT_TRUE(b.down);
  EXPECT_EQ(b.stagger, 0.0f);
  ASSERT_TRUE(b.talk.has_value());
  EXPECT_EQ(b.talk->line.text, "Systems... failing. This unit... will... return...");
  EXPECT_EQ(b.talk_hold, 3.4f);
}

// During stagger each update makes one unit draw. Under 0.3 it adds a spark that takes four more
// draws and pushes one Spark cue thrown upward. rest stays at 0.6 until the stagger runs out about
// 2.6 s later.
TEST(Boss, StaggerDrawsOncePerStepAndFourMoreForASpark) {
  Duel duel(10.0f);
  Boss b;
  duel.body().hp = 0.0f;
  b.survive(duel.body(), duel.events, duel.feedback);
  duel.events.clear();
  int steps = 0;
  int sparks = 0;
  while (b.stagger > 0.0f) {
    Rng replay = duel.rng;
    const bool spark = replay.unit() < 0.3f;
    if (spark) {
      for (int i = 0; i < 4; ++i) replay.next();
    }
    duel.update(b);
    ASSERT_EQ(duel.rng, replay) << steps;
    ASSERT_EQ(duel.events.size(), spark ? 1u : 0u);
    if (spark) {
      const auto& s = std::get<cue::Spark>(std::get<zorv_core::fight::event::Cue>(duel.events.events[0]));
      EXPECT_EQ(s.colour, (Rgba{255, 200, 90, 255}));
      EXPECT_EQ(s.width, 0.083333336f * S);
      EXPECT_LE(s.velocity.y, -1.25f * S);
      ++sparks;
    }
    duel.events.clear();
    ++steps;
    EXPECT_EQ(b.rest, 0.6f) << "the rest waits for the stagger";
  }
  EXPECT_GE(steps, 156);  // 2.6 s, give or take a step of rounding
  EXPECT_LE(steps, 157);
  EXPECT_GT(sparks, 0);
}

// Once a move starts, the boss is neither resting nor under its brain. If the body is held or
// stunned before the move fires, the next update cancels it into a rest drawn from 1.8 to 2.6, or
// from 1.0 to 1.6 in overdrive, with one range draw and no projectile.
TEST(Boss, AGrabOrAStunDuringTheWindupCancelsTheMoveIntoARest) {
  struct Case {
    bool held;
    bool overdrive;
    float lo;
    float hi;
  };
  const Case cases[] = {
      {true, false, 1.8f, 2.6f},
      {true, true, 1.0f, 1.6f},
      {false, false, 1.8f, 2.6f},  // stunned instead
  };
  for (const Case& c : cases) {
    Duel duel(8.0f);
    Boss b;
    b.overdrive = c.overdrive;
    duel.start(b, BossMove::Volley);
    EXPECT_FALSE(b.resting());
    EXPECT_TRUE(b.scripted());
    if (c.held) {
      duel.body().held = Held{0, 0};
    } else {
      duel.body().hit_stun = 0.3f;
    }
    Rng replay = duel.rng;
    const float rest = replay.range(c.lo, c.hi);
    duel.update(b);
    EXPECT_TRUE(b.resting());
    EXPECT_EQ(b.rest, rest);
    EXPECT_EQ(duel.rng, replay);
    EXPECT_TRUE(duel.projectiles.empty());
  }
}

// Runs a charge from its start to its end; the player and any third fighter
// stay on the boss all the time (just to its left, so the ram aims left),
// unhurt by their own timers. Returns the number of charge hits.
int charge_through(Duel& duel, Boss& b, int* steps) {
  // Every non-boss fighter is pinned 8 units left of the body with grace and hit stun cleared each
  // step, so only the charge itself can limit its hits. Burst cues of that exact colour are
  // counted as charge hits, and the 200-step cap stops a charge that never rests.
  duel.start(b, BossMove::Charge);
  int hits = 0;
  *steps = 0;
  while (!b.resting() && *steps < 200) {
    for (std::size_t i = 0; i < duel.fighters.size(); ++i) {
      if (i == 1) continue;
      Fighter& f = duel.fighters[i];
      f.mover.pos = duel.body().mover.pos - Vec{8.0f, 0.0f};
      f.grace = 0.0f;
      f.hit_stun = 0.0f;
    }
    duel.events.clear();
    duel.update(b);
    for (const Event& e : duel.events.events) {
      if (const auto* c = std::get_if<zorv_core::fight::event::Cue>(&e)) {
        if (const auto* burst = std::get_if<cue::Burst>(c); burst && burst->colour == Rgba{255, 90, 90, 255}) ++hits;
      }
    }
    ++*steps;
  }
  return hits;
}

// With two to four fighters, the charge hits the player once for 14, leaves the extra Gravoks at
// full hp, ends in rest after windup plus charge, and leaves the body at a fifth of its charge
// speed.
TEST(Boss, AChargeHitsThePlayerOnceAndEndsOnTimeWhateverTheFighterCount) {
  for (const int count : {2, 3, 4}) {
    Duel duel(6.0f);
    for (int i = 2; i < count; ++i) {
      // Placed at x = 0, but charge_through moves them onto the boss before every update.
      duel.fighters.emplace_back(CharacterKind::Gravok, static_cast<std::size_t>(i), 0.0f, FLOOR, true, S);
    }
    Boss b;
    int steps = 0;
    const float player_hp = duel.player().hp;
    EXPECT_EQ(charge_through(duel, b, &steps), 1) << count;
    // 0.55 s of windup and 0.45 s of charge, give or take a step of rounding.
    EXPECT_GE(steps, 59) << count;
    EXPECT_LE(steps, 62) << count;
    EXPECT_TRUE(b.resting()) << count;
    EXPECT_EQ(duel.player().hp, player_hp - 14.0f) << count;
    for (int i = 2; i < count; ++i) {
      EXPECT_EQ(duel.fighters[static_cast<std::size_t>(i)].hp, zorv_core::roster::row(CharacterKind::Gravok).hp)
          << "only the player is hit";
    }
    // The ram runs towards the player (to the left) and is cut on its end.
    EXPECT_FLOAT_EQ(duel.body().mover.vel.x, -31.25f * S * 0.2f) << count;
  }
}

// Starting a leap pushes a flash and a sound. After about 0.5 s the boss reaches STEP_LEAPING with
// the body airborne and moving up. Because fighters are not stepped here, the body only lands when
// the test sets Ground by hand.
TEST(Boss, ALeapSlamsDownAndLandsWithTwoSpears) {
  Duel duel(5.0f);
  Boss b;
  duel.start(b, BossMove::Leap);
  const std::vector<Event> started{
      cue::Flash{Rgba{255, 60, 80, 255}, 1.25f * S, duel.body().mover.pos},
      Sound{std::nullopt, duel.body().mover.pos.x, 11},
  };
  EXPECT_EQ(duel.events.events, started);
  int steps = 0;
  while (b.step != boss::STEP_LEAPING) {
    duel.update(b);
    ++steps;
  }
  EXPECT_NEAR(steps, 30, 1);  // 0.5 s
  EXPECT_EQ(duel.body().mover.state, MoveState::Air);
  EXPECT_EQ(duel.body().mover.vel.y, -27.083334f * S);
  for (int i = 0; i < 15; ++i) duel.update(b);
  EXPECT_FALSE(b.resting());

  duel.body().mover.state = MoveState::Ground;
  duel.events.clear();
  duel.update(b);
  EXPECT_TRUE(b.resting());
  ASSERT_EQ(duel.projectiles.size(), 2u);
  const Fighter& f = duel.body();
  // Feet level: y grows downward, so the body's bottom is its centre plus its half height.
  const float floor = f.mover.pos.y + f.mover.half_h;
  const Projectile& left = duel.projectiles[0];
  const Projectile& right = duel.projectiles[1];
  EXPECT_EQ(left.kind, ProjectileKind::SkarnSpear);
  // The spears start 0.83 sizes to each side, just above the feet, and fly outward at 15.83 sizes
  // per second; the left one is angled π.
  EXPECT_EQ(left.pos, (Vec{f.mover.pos.x - 0.8333333f * S, floor - 0.29166666f * S}));
  EXPECT_EQ(left.vel, (Vec{-15.833333f * S, 0.0f}));
  EXPECT_EQ(left.angle, PI);
  EXPECT_EQ(right.pos, (Vec{f.mover.pos.x + 0.8333333f * S, floor - 0.29166666f * S}));
  EXPECT_EQ(right.vel, (Vec{15.833333f * S, 0.0f}));
  EXPECT_EQ(right.angle, 0.0f);
  for (const Projectile& p : duel.projectiles) {
    EXPECT_EQ(p.owner, 1u);
    EXPECT_EQ(p.half, (Vec{0.45833334f * S, 0.14583333f * S}));
    EXPECT_EQ(p.damage, 9.0f);
    EXPECT_EQ(p.life, 0.8f);
    EXPECT_EQ(p.colour, (Rgba{255, 170, 70, 255}));
    EXPECT_TRUE(p.pierce);
    EXPECT_FALSE(p.unblockable);
  }
  const std::vector<Event> landed{
      cue::Ring{2.2916667f * S, 0.0f, Vec{f.mover.pos.x, floor}},
      Sound{std::nullopt, f.mover.pos.x, 30},
  };
  EXPECT_EQ(duel.events.events, landed);
  EXPECT_EQ(duel.feedback.punch, 14.0f);
}

// A body that never lands is driven down at 37.5 sizes per second once move_time passes 0.56 in
// the leaping step. The leap gives up after the 0.5 s windup plus 3 s, firing no spears.
TEST(Boss, ALeapThatNeverLandsEndsAfterThreeSecondsWithoutSpears) {
  Duel duel(5.0f);
  Boss b;
  duel.start(b, BossMove::Leap);
  int steps = 0;
  while (!b.resting() && steps < 400) {
    duel.update(b);
    ++steps;
    if (b.step == boss::STEP_LEAPING && b.move_time > 0.56f) {
      EXPECT_EQ(duel.body().mover.vel.y, 37.5f * S) << "the slam";
    }
  }
  EXPECT_NEAR(static_cast<float>(steps), (0.5f + 3.0f) / DT, 2.0f);
  EXPECT_TRUE(duel.projectiles.empty());
}

TEST(Boss, AVolleyFiresAFanAndABeamFiresInOverdrive) {
  // A rise of 1 keeps the aim off the horizontal, so the fan rotation shows in both components.
  Duel duel(8.0f, 1.0f);
  Boss b;
  duel.start(b, BossMove::Volley);
  for (int i = 0; i < 40 && !b.resting(); ++i) duel.update(b);
  ASSERT_TRUE(b.resting());
  ASSERT_EQ(duel.projectiles.size(), 3u);
  const Vec aim = zorv_core::math::normalize(duel.player().mover.pos - duel.body().mover.pos);
  // A rotation pair: dirs[0] turns the aim one way, and dirs[2] turns it the other by the same
  // angle.
  const float c = 0.96105546f;
  const float s = 0.27635565f;
  const Vec dirs[3] = {{aim.x * c + aim.y * s, aim.y * c - aim.x * s}, aim, {aim.x * c - aim.y * s, aim.y * c + aim.x * s}};
  for (int i = 0; i < 3; ++i) {
    const Projectile& p = duel.projectiles[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.kind, ProjectileKind::Fireball);
    EXPECT_EQ(p.owner, 1u);
    EXPECT_EQ(p.damage, 7.0f);
    EXPECT_EQ(p.colour, (Rgba{255, 120, 40, 255}));
    // Each fireball starts 0.83 sizes out along its own direction and flies at 15 sizes per
    // second.
    EXPECT_EQ(p.pos, duel.body().mover.pos + dirs[i] * (0.8333333f * S));
    EXPECT_EQ(p.vel, dirs[i] * (15.0f * S));
  }

  // In overdrive, a Beam fires one piercing beam with a screen flash and punch, then rests between
  // 1.0 and 1.6, the same range as a cancelled overdrive move.
  Duel beam(8.0f);
  Boss od;
  od.overdrive = true;
  beam.start(od, BossMove::Beam);
  for (int i = 0; i < 60 && !od.resting(); ++i) beam.update(od);
  ASSERT_TRUE(od.resting());
  ASSERT_EQ(beam.projectiles.size(), 1u);
  const Projectile& p = beam.projectiles[0];
  EXPECT_EQ(p.kind, ProjectileKind::Beam);
  EXPECT_EQ(p.damage, 22.0f);
  EXPECT_EQ(p.life, 1.1f);
  EXPECT_EQ(p.colour, (Rgba{255, 70, 160, 255}));
  EXPECT_TRUE(p.pierce);
  EXPECT_FALSE(p.unblockable);
  EXPECT_EQ(beam.feedback.flash, (ScreenFlash{0.3f, 0.15f}));
  EXPECT_EQ(beam.feedback.punch, 10.0f);
  EXPECT_GE(od.rest, 1.0f);
  EXPECT_LT(od.rest, 1.6f);
}

}  // namespace
