#pragma once

#include <cstdint>

#include "zorv_core/fight/fighter.hpp"

// What the lessons watch: one step's view of the player's fighter.
namespace zorv_core::tutorial::observe {

// The fighter's motion class. The values are fixed codes; the class is
// decided by a fixed order of checks (see `motion_of`), not by value.
enum class Motion : std::uint8_t {
  Standing = 0,
  Running = 1,
  Crouching = 2,
  Rising = 3,
  Falling = 4,
  Dashing = 5,
  WallSliding = 6,
  Clinging = 7,
  WallRunning = 8,
  Attacking = 9,
  Guarding = 10,
  Stunned = 11,
};

inline constexpr std::uint8_t NO_HIT = 255;
inline constexpr std::uint8_t NO_MOVE_EVENT = 255;

// A default Observation is the empty one: nothing moves, nothing happened.
struct Observation {
  // Speed along the surface stood on as a share of the kind's run speed; 0
  // in the air.
  float speed = 0.0f;
  // Hits on the dummy in a row, each within a second of the one before.
  std::uint32_t combo_hits = 0;
  // The attack kind of the player's hit on the dummy in this step; NO_HIT.
  std::uint8_t hit_kind = NO_HIT;
  Motion motion = Motion::Standing;
  // The movement event code of the player's step; NO_MOVE_EVENT.
  std::uint8_t move_event = NO_MOVE_EVENT;
  bool launched = false;       // this step's hit was a launcher
  bool pursued = false;        // a pursuit started
  bool fired = false;          // the player has more projectiles in flight than before its step
  bool super_started = false;  // a super cut started
  bool guarded = false;        // the player blocked a hit
  bool warped = false;         // a warp behind the rival happened
  bool salto = false;          // a salto is turning
  bool spinning = false;       // the current attack is the spin hammer

  // The fighter's own part of the view after its step; the hit, combo,
  // launch, fire, guard and super fields are left empty for the arena that
  // knows about the dummy and the projectiles.
  static Observation of(const fight::fighter::Fighter& fighter, const fight::fighter::Outcome& outcome);

  friend bool operator==(const Observation&, const Observation&) = default;
};

// |n x v| / run: the speed along the surface with normal n, over the kind's
// run speed; 0 in the air.
float surface_speed(const fight::fighter::Fighter& fighter);

// The motion class of a fighter, given its surface speed share. The first
// check that applies wins: stunned (hit stun, crash or held), guarding,
// attacking, dashing, clinging, wall-running, wall-sliding, then rising or
// falling in the air, crouching, running (speed >= 0.5) or standing.
Motion motion_of(const fight::fighter::Fighter& fighter, float speed);

}  // namespace zorv_core::tutorial::observe
