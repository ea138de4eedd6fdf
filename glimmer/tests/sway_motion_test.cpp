/*
 * Tests glimmer::sway and glimmer::motion. In sway, Field::make builds an optional field from four
 * numbers and a Travel that sway::travel derives from a clock. In motion, free functions place
 * specks, swirls and wind-bent paths. The checks pin the rejections and clamps in make, how travel
 * loops within a period, and the amplitude bound and periodicity of Field offsets. They also pin
 * the ranges and determinism of the motion outputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "clocks.hpp"
#include "glimmer/motion.hpp"
#include "glimmer/sway.hpp"

namespace {

using glimmer::Point;
using glimmer_test::Linear;
namespace sway = glimmer::sway;
namespace motion = glimmer::motion;

TEST(SwayField, MakeStepAndPieces) {
    // make rejects an amplitude of zero, of less than zero, or as small as 1e-50, but accepts
    // 1e-30.
    const sway::Travel still{0.0, std::nullopt};
    EXPECT_FALSE(sway::Field::make(0, 24, 0, 1, still));
    EXPECT_FALSE(sway::Field::make(-1, 24, 0, 1, still));
    EXPECT_FALSE(sway::Field::make(1e-50, 24, 0, 1, still));
    EXPECT_TRUE(sway::Field::make(1e-30, 24, 0, 1, still));
    // A second argument of 0.25 still gives scale 1, and detail is held to [0, 1]: 3 becomes 1 and
    // -1 becomes 0.
    EXPECT_EQ(sway::Field::make(1, 0.25, 3, 1, still)->scale, 1.0f);
    EXPECT_EQ(sway::Field::make(1, 0.25, 3, 1, still)->detail, 1.0f);
    EXPECT_EQ(sway::Field::make(1, 24, -1, 1, still)->detail, 0.0f);
    // step rises with the second argument and falls with detail: 2 at (24, 0), 1.5 at (24, 0.5), 8
    // at (240, 0).
    EXPECT_EQ(sway::Field::make(1, 24, 0, 1, still)->step(), 2.0f);
    EXPECT_EQ(sway::Field::make(1, 24, 0.5, 1, still)->step(), 1.5f);
    EXPECT_EQ(sway::Field::make(1, 240, 0, 1, still)->step(), 8.0f);
    const auto fine = sway::Field::make(1, 24, 0.5, 1, still);
    // pieces gives 1 for a length of 0, caps at 512, rounds 3.1 down to 3, and gives 0 for NaN.
    EXPECT_EQ(fine->pieces(0), 1);
    EXPECT_EQ(fine->pieces(10000), 512);
    EXPECT_EQ(fine->pieces(3.1f), 3);
    EXPECT_EQ(fine->pieces(std::nanf("")), 0);
}

TEST(SwayTravel, LoopsWholeCellsPerPeriod) {
    const Linear slow(0.7);
    // With period 2, loops is 2 and travelled is 11; Linear(0) leaves the start of 3 unchanged;
    // without a period, loops is empty and travelled is 2.4.
    const sway::Travel looped = sway::travel(slow, 10.0, 2.0, 1.0);
    EXPECT_EQ(looped.loops, 2);
    EXPECT_DOUBLE_EQ(looped.travelled, 11.0);
    const sway::Travel stopped = sway::travel(Linear(0), 3.0, 2.0, 1.0);
    EXPECT_EQ(stopped.loops, 2);
    EXPECT_EQ(stopped.travelled, 3.0);
    const sway::Travel free = sway::travel(slow, 1.0, std::nullopt, 2.0);
    EXPECT_FALSE(free.loops);
    EXPECT_DOUBLE_EQ(free.travelled, 2.4);
    // The field carries the Travel's period into both layers: none when free (cells 2 and 4), and
    // 2 coarse and 4 fine when looped.
    const auto field = sway::Field::make(1, 24, 0.5, 1, free);
    EXPECT_FALSE(field->coarse.period);
    EXPECT_EQ(field->coarse.cell, 2);
    EXPECT_EQ(field->fine.cell, 4);
    const auto wrapped = sway::Field::make(1, 24, 0.5, 1, looped);
    EXPECT_EQ(wrapped->coarse.period, 2);
    EXPECT_EQ(wrapped->fine.period, 4);
}

TEST(SwayField, MovesWithinItsAmplitudeAndRepeats) {
    const Linear clock(1.3);
    // Builds the field for clock time t with travel period 4.0, so t and t + 4 must give identical
    // offsets.
    const auto at = [&](double t) { return *sway::Field::make(2, 30, 0, 9, sway::travel(clock, 0, 4.0, t)); };
    const sway::Field f = at(1.25);
    for (int i = 0; i < 50; ++i) {
        const Point p{static_cast<float>(i) * 7.3f, static_cast<float>(i) * -3.1f};
        const Point m = f.moved(p);
        // Each point moves by at most the amplitude 2 on either axis.
        EXPECT_LE(std::fabs(m.x - p.x), 2.0f);
        EXPECT_LE(std::fabs(m.y - p.y), 2.0f);
        EXPECT_EQ(f.offset(p), at(5.25).offset(p));  // one period later
    }
    // A quarter unit later the offset differs, so the field does move within a period.
    EXPECT_NE(f.offset({3, 4}), at(1.5).offset({3, 4}));
}

TEST(Motion, TrailHalfOrbitSpiralScatter) {
    // trail_half is 0 for non-positive input, and both 1 and 5 give 2 with a second argument of 4.
    EXPECT_EQ(motion::trail_half(0, 4), 0.0f);
    EXPECT_EQ(motion::trail_half(-1, 4), 0.0f);
    EXPECT_EQ(motion::trail_half(1, 4), 2.0f);
    EXPECT_EQ(motion::trail_half(5, 4), 2.0f);

    // Speck 0 of 3 sits at x 0 with negative y, and speck 1 lies past 0.9 on +x; with the last two
    // arguments 0.7 and 1, the third argument 0 or 1 leaves speck 0 in place.
    const auto top = motion::orbit(3, 0, 4, 0, 0);
    EXPECT_EQ(top.offset.x, 0.0f);
    EXPECT_LT(top.offset.y, -0.9f);
    EXPECT_GT(motion::orbit(3, 1, 4, 0, 0).offset.x, 0.9f);
    EXPECT_EQ(motion::orbit(3, 0, 0, 0.7f, 1).offset, motion::orbit(3, 0, 1, 0.7f, 1).offset);

    // Find the time at which speck 0 of a spiral starts its run.
    for (int k = 0; k < 100; ++k) {
        const float t = static_cast<float>(k) * 0.05f;
        const auto s = motion::spiral(5, 0, 1, t, 2, 1.5f, false);
        // Distance from the centre follows size: radius = size / 0.045 × 2 − 1, so size 0.045 puts
        // a speck at radius 1.
        EXPECT_NEAR(std::hypot(s.offset.x, s.offset.y), s.size / 0.045f * 2 - 1, 1e-4f);
        EXPECT_GE(s.alpha, 0.0f);
    }
    // Inward and outward runs mirror each other: their radii at the same time add to 1.
    const auto in = motion::spiral(5, 0, 1, 0.3f, 2, 1.5f, true);
    const auto out = motion::spiral(5, 0, 1, 0.3f, 2, 1.5f, false);
    EXPECT_NEAR(std::hypot(in.offset.x, in.offset.y) + std::hypot(out.offset.x, out.offset.y), 1.0f, 1e-5f);

    for (std::uint32_t i = 0; i < 100; ++i) {
        // scatter returns the same offset for the same inputs, stays within 1 + 0.0425 of the
        // centre, and keeps size at least 0.025 and alpha at most 1.
        const auto s = motion::scatter(2, i, 3.5f);
        EXPECT_EQ(s.offset, motion::scatter(2, i, 3.5f).offset);
        EXPECT_LE(std::hypot(s.offset.x, s.offset.y), 1.0f + 0.0425f);
        EXPECT_GE(s.size, 0.025f);
        EXPECT_LE(s.alpha, 1.0f);
    }
}

TEST(Motion, SwirlAndWind) {
    // Every point of this swirl lies on the unit circle.
    for (const Point p : motion::swirl(0, 3, 0.4f, 1, 2, 1)) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0f, 1e-6f);
    // With these arguments all 24 points lie on +x, from 0.2 out to 1.
    const auto spoke = motion::swirl(1, 4, 0, 0.2f, 0, 0);
    for (const Point p : spoke) EXPECT_NEAR(p.y, 0.0f, 1e-6f);  // a quarter turn: along +x
    EXPECT_NEAR(spoke[0].x, 0.2f, 1e-6f);
    EXPECT_NEAR(spoke[23].x, 1.0f, 1e-6f);

    std::vector<Point> out{{1, 1}};
    // wind clears its output first: an empty path leaves it empty, and a single point comes back
    // unchanged.
    motion::wind({}, 1, 2, 0, out);
    EXPECT_TRUE(out.empty());
    const Point one[] = {{3, 4}};
    motion::wind(one, 1, 2, 0.5f, out);
    EXPECT_EQ(out, (std::vector<Point>{{3, 4}}));
    std::vector<Point> line;
    for (int i = 0; i < 100; ++i) line.push_back({static_cast<float>(i), 0});
    // A 100-point line comes back as 64 points, with both ends kept and interior points pushed off
    // the line.
    motion::wind(line, 5, 2, 1.0f, out);
    ASSERT_EQ(out.size(), 64u);
    EXPECT_EQ(out.front(), line.front());
    EXPECT_EQ(out.back(), line.back());
    EXPECT_NE(out[20].y, 0.0f);
}

}  // namespace
