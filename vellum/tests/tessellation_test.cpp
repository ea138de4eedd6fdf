// Flattening, join classification and the fill and stroke expansions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <tuple>
#include <vector>

#include "vellum/path.hpp"
#include "vellum/renderer/command.hpp"

namespace {

using vellum::LineCap;
using vellum::LineJoin;
using vellum::geometry::Transform2D;
using vellum::path::Path;
using vellum::path::cache::Convexity;
using vellum::path::cache::PathCache;
namespace PF = vellum::path::cache::PointFlags;

PathCache flatten(const Path& p, Transform2D t = {}) { return PathCache(p.iter(), t, 0.25f, 0.01f); }

Path rect(float x, float y, float w, float h) {
    Path p;
    p.rect(x, y, w, h);
    return p;
}

// The same rectangle traversed the other way round.
Path backwards_rect(float x, float y, float w, float h) {
    Path p;
    p.move_to(x, y);
    p.line_to(x + w, y);
    p.line_to(x + w, y + h);
    p.line_to(x, y + h);
    p.close();
    return p;
}

TEST(Flattening, RectIsOneClosedConvexContour) {
    PathCache c = flatten(rect(0, 0, 100, 50));
    ASSERT_EQ(c.contours.size(), 1u);
    EXPECT_TRUE(c.contours[0].closed);
    EXPECT_EQ(c.contours[0].point_count(), 4u);
    c.calculate_joins(1.0f, LineJoin::Miter, 2.4f);
    EXPECT_EQ(c.contours[0].convexity, Convexity::Convex);
    for (const auto& p : c.points) {
        EXPECT_TRUE(p.has(PF::LEFT));
        EXPECT_TRUE(p.has(PF::CORNER));
        EXPECT_FALSE(p.has(PF::BEVEL));
        EXPECT_FALSE(p.has(PF::INNERBEVEL));
    }
    EXPECT_EQ(c.bounds, (vellum::geometry::Bounds{0, 0, 100, 50}));
}

TEST(Flattening, ConvexityNeedsStrictLeftTurnsInTheRectsSense) {
    PathCache back = flatten(backwards_rect(0, 0, 100, 50));
    back.calculate_joins(1.0f, LineJoin::Miter, 2.4f);
    EXPECT_EQ(back.contours[0].convexity, Convexity::Concave);

    Path collinear;  // a straight-through point has a zero cross product
    collinear.move_to(0, 0);
    collinear.line_to(0, 25);
    collinear.line_to(0, 50);
    collinear.line_to(100, 50);
    collinear.line_to(100, 0);
    collinear.close();
    PathCache c = flatten(collinear);
    c.calculate_joins(1.0f, LineJoin::Miter, 2.4f);
    EXPECT_EQ(c.contours[0].convexity, Convexity::Concave);
}

TEST(Flattening, DegenerateInputs) {
    // A repeated start point closes the contour and is dropped.
    Path repeat;
    repeat.move_to(0, 0);
    repeat.line_to(0, 10);
    repeat.line_to(10, 10);
    repeat.line_to(0, 0);
    PathCache c = flatten(repeat);
    ASSERT_EQ(c.contours.size(), 1u);
    EXPECT_TRUE(c.contours[0].closed);
    EXPECT_EQ(c.contours[0].point_count(), 3u);

    // Verbs before any MoveTo change nothing; a lone MoveTo is dropped.
    Path orphans;
    orphans.line_to(5, 5);
    orphans.bezier_to(1, 1, 2, 2, 3, 3);
    orphans.close();
    orphans.move_to(1, 1);
    PathCache o = flatten(orphans);
    EXPECT_TRUE(o.contours.empty());
    EXPECT_EQ(o.bounds, (vellum::geometry::Bounds{1e6f, 1e6f, -1e6f, -1e6f}));

    // Points closer than the merge distance become one, flags combined.
    Path close_points;
    close_points.move_to(0, 0);
    close_points.bezier_to(3, 0, 6, 0, 10, 0);  // straight: adds only its end point
    close_points.line_to(10.001f, 0);
    close_points.line_to(10, 10);
    PathCache m = flatten(close_points);
    EXPECT_EQ(m.contours[0].point_count(), 3u);
    EXPECT_TRUE(m.points[1].has(PF::CORNER));
}

TEST(Flattening, CurvesSubdivideWithinTheLevelBound) {
    Path loop;  // end equals start, controls apart: subdivides until flat
    loop.move_to(0, 0);
    loop.bezier_to(100, 0, 100, 100, 0, 0);
    PathCache c = flatten(loop);
    EXPECT_GT(c.points.size(), 8u);
    EXPECT_LE(c.points.size(), 1025u);
    // Only the end point is a corner; it merged with the start and the
    // contour closed.
    ASSERT_EQ(c.contours.size(), 1u);
    EXPECT_TRUE(c.contours[0].closed);
    std::size_t corners = 0;
    for (std::size_t i = c.contours[0].start; i < c.contours[0].end; ++i) corners += c.points[i].has(PF::CORNER);
    EXPECT_EQ(corners, 1u);

    Path nan;
    nan.move_to(0, 0);
    nan.bezier_to(NAN, 0, 1, 1, 2, 2);
    EXPECT_EQ(flatten(nan).points.size(), 1u);
}

TEST(Flattening, SolidAndHoleForceTheWinding) {
    Path p = backwards_rect(0, 0, 10, 10);
    const vellum::path::PackedVerb solid[] = {vellum::path::PackedVerb::Solid};
    p.append(solid, {});
    PathCache c = flatten(p);
    c.calculate_joins(1.0f, LineJoin::Miter, 2.4f);
    EXPECT_EQ(c.contours[0].convexity, Convexity::Convex);
    EXPECT_GT(vellum::path::cache::Contour::polygon_area(c.contour_points(c.contours[0])), 0.0f);
}

TEST(JoinClassification, BevelAndInnerBevelFlags) {
    struct Case {
        LineJoin join;
        float miter_limit;
        bool bevel;
    };
    const Case cases[] = {
        {LineJoin::Round, 10.0f, true},
        {LineJoin::Bevel, 10.0f, true},
        {LineJoin::Miter, 1.5f, false},   // right angle: dmr2 = 0.5, 0.5·2.25 ≥ 1
        {LineJoin::Miter, 1.4f, true},    // below √2
    };
    for (const Case& k : cases) {
        PathCache c = flatten(rect(0, 0, 100, 50));
        c.calculate_joins(1.0f, k.join, k.miter_limit);
        for (const auto& p : c.points) EXPECT_EQ(p.has(PF::BEVEL), k.bevel) << static_cast<int>(k.join);
    }
    // w = 10 with segments of 5: limit 1.01, dmr2·limit² ≈ 0.51 < 1.
    PathCache small = flatten(rect(0, 0, 5, 5));
    small.calculate_joins(10.0f, LineJoin::Miter, 10.0f);
    for (const auto& p : small.points) EXPECT_TRUE(p.has(PF::INNERBEVEL));
    EXPECT_EQ(small.contours[0].bevel, 0u);
    small.calculate_joins(10.0f, LineJoin::Bevel, 10.0f);
    EXPECT_EQ(small.contours[0].bevel, 4u);
}

TEST(HitTest, ContoursAnswerSeparately) {
    Path p = rect(0, 0, 10, 10);
    Path b = backwards_rect(5, 5, 10, 10);
    const auto verbs = b.verbs();
    const auto pts = b.coords();
    p.append(verbs, pts);
    const PathCache c = flatten(p);
    using vellum::renderer::FillRule;
    EXPECT_TRUE(c.contains_point(7, 7, FillRule::NonZero));
    EXPECT_TRUE(c.contains_point(7, 7, FillRule::EvenOdd));
    EXPECT_FALSE(c.contains_point(12, 2, FillRule::EvenOdd));
    EXPECT_FALSE(c.contains_point(50, 50, FillRule::NonZero));
}

TEST(FillExpansion, RectangleVertexCounts) {
    PathCache c = flatten(rect(0, 0, 100, 50));
    c.expand_fill(1.0f, LineJoin::Miter, 2.4f);
    const auto& k = c.contours[0];
    ASSERT_EQ(k.fill.count, 6u);
    EXPECT_EQ(k.stroke.count, 10u);
    // The fan of the four corners moved half a pixel inward.
    const auto f = c.fill_of(k);
    EXPECT_EQ(f[0], (vellum::renderer::Vertex{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(f[1], (vellum::renderer::Vertex{0.5f, 49.5f, 0.5f, 1.0f}));
    EXPECT_EQ(f[2], (vellum::renderer::Vertex{99.5f, 49.5f, 0.5f, 1.0f}));
    // The convex fringe runs from 0.5 inside (u 0.5) to 0.5 outside (u 1).
    const auto s = c.stroke_of(k);
    EXPECT_EQ(s[0], (vellum::renderer::Vertex{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(s[1], (vellum::renderer::Vertex{-0.5f, -0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(s[8].x, s[0].x);
    EXPECT_EQ(s[9].y, s[1].y);
    EXPECT_EQ(c.path_fill_is_rect(), (vellum::geometry::Rect{0.5f, 0.5f, 99, 49}));  // the inner fan

    c.expand_fill(0.0f, LineJoin::Miter, 2.4f);
    EXPECT_EQ(c.contours[0].stroke.count, 0u);
    EXPECT_EQ(c.path_fill_is_rect(), (vellum::geometry::Rect{0, 0, 100, 50}));
}

// The inner polygon's triangles: n - 2 of them, adding up to the polygon's
// signed area (so to its winding numbers), each facing the polygon's way
// when it is convex, and not the long slivers across a round shape that a
// fan from one point makes (a software rasterizer pays for the blocks a
// triangle's edges run through): their longest sides add up to well under
// a fan's.
TEST(FillExpansion, TrianglesCoverTheInnerPolygonWithoutSlivers) {
    using Pt = std::pair<float, float>;
    auto twice_area = [](Pt a, Pt b, Pt c) {
        return (b.first - a.first) * (c.second - a.second) - (c.first - a.first) * (b.second - a.second);
    };
    auto longest_side = [](Pt a, Pt b, Pt c) {
        auto d = [](Pt p, Pt q) { return std::hypot(q.first - p.first, q.second - p.second); };
        return std::max({d(a, b), d(b, c), d(c, a)});
    };
    Path circle;
    circle.circle(100, 100, 60);
    Path rounded;
    rounded.rounded_rect(10, 10, 200, 80, 12);
    Path star;
    for (int k = 0; k < 5; ++k) {
        const float a = -1.5707964f + static_cast<float>(k) * 2.5132742f;
        const float x = 50 + 40 * std::cos(a);
        const float y = 50 + 40 * std::sin(a);
        k == 0 ? star.move_to(x, y) : star.line_to(x, y);
    }
    star.close();
    struct Case {
        const char* name;
        const Path& path;
        bool convex;
    };
    for (const Case& k : {Case{"circle", circle, true}, Case{"rounded", rounded, true}, Case{"star", star, false}}) {
        SCOPED_TRACE(k.name);
        PathCache c = flatten(k.path);
        c.expand_fill(1.0f, LineJoin::Miter, 2.4f);
        ASSERT_EQ(c.contours.size(), 1u);
        const auto f = c.fill_of(c.contours[0]);
        // The winding number of the triangles at a point.
        auto winding = [&](float x, float y) {
            int w = 0;
            for (std::size_t t = 0; t < f.size(); t += 3) {
                const Pt a{f[t].x, f[t].y}, b{f[t + 1].x, f[t + 1].y}, d{f[t + 2].x, f[t + 2].y};
                const float e0 = twice_area(a, b, {x, y}), e1 = twice_area(b, d, {x, y}), e2 = twice_area(d, a, {x, y});
                if (e0 > 0 && e1 > 0 && e2 > 0) ++w;
                if (e0 < 0 && e1 < 0 && e2 < 0) --w;
            }
            return w;
        };
        // Away from the outline the triangles wind as the path does.
        for (float y = 0.5f; y < 200; y += 3) {
            for (float x = 0.5f; x < 220; x += 3) {
                const bool inside = c.contains_point(x, y, vellum::renderer::FillRule::NonZero);
                bool clear = true;
                for (const auto& [dx, dy] : {Pt{-2, -2}, Pt{2, -2}, Pt{-2, 2}, Pt{2, 2}}) {
                    clear = clear && c.contains_point(x + dx, y + dy, vellum::renderer::FillRule::NonZero) == inside;
                }
                if (clear) {
                    ASSERT_EQ(winding(x, y) != 0, inside) << x << ", " << y;
                }
            }
        }
        if (!k.convex) continue;
        // A convex polygon: the fringe's inner points, in order.
        const auto s = c.stroke_of(c.contours[0]);
        std::vector<Pt> inner;
        for (std::size_t i = 0; i + 2 < s.size(); i += 2) inner.emplace_back(s[i].x, s[i].y);
        const std::size_t n = inner.size();
        ASSERT_EQ(f.size(), 3 * (n - 2));
        double fan_sides = 0.0;
        double polygon = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            polygon += twice_area({0, 0}, inner[i], inner[(i + 1) % n]);
            if (i >= 1 && i + 1 < n) fan_sides += longest_side(inner[0], inner[i], inner[i + 1]);
        }
        double total = 0.0;
        double sides = 0.0;
        for (std::size_t t = 0; t < f.size(); t += 3) {
            const Pt a{f[t].x, f[t].y}, b{f[t + 1].x, f[t + 1].y}, d{f[t + 2].x, f[t + 2].y};
            const float area = twice_area(a, b, d);
            total += area;
            sides += longest_side(a, b, d);
            EXPECT_GT(area * polygon, 0.0) << "triangle " << t / 3 << " faces the other way";
        }
        EXPECT_NEAR(total, polygon, std::abs(polygon) * 1e-4);
        EXPECT_LT(sides, 0.6 * fan_sides);
    }
}

// A path classed convex whose inner polygon folds where it was inset (a
// sliver thinner than the fringe) keeps the fan from its first point: other
// cuts of a folded polygon cover other pixels.
TEST(FillExpansion, FoldedInnerPolygonKeepsTheFan) {
    Path sliver;  // a lens 120 wide and 0.6 high, twelve points round
    for (int k = 0; k < 12; ++k) {
        const float a = 0.5235988f * static_cast<float>(k);
        const float x = 100 + 60 * std::cos(a);
        const float y = 100 - 0.3f * std::sin(a);
        k == 0 ? sliver.move_to(x, y) : sliver.line_to(x, y);
    }
    sliver.close();
    PathCache c = flatten(sliver);
    c.expand_fill(1.0f, LineJoin::Miter, 2.4f);
    ASSERT_EQ(c.contours.size(), 1u);
    ASSERT_EQ(c.contours[0].convexity, Convexity::Convex);
    const auto f = c.fill_of(c.contours[0]);
    ASSERT_GT(f.size(), 6u);
    for (std::size_t t = 0; t < f.size(); t += 3) EXPECT_EQ(f[t], f[0]) << "triangle " << t / 3;
}

// A fill is the same whichever way its outline runs: one that runs against
// the builders' way round (drawn mirrored, or written so) is expanded from
// the outline run the other way, so its inner polygon lies inside and its
// fringe across the edge, as for the rectangle builder's, instead of both
// a pixel further out. Holes stay wound against their outline, and the
// points are put back in their order for the strokes of the same cache.
TEST(FillExpansion, EitherWayRoundGivesTheSameFill) {
    PathCache back = flatten(backwards_rect(0, 0, 100, 50));
    back.expand_fill(1.0f, LineJoin::Miter, 2.4f);
    EXPECT_EQ(back.contours[0].convexity, Convexity::Convex);
    PathCache ahead = flatten(rect(0, 0, 100, 50));
    ahead.expand_fill(1.0f, LineJoin::Miter, 2.4f);
    auto distinct = [](std::span<const vellum::renderer::Vertex> v) {
        std::vector<std::tuple<float, float, float, float>> out;
        for (const auto& x : v) out.emplace_back(x.x, x.y, x.u, x.v);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    EXPECT_EQ(distinct(back.fill_of(back.contours[0])), distinct(ahead.fill_of(ahead.contours[0])));
    EXPECT_EQ(distinct(back.stroke_of(back.contours[0])), distinct(ahead.stroke_of(ahead.contours[0])));
    EXPECT_EQ(back.points[0].x, 0.0f);
    EXPECT_EQ(back.points[0].dx, 1.0f);  // towards (100, 0), as written
    EXPECT_EQ(back.points[1].x, 100.0f);

    // A frame run backwards with a hole run the builders' way: both turn
    // round. The concave fringe's u = 0 side lies 1.5 inside the frame's
    // outline and 1.5 outside the hole's, in the frame's body either way.
    Path ring = backwards_rect(0, 0, 100, 50);
    const Path hole = rect(25, 10, 50, 30);
    ring.append(hole.verbs(), hole.coords());
    PathCache c = flatten(ring);
    c.expand_fill(1.0f, LineJoin::Miter, 2.4f);
    const auto outline = c.stroke_of(c.contours[0]);
    EXPECT_EQ(outline[0], (vellum::renderer::Vertex{1.5f, 48.5f, 0.0f, 1.0f}));
    EXPECT_EQ(outline[1], (vellum::renderer::Vertex{-0.5f, 50.5f, 1.0f, 1.0f}));
    const auto inner = c.stroke_of(c.contours[1]);
    EXPECT_EQ(inner[0], (vellum::renderer::Vertex{76.5f, 8.5f, 0.0f, 1.0f}));
    EXPECT_EQ(inner[1], (vellum::renderer::Vertex{74.5f, 10.5f, 1.0f, 1.0f}));
}

PathCache line(float x0, float y0, float x1, float y1) {
    Path p;
    p.move_to(x0, y0);
    p.line_to(x1, y1);
    return flatten(p);
}

TEST(StrokeExpansion, CapsOfAnOpenLine) {
    struct Case {
        LineCap cap;
        std::size_t count;
    };
    // Butt and square caps add 4 vertices each; round caps 2·ncap + 2.
    // ncap is 3 for w = 1 and 8 for w = 10 at tolerance 0.25.
    const Case cases[] = {{LineCap::Butt, 8}, {LineCap::Square, 8}, {LineCap::Round, 16}};
    for (const Case& k : cases) {
        PathCache c = line(0, 0, 100, 0);
        c.expand_stroke(1.0f, 1.0f, k.cap, k.cap, LineJoin::Miter, 10.0f, 0.25f);
        EXPECT_EQ(c.contours[0].stroke.count, k.count) << static_cast<int>(k.cap);
    }
    PathCache wide = line(0, 0, 100, 0);
    wide.expand_stroke(10.0f, 1.0f, LineCap::Round, LineCap::Butt, LineJoin::Miter, 10.0f, 0.25f);
    EXPECT_EQ(wide.contours[0].stroke.count, 2u * 8u + 2u + 4u);
}

TEST(StrokeExpansion, ButtAndSquareCapGeometry) {
    PathCache c = line(0, 0, 100, 0);
    c.expand_stroke(5.0f, 1.0f, LineCap::Butt, LineCap::Square, LineJoin::Miter, 10.0f, 0.25f);
    const auto s = c.stroke_of(c.contours[0]);
    // Start: the cap's end moves 0.5 inward, its band ends at v = 0 one
    // pixel further out. W = 5.5.
    EXPECT_EQ(s[0], (vellum::renderer::Vertex{-0.5f, -5.5f, 0.0f, 0.0f}));
    EXPECT_EQ(s[2], (vellum::renderer::Vertex{0.5f, -5.5f, 0.0f, 1.0f}));
    // End: a square cap extends by W − fringe = 4.5.
    EXPECT_EQ(s[4], (vellum::renderer::Vertex{104.5f, -5.5f, 0.0f, 1.0f}));
    EXPECT_EQ(s[6], (vellum::renderer::Vertex{105.5f, -5.5f, 0.0f, 0.0f}));
}

TEST(StrokeExpansion, WithoutFringeBothSidesAreCentre) {
    PathCache c = line(0, 0, 100, 0);
    c.expand_stroke(2.0f, 0.0f, LineCap::Butt, LineCap::Butt, LineJoin::Miter, 10.0f, 0.25f);
    for (const auto& v : c.stroke_of(c.contours[0])) EXPECT_EQ(v.u, 0.5f);
}

TEST(StrokeExpansion, ClosedTwoPointContourHasTwoJoins) {
    Path p;
    p.move_to(0, 0);
    p.line_to(50, 0);
    p.close();
    PathCache c = flatten(p);
    c.expand_stroke(1.0f, 1.0f, LineCap::Round, LineCap::Round, LineJoin::Bevel, 10.0f, 0.25f);
    // Two bevel joins (8 each: reversing turns carry BEVEL) and the two
    // vertices that close the strip.
    EXPECT_EQ(c.contours[0].stroke.count, 8u + 8u + 2u);
}

TEST(StrokeExpansion, RoundJoinUsesHalfTheCapPointsAtARightAngle) {
    Path p;
    p.move_to(0, 0);
    p.line_to(0, 100);
    p.line_to(100, 100);
    PathCache c = flatten(p);
    c.expand_stroke(10.0f, 1.0f, LineCap::Butt, LineCap::Butt, LineJoin::Round, 10.0f, 0.25f);
    // caps 4 + 4; the join: 2 + 2·4 rim pairs + 2.
    EXPECT_EQ(c.contours[0].stroke.count, 4u + 4u + 2u + 8u + 2u);
}

TEST(StrokeExpansion, KeepsTheFillLists) {
    PathCache c = flatten(rect(0, 0, 10, 10));
    c.expand_fill(1.0f, LineJoin::Miter, 2.4f);
    c.expand_stroke(1.0f, 1.0f, LineCap::Butt, LineCap::Butt, LineJoin::Miter, 10.0f, 0.25f);
    EXPECT_EQ(c.contours[0].fill.count, 6u);
    EXPECT_EQ(c.contours[0].stroke.count, 10u);
}

TEST(PathCacheAccess, RebuildsOnlyForANewTransformKey) {
    Path p = rect(0, 0, 10, 10);
    {
        auto c = p.cache(Transform2D::identity(), 0.25f, 0.01f);
        EXPECT_EQ(c->bounds.maxx, 10.0f);
    }
    const auto first = p.cache_key();
    {
        auto c = p.cache(Transform2D::scaling(2, 2), 0.25f, 0.01f);
        EXPECT_EQ(c->bounds.maxx, 20.0f);
    }
    EXPECT_NE(p.cache_key(), first);
    {
        // −0 differs from +0 in the key: rebuilt, same geometry.
        auto c = p.cache(Transform2D{2, -0.0f, 0, 2, 0, 0}, 0.25f, 0.01f);
        EXPECT_EQ(c->bounds.maxx, 20.0f);
    }
}

TEST(PathCacheAccessDeathTest, OverlappingAccessStops) {
    Path p = rect(0, 0, 10, 10);
    EXPECT_DEATH(
        {
            auto a = p.cache(Transform2D::identity(), 0.25f, 0.01f);
            auto b = p.cache(Transform2D::identity(), 0.25f, 0.01f);
        },
        "already in use");
}

}  // namespace
