#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "glimmer/point.hpp"

// Point lists into drawable outlines: stroking a polyline with a width that
// varies along it, the outlines of small marks, tracing a polyline by
// progress. Output lists are cleared first and may be reused between calls.
namespace glimmer::shape {

// v divided by its length, or `fallback` when the length is not a finite
// positive number.
Point unit_or(Point v, Point fallback);

namespace detail {
// Station k of a stroke: the point, its offset direction and the miter
// factor that widens sharp corners (at most 2).
struct Station {
    Point p;
    Point normal;
    float factor = 1.0f;
};
Station station(std::span<const Point> points, bool closed, std::size_t k);
}  // namespace detail

// The closed outline of a polyline (2n points for n stations: one side
// forward, the other back). half_width maps t in 0..1 along the line to a
// half width.
template <typename HalfWidth>
void stroke(std::span<const Point> points, bool closed, HalfWidth&& half_width, std::vector<Point>& out) {
    out.clear();
    const std::size_t m = points.size();
    if (m < 2) return;
    const std::size_t n = closed ? m + 1 : m;
    out.resize(2 * n);
    const float last = static_cast<float>(n - 1);
    for (std::size_t k = 0; k < n; ++k) {
        const detail::Station s = detail::station(points, closed, k);
        const float h = half_width(static_cast<float>(k) / last) * s.factor;
        const Point o = s.normal * h;
        out[k] = s.p + o;
        out[2 * n - 1 - k] = s.p - o;
    }
}

// The outline of a mark effects stamp, scaled by `radius`, turned by `angle`
// and moved to `centre`.
struct Mark {
    struct Circle {};
    struct Polygon {
        std::uint32_t sides = 0;
    };
    struct Star {
        std::uint32_t points = 0;
        float inner = 0.0f;
    };
    struct Diamond {};
    struct Rounded {
        float roundness = 0.0f;
    };

    std::variant<Circle, Polygon, Star, Diamond, Rounded> value;

    void outline(Point centre, float radius, float angle, std::vector<Point>& out) const;
};

// The polyline cut at `progress` of its length (closed paths run on along the
// closing segment); false, with `out` empty, when nothing is traced.
bool trace(std::span<const Point> points, bool closed, float progress, std::vector<Point>& out);

}  // namespace glimmer::shape
