#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "zorv_core/fight/fighter.hpp"
#include "zorv_vector/render/rig/trail.hpp"

// Secondary motion: what the vector figures remember of each fighter beyond
// its fight state. Four spring-driven drape points that scarves, capes, tails
// and manes sway with; a short trail of past positions for the motion ribbon;
// a warp marker while a long jump is shown; the landing and turning moments
// that squash the rig; and the run distance that phases the run cycle.
// Records live in one table of the drawing thread, keyed by the fighter's
// seat, and advance only when the pose rig tracks a fighter.
namespace zorv_vector::render::rig::motion {

using Fighter = zorv_core::fight::fighter::Fighter;

inline constexpr std::size_t DRAPE_POINTS = 4;
inline constexpr std::size_t TRAIL_POINTS = 12;

using Drape = std::array<Point, DRAPE_POINTS>;

// What the pose rig reads of a fighter's motion.
struct Snapshot {
    std::optional<Point> other;  // another tracked fighter's position
    Drape drape{};               // offsets in figure units, unmirrored
    float since_landing = 10.0f;
    float landing = 0.0f;  // amplitude 0.25..1 of the latest landing
    float since_turn = 10.0f;
    float run_distance = 0.0f;
};

// One tracked fighter's record.
struct Motion {
    std::optional<Warp> warp;
    std::uint64_t key = 0;
    Point velocity;  // at the previous advance
    Point position;  // at the latest advance
    Drape drape_position{};
    Drape drape_velocity{};
    std::array<Point, TRAIL_POINTS> trail{};  // world positions, oldest first
    float time = 0.0f;
    float peak_fall = 0.0f;  // fastest downward speed since leaving the ground
    float since_landing = 10.0f;
    float landing = 0.0f;
    float facing = 1.0f;
    float since_turn = 10.0f;
    float run_distance = 0.0f;  // wraps at 4096
    float flutter = 0.0f;       // drape wave phase, wraps at 128π
    float trail_clock = 0.0f;   // seconds toward the next trail sample
    bool grounded = false;

    // A fresh record at time t, its drape already settled at the fighter's
    // velocity.
    Motion(const Fighter& fighter, float t);

    // Advances to time t; a step backward or longer than 0.25 s starts the
    // record over instead.
    void advance(const Fighter& fighter, float t);
    // One drape sub-step of h seconds.
    void step_drape(float h);
    Snapshot snapshot(std::optional<Point> other) const;
};

// The record's trail points followed by its current position, and its warp.
Trail trail(const Motion& record);

// Advances the fighter's record to time t (creating it on first sight) and
// returns what the rig needs, with the position of the first other tracked
// fighter as the one it looks at.
Snapshot track(const Fighter& fighter, float time);

// The fighter's trail and warp; empty for a fighter never tracked. Advances
// nothing.
Trail trail(const Fighter& fighter);

// Empties the table.
void forget();

// The drawing thread's records, in the order the fighters were first seen.
const std::vector<Motion>& motions();

}  // namespace zorv_vector::render::rig::motion
