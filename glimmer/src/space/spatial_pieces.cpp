/*
 * Draws 3-D strips as chains of spatial_segment pieces, with t running from 0 to 1 along each
 * path. beam splits a straight line into 11 segments, with a flickering alpha and a width from the
 * rays module. trail and ribbon first thin their input path to at most 64 points. trail takes its
 * width from motion::trail_half. ribbon draws a swelling band, then a pulse of 8 extra segments
 * placed along the same thinned path.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "glimmer/motion.hpp"
#include "glimmer/noise.hpp"
#include "glimmer/rays.hpp"
#include "glimmer/ribbon.hpp"
#include "glimmer/space.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::space {
namespace {

using scalars::consts::f32::TAU;
using scalars::consts::f32::PI;

// The path thinned to at most 64 points, evenly spread and keeping both ends.
std::size_t resample(std::span<const Vec3> points, std::array<Vec3, 64>& out) {
    const std::size_t m = points.size();
    if (m <= 64) {
        std::copy(points.begin(), points.end(), out.begin());
        return m;
    }
    // The index rounds j·(m−1)/63 to the nearest point, so j = 0 gives 0 and j = 63 gives m−1. For
    // example, with m = 127, j = 1 picks point 2.
    for (std::size_t j = 0; j < 64; ++j) out[j] = points[(j * (m - 1) + 31) / 63];
    return 64;
}

}  // namespace

void beam(std::vector<Piece>& out, Vec3 from, Vec3 to, float width, Vec3 up, std::uint32_t seed, float time) {
    const Vec3 d = to - from;
    std::array<Vec3, 12> points;
    // The 12 points sit at fractions k/11, so there are 11 segments. Their ends use the same
    // fractions as t0 and t1 below.
    for (std::size_t k = 0; k < points.size(); ++k) points[k] = from + d * (static_cast<float>(k) / 11.0f);
    // One alpha is drawn for the whole beam at this time, so every segment flickers together.
    const float alpha = scalars::clamp(glimmer::rays::beam_flicker(seed, time), 0.0f, 1.0f);
    const Shade shade{alpha, 0.3f, PieceKind::Light};
    auto w = [&](float t) { return glimmer::rays::beam_half(t, width, seed, time); };
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const float t0 = static_cast<float>(k) / 11.0f;
        const float t1 = static_cast<float>(k + 1) / 11.0f;
        spatial_segment(out, points[k], points[k + 1], w(t0), w(t1), up, shade);
    }
}

void trail(std::vector<Piece>& out, std::span<const Vec3> points, float width, Vec3 up) {
    if (points.size() < 2) return;
    std::array<Vec3, 64> path;
    // This is at least 1, because fewer than two input points return early.
    const std::size_t segments = resample(points, path) - 1;
    const float n = static_cast<float>(segments);
    const Shade shade{1.0f, 0.0f, PieceKind::Band};
    for (std::size_t k = 0; k < segments; ++k) {
        const float t0 = static_cast<float>(k) / n;
        const float t1 = static_cast<float>(k + 1) / n;
        spatial_segment(out, path[k], path[k + 1], motion::trail_half(t0, width), motion::trail_half(t1, width), up,
                        shade);
    }
}

void ribbon(std::vector<Piece>& out, std::span<const Vec3> points, float width, Vec3 up, float time,
            std::uint32_t seed) {
    if (points.size() < 2) return;
    std::array<Vec3, 64> path;
    const std::size_t segments = resample(points, path) - 1;
    const float n = static_cast<float>(segments);
    // u1 sets the swell's phase and u2 sets where the pulse starts. Both depend only on the seed,
    // so they stay fixed from frame to frame.
    noise::Draws draws(noise::key32(seed, 112, 0));
    const float u1 = draws.next();
    const float u2 = draws.next();
    const float phase = TAU * u1;

    auto body = [&](float t) {
        // sin(πt)^0.75 is 0 at both ends and 1 at t = 0.5. The max stops pow from seeing a
        // slightly negative sine near t = 1. The second factor ripples between 0.65 and 1.35 and
        // moves with time.
        return width * 0.5f * std::pow(scalars::max(std::sin(PI * t), 0.0f), 0.75f) *
               (1.0f + 0.35f * std::sin(8.7964592f * t - 1.9f * time + phase));
    };
    const Shade band{1.0f, 0.0f, PieceKind::Band};
    for (std::size_t k = 0; k < segments; ++k) {
        const float t0 = static_cast<float>(k) / n;
        const float t1 = static_cast<float>(k + 1) / n;
        spatial_segment(out, path[k], path[k + 1], body(t0), body(t1), up, band);
    }

    const float x = 0.7f * time + u2;
    // For a non-negative x this is its fractional part, so the pulse loops along the ribbon.
    const float p = x - std::trunc(x);
    const glimmer::ribbon::PulseSamples pulse = glimmer::ribbon::pulse_samples(p, width);
    std::array<Vec3, 9> q;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const float s = pulse.along[i] * n;
        // The clamp sends along = 1 onto the last segment at fraction 1, which is the path's end.
        // For example, with n = 10, along 0.37 gives s = 3.7, which lies 70% of the way from
        // path[3] to path[4].
        const std::size_t j = std::min(scalars::saturate<std::size_t>(std::floor(s)), segments - 1);
        q[i] = path[j] + (path[j + 1] - path[j]) * (s - static_cast<float>(j));
    }
    const Shade shine{0.95f, 0.5f, PieceKind::Pulse};
    for (std::size_t i = 0; i + 1 < q.size(); ++i) {
        // pulse.along and pulse.half_widths are both read at indices 0 to 8, so they must hold at
        // least nine values.
        spatial_segment(out, q[i], q[i + 1], pulse.half_widths[i], pulse.half_widths[i + 1], up, shine);
    }
}

}  // namespace glimmer::space
