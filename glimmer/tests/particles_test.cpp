/*
 * Checks the particle timing curves and the seeded sparks and motes. Each spark returns its offset
 * and its age fraction, sparks respawn when their age wraps, and motes wobble about a fixed home.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "glimmer/particles.hpp"

namespace {

using namespace glimmer::particles;

TEST(Particles, BurstTiming) {
    EXPECT_TRUE(burst_alive(0.0f));
    EXPECT_FALSE(burst_alive(1.17f));
    EXPECT_FALSE(burst_alive(-0.01f));
    EXPECT_EQ(burst_flash(0.0f), 1.0f);
    // The flash falls linearly from 1 to 0 over the first 0.25, so the halfway point 0.125 gives
    // 0.5.
    EXPECT_EQ(burst_flash(0.125f), 0.5f);
    EXPECT_EQ(burst_flash(0.25f), 0.0f);
    EXPECT_EQ(burst_flash(1.0f), 0.0f);
    EXPECT_EQ(spark_alpha(0.0f), 1.0f);
    EXPECT_EQ(spark_alpha(1.5f), 0.0f);
    EXPECT_EQ(spark_whiten(0.5f), 0.0f);
    // Whitening fits 1 − 2 × age: 0.25 gives 0.5, and 0.5 gives 0.
    EXPECT_EQ(spark_whiten(0.25f), 0.5f);
}

TEST(Particles, SparksStartAtTheCentreAndStayNear) {
    for (std::uint32_t i = 0; i < 50; ++i) {
        EXPECT_EQ(spark_offset(4, i, 0.0f).x, 0.0f);
        EXPECT_EQ(spark_offset(4, i, 0.0f).y, 0.0f);
        EXPECT_LT(std::fabs(spark_offset(4, i, 30.0f).x), 1.0f);
        const auto b = burst_spark(4, i, 0.0f);
        // Element 2 is the spark's age fraction, which is 0 at birth.
        EXPECT_EQ(b[0], 0.0f);
        EXPECT_EQ(b[1], 0.0f);
        EXPECT_EQ(b[2], 0.0f);
        // Every burst spark is over by 1.17 s.
        EXPECT_GE(burst_spark(4, i, 1.17f)[2], 1.0f);
        EXPECT_LT(burst_spark(4, i, 0.62f)[2], 1.0f);
    }
}

TEST(Particles, RespawningSparksAreContinuousWithinALife) {
    const auto a = spark(2, 5, 3.0f);
    EXPECT_EQ(a, spark(2, 5, 3.0f));
    EXPECT_GE(a[2], 0.0f);
    EXPECT_LT(a[2], 1.0f);
    // Step through time: small moves within a life, a jump where the age wraps.
    int jumps = 0;
    auto prev = spark(2, 5, 0.0f);
    for (int k = 1; k < 600; ++k) {
        const auto now = spark(2, 5, static_cast<float>(k) * 0.005f);
        const float moved = std::hypot(now[0] - prev[0], now[1] - prev[1]);
        // A fall in the age fraction marks a respawn, where a jump is allowed. Otherwise a 0.005
        // step must move less than 0.02.
        if (now[2] < prev[2]) {
            ++jumps;
        } else {
            EXPECT_LT(moved, 0.02f) << k;
        }
        prev = now;
    }
    // Three seconds of stepping must cover at least two lives.
    EXPECT_GE(jumps, 2);
}

TEST(Particles, MotesWobbleAroundTheirHome) {
    int bright = 0;
    for (std::uint32_t i = 0; i < 400; ++i) {
        const MoteState m = mote(8, i, 1.0f);
        EXPECT_GE(m.size, 0.006f);
        EXPECT_LT(m.size, 0.013f);
        bright += m.bright ? 1 : 0;
        const auto start = mote_offset(8, i, 0.0f);
        const auto later = mote_offset(8, i, 4.0f);
        // At time 4 each mote is back at its time-0 offset.
        EXPECT_NEAR(later.x, start.x, 1e-5f);
        EXPECT_NEAR(later.y, start.y, 1e-5f);
        EXPECT_LE(std::fabs(start.x), 1.03f);
        EXPECT_LE(std::fabs(start.y), 0.471f);
    }
    EXPECT_NEAR(bright, 200, 40);
}

}  // namespace
