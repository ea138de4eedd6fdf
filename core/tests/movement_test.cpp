#include "zorv_core/movement.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "scalars/consts.hpp"
#include "support/fighter_fixture.hpp"
#include "support/level_fixture.hpp"

namespace {

using fixture::Body;
using fixture::DT;
using zorv_core::movement::MoveEvent;
using zorv_core::movement::MoveInput;
using zorv_core::movement::Mover;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;

using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;

// A long flat floor on row 6.
zorv_core::level::Level floor_level(int width = 200) {
  const std::string air(static_cast<std::size_t>(width), '.');
  const std::string ground(static_cast<std::size_t>(width), '#');
  return fixture::level({air, air, air, air, air, air, ground});
}

MoveInput holding(float axis) {
  MoveInput in;
  in.axis = axis;
  return in;
}

MoveInput pressing_jump() {
  MoveInput in;
  in.jump = true;
  in.jump_held = true;
  return in;
}

TEST(Movement, RunReachesBaseSpeedThenKeepsBuilding) {
  Body body(floor_level(), CharacterKind::Dusko, 5, 6);
  for (int tick = 1; tick <= 8; ++tick) body.step(holding(1.0f));
  // 4200 px/s^2 for 8 ticks, then the base speed at the ninth.
  EXPECT_NEAR(body.mover.vel.x, 560.0f, 0.01f);
  body.step(holding(1.0f));
  EXPECT_NEAR(body.mover.vel.x, 600.0f, 0.01f);
  // Above the base the gap to the top speed (1800) halves every 10 s.
  for (int tick = 0; tick < 51; ++tick) body.step(holding(1.0f));
  const float expected = 1800.0f - 1200.0f * std::exp2(-0.1f * 51.0f / 60.0f);
  EXPECT_NEAR(body.mover.vel.x, expected, 0.5f);
  EXPECT_EQ(body.mover.state, MoveState::Ground);

  // Letting go brakes at 5600 px/s^2 times the speed over the base.
  const float before = body.mover.vel.x;
  body.step();
  EXPECT_NEAR(body.mover.vel.x, before - 5600.0f * (before / 600.0f) * DT, 0.01f);
}

TEST(Movement, RunAlongHalvesTheGapToTopSpeedEveryTenSeconds) {
  const auto stats = zorv_core::roster::move_stats(CharacterKind::Dusko, 48.0f);
  float v = 600.0f;
  for (int tick = 0; tick < 600; ++tick) v = Mover::run_along(v, 1.0f, stats.run, stats.top, stats, DT);
  EXPECT_NEAR(v, 1200.0f, 1.0f);
  // Reversing brakes at once; no input stops at 0 and not beyond.
  EXPECT_FLOAT_EQ(Mover::run_along(600.0f, -1.0f, stats.run, stats.top, stats, DT), 600.0f - 5600.0f * DT);
  EXPECT_EQ(Mover::run_along(50.0f, 0.0f, stats.run, stats.top, stats, DT), 0.0f);
  EXPECT_EQ(Mover::run_along(-50.0f, 0.0f, stats.run, stats.top, stats, DT), 0.0f);
}

// The tick (1-based) on which a body dropped from two tiles up lands, with a
// jump pressed on tick `press` (0: never) and no double jump left.
struct Drop {
  int landed_on = 0;
  std::optional<MoveEvent> event_on_landing;
};

Drop drop_with_press(int press) {
  Body body(floor_level(), CharacterKind::Dusko, 5, 4);
  body.mover.state = MoveState::Air;
  body.mover.air_jumps = 0;
  for (int tick = 1; tick <= 120; ++tick) {
    const auto report = body.step(tick == press ? pressing_jump() : MoveInput{});
    if (report.landed) return Drop{tick, report.event};
    if (tick == press) {
      EXPECT_FALSE(report.event) << "a press in the air with nothing to jump from";
    }
  }
  return Drop{};
}

TEST(Movement, JumpBufferFiresOnLandingWithinTheBufferTime) {
  const Drop plain = drop_with_press(0);
  ASSERT_GT(plain.landed_on, 10);
  EXPECT_FALSE(plain.event_on_landing);

  // 0.1 s before landing, and 7 ticks (0.117 s, inside 0.12 s): a jump.
  for (int early : {6, 7}) {
    const Drop d = drop_with_press(plain.landed_on - early);
    EXPECT_EQ(d.landed_on, plain.landed_on);
    EXPECT_EQ(d.event_on_landing, MoveEvent::Jump) << early;
  }
  // 8 ticks (0.133 s) is too early: the press has expired.
  EXPECT_FALSE(drop_with_press(plain.landed_on - 8).event_on_landing);
}

// Walks left off a ledge and presses jump `after` ticks after the tick on
// which the body became airborne.
std::optional<MoveEvent> jump_after_ledge(int after) {
  Body body(fixture::level({"..........", "..........", "..........", "....######"}), CharacterKind::Dusko, 4, 3);
  int air_ticks = 0;
  for (int tick = 0; tick < 120; ++tick) {
    const bool press = air_ticks > 0 && air_ticks == after;
    const auto report = body.step(press ? pressing_jump() : holding(-1.0f));
    if (press) return report.event;
    if (body.mover.state == MoveState::Air) ++air_ticks;
  }
  return std::nullopt;
}

TEST(Movement, CoyoteTimeMakesAGroundJumpAfterWalkingOffALedge) {
  EXPECT_EQ(jump_after_ledge(1), MoveEvent::Jump);
  EXPECT_EQ(jump_after_ledge(4), MoveEvent::Jump);
  EXPECT_EQ(jump_after_ledge(8), MoveEvent::DoubleJump);
}

TEST(Movement, ReleasingJumpWhileRisingMakesAShortHopOnce) {
  const float g = 2600.0f;
  Body body(floor_level(), CharacterKind::Dusko, 5, 6);
  const auto first = body.step(pressing_jump());
  ASSERT_EQ(first.event, MoveEvent::Jump);
  const float v1 = body.mover.vel.y;
  EXPECT_FLOAT_EQ(v1, -1150.0f + g * DT);
  EXPECT_TRUE(body.mover.jump_cut);

  body.step();  // released
  const float v2 = body.mover.vel.y;
  EXPECT_EQ(v2, v1 * 0.45f + g * DT);
  EXPECT_FALSE(body.mover.jump_cut);
  body.step();  // still released: only gravity now
  EXPECT_EQ(body.mover.vel.y, v2 + g * DT);

  // Held, the jump keeps its speed.
  Body held(floor_level(), CharacterKind::Dusko, 5, 6);
  held.step(pressing_jump());
  MoveInput hold;
  hold.jump_held = true;
  held.step(hold);
  EXPECT_EQ(held.mover.vel.y, v1 + g * DT);
}

TEST(Movement, CrouchedJumpsAreBackAndHighJumpsThatCannotBeShortened) {
  const float g = 2600.0f;
  struct Case {
    int crouch_ticks;  // ticks of Down before the tick with Down and Jump
    MoveEvent event;
    float vx;  // facing right
    float vy;
  };
  const Case cases[] = {
      {0, MoveEvent::BackJump, -340.0f, -1420.0f},    // the crouch of the same tick counts
      {12, MoveEvent::BackJump, -340.0f, -1420.0f},   // 0.2 s
      {24, MoveEvent::HighJump, 0.0f, -1500.0f},      // 0.4 s and more
  };
  for (const Case& c : cases) {
    Body body(floor_level(), CharacterKind::Dusko, 5, 6);
    MoveInput down;
    down.down = true;
    for (int i = 0; i < c.crouch_ticks; ++i) body.step(down);
    MoveInput jump = pressing_jump();
    jump.down = true;
    const auto report = body.step(jump);
    EXPECT_EQ(report.event, c.event) << c.crouch_ticks;
    EXPECT_NEAR(body.mover.vel.x, c.vx, 0.01f) << c.crouch_ticks;
    EXPECT_NEAR(body.mover.vel.y, c.vy + g * DT, 0.01f) << c.crouch_ticks;
    EXPECT_FALSE(body.mover.jump_cut);
    const float before = body.mover.vel.y;
    body.step();  // released at once: no short hop
    EXPECT_EQ(body.mover.vel.y, before + g * DT) << c.crouch_ticks;
  }
}

TEST(Movement, GroundDashKeepsAirDashesAndCarriesRunSpeed) {
  Body body(floor_level(), CharacterKind::Dusko, 5, 6);
  body.mover.vel.x = 900.0f;
  MoveInput dash = holding(1.0f);
  dash.dash = true;
  const auto report = body.step(dash);
  EXPECT_EQ(report.event, MoveEvent::Dash);
  EXPECT_EQ(body.mover.air_dashes, 2);
  EXPECT_EQ(body.mover.dash_carry.x, 300.0f);
  EXPECT_NEAR(body.mover.vel.x, 1800.0f, 0.01f);

  // Up dashes leave the ground and use an air dash.
  Body up(floor_level(), CharacterKind::Dusko, 5, 6);
  MoveInput aim;
  aim.dash = true;
  aim.up = true;
  up.step(aim);
  EXPECT_EQ(up.mover.air_dashes, 1);
  EXPECT_EQ(up.mover.state, MoveState::Air);
  EXPECT_NEAR(up.mover.vel.y, -1500.0f, 0.01f);
}

// A floor on row 6 and, from column 12 on, a wall `height` tiles tall.
zorv_core::level::Level wall_level(int height) {
  std::string rows[7];
  for (int r = 0; r < 6; ++r) rows[r] = std::string(12, '.') + std::string(4, r >= 6 - height ? '#' : '.');
  rows[6] = std::string(16, '#');
  return fixture::level({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6]});
}

