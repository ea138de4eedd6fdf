/*
 * Tests one fighter step at a time through the Arena fixture, which places fighters on a text
 * level, steps them and collects their events and projectiles. Most tests set a fighter's movement
 * state by hand, take a single step and compare the full event list, with fields derived from the
 * fighter's position and speed. Where the values come from the contact search, the lists are
 * compared as printed text. Threshold tests use std::nextafter to check both sides of a boundary
 * exactly, and a scripted ten-second match is replayed twice to check that the outcome stays the
 * same.
 */
#include "zorv_core/fight/fighter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/fighter_fixture.hpp"
#include "zorv_core/math.hpp"

namespace {

using fixture::Arena;
using fixture::DT;
using zorv_core::fight::event::Cue;
using zorv_core::fight::event::Event;
using zorv_core::fight::event::Rgba;
using zorv_core::fight::event::Sound;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::FoeView;
using zorv_core::fight::fighter::Power;
using zorv_core::fight::fighter::PowerForm;
using zorv_core::fight::projectile::ProjectileKind;
using zorv_core::intent::Intent;
using zorv_core::movement::MoveState;
using zorv_core::movement::Vec;
using zorv_core::roster::CharacterKind;
namespace cue = zorv_core::fight::event::cue;

// The size passed to every fighter; expected distances and speeds are written as multiples of it.
constexpr float S = 48.0f;

zorv_core::level::Level floor_level() {
  const std::string air(40, '.');
  return fixture::level({air, air, air, air, air, air, std::string(40, '#')});
}

// A floor on row 6 and a tall wall from column 12 on.
zorv_core::level::Level wall_level() {
  // The wall's face is at x = 12 * S, which is where the crash test aims.
  const std::string air = std::string(12, '.') + "####";
  return fixture::level({air, air, air, air, air, air, std::string(16, '#')});
}

// The events as text with six significant digits, for lists whose numbers
// come out of the level's contact search.
std::string text(const std::vector<Event>& events) {
  std::ostringstream os;
  for (const Event& e : events) {
    fixture::print_event(e, &os);
    os << "\n";
  }
  return os.str();
}

TEST(FighterStep, JumpEvents) {
  Arena arena(floor_level());
  Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
  Intent jump;
  // A single tick with the jump pressed and held.
  jump.jump = jump.jump_held = jump.any_strike = true;
  const auto outcome = arena.step_one(0, jump);
  EXPECT_EQ(outcome.move_event, 0);
  EXPECT_EQ(f.move_event, 0);
  const std::vector<Event> expected = {
      Sound{std::nullopt, f.mover.pos.x, 19},
      Cue{cue::Flash{Rgba{200, 220, 255, 255}, 0.41666666f * S, f.feet()}},
  };
  EXPECT_EQ(arena.events.events, expected);
}

TEST(FighterStep, DashEvents) {
  Arena arena(floor_level());
  Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
  Intent dash;
  dash.dash = true;
  const auto outcome = arena.step_one(0, dash);
  // The outcome reports move event 6, while the fighter's own field reads 255 once the step is
  // over.
  EXPECT_EQ(outcome.move_event, 6);
  EXPECT_EQ(f.move_event, 255);
  const Vec v = f.mover.vel;
  const Vec n = f.mover.normal;
  ASSERT_NEAR(v.x, 1500.0f, 1e-3f);
  // The part of the speed along the surface, as a fraction of 1800. With n = (0, -1), a speed of
  // 1500 gives 1500 / 1800 ≈ 0.83, above the streak's 0.7 limit.
  const float share = std::fabs(v.y * n.x - v.x * n.y) / 1800.0f;
  const std::vector<Event> expected = {
      Sound{std::nullopt, f.mover.pos.x, 25},
      Cue{cue::Flash{Rgba{255, 255, 255, 200}, 0.5f * S, f.mover.pos}},
      Cue{cue::Streak{Rgba{255, 255, 255, 200}, 0.5416667f * S, f.mover.pos, v}},
      // Running dust and, above 0.7 of the top speed, a speed streak.
      Cue{cue::Dust{f.feet(), n * (1.25f * S) - v * 0.15f}},
      Cue{cue::Streak{Rgba{255, 255, 255, 150}, (0.375f * share + 0.4583333f) * S,
                      f.mover.pos - zorv_core::math::normalize(v) * f.mover.half_w, v * 0.25f}},
  };
  EXPECT_EQ(arena.events.events, expected);
}

TEST(FighterStep, WallCrashInHitStunEventsAndGetUp) {
  Arena arena(wall_level());
  Fighter& f = arena.place(CharacterKind::Dusko, 9, 3);
  f.mover.state = MoveState::Air;
  // This leaves the body's right edge 10 px short of the wall, so one step at 1000 px/s reaches
  // it.
  f.mover.pos.x = 12.0f * S - f.mover.half_w - 10.0f;
  f.mover.vel = {1000.0f, 0.0f};
  f.hit_stun = 0.6f;
  f.hp = 200.0f;
  arena.step_one(0);
  ASSERT_GT(f.crash, 0.0f);
  EXPECT_EQ(f.crash_side, 1);
  ASSERT_EQ(arena.events.events.size(), 3u);
  // The crash sound's scale is the impact speed over 27.083334 * S, which is 1300 px/s, so the
  // speed can be read back from it.
  const float scale = *std::get<Sound>(arena.events.events[2]).scale;
  const float v = scale * 27.083334f * S;
  EXPECT_NEAR(v, 1000.0f, 0.5f);
  // The contact point: the body's right edge at its centre height.
  const Vec p{f.mover.pos.x + f.mover.half_w, f.mover.pos.y};
  const std::vector<Event> expected = {
      Cue{cue::Burst{Rgba{255, 190, 140, 255}, 0.03f * v + 1.0416666f * S, p}},
      Cue{cue::Flash{Rgba{255, 240, 220, 255}, 0.8333333f * S, p}},
      Sound{scale, p.x, 31},
  };
  EXPECT_EQ(text(arena.events.events), text(expected));
  // Besides the step's regeneration, a crash costs 0.0025 hp per px/s of impact: 2.5 hp at 1000.
  EXPECT_NEAR(f.hp, 200.0f + 0.5f * DT - v * 0.0025f, 1e-3f);

  // No movement and no events while the crash lasts, then the get-up hop.
  const Vec at = f.mover.pos;
  // The position must stay frozen while crash > 0; the cap of 60 ticks keeps the loop finite.
  int ticks = 0;
  while (f.crash > 0.0f && ticks < 60) {
    arena.step_one(0);
    ++ticks;
    if (f.crash > 0.0f) {
      EXPECT_EQ(f.mover.pos, at);
      EXPECT_TRUE(arena.events.empty());
    }
  }
  EXPECT_EQ(ticks, 24);
  // The get-up hop leads away from the wall and up, with a short hit stun left; crash_side moves
  // from 1 to 2.
  EXPECT_FLOAT_EQ(f.mover.vel.x, -160.0f);
  EXPECT_FLOAT_EQ(f.mover.vel.y, -120.0f);
  EXPECT_EQ(f.hit_stun, 0.2f);
  EXPECT_EQ(f.crash_side, 2);
}

TEST(FighterStep, FloorBounceInHitStunEvents) {
  Arena arena(floor_level());
  Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
  f.mover.state = MoveState::Air;
  // 4 px above the floor, falling at 1000 px/s, so the floor is hit within this step.
  f.mover.pos.y -= 4.0f;
  f.mover.vel = {100.0f, 1000.0f};
  f.hit_stun = 0.6f;
  arena.step_one(0);
  ASSERT_EQ(f.bounce, 0.25f);
  const auto& events = arena.events.events;
  ASSERT_EQ(events.size(), 13u) << text(events);
  // Events 1 to 6 are the dust puffs, so index 7 is the bounce sound.
  const float scale = *std::get<Sound>(events[7]).scale;
  // The bounce scale is the speed over 31.25 * S, that is 1500 px/s.
  const float v = scale * 31.25f * S;
  EXPECT_NEAR(v, 1000.0f + 2600.0f * 0.45f * DT, 1.0f);
  // The rebound keeps 0.45 of the impact speed upwards and 0.6 of the horizontal speed: 100
  // becomes 60.
  EXPECT_NEAR(f.mover.vel.y, -0.45f * v, 1e-2f);
  EXPECT_NEAR(f.mover.vel.x, 60.0f, 1e-3f);
  const Vec p{f.mover.pos.x, f.mover.pos.y + f.mover.half_h};
  std::vector<Event> expected = {Cue{cue::Burst{Rgba{255, 210, 150, 255}, 0.03f * v + 0.8333333f * S, p}}};
  // Six puffs spread evenly to both sides, at ±0.5, ±1.5 and ±2.5 times 90 px/s.
  for (const float k : {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f}) {
    expected.push_back(Cue{cue::Dust{p, Vec{k * 1.875f * S, -4.5833335f * S}}});
  }
  expected.push_back(Sound{scale, p.x, 30});
  // The landing effects of the same step follow.
  expected.push_back(Cue{cue::Dust{p, Vec{-1.25f * S, -0.8333333f * S}}});
  expected.push_back(Cue{cue::Dust{p, Vec{1.25f * S, -0.8333333f * S}}});
  expected.push_back(Cue{cue::Wings{-1, 0.02f * v + 0.7083333f * S, p}});
  expected.push_back(Cue{cue::Wings{1, 0.02f * v + 0.7083333f * S, p}});
  // The landing sound scales with (v - 500) / 1200, so an impact of about 1019.5 px/s gives about
  // 0.43.
  expected.push_back(Sound{(v - 10.416667f * S) / (25.0f * S), p.x, 23});
  EXPECT_EQ(text(events), text(expected));
}

TEST(FighterStep, BounceOffTheRivalsHead) {
  Arena arena(floor_level());
  Fighter& jumper = arena.place(CharacterKind::Dusko, 5, 3);
  Fighter& foe = arena.place(CharacterKind::Pelton, 5, 6);
  jumper.mover.state = MoveState::Air;
  // A 10 px gap over the foe's head while falling at 200 px/s, so the step reaches the head.
  jumper.mover.pos.y = foe.mover.pos.y - foe.mover.half_h - jumper.mover.half_h - 10.0f;
  jumper.mover.vel = {0.0f, 200.0f};
  Intent jump;
  jump.jump = jump.jump_held = true;
  const auto outcome = arena.step_one(0, jump);
  EXPECT_EQ(outcome.move_event, 5);
  EXPECT_EQ(jumper.mover.air_jumps, 1) << "the bounce refills the double jump";
  const std::vector<Event> expected = {
      Sound{std::nullopt, jumper.mover.pos.x, 19},
      Cue{cue::Flash{Rgba{200, 220, 255, 255}, 0.625f * S, jumper.feet()}},
  };
  EXPECT_EQ(arena.events.events, expected);
}

TEST(FighterStep, BounceOnlyAboveTheThreshold) {
  // A floor impact of exactly 14.583333 x size does not bounce; the next
  // float above it does.
  const float threshold = 14.583333f * S;
  for (const float v : {threshold, std::nextafter(threshold, 1e9f)}) {
    Arena arena(floor_level());
    Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
    f.mover.state = MoveState::Air;
    f.hit_stun = 0.6f;
    // Resting on the floor: the whole downward speed is the impact.
    f.mover.vel = {0.0f, v - 2600.0f * 0.45f * DT};
    while (f.mover.vel.y + 2600.0f * 0.45f * DT < v) f.mover.vel.y = std::nextafter(f.mover.vel.y, 1e9f);
    while (f.mover.vel.y + 2600.0f * 0.45f * DT > v) f.mover.vel.y = std::nextafter(f.mover.vel.y, 0.0f);
    ASSERT_EQ(f.mover.vel.y + 2600.0f * 0.45f * DT, v);
    arena.step_one(0);
    EXPECT_EQ(f.bounce > 0.0f, v > threshold) << v;
  }
}

TEST(FighterStep, PursuitFlightEndsOnArrivalStrictlyInside) {
  const auto level = fixture::level({"........"});
  for (const bool inside : {false, true}) {
    Arena arena(level);
    Fighter f(CharacterKind::Dusko, 0, 0.0f, 0.0f, true, S);
    f.mover.state = MoveState::Air;
    f.homing = 0.22f;
    // Arrival distance: 0.5416667 * S plus both half widths, since the foe is given the fighter's
    // own size.
    const float reach = 0.5416667f * S + f.mover.half_w + f.mover.half_w;
    FoeView foe{Vec{inside ? std::nextafter(reach, 0.0f) : reach, f.mover.pos.y}, f.mover.half_w, f.mover.half_h,
                true};
    // The fighter starts at x = 0, so the gap to the foe is foe.pos.x itself.
    ASSERT_EQ(foe.pos.x - f.mover.pos.x, foe.pos.x);
    zorv_core::fight::fighter::Context context{arena.level, arena.events, arena.projectiles};
    f.update(DT, Intent{}, foe, context);
    if (inside) {
      EXPECT_EQ(f.homing, 0.0f);
      // The arrival hop, then the step's own air control without input.
      EXPECT_FLOAT_EQ(f.mover.vel.x, 2.5f * S - 2600.0f * DT);
    } else {
      EXPECT_GT(f.homing, 0.0f);
      EXPECT_EQ(arena.events.size(), 1u);  // the flight's streak
    }
  }
}

TEST(FighterStep, PeltonAndUmbrakPursuitSounds) {
  // Pelton's pursuit plays sound 15 twice and starts its pursuit attack.
  Arena arena(floor_level());
  Fighter& pelton = arena.place(CharacterKind::Pelton, 5, 6);
  // The last argument is the facing; here the foe faces the other way from the Umbrak case below.
  arena.place(CharacterKind::Dusko, 15, 6, false);
  // An open pursue window lets the pursue input start a pursuit on this step.
  pelton.pursue_window = 0.5f;
  Intent pursue;
  pursue.pursue = true;
  const auto outcome = arena.step_one(0, pursue);
  EXPECT_TRUE(outcome.pursued);
  EXPECT_EQ(pelton.attack->kind, zorv_core::fight::attack::AttackKind::Tollspur);
  ASSERT_GE(arena.events.size(), 2u);
  EXPECT_EQ(std::get<Sound>(arena.events.events[0]).id, 15);
  EXPECT_EQ(std::get<Sound>(arena.events.events[1]).id, 15);

  // Umbrak warps behind the foe: sound 16 inside the warp, then 16 and 2.
  Arena other(floor_level());
  Fighter& umbrak = other.place(CharacterKind::Umbrak, 5, 6);
  other.place(CharacterKind::Dusko, 15, 6, true);
  umbrak.pursue_window = 0.5f;
  const auto warp = other.step_one(0, pursue);
  EXPECT_TRUE(warp.pursued && warp.warped);
  std::vector<int> sounds;
  for (const Event& e : other.events.events) {
    if (const auto* s = std::get_if<Sound>(&e)) sounds.push_back(s->id);
  }
  EXPECT_EQ(sounds, (std::vector<int>{16, 16, 2}));
  // Behind a foe that faces right, 28 + both half widths away.
  EXPECT_FLOAT_EQ(umbrak.mover.pos.x, 15.5f * S - (0.5833333f * S + 22.0f + 21.0f));
}

TEST(FighterStep, FireBurstShootsThreeBouncingFireballs) {
  Arena arena(floor_level());
  Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
  f.power = Power{PowerForm::Fire, 60.0f};
  // Three shots, starting with no wait, along +x.
  f.burst = zorv_core::fight::fighter::Burst{Vec{1.0f, 0.0f}, 0.0f, 3};
  std::vector<int> shot_ticks;
  for (int tick = 1; tick <= 20; ++tick) {
    const std::size_t before = arena.projectiles.size();
    arena.step_one(0);
    if (arena.projectiles.size() > before) shot_ticks.push_back(tick);
  }
  // Shots come six ticks apart, starting on the first step.
  EXPECT_EQ(shot_ticks, (std::vector<int>{1, 7, 13}));
  EXPECT_FALSE(f.burst);
  EXPECT_EQ(arena.projectiles[0].kind, ProjectileKind::BounceFireball);
  EXPECT_FLOAT_EQ(arena.projectiles[0].damage, 4.0f);

  // Three of its own bounce fireballs still alive stop the burst.
  arena.events.clear();
  // A fresh burst of three while the three earlier fireballs are still alive fires nothing more
  // and is cleared in one step.
  f.burst = zorv_core::fight::fighter::Burst{Vec{1.0f, 0.0f}, 0.0f, 3};
  arena.step_one(0);
  EXPECT_EQ(arena.projectiles.size(), 3u);
  EXPECT_FALSE(f.burst);
}

TEST(FighterStep, HeldFighterCountsEscapePresses) {
  Arena arena(floor_level());
  Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
  // Held with a mash count already near the top of its range.
  f.held = zorv_core::fight::fighter::Held{1, 250};
  Intent mash;
  mash.jump = mash.attack = mash.dash = true;
  arena.step_one(0, mash);
  // Jump, attack and dash each count once, adding 3 per step.
  EXPECT_EQ(f.held->mash, 253);
  arena.step_one(0, mash);
  // 253 + 3 stops at 255 rather than wrapping round.
  EXPECT_EQ(f.held->mash, 255);
}

TEST(FighterStep, BodyLiesAlongAWallItStandsOn) {
  Fighter f(CharacterKind::Dusko, 0, 100.0f, 300.0f, true, S);
  const auto upright = f.body();
  // Upright, the body's two points share one x: a vertical segment.
  EXPECT_EQ(upright.points[0].x, upright.points[1].x);
  f.mover.state = MoveState::Surface;
  // A surface normal of (-1, 0) means standing on a wall, which turns the segment horizontal.
  f.mover.normal = {-1.0f, 0.0f};
  const auto lying = f.body();
  EXPECT_EQ(lying.points[0].y, lying.points[1].y);
  EXPECT_EQ(lying.radius, 22.0f);
}

TEST(FighterStep, AuraGlowsOnlyAboveEightTenthsOfHeat) {
  for (const bool above : {false, true}) {
    Arena arena(floor_level());
    Fighter& f = arena.place(CharacterKind::Dusko, 5, 6);
    // The heat after the step's cooling is exactly 0.8, or the next float up.
    const float target = above ? std::nextafter(0.8f, 1.0f) : 0.8f;
    f.heat = target;
    while (f.heat - 0.04f * DT < target) f.heat = std::nextafter(f.heat, 2.0f);
    ASSERT_EQ(f.heat - 0.04f * DT, target);
    arena.step_one(0);
    // The aura only grows when the heat after cooling is strictly above 0.8.
    EXPECT_EQ(f.aura, above ? 8.0f * DT * 0.5f : 0.0f) << above;
  }
}

// Scripted inputs for two fighters over a level with a platform, walls and a
// slope, a second per behaviour: runs with jumps and a salto, dashes and
// double jumps, the jab chain and the launcher, wall slides and wall jumps,
// a charged special, and crouched jumps with a height move.
Intent script(int tick, int seat) {
  Intent in;
  // Seat 1 runs 37 ticks ahead, so the two fighters do different things at the same time; k is the
  // tick within the current second.
  const int t = tick + seat * 37;
  const int k = t % 60;
  // Six behaviours of 60 ticks each, repeated; 600 ticks run each one at least once.
  switch ((t / 60) % 6) {
    case 0:
      in.axis = 1.0f;
      in.jump = k == 10;
      in.jump_held = k >= 10 && k < 20;
      in.flip = k == 25;
      break;
    case 1:
      in.axis = -1.0f;
      in.dash = k == 5;
      in.jump = k == 30 || k == 40;
      in.jump_held = k >= 30 && k < 45;
      break;
    case 2:
      in.attack = k % 14 == 0;
      in.up = k == 42;
      break;
    case 3:
      in.axis = 1.0f;
      in.slide = true;
      in.jump = k == 0 || k == 40;
      in.jump_held = k < 10 || (k >= 40 && k < 50);
      break;
    case 4:
      in.attack_special = k < 40;
      break;
    default:
      in.down = k < 30;
      in.jump = k == 20 || k == 35;
      in.jump_held = k >= 20;
      in.special_down = k == 45;
      break;
  }
  // any_strike is derived from this tick's attack and jump presses, so every script keeps both in
  // step.
  in.any_strike = in.attack || in.jump;
  return in;
}

std::uint64_t run_match() {
  Arena arena(fixture::level({"#..............................#", "#..............................#",
                              "#.........========.............#", "#..............................#",
                              "#..............................#", "#.................../####......#",
                              "#................../#####......#", "################################"}));
  arena.place(CharacterKind::Kestri, 4, 7);
  arena.place(CharacterKind::Tamble, 28, 7, false);
  fixture::Digest digest;
  for (int tick = 0; tick < 600; ++tick) {
    // Both fighters step together, each with its own script.
    arena.step({script(tick, 0), script(tick, 1)});
    // The event count of each step goes into the digest, so a difference in any step changes the
    // result and not just the final state.
    digest.add(static_cast<std::uint64_t>(arena.events.size()));
  }
  for (const Fighter& f : arena.fighters) digest.add(f);
  for (const auto& p : arena.projectiles) digest.add(p);
  return digest.value();
}

TEST(FighterStep, SixHundredStepsReplayBitForBit) {
  // Two separate runs from the same start must give the same digest; anything that depends on more
  // than the inputs would break it.
  const std::uint64_t first = run_match();
  EXPECT_EQ(run_match(), first);
}

}  // namespace
