/*
 * These Google Test cases fix the arc module's behaviour. They check taper profiles, the lines
 * that centre_lines emits for circles, dashes, reversed and empty arcs, the output bound on huge
 * sweeps, dash_spans, and the ripple and shockwave values. The lines helper gathers each callback
 * into a point list and its closed flag. The aggregate fields are, in order: two sizes, start,
 * sweep, dashes, progress and taper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "glimmer/arc.hpp"
#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::PI;

using glimmer::Point;
using namespace glimmer::arc;

struct Line {
    std::vector<Point> points;
    bool closed;
};

std::vector<Line> lines(const Arc& arc) {
    std::vector<Line> out;
    // The span is copied at once, since it is only good during the callback.
    arc.centre_lines([&](std::span<const Point> p, bool closed) { out.push_back({{p.begin(), p.end()}, closed}); });
    return out;
}

using scalars::consts::f32::TAU;

TEST(ArcTaper, Profiles) {
    // None stays 1, while Sine is 0 at both ends and 1 at the middle.
    EXPECT_EQ(Taper(Taper::None).factor(0.3f), 1.0f);
    EXPECT_EQ(Taper(Taper::Sine).factor(0.0f), 0.0f);
    EXPECT_EQ(Taper(Taper::Sine).factor(1.0f), 0.0f);
    EXPECT_EQ(Taper(Taper::Sine).factor(0.5f), 1.0f);
    // Fade is 1 at −1 and 0 at 1. Its midpoint value is compared with a tolerance.
    EXPECT_EQ(Taper(Taper::Fade).factor(-1.0f), 1.0f);
    EXPECT_EQ(Taper(Taper::Fade).factor(1.0f), 0.0f);
    EXPECT_NEAR(Taper(Taper::Fade).factor(0.5f), 0.70710677f, 1e-7f);
}

TEST(ArcCentreLines, FullCircleIsClosedUnlessTapered) {
    const Arc circle{10, 1, 0, TAU, 1, 1, Taper::None};
    auto got = lines(circle);
    // An untapered full turn is one closed line of 72 points, 18 per quarter turn.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].closed);
    ASSERT_EQ(got[0].points.size(), 72u);
    EXPECT_NEAR(got[0].points[0].x, 0.0f, 1e-5f);
    EXPECT_EQ(got[0].points[0].y, -10.0f);  // angle 0 is at the top
    EXPECT_NEAR(got[0].points[18].x, 10.0f, 1e-5f);  // a quarter turn later, +x

    // A taper needs a start and an end, so the tapered circle is open. Its 73rd point repeats the
    // first.
    Arc tapered = circle;
    tapered.taper = Taper::Sine;
    got = lines(tapered);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].closed);
    ASSERT_EQ(got[0].points.size(), 73u);
    EXPECT_NEAR(got[0].points[72].x, got[0].points[0].x, 1e-5f);
    EXPECT_NEAR(got[0].points[72].y, got[0].points[0].y, 1e-5f);
}

TEST(ArcCentreLines, DashesProgressAndDirection) {
    // Four dashes at progress 0.5 each cover half of a quarter-turn slot, which is an eighth of a
    // turn drawn in 9 steps.
    const auto dashed = lines({1, 1, 0, TAU, 4, 0.5f, Taper::None});
    ASSERT_EQ(dashed.size(), 4u);
    for (const auto& l : dashed) EXPECT_FALSE(l.closed);
    ASSERT_EQ(dashed[0].points.size(), 10u);  // an eighth of a turn: 9 steps
    // x is sin of the angle, which matches angle 0 being at the top.
    EXPECT_NEAR(dashed[0].points[9].x, std::sin(TAU / 8), 1e-6f);
    EXPECT_NEAR(dashed[1].points[0].x, 1.0f, 1e-6f);  // second slot starts at a quarter turn

    // A negative sweep draws the arc backwards.
    const auto back = lines({1, 1, 0, -PI, 1, 1, Taper::None});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_LT(back[0].points[1].x, 0.0f);  // runs toward -x

    // A zero in either size, the sweep or the progress draws nothing.
    EXPECT_TRUE(lines({1, 1, 0, 0, 1, 1, Taper::None}).empty());
    EXPECT_TRUE(lines({0, 1, 0, 1, 1, 1, Taper::None}).empty());
    EXPECT_TRUE(lines({1, 0, 0, 1, 1, 1, Taper::None}).empty());
    EXPECT_TRUE(lines({1, 1, 0, 1, 1, 0, Taper::None}).empty());

    // dashes 0 is one dash; progress 2 draws whole dashes.
    const auto zero = lines({1, 1, 0, 1.0f, 0, 2.0f, Taper::None});
    const auto one = lines({1, 1, 0, 1.0f, 1, 1.0f, Taper::None});
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].points, one[0].points);

    // The step is sweep / dashes = 0.5. The length is step × progress = 0.25, and the start is
    // kept.
    const DashSpans spans = Arc{1, 1, 0.5f, 2.0f, 4, 0.5f, Taper::None}.dash_spans();
    EXPECT_EQ(spans.count, 4u);
    EXPECT_EQ(spans.step, 0.5f);
    EXPECT_EQ(spans.start, 0.5f);
    EXPECT_EQ(spans.length, 0.25f);
}

TEST(ArcCentreLines, AbsurdSweepStaysBounded) {
    std::size_t points = 0;
    // Only the size of the last line is kept. The test bounds it for a huge sweep.
    Arc{1, 1, 0, 1e30f, 1, 1, Taper::None}.centre_lines([&](std::span<const Point> p, bool) { points = p.size(); });
    EXPECT_LE(points, 1048577u);
}

TEST(ArcRipple, RingsTravelAndFade) {
    // Zeros in the first two arguments give no strength. The later checks fix the exact
    // radius_scale for each set of arguments.
    EXPECT_EQ(ripple(0, 0, 0.0f, 1.0f, false).strength, 0.0f);
    const Wave w = ripple(1, 4, 0.25f, 1.0f, false);
    EXPECT_EQ(w.radius_scale, 0.5f);
    EXPECT_EQ(w.width_scale, 1.0f);
    EXPECT_EQ(w.strength, 1.0f);
    EXPECT_EQ(ripple(1, 4, 0.0f, 1.0f, true).radius_scale, 0.75f);
    EXPECT_EQ(ripple(0, 1, -0.25f, 1.0f, false).radius_scale, 0.75f);
    EXPECT_EQ(ripple(0, 0, 0.5f, 1.0f, false).radius_scale, ripple(0, 1, 0.5f, 1.0f, false).radius_scale);
}

TEST(ArcShockwave, ExpandsThinsAndFades) {
    // The shockwave grows, thins and fades from time 0. It gives nothing at the duration, before 0
    // or at NaN.
    const auto start = shockwave(0.0f, 2.0f);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->radius_scale, 0.0f);
    EXPECT_EQ(start->width_scale, 1.0f);
    EXPECT_EQ(start->strength, 1.0f);
    const auto half = shockwave(1.0f, 2.0f);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->radius_scale, 0.875f);
    EXPECT_EQ(half->width_scale, 0.65f);
    EXPECT_EQ(half->strength, 0.25f);
    EXPECT_FALSE(shockwave(2.0f, 2.0f));
    EXPECT_FALSE(shockwave(-0.1f, 2.0f));
    EXPECT_FALSE(shockwave(std::nanf(""), 2.0f));
}

}  // namespace
