/*
 * Checks how an emblem stages and traces its figures, and how sigil parts trace, wrap their
 * vertices and time their nodes. The `lines` helper runs Emblem::centre_lines about the centre
 * (10, 20) and keeps each emitted line with its closed flag and half width for the tests to
 * inspect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "glimmer/emblem.hpp"
#include "glimmer/sigil.hpp"

namespace {

using glimmer::Point;
using namespace glimmer::emblem;
namespace sigil = glimmer::sigil;

struct Line {
    std::vector<Point> points;
    bool closed;
    float half_width;
};

// Copies each point span into an owned vector so the lines can still be read after centre_lines
// returns.
std::vector<Line> lines(const Emblem& e, float scale, float progress) {
    std::vector<Line> out;
    e.centre_lines({10, 20}, scale, progress, [&](std::span<const Point> p, bool closed, float h) {
        out.push_back({{p.begin(), p.end()}, closed, h});
    });
    return out;
}

// With three figures each spans half the timeline, starting a quarter apart: figure 1 reads 0 at
// 0.25 and 1 at 0.75. A count of zero passes progress through unchanged.
TEST(EmblemLayers, FiguresStartWhenThePreviousIsHalfDrawn) {
    EXPECT_EQ(layer_progress(0.4f, 0, 1), 0.4f);
    EXPECT_EQ(layer_progress(1.4f, 0, 1), 1.0f);
    EXPECT_EQ(layer_progress(0.0f, 0, 3), 0.0f);
    EXPECT_EQ(layer_progress(0.5f, 0, 3), 1.0f);
    EXPECT_EQ(layer_progress(0.25f, 1, 3), 0.0f);
    EXPECT_EQ(layer_progress(0.75f, 1, 3), 1.0f);
    EXPECT_EQ(layer_progress(0.5f, 2, 3), 0.0f);
    EXPECT_EQ(layer_progress(1.0f, 2, 3), 1.0f);
    EXPECT_EQ(layer_progress(0.3f, 0, 0), 0.3f);
}

TEST(EmblemLines, WholeFiguresCloseAndPartialOnesAreTraced) {
    const Figure figures[] = {
        {{Form::Ring{}}, 1, 0, 0.2f},
        {{Form::Polygon{2}}, 0.8f, 0, 0.1f},
        {{Form::Star{1, 0.5f}}, 0.6f, 0, 0.1f},
        {{Form::Petals{0, 0.3f}}, 0.5f, 0, 0.1f},
        {{Form::Petals{6, 0.3f}}, 0.5f, 0, 0.1f},
        {{Form::Spokes{4, 0.5f}}, 1.2f, 0, 0.1f},
    };
    const Emblem e{figures};
    EXPECT_TRUE(lines(e, 1, 0).empty());
    EXPECT_TRUE(lines(Emblem{}, 1, 1).empty());
    const auto all = lines(e, 2, 5);  // above 1 counts as 1
    // The zero-count petals emit nothing, while the six petals and four spokes emit one line each.
    ASSERT_EQ(all.size(), 1u + 1 + 1 + 6 + 4);
    EXPECT_EQ(all[0].points.size(), 64u);
    EXPECT_TRUE(all[0].closed);
    EXPECT_EQ(all[0].half_width, 0.2f);  // width × scale × 0.5
    EXPECT_NEAR(all[0].points[0].x, 10, 1e-5f);
    EXPECT_EQ(all[0].points[0].y, 18.0f);  // the ring starts at the top, radius × scale
    EXPECT_EQ(all[1].points.size(), 3u);
    EXPECT_EQ(all[2].points.size(), 4u);
    EXPECT_EQ(all[3].points.size(), 20u);
    EXPECT_TRUE(all[3].closed);
    EXPECT_EQ(all[9].points.size(), 2u);
    EXPECT_FALSE(all[9].closed);
    EXPECT_NEAR(all[9].points[0].y, 20 - 1.2f, 1e-5f);  // spoke from inner × radius

    // The last figure (spokes) is partial just before the end, and open.
    const float p = 0.999f;
    EXPECT_LT(layer_progress(p, 5, 6), 1.0f);
    const auto nearly = lines(e, 1, p);
    ASSERT_EQ(nearly.size(), all.size());
    // The ring finished long before 0.999, so it stays closed while the last figure is still open.
    EXPECT_FALSE(nearly[0].closed == false);
    EXPECT_FALSE(nearly.back().closed);

    const Figure ring_only[] = {{{Form::Ring{}}, 1, 0, 0.2f}};
    const auto half = lines(Emblem{ring_only}, 1, 0.5f);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_FALSE(half[0].closed);
    EXPECT_NEAR(half[0].points.back().x, 10, 1e-4f);
    EXPECT_NEAR(half[0].points.back().y, 21, 1e-4f);  // half way round: the bottom

    // A petal whose second value is 0 is flat, so every point sits on the line x = 10.
    const Figure flat_petal[] = {{{Form::Petals{1, 0.0f}}, 1, 0, 0.2f}};
    const auto petal = lines(Emblem{flat_petal}, 1, 1);
    ASSERT_EQ(petal.size(), 1u);
    for (const Point q : petal[0].points) EXPECT_NEAR(q.x, 10, 1e-5f);
}

// trace clears the output, fails for progress 0 or below, and treats 1.5 as a whole closed
// outline: three corners and a return to the first.
TEST(SigilParts, TraceByProgress) {
    std::vector<Point> out{{1, 1}};
    EXPECT_FALSE(sigil::PARTS[2].trace({0, 0}, 1, 0, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(sigil::PARTS[2].trace({0, 0}, 1, -1, out));
    ASSERT_TRUE(sigil::PARTS[2].trace({0, 0}, 1, 1.5f, out));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1], (Point{0.881f, 0.5f}));
    EXPECT_EQ(out[2], (Point{-0.881f, 0.5f}));
    EXPECT_NEAR(out[3].x, 0.0f, 1e-6f);  // back to the first point, up to rounding
    EXPECT_NEAR(out[3].y, -0.952f, 1e-6f);
    // Half of the circle: 24 of its 48 sides, ending at the bottom (rounding
    // may add a last point a hair further on).
    ASSERT_TRUE(sigil::PARTS[0].trace({5, 5}, 2, 0.5f, out));
    EXPECT_GE(out.size(), 25u);
    EXPECT_LE(out.size(), 26u);
    EXPECT_NEAR(out[24].x, 5, 1e-4f);
    EXPECT_NEAR(out[24].y, 7, 1e-4f);
    EXPECT_NEAR(out.back().x, 5, 1e-4f);
    EXPECT_NEAR(out.back().y, 7, 1e-4f);

    const Point single[] = {{0.5f, 0.5f}};
    // A point maps to centre plus point × scale: (1, 1) + (0.5, 0.5) × 2 = (2, 2). An empty path
    // yields only the centre.
    ASSERT_TRUE((sigil::Part{sigil::Part::Path{false, single}}).trace({1, 1}, 2, 1, out));
    EXPECT_EQ(out, (std::vector<Point>{{2, 2}}));
    ASSERT_TRUE((sigil::Part{sigil::Part::Path{false, {}}}).trace({1, 1}, 2, 1, out));
    EXPECT_EQ(out, (std::vector<Point>{{1, 1}}));

    EXPECT_EQ(sigil::PARTS[2].vertex(4), (Point{0.881f, 0.5f}));
    const Point v0 = sigil::PARTS[0].vertex(0);
    // Indices wrap over the circle's 48 sides, so vertex 48 lands back on vertex 0 at the top.
    const Point v48 = sigil::PARTS[0].vertex(48);
    EXPECT_NEAR(v48.x, v0.x, 1e-5f);
    EXPECT_NEAR(v48.y, v0.y, 1e-5f);
    EXPECT_EQ(v0.y, -1.0f);
}

TEST(SigilTiming, PartsAndNodes) {
    // At half progress the first three parts are done and the last three have not begun.
    for (std::size_t j = 0; j < 6; ++j) EXPECT_EQ(sigil::part_progress(0.5f, j), j < 3 ? 1.0f : 0.0f) << j;
    EXPECT_EQ(sigil::node_progress(0.16f), 0.0f);
    EXPECT_GT(sigil::node_progress(0.17f), 0.0f);
    // The second argument saturates: 3 gives the same radius as 1, and 0.1 gives none.
    EXPECT_EQ(sigil::node_radius(2, 0.1f, 0.3f), 0.0f);
    const float pulse = 0.85f + 0.15f * std::sin(3.1f * 0.3f);
    EXPECT_FLOAT_EQ(sigil::node_radius(2, 1, 0.3f), pulse * 2 * 0.081f);
    EXPECT_FLOAT_EQ(sigil::node_radius(2, 3, 0.3f), pulse * 2 * 0.081f);
}

}  // namespace
