/*
 * Checks the ribbon geometry helpers: the taper profile, how outline and ring offset a centre line
 * to both sides, how resample and point_along pick points by index, and how a pulse's bell, span,
 * samples and chance shape a swelling band. `walk` gathers an outline's points for comparison.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "glimmer/ribbon.hpp"

namespace {

using glimmer::Point;
using namespace glimmer::ribbon;

std::vector<Point> walk(std::span<const Sample> samples) {
    std::vector<Point> out;
    for (const Point p : outline(samples)) out.push_back(p);
    return out;
}

TEST(RibbonTaper, IsZeroAtTheEndsAndOneInTheMiddle) {
    EXPECT_EQ(taper(0.0f), 0.0f);
    EXPECT_EQ(taper(0.5f), 1.0f);
    EXPECT_EQ(taper(1.0f), 0.0f);  // sin(pi) is slightly negative in floats
    // Taper fits sin(πt)^0.75, so at 0.25 it is sin(π/4)^0.75.
    EXPECT_NEAR(taper(0.25f), std::pow(std::sin(0.7853982f), 0.75f), 1e-6f);
}

TEST(RibbonOutline, WalksForwardOnOneSideAndBackOnTheOther) {
    const Sample row[] = {{{0, 0}, 1}, {{10, 0}, 2}, {{20, 0}, 3}};
    const std::vector<Point> expected = {{0, 1}, {10, 2}, {20, 3}, {20, -3}, {10, -2}, {0, -1}};
    // Each point is offset along the normal by its half width, forward on the +y side and then
    // back on the −y side.
    EXPECT_EQ(walk(row), expected);

    const Sample one[] = {{{5, 5}, 2}};
    EXPECT_EQ(walk(one), (std::vector<Point>{{5, 7}, {5, 3}}));
    // Coincident samples fall back to the normal (0, 1).
    const Sample same[] = {{{1, 1}, 1}, {{1, 1}, 1}};
    EXPECT_EQ(walk(same), (std::vector<Point>{{1, 2}, {1, 2}, {1, 0}, {1, 0}}));
    EXPECT_TRUE(walk({}).empty());
    // The chord of a middle sample spans its two neighbours.
    const Sample bend[] = {{{0, 0}, 1}, {{0, 5}, 1}, {{10, 5}, 1}};
    // Worked: the chord from (0, 0) to (10, 5) has unit normal (−0.447, 0.894). Adding it × half
    // width 1 to (0, 5) gives (−0.447, 5.894).
    const Point p = outline(bend).at(1);
    EXPECT_NEAR(p.x, -0.4472136f, 1e-6f);
    EXPECT_NEAR(p.y, 5.8944272f, 1e-6f);
}

TEST(RibbonRing, OutlinesWhatFitsTheOutput) {
    std::vector<Point> centres;
    std::vector<float> widths;
    for (int i = 0; i < 10; ++i) {
        centres.push_back({static_cast<float>(i), 0});
        widths.push_back(0.5f);
    }
    std::array<Point, 12> out{};
    // Twelve slots hold six points per side, so only the first six centres are outlined. A single
    // centre yields nothing.
    EXPECT_EQ(ring(centres, widths, out), 12u);
    EXPECT_EQ(out[0], (Point{0, 0.5f}));
    EXPECT_EQ(out[5], (Point{5, 0.5f}));
    EXPECT_EQ(out[6], (Point{5, -0.5f}));
    EXPECT_EQ(out[11], (Point{0, -0.5f}));
    EXPECT_EQ(ring(std::span(centres).first(1), widths, out), 0u);
}

TEST(RibbonResample, KeepsBothEndsOfAnEvenSpread) {
    std::vector<Point> points;
    for (int i = 0; i < 100; ++i) points.push_back({static_cast<float>(i), 0});
    std::array<Point, 64> out{};
    // Output j fits source (j × 99 + 31) / 63, rounded down, so j = 63 gives 99 and both ends
    // survive. Fewer inputs than slots return their own count.
    EXPECT_EQ(resample(points, out), 64u);
    EXPECT_EQ(out[0].x, 0.0f);
    EXPECT_EQ(out[1].x, 2.0f);  // (99 + 31) / 63
    EXPECT_EQ(out[63].x, 99.0f);
    EXPECT_EQ(resample(std::span(points).first(3), out), 3u);
    EXPECT_EQ(resample({}, out), 0u);
}

TEST(RibbonPointAlong, WalksByIndexAndClamps) {
    const Point line[] = {{0, 0}, {1, 0}, {1, 10}};
    EXPECT_EQ(point_along(line, 0.5f), (Point{1, 0}));
    // Progress scales the point index: 0.75 × 2 = 1.5, which is halfway between (1, 0) and (1,
    // 10).
    EXPECT_EQ(point_along(line, 0.75f), (Point{1, 5}));
    EXPECT_EQ(point_along(line, 1.0f), (Point{1, 10}));
    EXPECT_EQ(point_along(line, -3.0f), (Point{0, 0}));
    EXPECT_EQ(point_along(line, 7.0f), (Point{1, 10}));
    EXPECT_EQ(point_along({}, 0.5f), (Point{0, 0}));
    EXPECT_EQ(point_along(std::span(line).first(1), 0.5f), (Point{0, 0}));
}

TEST(RibbonPulse, BellAndSpan) {
    const Pulse pulse{0.5f, 0.25f};
    // Sample 2 of 5 sits at 2 / 4 = 0.5, the pulse's centre, so the bell peaks at 1.6.
    EXPECT_EQ(pulse.bell(2, 5), 1.6f);
    EXPECT_EQ(pulse.bell(1, 5), 0.0f);  // exactly half_length away
    EXPECT_EQ(pulse.bell(0, 5), 0.0f);
    // Sample 4 of 11 sits at 0.4, half of the half length from the centre, and gets half the peak.
    EXPECT_FLOAT_EQ((Pulse{0.5f, 0.2f}).bell(4, 11), 1.6f * 0.5f);
    for (std::size_t i = 0; i < 11; ++i) EXPECT_LE((Pulse{0.5f, 0.2f}).bell(i, 11), 1.6f);
    // Only sample 2 is touched; one more on each side.
    EXPECT_EQ(pulse.span(5), (IndexRange{1, 4}));
    EXPECT_EQ((Pulse{-0.5f, 0.2f}).span(11), std::nullopt);
    EXPECT_EQ((Pulse{0.0f, 0.5f}).span(1), std::nullopt);
    EXPECT_EQ((Pulse{0.0f, 0.2f}).span(11), (IndexRange{0, 3}));
}

TEST(RibbonPulse, SamplesSwellWithProgress) {
    const float profile[] = {0.0f, 0.3157967f, 0.65975392f, 0.90936536f, 1.0f,
                             0.90936536f, 0.65975392f, 0.315796524f, 0.0f};
    const PulseSamples half = pulse_samples(0.5f, 1.0f);
    for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(half.half_widths[k], 1.2f * profile[k]) << k;
    EXPECT_EQ(half.along[0], 0.41f);
    // Along starts 0.09 before the progress and steps by 0.0225, so the nine samples span 0.41 to
    // 0.59.
    EXPECT_EQ(half.along[4], (0.5f - 0.09f) + 0.0225f * 4.0f);
    for (const float p : {0.0f, 1.0f}) {
        const PulseSamples s = pulse_samples(p, 3.0f);
        for (const float w : s.half_widths) EXPECT_EQ(w, 0.0f);
        for (const float a : s.along) EXPECT_TRUE(a >= 0.0f && a <= 1.0f);
    }
    std::array<Point, 18> out{};
    const Point line[] = {{0, 0}, {100, 0}};
    // Nine samples per side fill 18 points. Sample 4, at the middle of the 100-long line, sits 1.2
    // above it.
    EXPECT_EQ(pulse_ring(line, 0.5f, 1.0f, out), 18u);
    EXPECT_FLOAT_EQ(out[4].y, 1.2f);
    EXPECT_FLOAT_EQ(out[13].y, -1.2f);
    EXPECT_FLOAT_EQ(out[4].x, 50.0f);
    EXPECT_EQ(pulse_ring({}, 0.5f, 1.0f, out), 18u);
}

TEST(RibbonPulse, ChoiceFollowsTheChance) {
    int chosen = 0;
    for (std::uint32_t i = 0; i < 1000; ++i) {
        EXPECT_FALSE(pulse_chosen(3, i, 0.0f));
        EXPECT_TRUE(pulse_chosen(3, i, 1.5f));
        chosen += pulse_chosen(3, i, 0.3f) ? 1 : 0;
        EXPECT_EQ(pulse_chosen(3, i, 0.3f), pulse_chosen(3, i, 0.3f));
    }
    EXPECT_NEAR(chosen, 300, 60);
}

}  // namespace