TEST(Movement, FastRunIntoATallWallStartsAWallRun) {
  struct Case {
    int wall_tiles;
    float speed;
    bool runs;
  };
  const Case cases[] = {
      {3, 900.0f, true},   // above 0.4 of the top speed (720)
      {1, 900.0f, false},  // a step: the upper probe finds no wall
      {2, 900.0f, false},  // the probe 96 px up ends above a two-tile wall's top
      {3, 650.0f, false},  // too slow: the fighter just stops
  };
  for (const Case& c : cases) {
    Body body(wall_level(c.wall_tiles), CharacterKind::Dusko, 9, 6);
    body.mover.vel.x = c.speed;
    bool attached = false;
    for (int tick = 0; tick < 20 && !attached; ++tick) {
      const auto report = body.step(holding(1.0f));
      attached = report.event == MoveEvent::Attach;
    }
    EXPECT_EQ(attached, c.runs) << c.wall_tiles << " tiles at " << c.speed;
    if (c.runs) {
      EXPECT_EQ(body.mover.state, MoveState::Surface);
      EXPECT_TRUE(body.mover.running);
      EXPECT_LT(body.mover.vel.y, -600.0f);  // the impact speed carried up the wall
      EXPECT_NEAR(body.mover.normal.x, -1.0f, 1e-5f);
    } else {
      EXPECT_EQ(body.mover.state, MoveState::Ground);
      EXPECT_NEAR(body.mover.vel.x, 0.0f, 1e-3f);
    }
  }
}

