/*
 * Checks ray bursts, kite outlines, flickering tapered beams and jagged bolts. A ray grows from
 * the origin along its slot's angle as it ages and fades, beams are built from beam_half widths
 * along a line, and bolts hold one shape within a step of time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "glimmer/noise.hpp"
#include "glimmer/rays.hpp"
#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::TAU;

using glimmer::Point;
using namespace glimmer::rays;

TEST(Rays, BurstShootsOutThinsAndFades) {
    const auto born = ray(3, 2, 8, 0.0f, 1.0f);
    ASSERT_TRUE(born);
    EXPECT_EQ(born->start, (Point{0, 0}));
    EXPECT_EQ(born->end, born->start);
    EXPECT_EQ(born->alpha, 1.0f);
    EXPECT_GE(born->width, 0.03f);
    EXPECT_FALSE(ray(3, 2, 8, 1.0f, 1.0f));
    EXPECT_FALSE(ray(3, 2, 8, -0.1f, 1.0f));
    // A count of 0 behaves as 1.
    EXPECT_EQ(ray(3, 0, 0, 0.5f, 1.0f)->end, ray(3, 0, 1, 0.5f, 1.0f)->end);
    // Each ray stays within 0.35 of a spacing of its slot (angle 0 points up).
    for (std::uint32_t i = 0; i < 8; ++i) {
        const auto r = ray(3, i, 8, 0.5f, 1.0f);
        // atan2(x, −y) measures the angle from straight up, to match slot i at angle i × TAU / 8.
        const float angle = std::atan2(r->end.x, -r->end.y);
        const float off = std::remainder(angle - static_cast<float>(i) * TAU / 8, TAU);
        EXPECT_LE(std::fabs(off), 0.35f * TAU / 8 + 1e-5f) << i;
        // Alpha is 0.5 at age 0.5, just as it was 1 at age 0.
        EXPECT_EQ(r->alpha, 0.5f);
    }
}

TEST(Rays, KiteOutline) {
    const Ray r{{0, 0}, {4, 0}, 2, 1};
    const auto o = r.outline();
    EXPECT_EQ(o[0], (Point{0, 0}));
    // The side points sit three quarters along at ± half the width: 3 of 4, offset 1 for width 2.
    EXPECT_EQ(o[1], (Point{3, 1}));
    EXPECT_EQ(o[2], (Point{4, 0}));
    EXPECT_EQ(o[3], (Point{3, -1}));
    for (const Point p : Ray{{2, 2}, {2, 2}, 1, 1}.outline()) EXPECT_EQ(p, (Point{2, 2}));
}

TEST(Rays, BeamFlickersAndTapers) {
    for (int k = 0; k < 200; ++k) {
        const float f = beam_flicker(static_cast<std::uint32_t>(k), static_cast<float>(k) * 0.173f);
        EXPECT_GE(f, 0.75f);
        EXPECT_LT(f, 1.0f);
    }
    EXPECT_EQ(beam_half(1.0f, 4, 5, 0.3f), 0.0f);
    const float n = glimmer::noise::noise1(5, -2.0f * 0.3f);
    // At the near end the half width is half of 4, times 1 + 0.15 × a noise1 sample.
    EXPECT_EQ(beam_half(0.0f, 4, 5, 0.3f), 2.0f * std::fma(n, 0.15f, 1.0f));
    std::vector<Point> out;
    beam({0, 0}, {100, 0}, 4, 5, 0.3f, out);
    ASSERT_EQ(out.size(), 24u);
    EXPECT_EQ(out[11], (Point{100, 0}));  // a point at the far end
    beam({7, 7}, {7, 7}, 4, 5, 0.3f, out);
    ASSERT_EQ(out.size(), 24u);
    for (const Point p : out) EXPECT_EQ(p, (Point{7, 7}));
}

TEST(Rays, BoltHoldsItsShapeForAFrame) {
    std::vector<Point> a;
    std::vector<Point> b;
    bolt(9, 1.01f, 10, {0, 0}, {0, 64}, 0.2f, a);
    bolt(9, 1.09f, 10, {0, 0}, {0, 64}, 0.2f, b);
    ASSERT_EQ(a.size(), 33u);
    // Times 1.01 and 1.09 fall in the same tenth of a second and match, but 1.11 does not.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.front(), (Point{0, 0}));
    EXPECT_EQ(a.back(), (Point{0, 64}));
    bolt(9, 1.11f, 10, {0, 0}, {0, 64}, 0.2f, b);
    EXPECT_NE(a, b);
    bolt(9, 1.01f, 10, {0, 0}, {0, 64}, 0.0f, a);
    // With no jitter the 33 points split the 64 evenly, putting point i at y = 2i.
    for (std::size_t i = 0; i < 33; ++i) EXPECT_EQ(a[i], (Point{0, static_cast<float>(i) * 2})) << i;
}

}  // namespace
