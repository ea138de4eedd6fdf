#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/level_fixture.hpp"
#include "zorv_core/level/level.hpp"

namespace {

using zorv_core::level::Impacts;
using zorv_core::level::Level;
using zorv_core::level::MAX_SUB_STEPS;
using zorv_core::level::sub_steps;
using zorv_core::level::Vec;

constexpr float T = fixture::TILE;
constexpr float W = 12.0f;
constexpr float H = 24.0f;
constexpr float DT = 1.0f / 60.0f;

// A room with a one-way platform across its middle (top at y 192).
Level platform_room() {
  return fixture::level({
      "##########",
      "#........#",
      "#........#",
      "#........#",
      "#========#",
      "#........#",
      "#........#",
      "#........#",
      "##########",
  });
}

TEST(MoveAlong, SubStepsAreAtMostAQuarterTile) {
  struct Case {
    Vec motion;
    float tile;
    std::uint32_t count;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{12, 0}, T, 1},          {{12.1f, 0}, T, 2},      {{0, -12}, T, 1},        {{0, 0}, T, 1},
      {{0.3f, 0.4f}, 1, 2},     {{0, 4800}, T, 256},     {{1e30f, 1e30f}, T, 256}, {{1, 0}, 0, 256},
      {{0, 0}, 0, 1},           {{nan, 0}, T, 0},        {{0, inf}, T, 0},         {{-inf, 1}, T, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sub_steps(c.motion, c.tile), c.count) << c.motion.x << " " << c.motion.y << " " << c.tile;
  }
  EXPECT_EQ(MAX_SUB_STEPS, 256u);
}

TEST(MoveAlong, AQuarterTileInOneSubStepAHairMoreInTwo) {
  // A small round body (radius 7) whose feet are 0.25 px above a platform:
  // moved 12 px in one sub-step its centre ends below the platform, which
  // holds only from above, so it passes; moved 12.1 px in two sub-steps it
  // meets the platform halfway and lands.
  const Level level = platform_room();
  const float top = 192.0f;
  Vec once{100, top - 7.25f};
  Vec v_once{0, 48.0f};
  const Impacts passed = level.move_body(once, 7, 7, v_once, 0.25f, false);
  EXPECT_EQ(passed, Impacts{});
  EXPECT_FLOAT_EQ(once.y, top + 4.75f);

  Vec twice{100, top - 7.25f};
  Vec v_twice{0, 48.4f};
  const Impacts landed = level.move_body(twice, 7, 7, v_twice, 0.25f, false);
  ASSERT_TRUE(landed.ground);
  EXPECT_FLOAT_EQ(*landed.ground, 48.4f);
  EXPECT_NEAR(twice.y, top - 7, 1e-4);
  EXPECT_EQ(v_twice.y, 0.0f);
}

TEST(MoveAlong, RestingBodyStopsOnTheGround) {
  const Level level = fixture::room();
  // The floor's top is at y 336; gravity of one tick added by the caller.
  Vec pos{200, fixture::standing_y(7, H)};
  Vec vel{0, 2400 * DT};
  const Impacts got = level.move_body(pos, W, H, vel, DT, false);
  ASSERT_TRUE(got.ground);
  EXPECT_FLOAT_EQ(*got.ground, 2400 * DT);
  EXPECT_EQ(vel.y, 0.0f);
  EXPECT_NEAR(pos.y, fixture::standing_y(7, H), 1e-4);
  EXPECT_FALSE(got.ceiling || got.wall_left || got.wall_right);
}

TEST(MoveAlong, FastFallLandsOnAPlatformAndARisingBodyPassesThrough) {
  const Level level = platform_room();
  const float top = 192.0f;

  // Falling at 1500 px/s (25 px a tick) from high above.
  Vec pos{200, top - 100 - H};
  Vec vel{0, 1500};
  std::optional<float> landed;
  for (int tick = 0; tick < 10 && !landed; ++tick) landed = level.move_body(pos, W, H, vel, DT, false).ground;
  ASSERT_TRUE(landed);
  EXPECT_FLOAT_EQ(*landed, 1500);
  EXPECT_NEAR(pos.y + H, top, 1e-3);
  EXPECT_EQ(vel.y, 0.0f);

  // Rising at 1500 px/s from below: straight through, nothing hit.
  Vec up{200, top + 40 + H};
  Vec rise{0, -1500};
  for (int tick = 0; tick < 6; ++tick) EXPECT_EQ(level.move_body(up, W, H, rise, DT, false), Impacts{});
  EXPECT_LT(up.y + H, top - 50);
  EXPECT_EQ(rise.y, -1500.0f);

  // Standing on it with the drop-through flag: it falls through.
  Vec drop{200, top - H};
  Vec fall{0, 600};
  for (int tick = 0; tick < 6; ++tick) EXPECT_EQ(level.move_body(drop, W, H, fall, DT, true), Impacts{});
  EXPECT_GT(drop.y + H, top + 50);
}

