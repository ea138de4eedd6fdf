/*
 * Checks how a mana streak takes its lane, length, gain and spiral arm from its keys and layer,
 * and how its spiral weight, centre line and tapered half width respond to their inputs.
 * Mana::spiral clamps its input into [0, 1].
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "glimmer/mana.hpp"

namespace {

using glimmer::Point;
using namespace glimmer::mana;

TEST(ManaStreak, DrawsItsCharacterFromTheSeed) {
    const Layer& layer = LAYERS[1];
    const Streak a = Streak::make(4, 1, layer, 0);
    const Streak again = Streak::make(4, 1, layer, 0);
    EXPECT_EQ(std::memcmp(&a, &again, sizeof(Streak)), 0);
    for (std::uint32_t i = 0; i < layer.count; ++i) {
        const Streak s = Streak::make(4, 1, layer, i);
        const float n = static_cast<float>(layer.count);
        // Lanes spread the layer's count over [-0.7, 0.7], each kept in the middle 70 % of its
        // band.
        EXPECT_GE(s.lane, 1.4f * (static_cast<float>(i) + 0.15f) / n - 0.7f - 1e-6f);
        EXPECT_LT(s.lane, 1.4f * (static_cast<float>(i) + 0.85f) / n - 0.7f + 1e-6f);
        EXPECT_GE(s.length, layer.length.min);
        EXPECT_LE(s.length, layer.length.max);
        EXPECT_EQ(s.gain, layer.gain);
    }
    // Three spiral arms 120 degrees apart; streak 3 returns near arm 0.
    const float arm0 = a.vortex_angle - layer.angle;
    const float arm1 = Streak::make(4, 1, layer, 1).vortex_angle - layer.angle;
    const float arm3 = Streak::make(4, 1, layer, 3).vortex_angle - layer.angle;
    EXPECT_NEAR(arm1 - arm0, 2.0943952f, 0.45f);
    EXPECT_NEAR(arm3, arm0, 0.45f);
}

TEST(ManaStreak, SpiralWeight) {
    Streak s = Streak::make(4, 2, LAYERS[2], 3);
    s.lane = 0.35f;
    // The weight is 0 at or below 0, and just under 0.2 / 1.4 for lane 0.35. It reaches the full
    // gain at 2.
    EXPECT_EQ(s.shaped_weight(0.0f), 0.0f);
    EXPECT_EQ(s.shaped_weight(-1.0f), 0.0f);
    EXPECT_EQ(s.shaped_weight(0.2f / 1.4f - 0.01f), 0.0f);
    EXPECT_EQ(s.shaped_weight(2.0f), s.gain);
    s.gain = 0.0f;
    EXPECT_EQ(s.shaped_weight(2.0f), 0.0f);
}

TEST(ManaStreak, CentreLineIsATravellingWaveWhenCalm) {
    const Streak s = Streak::make(7, 0, LAYERS[0], 2);
    std::array<Point, CENTRE_POINTS> out;
    s.centre(1.5f, 0.0f, 0.0f, out);
    // The calm line runs exactly one streak length from its first to its last point and stays
    // within the wave height of its lane.
    EXPECT_NEAR(out[21].x - out[0].x, s.length, 1e-5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].y, s.lane, s.wave + 0.0051f) << i;
    }
    // A stirred streak moves; spiral at 0 leaves it alone whatever the gain.
    std::array<Point, CENTRE_POINTS> calm;
    // With the second argument at 0, the third, here -0.5, has no effect.
    s.centre(1.5f, 0.0f, -0.5f, calm);
    EXPECT_EQ(calm, out);
}

TEST(ManaStreak, HalfWidthIsATaperedBand) {
    const Streak s = Streak::make(7, 1, LAYERS[1], 4);
    EXPECT_EQ(s.half_width(0.0f, 2.0f, 0.0f, 0.5f), 0.0f);
    EXPECT_EQ(s.half_width(1.0f, 2.0f, 0.0f, 0.5f), 0.0f);
    // The third argument has no effect here: 0 and 123 give the same width.
    EXPECT_EQ(s.half_width(0.4f, 2.0f, 0.0f, 0.5f), s.half_width(0.4f, 2.0f, 123.0f, 0.5f));
    EXPECT_LE(s.half_width(0.5f, 2.0f, 0.0f, 0.0f), s.width * 0.5f * 1.35f);
    EXPECT_EQ(Mana::spiral(-1.0f), 0.0f);
    EXPECT_EQ(Mana::spiral(0.5f), 0.5f);
    EXPECT_EQ(Mana::spiral(2.0f), 1.0f);
}

}  // namespace
