/*
 * Tests for fighter animation: rig measures per kind, frame counts and ticks per frame for each
 * pose, the speed-driven run cycle, and the stance for a kind, pose and frame. RunCycle keeps a
 * phase in [0, 1). advance moves it by speed and height over the time step, and tick turns it into
 * a tick and frame pair. stance gives limb angles, hip offsets, spin or turn, props and
 * expressions, with strike offsets scaled by the kind's height.
 */
#include "zorv_pixel/art/run.hpp"

#include <gtest/gtest.h>


#include "art_scope.hpp"
#include "scalars/consts.hpp"
#include "zorv_pixel/art/rig.hpp"
#include "zorv_pixel/art/sheet.hpp"

namespace {

using scalars::consts::f32::FRAC_PI_2;

using namespace zorv_pixel::art;
using pose::Move;
using pose::Phase;
using pose::Pose;
using pose::PoseKind;
using zorv_core::roster::ALL_KINDS;
using zorv_core::roster::CharacterKind;

TEST(FighterRig, HeightsComeFromTheRoster) {
  // Heights follow ALL_KINDS order. The stance tests below rely on Dusko's 25 and Gravok's 51.
  const float heights[] = {25, 28, 23, 24, 27, 56, 51, 29};
  for (std::size_t i = 0; i < ALL_KINDS.size(); ++i) {
    EXPECT_EQ(rig::Build::of(ALL_KINDS[i]).height, heights[i]) << i;
  }
  EXPECT_FLOAT_EQ(rig::Build::of(CharacterKind::Tamble).arm_length, 0.22f);
  EXPECT_FLOAT_EQ(rig::Build::of(CharacterKind::Vorsk).torso_radius, 0.30f);
}

TEST(RunTiming, FrameCountsAndTicksPerPose) {
  struct Case {
    Pose pose;
    std::uint32_t frames, ticks;
  };
  // Held poses such as a windup or Crouch have one frame. Victory holds each of its two frames
  // longest, at 14 ticks.
  const Case cases[] = {
      {PoseKind::Idle, 4, 10},
      {PoseKind::Run, 6, 4},
      {PoseKind::WallRun, 6, 3},
      {PoseKind::Ball, 4, 2},
      {Pose::strike(Phase::Strike, Move::Spin), 4, 2},
      {Pose::strike(Phase::Windup, Move::Jab), 1, 6},
      {PoseKind::Flutter, 4, 3},
      {PoseKind::Charge, 2, 3},
      {PoseKind::Fall, 2, 6},
      {PoseKind::Grabbed, 2, 6},
      {PoseKind::Victory, 2, 14},
      {PoseKind::Crouch, 1, 6},
  };
  const zorv_pixel_test::CodeArt code;
  for (const auto& c : cases) {
    EXPECT_EQ(run::frame_count(c.pose), c.frames) << static_cast<int>(c.pose.kind());
    EXPECT_EQ(run::ticks_per_frame(c.pose), c.ticks) << static_cast<int>(c.pose.kind());
    // For Dusko, run_frames matches frame_count for every pose listed.
    EXPECT_EQ(run::run_frames(CharacterKind::Dusko, c.pose), c.frames);
  }
}

TEST(RunCycle, AdvancesOnlyWhileRunningAndCapsAtThirtyFrames) {
  const zorv_pixel_test::CodeArt code;
  run::RunCycle cycle;
  // None of these three calls moves the phase: the first is not Run, the second has height 0, and
  // the third has a negative time step.
  cycle.advance(CharacterKind::Dusko, PoseKind::Idle, 10.0f, 1.0f, 1.0f);
  cycle.advance(CharacterKind::Dusko, PoseKind::Run, 10.0f, 0.0f, 1.0f);
  cycle.advance(CharacterKind::Dusko, PoseKind::Run, 10.0f, 1.0f, -1.0f);
  EXPECT_EQ(cycle.phase, 0.0f);
  // 1.6 units per cycle at height 1: 0.8 units per second is half a cycle.
  cycle.advance(CharacterKind::Dusko, PoseKind::Run, -0.8f, 1.0f, 1.0f);
  // A negative speed still moves the phase forward by half a cycle, so only the size of the speed
  // counts.
  EXPECT_FLOAT_EQ(cycle.phase, 0.5f);
  // Far too fast: 30 / 6 cycles per second, a twelfth of a cycle per 1/60 s.
  run::RunCycle fast;
  fast.advance(CharacterKind::Dusko, PoseKind::Run, 1e6f, 1.0f, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(fast.phase, 1.0f / 12.0f);
  // Whole cycles are dropped.
  fast.advance(CharacterKind::Dusko, PoseKind::Run, 1e6f, 1.0f, 0.5f);
  // Half a second at the cap adds 2.5 cycles, and only the remainder in [0, 1) is kept.
  EXPECT_GE(fast.phase, 0.0f);
  EXPECT_LT(fast.phase, 1.0f);
  const run::RunCycle late{0.99f};
  // 0.99 × 6 frames = 5.94 falls in frame 5, and 20 is that frame's first tick at 4 ticks per
  // frame.
  EXPECT_EQ(late.tick(CharacterKind::Dusko, PoseKind::Run), (std::pair<std::uint32_t, std::uint32_t>{20, 5}));
}

}  // namespace

namespace {

using zorv_pixel::art::rig::Expression;
using zorv_pixel::art::rig::Limb;
using zorv_pixel::art::rig::Prop;
using zorv_pixel::art::rig::stance;

TEST(FighterStance, FramesWrapAndKindsDiffer) {
  const auto idle3 = stance(CharacterKind::Dusko, PoseKind::Idle, 3);
  const auto idle7 = stance(CharacterKind::Dusko, PoseKind::Idle, 7);
  // Idle has four frames, so frame 7 wraps to frame 3.
  EXPECT_EQ(idle7.front_arm, idle3.front_arm);
  EXPECT_EQ(idle7.hip_dy, idle3.hip_dy);
  EXPECT_EQ(stance(CharacterKind::Dusko, PoseKind::Block, 5).front_arm, (Limb{1.2f, 2.2f}));

  // Tamble's Teleport is drawn as a ghost with its own arm angles.
  const auto teleport = stance(CharacterKind::Tamble, PoseKind::Teleport, 3);
  EXPECT_TRUE(teleport.ghost);
  EXPECT_EQ(teleport.front_arm, (Limb{0.55f, 1.3f}));
  EXPECT_EQ(teleport.back_arm, (Limb{0.1f, 1.2f}));

  const float hips[] = {0, -1, -1, 0, -1, -1};
  // Run dips the hips by 1 on every frame except 0 and 3.
  for (std::uint32_t f = 0; f < 6; ++f) EXPECT_EQ(stance(CharacterKind::Dusko, PoseKind::Run, f).hip_dy, hips[f]) << f;
  EXPECT_NEAR(stance(CharacterKind::Dusko, PoseKind::Run, 0).front_leg.bend, 1.6494f, 1e-4f);

  const auto kestri = stance(CharacterKind::Kestri, PoseKind::Ball, 3);
  // Kestri's Ball spins a quarter turn per frame and leaves turn at 0, while Dusko's Ball turns
  // the body by the same amount without a spin.
  ASSERT_TRUE(kestri.spin);
  EXPECT_FLOAT_EQ(*kestri.spin, 3.0f * FRAC_PI_2);
  EXPECT_EQ(kestri.turn, 0.0f);
  const auto dusko = stance(CharacterKind::Dusko, PoseKind::Ball, 3);
  EXPECT_FALSE(dusko.spin);
  EXPECT_FLOAT_EQ(dusko.turn, 3.0f * FRAC_PI_2);
}

TEST(FighterStance, StrikesScaleLeanShiftHipsAndHoldProps) {
  const auto jab = stance(CharacterKind::Dusko, Pose::strike(Phase::Windup, Move::Jab), 0);
  // Hip shifts are fractions of the kind's height: -0.04 of Dusko's 25 here, and fractions of
  // Gravok's 51 for the uppercut.
  EXPECT_FLOAT_EQ(jab.lean, -0.145f);
  EXPECT_FLOAT_EQ(jab.hip_dx, -0.04f * 25.0f);
  const auto upper = stance(CharacterKind::Gravok, Pose::strike(Phase::Strike, Move::Uppercut), 0);
  EXPECT_FLOAT_EQ(upper.hip_dy, -0.08f * 51.0f);
  EXPECT_FLOAT_EQ(upper.hip_dx, 0.09f * 51.0f);
  // The prop for the same move depends on the kind: Pelton holds a hammer and Vorsk holds nothing.
  // The tongue reaches 0.9 for Tamble and 0.5 for Dusko.
  EXPECT_EQ(stance(CharacterKind::Pelton, Pose::strike(Phase::Strike, Move::SpinHammer), 0).prop,
            (Prop{Prop::Kind::Hammer, 0.0f}));
  EXPECT_EQ(stance(CharacterKind::Vorsk, Pose::strike(Phase::Strike, Move::SpinHammer), 0).prop, Prop{});
  EXPECT_EQ(stance(CharacterKind::Tamble, Pose::strike(Phase::Strike, Move::Tongue), 0).prop,
            (Prop{Prop::Kind::Tongue, 0.9f}));
  EXPECT_EQ(stance(CharacterKind::Dusko, Pose::strike(Phase::Strike, Move::Tongue), 0).prop,
            (Prop{Prop::Kind::Tongue, 0.5f}));
  EXPECT_EQ(stance(CharacterKind::Dusko, PoseKind::Charge, 1).prop, (Prop{Prop::Kind::EnergyBall, 0.13f}));
  EXPECT_EQ(stance(CharacterKind::Dusko, PoseKind::KnockedDown, 0).eyes, Expression::Closed);
  EXPECT_EQ(stance(CharacterKind::Dusko, PoseKind::Hurt, 1).turn, -0.12f);
  // Umbrak's Spin windup at frame 1 sets a spin value.
  EXPECT_FALSE(stance(CharacterKind::Umbrak, Pose::strike(Phase::Windup, Move::Spin), 1).spin == std::nullopt);
}

}  // namespace
