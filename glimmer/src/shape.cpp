/*
 * Geometry helpers for drawing marks and strokes. unit_or normalises with a fallback, and
 * detail::station computes a mitred offset normal at each polyline vertex. Mark::outline emits the
 * polygon for one mark variant placed by centre, radius and angle. trace cuts a polyline to a
 * fraction of its length for draw-on animation.
 */
#include "glimmer/shape.hpp"

#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"

namespace glimmer::shape {
namespace {

using scalars::consts::f32::TAU;
using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;

}  // namespace

// Returns fallback when the length is zero, infinite or NaN.
Point unit_or(Point v, Point fallback) {
    const float len = std::hypot(v.x, v.y);
    if (!(std::isfinite(len) && len > 0.0f)) return fallback;
    return {v.x / len, v.y / len};
}

namespace detail {

Station station(std::span<const Point> points, bool closed, std::size_t k) {
    const std::size_t m = points.size();
    const std::size_t n = closed ? m + 1 : m;
    const Point p = points[k % m];
    const bool has_in = closed || k > 0;
    const bool has_out = closed || k + 1 < n;
    Point d_in;
    Point d_out;
    if (has_in) d_in = unit_or(p - points[(k + m - 1) % m], {});
    if (has_out) d_out = unit_or(points[(k + 1) % m] - p, {});
    if (!has_in) d_in = d_out;
    if (!has_out) d_out = d_in;
    const Point nrm = unit_or({-(d_in.y + d_out.y), d_in.x + d_out.x}, {-d_out.y, d_out.x});
    const float c = nrm.x * -d_out.y + nrm.y * d_out.x;
    const float factor = c > 0.0f ? scalars::min(1.0f / c, 2.0f) : 1.0f;
    return {p, nrm, factor};
}

}  // namespace detail

// Points are made in a unit frame, rotated by angle, scaled by radius and moved to centre. The
// -PI/2 offset starts the ring variants at (0, -1) before rotation.
void Mark::outline(Point centre, float radius, float angle, std::vector<Point>& out) const {
    out.clear();
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    auto put = [&](float lx, float ly) {
        out.push_back({centre.x + radius * (lx * ca - ly * sa), centre.y + radius * (lx * sa + ly * ca)});
    };
    auto on_circle = [&](float r, float phi) { put(r * std::cos(phi), r * std::sin(phi)); };
    if (std::holds_alternative<Circle>(value)) {
        for (int i = 0; i < 16; ++i) on_circle(1.0f, static_cast<float>(i) * TAU * (1.0f / 16.0f) - FRAC_PI_2);
    } else if (const auto* polygon = std::get_if<Polygon>(&value)) {
        // Fewer than 3 sides is raised to 3.
        const std::uint32_t s = polygon->sides < 3 ? 3 : polygon->sides;
        for (std::uint32_t i = 0; i < s; ++i) {
            on_circle(1.0f, static_cast<float>(i) * TAU / static_cast<float>(s) - FRAC_PI_2);
        }
    } else if (const auto* star = std::get_if<Star>(&value)) {
        // Fewer than 2 points is raised to 2; vertices alternate between outer radius 1 and
        // star->inner.
        const std::uint32_t q = star->points < 2 ? 2 : star->points;
        for (std::uint32_t i = 0; i < 2 * q; ++i) {
            on_circle(i % 2 == 0 ? 1.0f : star->inner, static_cast<float>(i) * TAU / static_cast<float>(2 * q) - FRAC_PI_2);
        }
    } else if (std::holds_alternative<Diamond>(value)) {
        // Diamond tips reach radius 1 along y and 0.6 along x.
        on_circle(1.0f, -FRAC_PI_2);
        on_circle(0.6f, 0.0f);
        on_circle(1.0f, FRAC_PI_2);
        on_circle(0.6f, PI);
    } else if (const auto* rounded = std::get_if<Rounded>(&value)) {
        // Four quarter arcs of radius e around corner centres at plus or minus f. e + f always
        // equals 0.7071, so roundness 1 gives a circle of radius 0.7071 and roundness 0 gives a
        // square whose four points per corner coincide.
        const float e = scalars::clamp(rounded->roundness, 0.0f, 1.0f) * 0.70710677f;
        const float f = 0.70710677f - e;
        const Point centres[4] = {{f, -f}, {f, f}, {-f, f}, {-f, -f}};
        for (int c = 0; c < 4; ++c) {
            for (int j = 0; j < 4; ++j) {
                // Arc c spans a quarter turn starting at (c - 1) * 90 degrees, with j 0 and j 3 at
                // its ends.
                const float phi = (static_cast<float>(c) + static_cast<float>(j) / 3.0f) * FRAC_PI_2 - FRAC_PI_2;
                put(centres[c].x + e * std::cos(phi), centres[c].y + e * std::sin(phi));
            }
        }
    }
}

// Returns false with out empty for fewer than two points or for progress not above 0, NaN
// included. out starts at point 0, gains each fully covered vertex, and ends at the cut point. For
// three unit segments at progress 0.5, 1.5 is covered: point 0, point 1, then halfway along the
// second segment.
bool trace(std::span<const Point> points, bool closed, float progress, std::vector<Point>& out) {
    out.clear();
    const std::size_t m = points.size();
    if (m < 2 || !(progress > 0.0f)) return false;
    const std::size_t segments = closed ? m : m - 1;
    auto seg_end = [&](std::size_t s) { return points[(s + 1) % m]; };
    float total = 0.0f;
    for (std::size_t s = 0; s < segments; ++s) {
        const Point d = seg_end(s) - points[s];
        total += std::hypot(d.x, d.y);
    }
    out.push_back(points[0]);
    float remaining = scalars::min(progress, 1.0f) * total;
    for (std::size_t s = 0; s < segments; ++s) {
        const Point a = points[s];
        const Point b = seg_end(s);
        const float v = std::hypot(b.x - a.x, b.y - a.y);
        out.push_back(remaining >= v ? b : a + (b - a) * (remaining / v));
        remaining -= v;
        if (remaining <= 0.0f) break;
    }
    return true;
}

}  // namespace glimmer::shape
