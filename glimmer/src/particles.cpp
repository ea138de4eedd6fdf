/*
 * Computes spark bursts, looping sparks and drifting motes as pure functions of seed, index and
 * time. Every random value comes from a noise::Draws stream keyed by seed, a tag and the index.
 * The order of next() calls fixes which draw feeds which quantity, so inserting a draw changes
 * every later one. The shared flight gives drag-slowed distance, which levels off at v / 1.6.
 */
#include "glimmer/particles.hpp"

#include <cmath>

#include "glimmer/noise.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::particles {
namespace {

using scalars::consts::f32::TAU;

// Distance flown after t seconds from speed v against drag.
float flight(float v, float t) { return ((1.0f - std::exp(-1.6f * t)) * v) / 1.6f; }

}  // namespace

// 1.17 is the longest spark life from burst_spark, 0.9 * 1.3.
bool burst_alive(float t) { return t >= 0.0f && t < 1.17f; }

// Flash falls linearly from 1 and is gone at t 0.25.
float burst_flash(float t) { return scalars::clamp(t * -4.0f + 1.0f, 0.0f, 1.0f); }

// Direction and a speed in [0.4, 1.6) come from tag 89; the -0.12 t^2 term bends the path along y.
Point spark_offset(std::uint32_t seed, std::uint32_t index, float t) {
    noise::Draws d(noise::key32(seed, 89, index));
    const float a = d.next() * TAU;
    const float v = d.next() * 1.2f + 0.4f;
    const float distance = flight(v, t);
    return {std::cos(a) * distance, -0.12f * t * t + std::sin(a) * distance};
}

// Life is in [0.63, 1.17), so the third value t / life reaches 1 when this spark ends. Tag 91
// keeps life apart from the direction draws.
std::array<float, 3> burst_spark(std::uint32_t seed, std::uint32_t index, float t) {
    noise::Draws d(noise::key32(seed, 91, index));
    const float life = (d.next() * 0.599999964f + 0.7f) * 0.9f;
    const Point p = spark_offset(seed, index, t);
    return {p.x * 1.4f, p.y * 1.4f, t / life};
}

// c counts lives since a random start, and frac is the age within the current life. generation
// changes at each rebirth, so reseeding with reborn sends every life in a new direction. The s
// stream gives life, then start, then a base offset in [-0.15, 0.15) per axis. The flight distance
// is scaled by 0.35.
std::array<float, 3> spark(std::uint32_t seed, std::uint32_t index, float time) {
    noise::Draws s(noise::key32(seed, 90, index));
    const float life = s.next() * 0.79999995f + 0.5f;
    const float c = s.next() + time / life;
    const float frac = c - std::trunc(c);
    const std::int32_t generation = scalars::saturate<std::int32_t>(std::floor(c));
    const std::uint32_t reborn = seed ^ (static_cast<std::uint32_t>(generation) * 0x9E3779B9U);
    noise::Draws d(noise::key32(reborn, 89, index));
    const float a = d.next() * TAU;
    const float v = d.next() * 1.2f + 0.4f;
    const float tau = life * frac;
    const float distance = flight(v, tau);
    const float bx = s.next() * 0.3f - 0.15f;
    const float by = s.next() * 0.3f - 0.15f;
    return {(std::cos(a) * distance) * 0.35f + bx, (std::sin(a) * distance - 0.12f * tau * tau) * 0.35f + by, frac};
}

float spark_alpha(float age) { return scalars::clamp(1.0f - age, 0.0f, 1.0f); }

// Whitening fades twice as fast as alpha and is gone at age 0.5.
float spark_whiten(float age) { return scalars::clamp(1.0f - (age + age), 0.0f, 1.0f); }

// Home x is in [-1, 1) and y in [-0.45, 0.45). The mote traces a figure eight of size m in [0.01,
// 0.03) because y uses 2 theta. At pace 1 a loop takes 4 seconds and at pace 2 it takes 2, while
// turn sets the direction.
Point mote_offset(std::uint32_t seed, std::uint32_t index, float time) {
    noise::Draws d(noise::key32(seed, 60, index));
    const float d1 = d.next();
    const float x0 = (d1 + d1) - 1.0f;
    const float y0 = d.next() * 0.9f - 0.45f;
    const float m = d.next() * 0.02f + 0.01f;
    const float p = d.next() * TAU;
    const float pace = d.next() < 0.5f ? 1.0f : 2.0f;
    const float turn = d.next() < 0.5f ? -TAU : TAU;
    const float theta = pace * turn * time * 0.25f + p;
    return {std::cos(theta) * m + x0, std::sin(2.0f * theta) * (m * 0.7f) + y0};
}

// Tag 61 keeps size and brightness apart from the offset draws. Size is in [0.006, 0.013), and the
// mote is bright when its draw is at least 0.5.
MoteState mote(std::uint32_t seed, std::uint32_t index, float time) {
    noise::Draws d(noise::key32(seed, 61, index));
    MoteState m;
    m.offset = mote_offset(seed, index, time);
    m.size = d.next() * 0.007f + 0.006f;
    m.bright = d.next() >= 0.5f;
    return m;
}

}  // namespace glimmer::particles
