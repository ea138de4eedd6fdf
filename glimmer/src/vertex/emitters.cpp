/*
 * Appends triangle vertices for flares, bolts, rune circles and rings. Each emitter builds an
 * orthonormal frame from frame helpers, either facing the eye or around a given normal, with +y as
 * the fallback. Flare writes one triangle per ray directly. Bolt turns a displaced main path and
 * its branches into strips through tapered. The rings go through emit_arc_strip. Alphas are
 * clamped to [0, 1], and widths and radii are kept non-negative.
 */
#include <algorithm>
#include <cmath>

#include "frame.hpp"
#include "glimmer/noise.hpp"
#include "glimmer/vertex.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::vertex {
namespace {

using scalars::consts::f32::TAU;

// "bran" read as a big-endian number: the key of the bolt's branches.
constexpr std::uint64_t BRANCH_KEY = 1651663214;

float clamp_alpha(float alpha) { return scalars::clamp(alpha, 0.0f, 1.0f); }

// The cap holds the main path to at most 2^8 + 1 points, since each displacement level doubles its
// segments.
std::uint32_t bolt_depth(std::uint32_t detail) { return std::min<std::uint32_t>(detail, 8); }

}  // namespace

void Flare::emit(Vec3 eye, std::vector<Vertex>& out) const {
    // With no rays, nothing is appended.
    if (rays == 0) return;
    const float c = clamp_alpha(alpha);
    const float hw = scalars::max(width, 0.0f) * 0.5f;
    // u and q span the plane facing the eye, so the rays fan out across the view.
    const Vec3 w = frame::normalise(eye - centre, {0.0f, 1.0f, 0.0f});
    const Vec3 u = frame::perpendicular(w);
    const Vec3 q = frame::cross(w, u);
    const float n = static_cast<float>(rays);
    for (std::uint32_t i = 0; i < rays; ++i) {
        const float s = noise::signed_unit(noise::hash({seed, i, 1}));
        const float slot = static_cast<float>(i) * TAU / n;
        const float jitter = 0.3f * s * TAU / n;
        // Rays sit in equal slots around the circle, each shifted by up to 0.3 of a slot by its
        // seeded draw.
        const float theta = (rotation + slot) + jitter;
        const float length_here = std::fma(noise::unit(noise::hash({seed, i, 2})), 0.5f, 0.5f) * length;
        const float ct = std::cos(theta);
        const float st = std::sin(theta);
        const Vec3 ray = u * ct + q * st;
        const Vec3 side = q * ct - u * st;
        // The base spans ±hw across the ray at the centre. The tip has alpha 0, so each ray fades
        // out toward its end.
        out.push_back({{0.0f, 0.0f}, centre - side * hw, c});
        out.push_back({{0.0f, 1.0f}, centre + side * hw, c});
        out.push_back({{1.0f, 0.5f}, centre + ray * length_here, 0.0f});
    }
}

std::size_t Bolt::vertex_count() const {
    const std::uint32_t d = bolt_depth(detail);
    const std::size_t main = std::size_t{1} << d;
    const std::size_t branch = std::size_t{1} << (d >= 2 ? d - 2 : 0);
    // This matches emit. The main path has 2^d segments and each branch has 2^(d−2), and every
    // segment becomes one quad of 6 vertices.
    return (main + static_cast<std::size_t>(branches) * branch) * 6;
}

std::vector<Vec3> Bolt::path() const { return displaced({start, end}, bolt_depth(detail), jitter, seed); }

void Bolt::emit(Vec3 eye, std::vector<Vertex>& out) const {
    const std::uint32_t d = bolt_depth(detail);
    const float c = clamp_alpha(alpha);
    const float hw = scalars::max(width, 0.0f) * 0.5f;
    std::vector<Vec3> main;
    std::vector<Vec3> scratch;
    // The main strip narrows from hw at the start to 0.3·hw at the end.
    displaced_into(main, scratch, {start, end}, d, jitter, seed);
    tapered(out, main, {hw, 0.3f * hw}, c, eye);

    const Vec3 axis = end - start;
    const float length = frame::length(axis);
    const Vec3 t =
        frame::normalisable(length) ? Vec3{axis.x / length, axis.y / length, axis.z / length} : Vec3{0.0f, 1.0f, 0.0f};
    const Vec3 n = frame::perpendicular(t);
    const Vec3 b = frame::cross(t, n);
    // The floor of 1 avoids dividing by zero below, and it is never smaller than the path length
    // minus one.
    const std::size_t last = std::max<std::size_t>(main.size() - 1, 1);
    const float last_f = static_cast<float>(last);
    const std::uint32_t branch_depth = d >= 2 ? d - 2 : 0;
    std::vector<Vec3> branch;
    for (std::uint32_t i = 0; i < branches; ++i) {
        auto u = [&](std::uint64_t j) { return noise::unit(noise::hash({seed, BRANCH_KEY, i, j})); };
        // Branches leave between 15% and 75% along the main path when u lies in [0, 1].
        const float f = std::fma(u(1), 0.6f, 0.15f);
        const std::size_t idx = std::min(scalars::saturate<std::size_t>(f * last_f), last);
        const Vec3 p = main[idx];
        // Reach shrinks by (1 − f), so branches that start later along the bolt are shorter.
        const float reach = std::fma(u(2), 0.3f, 0.3f) * (1.0f - f) * length;
        const float theta = u(3) * TAU;
        const Vec3 r = n * std::cos(theta) + b * std::sin(theta);
        const float k = std::fma(u(4), 0.6f, 0.4f);
        const float along = 0.8f * reach;
        const float out_by = k * 0.6f * reach;
        // The end runs 0.8·reach along the bolt and k·0.6·reach sideways, in a seeded direction
        // around the axis.
        const Vec3 e{p.x + t.x * along + r.x * out_by, p.y + t.y * along + r.y * out_by, p.z + t.z * along + r.z * out_by};
        // branch and scratch are reused for every branch, so their storage is shared instead of
        // rebuilt. Each branch has its own seed.
        displaced_into(branch, scratch, {p, e}, branch_depth, jitter, noise::hash({seed, BRANCH_KEY, i, 5}));
        // This starts at hw/2 at the root and falls to 0.15·hw at the last point. For example, idx
        // = last/2 gives 0.325·hw.
        const float start_width = (static_cast<float>(idx) * -0.7f / last_f + 1.0f) * hw * 0.5f;
        tapered(out, branch, {start_width, 0.0f}, 0.6f * c, eye);
    }
}

