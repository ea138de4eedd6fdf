/*
 * Builds triangle lists. append_quad writes two triangles that share the c1–c2 edge. tapered turns
 * a polyline into a strip that faces the eye. displaced_into grows a jagged path by repeatedly
 * inserting offset midpoints. emit_arc_strip builds a ring sector whose corner angles come from
 * arc::Arc dash lines, so strips line up with stroked arcs. Every builder appends to out. Only
 * displaced_into clears its output first.
 */
#include <algorithm>
#include <cmath>

#include "frame.hpp"
#include "glimmer/arc.hpp"
#include "glimmer/noise.hpp"
#include "glimmer/vertex.hpp"
#include "scalars/consts.hpp"

namespace glimmer::vertex {

using scalars::consts::f32::FRAC_PI_2;

namespace {

using scalars::consts::f32::TAU;

Vec3 fma_cross(Vec3 t, Vec3 v) {
    return {std::fma(t.y, v.z, -(t.z * v.y)), std::fma(t.z, v.x, -(t.x * v.z)), std::fma(t.x, v.y, -(t.y * v.x))};
}

void append_quad(std::vector<Vertex>& out, const Vertex& c0, const Vertex& c1, const Vertex& c2, const Vertex& c3) {
    // The triangles are (c0, c1, c2) and (c2, c1, c3). c0/c1 and c2/c3 must be the two ends of
    // opposite edges.
    out.push_back(c0);
    out.push_back(c1);
    out.push_back(c2);
    out.push_back(c2);
    out.push_back(c1);
    out.push_back(c3);
}

}  // namespace

void quad(std::vector<Vertex>& out, const std::array<Vertex, 4>& corners) {
    append_quad(out, corners[0], corners[1], corners[2], corners[3]);
}

void tapered(std::vector<Vertex>& out, std::span<const Vec3> points, std::array<float, 2> widths, float alpha,
             Vec3 eye) {
    const std::size_t n = points.size();
    if (n < 2) return;
    const std::size_t last = n - 1;
    Vertex prev_a;
    Vertex prev_b;
    for (std::size_t i = 0; i < n; ++i) {
        // The tangent is a central difference inside the path. At each end it uses the one
        // neighbour available.
        const std::size_t next = std::min(i + 1, last);
        const std::size_t prev = i == 0 ? 0 : i - 1;
        const Vec3 p = points[i];
        const Vec3 t = points[next] - points[prev];
        const Vec3 v = eye - p;
        // t × (eye − p) lies across the line and in the plane facing the eye, so the strip shows
        // its full width.
        const Vec3 cross = fma_cross(t, v);
        Vec3 normal;
        const float len = frame::length(cross);
        if (frame::normalisable(len)) {
            normal = {cross.x / len, cross.y / len, cross.z / len};
        } else {
            // The line points at the eye: any perpendicular will do.
            normal = frame::perpendicular(frame::normalise(t, {0.0f, 1.0f, 0.0f}));
        }
        const float along = static_cast<float>(i) / static_cast<float>(last);
        // Width changes linearly from widths[0] to widths[1]. For example, with 3 points and
        // widths {2, 0}, the middle point gets 1.
        const float w = std::fma(widths[1] - widths[0], along, widths[0]);
        const Vec3 offset = normal * w;
        const Vertex a{{along, 0.0f}, p - offset, alpha};
        const Vertex b{{along, 1.0f}, p + offset, alpha};
        // Each pair of neighbouring points is joined by one quad, so n points give n − 1 quads.
        if (i > 0) append_quad(out, prev_a, prev_b, a, b);
        prev_a = a;
        prev_b = b;
    }
}

void displaced_into(std::vector<Vec3>& out, std::vector<Vec3>& scratch, std::array<Vec3, 2> ends, std::uint32_t depth,
                    float amplitude, std::uint64_t seed) {
    // out and scratch must be different vectors, since each is cleared while the other is read.
    out.clear();
    out.push_back(ends[0]);
    out.push_back(ends[1]);
    for (std::uint32_t level = 0; level < depth; ++level) {
        scratch.clear();
        for (std::size_t k = 0; k + 1 < out.size(); ++k) {
            const Vec3 p = out[k];
            const Vec3 q = out[k + 1];
            // The draws are keyed by seed, level and index, so the same inputs always give the
            // same path.
            const float r1 = noise::signed_unit(noise::hash({seed, level, k, 1}));
            const float r2 = noise::signed_unit(noise::hash({seed, level, k, 2}));
            const Vec3 d = q - p;
            const float len = frame::length(d);
            const Vec3 t = frame::normalisable(len) ? Vec3{d.x / len, d.y / len, d.z / len} : Vec3{0.0f, 1.0f, 0.0f};
            const Vec3 n = frame::perpendicular(t);
            const Vec3 b = frame::cross(t, n);
            const Vec3 mid = p + d * 0.5f;
            const float reach = len * amplitude;
            scratch.push_back(p);
            // The midpoint moves off the segment by len·amplitude, in the plane perpendicular to
            // it. Long segments move further.
            scratch.push_back({mid.x + reach * (n.x * r1 + b.x * r2), mid.y + reach * (n.y * r1 + b.y * r2),
                               mid.z + reach * (n.z * r1 + b.z * r2)});
        }
        // The fixed end is kept exactly. Each level turns s segments into 2s, so depth 3 gives 9
        // points.
        scratch.push_back(ends[1]);
        // After the swap, scratch holds the previous level. Its capacity is reused on the next
        // level or the next call.
        out.swap(scratch);
    }
}

std::vector<Vec3> displaced(std::array<Vec3, 2> ends, std::uint32_t depth, float amplitude, std::uint64_t seed) {
    std::vector<Vec3> out;
    std::vector<Vec3> scratch;
    displaced_into(out, scratch, ends, depth, amplitude, seed);
    return out;
}

void emit_arc_strip(std::vector<Vertex>& out, const Basis& basis, std::array<float, 2> radii, float rotation,
                    std::array<float, 2> span, std::uint32_t segments, float alpha) {
    if (segments == 0) return;
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    // Rotating the basis axes by rotation turns the whole strip in its plane.
    const Vec3 x = basis.x_axis * c + basis.y_axis * s;
    const Vec3 y = basis.y_axis * c - basis.x_axis * s;
    auto at = [&](Point unit, float r) {
        return Vec3{basis.centre.x + r * (unit.x * x.x + unit.y * y.x), basis.centre.y + r * (unit.x * x.y + unit.y * y.y),
                    basis.centre.z + r * (unit.x * x.z + unit.y * y.z)};
    };
    const float a0 = span[0];
    const float sweep = span[1] - span[0];
    // The corner angles come from the unit arc's dashes, so a strip and a
    // stroked arc of the same span meet exactly.
    const arc::Arc unit_arc{1.0f, 1.0f, a0 + FRAC_PI_2, sweep, segments, 1.0f, arc::Taper::None};
    const float n = static_cast<float>(segments);
    for (std::uint32_t k = 0; k < segments; ++k) {
        // The u texture coordinate is the angle as a fraction of a full turn.
        const float u0 = std::fma(sweep, static_cast<float>(k) / n, a0) / TAU;
        const float u1 = std::fma(sweep, static_cast<float>(k + 1) / n, a0) / TAU;
        Point near;
        Point far;
        // A zero sweep makes every quad collapse onto one angle.
        if (sweep == 0.0f) {
            near = far = {std::cos(a0), std::sin(a0)};
        } else {
            const arc::DashLine line = unit_arc.line(k);
            near = line.point(0);
            far = line.point(line.points - 1);
        }
        append_quad(out, {{u0, 0.0f}, at(near, radii[0]), alpha}, {{u0, 1.0f}, at(near, radii[1]), alpha},
                    {{u1, 0.0f}, at(far, radii[0]), alpha}, {{u1, 1.0f}, at(far, radii[1]), alpha});
    }
}

}  // namespace glimmer::vertex
