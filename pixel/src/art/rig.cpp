/*
 * Turns a character kind, a pose and an animation frame into a Stance (body lean and tilt, hip
 * offsets, four limbs as angle and bend, turn, spin, squash, prop and eyes) for the code-drawn
 * figure. `stance` first wraps the frame by `run::frame_count`. It then builds idle, teleport,
 * run, ball and strike stances in code or from the `STRIKES` table, and takes every other pose
 * from its `POSES` row with small per-frame changes. Build::of supplies each kind's proportions,
 * with the height worked out from the roster's half extent rather than from `BUILDS`. The tables
 * are constant, so no state is shared between calls.
 */
#include "zorv_pixel/art/rig.hpp"

#include <cmath>
#include <cstddef>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "zorv_pixel/art/run.hpp"

namespace zorv_pixel::art::rig {

namespace {

// Per kind in roster order; the height comes from the roster.
constexpr Build BUILDS[zorv_core::roster::KIND_COUNT] = {
    {1.8f, 1.6f, 2.6f, 0.30f, 1.4f, 1.7f, 0.21f, 0.24f, 0.30f, 0.28f, 0.0f},
    {1.7f, 1.5f, 2.8f, 0.32f, 1.3f, 1.5f, 0.17f, 0.21f, 0.28f, 0.34f, 0.0f},
    {1.8f, 1.7f, 3.0f, 0.30f, 1.0f, 1.1f, 0.16f, 0.27f, 0.22f, 0.32f, 0.0f},
    {1.8f, 1.8f, 3.0f, 0.30f, 1.0f, 1.1f, 0.16f, 0.26f, 0.22f, 0.34f, 0.0f},
    {1.5f, 1.9f, 3.0f, 0.22f, 1.2f, 1.8f, 0.22f, 0.25f, 0.30f, 0.26f, 0.0f},
    {3.4f, 2.8f, 5.0f, 0.32f, 2.4f, 2.6f, 0.15f, 0.20f, 0.26f, 0.36f, 0.0f},
    {2.8f, 2.6f, 4.6f, 0.30f, 3.0f, 3.4f, 0.27f, 0.24f, 0.34f, 0.27f, 0.0f},
    {2.4f, 2.2f, 3.8f, 0.30f, 2.3f, 2.6f, 0.30f, 0.27f, 0.31f, 0.26f, 0.0f},
};

using pose::Move;
using pose::Phase;
using pose::PoseKind;
using zorv_core::roster::CharacterKind;
using PropKind = Prop::Kind;

using scalars::consts::f32::PI;
using scalars::consts::f32::FRAC_PI_2;

// One row of frame-0 values. Hip dy is dy_px pixels plus dy_h times H.
struct Row {
  // Lean, tilt and turn are copied straight into the stance, and dy_px with dy_h only feed hip_dy
  // (see from_row).
  float lean, tilt, dy_px, dy_h;
  Limb front_leg, back_leg, front_arm, back_arm;
  float turn, squash;
  // Left at None, from_row does not touch the stance's prop at all, so the Stance default stays in
  // place.
  PropKind prop = PropKind::None;
  float prop_value = 0.0f;
  // Only the Hurt, Crash, KnockedDown and Grabbed rows set another expression; every other row
  // keeps Open.
  Expression eyes = Expression::Open;
};

// The poses other than strikes, in pose order (the strike slot unused).
constexpr Row POSES[pose::POSE_KIND_COUNT] = {
    {0.14f, -0.06f, 1, 0, {0.42f, 0.45f}, {-0.38f, 0.3f}, {0.75f, 2}, {0.45f, 2.1f}, 0, 1},           // Idle
    {0.34f, -0.136f, 0, 0, {0, 1.6494f}, {0, 0.35f}, {0, 1.5f}, {0, 1.5f}, 0, 1},                    // Run
    {0.3f, -0.25f, 0, 0.1f, {0.85f, 1.75f}, {-0.35f, 1.5f}, {1, 1.6f}, {0.4f, 1.4f}, 0, 1},          // Crouch
    {0.12f, -0.15f, 0, 0, {1, 1.7f}, {-0.35f, 0.25f}, {2.35f, 0.25f}, {-0.9f, 0.4f}, 0, 1},          // Rise
    {-0.05f, 0, 0, 0, {0.35f, 0.6f}, {-0.15f, 0.4f}, {2.15f, 0.3f}, {1.25f, 0.3f}, 0, 1},            // Fall
    {0.5f, 0.3f, 0, 0, {0.75f, 2.3f}, {0.55f, 2.2f}, {0.9f, 2}, {0.7f, 2}, 0, 1},                    // Ball
    {0.34f, -0.136f, 0, 0, {0, 1.6494f}, {0, 0.35f}, {0, 1.5f}, {0, 1.5f}, -0.35f, 1},               // WallRun
    {-0.2f, 0, 0, 0, {0.5f, 1}, {-0.1f, 0.3f}, {2.8f, 0.2f}, {1, 1}, 0, 1},                           // WallSlide
    {0.9f, 0, 0, 0, {0.6f, 1}, {-0.7f, 0.4f}, {-1.3f, 0.4f}, {-1.1f, 0.3f}, 0, 0.92f},               // Dash
    {0, 0.4f, 0, 0, {0, 0.2f}, {-0.15f, 0.5f}, {3, 0}, {-0.4f, 0.3f}, 1.2f, 1},                      // Pursue
    {0.14f, -0.06f, 1, 0, {0.42f, 0.45f}, {-0.38f, 0.3f}, {0.75f, 2}, {0.45f, 2.1f}, 0, 1},          // Teleport
    {0, 0, 0, 0, {}, {}, {}, {}, 0, 1},                                                               // Strike
    {0.15f, 0, 0, 0.06f, {0.6f, 1.1f}, {-0.5f, 0.6f}, {-0.5f, 1.9f}, {-0.6f, 1.9f}, 0, 1, PropKind::EnergyBall, 0.1f},
    {0.15f, 0, 0, 0, {0.45f, 0.3f}, {-0.5f, 0.1f}, {FRAC_PI_2, 0}, {1.45f, 0.1f}, 0, 1, PropKind::EnergyBall, 0.16f},
    {-0.1f, 0.15f, 0, 0, {0.35f, 0.5f}, {-0.35f, 0.3f}, {1.2f, 2.2f}, {1, 2.4f}, 0, 1},              // Block
    {-0.45f, -0.4f, 0, 0, {0.5f, 0.6f}, {-0.3f, 0.2f}, {-0.6f, 0.3f}, {2.4f, 0.4f}, 0, 1, PropKind::None, 0,
     Expression::Squeezed},                                                                           // Hurt
    {0, 0, 0, 0, {0.7f, 0.2f}, {-0.7f, 0.2f}, {2.7f, 0.2f}, {-2.6f, 0.2f}, -0.25f, 0.78f, PropKind::None, 0,
     Expression::Squeezed},                                                                           // Crash
    {0, 0, 0, 0, {0.3f, 0.4f}, {-0.1f, 0.2f}, {1.8f, 0.3f}, {2.4f, 0.3f}, -FRAC_PI_2, 1, PropKind::None, 0,
     Expression::Closed},                                                                             // KnockedDown
    {-0.15f, 0, 0, 0, {-0.2f, 0.5f}, {0.2f, 0.4f}, {2.9f, 0.4f}, {1.8f, 0.4f}, 0, 1, PropKind::None, 0,
     Expression::Squeezed},                                                                           // Grabbed
    {-0.1f, 0, 0, 0, {0.4f, 0.5f}, {-0.4f, 0.3f}, {2.9f, 0.15f}, {3.1f, 0.15f}, 0, 1},               // Holding
    {0.05f, 0, 0, 0, {0, 1.2f}, {0, 1.2f}, {1.3f, 0.5f}, {1, 0.5f}, 0, 1},                           // Flutter
    {0, 0, 0, 0, {0.05f, 0}, {-0.05f, 0}, {2.7f, 0.2f}, {-2.5f, 0.2f}, 0, 1.12f},                    // Bounce
    {-0.05f, -0.1f, 0, 0, {0.3f, 0.2f}, {-0.25f, 0.1f}, {3, 0}, {-0.5f, 1.7f}, 0, 1},                // Victory
};

// Strike rows by phase and move; lean holds the move's base value, which
// the stance scales by 1.45. The Spin slot is unused (spins stand as balls).
constexpr Row STRIKES[3][pose::MOVE_COUNT] = {
    {
        {-0.1f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {-0.4f, 2}, {0.9f, 1.9f}, 0, 1},
        {-0.15f, 0, 0, 0, {1, 1.9f}, {-0.1f, 0.2f}, {0.9f, 1.9f}, {-0.5f, 1}, 0, 1},
        {0.25f, 0, 2, 0, {0.7f, 1.3f}, {-0.4f, 0.9f}, {-0.5f, 1.8f}, {0.9f, 1.9f}, 0, 1},
        {0.3f, 0, 2, 0, {0.8f, 1.5f}, {-0.3f, 1.1f}, {-0.8f, 0.6f}, {-0.6f, 0.6f}, 0, 1},
        {-0.2f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {3.3f, 0.4f}, {2.9f, 0.6f}, 0, 1, PropKind::Hammer, 0},
        {-0.25f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {-0.8f, 2.2f}, {0.9f, 1.9f}, 0, 1},
        {-0.2f, 0, 0, 0, {1.1f, 2}, {-0.1f, 0.2f}, {1.4f, 0.3f}, {-1, 0.3f}, 0, 1},
        {0.1f, 0, 0, 0, {1, 2.1f}, {0.3f, 1.8f}, {1.2f, 1}, {-0.6f, 0.6f}, 0, 1},
        {-0.3f, 0, 0, 0, {0.6f, 1.2f}, {-0.2f, 1}, {3, 0.3f}, {2.8f, 0.4f}, 0, 1},
        {0, 0, 0, 0, {}, {}, {}, {}, 0, 1},
        {0.6f, 0, 2, 0, {0.9f, 1.6f}, {-0.2f, 1.4f}, {-1, 0.4f}, {-1.2f, 0.4f}, 0, 1},
        {0, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {0.5f, 1.4f}, {-0.3f, 0.8f}, 0, 1, PropKind::Orb, 1.5f},
        {-0.15f, -0.25f, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {0.6f, 1}, {-0.4f, 1}, 0, 1},
        {-0.2f, 0, 2, 0, {0.5f, 1.2f}, {-0.6f, 0.9f}, {-0.6f, 1.4f}, {-0.9f, 1.2f}, 0, 1},
        {0, 0, 1, 0, {0.9f, 1.6f}, {-0.3f, 1.5f}, {1.2208f, 0.6f}, {-1.2208f, 0.6f}, 0, 1, PropKind::Hammer, 0},
    },
    {
        {0.25f, 0, 0, 0, {0.55f, 0.3f}, {-0.5f, 0.1f}, {FRAC_PI_2, 0}, {-0.4f, 1.4f}, 0, 1},
        {-0.35f, 0, 0, 0, {1.6f, 0}, {-0.15f, 0.1f}, {0.6f, 1.4f}, {-1, 0.5f}, 0, 1},
        {0.05f, -0.2f, 0, -0.08f, {0.25f, 0.2f}, {-0.2f, 0.9f}, {3, 0.2f}, {-0.5f, 1.2f}, 0, 1},
        {-0.3f, 0, 0, 0, {2.9f, 0}, {-0.2f, 0.6f}, {-0.9f, 0.3f}, {-1.2f, 0.3f}, -0.5f, 1},
        {0.4f, 0, 0, 0, {0.6f, 0.5f}, {-0.5f, 0.1f}, {1.45f, 0}, {1.3f, 0.2f}, 0, 1, PropKind::Hammer, 0},
        {0.45f, 0, 0, 0, {0.7f, 0.3f}, {-0.6f, 0}, {FRAC_PI_2, 0}, {-0.6f, 1}, 0, 1, PropKind::Orb, 2.5f},
        {-0.4f, 0, 0, 0, {2, 0}, {-0.2f, 0}, {-1, 0.3f}, {-1.4f, 0.3f}, -0.2f, 1},
        {-0.3f, 0, 0, 0, {1.15f, 0}, {-0.3f, 1.6f}, {1.9f, 0.4f}, {-0.7f, 0.5f}, 0, 1},
        {0.6f, 0, 0, 0, {-0.1f, 0.6f}, {-0.4f, 0.4f}, {0.9f, 0}, {0.75f, 0.1f}, 0, 1},
        {0, 0, 0, 0, {}, {}, {}, {}, 0, 1},
        {0, 0.3f, 0, 0, {0.05f, 0.1f}, {-0.05f, 0.2f}, {3.05f, 0}, {2.95f, 0.1f}, 1.45f, 1},
        {-0.1f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {2.6f, 0}, {-0.4f, 0.6f}, 0, 1, PropKind::Orb, 3.5f},
        {0.2f, 0.05f, 0, 0, {0.55f, 0.3f}, {-0.5f, 0.1f}, {-0.3f, 1}, {-0.6f, 1}, 0, 1, PropKind::Tongue, 0.5f},
        {0.95f, 0.3f, 3, 0, {0.9f, 1}, {-0.9f, 0.3f}, {-0.7f, 0.8f}, {1.2f, 1.9f}, 0, 1},
        {0, 0, 1, 0, {0.9f, 1.6f}, {-0.3f, 1.5f}, {FRAC_PI_2, 0}, {-FRAC_PI_2, 0}, 0, 1, PropKind::Hammer, 0},
    },
    {
        {0.1f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {1.1f, 0.8f}, {0.9f, 1.9f}, 0, 1},
        {-0.1f, 0, 0, 0, {0.7f, 0.9f}, {-0.15f, 0.15f}, {0.9f, 1.9f}, {-0.5f, 1}, 0, 1},
        {0.05f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {2.4f, 0.6f}, {-0.3f, 1.2f}, 0, 1},
        {-0.1f, 0, 0, 0, {1.6f, 0.9f}, {-0.1f, 0.4f}, {-0.4f, 0.8f}, {-0.7f, 0.6f}, -0.2f, 1},
        {0.3f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {0.9f, 0.2f}, {0.7f, 0.4f}, 0, 1, PropKind::Hammer, 0.2f},
        {0.2f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {1.2f, 0.6f}, {0.9f, 1.9f}, 0, 1},
        {-0.15f, 0, 0, 0, {0.9f, 1}, {-0.15f, 0.2f}, {0.5f, 1.2f}, {-0.7f, 0.6f}, 0, 1},
        {-0.1f, 0, 0, 0, {0.8f, 0.8f}, {-0.1f, 1.2f}, {1.4f, 0.8f}, {-0.5f, 0.6f}, 0, 1},
        {0.35f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {0.6f, 0.6f}, {0.4f, 0.6f}, 0, 1},
        {0, 0, 0, 0, {}, {}, {}, {}, 0, 1},
        {0, 0, 0, 0, {0.3f, 0.8f}, {-0.2f, 0.6f}, {2, 0.6f}, {1.6f, 0.8f}, 0.6f, 1},
        {0, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {1.8f, 0.4f}, {-0.3f, 0.8f}, 0, 1, PropKind::Orb, 2},
        {0.1f, 0, 0, 0, {0.4f, 0.45f}, {-0.4f, 0.15f}, {0.3f, 1}, {-0.4f, 1}, 0, 1, PropKind::Tongue, 0.3f},
        {0.5f, 0, 0, 0, {0.6f, 0.6f}, {-0.5f, 0.3f}, {0.3f, 1.4f}, {-0.5f, 1.2f}, 0, 1},
        {0, 0, 1, 0, {0.9f, 1.6f}, {-0.3f, 1.5f}, {1.3708f, 0.3f}, {-1.3708f, 0.3f}, 0, 1, PropKind::Hammer, 0},
    },
};

// Forward hip shift per strike phase as a fraction of the body height; for h = 48, phase 1 gives
// 0.09 × 48 = 4.32 and phase 0 gives -1.92.
constexpr float STRIKE_HIP_DX[3] = {-0.04f, 0.09f, 0.03f};

// Copies a table row into a Stance, turning the hip drop into pixels for this body height; fields
// the row has no column for (hip_dx, spin, ghost) keep the Stance defaults.
Stance from_row(const Row& row, float h) {
  Stance s;
  s.lean = row.lean;
  s.tilt = row.tilt;
  // For example the Crouch row (dy_px 0, dy_h 0.1) at h = 48 drops the hips 4.8, while Idle's row
  // gives a flat 1 whatever the height.
  s.hip_dy = row.dy_px + row.dy_h * h;
  s.front_leg = row.front_leg;
  s.back_leg = row.back_leg;
  s.front_arm = row.front_arm;
  s.back_arm = row.back_arm;
  s.turn = row.turn;
  s.squash = row.squash;
  // Only a real prop kind replaces the stance's prop, so rows without a prop never overwrite it.
  if (row.prop != PropKind::None) s.prop = Prop{row.prop, row.prop_value};
  s.eyes = row.eyes;
  return s;
}

// These three kinds are drawn as a spinning tucked shape in ball poses and Spin strikes, instead
// of the rotating Ball row used by the rest.
bool spins_as_ball(CharacterKind kind) {
  return kind == CharacterKind::Kestri || kind == CharacterKind::Umbrak || kind == CharacterKind::TurboMechaKestri;
}

// Four-frame breathing loop: the idle row is taken as a base, and the frame index (taken mod 4)
// picks a small limb offset and a one-pixel hip bob.
Stance idle(CharacterKind kind, std::uint32_t f, float h) {
  static constexpr float A[4] = {0.0f, 0.04f, 0.06f, 0.02f};
  static constexpr float B[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  Stance s = from_row(POSES[0], h);
  const float a = A[f % 4];
  // This replaces the row's hip drop, so across frames 0 to 3 the hips sit 1, 2, 2, 1 pixels down.
  s.hip_dy = 1.0f + B[f % 4];
  s.front_leg.bend = 0.45f + a;
  s.back_leg.bend = 0.3f + a;
  // Tamble gets its own arm shape with fixed bends near 1.2 to 1.3; every other kind keeps the
  // row's arm bends and only swings the angles, e.g. frame 2 gives front angle 0.81 and back angle
  // 0.39.
  if (kind == CharacterKind::Tamble) {
    s.front_arm = {0.55f + a, 1.3f};
    s.back_arm = {0.1f - a, 1.2f};
  } else {
    s.front_arm.angle = 0.75f + a;
    s.back_arm.angle = 0.45f - a;
  }
  return s;
}

// Returns a ball pose that rotates a quarter turn per frame, so four frames make one full
// rotation.
Stance ball(CharacterKind kind, std::uint32_t f, float h) {
  // Frame 3 gives 3 × π/2 ≈ 4.71 radians.
  const float angle = static_cast<float>(f) * FRAC_PI_2;
  if (spins_as_ball(kind)) {
    Stance s;
    s.spin = angle;
    s.front_leg = {0.12f, 0.1f};
    s.back_leg = {-0.12f, 0.1f};
    s.front_arm = {0.35f, 0.5f};
    s.back_arm = {-0.3f, 0.4f};
    return s;
  }
  // Other kinds keep the Ball row's curled limbs and rotate the whole body through turn instead of
  // spin.
  Stance s = from_row(POSES[static_cast<std::size_t>(PoseKind::Ball)], h);
  s.turn = angle;
  return s;
}

}  // namespace

// Single entry point for code art. The frame wraps by the code-art frame count even when sheet art
// gives a different count, and every pose kind yields a stance.
Stance stance(CharacterKind kind, const pose::Pose& pose, std::uint32_t frame) {
  // `frame_count` returns at least 1 for every pose, so this modulo never divides by zero; e.g.
  // Idle wraps frame 9 to 1.
  const std::uint32_t f = frame % run::frame_count(pose);
  const bool even = f % 2 == 0;
  // Height in pixels from the roster (see Build::of), used to scale hip drops and strike hip
  // shifts.
  const float h = Build::of(kind).height;
  switch (pose.kind()) {
    case PoseKind::Idle:
      return idle(kind, f, h);
    // Teleport is the first idle frame held still and drawn as a ghost; the frame number is
    // ignored.
    case PoseKind::Teleport: {
      Stance s = idle(kind, 0, h);
      s.ghost = true;
      return s;
    }
    case PoseKind::Run:
    case PoseKind::WallRun: {
      // p goes round once over the six run frames, driving the legs and arms, while q goes round
      // twice so the hips bob once per footfall.
      const float p = static_cast<float>(f) / 6.0f * 2.0f * PI;
      const float q = static_cast<float>(f) / 3.0f * 2.0f * PI;
      // Kestri and Umbrak lean hardest (0.6), Turbo Mecha Kestri less (0.45), and all others 0.34.
      const float lean = kind == CharacterKind::Kestri || kind == CharacterKind::Umbrak ? 0.6f
                         : kind == CharacterKind::TurboMechaKestri                    ? 0.45f
                                                                                       : 0.34f;
      Stance s;
      s.lean = lean;
      // Head tilt counters the lean: 0.34 gives -0.136, which matches the Run and WallRun rows in
      // `POSES`.
      s.tilt = -0.4f * lean;
      // The rounding makes the bob whole pixels; for frames 0 to 5, |sin q| is 0, 0.87, 0.87, 0,
      // 0.87, 0.87, so hip_dy is 0, -1, -1, 0, -1, -1.
      s.hip_dy = -scalars::round(std::fabs(std::sin(q)));
      // The knee bends only while sin(p + 1.6) is positive, from 0.35 up to 1.65; at frame 0 this
      // is sin(1.6) × 1.3 + 0.35 ≈ 1.6494, the Run row's value.
      s.front_leg = {std::sin(p), std::fmax(std::sin(p + 1.6f), 0.0f) * 1.3f + 0.35f};
      // 4.741593 is 1.6 + π, so the back knee follows the same bend curve half a cycle behind the
      // front one, just as its angle is the negated sine.
      s.back_leg = {-std::sin(p), std::fmax(std::sin(p + 4.741593f), 0.0f) * 1.3f + 0.35f};
      // Arms swing against the legs on the same side, with a fixed bend of 1.5.
      s.front_arm = {-1.1f * std::sin(p), 1.5f};
      s.back_arm = {1.1f * std::sin(p), 1.5f};
      s.turn = pose.kind() == PoseKind::WallRun ? -0.35f : 0.0f;
      return s;
    }
    case PoseKind::Ball:
      return ball(kind, f, h);
    case PoseKind::Strike: {
      // Spin strikes reuse the rotating ball, which is why the Spin slot of `STRIKES` is never
      // read.
      if (pose.move() == Move::Spin) return ball(kind, f, h);
      // The modulo keeps both indices inside the table even if a phase or move value is out of
      // range.
      const auto phase = static_cast<std::size_t>(pose.phase()) % 3;
      const Row& row = STRIKES[phase][static_cast<std::size_t>(pose.move()) % pose::MOVE_COUNT];
      Stance s = from_row(row, h);
      // Table leans are base values; e.g. a row lean of 0.6 is drawn as 0.87.
      s.lean = row.lean * 1.45f;
      s.hip_dx = STRIKE_HIP_DX[phase] * h;
      // Only Dusko and Pelton keep the hammer in the SpinHammer rows; for other kinds the prop is
      // reset to a default Prop.
      if (pose.move() == Move::SpinHammer && kind != CharacterKind::Dusko && kind != CharacterKind::Pelton) {
        s.prop = Prop{};
      }
      // Tamble's tongue reaches further at the strike phase (0.9) than the table's 0.5 for that
      // row.
      if (pose.move() == Move::Tongue && pose.phase() == Phase::Strike && kind == CharacterKind::Tamble) {
        s.prop.value = 0.9f;
      }
      return s;
    }
    default:
      break;
  }
  // All remaining poses start from their `POSES` row; the switch below only varies a few of them
  // between even and odd frames (their frame count is 2, or 4 for Flutter).
  Stance s = from_row(POSES[static_cast<std::size_t>(pose.kind()) % pose::POSE_KIND_COUNT], h);
  switch (pose.kind()) {
    case PoseKind::Fall:
      // Fall flaps the arms between two angles on alternate frames.
      s.front_arm.angle = even ? 2.15f : 1.65f;
      s.back_arm.angle = even ? 1.25f : 1.75f;
      break;
    case PoseKind::Flutter: {
      // Over frames 0 to 3, r is 0, 1, 0, -1, so the legs scissor to ±0.9 and the arms move ±0.3
      // around 1.3 and 1.0.
      const float r = std::sin(static_cast<float>(f) * FRAC_PI_2);
      s.front_leg = {0.9f * r, 1.2f};
      s.back_leg = {-0.9f * r, 1.2f};
      s.front_arm = {1.3f + 0.3f * r, 0.5f};
      s.back_arm = {1.0f - 0.3f * r, 0.5f};
      break;
    }
    case PoseKind::Charge:
      // Charge alternates the row's energy ball size between 0.1 and 0.13 so it pulses.
      s.prop.value = even ? 0.1f : 0.13f;
      break;
    case PoseKind::Hurt:
      // Hurt jolts the body by turning it slightly on odd frames.
      s.turn = even ? 0.0f : -0.12f;
      break;
    case PoseKind::Grabbed:
      // Odd Grabbed frames swap in a second struggling limb set; even frames keep the row.
      if (!even) {
        s.front_leg = {0.6f, 0.5f};
        s.back_leg = {-0.6f, 0.4f};
        s.front_arm = {2.1f, 0.4f};
        s.back_arm = {2.6f, 0.4f};
      }
      break;
    case PoseKind::Victory:
      // Victory pumps the raised front arm by bending it on odd frames.
      s.front_arm.bend = even ? 0.0f : 0.4f;
      break;
    default:
      break;
  }
  return s;
}

// Returns the kind's `BUILDS` row with its height replaced, so the table's first column is never
// what callers see as height.
Build Build::of(zorv_core::roster::CharacterKind kind) {
  Build build = BUILDS[static_cast<std::size_t>(kind) % zorv_core::roster::KIND_COUNT];
  // Height is the roster's full height in units at 16 pixels per unit, rounded; a half height of
  // 1.5 units gives 2 × 1.5 × 16 = 48.
  build.height = scalars::round(2.0f * zorv_core::roster::half_in_units(kind).second * 16.0f);
  return build;
}

}  // namespace zorv_pixel::art::rig