void RuneCircle::emit(std::vector<Vertex>& out) const {
    const Vec3 n = frame::normalise(normal, {0.0f, 1.0f, 0.0f});
    const Vec3 u = frame::perpendicular(n);
    const Vec3 v = frame::cross(n, u);
    const Basis basis{centre, u, v};
    const float r = scalars::max(radius, 0.0f);
    const float w = scalars::max(thickness, 0.0f);
    const float c = clamp_alpha(alpha);

    if (segments > 0) {
        // The gap is the empty fraction of each slot. For example, 4 segments with gap 0.25 draw
        // four arcs of 0.375π radians, each from 8 quads.
        const float g = scalars::min(0.95f, scalars::max(0.0f, gap));
        const float step = TAU / static_cast<float>(segments);
        for (std::uint32_t i = 0; i < segments; ++i) {
            const float a0 = static_cast<float>(i) * step;
            emit_arc_strip(out, basis, {scalars::max(r - w, 0.0f), r}, rotation, {a0, std::fma(step, 1.0f - g, a0)}, 8,
                           c);
        }
    }
    if (ticks > 0) {
        const float step = TAU / static_cast<float>(std::max<std::uint32_t>(ticks, 1));
        // The angular width equals the thickness as arc length at the radius, but never more than
        // half a slot. The tiny floor avoids dividing by zero.
        const float tw = scalars::min(w / scalars::max(radius, 1.1920929e-07f), 0.5f * step);
        // Ticks lie between r − 2.6w and r − 1.6w, inside the segment band.
        const std::array<float, 2> radii{scalars::max(std::fma(w, -2.6f, r), 0.0f),
                                         scalars::max(std::fma(w, -1.6f, r), 0.0f)};
        for (std::uint32_t i = 0; i < ticks; ++i) {
            const float a0 = static_cast<float>(i) * step;
            emit_arc_strip(out, basis, radii, rotation, {a0, tw + a0}, 1, c);
        }
    }
    if (runes > 0) {
        const float lo = std::fma(-w, 5.0f, r);
        const float band = std::fma(-w, 3.2f, r) - lo;
        const float step = TAU / static_cast<float>(runes);
        for (std::uint32_t i = 0; i < runes; ++i) {
            auto u_j = [&](std::uint64_t j) { return noise::unit(noise::hash({seed, i, j})); };
            // Each rune starts in its own slot, pushed forward by a seeded fraction. Its length,
            // radius within the band r − 5w to r − 3.2w, and height are also seeded.
            const float a0 = (std::fma(u_j(1), 0.3f, 0.0f) + static_cast<float>(i)) * step;
            const float length = std::fma(u_j(2), 0.40000004f, 0.2f) * step;
            const float rr = std::fma(u_j(3), band, lo);
            const float hh = std::fma(u_j(4), 0.79999995f, 0.6f) * (0.25f * w);
            // Runes turn opposite to the rest of the circle.
            emit_arc_strip(out, basis, {scalars::max(rr - hh, 0.0f), scalars::max(rr + hh, 0.0f)}, -rotation,
                           {a0, length + a0}, 3, c);
        }
    }
}

void Ring::emit(Vec3 eye, std::vector<Vertex>& out) const {
    // With face_eye, the ring's normal points at the eye, so it is always seen face on.
    const Vec3 n = frame::normalise(face_eye ? eye - centre : normal, {0.0f, 1.0f, 0.0f});
    const Vec3 u = frame::perpendicular(n);
    const Vec3 v = frame::cross(n, u);
    const float hw = scalars::max(width, 0.0f) * 0.5f;
    // A full turn needs at least 3 segments. The inner radius is clamped at 0.
    emit_arc_strip(out, {centre, u, v}, {scalars::max(radius - hw, 0.0f), radius + hw}, 0.0f, {0.0f, TAU},
                   std::max<std::uint32_t>(segments, 3), clamp_alpha(alpha));
}

}  // namespace glimmer::vertex
