/*
 * Checks the looping helper glimmer::cycles and the field's ribbons: how Ribbon::make draws a
 * ribbon from its keys, how Turns::at derives its motion, and how a Moment counts, lays out and
 * moves a ribbon's samples. `calm()` builds the Moment that the sample and placement tests start
 * from and then adjust.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "clocks.hpp"
#include "glimmer/field.hpp"

namespace {

using glimmer::Point;
using glimmer::ribbon::Sample;
using glimmer_test::Linear;
using namespace glimmer::field;

TEST(Cycles, LoopsOverAPeriod) {
    const Linear plain(1.0);
    // Without a period the result is the fraction of clock time × the last argument: 3 × 0.5 = 1.5
    // leaves 0.5, and -0.25 × 0.5 = -0.125 wraps to 0.875.
    EXPECT_EQ(glimmer::cycles(plain, std::nullopt, 3.0, 0.5), 0.5f);
    EXPECT_EQ(glimmer::cycles(plain, std::nullopt, -0.25, 0.5), 0.875f);
    // 2.6 cycles per period round to 3, so the loop closes exactly.
    const Linear fast(1.3);
    EXPECT_EQ(glimmer::cycles(fast, 2.0, 0.5, 1.0), glimmer::cycles(fast, 2.0, 2.5, 1.0));
    // At the period's end the loop is back at 0 and just before it nearly 1. A still clock or a
    // zero multiplier stays at 0.
    EXPECT_EQ(glimmer::cycles(fast, 2.0, 2.0, 1.0), 0.0f);
    EXPECT_GT(glimmer::cycles(fast, 2.0, 2.0 - 1e-9, 1.0), 0.999f);
    EXPECT_EQ(glimmer::cycles(Linear(0.0), 2.0, 1.0, 1.0), 0.0f);
    EXPECT_EQ(glimmer::cycles(fast, 2.0, 1.0, 0.0), 0.0f);
    // Totals of ±0.5 round away from zero: one cycle per period, either way round.
    EXPECT_FLOAT_EQ(glimmer::cycles(Linear(0.25), 2.0, 0.5, 1.0), 0.25f);
    // Worked: 0.25 × 2 = 0.5 rounds to one cycle, so time 0.5 is a quarter of the period, 0.25,
    // and the backward clock wraps to 0.75.
    EXPECT_FLOAT_EQ(glimmer::cycles(Linear(-0.25), 2.0, 0.5, 1.0), 0.75f);  // backwards
}

TEST(FieldRibbon, IsAPureFunctionOfItsKeys) {
    const Ribbon a = Ribbon::make(11, 2, 5, {10, 20}, {1, 2});
    const Ribbon b = Ribbon::make(11, 2, 5, {10, 20}, {1, 2});
    // The same keys give byte-for-byte equal ribbons, and a different index moves the slot.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(Ribbon)), 0);
    EXPECT_NE(a.slot, Ribbon::make(11, 3, 5, {10, 20}, {1, 2}).slot);
    for (std::uint32_t i = 0; i < 5; ++i) {
        const Ribbon r = Ribbon::make(11, i, 5, {10, 20}, {1, 2});
        // The slot stays in the middle 70 % of the ribbon's 1/count band: for i = 2 of 5, from
        // 0.43 up to 0.57.
        EXPECT_GE(r.slot, (static_cast<float>(i) + 0.15f) / 5);
        EXPECT_LT(r.slot, (static_cast<float>(i) + 0.85f) / 5);
        EXPECT_GE(r.length, 10.0f);
        EXPECT_LE(r.length, 20.0f);
        EXPECT_GE(std::fabs(r.curl), 0.7f);
        EXPECT_EQ(r.index, i);
    }
}

TEST(FieldTurns, RippleTakesTheCurlsSign) {
    const Linear clock(1.0);
    const Clocks clocks{clock, clock, clock, clock, clock};
    Moment m;
    m.extent = 100;
    m.margin = 10;
    for (std::uint32_t i = 0; i < 8; ++i) {
        Ribbon r = Ribbon::make(5, i, 8, {10, 20}, {1, 2});
        // Forcing the curl negative must give a ripple in (-1, 0].
        r.curl = -std::fabs(r.curl);
        const Turns t = Turns::at(r, m, clocks, std::nullopt, 1.7);
        EXPECT_LE(t.ripple, 0.0f);
        EXPECT_GT(t.ripple, -1.0f);
        EXPECT_FLOAT_EQ(t.wave, 0.7f);
        EXPECT_FLOAT_EQ(t.throb, 0.187f);
        const float expected_travel = std::fmod(r.speed / (220.0f + r.length) * 1.7f + r.lead, 1.0f);
        EXPECT_NEAR(t.travel, expected_travel, 1e-5f);
    }
}

Moment calm() {
    Moment m;
    m.origin = {100, 50};
    m.extent = 80;
    m.spread = 30;
    m.centre = {100, 50};
    m.margin = 20;
    m.wavelength = 40;
    m.spacing = 4;
    m.reach = 120;
    return m;
}

TEST(FieldSamples, CountsAndBounds) {
    // Counts have a floor of 7 and a cap of 513. sample_count(10, 1) gives 11, and a NaN ratio
    // gives 1.
    EXPECT_EQ(sample_count(0, 1), 7u);
    EXPECT_EQ(sample_count(10000, 1), 513u);
    EXPECT_EQ(sample_count(10, 1), 11u);
    EXPECT_EQ(sample_count(0, 0), 1u);  // a NaN ratio
    EXPECT_NEAR(reach({100, 50}, {0, 0}), 111.80340f, 1e-4f);
    // Zero distance gives a reach of 1 rather than 0.
    EXPECT_EQ(reach({0, 0}, {0, 0}), 1.0f);
    const Sample thin[] = {{{5, 5}, 0.01f}, {{6, 5}, 0.005f}};
    EXPECT_FALSE(visible(thin, {10, 10}));
    const Sample shown[] = {{{5, 5}, 1.0f}, {{-0.5f, 5}, 1.0f}};
    // A point half a unit outside the 10 × 10 area still counts while the other is inside. A NaN
    // point or no samples make the ribbon invisible.
    EXPECT_TRUE(visible(shown, {10, 10}));
    const Sample broken[] = {{{5, 5}, 1.0f}, {{std::nanf(""), 5}, 1.0f}};
    EXPECT_FALSE(visible(broken, {10, 10}));
    EXPECT_FALSE(visible({}, {10, 10}));
}

TEST(FieldSamples, StillRibbonsLieOnTheirAxis) {
    const Moment m = calm();
    Ribbon r = Ribbon::make(3, 1, 4, {12, 12}, {2, 2});
    Turns t;
    t.travel = 0.5f;
    // The stale sample must be replaced, not appended to.
    std::vector<Sample> out{{{9, 9}, 9}};
    m.samples(r, t, out);
    ASSERT_EQ(out.size(), 7u);  // 12 / 4 = 3 steps, raised to 6
    EXPECT_EQ(out.front().half_width, 0.0f);
    EXPECT_EQ(out.back().half_width, 0.0f);
    EXPECT_GT(out[3].half_width, 0.0f);
    const Point axis = out.back().position - out.front().position;
    for (const Sample& s : out) {
        const Point d = s.position - out.front().position;
        // A zero cross product with the end-to-end axis means every sample lies on one straight
        // line.
        EXPECT_NEAR(d.x * axis.y - d.y * axis.x, 0.0f, 1e-3f);
    }
    // With no fan and travel 0 the head sits at the band's outer end, faded out.
    r.tilt = 0;
    t.travel = 0;
    m.samples(r, t, out);
    EXPECT_NEAR(out.back().position.x, 100 - 100, 1e-4f);
    for (const Sample& s : out) EXPECT_EQ(s.half_width, 0.0f);
}

TEST(FieldPlace, PullWindAndSpiral) {
    Moment m = calm();
    const Ribbon r = Ribbon::make(3, 1, 4, {12, 12}, {2, 2});
    const Turns t;
    const Spot spot{r, t, {1, 0}, {0, 1}, 0.5f, 0.5f};
    EXPECT_EQ(m.place(Flow::Still, {3, 4}, spot), (Point{3, 4}));
    m.pull_strength = 1e9f;
    m.pull_radius = 10;
    EXPECT_EQ(m.place(Flow::Pull, m.centre, spot), m.centre);
    const Point pulled = m.place(Flow::Pull, {200, 50}, spot);
    // Worked: 85 % of the 100 from x = 200 to the centre at 100 is 85, leaving 115.
    EXPECT_NEAR(pulled.x, 115.0f, 1e-3f);  // 85 % of the way
    const Point nan{std::nanf(""), 1};
    const Point kept = m.place(Flow::Pull, nan, spot);
    EXPECT_TRUE(std::isnan(kept.x));
    for (const float k : {0.0f, -3.0f}) {
        m.wind_strength = k;
        EXPECT_EQ(m.place(Flow::Wind, {3, 4}, spot), (Point{3, 4}));
    }
    m.wind_strength = 5;
    m.wind_scale = 100;
    EXPECT_NE(m.place(Flow::Wind, {3, 4}, spot), (Point{3, 4}));

    m.spiral_level = 1;
    m.spiral_radius = 50;
    m.spiral_twist = 0.5f;
    m.arms = 0;
    Moment one = m;
    one.arms = 1;
    EXPECT_EQ(m.place(Flow::Spiral, {3, 4}, spot), one.place(Flow::Spiral, {3, 4}, spot));
    // Opposite curls turn opposite ways with spin.
    Turns spun;
    spun.spin = 0.1f;
    Ribbon left = r;
    left.curl = -std::fabs(r.curl);
    Ribbon right = r;
    right.curl = std::fabs(r.curl);
    const Point still = m.place(Flow::Spiral, {3, 4}, {r, t, {1, 0}, {0, 1}, 0.5f, 0.5f});
    const Point l = m.place(Flow::Spiral, {3, 4}, {left, spun, {1, 0}, {0, 1}, 0.5f, 0.5f});
    const Point rr = m.place(Flow::Spiral, {3, 4}, {right, spun, {1, 0}, {0, 1}, 0.5f, 0.5f});
    const auto cross = [&](Point p) {
        const Point a = still - m.centre;
        const Point b = p - m.centre;
        return a.x * b.y - a.y * b.x;
    };
    // Opposite signs of the cross product about the centre mean the two curls turned the point
    // opposite ways from the unspun position.
    EXPECT_LT(cross(l) * cross(rr), 0.0f);
}

}  // namespace
