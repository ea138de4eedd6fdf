/*
 * Checks the shape helpers: unit_or's fallback for unusable vectors, stroke's two-sided outline
 * with its miter limits and per-station half width, the outlines of each Mark variant, and trace
 * cutting a path at a share of its length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "glimmer/shape.hpp"
#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::FRAC_PI_2;

using glimmer::Point;
using namespace glimmer::shape;

void expect_near(Point a, Point b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(ShapeUnitOr, FallsBackOnUnusableLengths) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(unit_or({3, 4}, {9, 9}), (Point{0.6f, 0.8f}));
    // A zero, infinite or NaN length returns the fallback instead of being divided by.
    EXPECT_EQ(unit_or({0, 0}, {9, 9}), (Point{9, 9}));
    EXPECT_EQ(unit_or({inf, 1}, {9, 9}), (Point{9, 9}));
    EXPECT_EQ(unit_or({std::nanf(""), 1}, {9, 9}), (Point{9, 9}));
}

TEST(ShapeStroke, OutlinesWithMitersHeldAtTwice) {
    std::vector<Point> out{{1, 1}};
    const auto half = [](float t) { return 1.0f + t; };
    stroke(std::span<const Point>(), false, half, out);
    EXPECT_TRUE(out.empty());
    const Point two[] = {{0, 0}, {10, 0}};
    stroke(two, false, half, out);
    // Half width 1 + t grows from 1 at the start to 2 at the end. The outline runs forward on +y
    // and back on −y.
    EXPECT_EQ(out, (std::vector<Point>{{0, 1}, {10, 2}, {10, -2}, {0, -1}}));
    const Point same[] = {{3, 3}, {3, 3}};
    stroke(same, false, half, out);
    ASSERT_EQ(out.size(), 4u);
    for (const Point p : out) EXPECT_EQ(p, (Point{3, 3}));

    // A right angle widens by sqrt 2 at its corner.
    const Point corner[] = {{0, 0}, {10, 0}, {10, 10}};
    stroke(corner, false, [](float) { return 1.0f; }, out);
    expect_near(out[1], {9, 1});
    // A sharp corner is held at twice the half width; a reversal takes the
    // outgoing segment's normal with factor 1.
    const Point sharp[] = {{0, 0}, {10, 0}, {0, 1}};
    stroke(sharp, false, [](float) { return 1.0f; }, out);
    EXPECT_NEAR(std::hypot(out[1].x - 10, out[1].y), 2.0f, 1e-5f);
    const Point back[] = {{0, 0}, {10, 0}, {0, 0}};
    stroke(back, false, [](float) { return 1.0f; }, out);
    // The outgoing direction (−1, 0) has normal (0, −1), which gives (10, −1).
    expect_near(out[1], {10, -1});

    // A closed stroke repeats its first station with t = 0 and t = 1.
    const Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
    std::vector<float> ts;
    stroke(tri, true, [&](float t) { ts.push_back(t); return 1.0f; }, out);
    ASSERT_EQ(out.size(), 8u);
    // Three points give four stations, with t stepping by a third, and the first and last stations
    // coincide on each side.
    EXPECT_EQ(ts, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));
    EXPECT_EQ(out[0], out[3]);
    EXPECT_EQ(out[4], out[7]);
}

TEST(ShapeMark, OutlineVariants) {
    struct Case {
        Mark mark;
        std::size_t count;
    };
    // Polygons under three sides get three, a five-point star alternates ten corners, and a star
    // of 0 points gives four.
    const Case cases[] = {
        {{Mark::Circle{}}, 16},          {{Mark::Polygon{0}}, 3},  {{Mark::Polygon{2}}, 3},
        {{Mark::Polygon{3}}, 3},         {{Mark::Polygon{7}}, 7},  {{Mark::Star{0, 0.1f}}, 4},
        {{Mark::Star{5, 0.5f}}, 10},     {{Mark::Diamond{}}, 4},   {{Mark::Rounded{0.5f}}, 16},
    };
    std::vector<Point> out;
    for (const auto& c : cases) {
        c.mark.outline({0, 0}, 1, 0, out);
        EXPECT_EQ(out.size(), c.count) << c.mark.value.index();
    }
    Mark{Mark::Circle{}}.outline({5, 5}, 2, 0, out);
    expect_near(out[0], {5, 3});  // starts at the top
    Mark{Mark::Diamond{}}.outline({0, 0}, 1, 0, out);
    expect_near(out[1], {0.6f, 0});
    Mark{Mark::Polygon{4}}.outline({0, 0}, 1, FRAC_PI_2, out);
    expect_near(out[0], {1, 0});  // turned a quarter
    Mark{Mark::Rounded{0}}.outline({0, 0}, 1, 0, out);
    // Rounding 0 puts the first four points on one corner at (1/√2, −1/√2). Rounding 1 puts every
    // point on a circle of that radius.
    for (int j = 0; j < 4; ++j) expect_near(out[j], {0.70710677f, -0.70710677f});
    Mark{Mark::Rounded{1}}.outline({0, 0}, 1, 0, out);
    for (const Point p : out) EXPECT_NEAR(std::hypot(p.x, p.y), 0.70710677f, 1e-6f);
}

TEST(ShapeTrace, CutsAtProgressOfTheLength) {
    std::vector<Point> out;
    const Point path[] = {{0, 0}, {1, 0}, {1, 3}};
    EXPECT_TRUE(trace(path, false, 0.5f, out));
    // The path is 4 long, so 0.5 stops after 2: 1 along the first segment and 1 up the second.
    EXPECT_EQ(out, (std::vector<Point>{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(trace(path, true, 2.0f, out));
    ASSERT_EQ(out.size(), 4u);
    // A closed path adds the closing edge back to the start, and progress above 1 takes the whole
    // path.
    EXPECT_EQ(out.back(), (Point{0, 0}));
    EXPECT_FALSE(trace(path, false, 0.0f, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(trace(path, false, std::nanf(""), out));
    EXPECT_FALSE(trace(std::span(path).first(1), false, 1.0f, out));
    const Point same[] = {{2, 2}, {2, 2}, {2, 2}};
    // A path of zero length still succeeds, with its two ends.
    EXPECT_TRUE(trace(same, false, 1.0f, out));
    EXPECT_EQ(out, (std::vector<Point>{{2, 2}, {2, 2}}));
}

}  // namespace
