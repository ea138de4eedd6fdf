/*
 * Tests the attack table and how a Fighter picks, times and resolves attacks and specials. Some
 * checks call choose_attack, strike and fire_special directly with a bare Sink. Others place a
 * fighter in a fixture Arena over a flat floor and advance it with step_one, so input handling,
 * energy regain and events come from a full step. Phase and activity checks probe single-precision
 * boundaries with std::nextafter, so stored phase ends are compared exactly as the floats they
 * are.
 */
#include "zorv_core/fight/attack.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scalars/consts.hpp"
#include "support/fighter_fixture.hpp"
#include "zorv_core/fight/fighter.hpp"

namespace {

using scalars::consts::f32::PI;

using fixture::Arena;
using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::event::Sink;
using zorv_core::fight::event::Sound;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::Pose;
using zorv_core::fight::fighter::PowerForm;
using zorv_core::fight::projectile::ProjectileKind;
using zorv_core::intent::Intent;
using zorv_core::roster::CharacterKind;

// Six rows of '.' above one row of '#', all 40 wide, giving one flat floor for the arena tests.
zorv_core::level::Level floor_level() {
  const std::string air(40, '.');
  return fixture::level({air, air, air, air, air, air, std::string(40, '#')});
}

// attack and any_strike together make a pressed attack; the axis selects the forward special when
// it is nonzero and energy allows.
Intent press_attack(float axis = 0.0f) {
  Intent in;
  in.attack = true;
  in.any_strike = true;
  in.axis = axis;
  return in;
}

// row holds values in sizes: jab knock_x 10.833333 x 48 is the 520 knockback the strike test sees.
// data scales a row by the given size, as the shoulder's lunge of 1000 at size 48 shows. Phase
// ends are stored as the floats 0.099999994 and 0.19999999, so tests compare against those exact
// values.
TEST(AttackTable, StoredInWorldUnitsWithSinglePrecisionPhaseEnds) {
  const auto& jab = zorv_core::fight::attack::row(AttackKind::Jab);
  EXPECT_EQ(jab.knock_x, 10.833333f);
  EXPECT_EQ(jab.box_w, 32.0f / 48.0f);
  EXPECT_EQ(jab.active_end, 0.099999994f);
  EXPECT_EQ(jab.total, 0.19999999f);
  const auto& spin = zorv_core::fight::attack::row(AttackKind::SpinHammer);
  EXPECT_EQ(spin.active_end, 0.36f);
  EXPECT_EQ(spin.total, 0.5f);

  const auto shoulder = zorv_core::fight::attack::data(AttackKind::Shoulder, 48.0f);
  EXPECT_FLOAT_EQ(shoulder.lunge, 1000.0f);
  EXPECT_FLOAT_EQ(shoulder.knock_y, -420.0f);
  EXPECT_FLOAT_EQ(shoulder.offset_x, 26.0f);
  EXPECT_EQ(shoulder.windup, 0.2f);
  EXPECT_TRUE(shoulder.unblockable);
  EXPECT_FALSE(shoulder.launcher);
  // Flags do not scale, so size 1 is enough to read the launcher flag.
  EXPECT_TRUE(zorv_core::fight::attack::data(AttackKind::FlashKick, 1.0f).launcher);
}

// Each phase starts exactly at its end value: a time one float below the end still belongs to the
// earlier phase, and reaching the total gives phase 3.
TEST(AttackTable, PhasesChangeExactlyAtTheirEnds) {
  struct Case {
    float time;
    std::uint8_t phase;
  };
  // One representable float below t, towards zero.
  const auto below = [](float t) { return std::nextafter(t, 0.0f); };
  const Case cases[] = {{0.0f, 0},         {below(0.04f), 0},         {0.04f, 1},
                        {below(0.099999994f), 1}, {0.099999994f, 2}, {below(0.19999999f), 2},
                        {0.19999999f, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ((ActiveAttack{c.time, AttackKind::Jab, false}.phase()), c.phase) << c.time;
  }
}

// Dusko's chain goes jab, jab, uppercut, with sound ids 0, 0 and 2. The third strike clears combo,
// so the next press is a jab again with combo 1. The waits let each attack run out before the next
// press.
TEST(Attacks, JabJabLauncherThenTheChainStartsOver) {
  Arena arena(floor_level());
  Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
  arena.step_one(0);
  const auto press_and_wait = [&](int wait) {
    arena.step_one(0, press_attack());
    const auto kind = f.attack->kind;
    // The press's sound is the first event after the press step, and its id tells which strike of
    // the chain fired.
    const auto sound = std::get<Sound>(arena.events.events.at(0)).id;
    for (int i = 0; i < wait; ++i) arena.step_one(0);
    return std::pair{kind, static_cast<int>(sound)};
  };
  EXPECT_EQ(press_and_wait(12), (std::pair{AttackKind::Jab, 0}));
  EXPECT_EQ(press_and_wait(12), (std::pair{AttackKind::Jab, 0}));
  EXPECT_EQ(press_and_wait(16), (std::pair{AttackKind::Uppercut, 2}));
  EXPECT_EQ(f.combo, 0);
  EXPECT_EQ(press_and_wait(12), (std::pair{AttackKind::Jab, 0}));
  EXPECT_EQ(f.combo, 1);

  // A pause of 0.5 s resets the chain.
  for (int i = 0; i < 20; ++i) arena.step_one(0);
  EXPECT_EQ(f.combo, 0);
  EXPECT_EQ(press_and_wait(12), (std::pair{AttackKind::Jab, 0}));
  EXPECT_EQ(f.combo, 1);

  // Gravok's third strike is its heavy uppercut.
  Arena heavy(floor_level());
  Fighter& g = heavy.place(CharacterKind::Gravok, 5, 6);
  for (int i = 0; i < 3; ++i) {
    heavy.step_one(0, press_attack());
    if (i < 2) {
      for (int w = 0; w < 12; ++w) heavy.step_one(0);
    }
  }
  EXPECT_EQ(g.attack->kind, AttackKind::HeavyUppercut);
}

// With axis 1, Dusko's forward special costs exactly 18 energy (18 goes to 0). At 17.9 the press
// falls back to a jab and spends nothing. Tamble's forward special is gated by tongue_cooldown
// instead.
TEST(Attacks, ForwardSpecialNeedsEighteenEnergy) {
  Sink sink;
  Fighter poor(CharacterKind::Dusko, 0, 100.0f, 288.0f, true, 48.0f);
  poor.energy = 17.9f;
  poor.choose_attack(press_attack(1.0f), sink);
  EXPECT_EQ(poor.attack->kind, AttackKind::Jab);
  EXPECT_EQ(poor.energy, 17.9f);

  Fighter rich(CharacterKind::Dusko, 0, 100.0f, 288.0f, true, 48.0f);
  rich.energy = 18.0f;
  rich.choose_attack(press_attack(1.0f), sink);
  EXPECT_EQ(rich.attack->kind, AttackKind::Hammer);
  EXPECT_EQ(rich.energy, 0.0f);

  // Tamble's tongue waits for its cooldown; a jab comes instead.
  Fighter tamble(CharacterKind::Tamble, 0, 100.0f, 288.0f, true, 48.0f);
  tamble.tongue_cooldown = 1.0f;
  tamble.choose_attack(press_attack(1.0f), sink);
  EXPECT_EQ(tamble.attack->kind, AttackKind::Jab);
  tamble.tongue_cooldown = 0.0f;
  tamble.choose_attack(press_attack(1.0f), sink);
  EXPECT_EQ(tamble.attack->kind, AttackKind::Tongue);
}

// up gives an uppercut. down with attack_down gives a spike when falling (positive vy, since y
// grows downward) and a spin hammer when rising. No direction gives an air kick.
TEST(Attacks, AirChoicesByDirection) {
  Sink sink;
  struct Case {
    bool up;
    bool down;
    bool attack_down;
    float vy;
    AttackKind kind;
  };
  const Case cases[] = {
      {true, false, false, 100.0f, AttackKind::Uppercut},
      {false, true, true, 100.0f, AttackKind::Spike},        // falling
      {false, true, true, -100.0f, AttackKind::SpinHammer},  // rising with a spin hammer left
      {false, false, false, 0.0f, AttackKind::AirKick},
  };
  for (const Case& c : cases) {
    Fighter f(CharacterKind::Dusko, 0, 100.0f, 288.0f, true, 48.0f);
    f.mover.state = zorv_core::movement::MoveState::Air;
    f.mover.vel.y = c.vy;
    Intent in = press_attack();
    in.up = c.up;
    in.down = c.down;
    in.attack_down = c.attack_down;
    f.choose_attack(in, sink);
    EXPECT_EQ(f.attack->kind, c.kind);
  }
  // The spin hammer turns the body once and kicks it up.
  Fighter f(CharacterKind::Dusko, 0, 100.0f, 288.0f, false, 48.0f);
  f.mover.state = zorv_core::movement::MoveState::Air;
  f.mover.vel.y = -100.0f;
  Intent in = press_attack();
  in.down = in.attack_down = true;
  f.choose_attack(in, sink);
  EXPECT_EQ(f.spin_hammers, 0);
  EXPECT_EQ(f.mover.vel.y, -100.0f - 300.0f);
  ASSERT_TRUE(f.mover.spin);
  EXPECT_FLOAT_EQ(f.mover.spin->turn, -2.0f * PI);
  EXPECT_EQ(f.mover.spin->duration, 0.36f);
}

// A strike is offered from the windup end inclusive to the active end exclusive, the same
// boundaries as the phase test.
TEST(Attacks, StrikeIsActiveFromTheWindupEndUntilTheActiveEnd) {
  Fighter f(CharacterKind::Dusko, 0, 100.0f, 288.0f, true, 48.0f);
  const float times[] = {std::nextafter(0.04f, 0.0f), 0.04f, std::nextafter(0.099999994f, 0.0f), 0.099999994f};
  const bool active[] = {false, true, true, false};
  for (int i = 0; i < 4; ++i) {
    f.attack = ActiveAttack{times[i], AttackKind::Jab, false};
    EXPECT_EQ(f.strike().has_value(), active[i]) << times[i];
  }
  f.attack = ActiveAttack{0.05f, AttackKind::Jab, true};
  EXPECT_FALSE(f.strike()) << "a connected attack offers no strike";

  f.attack = ActiveAttack{0.05f, AttackKind::Jab, false};
  const auto hit = f.strike();
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->knockback.x, 520.0f);
  EXPECT_FLOAT_EQ(hit->knockback.y, -260.0f);
  EXPECT_EQ(hit->damage, 1.0f);
  EXPECT_FALSE(hit->charged);
  // The box: 32 x 28 half extents centred 44 ahead and 6 up.
  EXPECT_FLOAT_EQ(hit->shape.radius, 28.0f);
  // The two capsule points are symmetric about x = 144, which is the fighter's 100 plus 44 ahead.
  EXPECT_FLOAT_EQ(hit->shape.points[0].x + hit->shape.points[1].x, 2.0f * 144.0f);

  // Charged at heat 1: 1.4 times the damage, the knockback under a root.
  f.heat = 1.0f;
  const auto charged = f.strike();
  EXPECT_TRUE(charged->charged);
  EXPECT_FLOAT_EQ(charged->damage, 1.4f);
  EXPECT_FLOAT_EQ(charged->knockback.x, 520.0f * std::sqrt(1.4f));
}

// A 1.2 charge fires one beam for 20 + 60 x 1.2 = 92 damage and costs 48.8 energy. Firing clears
// the charge, pushes the fighter back and sounds id 12 scaled by the charge.
TEST(Attacks, ChargedReleaseFiresABeamForItsCost) {
  Arena arena(floor_level());
  Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
  f.energy = 100.0f;
  f.charging = true;
  f.charge = 1.2f;
  arena.step_one(0);  // Attack and Special released
  ASSERT_EQ(arena.projectiles.size(), 1u);
  const auto& beam = arena.projectiles[0];
  EXPECT_EQ(beam.kind, ProjectileKind::Beam);
  EXPECT_TRUE(beam.unblockable);
  EXPECT_TRUE(beam.pierce);
  EXPECT_FLOAT_EQ(beam.damage, 20.0f + 60.0f * 1.2f);
  EXPECT_FLOAT_EQ(f.energy, 100.0f - 48.8f);
  EXPECT_FALSE(f.charging);
  EXPECT_EQ(f.charge, 0.0f);
  EXPECT_LT(f.mover.vel.x, 0.0f) << "the recoil pushes back";
  const auto& sound = std::get<Sound>(arena.events.events.back());
  EXPECT_EQ(sound.id, 12);
  EXPECT_EQ(sound.scale, 1.2f);

  // 48.7 energy is not enough: nothing is fired, and the charge is lost.
  Arena short_of(floor_level());
  Fighter& g = short_of.place(CharacterKind::Dusko, 5, 6);
  g.charge = 1.2f;
  g.energy = 48.7f;
  Sink sink;
  // Called directly with charge 1.2 but 48.7 energy: nothing is fired, no event is pushed and no
  // energy is spent.
  g.fire_special(sink, short_of.projectiles, false, false);
  EXPECT_TRUE(short_of.projectiles.empty());
  EXPECT_TRUE(sink.empty());
  EXPECT_EQ(g.energy, 48.7f);
  g.energy = 48.5f;
  g.charging = true;
  // Released through a step this time, which regains 0.2 (48.7), still short. The release clears
  // charging and charge even though nothing fired.
  short_of.step_one(0);  // regains 0.2 in the step: still short of 48.8
  EXPECT_TRUE(short_of.projectiles.empty());
  EXPECT_FALSE(g.charging);
  EXPECT_EQ(g.charge, 0.0f);
}

// A tap with a small charge fires each kind's own shot, owned by seat 1 and aimed upward. The shot
// damage carries a per-kind multiplier, Gravok fires three flames, and each tap leaves 32 energy
// and sounds id 10.
TEST(Attacks, TapSpecialsByKind) {
  struct Case {
    CharacterKind kind;
    ProjectileKind projectile;
    std::size_t count;
    float damage;
  };
  const Case cases[] = {
      {CharacterKind::Dusko, ProjectileKind::Fireball, 1, 12.0f},
      {CharacterKind::Umbrak, ProjectileKind::SkarnSpear, 1, 15.0f * 1.05f},
      {CharacterKind::Gravok, ProjectileKind::Flame, 3, 6.0f * 1.3f},
      {CharacterKind::Vorsk, ProjectileKind::Flame, 1, 5.0f * 1.15f},
  };
  for (const Case& c : cases) {
    Sink sink;
    std::vector<zorv_core::fight::projectile::Projectile> shots;
    Fighter f(c.kind, 1, 100.0f, 288.0f, true, 48.0f);
    f.charge = 0.1f;
    f.fire_special(sink, shots, true, false);
    ASSERT_EQ(shots.size(), c.count);
    EXPECT_EQ(shots[0].kind, c.projectile);
    EXPECT_EQ(shots[0].owner, 1u);
    EXPECT_FLOAT_EQ(shots[0].damage, c.damage);
    EXPECT_LT(shots[0].vel.y, 0.0f) << "aimed up";
    EXPECT_EQ(f.energy, 32.0f);
    EXPECT_EQ(std::get<Sound>(sink.events.back()).id, 10);
  }
  // In the Fire form a tap starts the fireball burst instead.
  Sink sink;
  std::vector<zorv_core::fight::projectile::Projectile> shots;
  Fighter fire(CharacterKind::Kestri, 0, 100.0f, 288.0f, true, 48.0f);
  fire.power = zorv_core::fight::fighter::Power{PowerForm::Fire, 60.0f};
  fire.fire_special(sink, shots, false, false);
  EXPECT_TRUE(shots.empty());
  EXPECT_TRUE(sink.empty());
  ASSERT_TRUE(fire.burst);
  EXPECT_EQ(fire.burst->shots_left, 3);
}

// Holding attack_special for 75 steps pushes four events of tag 8 and four sounds. The first
// sound's scale is just under 0.2 and the last is the 1.2 cap that charge ends at, with the
// fighter still in the Charge pose.
TEST(Attacks, ChargingPushesWingsAtTheStartAndAtFullCharge) {
  Arena arena(floor_level());
  Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
  Intent hold;
  hold.attack_special = true;
  int wings = 0;
  std::vector<float> marks;
  for (int tick = 0; tick < 75; ++tick) {
    arena.step_one(0, hold);
    for (const auto& e : arena.events.events) {
      if (zorv_core::fight::event::tag(e) == 8) ++wings;
      // These charge sounds carry a scale, which is dereferenced directly.
      if (const auto* s = std::get_if<Sound>(&e)) marks.push_back(*s->scale);
    }
  }
  EXPECT_EQ(wings, 4);
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_GE(marks[0], 0.18f);
  EXPECT_LT(marks[0], 0.2f);
  EXPECT_EQ(marks[3], 1.2f);
  EXPECT_EQ(f.charge, 1.2f);
  EXPECT_EQ(f.pose().first, static_cast<std::uint8_t>(Pose::Charge));
}

// pose gives a pose and a frame. Held shows Hurt even without hit stun, an attack shows its own
// pose, and crash overrides the attack, with crash_side picking the frame. In the air, rising with
// move_event 4 gives {3, 4}. On the ground, horizontal speed 41 runs while 40 stands idle.
TEST(Attacks, PoseFollowsItsPriorities) {
  Fighter f(CharacterKind::Dusko, 0, 100.0f, 288.0f, true, 48.0f);
  EXPECT_EQ(f.pose(), (std::pair<std::uint8_t, std::uint8_t>{0, 2}));
  f.held = zorv_core::fight::fighter::Held{1, 0};
  EXPECT_EQ(f.pose().first, static_cast<std::uint8_t>(Pose::Hurt)) << "held without hit stun";
  f.held.reset();
  f.attack = ActiveAttack{0.0f, AttackKind::Spike, false};
  EXPECT_EQ(f.pose(), (std::pair<std::uint8_t, std::uint8_t>{10, 6}));
  f.crash = 0.2f;
  f.crash_side = 1;
  EXPECT_EQ(f.pose(), (std::pair<std::uint8_t, std::uint8_t>{17, 1}));
  f = Fighter(CharacterKind::Dusko, 0, 100.0f, 288.0f, true, 48.0f);
  f.mover.state = zorv_core::movement::MoveState::Air;
  f.mover.vel.y = -10.0f;
  f.move_event = 4;
  EXPECT_EQ(f.pose(), (std::pair<std::uint8_t, std::uint8_t>{3, 4}));
  f.mover.vel = {41.0f, 10.0f};
  EXPECT_EQ(f.pose(), (std::pair<std::uint8_t, std::uint8_t>{4, 2}));
  f.mover.state = zorv_core::movement::MoveState::Ground;
  EXPECT_EQ(f.pose().first, static_cast<std::uint8_t>(Pose::Run));
  f.mover.vel.x = 40.0f;
  EXPECT_EQ(f.pose().first, static_cast<std::uint8_t>(Pose::Idle));
}

}  // namespace
