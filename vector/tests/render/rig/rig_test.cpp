/*
 * Tests pose_rig. It turns a fighter's state, a motion Snapshot and a clock into a Rig holding
 * joint positions, lean angle, squash and stretch scales, flip, gaze, shake, blink and expression.
 * Expected joints come from KEY_POSES rows or blends of them, built with lerp and compared joint
 * by joint with expect_joints. Snapshots are built by hand, so each case controls landing, turning
 * and gaze directly. The helpers pose_rig uses, run_cycle for running and swing for attack timing,
 * are checked on their own, and portrait is checked at fixed clocks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scalars/consts.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_vector/fighter.hpp"
#include "zorv_vector/render/rig.hpp"

namespace {

using namespace zorv_vector::render::rig;
using zorv_vector::render::Point;
using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;
using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::attack::AttackKind;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;

// The fighter stands grounded at (400, 300), seat 0, facing right. Tests change single fields from
// there.
Fighter standing(CharacterKind kind = CharacterKind::Dusko) {
    return zorv_vector::fighter::new_fighter(kind, 0, 400.0f, 300.0f, true);
}

// Builds on standing() and changes only the state and vertical speed. Negative vy is upward here,
// so airborne(-400) is rising.
Fighter airborne(float vy) {
    Fighter f = standing();
    f.mover.state = MoveState::Air;
    f.mover.vel = {0.0f, vy};
    return f;
}

// A settled snapshot: no landing, no turn, nobody else to look at.
Snapshot quiet() { return Snapshot{}; }

// A tolerance of 0 demands an exact copy of a key row, which the tuck, hurt and windup checks rely
// on.
void expect_joints(const Joints& got, const Joints& want, float tolerance, const std::string& what) {
    for (std::size_t i = 0; i < JOINT_COUNT; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tolerance) << what << " joint " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tolerance) << what << " joint " << i;
    }
}

// A u above 1 extrapolates past b, which is how the 1.14 overshoot case is built.
Joints lerp(const Joints& a, const Joints& b, float u) {
    Joints out;
    for (std::size_t i = 0; i < JOINT_COUNT; ++i) {
        out[i] = {a[i].x + u * (b[i].x - a[i].x), a[i].y + u * (b[i].y - a[i].y)};
    }
    return out;
}

TEST(PoseRig, IdleBreathesBetweenTheTwoRestRows) {
    // sin(3.2 t) = -1 gives breath 0 (row 0), +1 gives breath 1 (row 1).
    const float out = 1.5f * PI / 3.2f;
    const float in = 0.5f * PI / 3.2f;
    const Fighter f = standing();
    const Rig a = pose_rig(f, quiet(), out);
    expect_joints(a.joints, KEY_POSES[0], 1e-4f, "breath 0");
    expect_joints(pose_rig(f, quiet(), in).joints, KEY_POSES[1], 1e-4f, "breath 1");
    // At rest nothing leans or squashes, flip is 1 for facing right, and the expression is CALM.
    EXPECT_EQ(a.angle, 0.0f);
    EXPECT_EQ(a.scale_x, 1.0f);
    EXPECT_EQ(a.scale_y, 1.0f);
    EXPECT_EQ(a.flip, 1.0f);
    EXPECT_EQ(a.expression, CALM);
}

TEST(PoseRig, RunCycleAtZeroSpeedKeepsTheSmallestStride) {
    // At zero speed the stride scale is 0.35, so the feet sit at x = 2 ∓ 5.25: −3.25 and 7.25.
    const Joints j = run_cycle(0.0f, 0.0f, 0.0f);
    // Stride scale 0.35 at phase 0: the near foot forward-planted behind, the
    // far foot ahead, both on the ground.
    EXPECT_NEAR(j[NEAR_FOOT].x, 2.0f - 15.0f * 0.35f, 1e-4f);
    EXPECT_NEAR(j[FAR_FOOT].x, 2.0f + 15.0f * 0.35f, 1e-4f);
    EXPECT_NEAR(j[NEAR_FOOT].y, 37.0f, 1e-4f);
    EXPECT_NEAR(j[FAR_FOOT].y, 37.0f, 1e-3f);
    const float bob = 2.5f * 0.35f;
    // The head leans forward 5 × 0.35 = 1.75 past its base of 6, and the hip bobs down by 0.875 to
    // 13.875.
    EXPECT_NEAR(j[HEAD].x, 5.0f * 0.35f + 4.0f + 2.0f, 1e-4f);
    EXPECT_NEAR(j[HIP].y, 13.0f + bob, 1e-4f);
    // The first argument repeats every 64 units, so 192 (three strides) lands on the same foot
    // position.
    EXPECT_NEAR(run_cycle(64.0f * 3.0f, 0.0f, 0.0f)[NEAR_FOOT].x, j[NEAR_FOOT].x, 1e-4f);  // whole strides

    // At full stride the far foot is out of the leg's reach: the leg
    // stretches toward it, the knee about halfway between hip and foot.
    const Joints wide = run_cycle(0.0f, 1000.0f, 0.0f);
    const Point hip = wide[HIP];
    const Point foot = wide[FAR_FOOT];
    // The assertion first makes sure the foot really is beyond 24 from the hip. Otherwise the
    // midpoint check would not test the stretched case.
    ASSERT_GT(std::hypot(foot.x - hip.x, foot.y - hip.y), 24.0f);
    EXPECT_NEAR(wide[FAR_KNEE].x, (hip.x + foot.x) / 2.0f, 1.0f);
    EXPECT_NEAR(wide[FAR_KNEE].y, (hip.y + foot.y) / 2.0f, 1.0f);
}

TEST(PoseRig, SpinJumpsTuckAndTurnEachTheirWay) {
    struct Case {
        std::uint8_t jump;
        float t;
        float angle;
    };
    // Jump 1 turns at 18 rad/s and jump 3 at −15 rad/s. Whole turns are removed, so 18 at t = 1
    // becomes 18 − 2τ ≈ 5.43 and −15 becomes ≈ −2.43.
    for (const Case c : {Case{1, 0.1f, 1.8f}, Case{1, 1.0f, 18.0f - 2.0f * TAU}, Case{3, 0.1f, -1.5f},
                         Case{3, 1.0f, -15.0f + 2.0f * TAU}}) {
        Fighter f = airborne(-400.0f);
        f.move_event = c.jump;
        const Rig r = pose_rig(f, quiet(), c.t);
        EXPECT_NEAR(r.angle, c.angle, 1e-4f) << "jump " << int(c.jump) << " at " << c.t;
        expect_joints(r.joints, KEY_POSES[8], 0.0f, "tuck");
        // Vertical stretch is 1 + |vy| / 3000, so 400 gives about 1.133.
        EXPECT_NEAR(r.scale_y, 1.0f + 400.0f / 3000.0f, 1e-6f);
    }
    // Any other jump rises in the air blend, upright.
    Fighter plain = airborne(-900.0f);
    plain.move_event = 0;
    const Rig r = pose_rig(plain, quiet(), 0.0f);
    EXPECT_EQ(r.angle, 0.0f);
    expect_joints(r.joints, KEY_POSES[9], 1e-4f, "rising");
    // At 900 the stretch would be 0.3 but is capped at 0.2. scale_x narrows by 0.6 of that: 1 −
    // 0.12 = 0.88.
    EXPECT_NEAR(r.scale_x, 1.0f - 0.6f * 0.2f, 1e-6f);  // stretch limited at 0.2
}

TEST(PoseRig, AttackSwingWindsUpOvershootsAndRecovers) {
    Fighter f = standing();
    // The jab's windup, active and recovery durations depend on the fighter's size, so every case
    // time is built from them.
    const auto d = zorv_core::fight::attack::data(AttackKind::Jab, f.size);
    const Joints& rest = KEY_POSES[0];
    const Joints& windup = KEY_POSES[WINDUP_ROWS[0]];
    const Joints& strike = KEY_POSES[STRIKE_ROWS[0]];
    struct Case {
        const char* name;
        float time;
        Joints joints;
        float strike;
        float amount;
    };
    const float e = 1.0f / 3.0f;  // recovery v = 0.5
    const float smooth = e * e * (3.0f - 2.0f * e);
    // Half the windup is already 0.75 of the way to the windup row, with amount −0.3, a pull back.
    // At 35 % of the active time the pose overshoots the strike by 14 %. Early recovery holds the
    // strike with strike 0.7. Mid recovery eases back by the smoothstep of 1/3, 7/27 ≈ 0.259.
    const Case cases[] = {
        {"half the windup", 0.5f * d.windup, lerp(rest, windup, 0.75f), 0.0f, -0.3f},
        {"the overshoot peak", d.windup + 0.35f * d.active, lerp(windup, strike, 1.14f), 1.0f, 1.14f},
        {"early recovery", d.windup + d.active + 0.1f * d.recovery, strike, 0.7f, 1.0f},
        {"mid recovery", d.windup + d.active + 0.5f * d.recovery, lerp(strike, rest, smooth), 0.0f, 1.0f - smooth},
    };
    for (const Case& c : cases) {
        f.attack = ActiveAttack{c.time, AttackKind::Jab, false};
        // swing gives no value without an attack. When it does, windup is always the kind's windup
        // row, whatever the time.
        const auto s = swing(f);
        ASSERT_TRUE(s) << c.name;
        expect_joints(s->windup, windup, 0.0f, c.name);
        expect_joints(s->joints, c.joints, 2e-3f, c.name);
        EXPECT_NEAR(s->strike, c.strike, 1e-3f) << c.name;
        EXPECT_NEAR(s->amount, c.amount, 1e-3f) << c.name;
        // The body leans with the swing and widens only on the strike side.
        const Rig r = pose_rig(f, quiet(), 0.0f);
        // For example, the overshoot leans 0.114 and widens to 1.0684, while the −0.3 windup leans
        // back −0.03 and keeps scale_x at 1.
        EXPECT_NEAR(r.angle, 0.1f * c.amount, 1e-4f) << c.name;
        EXPECT_NEAR(r.scale_x, 1.0f + 0.06f * std::fmax(c.amount, 0.0f), 1e-4f) << c.name;
    }
    f.attack.reset();
    EXPECT_FALSE(swing(f));
}

TEST(PoseRig, SpinningAttacksTurnWhateverTheSwing) {
    Fighter f = standing();
    f.attack = ActiveAttack{0.0f, AttackKind::CoilDash, false};
    // CoilDash spins at 30 rad/s from the clock regardless of attack time: 3 at 0.1 s, and at 1 s,
    // 30 with two whole turns removed.
    EXPECT_NEAR(pose_rig(f, quiet(), 0.1f).angle, 3.0f, 1e-5f);
    EXPECT_NEAR(pose_rig(f, quiet(), 1.0f).angle, 30.0f - 4.0f * TAU, 1e-4f);
}

TEST(PoseRig, HurtStaggersOnTheGroundAndTumblesInTheAir) {
    Fighter f = standing();
    f.hit_stun = 0.3f;
    // Hit stun on the ground copies row 30 exactly, with no lean, and shows HURT.
    const Rig ground = pose_rig(f, quiet(), 0.2f);
    expect_joints(ground.joints, KEY_POSES[30], 0.0f, "ground");
    EXPECT_EQ(ground.angle, 0.0f);
    EXPECT_EQ(ground.expression, HURT);

    f.mover.state = MoveState::Air;
    const Rig air = pose_rig(f, quiet(), 0.2f);
    expect_joints(air.joints, KEY_POSES[29], 0.0f, "air");
    // In the air, hit stun uses row 29 and tumbles around a −0.4 lean by 0.25·sin(14t).
    EXPECT_NEAR(air.angle, 0.25f * std::sin(14.0f * 0.2f) - 0.4f, 1e-6f);
}

TEST(PoseRig, GazeFollowsTheOtherFighterWithinLimits) {
    struct Case {
        const char* name;
        Point offset;  // of the other fighter from this one
        bool facing_right;
        Point gaze;
        float nod;  // head y change in the idle pose
    };
    // Gaze x is relative to facing, so a fighter behind while facing left reads (1, 0). Vertical
    // gaze is held to ±0.6: (30, 40) normalises to (0.6, 0.8) and is clipped to (0.6, 0.6). Only
    // that case lowers the head, by 1.5.
    const Case cases[] = {
        {"straight ahead", {300, 0}, true, {1, 0}, 0},
        {"straight above", {0, -300}, true, {0, -0.6f}, 0},
        {"straight below", {0, 600}, true, {0, 0.6f}, 0},
        {"below and ahead", {30, 40}, true, {0.6f, 0.6f}, 1.5f},
        {"behind", {-300, 0}, false, {1, 0}, 0},
        {"ahead but facing away", {300, 0}, false, {-1, 0}, 0},
    };
    // Breath out keeps the idle head exactly on row 0, so any head change is the nod alone.
    const float breath_out = 1.5f * PI / 3.2f;
    for (const Case& c : cases) {
        Fighter f = standing();
        f.facing_right = c.facing_right;
        Snapshot s;
        s.other = Point{f.mover.pos.x + c.offset.x, f.mover.pos.y + c.offset.y};
        const Rig r = pose_rig(f, s, breath_out);
        EXPECT_NEAR(r.gaze.x, c.gaze.x, 1e-5f) << c.name;
        EXPECT_NEAR(r.gaze.y, c.gaze.y, 1e-5f) << c.name;
        EXPECT_NEAR(r.joints[HEAD].y, KEY_POSES[0][HEAD].y + c.nod, 1e-4f) << c.name;
    }
    // Nobody else: straight ahead.
    const Rig alone = pose_rig(standing(), quiet(), 0.0f);
    // Without other in the snapshot, gaze defaults to straight ahead.
    EXPECT_EQ(alone.gaze.x, 1.0f);
    EXPECT_EQ(alone.gaze.y, 0.0f);
}

TEST(PoseRig, HitShakeShowsHurtInEveryPose) {
    struct Case {
        const char* name;
        void (*set)(Fighter&);
        std::uint8_t settled;
    };
    const Case cases[] = {
        {"dash", [](Fighter& f) { f.mover.dash_time = 0.1f; }, FIERCE},
        {"flutter", [](Fighter& f) { f.mover.state = MoveState::Air; f.fluttering = true; }, STRAINED},
        {"idle", [](Fighter&) {}, CALM},
        {"idle with a full rush gauge", [](Fighter& f) { f.heat = 1.0f; }, FIERCE},
    };
    for (const Case& c : cases) {
        Fighter f = standing();
        c.set(f);
        f.hit_flash = 0.08f;
        const Rig shaken = pose_rig(f, quiet(), 0.01f);
        EXPECT_EQ(shaken.expression, HURT) << c.name;
        // Any hit_flash forces HURT over the pose's own expression. The shake x is 3.5·sin(95t),
        // scaled by 0.5 at this flash of 0.08.
        EXPECT_NEAR(shaken.shake.x, 3.5f * std::sin(95.0f * 0.01f) * 0.5f, 1e-5f) << c.name;
        f.hit_flash = 0.0f;
        const Rig after = pose_rig(f, quiet(), 0.01f);
        // Once the flash ends, each pose's own expression returns: dash and a full heat gauge give
        // FIERCE, flutter gives STRAINED, and plain idle gives CALM.
        EXPECT_EQ(after.expression, c.settled) << c.name;
        EXPECT_EQ(after.shake.x, 0.0f) << c.name;
    }
}

TEST(PoseRig, LandingCrouchAndTurnSqueezeFadeOut) {
    const Fighter f = standing();
    Snapshot landed;
    landed.since_landing = 0.0f;
    landed.landing = 1.0f;
    const float breath_out = 1.5f * PI / 3.2f;
    const Rig down = pose_rig(f, landed, breath_out);
    // 0.8 of the way into the landing crouch, and squashed wide.
    EXPECT_NEAR(down.joints[HEAD].y, -27.0f + 0.8f * (-16.0f + 27.0f), 1e-4f);
    EXPECT_NEAR(down.scale_x, 1.22f, 1e-5f);
    EXPECT_NEAR(down.scale_y, 0.78f, 1e-5f);
    landed.since_landing = 0.22f;
    // By 0.22 s after landing the crouch has fully faded.
    EXPECT_NEAR(pose_rig(f, landed, breath_out).joints[HEAD].y, -27.0f, 1e-4f);

    Snapshot turned;
    turned.since_turn = 0.0f;
    // A fresh turn squeezes scale_x to 0.7, and it is back to 1 by 0.14 s.
    EXPECT_NEAR(pose_rig(f, turned, breath_out).scale_x, 0.7f, 1e-6f);
    turned.since_turn = 0.14f;
    EXPECT_NEAR(pose_rig(f, turned, breath_out).scale_x, 1.0f, 1e-6f);
}

TEST(PoseRig, WallSlideAndCrashFaceTheirWall) {
    for (const bool right : {true, false}) {
        Fighter f = airborne(100.0f);
        f.facing_right = right;
        const float facing = right ? 1.0f : -1.0f;
        f.mover.wall_slide = 1;
        // For both facings, wall_slide 1 makes flip equal to the facing sign and wall_slide 0
        // makes it the opposite.
        EXPECT_EQ(pose_rig(f, quiet(), 0.0f).flip * facing, 1.0f);
        f.mover.wall_slide = 0;
        EXPECT_EQ(pose_rig(f, quiet(), 0.0f).flip * facing, -1.0f);
    }
}

TEST(PoseRig, PortraitBreathesWithFixedDrape) {
    const Rig r = portrait(1.5f * PI / 3.2f);
    // The portrait uses the idle breathing without a fighter, so breath out gives row 0. Its drape
    // is fixed, e.g. point 3 at (−4, 1.5).
    expect_joints(r.joints, KEY_POSES[0], 1e-4f, "portrait");
    EXPECT_EQ(r.drape[3].x, -4.0f);
    EXPECT_EQ(r.drape[3].y, 1.5f);
    EXPECT_EQ(r.expression, CALM);
    // Closed for an instant every 3.7 s.
    EXPECT_NEAR(portrait(0.08f).blink, 1.0f, 1e-5f);
    // The blink peaks 0.08 s into each 3.7 s period, and at 1.0 s the eyes are open.
    EXPECT_NEAR(portrait(3.7f + 0.08f).blink, 1.0f, 1e-4f);
    EXPECT_EQ(portrait(1.0f).blink, 0.0f);
}

}  // namespace
