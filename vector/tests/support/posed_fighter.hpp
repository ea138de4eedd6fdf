#pragma once

// Fighters set up in each drawing pose, for the figure tests, picture sheets
// and benchmarks. Include as "support/posed_fighter.hpp".
#include <array>
#include <cstddef>
#include <cstdint>

#include "zorv_core/fight/fighter.hpp"
#include "zorv_vector/fighter.hpp"
#include "scalars/consts.hpp"

namespace posed_fighter {

using Fighter = zorv_core::fight::fighter::Fighter;
using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::fighter::Pose;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;

inline constexpr std::size_t POSE_COUNT = 18;

inline constexpr std::array<const char*, POSE_COUNT> POSE_NAMES = {
    "idle", "run",    "crouch",   "rise",    "fall",   "wall run", "wall slide", "dash",   "pursue",
    "teleport", "attack", "holding", "flutter", "charge", "block",    "hurt",       "bounce", "crash"};

// A fighter of the kind with its feet at (x, y), facing right, set up so that
// `Fighter::pose` gives `pose`.
inline Fighter in_pose(CharacterKind kind, std::size_t seat, std::uint8_t pose, float x, float y) {
    Fighter f = zorv_vector::fighter::new_fighter(kind, seat, x, y, true);
    auto& m = f.mover;
    switch (static_cast<Pose>(pose)) {
        case Pose::Idle: break;
        case Pose::Run: m.vel = {520.0f, 0.0f}; break;
        case Pose::Crouch: m.crouch = 0.2f; break;
        case Pose::Rise:
            m.state = MoveState::Air;
            m.vel = {150.0f, -600.0f};
            break;
        case Pose::Fall:
            m.state = MoveState::Air;
            m.vel = {150.0f, 500.0f};
            break;
        case Pose::WallRun:
            // Feet to a wall on the right, running up it.
            m.state = MoveState::Surface;
            m.normal = {-1.0f, 0.0f};
            m.angle = -scalars::consts::f32::FRAC_PI_2;
            m.vel = {0.0f, -420.0f};
            break;
        case Pose::WallSlide:
            m.state = MoveState::Air;
            m.wall_slide = 1;
            m.vel = {0.0f, 120.0f};
            break;
        case Pose::Dash:
            m.dash_time = 0.1f;
            m.vel = {1300.0f, 0.0f};
            break;
        case Pose::Pursue:
            f.homing = 0.2f;
            m.state = MoveState::Air;
            m.vel = {950.0f, -300.0f};
            break;
        case Pose::Teleport: f.teleport = 0.09f; break;
        case Pose::Attack: {
            const auto d = zorv_core::fight::attack::data(AttackKind::Jab, f.size);
            f.attack = ActiveAttack{d.windup + 0.3f * d.active, AttackKind::Jab, false};
            break;
        }
        case Pose::Holding: f.grab = zorv_core::fight::fighter::Grab{1, 0.5f, zorv_core::fight::fighter::GRAB_HOLDING}; break;
        case Pose::Flutter:
            m.state = MoveState::Air;
            f.fluttering = true;
            break;
        case Pose::Charge:
            f.charging = true;
            f.charge = 0.6f;
            break;
        case Pose::Block: f.guarding = true; break;
        case Pose::Hurt:
            f.hit_stun = 0.3f;
            f.hit_flash = 0.05f;
            break;
        case Pose::Bounce: f.bounce = 0.2f; break;
        case Pose::Crash:
            f.crash_side = 1;
            f.crash = 0.3f;
            break;
    }
    return f;
}

// The same fighter in the middle of an attack of the kind: windup, strike
// or recovery (0, 1, 2) at `share` of that phase.
inline Fighter attacking(CharacterKind kind, std::size_t seat, AttackKind attack, std::uint8_t phase, float share,
                         float x, float y) {
    Fighter f = zorv_vector::fighter::new_fighter(kind, seat, x, y, true);
    const auto d = zorv_core::fight::attack::data(attack, f.size);
    const float starts[] = {0.0f, d.windup, d.windup + d.active};
    const float lengths[] = {d.windup, d.active, d.recovery};
    f.attack = ActiveAttack{starts[phase] + share * lengths[phase], attack, false};
    return f;
}

}  // namespace posed_fighter
