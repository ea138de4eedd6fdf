#pragma once

#include <cstdint>

#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/intent.hpp"
#include "zorv_core/math.hpp"

// The computer opponent: a brain that turns what it sees of its fighter and
// the nearest foe into the same Intent a seat makes from its keys, once per
// fixed step before the fighters move. Its only randomness comes from the
// generator the caller passes, so a match replays draw for draw.
//
// Distances below are multiples of the fighter's size m (48 in the vector
// style, 1 in the pixel style).
namespace zorv_core::fight::ai {

using fighter::Fighter;
using intent::Intent;
using math::Rng;

// One computer fighter's character and rhythm. A plain value.
struct Brain {
  float decide_timer = 0.6f;   // seconds to the next attack or special decision
  float jump_cooldown = 0.0f;  // seconds until a jump of its own may start
  float dash_cooldown = 1.0f;  // seconds until it may dash again
  float jump_hold = 0.0f;      // while above 0 the jump stays held
  float skill = 0.3f;          // 0.3 (easiest) to 0.9
  float stall_time = 0.0f;     // seconds spent pushing towards the foe without getting anywhere
  std::uint8_t combo = 0;      // strikes thrown in the current combo
  bool idle = false;           // do nothing at all

  // A fresh brain of the given skill, as every match starts it.
  static Brain with_skill(float skill);

  // Strikes in one combo: 5 × skill truncated, 1 to 4.
  std::uint8_t combo_limit() const;
  // The chance per step that a fighter whose super can start starts it:
  // 0.08 × skill, 0.01 to 0.1. The match step rolls it.
  float super_chance() const;
  // The chance to take an open pursuit: 0.7 × skill, 0.1 to 1.
  float pursue_chance() const;

  friend bool operator==(const Brain&, const Brain&) = default;
};

// The control of `me` for one step against `foe` (the nearest foe, the one
// whose FoeView me's update gets). Updates the brain and draws from rng.
Intent cpu_intent(Brain& brain, const Fighter& me, const Fighter& foe, Rng& rng, float dt);

// Whether me, a Tamble, can reach a foe adx away across and dy below with
// its tongue grab now.
bool tongue_range(const Fighter& me, float adx, float dy);

// Lets go of the run (axis 0) when a grounded me running at the foe faster
// than its base run speed would overshoot a gap of that length.
void brake_in_time(const Fighter& me, float gap, float toward, Intent& intent);

}  // namespace zorv_core::fight::ai
