/*
 * Reduces a fighter and its update outcome to an Observation for the lesson rules, classifying its
 * state into one Motion and copying the outcome's event flags.
 */
#include "zorv_core/tutorial/observe.hpp"

#include <cmath>

#include "zorv_core/movement.hpp"

namespace zorv_core::tutorial::observe {

using fight::fighter::Fighter;
using fight::fighter::Outcome;
using movement::MoveState;

// Takes the velocity's component along the surface, the cross product with the normal, as a
// multiple of run speed. With a run of 300, moving 360 along the floor gives 1.2; in the air it is
// 0.
float surface_speed(const Fighter& fighter) {
  const auto& m = fighter.mover;
  if (m.state == MoveState::Air) return 0.0f;
  const float along = m.normal.x * m.vel.y - m.vel.x * m.normal.y;
  return std::fabs(along) / fighter.movement().run;
}

// The checks run in priority order, so a stunned fighter reads Stunned even while guarding, and a
// fighter attacking on a wall reads Attacking.
Motion motion_of(const Fighter& f, float speed) {
  const auto& m = f.mover;
  if (f.hit_stun > 0.0f || f.crash > 0.0f || f.held) return Motion::Stunned;
  if (f.guarding) return Motion::Guarding;
  if (f.attack) return Motion::Attacking;
  if (m.dash_time > 0.0f) return Motion::Dashing;
  if (m.state == MoveState::Surface) return m.running ? Motion::WallRunning : Motion::Clinging;
  if (m.wall_slide != movement::NO_SIDE) return Motion::WallSliding;
  // y grows downward, so negative vertical velocity means rising.
  if (m.state == MoveState::Air) return m.vel.y < 0.0f ? Motion::Rising : Motion::Falling;
  if (m.crouch > 0.0f) return Motion::Crouching;
  if (speed >= 0.5f) return Motion::Running;
  return Motion::Standing;
}

Observation Observation::of(const Fighter& fighter, const Outcome& outcome) {
  Observation o;
  o.speed = surface_speed(fighter);
  o.motion = motion_of(fighter, o.speed);
  o.move_event = outcome.move_event;
  o.pursued = outcome.pursued;
  o.warped = outcome.warped;
  const auto& spin = fighter.mover.spin;
  o.salto = spin && spin->elapsed < spin->duration;
  o.spinning = fighter.attack && fighter.attack->kind == fight::attack::AttackKind::SpinHammer;
  return o;
}

}  // namespace zorv_core::tutorial::observe
