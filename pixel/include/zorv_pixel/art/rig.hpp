#pragma once

#include <cstdint>
#include <optional>

#include "zorv_core/roster.hpp"
#include "zorv_pixel/art/pose.hpp"

// The body proportions of the code-drawn fighter puppets: a torso on a hip
// point, a head on a neck, two arms and two legs of two bones each.
namespace zorv_pixel::art::rig {

// Lengths marked "of H" are fractions of the figure height H in pixels.
struct Build {
  float glove_radius = 0.0f;  // px, the hand circle
  float foot_height = 0.0f;   // px, vertical radius of the foot ellipse
  float foot_length = 0.0f;   // px, horizontal radius of the foot ellipse
  float arm_length = 0.0f;    // of H, whole arm; each bone is half of it
  float arm_radius = 0.0f;    // px, both arm bones
  float thigh_radius = 0.0f;  // px; the shin is 0.9 of it
  float torso_radius = 0.0f;  // of H
  float head_size = 0.0f;     // of H, the unit of the head frame
  float torso_length = 0.0f;  // of H, hip to neck
  float leg_length = 0.0f;    // of H, hip height above the feet
  float height = 0.0f;        // H: twice the kind's half height x 16, rounded

  static Build of(zorv_core::roster::CharacterKind kind);
};

enum class Expression : std::uint8_t { Open, Closed, Squeezed };

// The item drawn at the front hand and its one number: Hammer (handle turn
// from the forearm), EnergyBall (radius as a fraction of H), Orb (radius
// minus one pixel), Tongue (length as a fraction of H).
struct Prop {
  enum class Kind : std::uint8_t { None, Hammer, EnergyBall, Orb, Tongue };
  Kind kind = Kind::None;
  float value = 0.0f;
  friend constexpr bool operator==(const Prop&, const Prop&) = default;
};

// A two-bone limb: its angle from straight down (positive toward the facing
// side) and the bend of its middle joint.
struct Limb {
  float angle = 0.0f;
  float bend = 0.0f;
  friend constexpr bool operator==(const Limb&, const Limb&) = default;
};

// How the puppet stands in one frame of a pose.
struct Stance {
  std::optional<float> spin;  // drawn as a spinning ball at this angle
  Prop prop;
  float lean = 0.0f;  // torso angle, positive leans the chest forward
  float tilt = 0.0f;  // head angle on top of the lean
  float hip_dx = 0.0f;
  float hip_dy = 0.0f;  // pixels, positive is down
  Limb front_leg, back_leg, front_arm, back_arm;
  float turn = 0.0f;    // rotation of the whole figure about its middle
  float squash = 1.0f;  // vertical scale; the horizontal one is its reciprocal square root
  bool ghost = false;   // painted as a pale silhouette
  Expression eyes = Expression::Open;
};

// The stance of a kind in a pose at an animation frame (taken modulo the
// pose's frame count).
Stance stance(zorv_core::roster::CharacterKind kind, const pose::Pose& pose, std::uint32_t frame);

}  // namespace zorv_pixel::art::rig
