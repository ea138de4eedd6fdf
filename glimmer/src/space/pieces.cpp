/*
 * Places pieces in space. A Plane maps a 2-D point to origin + x·u + y·v. cube, glow and
 * flat_segment push pieces onto the context's plane, with a third axis along the plane normal
 * scaled by |u|. spatial_segment builds a piece straight from two 3-D points. It finds its
 * sideways axis with across, which falls back to fixed axes when a hint is parallel. Each piece is
 * pushed as a centre, three axis vectors and a shade.
 */
#include <cmath>

#include "glimmer/space.hpp"
#include "scalars/math.hpp"

namespace glimmer::space {
namespace {

float length(Vec3 v) { return std::hypot(std::hypot(v.x, v.y), v.z); }

Vec3 fma_cross(Vec3 a, Vec3 b) {
    // Computes the cross product a × b, with each component as one fused multiply-add.
    return {std::fma(a.y, b.z, -(b.y * a.z)), std::fma(a.z, b.x, -(b.z * a.x)), std::fma(a.x, b.y, -(b.x * a.y))};
}

// Rejects zero, tiny, infinite and NaN lengths, since NaN fails the first comparison.
bool usable(float len) { return len > 1e-12f && std::isfinite(len); }

// n scaled by 1 / |n|, or zero when it cannot be.
Vec3 unit_or_zero(Vec3 n) {
    const float len = length(n);
    // A zero vector stands for "no direction". For example, Plane::normal of parallel u and v
    // comes out zero here, and so does the third axis of every piece built on that plane.
    if (!usable(len)) return {};
    return n * (1.0f / len);
}

// The half width of a segment: the mean of its ends, in double precision.
float mean_half_width(float w0, float w1) {
    // The sum is done in double so that large widths do not overflow. For example, 3e38 and 3e38
    // sum to 6e38 in double, and halving gives 3e38 back as a float instead of infinity.
    return static_cast<float>((static_cast<double>(w0) + static_cast<double>(w1)) * 0.5);
}

float half_sum(float a, float b) { return static_cast<float>((static_cast<double>(a) + static_cast<double>(b)) * 0.5); }

}  // namespace

Vec3 Plane::normal() const { return unit_or_zero(fma_cross(u, v)); }

Vec3 Plane::point(Point p) const {
    return {origin.x + p.x * u.x + p.y * v.x, origin.y + p.x * u.y + p.y * v.y, origin.z + p.x * u.z + p.y * v.z};
}

Vec3 Plane::vector(Point p) const { return {p.x * u.x + p.y * v.x, p.x * u.y + p.y * v.y, p.x * u.z + p.y * v.z}; }

Shade light(float alpha) { return {scalars::clamp(alpha, 0.0f, 1.0f), 0.3f, PieceKind::Light}; }

void cube(std::vector<Piece>& out, const Context& context, Point position, float size, const Shade& shade) {
    if (size <= 0.0f || shade.alpha <= 0.0f) return;
    const Plane& plane = context.plane;
    // The depth axis has the length of the u edge times size, so a cube on a plane with equal |u|
    // and |v| has equal edges.
    out.push_back({plane.point(position), plane.u * size, plane.v * size, plane.normal() * (length(plane.u) * size),
                   shade});
}

void glow(std::vector<Piece>& out, const Context& context, float radius, float strength) {
    const float alpha = 0.4f * strength;
    if (alpha <= 0.0f) return;
    const Plane& plane = context.plane;
    // A halo is a flat disc whose depth is one hundredth of its radius. Its alpha is 0.4 per unit
    // of strength and is not clamped.
    out.push_back({plane.origin, plane.u * radius, plane.v * radius,
                   plane.normal() * (length(plane.u) * 0.01f * radius), {alpha, 0.0f, PieceKind::Halo}});
}

std::optional<Vec3> across(Vec3 direction, Vec3 hint) {
    if (!usable(length(direction))) return std::nullopt;
    // The hint is tried first, then the x axis, then the y axis. A direction parallel to the hint
    // still gets a side axis from a fixed axis.
    for (const Vec3 h : {hint, Vec3{1.0f, 0.0f, 0.0f}, Vec3{0.0f, 1.0f, 0.0f}}) {
        const Vec3 c = fma_cross(direction, h);
        const float len = length(c);
        if (usable(len)) return Vec3{c.x / len, c.y / len, c.z / len};
    }
    return std::nullopt;
}

void flat_segment(std::vector<Piece>& out, const Context& context, Point a, Point b, float w0, float w1,
                  const Shade& shade) {
    const Point d = b - a;
    const float len = std::hypot(d.x, d.y);
    // A zero-length segment has no direction to build a side axis from, so it is dropped.
    if (len <= 0.0f) return;
    const float h = mean_half_width(w0, w1);
    // This also drops a NaN mean width.
    if (!(h > 0.0f)) return;
    if (shade.alpha <= 0.0f) return;
    const Plane& plane = context.plane;
    const Point m{half_sum(a.x, b.x), half_sum(a.y, b.y)};
    // Example: a = (0,0), b = (2,0), w0 = w1 = 1. This gives h = 1, a centre at (1,0), a
    // half-length axis of (1,0) and a side axis of (0,1).
    out.push_back({plane.point(m), plane.vector({0.5f * d.x, 0.5f * d.y}),
                   plane.vector({-d.y * h / len, d.x * h / len}), plane.normal() * (length(plane.u) * h), shade});
}

void spatial_segment(std::vector<Piece>& out, Vec3 a, Vec3 b, float w0, float w1, Vec3 up, const Shade& shade) {
    const float h = mean_half_width(w0, w1);
    if (!(h > 0.0f)) return;
    const Vec3 d = b - a;
    const std::optional<Vec3> side = across(d, up);
    if (!side) return;
    if (shade.alpha <= 0.0f) return;
    // q is perpendicular to both the side axis and the segment, so the three axes are mutually
    // perpendicular.
    const Vec3 q = unit_or_zero(fma_cross(*side, d));
    out.push_back({(a + b) * 0.5f, d * 0.5f, *side * h, q * h, shade});
}

}  // namespace glimmer::space
