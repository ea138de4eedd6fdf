/*
 * Tests beam clashes. Clash::lock pairs two opposing beams at the midpoint between them, winner()
 * decides from their damage whether one breaks through, and drift() moves the contact point.
 * lock_beam_clashes scans a shot list, turns beams of different owners into clashes, drops dead
 * shots, and records one event and feedback per lock. update_clashes then runs each clash to its
 * end and puts the winning beam back into the shot list.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/projectile.hpp"

namespace {

using zorv_core::fight::combat::Feedback;
using zorv_core::fight::combat::lock_beam_clashes;
using zorv_core::fight::combat::update_clashes;
using zorv_core::fight::event::Rgba;
using zorv_core::fight::event::Sink;
using zorv_core::fight::event::tag;
using zorv_core::fight::projectile::Clash;
using zorv_core::fight::projectile::Projectile;
using zorv_core::fight::projectile::ProjectileKind;
using zorv_core::fight::projectile::Shot;
using Vec = zorv_core::fight::projectile::Vec;

// Passed as the last Shot field and used to scale the expected speeds, so 13.333333f * S is 640
// px/s here.
constexpr float S = 48.0f;

// A beam of `owner` at x, flying along dx, with the special's charge c.
Projectile beam(std::uint64_t owner, float x, float dx, float damage, float c = 0.0f) {
  // Every beam sits at y = 200, so clashes between them lie on that line and drift only along x.
  return Projectile::beam(Shot{owner, Vec{x, 200.0f}, damage, Rgba{10, 20, 30, 255}, S}, dx, 0.0f, c);
}

TEST(Clash, TheStrongerBeamBreaksThroughWithWhatIsLeft) {
  struct Case {
    float first;
    float second;
    std::optional<float> damage;  // of the beam that breaks through
    bool first_wins;
  };
  // Each case locks a beam of owner 0 at x = 100 flying right with one of owner 1 at x = 160
  // flying left.
  const Case cases[] = {
      {100.0f, 100.0f, std::nullopt, false},
      {100.0f, 90.0f, std::nullopt, false},  // w = 0.053 is too small a margin
      {100.0f, 80.0f, 60.0f, true},          // w = 0.111
      {80.0f, 100.0f, 60.0f, false},
      {0.0f, 0.0f, std::nullopt, false},     // w = 0: both fizzle
  };
  for (const Case& c : cases) {
    const Clash clash = Clash::lock(beam(0, 100.0f, 1.0f, c.first), beam(1, 160.0f, -1.0f, c.second));
    // The contact point is the midpoint: (100 + 160) / 2 = 130.
    EXPECT_EQ(clash.point, (Vec{130.0f, 200.0f}));
    const std::optional<Projectile> won = clash.winner();
    ASSERT_EQ(won.has_value(), c.damage.has_value()) << c.first << " " << c.second;
    if (!won) continue;
    EXPECT_FLOAT_EQ(won->damage, *c.damage);
    EXPECT_EQ(won->owner, c.first_wins ? 0u : 1u);
    EXPECT_EQ(won->kind, ProjectileKind::Beam);
    // The winner keeps its own flying direction but leaves at a fixed speed, whatever the speed it
    // had before the clash.
    EXPECT_FLOAT_EQ(won->vel.x, (c.first_wins ? 1.0f : -1.0f) * 13.333333f * S);
    EXPECT_EQ(won->pos, clash.point);
    // The new beam's life is compared exactly, so it must be set to 1.1 and not computed from
    // other values.
    EXPECT_EQ(won->life, 1.1f);
    EXPECT_FALSE(won->pierce);
  }
}

TEST(Clash, TheChargeIsReadBackFromTheSpeed) {
  // The charges 0.6 and 1.2 are recovered from the beams' speeds, so the first is only near 0.6
  // after the float round trip.
  const Clash clash = Clash::lock(beam(0, 100.0f, 1.0f, 100.0f, 0.6f), beam(1, 160.0f, -1.0f, 10.0f, 1.2f));
  EXPECT_NEAR(clash.a.charge, 0.6f, 1e-5f);
  EXPECT_EQ(clash.b.charge, 1.0f);  // capped at 1
  const std::optional<Projectile> won = clash.winner();
  ASSERT_TRUE(won);
  // A charged winner pierces, but the charge alone does not make it unblockable.
  EXPECT_TRUE(won->pierce);
  EXPECT_FALSE(won->unblockable);
  // The contact point drifts towards the weaker side's owner.
  EXPECT_GT(clash.drift().x, 0.0f);
  EXPECT_EQ(clash.drift().y, 0.0f);
  // Beams with zero velocity give a zero direction and a zero drift; a division by their length
  // would give NaN, and the equality checks would fail.
  const Clash stopped = Clash::lock(beam(0, 100.0f, 0.0f, 100.0f), beam(1, 160.0f, 0.0f, 10.0f));
  EXPECT_EQ(stopped.a.dir, (Vec{0.0f, 0.0f}));
  EXPECT_EQ(stopped.drift(), (Vec{0.0f, 0.0f}));
}

TEST(Clash, OnlyBeamsOfDifferentOwnersLockAndEachAtMostOnce) {
  struct Case {
    std::vector<Projectile> shots;
    std::size_t clashes;
    std::size_t left;
  };
  // A fireball of owner 1 sitting right at the would-be contact point, which must still not lock
  // with the beam.
  Projectile fireball = Projectile::fireball(Shot{1, Vec{130.0f, 200.0f}, 10.0f, Rgba{}, S}, -1.0f, 0.0f);
  Projectile spent = beam(1, 160.0f, -1.0f, 50.0f);
  // Zero life makes this beam dead before any lock is tried.
  spent.life = 0.0f;
  const Case cases[] = {
      {{beam(0, 100.0f, 1.0f, 50.0f), beam(1, 160.0f, -1.0f, 50.0f)}, 1, 0},
      {{beam(0, 100.0f, 1.0f, 50.0f), beam(0, 160.0f, -1.0f, 50.0f)}, 0, 2},
      {{beam(0, 100.0f, 1.0f, 50.0f), fireball}, 0, 2},
      {{beam(0, 100.0f, 1.0f, 50.0f), spent}, 0, 1},  // the dead one is removed
      // Three at once: the lowest pair locks, the third stays free.
      {{beam(0, 100.0f, 1.0f, 50.0f), beam(1, 160.0f, -1.0f, 50.0f), beam(2, 140.0f, -1.0f, 50.0f)}, 1, 1},
  };
  for (const Case& c : cases) {
    std::vector<Projectile> shots = c.shots;
    std::vector<Clash> clashes;
    Sink events;
    Feedback fb;
    lock_beam_clashes(shots, clashes, events, fb);
    ASSERT_EQ(clashes.size(), c.clashes);
    EXPECT_EQ(shots.size(), c.left);
    EXPECT_EQ(events.size(), c.clashes);
    // One lock gives 10 of punch and 0.06 s of hit stop; no lock leaves both at zero.
    EXPECT_EQ(fb.punch, c.clashes ? 10.0f : 0.0f);
    EXPECT_EQ(fb.hit_stop, c.clashes ? 0.06f : 0.0f);
    // In the three-beam case the first two shots form the clash, so its b side is owner 1 and
    // owner 2's beam is the one left over.
    if (c.clashes && c.left) {
      EXPECT_EQ(clashes[0].b.owner, 1u);
      EXPECT_EQ(shots[0].owner, 2u);
    }
  }
}

// The loop runs update_clashes until the list empties. Each running step gives 3 of punch and
// nothing else, while the final step gives 14 of punch and 0.08 s of hit stop.
TEST(Clash, ARunningClashShakesAndItsEndAddsTheWinningBeam) {
  std::vector<Clash> clashes{Clash::lock(beam(0, 100.0f, 1.0f, 100.0f), beam(1, 160.0f, -1.0f, 80.0f))};
  std::vector<Projectile> shots;
  Sink events;
  const float dt = 1.0f / 60.0f;
  int steps = 0;
  while (!clashes.empty()) {
    Feedback fb;
    events.clear();
    update_clashes(clashes, shots, events, fb, dt);
    ++steps;
    if (!clashes.empty()) {
      EXPECT_EQ(fb.punch, 3.0f);
      EXPECT_TRUE(events.empty());
      EXPECT_TRUE(shots.empty());
    } else {
      EXPECT_EQ(fb.punch, 14.0f);
      EXPECT_EQ(fb.hit_stop, 0.08f);
    }
    // Stops the test if the clash never ends.
    ASSERT_LT(steps, 100);
  }
  // Fifty-four steps of 1/60 s add up to just under 0.9 in single precision.
  EXPECT_EQ(steps, 55);
  // A burst, eleven sparks and a flash, then the new beam.
  ASSERT_EQ(events.size(), 13u);
  // Tags follow the cue order checked in event_test: 0 is a burst, 3 a spark, 1 a flash.
  EXPECT_EQ(tag(events.events[0]), 0);
  EXPECT_EQ(tag(events.events[11]), 3);
  EXPECT_EQ(tag(events.events[12]), 1);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].owner, 0u);
  // The same 100 against 80 as the first_wins case above, and so the same 60 of damage.
  EXPECT_FLOAT_EQ(shots[0].damage, 60.0f);
  EXPECT_GT(shots[0].pos.x, 130.0f);  // the point drifted towards the weaker side
}

}  // namespace
