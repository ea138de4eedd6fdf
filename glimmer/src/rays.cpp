/*
 * Builds short-lived burst rays, a flickering beam and a jagged bolt. ray gives each index a
 * jittered direction and eases its tip outward while the tail chases it. beam lays 12 points on a
 * straight line and strokes them with a noisy taper. bolt_points splits its segment by repeated
 * midpoint displacement, reseeded once per frame of time * rate.
 */
#include "glimmer/rays.hpp"

#include <cmath>

#include "glimmer/noise.hpp"
#include "glimmer/shape.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::rays {
namespace {

using scalars::consts::f32::TAU;

}  // namespace

// Makes a kite of four points: start, the wide point on one side at 75% along, end, then the wide
// point on the other side. A zero-length ray leaves side zero, so all four points lie on the line.
std::array<Point, 4> Ray::outline() const {
    const Point d = end - start;
    const float len = std::hypot(d.x, d.y);
    Point side;
    if (len > 0.0f) side = Point{-d.y, d.x} * (width * 0.5f / len);
    const Point m = start + d * 0.75f;
    return {start, m + side, end, m - side};
}

// Rays exist for time in [0, duration), and a NaN or infinite ratio fails the test too. Directions
// step evenly around the circle with up to 35% of a step of jitter; length is in [0.6, 1.0) and
// width in [0.03, 0.06). At x 0.5, f is 0.5: reach is 0.875 len, tail is 0.25 len, and width and
// alpha are halved.
std::optional<Ray> ray(std::uint32_t seed, std::uint32_t index, std::uint32_t count, float time, float duration) {
    const float x = time / duration;
    if (!(x >= 0.0f && x < 1.0f)) return std::nullopt;
    noise::Draws d(noise::key32(seed, 121, index));
    const float step = TAU / static_cast<float>(count == 0 ? 1U : count);
    const float jitter = d.next() * 0.7f + -0.35f;
    const float a = std::fma(jitter, step, static_cast<float>(index) * step);
    const float len = d.next() * 0.39999998f + 0.6f;
    const float w = d.next() * 0.03f + 0.03f;
    const float f = 1.0f - x;
    const float reach = std::fma(f, -(f * f), 1.0f) * len;
    const float tail = len * x * x;
    const float s = std::sin(a);
    const float c = std::cos(a);
    return Ray{{s * tail, -c * tail}, {s * reach, -c * reach}, w * f, f};
}

// Noise sampled at 9 per second, scaled by 0.125 around 0.875.
float beam_flicker(std::uint32_t seed, float time) {
    return std::fma(noise::noise1(std::uint64_t{seed} ^ 177U, time * 9.0f), 0.125f, 0.875f);
}

// Width shrinks to zero at t 1 via (1 - t)^0.35 and wobbles by 0.15 times noise that scrolls along
// the beam over time.
float beam_half(float t, float width, std::uint32_t seed, float time) {
    const float n = noise::noise1(seed, std::fma(t, 3.0f, time * -2.0f));
    return std::pow(scalars::max(1.0f - t, 0.0f), 0.35f) * (width * 0.5f) * std::fma(n, 0.15f, 1.0f);
}

// Open stroke through points i / 11 of the way along, so the first point is from and the last is
// to.
void beam(Point from, Point to, float width, std::uint32_t seed, float time, std::vector<Point>& out) {
    std::array<Point, 12> line;
    const Point d = to - from;
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = d * (static_cast<float>(i) / 11.0f) + from;
    shape::stroke(line, false, [&](float t) { return beam_half(t, width, seed, time); }, out);
}

// Each round keeps every point and inserts one between each pair, offset across the segment by r
// times its length, with r in [-jitter, jitter). The count goes 2, 3, 5, 9, 17, 33 over five
// rounds. The frame index reseeds the draws, so the shape holds for 1 / rate seconds, then jumps.
std::array<Point, BOLT_POINTS> bolt_points(std::uint32_t seed, float time, float rate, Point from, Point to,
                                           float jitter) {
    const std::int64_t frame = scalars::saturate<std::int64_t>(std::floor(time * rate));
    noise::Draws draws(noise::key32(seed, 175, static_cast<std::uint32_t>(static_cast<std::uint64_t>(frame))));
    std::array<Point, BOLT_POINTS> a;
    std::array<Point, BOLT_POINTS> b;
    a[0] = from;
    a[1] = to;
    std::size_t size = 2;
    for (int round = 0; round < 5; ++round) {
        std::size_t m = 0;
        for (std::size_t k = 0; k + 1 < size; ++k) {
            const Point p = a[k];
            const Point q = a[k + 1];
            b[m++] = p;
            const float draw = draws.next();
            const float r = ((draw + draw) - 1.0f) * jitter;
            const Point d = q - p;
            b[m++] = {d.x * 0.5f + p.x - d.y * r, d.x * r + (d.y * 0.5f + p.y)};
        }
        b[m++] = to;
        a = b;
        size = m;
    }
    return a;
}

// out ends up holding exactly the bolt_points result.
void bolt(std::uint32_t seed, float time, float rate, Point from, Point to, float jitter, std::vector<Point>& out) {
    const auto points = bolt_points(seed, time, rate, from, to, jitter);
    out.assign(points.begin(), points.end());
}

}  // namespace glimmer::rays
