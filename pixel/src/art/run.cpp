/*
 * Sets how many frames and game ticks each pose's animation uses, and keeps a run-cycle phase that
 * moves with a fighter's speed relative to its body height. `RunCycle::advance` (or
 * `advance_fighter`, which reads the fighter's velocity and size) moves a phase in [0, 1) forward.
 * `RunCycle::tick` turns that phase into a frame index and a matching tick count. `run_frames`
 * counts frames from the character's sheet map when sheet art resolves the pose, and otherwise
 * uses the code-art `frame_count`.
 */
#include "zorv_pixel/art/run.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "scalars/convert.hpp"
#include "zorv_pixel/art/sheet.hpp"

namespace zorv_pixel::art::run {

using pose::PoseKind;

namespace {

// Body heights per stride of a run cycle, per kind in roster order.
constexpr float STRIDE[zorv_core::roster::KIND_COUNT] = {1.6f, 1.6f, 2.0f, 2.0f, 2.2f, 1.3f, 1.2f, 1.5f};

// Only Run and WallRun are driven by the speed-based phase; other poses leave it untouched.
bool is_run(const pose::Pose& pose) { return pose.kind() == PoseKind::Run || pose.kind() == PoseKind::WallRun; }

}  // namespace

std::uint32_t frame_count(const pose::Pose& pose) {
  switch (pose.kind()) {
    case PoseKind::Idle:
      return 4;
    case PoseKind::Run:
    case PoseKind::WallRun:
      return 6;
    case PoseKind::Ball:
    case PoseKind::Flutter:
      return 4;
    case PoseKind::Strike:
      return pose.move() == pose::Move::Spin ? 4 : 1;
    case PoseKind::Charge:
    case PoseKind::Fall:
    case PoseKind::Hurt:
    case PoseKind::Grabbed:
    case PoseKind::Victory:
      return 2;
    default:
      return 1;
  }
}

std::uint32_t ticks_per_frame(const pose::Pose& pose) {
  switch (pose.kind()) {
    case PoseKind::Idle:
      return 10;
    case PoseKind::Run:
      return 4;
    case PoseKind::WallRun:
    case PoseKind::Flutter:
    case PoseKind::Charge:
      return 3;
    case PoseKind::Ball:
      return 2;
    case PoseKind::Strike:
      return pose.move() == pose::Move::Spin ? 2 : 6;
    case PoseKind::Victory:
      return 14;
    default:
      return 6;
  }
}

// Sheet frame count wins when sheets are enabled, art for the kind loaded, and the map resolves
// the pose; the result is never below 1, so later modulos by it cannot divide by zero.
std::uint32_t run_frames(zorv_core::roster::CharacterKind kind, const pose::Pose& pose) {
  if (sheet::sheets_enabled()) {
    if (const auto art = sheet::sheet_art(kind)) {
      if (const auto resolved = art->map().resolve(pose)) {
        return std::max<std::uint32_t>(scalars::saturate_int<std::uint32_t>(resolved->second.size()), 1u);
      }
    }
  }
  return frame_count(pose);
}

void RunCycle::advance_fighter(const zorv_core::fight::fighter::Fighter& fighter, const pose::Pose& pose, float dt) {
  if (!is_run(pose)) return;
  const auto& v = fighter.mover.vel;
  // Speed is the velocity's magnitude, and height is twice the mover's half height.
  advance(fighter.kind, pose, std::sqrt(v.x * v.x + v.y * v.y), 2.0f * fighter.mover.half_h, dt);
}

void RunCycle::advance(zorv_core::roster::CharacterKind kind, const pose::Pose& pose, float speed, float height,
                       float dt) {
  // The negated test also returns on a NaN height, so the division below never sees zero, negative
  // or NaN.
  if (!is_run(pose) || !(height > 0.0f)) return;
  const auto n = static_cast<float>(run_frames(kind, pose));
  const float stride = STRIDE[static_cast<std::size_t>(kind) % zorv_core::roster::KIND_COUNT];
  // Cycles per unit time is speed over one stride (height × stride factor), capped at 30 frames
  // per unit; e.g. speed 10, height 2, stride 1.6 gives 3.125, and with 6 frames the cap is 5.
  const float rate = std::fmin(std::fabs(speed) / (height * stride), 30.0f / n);
  // A negative dt is treated as zero, so the phase never runs backwards.
  const float next = phase + std::fmax(dt, 0.0f) * rate;
  // Keeps only the fractional part, so the phase stays in [0, 1) and a large step wraps around.
  phase = next - std::trunc(next);
}

std::pair<std::uint32_t, std::uint32_t> RunCycle::tick(zorv_core::roster::CharacterKind kind,
                                                       const pose::Pose& pose) const {
  const std::uint32_t n = run_frames(kind, pose);
  // E.g. phase 0.5 with 6 frames gives frame 3; the modulo handles rounding up to n.
  const std::uint32_t frame = scalars::saturate<std::uint32_t>(std::trunc(phase * static_cast<float>(n))) % n;
  // The tick is frame × ticks per frame for this pose, so a lookup that divides the tick by the
  // same ticks per frame (SheetArt::frame_index) lands on this frame; Run frame 3 gives tick 12.
  return {ticks_per_frame(pose) * frame, frame};
}

}  // namespace zorv_pixel::art::run