TEST(Movement, WallRunStallsIntoASlideWithSlideHeldElseFallsOff) {
  for (const bool slide : {true, false}) {
    Body body(wall_level(5), CharacterKind::Dusko, 9, 6);
    body.mover.vel.x = 900.0f;
    MoveInput in = holding(1.0f);
    in.slide = slide;
    for (int tick = 0; tick < 10 && body.mover.state != MoveState::Surface; ++tick) body.step(in);
    ASSERT_TRUE(body.mover.running);
    for (int tick = 0; tick < 40 && body.mover.running; ++tick) body.step(in);
    if (slide) {
      EXPECT_EQ(body.mover.state, MoveState::Surface);
      EXPECT_FALSE(body.mover.running);
    } else {
      EXPECT_EQ(body.mover.state, MoveState::Air);
    }
  }
}

// A body in the air whose right side leans on the tall wall.
Body leaning_on_wall() {
  Body body(wall_level(5), CharacterKind::Dusko, 11, 3);
  body.mover.pos.x = 12.0f * fixture::TILE - body.mover.half_w - 1.0f;
  body.mover.state = MoveState::Air;
  return body;
}

TEST(Movement, WallSlideCapsTheFallAndReportsTheSide) {
  Body body = leaning_on_wall();
  body.mover.vel.y = 900.0f;
  body.step(holding(1.0f));
  EXPECT_EQ(body.mover.vel.y, 240.0f);
  EXPECT_EQ(body.mover.wall_slide, zorv_core::movement::SIDE_RIGHT);
  // Not holding towards the wall: a plain fall.
  body.step();
  EXPECT_EQ(body.mover.wall_slide, zorv_core::movement::NO_SIDE);
  EXPECT_GT(body.mover.vel.y, 240.0f);
}

TEST(Movement, WallJumpKicksOffAtTheRecentImpactSpeed) {
  // A plain wall jump pushes off at 620.
  Body plain = leaning_on_wall();
  MoveInput jump = pressing_jump();
  jump.axis = 1.0f;
  EXPECT_EQ(plain.step(jump).event, MoveEvent::WallJump);
  EXPECT_NEAR(plain.mover.vel.x, -620.0f, 1e-3f);
  EXPECT_NEAR(plain.mover.vel.y, -1050.0f + 2600.0f * DT, 1e-3f);
  EXPECT_EQ(plain.mover.kick_lock, 0.16f);

  // Right after hitting the wall at 900: 900; more than 0.25 s later: 620.
  for (const int wait : {1, 17}) {
    Body body = leaning_on_wall();
    body.mover.pos.x -= 10.0f;
    body.mover.vel = {900.0f, -300.0f};
    body.step(holding(1.0f));
    ASSERT_NEAR(body.mover.wall_impact, 900.0f, 1.0f);
    for (int i = 1; i < wait; ++i) body.step(holding(1.0f));
    body.step(jump);
    EXPECT_NEAR(body.mover.vel.x, wait == 1 ? -900.0f : -620.0f, 1.0f) << wait;
  }
}

