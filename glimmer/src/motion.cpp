/*
 * Places animated specks and lines for effects, each as a pure function of seed, index and time,
 * so any frame can be recomputed without stored state. Per-index random values come from a
 * noise::Draws stream keyed by seed, a per-function tag and the index, and smooth drift comes from
 * noise1. orbit, spiral and scatter return one Speck each, swirl returns a fixed 24-point arm, and
 * wind bends a caller's path, cut down by ribbon::resample, into the caller's vector.
 */
#include "glimmer/motion.hpp"

#include <algorithm>
#include <cmath>

#include "glimmer/noise.hpp"
#include "glimmer/ribbon.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"

namespace glimmer::motion {
namespace {

using scalars::consts::f32::TAU;
using scalars::consts::f32::PI;

// A count of zero is treated as one, so the index / count spacing below never divides by zero.
float count_of(std::uint32_t count) { return static_cast<float>(count == 0 ? 1U : count); }

// Wraps into [0, 1) for negatives too: fract(-0.25) gets -0.25 from fmod, then returns 0.75.
float fract(float v) {
    const float r = std::fmod(v, 1.0f);
    return r < 0.0f ? r + 1.0f : r;
}

}  // namespace

// Half width grows from 0 to width / 2 as age goes from 0 to 1, fastest at first: age 0.5 gives
// about 0.66 of the full half width.
float trail_half(float age, float width) {
    return (width * 0.5f) * std::pow(scalars::clamp(age, 0.0f, 1.0f), 0.6f);
}

// Indices are spaced evenly around the unit circle and all turn speed times per second, with phi 0
// at (0, -1). The radius wobbles by 0.06 times slow noise, the size pulses between 0.024 and 0.04,
// and the third field carries the angle.
Speck orbit(std::uint32_t seed, std::uint32_t index, std::uint32_t count, float time, float speed) {
    noise::Draws d(noise::key32(seed, 10, index));
    const float u1 = d.next();
    const float phi = TAU * (time * speed + static_cast<float>(index) / count_of(count));
    const float wobble = 1.0f + 0.06f * noise::noise1(seed ^ index, 0.7f * time);
    return {{std::sin(phi) * wobble, -std::cos(phi) * wobble},
            0.04f * (0.8f + 0.2f * std::sin(3.0f * time + TAU * u1)),
            phi,
            1.0f};
}

// f cycles through [0, 1) once per period, shifted per index and by a random offset. It sets both
// the radius (growing, or shrinking when inward) and the fade sin(PI f), which is zero at both
// ends of the cycle. Example: count 4, index 1, u1 0, time 0 gives f 0.25, outward r 0.25 and size
// 0.045 * 0.625.
Speck spiral(std::uint32_t seed, std::uint32_t index, std::uint32_t count, float time, float period, float turns,
             bool inward) {
    noise::Draws d(noise::key32(seed, 92, index));
    const float u1 = d.next();
    const float u2 = d.next();
    const float f = fract(static_cast<float>(index) / count_of(count) + time / period + 0.3f * u1);
    const float r = inward ? 1.0f - f : f;
    const float phi = TAU * turns * f + TAU * u2;
    return {{std::sin(phi) * r, -std::cos(phi) * r},
            0.045f * (0.5f + 0.5f * r),
            phi,
            scalars::max(std::sin(PI * f), 0.0f)};
}

// The home spot is uniform over the unit disc because rho is the square root of a uniform draw,
// and noise drift of scale 0.03 moves it. The third field spins at a random rate in [-1.5, 1.5)
// per second, and the last field twinkles between 0.1 and 1.0.
Speck scatter(std::uint32_t seed, std::uint32_t index, float time) {
    noise::Draws d(noise::key32(seed, 1478, index));
    float u[7];
    for (int j = 1; j <= 6; ++j) u[j] = d.next();
    const float rho = std::sqrt(u[1]);
    const float theta = TAU * u[2];
    const std::uint32_t key = (index * 0x9E3779B9U) ^ seed;
    const float dx = 0.03f * noise::noise1(key, 0.4f * time);
    const float dy = 0.03f * noise::noise1(key ^ 209U, 0.4f * time);
    return {{rho * std::cos(theta) + dx, rho * std::sin(theta) + dy},
            0.025f + 0.025f * u[3],
            (3.0f * u[4] - 1.5f) * time + TAU * u[5],
            0.55f + 0.45f * std::sin((2.5f * u[6] + 1.5f) * time + TAU * u[5])};
}

// Points run from radius inner at k 0 to radius 1 at k 23, winding turns times and rotating with
// time. Each index starts a count-th of a turn further on. No seed is used, so the same arguments
// always give the same arm.
std::array<Point, 24> swirl(std::uint32_t index, std::uint32_t count, float time, float inner, float turns,
                            float speed) {
    const float phi0 = TAU * (time * speed + static_cast<float>(index) / count_of(count));
    std::array<Point, 24> out;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const float u = static_cast<float>(k) / 23.0f;
        const float radius = (1.0f - inner) * u + inner;
        const float phi = TAU * turns * u + phi0;
        out[k] = {std::sin(phi) * radius, -std::cos(phi) * radius};
    }
    return out;
}

// The path is cut to at most 64 points. Each point then moves along its central-difference normal
// by a sine wave whose envelope is zero at both ends, so the endpoints stay put. d is at least 1,
// so a single point gets u 0. An empty path leaves out empty, and a point whose neighbours
// coincide gets a zero normal and does not move.
void wind(std::span<const Point> points, float strength, float frequency, float phase, std::vector<Point>& out) {
    out.clear();
    std::array<Point, 64> taken;
    const std::size_t m = ribbon::resample(points, taken);
    const float d = static_cast<float>(std::max<std::size_t>(m == 0 ? 0 : m - 1, 1));
    for (std::size_t i = 0; i < m; ++i) {
        const Point tangent = taken[std::min(i + 1, m - 1)] - taken[i == 0 ? 0 : i - 1];
        const float w = std::hypot(tangent.x, tangent.y);
        const Point normal = w > 0.0f ? Point{-tangent.y / w, tangent.x / w} : Point{};
        const float u = static_cast<float>(i) / d;
        const float envelope = std::pow(scalars::max(std::sin(PI * u), 0.0f), 0.75f);
        const float wave = std::sin(TAU * frequency * u + phase);
        out.push_back(taken[i] + normal * (wave * envelope * strength));
    }
}

}  // namespace glimmer::motion
