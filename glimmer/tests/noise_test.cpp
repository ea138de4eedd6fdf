/*
 * Checks the hashing, random draws and value noise. hash chains its keys in order, Draws turns a
 * 32-bit key into a stream of bits and floats, and noise1, noise2 and noise3 read hashed lattice
 * values and blend between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "glimmer/noise.hpp"

namespace {

using namespace glimmer::noise;

TEST(NoiseHash, ChainsKeysFromTheGoldenIncrement) {
    EXPECT_EQ(hash({}), 0x9E3779B97F4A7C15ULL);
    // One key is xor-ed into the advanced start state and then mixed. Swapping the keys changes
    // the result.
    EXPECT_EQ(hash({5}), mix64(0x3C6EF372FE94F82AULL ^ 5));
    EXPECT_EQ(hash({5}), 0xC097314D939736F8ULL);
    EXPECT_EQ(hash({1, 2, 3}), 0xD306214C1FE59365ULL);
    EXPECT_NE(hash({1, 2}), hash({2, 1}));
}

TEST(NoiseDraws, FirstDrawAdvancesFromTheKey) {
    EXPECT_EQ(key32(0, 0, 0), 0x9C086F95U);
    Draws d(key32(0, 0, 0));
    EXPECT_EQ(d.next_bits(), 0xCD4391CDU);
    Draws again(key32(0, 0, 0));
    // next keeps the top 24 bits of the draw and divides by 2^24, so it lies in [0, 1).
    EXPECT_EQ(again.next(), static_cast<float>(0xCD4391CDU >> 8) / 16777216.0f);
}

TEST(Noise1, MatchesLatticeValuesAndBlends) {
    struct Case {
        float x;
        float expected;
    };
    const Case cases[] = {{0.0f, -0.26904296875f}, {2.5f, -0.3845367431640625f}, {-1.25f, -0.16944599151611328f}};
    for (const auto& c : cases) EXPECT_EQ(noise1(7, c.x), c.expected) << c.x;
    // At an integer the lattice value itself; halfway the mean of two.
    EXPECT_EQ(noise1(7, 3.0f), signed_unit(hash({7, 3})));
    // Negative cells enter the hash as their two's-complement unsigned value.
    const float a = signed_unit(hash({7, static_cast<std::uint64_t>(-4)}));
    const float b = signed_unit(hash({7, static_cast<std::uint64_t>(-3)}));
    EXPECT_FLOAT_EQ(noise1(7, -3.5f), (a + b) * 0.5f);
    EXPECT_TRUE(std::isnan(noise1(7, std::numeric_limits<float>::quiet_NaN())));
}

TEST(Noise2, IsUnitValuedOnTheLattice) {
    EXPECT_EQ(noise2(7, {0.5f, 0.25f}), 0.294175386428833f);
    EXPECT_EQ(noise2(7, {3.0f, -2.0f}), 0.426300048828125f);
    EXPECT_EQ(noise2(7, {3.0f, -2.0f}), unit(hash({7, 3, static_cast<std::uint64_t>(-2)})));
    for (int i = -20; i < 20; ++i) {
        const float v = noise2(11, {static_cast<float>(i) * 0.37f, static_cast<float>(i) * -0.61f});
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
}

TEST(Noise3, BlendsIndependentSlicesAndWrapsPeriods) {
    const glimmer::Point p{1.3f, -0.7f};
    // With no period and blend 0 the result is the slice's noise2, mapped from [0, 1) to [-1, 1)
    // by × 2 − 1.
    EXPECT_EQ(noise3(9, p, {std::nullopt, 4, 0.0f}), std::fma(noise2(hash({9, 4}), p), 2.0f, -1.0f));
    // With period 5, cells 4 and -1 are the same slice, and 4 blends into 0.
    EXPECT_EQ(noise3(9, p, {5, 4, 0.0f}), noise3(9, p, {5, -1, 0.0f}));
    // Period 5 wraps cell 4's next neighbour to 0. Without a period that neighbour stays 5, so the
    // values differ.
    EXPECT_EQ(noise3(9, p, {5, 4, 1.0f}), noise3(9, p, {5, 0, 0.0f}));
    EXPECT_NE(noise3(9, p, {std::nullopt, 4, 1.0f}), noise3(9, p, {std::nullopt, 0, 0.0f}));
    // A zero period counts as none; an extreme cell with period -1 is sound.
    EXPECT_EQ(noise3(9, p, {0, 4, 0.3f}), noise3(9, p, {std::nullopt, 4, 0.3f}));
    EXPECT_TRUE(std::isfinite(noise3(9, p, {-1, std::numeric_limits<std::int64_t>::max(), 0.5f})));
}

}  // namespace
