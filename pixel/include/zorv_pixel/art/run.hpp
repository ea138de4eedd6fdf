#pragma once

#include <cstdint>
#include <utility>

#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/art/pose.hpp"

// Animation timing of the code-drawn poses and the phase of the running
// animation, driven by how fast a fighter moves.
namespace zorv_pixel::art::run {

// Frames of a pose as the code-drawn art paints it: Idle 4, Run and WallRun
// 6, Ball and the spin strike 4, Flutter 4, Charge 2, Fall, Hurt and
// Grabbed 2, Victory 2, everything else 1.
std::uint32_t frame_count(const pose::Pose& pose);
// Animation ticks each frame of a pose is shown for.
std::uint32_t ticks_per_frame(const pose::Pose& pose);

// Frames of a pose for a kind: the length of the sheet art's resolved list
// (at least 1) when sheet art is on and resolves the pose, else the
// code-drawn count.
std::uint32_t run_frames(zorv_core::roster::CharacterKind kind, const pose::Pose& pose);

// The phase of the running animation in whole cycles, kept in [0, 1).
struct RunCycle {
  float phase = 0.0f;

  // Advances for Run and WallRun only, from the length of the fighter's
  // velocity and twice its half height.
  void advance_fighter(const zorv_core::fight::fighter::Fighter& fighter, const pose::Pose& pose, float dt);
  // Advances by min(|speed| / (height x stride of the kind), 30 / frames)
  // cycles per second for Run and WallRun when the height is above 0; a
  // negative time step counts as 0.
  void advance(zorv_core::roster::CharacterKind kind, const pose::Pose& pose, float speed, float height, float dt);
  // The frame the phase stands at and an animation tick that shows it:
  // (tick, frame).
  std::pair<std::uint32_t, std::uint32_t> tick(zorv_core::roster::CharacterKind kind, const pose::Pose& pose) const;
};

}  // namespace zorv_pixel::art::run
