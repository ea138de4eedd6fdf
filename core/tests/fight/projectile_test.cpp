/*
 * Unit tests for the Projectile factories and for its shape and alive queries, with no arena
 * involved. Each test builds projectiles from one Shot (owner 2 at (10, 20), damage 12, colour (1,
 * 2, 3, 255)) and checks the kind, velocity, angle, flags, life and collision shape the factory
 * produces. Expected values are written as per-size constants times 48 so the constants stay
 * visible.
 */
#include "zorv_core/fight/projectile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scalars/consts.hpp"

namespace {

using namespace zorv_core::fight::projectile;

using scalars::consts::f32::PI;

// size defaults to 48; passing 1 makes each size-scaled field equal its raw per-size constant.
Shot shot(float size = 48.0f) { return Shot{2, Vec{10.0f, 20.0f}, 12.0f, Rgba{1, 2, 3, 255}, size}; }

TEST(Projectile, BeamFlagsGrowWithTheCharge) {
  struct Case {
    float charge;
    bool pierce;
    bool unblockable;
  };
  // Pierce switches on between 0.59 and 0.6; unblockable is still off at 0.8 and on at 0.95.
  const Case cases[] = {{0.59f, false, false}, {0.6f, true, false}, {0.8f, true, false}, {0.95f, true, true}};
  for (const Case& c : cases) {
    const Projectile p = Projectile::beam(shot(), 1.0f, 0.0f, c.charge);
    EXPECT_EQ(p.kind, ProjectileKind::Beam);
    EXPECT_EQ(p.pierce, c.pierce) << c.charge;
    EXPECT_EQ(p.unblockable, c.unblockable) << c.charge;
    // Life is 1.1 for every charge.
    EXPECT_EQ(p.life, 1.1f);
  }
  // The boss's beam (charge 0.8) flies at 17 units per size.
  const Projectile boss = Projectile::beam(shot(1.0f), 1.0f, 0.0f, 0.8f);
  EXPECT_FLOAT_EQ(boss.vel.x, 17.0f);
  // At this charge the half extents are per-size constants, x with 0.5 added to 0.7083333 and y
  // scaled by 1.8.
  EXPECT_FLOAT_EQ(boss.half.x, 0.7083333f + 0.5f);
  EXPECT_FLOAT_EQ(boss.half.y, 0.5416667f * 1.8f);
}

TEST(Projectile, ConstructorsTakeTheShotAndTheirKindRow) {
  const Projectile fireball = Projectile::fireball(shot(), -1.0f, 0.0f);
  EXPECT_EQ(fireball.owner, 2u);
  EXPECT_EQ(fireball.pos, (Vec{10.0f, 20.0f}));
  // Direction -1 on x gives -15 * 48 = -720.
  EXPECT_EQ(fireball.vel, (Vec{-15.0f * 48.0f, 0.0f}));
  EXPECT_EQ(fireball.damage, 12.0f);
  EXPECT_EQ(fireball.colour, (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(fireball.angle, 0.0f);  // balls start unturned whatever their direction
  // Fireballs start with 1.4 of life, bounce fireballs with 2.4 as checked below.
  EXPECT_EQ(fireball.life, 1.4f);

  // Spears and beams fired to the left point along pi.
  EXPECT_FLOAT_EQ(Projectile::skarn_spear(shot(), -1.0f, 0.0f).angle, PI);
  EXPECT_FLOAT_EQ(Projectile::beam(shot(), -1.0f, 0.0f, 0.3f).angle, PI);
  EXPECT_TRUE(Projectile::skarn_spear(shot(), 1.0f, 0.0f).pierce);
  // Flames keep angle 0 even when fired straight down along (0, 1).
  EXPECT_EQ(Projectile::flame(shot(), 0.0f, 1.0f).angle, 0.0f);
  EXPECT_EQ(Projectile::bounce_fireball(shot(), 1.0f, 0.0f).life, 2.4f);

  const Projectile egg = Projectile::egg(1, 5.0f, 6.0f, 12.0f, 48.0f);
  EXPECT_EQ(egg.kind, ProjectileKind::Egg);
  // An egg falls at 26.041666 * size, positive y being the direction update adds gravity to.
  EXPECT_EQ(egg.vel, (Vec{0.0f, 26.041666f * 48.0f}));
  // The egg colour is fixed, since the egg factory takes no Shot.
  EXPECT_EQ(egg.colour, (Rgba{250, 250, 244, 255}));
  EXPECT_FALSE(egg.pierce || egg.unblockable);

  // A zero direction gives a projectile at rest.
  EXPECT_EQ(Projectile::beam(shot(), 0.0f, 0.0f, 0.3f).angle, 0.0f);
}

TEST(Projectile, ShapesTurnOnlyForBeamsAndSpears) {
  const float s = 48.0f;
  const auto ball = Projectile::fireball(shot(), 0.0f, 1.0f).shape();
  // A ball is a capsule with equal end points, i.e. a circle of radius 0.27083334 * 48 = 13.
  ASSERT_EQ(ball.points.size(), 2u);
  EXPECT_EQ(ball.points[0], ball.points[1]);
  EXPECT_EQ(ball.radius, 0.27083334f * s);

  const auto spear = Projectile::skarn_spear(shot(), 0.0f, 1.0f).shape();
  EXPECT_FLOAT_EQ(spear.radius, 0.14583333f * s);
  // A spear pointing down along (0, 1) has a vertical segment: the end points share x = 10 and lie
  // 2 * 0.3125 * 48 = 30 apart in y.
  EXPECT_NEAR(spear.points[0].x, 10.0f, 1e-3f);
  EXPECT_NEAR(spear.points[1].y - spear.points[0].y, 2.0f * 0.3125f * s, 1e-3f);

  // A flame falling straight down still lies horizontally.
  const auto flame = Projectile::flame(shot(), 0.0f, 1.0f).shape();
  EXPECT_EQ(flame.radius, 0.375f * s);
  EXPECT_EQ(flame.points[0].y, flame.points[1].y);
  // An egg always stands upright.
  const auto egg = Projectile::egg(0, 0.0f, 0.0f, 1.0f, s).shape();
  EXPECT_EQ(egg.points[0].x, egg.points[1].x);
}

TEST(Projectile, AliveOnlyWhileLifeIsAboveZero) {
  Projectile p = Projectile::fireball(shot(), 1.0f, 0.0f);
  EXPECT_TRUE(p.alive());
  p.life = 0.0f;
  EXPECT_FALSE(p.alive());
  p.life = std::numeric_limits<float>::quiet_NaN();
  // Any comparison with NaN is false, so a NaN life counts as dead.
  EXPECT_FALSE(p.alive());
}

}  // namespace
