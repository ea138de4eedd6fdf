/*
 * Tests the secondary-motion tracker. It keeps a shared table of records: track() creates or
 * advances the record for a fighter at the given clock and returns a Snapshot, and trail() reads
 * back that fighter's recent positions and any warp. The table outlives every call, so the fixture
 * clears it with forget() before and after each test. Looping cases clear it again so one case's
 * record cannot leak into the next. The last test checks that rig() feeds this same table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "zorv_vector/fighter.hpp"
#include "zorv_vector/render/rig.hpp"
#include "zorv_vector/render/rig/motion.hpp"

namespace {

using namespace zorv_vector::render::rig::motion;
using zorv_vector::render::Point;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;

// All fighters here are the same kind and face right; only the seat and position differ between
// calls.
Fighter fighter_at(std::size_t seat, float x, float y) {
    return zorv_vector::fighter::new_fighter(CharacterKind::Dusko, seat, x, y, true);
}

// Each test starts with an empty table and leaves one behind.
class SecondaryMotion : public ::testing::Test {
protected:
    // Clearing on both sides keeps a failed or aborted test from leaving records for the next one.
    void SetUp() override { forget(); }
    void TearDown() override { forget(); }
};

// Velocity is set before the first sighting because a new record's drape is compared with one
// built as if it had already been running at that speed.
TEST_F(SecondaryMotion, FirstSightStartsSettled) {
    Fighter f = fighter_at(0, 100, 100);
    f.mover.vel = {600.0f, 0.0f};
    // A record seen a second earlier and stepped frame by frame at the same
    // speed ends in the same phase of its flutter.
    Motion old(f, 9.0f);
    // Starting at 9 and taking sixty 1/60 s steps ends exactly at 10, the clock of the first
    // sighting below, so both drapes should be in the same state.
    for (int k = 1; k <= 60; ++k) old.advance(f, 9.0f + static_cast<float>(k) / 60.0f);
    const Snapshot first = track(f, 10.0f);
    for (std::size_t i = 0; i < DRAPE_POINTS; ++i) {
        EXPECT_NEAR(first.drape[i].x, old.drape_position[i].x, 0.05f) << i;
        EXPECT_NEAR(first.drape[i].y, old.drape_position[i].y, 0.05f) << i;
    }
    // Running right, the drape hangs back and lifts.
    EXPECT_LT(first.drape[3].x, -3.0f);
    // With no landing seen, since_landing on a new record equals the clock it was created at, here
    // 10.
    EXPECT_EQ(first.since_landing, 10.0f);
    EXPECT_EQ(first.landing, 0.0f);
    EXPECT_FALSE(first.other);
}

TEST_F(SecondaryMotion, ClockStepsOutsideTheBoundsStartTheRecordOver) {
    struct Case {
        float step;
        bool reset;
    };
    // Steps up to 0.25 s advance the record. 0.2501, negative and NaN steps make it start over. A
    // zero step is kept.
    for (const Case c : {Case{0.25f, false}, Case{0.2501f, true}, Case{-0.01f, true}, Case{NAN, true},
                         Case{0.0f, false}}) {
        forget();
        const Fighter f = fighter_at(0, 100, 100);
        (void)track(f, 5.0f);
        const Snapshot s = track(f, 5.0f + c.step);
        // A fresh record has run nowhere yet; an advanced one keeps striding.
        EXPECT_EQ(s.run_distance == 0.0f, c.reset || c.step == 0.0f) << c.step;
        // A new record starts since_turn at 10. An advanced one adds the step, e.g. 10 + 0.25 =
        // 10.25.
        EXPECT_EQ(s.since_turn, c.reset ? 10.0f : 10.0f + c.step) << c.step;
    }
}

TEST_F(SecondaryMotion, LongMovesWarpAndCollapseTheTrail) {
    struct Case {
        float dx;
        bool warps;
    };
    // Within one 1/60 s frame a jump of 60 pixels is still a move and 60.01 is a warp, so the
    // threshold is strictly greater than 60.
    for (const Case c : {Case{60.0f, false}, Case{60.01f, true}}) {
        forget();
        Fighter f = fighter_at(0, 100, 100);
        (void)track(f, 1.0f);
        f.mover.pos.x = 100.0f + c.dx;
        (void)track(f, 1.0f + 1.0f / 60.0f);
        const Trail t = trail(f);
        ASSERT_EQ(t.points.size(), TRAIL_POINTS + 1) << c.dx;
        EXPECT_EQ(t.warp.has_value(), c.warps) << c.dx;
        if (c.warps) {
            EXPECT_EQ(t.warp->from, (Point{100.0f, f.mover.pos.y}));
            EXPECT_EQ(t.warp->to, (Point{f.mover.pos.x, f.mover.pos.y}));
            EXPECT_EQ(t.warp->age, 0.0f);
            // A warp collapses every trail point onto the new position, so no ribbon stretches
            // across the jump.
            for (const Point& p : t.points) EXPECT_EQ(p.x, f.mover.pos.x);
        } else {
            EXPECT_EQ(t.points.front().x, 100.0f);  // the old samples remain
            EXPECT_EQ(t.points.back().x, f.mover.pos.x);
        }
    }
    // The warp fades out after 0.55 s.
    forget();
    Fighter f = fighter_at(0, 100, 100);
    (void)track(f, 1.0f);
    f.mover.pos.x = 300.0f;
    (void)track(f, 1.01f);
    // Steps of 0.2, 0.2 and 0.14 stay within the 0.25 bound, so the record survives. At 1.55 the
    // warp is 0.54 s old and still shown.
    for (const float t : {1.21f, 1.41f, 1.55f}) (void)track(f, t);
    EXPECT_TRUE(trail(f).warp);
    (void)track(f, 1.57f);
    // At 1.57 the warp is 0.56 s old, past 0.55, and is dropped.
    EXPECT_FALSE(trail(f).warp);
}

TEST_F(SecondaryMotion, TrailSamplesAtNinetyASecond) {
    Fighter f = fighter_at(0, 0, 100);
    (void)track(f, 0.0f);
    for (int k = 1; k <= 12; ++k) {
        f.mover.pos.x = static_cast<float>(k);
        (void)track(f, static_cast<float>(k) / 90.0f + 1e-5f);
    }
    const Trail t = trail(f);
    // The starting x = 0 has been pushed out, leaving samples 1..TRAIL_POINTS. The extra last
    // point is the current position.
    for (std::size_t i = 0; i < TRAIL_POINTS; ++i) EXPECT_EQ(t.points[i].x, static_cast<float>(i + 1)) << i;
    EXPECT_EQ(t.points.back().x, 12.0f);
}

TEST_F(SecondaryMotion, LandingAmplitudeFollowsThePeakFall) {
    struct Case {
        float fall;
        float landing;
    };
    // The cases fit fall speed / 1100 held between 0.25 and 1: 100 gives the floor 0.25, 550 gives
    // 0.5, and 2500 is capped at 1.
    for (const Case c : {Case{100.0f, 0.25f}, Case{550.0f, 0.5f}, Case{1100.0f, 1.0f}, Case{2500.0f, 1.0f}}) {
        forget();
        Fighter f = fighter_at(0, 100, 100);
        const float dt = 1.0f / 60.0f;
        float t = 0.0f;
        (void)track(f, t);
        f.mover.state = MoveState::Air;
        f.mover.vel = {0.0f, -300.0f};
        (void)track(f, t += dt);
        f.mover.vel = {0.0f, c.fall};
        (void)track(f, t += dt);
        // The fastest fall, not the last one, sets the amplitude, so a slow final step of 10 must
        // not lower it.
        f.mover.vel = {0.0f, 10.0f};
        (void)track(f, t += dt);
        f.mover.state = MoveState::Ground;
        f.mover.vel = {0.0f, 0.0f};
        const Snapshot s = track(f, t += dt);
        EXPECT_NEAR(s.landing, c.landing, 1e-6f) << c.fall;
        // since_landing counts from the step that touched ground, one dt earlier.
        EXPECT_NEAR(s.since_landing, dt, 1e-6f) << c.fall;
    }
}

TEST_F(SecondaryMotion, TurningRestartsTheTurnClock) {
    Fighter f = fighter_at(0, 100, 100);
    (void)track(f, 2.0f);
    // Facing is flipped between two calls 0.02 s apart, so since_turn restarts and reads exactly
    // that elapsed step.
    f.facing_right = false;
    const Snapshot s = track(f, 2.0f + 0.02f);
    EXPECT_NEAR(s.since_turn, 0.02f, 1e-6f);
}

TEST_F(SecondaryMotion, TrailOfAnUntrackedFighterIsEmpty) {
    const Trail t = trail(fighter_at(3, 0, 0));
    EXPECT_TRUE(t.points.empty());
    EXPECT_FALSE(t.warp);
}

TEST_F(SecondaryMotion, OtherIsTheFirstDifferentRecord) {
    const Fighter a = fighter_at(0, 10, 20);
    const Fighter b = fighter_at(1, 30, 40);
    const Fighter c = fighter_at(2, 50, 60);
    const auto at = [](const Fighter& f) { return Point{f.mover.pos.x, f.mover.pos.y}; };
    EXPECT_FALSE(track(a, 1.0f).other);
    // other is the position of the first record in the table that is not the caller's, so both b
    // and c see a, and a sees b.
    EXPECT_EQ(track(b, 1.0f).other, at(a));
    EXPECT_EQ(track(c, 1.0f).other, at(a));
    EXPECT_EQ(track(a, 1.0f).other, at(b));
    EXPECT_EQ(motions().size(), 3u);
    forget();
    EXPECT_TRUE(motions().empty());
}

TEST_F(SecondaryMotion, RigTracksOncePerCall) {
    const Fighter f = fighter_at(0, 100, 100);
    const auto first = zorv_vector::render::rig::rig(f, 4.0f);
    // Both calls use clock 4, a zero step. This is not a reset, so the drape is unchanged and only
    // one record exists.
    const auto again = zorv_vector::render::rig::rig(f, 4.0f);  // a zero step
    EXPECT_EQ(first.drape, again.drape);
    EXPECT_EQ(motions().size(), 1u);
    EXPECT_EQ(motions()[0].time, 4.0f);
}

}  // namespace