TEST(Movement, DownAndJumpDropsThroughAPlatformButBackJumpsOnSolidGround) {
  const auto level = fixture::level({"..........", "..........", "..........", "..========", "..........",
                                     "..........", "##########"});
  Body body(level, CharacterKind::Dusko, 5, 3);
  body.step();
  ASSERT_EQ(body.mover.state, MoveState::Ground);
  MoveInput drop = pressing_jump();
  drop.down = true;
  EXPECT_EQ(body.step(drop).event, MoveEvent::DropThrough);
  EXPECT_EQ(body.mover.drop_time, 0.22f);
  bool landed = false;
  for (int tick = 0; tick < 60 && !landed; ++tick) landed = body.step().landed.has_value();
  EXPECT_TRUE(landed);
  EXPECT_NEAR(body.mover.pos.y + body.mover.half_h, 6.0f * fixture::TILE, 0.5f);

  Body solid(floor_level(), CharacterKind::Dusko, 5, 6);
  EXPECT_EQ(solid.step(drop).event, MoveEvent::BackJump);
}

TEST(Movement, BodyTiltsToASlopeAndRightsItselfInTheAir) {
  // A slope of eight tiles rising to the right.
  const auto level = fixture::level({"................", "............../#", "............./##",
                                     "............/###", ".........../####", "........../#####",
                                     "........./######", "......../#######", "......./########",
                                     "################"});
  Body body(level, CharacterKind::Dusko, 11, 1);
  bool landed = false;
  for (int tick = 0; tick < 60 && !landed; ++tick) landed = body.step().landed.has_value();
  ASSERT_TRUE(landed);
  const float limit = 5.0f * PI * DT + 1e-6f;
  float before = body.mover.angle;
  for (int tick = 0; tick < 4; ++tick) {
    body.step();
    EXPECT_LE(std::fabs(body.mover.angle - before), limit);
    before = body.mover.angle;
  }
  EXPECT_EQ(body.mover.state, MoveState::Ground);
  EXPECT_NEAR(body.mover.angle, -PI / 4.0f, 1e-3f);

  body.step(pressing_jump());
  for (int tick = 0; tick < 3; ++tick) body.step();
  EXPECT_EQ(body.mover.state, MoveState::Air);
  EXPECT_EQ(body.mover.angle, 0.0f);
}

TEST(Movement, SaltoTurnsTheBodyThenRightsIt) {
  // No direction held, facing right: half a turn in 0.2 s, then upright
  // again at 5 pi rad/s. Feet to the right: a quarter turn kept 0.2 s more.
  struct Case {
    float axis;
    float turned;
    int kept;  // ticks the turned angle is kept after the turn
  };
  const Case cases[] = {{0.0f, PI, 0}, {1.0f, -FRAC_PI_2, 12}};
  for (const Case& c : cases) {
    Body body(floor_level(), CharacterKind::Dusko, 5, 5);
    body.mover.state = MoveState::Air;
    body.mover.vel.y = -1500.0f;  // high enough to stay in the air throughout
    MoveInput flip = holding(c.axis);
    flip.flip = true;
    body.step(flip);
    for (int tick = 0; tick < 12; ++tick) body.step(holding(c.axis));
    EXPECT_NEAR(std::fabs(body.mover.angle), std::fabs(c.turned), 1e-4f) << c.axis;
    for (int tick = 0; tick < c.kept - 1; ++tick) body.step(holding(c.axis));
    EXPECT_NEAR(std::fabs(body.mover.angle), std::fabs(c.turned), 1e-4f) << c.axis;
    for (int tick = 0; tick < 20; ++tick) body.step();
    EXPECT_EQ(body.mover.angle, 0.0f) << c.axis;
    EXPECT_FALSE(body.mover.spin);
  }
}

TEST(Movement, TiltOfNormalsAndTheBodyAxis) {
  EXPECT_EQ(zorv_core::movement::tilt_of(0.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(zorv_core::movement::tilt_of(-1.0f, 0.0f), -FRAC_PI_2);
  EXPECT_FLOAT_EQ(zorv_core::movement::tilt_of(1.0f, 0.0f), FRAC_PI_2);
  EXPECT_FLOAT_EQ(std::fabs(zorv_core::movement::tilt_of(0.0f, 1.0f)), PI);
  Mover m;
  EXPECT_EQ(m.axis(), (zorv_core::movement::Vec{0.0f, 1.0f}));
  m.state = MoveState::Surface;
  m.normal = {-1.0f, 0.0f};
  EXPECT_EQ(m.axis(), (zorv_core::movement::Vec{1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(zorv_core::movement::wrap(PI), -PI);
  EXPECT_FLOAT_EQ(zorv_core::movement::wrap(-3.0f * FRAC_PI_2), FRAC_PI_2);
}

}  // namespace