TEST(MoveAlong, PlatformHoldsOnlyFeetHalfAPixelBelowItsTop) {
  // The mover is stricter than the contact query: feet sunk 0.6 px into a
  // platform still stand on it for `touches` (up to 3.5 px), but the mover
  // lets them through; at 0.4 px it holds them.
  const Level level = platform_room();
  const float top = 192.0f;
  for (const float sunk : {0.4f, 0.6f}) {
    Vec pos{200, top + sunk - H};
    ASSERT_TRUE(level.touches(pos.x, pos.y, W, H, false).ground) << sunk;
    Vec vel{0, 60};
    const Impacts got = level.move_body(pos, W, H, vel, DT, false);
    EXPECT_EQ(got.ground.has_value(), sunk < 0.5f) << sunk;
    if (got.ground) EXPECT_NEAR(pos.y + H, top, 1e-4);
    else EXPECT_FLOAT_EQ(pos.y + H, top + sunk + 1);
  }
}

TEST(MoveAlong, RemovesOnlyTheSpeedIntoASurfaceAndReportsItsSide) {
  const Level level = fixture::room();
  // The room's inside spans x 48..912 and y 48..336.
  struct Case {
    Vec start;
    Vec velocity;
    Vec kept;  // the velocity after the tick
    Impacts impacts;
  };
  const float dt = 1.0f / 32.0f;  // exact products
  const Case cases[] = {
      // Sliding down the left wall at an angle keeps the speed along it.
      {{48 + W + 1, 150}, {-320, 160}, {0, 160}, Impacts{.wall_left = 320.0f}},
      {{912 - W - 1, 150}, {320, -64}, {0, -64}, Impacts{.wall_right = 320.0f}},
      // Head-on into the ceiling.
      {{300, 48 + H + 1}, {96, -640}, {96, 0}, Impacts{.ceiling = 640.0f}},
      // Landing while running keeps the run.
      {{300, 336 - H - 1}, {256, 640}, {256, 0}, Impacts{.ground = 640.0f}},
  };
  for (const Case& c : cases) {
    Vec pos = c.start;
    Vec vel = c.velocity;
    const Impacts got = level.move_body(pos, W, H, vel, dt, false);
    EXPECT_EQ(got, c.impacts) << c.start.x << " " << c.start.y;
    EXPECT_EQ(vel, c.kept) << c.start.x << " " << c.start.y;
  }
}

TEST(MoveAlong, NonFiniteMotionMovesNothing) {
  const Level level = fixture::room();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vec velocity;
    float dt;
  };
  for (const Case& c : {Case{{nan, 0}, DT}, Case{{0, inf}, DT}, Case{{100, 0}, inf}, Case{{100, 0}, nan},
                        Case{{0, 0}, inf}}) {
    Vec pos{300, 200};
    Vec vel = c.velocity;
    EXPECT_EQ(level.move_body(pos, W, H, vel, c.dt, false), Impacts{});
    EXPECT_EQ(pos, (Vec{300, 200}));
    EXPECT_TRUE(vel == c.velocity || std::isnan(vel.x) || std::isnan(vel.y));
  }
  // A huge finite motion is cut into MAX_SUB_STEPS sub-steps, each far
  // longer than the room: the call ends at once, and the body is gone.
  Vec pos{300, 200};
  Vec vel{1e30f, 0};
  EXPECT_EQ(level.move_body(pos, W, H, vel, 1.0f, false), Impacts{});
  EXPECT_GT(pos.x, 1e29f);
  EXPECT_EQ(vel.x, 1e30f);
}

TEST(MoveAlong, LiftsAndBreakableBlocksAreSurfacesToo) {
  Level level = fixture::level({
      "..........",
      "..........",
      "..........",
      "..MMM..BB.",
      "..........",
  });
  // Landing on the lift (top at 144).
  Vec pos{150, 100};
  Vec vel{0, 600};
  std::optional<float> ground;
  for (int tick = 0; tick < 10 && !ground; ++tick) ground = level.move_body(pos, W, H, vel, DT, false).ground;
  EXPECT_TRUE(ground);
  EXPECT_NEAR(pos.y + H, 144, 1e-3);

  // Standing on a breakable block until it breaks.
  Vec on{384, 144 - H};
  Vec fall{0, 60};
  EXPECT_TRUE(level.move_body(on, W, H, fall, DT, false).ground);
  EXPECT_EQ(level.break_blocks(on.x, 168, 30).size(), 2u);
  fall = {0, 600};
  EXPECT_EQ(level.move_body(on, W, H, fall, DT, false), Impacts{});
  EXPECT_GT(on.y + H, 144);
  level.reset_stage();
  EXPECT_TRUE(level.stage.breakables[0].intact);

  // The lift moves with the stage; the mover sees it where it is now.
  level.advance_stage(0.2f);
  EXPECT_NEAR(level.stage.lifts[0].pos.x, 96, 1e-4);
  EXPECT_EQ(level.stage.lifts[0].heading, 1);
}

}  // namespace
