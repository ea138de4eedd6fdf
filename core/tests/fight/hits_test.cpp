/*
 * Checks how a fighter takes blows and collects powers. take_hit returns Ignored, Blocked or
 * Landed and sets stun, health, knockback velocity, grace and energy, with shares that cut damage
 * and knockback by state and kind. A power reserve soaks damage, the giant form resizes the body
 * around its feet, and emeralds, stars and stomps change the state directly. Each case reads
 * fields right after one call on a fresh Dusko, while a Sink collects the cues the fighter emits
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/fighter_fixture.hpp"
#include "zorv_core/fight/fighter.hpp"

namespace {

using zorv_core::fight::event::Sink;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::HitResult;
using zorv_core::fight::fighter::Power;
using zorv_core::fight::fighter::PowerForm;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;

// The expected numbers below show that such a fighter starts with 250 health and 40 energy, with
// its feet at y 288.
Fighter dusko(float size = 48.0f) { return Fighter(CharacterKind::Dusko, 0, 100.0f, 288.0f, true, size); }

TEST(Hits, HitStunGrowsWithKnockbackUpToSevenTenths) {
  struct Case {
    float knock;
    float size;
    float stun;
  };
  // Stun is knockback / (54.166668 × size) + 0.22, capped at 0.7. For example, 1000 / 2600 + 0.22
  // = 0.6046, while 1300 / 2600 + 0.22 = 0.72 is capped. The third case divides both knockback and
  // size by 48, so the ratio and the stun stay the same.
  const Case cases[] = {
      {1000.0f, 48.0f, 1000.0f / (54.166668f * 48.0f) + 0.22f},  // about 0.6046 s
      {1300.0f, 48.0f, 0.7f},
      {1000.0f / 48.0f, 1.0f, 1000.0f / 48.0f / 54.166668f + 0.22f},  // the same hit in the pixel style
  };
  for (const Case& c : cases) {
    Sink sink;
    Fighter f = dusko(c.size);
    EXPECT_EQ(f.take_hit(10.0f, c.knock, 0.0f, true, sink), HitResult::Landed);
    EXPECT_FLOAT_EQ(f.hit_stun, c.stun) << c.knock;
    EXPECT_TRUE(sink.empty()) << "a landed hit is drawn by its caller";
  }
  Sink sink;
  Fighter f = dusko();
  f.take_hit(10.0f, 1000.0f, 0.0f, true, sink);
  EXPECT_NEAR(f.hit_stun, 0.6046f, 1e-4f);
  // Dusko's shares are 1 when it is neither stunned nor super, so the full 10 damage and 1000
  // knockback apply, and the hit adds 0.06 s of grace.
  EXPECT_EQ(f.hp, 240.0f);
  EXPECT_EQ(f.mover.vel.x, 1000.0f);
  EXPECT_EQ(f.grace, 0.06f);
  EXPECT_FLOAT_EQ(f.energy, 50.0f);  // + 0.01 of the knockback
}

TEST(Hits, GraceAndStarIgnoreHitsAndGuardsBlockThem) {
  Sink sink;
  Fighter f = dusko();
  f.grace = 0.01f;
  const Fighter before = f;
  EXPECT_EQ(f.take_hit(20.0f, 500.0f, -200.0f, true, sink), HitResult::Ignored);
  // Fighter is compared as a whole, so an ignored hit must leave every field unchanged.
  EXPECT_EQ(f, before);
  EXPECT_TRUE(sink.empty());

  Fighter guard = dusko();
  guard.guarding = true;
  EXPECT_EQ(guard.take_hit(20.0f, 500.0f, 0.0f, true, sink), HitResult::Blocked);
  // A block keeps a tenth of the damage (20 → 2) and sets 0.16 s of guard stun. It pushes back at
  // 0.3 of the knockback (500 → 150) and adds 0.02 of it to energy (40 + 10).
  EXPECT_EQ(guard.hp, 248.0f);
  EXPECT_EQ(guard.guard_stun, 0.16f);
  EXPECT_FLOAT_EQ(guard.energy, 50.0f);  // + 0.02 of the knockback
  EXPECT_FLOAT_EQ(guard.mover.vel.x, 150.0f);
  EXPECT_EQ(sink.size(), 2u);  // a flash and sound 24

  Fighter open = dusko();
  open.guarding = true;
  // With the last argument false the guard gives way: the full 20 lands and guarding ends.
  EXPECT_EQ(open.take_hit(20.0f, 500.0f, 0.0f, false, sink), HitResult::Landed);
  EXPECT_EQ(open.hp, 230.0f);
  EXPECT_FALSE(open.guarding);
}

TEST(Hits, DamageAndKnockbackShares) {
  struct Case {
    CharacterKind kind;
    bool stunned;
    bool super;
    bool giant;
    float damage_share;
    float knock_share;
  };
  const Case cases[] = {
      {CharacterKind::Dusko, true, false, false, 0.55f, 1.0f},
      {CharacterKind::Dusko, false, true, false, 0.6f, 0.6f},
      {CharacterKind::Dusko, true, true, false, 0.33f, 0.6f},
      {CharacterKind::Gravok, false, false, false, 1.0f, 0.6f},
      {CharacterKind::Gravok, false, false, true, 1.0f, 0.48f},
      {CharacterKind::Vorsk, false, false, false, 1.0f, 0.8f},
  };
  for (const Case& c : cases) {
    Sink sink;
    Fighter f(c.kind, 0, 100.0f, 288.0f, true, 48.0f);
    if (c.stunned) f.hit_stun = 0.3f;
    if (c.super) f.super_time = 5.0f;
    const float hp = f.hp;
    if (c.giant) f.power = Power{PowerForm::Giant, 1000.0f};
    f.take_hit(20.0f, 1000.0f, 0.0f, true, sink);
    // In the giant form the reserve of 1000 takes the damage, so only knockback is checked. Shares
    // multiply, as 0.55 × 0.6 = 0.33 and 0.6 × 0.8 = 0.48 show.
    if (!c.giant) {
      EXPECT_NEAR(hp - f.hp, 20.0f * c.damage_share, 1e-4f);
    }
    EXPECT_NEAR(f.mover.vel.x, 1000.0f * c.knock_share, 1e-3f);
  }
}

TEST(Hits, AReserveTakesTheDamageAndItsEndKeepsTheRest) {
  Sink sink;
  Fighter f = dusko();
  f.power = Power{PowerForm::Fire, 5.0f};
  // The reserve of 5 is used up by 12 damage, yet the other 7 never reach health.
  f.take_hit(12.0f, 100.0f, 0.0f, true, sink);
  EXPECT_FALSE(f.power);
  EXPECT_EQ(f.hp, 250.0f);
  EXPECT_EQ(f.form_flash, 0.4f);
  ASSERT_EQ(sink.size(), 2u);  // the form's loss: sound 8 and a flash
  EXPECT_EQ(std::get<zorv_core::fight::event::Sound>(sink.events[0]).id, 8);

  f.power = Power{PowerForm::Cape, 70.0f};
  f.take_damage(0.0f, sink);
  EXPECT_EQ(f.power->reserve, 70.0f);
  // The share is clamped at 1: a reserve of 70 already reaches it and 140 does not pass it, while
  // no power gives 0.
  EXPECT_EQ(f.power_share(), 1.0f);
  f.power->reserve = 140.0f;
  EXPECT_EQ(f.power_share(), 1.0f);
  f.power.reset();
  EXPECT_EQ(f.power_share(), 0.0f);
}

TEST(Hits, GiantFormKeepsTheFeetOnTheFloor) {
  Sink sink;
  Fighter f = dusko();
  const float feet = f.feet().y;
  f.collect_power(PowerForm::Giant, sink);
  // Half sizes 38 and 22 grow by 1.25 and the centre rises 9.5, so the feet stay put; losing the
  // form reverses both.
  EXPECT_EQ(f.mover.half_h, 47.5f);
  EXPECT_EQ(f.mover.half_w, 27.5f);
  EXPECT_EQ(f.feet().y, feet);
  EXPECT_EQ(f.mover.pos.y, 288.0f - 47.5f);  // a quarter of the base half height up
  EXPECT_EQ(f.power->reserve, 50.0f);
  EXPECT_EQ(f.body_size(), 1.25f);
  EXPECT_FLOAT_EQ(f.movement().run, 540.0f);
  EXPECT_FLOAT_EQ(f.movement().top, 1620.0f);
  f.lose_power(sink);
  EXPECT_EQ(f.mover.half_h, 38.0f);
  EXPECT_EQ(f.feet().y, feet);

  // In the air the centre stays.
  Fighter air = dusko();
  // In the air there is no floor to keep, so the body grows around its unchanged centre.
  air.mover.state = MoveState::Air;
  const float y = air.mover.pos.y;
  air.collect_power(PowerForm::Giant, sink);
  EXPECT_EQ(air.mover.pos.y, y);
}

TEST(Hits, EmeraldsStarsAndStomps) {
  Sink sink;
  Fighter f = dusko();
  f.hp = 100.0f;
  for (int i = 0; i < 6; ++i) f.collect_emerald(sink);
  EXPECT_EQ(f.super_time, 0.0f);
  // The seventh emerald starts 12 s of super time and heals 70 (100 → 170). An eighth leaves the
  // count at 7 and heals again.
  f.collect_emerald(sink);
  EXPECT_EQ(f.emeralds, 7);
  EXPECT_EQ(f.super_time, 12.0f);
  EXPECT_EQ(f.hp, 170.0f);
  f.super_time = 3.0f;
  f.collect_emerald(sink);  // an eighth starts the super state again
  EXPECT_EQ(f.emeralds, 7);
  EXPECT_EQ(f.super_time, 12.0f);
  EXPECT_EQ(f.hp, 240.0f);

  Fighter star = dusko();
  star.collect_star(sink);
  EXPECT_EQ(star.star, 8.0f);
  EXPECT_EQ(star.grace, 0.3f);

  // A stomp on a guarding fighter does nothing at all, not even the sound.
  Sink quiet;
  Fighter guard = dusko();
  guard.guarding = true;
  const Fighter before = guard;
  guard.take_stomp(quiet);
  EXPECT_EQ(guard, before);
  EXPECT_TRUE(quiet.empty());

  Fighter stomped = dusko();
  stomped.take_stomp(quiet);
  // A stomp deals 7, sets 0.2 s of hit stun and a downward speed of 500, and its last cue is sound
  // 22.
  EXPECT_EQ(stomped.hp, 243.0f);
  EXPECT_EQ(stomped.hit_stun, 0.2f);
  EXPECT_FLOAT_EQ(stomped.mover.vel.y, 500.0f);
  EXPECT_EQ(std::get<zorv_core::fight::event::Sound>(quiet.events.back()).id, 22);
}

}  // namespace
