#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "zorv_vector/render/figure/paint.hpp"

// Small pieces of figure geometry: point arithmetic, spikes, horns and the
// two-bend closed curve they are drawn with, and the inked smooth loop most
// body shapes are.
namespace zorv_vector::render::figure::shapes {

using paint::Point;

constexpr Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
constexpr Point times(Point a, float k) { return {a.x * k, a.y * k}; }
constexpr Point mid(Point a, Point b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }
// a + k (b − a).
constexpr Point toward(Point a, Point b, float k) { return {a.x + k * (b.x - a.x), a.y + k * (b.y - a.y)}; }
// The vector turned a quarter toward +y: (−y, x).
constexpr Point normal(Point u) { return {-u.y, u.x}; }

// Each offset moved by `origin`.
template <std::size_t N>
constexpr std::array<Point, N> around(Point origin, const std::array<Point, N>& offsets) {
    std::array<Point, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = plus(origin, offsets[i]);
    return out;
}

// A spike: the triangle base + h n, tip, base − h n, n across the spike.
std::array<Point, 3> cone(Point base, Point tip, float half_width);

// A horn of width w bending by k across its length at 0.55 of it, a little
// thinner on its trailing side: base + w n, bend + 0.6 w n, tip,
// bend − 0.5 w n, base − w n.
std::array<Point, 5> horn(Point base, Point tip, float width, float bend);

// The closed curve from p0 to p2 bent by p1, on to p4 bent by p3, and back.
paint::Path curved(const std::array<Point, 5>& p);

// The smooth loop around the points, inked: its outline, then its fill.
void inked_loop(vellum::GlCanvas& canvas, std::span<const Point> points, const paint::Color& fill,
                const paint::Color& ink);

}  // namespace zorv_vector::render::figure::shapes
