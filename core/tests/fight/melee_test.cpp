/*
 * Exercises resolve_melee and resolve_grabs on small arenas placed in the fixture room. swing puts
 * an attack at the start of its active window, so a single resolve_melee call decides the hit. The
 * returned Feedback carries punch, hit stop, a rush candidate and a flash, and the arena's sink
 * receives the cues in order. Grab tests first let a Tamble's tongue take hold through
 * resolve_melee, then call resolve_grabs for mashing, easing, throws and clearing of broken links.
 * Fighters are resolved in index order, and several cases depend on that.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <variant>

#include "support/fighter_fixture.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_core/fight/combat.hpp"

namespace {

using fixture::Arena;
using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::combat::Feedback;
using zorv_core::fight::combat::resolve_grabs;
using zorv_core::fight::combat::resolve_melee;
using zorv_core::fight::event::Event;
using zorv_core::fight::event::Sound;
using zorv_core::fight::event::tag;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::Grab;
using zorv_core::fight::fighter::Held;
using zorv_core::intent::Intent;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;

// Starts the attack at the first instant of its active window.
void swing(Fighter& f, AttackKind kind) {
  // With the elapsed time at the windup and connected false, the next resolve_melee call sees a
  // fresh attack that may still land.
  f.attack = ActiveAttack{zorv_core::fight::attack::row(kind).windup, kind, false};
}

// Two Duskos 60 px apart on the floor, facing each other.
Arena face_to_face() {
  Arena a(fixture::room());
  a.place(CharacterKind::Dusko, 5, 7, true);
  // place returns the new fighter, so the second one is shifted after being put on the same tile.
  a.place(CharacterKind::Dusko, 5, 7, false).mover.pos.x += 60.0f;
  return a;
}

TEST(Melee, AttacksThatMeetDoNotTradeBlows) {
  struct Case {
    bool second_guards;
    float first_hp;
    float second_hp;
    bool second_still_attacks;
  };
  // The first fighter is resolved first: its landed jab ends the second
  // one's jab. A guarded jab leaves the second one's attack running, and it
  // then lands in turn.
  const Case cases[] = {
      {false, 250.0f, 249.0f, false},
      {true, 249.0f, 249.9f, true},
  };
  for (const Case& c : cases) {
    Arena a = face_to_face();
    swing(a.fighters[0], AttackKind::Jab);
    swing(a.fighters[1], AttackKind::Jab);
    a.fighters[1].guarding = c.second_guards;
    // In the unguarded case only the first jab lands, costing the second fighter 1. In the guarded
    // case the second fighter takes 0.1 of that 1 damage, and its own jab then lands for 1.
    resolve_melee(a.fighters, a.events);
    EXPECT_FLOAT_EQ(a.fighters[0].hp, c.first_hp) << c.second_guards;
    EXPECT_FLOAT_EQ(a.fighters[1].hp, c.second_hp) << c.second_guards;
    EXPECT_EQ(a.fighters[1].attack.has_value(), c.second_still_attacks) << c.second_guards;
  }
}

TEST(Melee, AnAttackHitsTheFirstTargetThatTakesIt) {
  for (const bool first_in_grace : {false, true}) {
    Arena a = face_to_face();
    // The third fighter stands exactly where the second does, so both are in reach and only the
    // index order decides.
    a.place(CharacterKind::Dusko, 5, 7, false).mover.pos.x += 60.0f;  // on top of fighter 1
    a.fighters[1].grace = first_in_grace ? 0.5f : 0.0f;
    swing(a.fighters[0], AttackKind::Jab);
    resolve_melee(a.fighters, a.events);
    // The jab's 1 damage goes to the second fighter, or to the third when the second's grace makes
    // it ignore the hit. Only one of them is hit, and connected is set either way.
    EXPECT_EQ(a.fighters[1].hp, first_in_grace ? 250.0f : 249.0f);
    EXPECT_EQ(a.fighters[2].hp, first_in_grace ? 249.0f : 250.0f);
    EXPECT_TRUE(a.fighters[0].attack->connected);
  }

  // Fighters already knocked out are no targets at all.
  Arena a = face_to_face();
  // With health 0 the fighter is skipped before any hit is tried: no damage, no connected flag and
  // no cues.
  a.fighters[1].hp = 0.0f;
  swing(a.fighters[0], AttackKind::Jab);
  resolve_melee(a.fighters, a.events);
  EXPECT_EQ(a.fighters[1].hp, 0.0f);
  EXPECT_FALSE(a.fighters[0].attack->connected);
  EXPECT_TRUE(a.events.empty());
}

TEST(Melee, LandedHitsRaiseTheFeedbackByTheirStrength) {
  struct Case {
    AttackKind kind;
    float heat;
    float punch;
    float hit_stop;
    std::optional<std::size_t> rush;
  };
  // Hammer's knockback is strong enough for the top strength (q = 1); a
  // charged hit stops longer; a charged launcher may start a rush.
  const Case cases[] = {
      {AttackKind::Hammer, 0.0f, 18.0f, 0.09f, std::nullopt},
      {AttackKind::Hammer, 1.0f, 18.0f, 0.13f, std::nullopt},
      {AttackKind::Uppercut, 1.0f, 18.0f, 0.13f, 0},
      // Uncharged: |(140, -1050)| / 1100 gives q = 0.963, and no rush.
      {AttackKind::Uppercut, 0.75f, 17.556f, 0.08815f, std::nullopt},
  };
  for (const Case& c : cases) {
    Arena a = face_to_face();
    swing(a.fighters[0], c.kind);
    a.fighters[0].heat = c.heat;
    // Moving the foe 10 px closer puts it in reach of the hammer and the uppercut. The rival of 9
    // is there to show it is overwritten with the attacker's seat 0.
    a.fighters[1].mover.pos.x -= 10.0f;
    a.fighters[1].rival = 9;
    // The expected numbers fit punch = 6 + 12q and hit stop = 0.04 + 0.05q, where a charged hit
    // reaches q = 1 and adds 0.04 of stop. For example, q = 0.963 gives 17.556 and 0.08815, and q
    // = 1 gives 18 with 0.09 or 0.13. Only the charged uppercut names the attacker, seat 0, for a
    // rush.
    const Feedback fb = resolve_melee(a.fighters, a.events);
    EXPECT_NEAR(fb.punch, c.punch, 0.01f) << int(c.kind) << " " << c.heat;
    EXPECT_NEAR(fb.hit_stop, c.hit_stop, 0.001f) << int(c.kind) << " " << c.heat;
    EXPECT_EQ(fb.rush, c.rush) << int(c.kind) << " " << c.heat;
    EXPECT_FALSE(fb.flash);
    EXPECT_EQ(a.fighters[0].pursue_window, 0.9f);  // strong or launching
    EXPECT_EQ(a.fighters[1].rival, 0u);
  }

  // The hammer's cues in order: burst, eleven sparks, the slash of an
  // unblockable strike, then its own sound at full scale.
  Arena a = face_to_face();
  swing(a.fighters[0], AttackKind::Hammer);
  resolve_melee(a.fighters, a.events);
  ASSERT_EQ(a.events.size(), 14u);
  EXPECT_EQ(tag(a.events.events[0]), 0);
  for (std::size_t k = 1; k <= 11; ++k) EXPECT_EQ(tag(a.events.events[k]), 3);
  EXPECT_EQ(tag(a.events.events[12]), 2);
  const Sound sound = std::get<Sound>(a.events.events[13]);
  EXPECT_EQ(sound.id, 5);
  EXPECT_EQ(sound.scale, 1.0f);
  // After the hammer at heat 0, the attacker's energy rises from 40 to 48 and its heat to 0.07.
  EXPECT_FLOAT_EQ(a.fighters[0].energy, 48.0f);
  EXPECT_FLOAT_EQ(a.fighters[0].heat, 0.07f);
}

TEST(Melee, AGuardedHitSendsASparkBack) {
  Arena a = face_to_face();
  swing(a.fighters[0], AttackKind::Jab);
  a.fighters[1].guarding = true;
  const Feedback fb = resolve_melee(a.fighters, a.events);
  // A blocked hit gives a fixed punch of 3 with no hit stop, adds 0.02 heat and still counts as
  // connected.
  EXPECT_EQ(fb.punch, 3.0f);
  EXPECT_EQ(fb.hit_stop, 0.0f);
  EXPECT_FLOAT_EQ(a.fighters[0].heat, 0.02f);
  EXPECT_TRUE(a.fighters[0].attack->connected);
  // The spark is the last cue, and its velocity points back towards the attacker, against the
  // knockback.
  const auto& spark = std::get<zorv_core::fight::event::cue::Spark>(std::get<0>(a.events.events.back()));
  EXPECT_FLOAT_EQ(spark.velocity.x, -160.0f);  // against the knockback
  EXPECT_FLOAT_EQ(spark.velocity.y, -120.0f);
}

// A Tamble whose tongue reaches a Dusko 100 px ahead.
Arena tongue_on_dusko() {
  Arena a(fixture::room());
  a.place(CharacterKind::Tamble, 5, 7, true);
  a.place(CharacterKind::Dusko, 5, 7, false).mover.pos.x += 100.0f;
  swing(a.fighters[0], AttackKind::Tongue);
  return a;
}

TEST(Grabs, TheTongueTakesHoldOfAFreeTarget) {
  Arena a = tongue_on_dusko();
  a.fighters[1].charging = true;
  a.fighters[1].mover.vel = {300.0f, 0.0f};
  // The target is charging and moving, to show that the grab cancels both.
  resolve_melee(a.fighters, a.events);
  EXPECT_FALSE(a.fighters[0].attack);
  // The tongue attack ends and the holder's grab names seat 1. The target's Held names seat 0 with
  // no presses counted, its speed is zeroed and it takes no damage. Exactly two cues come out, the
  // second being sound 22 at the target's x.
  EXPECT_EQ(a.fighters[0].grab, (Grab{1, 0.8f, 2}));
  EXPECT_EQ(a.fighters[1].held, (Held{0, 0}));
  EXPECT_FALSE(a.fighters[1].charging);
  EXPECT_EQ(a.fighters[1].mover.vel, (zorv_core::fight::fighter::Vec{0.0f, 0.0f}));
  EXPECT_EQ(a.fighters[1].hp, 250.0f);
  ASSERT_EQ(a.events.size(), 2u);
  EXPECT_EQ(std::get<Sound>(a.events.events[1]), (Sound{0.4f, a.fighters[1].mover.pos.x, 22}));
}

TEST(Grabs, AGrabOnABusyTargetIsSpent) {
  const auto busy = [](Fighter& f, int which) {
    switch (which) {
      case 0: f.grace = 0.1f; break;
      case 1: f.star = 1.0f; break;
      case 2: f.hit_stun = 0.1f; break;
      case 3: f.crash = 0.1f; break;
      case 4: f.held = Held{3, 0}; break;
      default: f.grab = Grab{3, 0.5f, 2}; break;
    }
  };
  // Each busy state (grace, star, hit stun, crash, already held, already holding) spends the
  // tongue. It is marked connected, but no grab starts and no cue is emitted.
  for (int which = 0; which < 6; ++which) {
    Arena a = tongue_on_dusko();
    busy(a.fighters[1], which);
    resolve_melee(a.fighters, a.events);
    ASSERT_TRUE(a.fighters[0].attack) << which;
    EXPECT_TRUE(a.fighters[0].attack->connected) << which;
    EXPECT_FALSE(a.fighters[0].grab) << which;
    EXPECT_TRUE(a.events.empty()) << which;
  }
}

TEST(Grabs, FivePressesBreakFree) {
  Arena a = tongue_on_dusko();
  resolve_melee(a.fighters, a.events);
  ASSERT_TRUE(a.fighters[1].held);
  Intent mash;
  mash.jump = true;
  Feedback fb;
  for (int press = 1; press <= 5; ++press) {
    // Each step feeds the jump intent to fighter 1 only, and resolve_grabs counts it as one press.
    // The first four presses only raise mash; the fifth breaks free.
    a.step({Intent{}, mash});
    resolve_grabs(a.fighters, a.level, a.events, fb);
    if (press < 5) {
      ASSERT_TRUE(a.fighters[1].held) << press;
      EXPECT_EQ(a.fighters[1].held->mash, press);
    }
  }
  const Fighter& holder = a.fighters[0];
  const Fighter& target = a.fighters[1];
  EXPECT_FALSE(target.held);
  EXPECT_FALSE(holder.grab);
  // Breaking free clears both links, puts the tongue on 1.6 s of cooldown and gives the target at
  // least 0.4 s of grace, but adds no punch.
  EXPECT_EQ(holder.tongue_cooldown, 1.6f);
  EXPECT_GE(target.grace, 0.4f);
  // Thrown apart: the target away from the holder and up, the holder back.
  EXPECT_FLOAT_EQ(target.mover.vel.x, 8.75f * 48.0f);
  EXPECT_FLOAT_EQ(target.mover.vel.y, -6.6666665f * 48.0f);
  EXPECT_EQ(target.mover.state, MoveState::Air);
  EXPECT_FLOAT_EQ(holder.mover.vel.x, -5.4166665f * 48.0f);
  EXPECT_GE(holder.guard_stun, 0.29f);
  EXPECT_EQ(fb.punch, 0.0f);
}

TEST(Grabs, TheHeldTargetEasesTowardsTheHoldPoint) {
  Arena a = tongue_on_dusko();
  resolve_melee(a.fighters, a.events);
  Feedback fb;
  const float start = a.fighters[1].mover.pos.x;
  const Fighter& h = a.fighters[0];
  // The hold point sits 0.125 tiles plus both half widths in front of the holder.
  const float hold_x = h.mover.pos.x + 0.125f * 48.0f + h.mover.half_w + a.fighters[1].mover.half_w;
  resolve_grabs(a.fighters, a.level, a.events, fb);
  // Each call moves the target 35% of the remaining distance and keeps it airborne, so it closes
  // in over several steps instead of snapping to the point.
  EXPECT_FLOAT_EQ(a.fighters[1].mover.pos.x, start + (hold_x - start) * 0.35f);
  EXPECT_EQ(a.fighters[1].mover.state, MoveState::Air);

  // A hold point inside the wall: the target stays put, at rest.
  Arena b = tongue_on_dusko();
  resolve_melee(b.fighters, b.events);
  // With the holder at 18.2 tiles the hold point falls in the wall. The target then keeps its
  // place and loses its speed, but it stays held.
  b.fighters[0].mover.pos.x = 18.2f * 48.0f;
  b.fighters[1].mover.pos.x = 880.0f;
  b.fighters[1].mover.vel = {50.0f, 50.0f};
  const auto before = b.fighters[1].mover.pos;
  resolve_grabs(b.fighters, b.level, b.events, fb);
  EXPECT_EQ(b.fighters[1].mover.pos, before);
  EXPECT_EQ(b.fighters[1].mover.vel, (zorv_core::fight::fighter::Vec{0.0f, 0.0f}));
  EXPECT_TRUE(b.fighters[1].held);
}

TEST(Grabs, ThrowsLandWithThePowerOfTheHolder) {
  struct Case {
    std::uint8_t phase;
    float damage;
    float vx;
    float vy;
  };
  // Tamble's special power is 1 and a fresh fighter's power factor 1.
  const Case cases[] = {
      {zorv_core::fight::fighter::GRAB_THROW_FORWARD, 3.0f, 23.958334f * 48.0f, -7.5f * 48.0f},
      {zorv_core::fight::fighter::GRAB_THROW_UP, 2.0f, 3.75f * 48.0f, -22.5f * 48.0f},
  };
  for (const Case& c : cases) {
    Arena a = tongue_on_dusko();
    resolve_melee(a.fighters, a.events);
    // Setting the phase by hand goes straight to the throw, and clearing the sink leaves only the
    // throw's own cues to count.
    a.fighters[0].grab->phase = c.phase;
    a.events.clear();
    Feedback fb;
    resolve_grabs(a.fighters, a.level, a.events, fb);
    const Fighter& t = a.fighters[1];
    EXPECT_FLOAT_EQ(t.hp, 250.0f - c.damage);
    // The forward throw deals 3 damage with velocity (1150, -360), and the up throw deals 2 with
    // (180, -1080), at 48 px per tile.
    EXPECT_FLOAT_EQ(t.mover.vel.x, c.vx);
    EXPECT_FLOAT_EQ(t.mover.vel.y, c.vy);
    EXPECT_FALSE(t.held);
    EXPECT_FALSE(a.fighters[0].grab);
    EXPECT_EQ(a.fighters[0].pursue_window, 0.9f);
    // Either throw releases both sides and opens the 0.9 pursue window. It raises the holder's
    // energy from 40 to 46 and gives punch 10 with 0.07 s of hit stop.
    EXPECT_FLOAT_EQ(a.fighters[0].energy, 46.0f);
    EXPECT_EQ(fb.punch, 10.0f);
    EXPECT_EQ(fb.hit_stop, 0.07f);
    EXPECT_EQ(a.events.size(), 11u);  // burst, eight sparks, a drop, a sound
  }
}

TEST(Grabs, DanglingLinksAreClearedOnBothSides) {
  Arena a = tongue_on_dusko();
  // A third fighter at column 12, away from the tongue.
  a.place(CharacterKind::Dusko, 12, 7);
  resolve_melee(a.fighters, a.events);
  a.fighters[1].held.reset();          // the holder's victim is free: it lets go
  a.fighters[2].held = Held{7, 1};     // a holder out of range
  Feedback fb;
  resolve_grabs(a.fighters, a.level, a.events, fb);
  EXPECT_FALSE(a.fighters[0].grab);
  // A holder whose target no longer names it drops the grab and gets the same 1.6 s cooldown as
  // after a break-free. A Held naming seat 7, which no fighter fills, is cleared.
  EXPECT_EQ(a.fighters[0].tongue_cooldown, 1.6f);
  EXPECT_FALSE(a.fighters[2].held);

  // A held fighter whose holder holds someone else is let go.
  Arena b = tongue_on_dusko();
  b.place(CharacterKind::Dusko, 12, 7);
  resolve_melee(b.fighters, b.events);
  b.fighters[2].held = Held{0, 0};
  resolve_grabs(b.fighters, b.level, b.events, fb);
  // The real pair is kept; only the side whose named holder grabs someone else is released.
  EXPECT_TRUE(b.fighters[0].grab);
  EXPECT_TRUE(b.fighters[1].held);
  EXPECT_FALSE(b.fighters[2].held);
}

}  // namespace
