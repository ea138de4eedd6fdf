// Path builders, transforms and the small geometry helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scalars/consts.hpp"
#include "vellum/geometry.hpp"
#include "vellum/path.hpp"

namespace {

using scalars::consts::f32::TAU;
using scalars::consts::f32::FRAC_PI_2;

using vellum::geometry::Transform2D;
using vellum::path::PackedVerb;
using vellum::path::Path;
using vellum::path::Point;
using V = PackedVerb;

// Copies the path's coordinates into a vector so that whole sequences compare with EXPECT_EQ and
// print on failure; verbs() does the same for the verbs.
std::vector<Point> points(const Path& p) { return {p.coords().begin(), p.coords().end()}; }
std::vector<V> verbs(const Path& p) { return {p.verbs().begin(), p.verbs().end()}; }

// From (10, 20) it goes down to y + h = 70, across to x + w = 110 and back up. Close adds no
// point, so last_pos stays at the last LineTo target.
TEST(PathBuilders, RectRunsDownTheLeftSideFirst) {
    Path p;
    p.rect(10, 20, 100, 50);
    EXPECT_EQ(verbs(p), (std::vector<V>{V::MoveTo, V::LineTo, V::LineTo, V::LineTo, V::Close}));
    EXPECT_EQ(points(p), (std::vector<Point>{{10, 20}, {10, 70}, {110, 70}, {110, 20}}));
    EXPECT_EQ(p.last_pos(), (Point{110, 20}));
}

// A radius of 0.05 falls under the tenth named in the test, so verbs, points and current point
// must all match rect().
TEST(PathBuilders, RoundedRectBelowATenthIsARect) {
    Path r;
    r.rounded_rect(1, 2, 30, 40, 0.05f);
    Path plain;
    plain.rect(1, 2, 30, 40);
    EXPECT_EQ(verbs(r), verbs(plain));
    EXPECT_EQ(points(r), points(plain));
    EXPECT_EQ(r.last_pos(), plain.last_pos());
}

TEST(PathBuilders, RoundedRectPoints) {
    Path p;
    p.rounded_rect(0, 0, 100, 50, 10);
    // k equals 1 minus the 0.5522848 used for ellipses. Each corner control therefore sits 10·k
    // from the corner, for example (0, 50 − 4.477) and (4.477, 50) between (0, 40) and (10, 50).
    const float k = 0.44771522f;
    EXPECT_EQ(verbs(p), (std::vector<V>{V::MoveTo, V::LineTo, V::BezierTo, V::LineTo, V::BezierTo, V::LineTo,
                                        V::BezierTo, V::LineTo, V::BezierTo, V::Close}));
    const std::vector<Point> want = {
        {0, 10},           {0, 40},           {0, 50 - 10 * k},   {10 * k, 50},      {10, 50},
        {90, 50},          {100 - 10 * k, 50}, {100, 50 - 10 * k}, {100, 40},         {100, 10},
        {100, 10 * k},     {100 - 10 * k, 0}, {90, 0},            {10, 0},           {10 * k, 0},
        {0, 10 * k},       {0, 10},
    };
    EXPECT_EQ(points(p), want);
    EXPECT_EQ(p.last_pos(), (Point{0, 10}));
}

TEST(PathBuilders, RoundedRectRadiusFollowsTheSizeAndItsSign) {
    // r beyond half the width: the x radius is half the width and the
    // horizontal straight segments have zero length.
    Path wide;
    // rx = min(8, 10 / 2) = 5, so the top side runs from x + rx = 5 to X − rx = 5. ry stays 8
    // because 40 / 2 = 20 exceeds it.
    wide.rounded_rect(0, 0, 10, 40, 8);
    const auto a = points(wide);
    EXPECT_EQ(a[4].x, 5.0f);  // (x + rx, Y)
    EXPECT_EQ(a[5].x, 5.0f);  // (X − rx, Y)
    EXPECT_EQ(a[0].y, 8.0f);  // ry keeps r
    // A negative width mirrors the corners: rx is negative.
    Path mirrored;
    mirrored.rounded_rect(0, 0, -20, 40, 5);
    EXPECT_EQ(points(mirrored)[4].x, -5.0f);
}

TEST(PathBuilders, EllipsePoints) {
    Path p;
    // Starts at the leftmost point (cx − rx, cy) = (30, 60) and passes (50, 70), (70, 60) and (50,
    // 50). Each quarter's controls are offset from its ends along the tangent by k times that
    // axis's radius.
    p.ellipse(50, 60, 20, 10);
    const float k = 0.5522848f;
    EXPECT_EQ(verbs(p), (std::vector<V>{V::MoveTo, V::BezierTo, V::BezierTo, V::BezierTo, V::BezierTo, V::Close}));
    const std::vector<Point> want = {
        {30, 60},
        {30, 60 + 10 * k}, {50 - 20 * k, 70}, {50, 70},
        {50 + 20 * k, 70}, {70, 60 + 10 * k}, {70, 60},
        {70, 60 - 10 * k}, {50 + 20 * k, 50}, {50, 50},
        {50 - 20 * k, 50}, {30, 60 - 10 * k}, {30, 60},
    };
    EXPECT_EQ(points(p), want);
    EXPECT_EQ(p.last_pos(), (Point{30, 60}));
}

TEST(PathBuilders, ArcSweepsTowardsGrowingAngles) {
    struct Case {
        float a0, a1;
        std::size_t segments;
    };
    const Case cases[] = {
        {FRAC_PI_2, 0.0f, 3},   // −π/2 becomes 3π/2
        {0.0f, -TAU, 4},  // a full turn either way
        {0.0f, -7.0f, 4},
        {0.0f, FRAC_PI_2, 1},
        {1.0f, 1.0f, 1},         // a zero sweep still gives one segment
    };
    // Each case must give exactly one MoveTo followed by the expected number of BezierTo. A sweep
    // past a full turn stays at four segments, and a zero sweep still gives one.
    for (const Case& c : cases) {
        Path p;
        p.arc(100, 100, 10, c.a0, c.a1);
        ASSERT_EQ(p.verbs().size(), c.segments + 1) << c.a0 << " " << c.a1;
        EXPECT_EQ(p.verbs()[0], V::MoveTo);
        for (std::size_t i = 1; i <= c.segments; ++i) EXPECT_EQ(p.verbs()[i], V::BezierTo);
    }
    Path p;
    p.arc(100, 100, 10, FRAC_PI_2, 0.0f);
    // Radius 10 at angle π/2 gives (100 + 0, 100 + 10) = (100, 110), so y grows with the sine.
    EXPECT_NEAR(p.coords()[0].x, 100.0f, 1e-5f);
    EXPECT_NEAR(p.coords()[0].y, 110.0f, 1e-5f);
    // Ends at angle 0 + 2π, i.e. the rightmost point, having passed the left.
    EXPECT_NEAR(p.last_pos().x, 110.0f, 1e-4f);
    EXPECT_NEAR(p.last_pos().y, 100.0f, 1e-4f);
    // coords[0] is the MoveTo and coords[1..3] the first curve, so coords[3] is where that segment
    // ends.
    EXPECT_NEAR(p.coords()[3].x, 90.0f, 1e-4f);  // first segment ends at π
}

TEST(PathBuilders, ArcQuarterPoints) {
    Path p;
    // One segment from angle 0 to π/2 gives four coordinates, with each control 10 · 0.5522847
    // along the tangent at its end.
    p.arc(0, 0, 10, 0, FRAC_PI_2);
    ASSERT_EQ(p.coords().size(), 4u);
    const float k = 10.0f * 0.5522847f;
    const Point want[] = {{10, 0}, {10, k}, {k, 10}, {0, 10}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(p.coords()[i].x, want[i].x, 1e-4f) << i;
        EXPECT_NEAR(p.coords()[i].y, want[i].y, 1e-4f) << i;
    }
}

TEST(PathBuilders, ArcOnAStartedPathBeginsWithALine) {
    Path p;
    p.move_to(0, 0);
    // With a current point at (0, 0), the arc's start is joined by a LineTo rather than a new
    // MoveTo.
    p.arc(50, 50, 5, 0, 1);
    EXPECT_EQ(p.verbs()[1], V::LineTo);
}

TEST(PathBuilders, QuadToConvertsToACubic) {
    Path p;
    // The controls follow L + 2/3(Q − L) and E + 2/3(Q − E). With L = (0, 0), Q = (0, 3) and E =
    // (3, 0) they come to (0, 2) and (3, 0) + 2/3(−3, 3) = (1, 2).
    p.quad_to(0, 3, 3, 0);  // no current point: L = (0, 0), no MoveTo added
    EXPECT_EQ(verbs(p), (std::vector<V>{V::BezierTo}));
    const auto pts = points(p);
    EXPECT_FLOAT_EQ(pts[0].x, 0.0f);
    EXPECT_FLOAT_EQ(pts[0].y, 2.0f);
    EXPECT_FLOAT_EQ(pts[1].x, 1.0f);
    EXPECT_FLOAT_EQ(pts[1].y, 2.0f);
    EXPECT_EQ(pts[2], (Point{3, 0}));
}

TEST(PathBuilders, AppendMovesTheCurrentPointOnlyWithPoints) {
    Path p;
    p.move_to(4, 5);
    const V close[] = {V::Close};
    // A Close with no points leaves the current point where MoveTo put it.
    p.append(close, {});
    EXPECT_EQ(p.last_pos(), (Point{4, 5}));
    const V line[] = {V::LineTo};
    const Point to[] = {{7, 8}};
    p.append(line, to);
    EXPECT_EQ(p.last_pos(), (Point{7, 8}));
}

TEST(PathIterDeathTest, MissingPointsStopTheProgram) {
    Path p;
    const V bezier[] = {V::BezierTo};
    const Point one[] = {{1, 1}};
    // A BezierTo needs three points but only one is given. Reading the path back aborts in the
    // child process that EXPECT_DEATH runs.
    p.append(bezier, one);
    EXPECT_DEATH(
        {
            auto it = p.iter();
            it.next();
        },
        "index out of bounds");
}

TEST(PathCache, ReusedStorageTessellatesLikeNew) {
    const Transform2D t{1.5f, 0.2f, -0.1f, 0.9f, 40.0f, 30.0f};
    {
        // A large path with several contours, one of them a hole, leaves its
        // storage behind for the next path drawn on this thread.
        Path big;
        for (int i = 0; i < 20; ++i) big.circle(10.0f * static_cast<float>(i), 5.0f, 30.0f);
        big.rect(0, 0, 500, 80);
        big.append(std::vector<V>{V::Hole}, {});
        // Building the joins and both expansions fills this cache's lists; it is dropped at the
        // end of the block.
        auto c = big.cache(t, 0.25f, 0.01f);
        c->calculate_joins(1.0f, vellum::LineJoin::Miter, 10.0f);
        c->expand_fill(1.0f, vellum::LineJoin::Miter, 2.4f);
        c->expand_stroke(2.0f, 1.0f, vellum::LineCap::Round, vellum::LineCap::Square, vellum::LineJoin::Round,
                         10.0f, 0.25f);
    }
    Path star;
    star.move_to(50, 0);
    star.line_to(80, 90);
    star.line_to(0, 35);
    star.line_to(100, 35);
    star.line_to(20, 90);
    star.close();
    // The star's cache must match a PathCache built directly from the same iterator and settings.
    // A solidity of 0 and empty vertex lists show that nothing from the big path carried over.
    auto reused = star.cache(t, 0.25f, 0.01f);
    const vellum::path::cache::PathCache fresh(star.iter(), t, 0.25f, 0.01f);
    ASSERT_EQ(reused->contours.size(), fresh.contours.size());
    EXPECT_EQ(reused->points.size(), fresh.points.size());
    for (std::size_t i = 0; i < fresh.points.size(); ++i) {
        EXPECT_EQ(reused->points[i].x, fresh.points[i].x);
        EXPECT_EQ(reused->points[i].y, fresh.points[i].y);
        EXPECT_EQ(reused->points[i].len, fresh.points[i].len);
        EXPECT_EQ(reused->points[i].flags, fresh.points[i].flags);
    }
    EXPECT_EQ(reused->bounds, fresh.bounds);
    EXPECT_EQ(reused->contours[0].solidity, 0);
    EXPECT_TRUE(reused->fill_verts.empty());
    EXPECT_TRUE(reused->stroke_verts.empty());
}

TEST(Transform, CacheKeysSeeEveryBit) {
    const Transform2D a{1, 0, 0, 1, 0, 0};
    // −0.0 compares equal to 0.0 as a float but has a different bit pattern, so the two keys must
    // differ.
    const Transform2D b{1, -0.0f, 0, 1, 0, 0};
    EXPECT_NE(a.cache_key(), b.cache_key());
    EXPECT_EQ(a.cache_key(), Transform2D::identity().cache_key());
    // FNV-1a of 24 bytes: pin the value so the key cannot drift.
    EXPECT_EQ(Transform2D::identity().cache_key(), 0x980569d7c7be6d15ull);
}

TEST(Transform, DivisionAndScale) {
    const Transform2D p{2, 0, 0, 3, 5, 7};
    EXPECT_EQ((p / Transform2D{0, 0, 0, 0, 1, 1}), p);  // singular divisor: dividend unchanged
    const Transform2D q = Transform2D::translation(5, 7);
    // Dividing by translation(5, 7) removes exactly p's (5, 7) offset and leaves the 2 and 3
    // scales.
    EXPECT_EQ(p / q, (Transform2D{2, 0, 0, 3, 0, 0}));
    EXPECT_FLOAT_EQ(Transform2D::rotation(0.7f).average_scale(), 1.0f);
    // average_scale gives 1 for a pure rotation and (2 + 3) / 2 = 2.5 for scaling(2, 3).
    EXPECT_FLOAT_EQ(Transform2D::scaling(2, 3).average_scale(), 2.5f);
    Transform2D s;
    s.skew_x(0.5f);
    const auto pt = s.transform_point(0, 2);
    // skew_x shifts x by tan(angle)·y, so (0, 2) maps to x = 2·tan(0.5).
    EXPECT_FLOAT_EQ(pt.x, 2 * std::tan(0.5f));
}

TEST(Geometry, SmallHelpers) {
    using namespace vellum::geometry;
    // segment_distance returns the squared distance. (5, 5) lies 5 above the segment, giving 25;
    // (−3, 4) is nearest the end (0, 0), giving 9 + 16 = 25.
    EXPECT_FLOAT_EQ(Position::segment_distance({5, 5}, {0, 0}, {10, 0}), 25.0f);
    EXPECT_FLOAT_EQ(Position::segment_distance({-3, 4}, {0, 0}, {10, 0}), 25.0f);
    Vector v{3, 4};
    // normalize returns the old length 5 and leaves (0.6, 0.8).
    EXPECT_FLOAT_EQ(v.normalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_EQ((Rect{0, 0, 10, 10}.intersect(Rect{5, 5, 10, 10})), (Rect{5, 5, 5, 5}));
    // Rects that do not overlap intersect to zero size at the later origin, (5, 5), rather than to
    // a negative size.
    EXPECT_EQ((Rect{0, 0, 1, 1}.intersect(Rect{5, 5, 1, 1})), (Rect{5, 5, 0, 0}));
    // The max corner counts as inside.
    EXPECT_TRUE((Bounds{0, 0, 1, 1}.contains(1, 1)));
    const auto [t, b] = vellum::path::build_basis({0, 0, 1});
    EXPECT_EQ(t, (vellum::path::Vec3{0, -1, 0}));
    EXPECT_EQ(b, (vellum::path::Vec3{1, 0, 0}));
    // The zero vector has no direction, so (0, 0, 1) is returned in its place.
    EXPECT_EQ(vellum::path::normalize3({0, 0, 0}), (vellum::path::Vec3{0, 0, 1}));
}

}  // namespace
