#pragma once

#include <array>
#include <cstdint>

#include "glimmer/point.hpp"

// Particle formulas as pure functions of (seed, particle index, time): a
// one-shot burst of sparks, a fountain of respawning sparks and drifting
// motes. Offsets are in the effect's unit space around its centre; ages are
// fractions 0..1 of a particle's life.
namespace glimmer::particles {

struct MoteState {
    Point offset;
    float size = 0.0f;  // a half size in [0.006, 0.013)
    bool bright = false;
};

// Whether a burst of age t (seconds) still shows: 0 ≤ t < 1.17.
bool burst_alive(float t);
// The burst's flash: clamp(1 − 4t, 0, 1).
float burst_flash(float t);
// Offset x, offset y and age fraction of spark `index` of a burst of age t.
std::array<float, 3> burst_spark(std::uint32_t seed, std::uint32_t index, float t);
// A spark's offset after t seconds of flight.
Point spark_offset(std::uint32_t seed, std::uint32_t index, float t);
// Offset x, offset y and age fraction in the current life of a spark that is
// reborn at the end of every life.
std::array<float, 3> spark(std::uint32_t seed, std::uint32_t index, float time);
float spark_alpha(float age);
float spark_whiten(float age);
Point mote_offset(std::uint32_t seed, std::uint32_t index, float time);
MoteState mote(std::uint32_t seed, std::uint32_t index, float time);

}  // namespace glimmer::particles
