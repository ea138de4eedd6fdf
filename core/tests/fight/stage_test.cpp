/*
 * Tests the stage-hazard functions on small fixture levels: spikes, respawn, kill zones,
 * springboards, breakable blocks and moving lifts. Each test builds a Level from an ASCII map
 * through fixture::level, places fighters by column and row, calls one stage function directly and
 * checks the fighter fields, level tiles, Rng state and events it leaves. level.hazards is
 * switched per case, and its values All, Harmless and Off change which effects still apply.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <variant>

#include "support/fighter_fixture.hpp"
#include "zorv_core/fight/stage.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/options.hpp"

namespace {

using fixture::Arena;
using zorv_core::fight::combat::Feedback;
using zorv_core::fight::event::Sound;
using zorv_core::fight::event::tag;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::Impact;
using zorv_core::math::Rng;
using zorv_core::movement::MoveState;
using zorv_core::options::Hazards;
using zorv_core::roster::CharacterKind;
namespace stage = zorv_core::fight::stage;

// Tile size in pixels.
constexpr float T = 48.0f;

// Floor spikes in columns 4-6, ceiling spikes in columns 8-9 of row 1, a
// springboard in column 11, a kill zone in columns 13-14, breakable blocks
// in columns 17 and 18 of row 5.
Arena hazard_room() {
  return Arena(fixture::level({
      "####################",
      "#.......vv.........#",
      "#..................#",
      "#..................#",
      "#..................#",
      "#................BB#",
      "#1..^^^....S.!!.2..#",
      "####################",
  }));
}

TEST(StageHazards, SpikesHitOncePerGraceInterval) {
  Arena a = hazard_room();
  Fighter& f = a.place(CharacterKind::Dusko, 5, 7);
  // A spike hit takes 8 hp (250 to 242), throws the fighter upward at -1100 and grants 0.5 of
  // grace.
  EXPECT_TRUE(stage::apply_spikes(f, a.level, a.events));
  EXPECT_FLOAT_EQ(f.hp, 242.0f);
  EXPECT_FLOAT_EQ(f.mover.vel.x, -200.0f);  // at rest (+0) it is thrown towards -x
  EXPECT_FLOAT_EQ(f.mover.vel.y, -1100.0f);
  EXPECT_EQ(f.grace, 0.5f);

  // While the grace runs the spikes do nothing, however long the contact.
  for (int step = 0; step < 29; ++step) {
    // After 29 steps grace is 0.5 - 29/60, about 0.017, still above zero.
    f.grace -= 1.0f / 60.0f;
    EXPECT_FALSE(stage::apply_spikes(f, a.level, a.events)) << step;
  }
  f.grace = 0.0f;
  f.hit_stun = 0.0f;
  // Moving left at -50, the next hit throws the fighter the other way, at +200.
  f.mover.vel = {-50.0f, 0.0f};
  EXPECT_TRUE(stage::apply_spikes(f, a.level, a.events));
  EXPECT_FLOAT_EQ(f.mover.vel.x, 200.0f);

  // Ceiling spikes push down; harmless spikes do nothing.
  Fighter& up = a.place(CharacterKind::Dusko, 8, 3);
  // A centre at 1.5 tiles puts the fighter in row 1, against the ceiling spikes of columns 8 and
  // 9.
  up.mover.pos.y = 1.5f * T;
  EXPECT_TRUE(stage::apply_spikes(up, a.level, a.events));
  // Positive y is downward: 22.916666 * 48 * 0.6 = 660, 0.6 of the 1100 used by the floor spikes.
  EXPECT_FLOAT_EQ(up.mover.vel.y, 22.916666f * T * 0.6f);
  a.level.hazards = Hazards::Harmless;
  Fighter& safe = a.place(CharacterKind::Dusko, 5, 7);
  // Harmless turns spikes off entirely: no hit, and hp stays 250.
  EXPECT_FALSE(stage::apply_spikes(safe, a.level, a.events));
  EXPECT_EQ(safe.hp, 250.0f);
}

TEST(StageHazards, ARespawnCostsTwentyHpOnlyUnderAllHazards) {
  struct Case {
    Hazards hazards;
    float hp;
    float after;
  };
  // Under All, 15 hp drops to -5, so the cost is not clamped at zero; the other settings charge
  // nothing.
  const Case cases[] = {
      {Hazards::All, 15.0f, -5.0f},
      {Hazards::Harmless, 15.0f, 15.0f},
      {Hazards::Off, 100.0f, 100.0f},
  };
  for (const Case& c : cases) {
    Arena a = hazard_room();
    a.level.hazards = c.hazards;
    Fighter& f = a.place(CharacterKind::Dusko, 9, 4);
    f.hp = c.hp;
    // Velocity, stun and charging are set so the checks below show respawn clears each of them.
    f.mover.vel = {300.0f, 900.0f};
    f.hit_stun = 0.4f;
    f.charging = true;
    const auto old = f.mover.pos;
    Feedback fb;
    stage::respawn(f, 0, a.level, a.events, fb);
    EXPECT_EQ(f.hp, c.after);
    // The expected spot is spawn 0's free foot position, with the centre 1 px plus half a height
    // above it.
    const auto spawn = a.level.free_feet(a.level.spawns[0].x, a.level.spawns[0].y, f.mover.half_w, f.mover.half_h);
    EXPECT_EQ(f.mover.pos.x, spawn.x);
    EXPECT_EQ(f.mover.pos.y, spawn.y - (1.0f + f.mover.half_h));
    EXPECT_EQ(f.mover.vel, (zorv_core::fight::fighter::Vec{0.0f, 0.0f}));
    EXPECT_EQ(f.mover.state, MoveState::Air);
    EXPECT_EQ(f.hit_stun, 0.0f);
    EXPECT_FALSE(f.charging);
    EXPECT_EQ(f.grace, 1.2f);
    EXPECT_EQ(f.teleport, 0.2f);
    // Every hazard setting asks for a punch of 10 on respawn.
    EXPECT_EQ(fb.punch, 10.0f);
    ASSERT_EQ(a.events.size(), 3u);
    // The first event is a burst at the position the fighter left, saved in old before the call.
    EXPECT_EQ(std::get<zorv_core::fight::event::cue::Burst>(std::get<0>(a.events.events[0])).point, old);
    EXPECT_EQ(std::get<Sound>(a.events.events[2]).id, 16);
  }
}

TEST(StageHazards, KillZonesCountUnlessHazardsAreOff) {
  struct Case {
    Hazards hazards;
    float y;  // of the feet
    bool lost;
  };
  // Under All and Harmless the kill-zone tiles count; under Off only falling far below the map
  // does, and the 14 * T edge is inclusive while one pixel more is lost.
  const Case cases[] = {
      {Hazards::All, 7.0f * T, true},
      {Hazards::Harmless, 7.0f * T, true},
      {Hazards::Off, 7.0f * T, false},
      {Hazards::Off, 14.0f * T, false},  // 6 tiles below the bottom is still in
      {Hazards::Off, 14.0f * T + 1.0f, true},
  };
  for (const Case& c : cases) {
    Arena a = hazard_room();
    a.level.hazards = c.hazards;
    Fighter& f = a.place(CharacterKind::Dusko, 13, 7);
    // The case's y is for the feet, so the centre is set half a height above it.
    f.mover.pos.y = c.y - f.mover.half_h;
    EXPECT_EQ(stage::in_kill_zone(f, a.level), c.lost) << int(c.hazards) << " " << c.y;
  }
}

TEST(StageHazards, SpringsBounceFallingFightersOnly) {
  Arena a = hazard_room();
  Fighter& f = a.place(CharacterKind::Dusko, 11, 7);
  f.mover.vel.y = -10.0f;
  EXPECT_FALSE(stage::on_spring(f, a.level)) << "rising through it";
  f.mover.vel.y = 0.0f;
  // Zero vertical speed already counts as falling onto the spring.
  ASSERT_TRUE(stage::on_spring(f, a.level));
  // Spent counters and a sideways speed, so the bounce can be seen refilling the counters to 1, 2,
  // 1 and 1 while keeping vel.x.
  f.mover.air_jumps = 0;
  f.mover.air_dashes = 0;
  f.height_moves = 0;
  f.spin_hammers = 0;
  f.mover.vel.x = 120.0f;
  stage::bounce_on_spring(f, a.events);
  EXPECT_EQ(f.mover.vel.x, 120.0f);
  // A fixed upward launch of -1900.
  EXPECT_EQ(f.mover.vel.y, -1900.0f);
  EXPECT_EQ(f.mover.state, MoveState::Air);
  EXPECT_EQ(f.mover.air_jumps, 1);
  EXPECT_EQ(f.mover.air_dashes, 2);
  EXPECT_EQ(f.height_moves, 1);
  EXPECT_EQ(f.spin_hammers, 1);
  EXPECT_EQ(a.events.size(), 4u);

  // With springs_live off, the same fighter no longer registers on the spring.
  a.level.stage.springs_live = false;
  f.mover.vel.y = 0.0f;
  EXPECT_FALSE(stage::on_spring(f, a.level));
}

TEST(StageHazards, OnlyHardImpactsBreakBlocks) {
  Arena a = hazard_room();
  // Strength 0.5 stays below the breaking strength, which lies between 0.5 and 0.55, so no Rng
  // draw and no event.
  const Impact soft{{17.5f * T, 5.5f * T}, 0.5f};
  Rng rng(7);
  const Rng start = rng;
  stage::break_blocks(a.level, soft, rng, a.events);
  // Rng compares by state, so equality proves no numbers were drawn.
  EXPECT_EQ(rng, start);
  EXPECT_TRUE(a.events.empty());

  // 0.9 tiles around the point on both axes: only the block in column 17.
  stage::break_blocks(a.level, Impact{{17.5f * T, 5.5f * T}, 0.55f}, rng, a.events);
  Rng drawn = start;
  for (int k = 0; k < 15; ++k) drawn.unit();  // three per debris piece
  EXPECT_EQ(rng, drawn);
  // Five debris events of tag 7, one tag 9 event, then the sound: seven in all.
  ASSERT_EQ(a.events.size(), 7u);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(tag(a.events.events[k]), 7);
  EXPECT_EQ(tag(a.events.events[5]), 9);
  // The sound carries an empty optional and the block's centre x, 17.5 * T.
  EXPECT_EQ(std::get<Sound>(a.events.events[6]), (Sound{std::nullopt, 17.5f * T, 5}));
  EXPECT_FALSE(a.level.tile(17, 5));
  EXPECT_TRUE(a.level.tile(18, 5));
}

TEST(StageHazards, LiftsCarryTheFightersStandingOnThem) {
  Arena a(fixture::level({
      "####################",
      "#..................#",
      "#..................#",
      "#..::MMM::::.......#",
      "#..................#",
      "#..................#",
      "#..................#",
      "####################",
  }));
  Fighter& rider = a.place(CharacterKind::Dusko, 6, 4);
  Fighter& flyer = a.place(CharacterKind::Dusko, 6, 4);
  rider.mover.pos.y = 3.0f * T - rider.mover.half_h;  // feet on the lift
  flyer.mover.pos.y = rider.mover.pos.y;
  // Only the move state differs between the two, so the state alone decides who is carried.
  flyer.mover.state = MoveState::Air;
  const float x = rider.mover.pos.x;
  for (int step = 0; step < 3; ++step) stage::advance_stage(a.level, a.fighters, 1.0f / 60.0f);
  // Three steps of 1/60 at 150 per second move the rider 7.5 px.
  EXPECT_FLOAT_EQ(rider.mover.pos.x, x + 3.0f * 150.0f / 60.0f);
  EXPECT_EQ(flyer.mover.pos.x, x);
  EXPECT_EQ(rider.mover.vel.x, 0.0f) << "only the position is carried";
}

}  // namespace
