#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "zorv_core/fight/fighter.hpp"
#include "zorv_vector/render/rig/motion.hpp"

// The pose rig: one fighter's skeleton for one drawn frame, computed from its
// fight state, the clock and its secondary motion. Every vector figure draws
// from a Rig and nothing else of the fighter.
//
// Figure space: x points forward (the way the figure faces before
// mirroring), y points down; the feet stand at y = 37 and the head centre is
// near y = −27.
namespace zorv_vector::render::rig {

using Fighter = zorv_core::fight::fighter::Fighter;
using motion::Drape;
using motion::Snapshot;

inline constexpr std::size_t JOINT_COUNT = 11;

// Joint order: head, neck, hip, then far knee and foot, near knee and foot,
// far elbow and hand, near elbow and hand. Far limbs are drawn behind the
// body, near limbs in front.
enum Joint : std::size_t {
    HEAD = 0,
    NECK = 1,
    HIP = 2,
    FAR_KNEE = 3,
    FAR_FOOT = 4,
    NEAR_KNEE = 5,
    NEAR_FOOT = 6,
    FAR_ELBOW = 7,
    FAR_HAND = 8,
    NEAR_ELBOW = 9,
    NEAR_HAND = 10,
};

using Joints = std::array<Point, JOINT_COUNT>;

// Facial expressions.
inline constexpr std::uint8_t CALM = 0;
inline constexpr std::uint8_t FIERCE = 1;
inline constexpr std::uint8_t STRAINED = 2;
inline constexpr std::uint8_t HURT = 3;

struct Rig {
    Joints joints{};
    float angle = 0.0f;  // body rotation about the figure point (0, 12)
    float scale_x = 1.0f;  // squash and stretch about (0, 38)
    float scale_y = 1.0f;
    // ±1; the figure is mirrored by facing × flip. 1 except in the wall
    // slide and the crash, which face the wall whatever the facing.
    float flip = 1.0f;
    Point shake;  // added to the fighter's position when drawing
    Point gaze{1.0f, 0.0f};  // look direction, unmirrored, x forward
    float blink = 0.0f;      // 0 open, 1 closed
    Drape drape{};           // drape offsets, x already mirrored like the figure
    std::uint8_t expression = CALM;
};

// The key poses, 32 rows in joint order.
inline constexpr std::size_t KEY_POSE_COUNT = 32;
extern const std::array<Joints, KEY_POSE_COUNT> KEY_POSES;
// The crouch the figure sinks into on landing, and the charging stance.
extern const Joints LANDING_POSE;
extern const Joints CHARGE_POSE;
// The key pose rows of each attack kind's windup and strike.
extern const std::array<std::uint8_t, zorv_core::fight::attack::ATTACK_KIND_COUNT> WINDUP_ROWS;
extern const std::array<std::uint8_t, zorv_core::fight::attack::ATTACK_KIND_COUNT> STRIKE_ROWS;

// An attack pose: the windup key, the blended joints, the strike amount h
// (1 while striking, fading early in the recovery) and the swing amount p
// (negative while winding up, overshooting past 1 on the strike).
struct Swing {
    Joints windup{};
    Joints joints{};
    float strike = 0.0f;
    float amount = 0.0f;
};

// The rig of one fighter at game time `time` (seconds). Tracks and advances
// the fighter's secondary motion first, so it runs once per fighter per drawn
// frame; a second call at the same time advances by a zero step.
Rig rig(const Fighter& fighter, float time);

// The pose-building part of `rig`, from a snapshot already taken.
Rig pose_rig(const Fighter& fighter, const Snapshot& snapshot, float time);

// The attack pose, or none without an attack.
std::optional<Swing> swing(const Fighter& fighter);

// The run cycle at `distance` run (one stride per 64 world pixels), `speed`
// and `rush` (0..1 of the top speed).
Joints run_cycle(float distance, float speed, float rush);

// The fixed rig of the menu portraits: breathing and blinking, nothing else.
Rig portrait(float time);

}  // namespace zorv_vector::render::rig
