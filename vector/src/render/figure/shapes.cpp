/*
 * Small geometry helpers shared by the figure drawers. cone and horn turn a base and a tip into
 * outline points, curved turns a five-point horn outline into a closed path of two curves, and
 * inked_loop fills and outlines a smoothed closed loop.
 */
#include "zorv_vector/render/figure/shapes.hpp"

namespace zorv_vector::render::figure::shapes {

// A triangle whose base is 2·half_width wide, across the base-to-tip direction, with its apex at
// tip.
std::array<Point, 3> cone(Point base, Point tip, float half_width) {
    const Point across = times(normal(paint::unit(minus(tip, base))), half_width);
    return {plus(base, across), tip, minus(base, across)};
}

// Five outline points: each side of the base at full width, each side of a knee 55% along and
// pushed sideways by bend (0.6 and 0.5 of the width), and the tip in the middle.
std::array<Point, 5> horn(Point base, Point tip, float width, float bend) {
    const Point d = minus(tip, base);
    const Point n = normal(paint::unit(d));
    const Point k = plus(plus(base, times(d, 0.55f)), times(n, bend));
    return {plus(base, times(n, width)), plus(k, times(n, 0.6f * width)), tip, minus(k, times(n, 0.5f * width)),
            minus(base, times(n, width))};
}

// Points 1 and 3 are quadratic controls. Each cubic control lies two thirds of the way from an end
// point toward its quadratic control, the usual exact conversion.
paint::Path curved(const std::array<Point, 5>& p) {
    // Each quadratic bend as the cubic it equals, the whole outline handed
    // to the path in one run rather than grown verb by verb.
    using vellum::path::PackedVerb;
    const auto at = [](Point q) { return vellum::path::Point{q.x, q.y}; };
    const auto third = [&](Point end, Point control) { return at(toward(end, control, 0.6666667f)); };
    // MoveTo takes one point and each BezierTo takes three (two controls and an end), giving 1 + 3
    // + 3 = 7 points; the two arrays must stay in step.
    const std::array<PackedVerb, 4> verbs = {PackedVerb::MoveTo, PackedVerb::BezierTo, PackedVerb::BezierTo,
                                             PackedVerb::Close};
    const std::array<vellum::path::Point, 7> points = {
        at(p[0]), third(p[0], p[1]), third(p[2], p[1]), at(p[2]), third(p[2], p[3]), third(p[4], p[3]), at(p[4]),
    };
    paint::Path path;
    path.append(verbs, points);
    return path;
}

// Fills the smoothed closed loop with fill and outlines it with ink.
void inked_loop(vellum::GlCanvas& canvas, std::span<const Point> points, const paint::Color& fill,
                const paint::Color& ink) {
    paint::inked(canvas, paint::closed_smooth(points), fill, ink);
}

}  // namespace zorv_vector::render::figure::shapes
