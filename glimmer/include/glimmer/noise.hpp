#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "glimmer/point.hpp"

// Keyed hashing and value noise. Every random choice of the library is a pure
// function of a seed and a few integer keys, so an effect looks the same each
// time it is drawn with the same arguments. Integer arithmetic wraps.
namespace glimmer::noise {

// The third coordinate of noise3: a time cell and the blend toward the next.
struct Slice {
    std::optional<std::int64_t> period;  // cells wrap with this period when present
    std::int64_t cell = 0;
    float frac = 0.0f;  // never clamped
};

inline constexpr std::uint64_t GOLDEN64 = 0x9E3779B97F4A7C15ULL;

// The SplitMix64 finaliser.
constexpr std::uint64_t mix64(std::uint64_t z) {
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9ULL;
    z ^= z >> 27;
    z *= 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return z;
}

// A chain over the keys: h = G, then h = mix64((h + G) ^ k) per key.
constexpr std::uint64_t hash(std::span<const std::uint64_t> keys) {
    std::uint64_t h = GOLDEN64;
    for (const std::uint64_t k : keys) h = mix64((h + GOLDEN64) ^ k);
    return h;
}
constexpr std::uint64_t hash(std::initializer_list<std::uint64_t> keys) {
    return hash(std::span<const std::uint64_t>(keys.begin(), keys.size()));
}

// The top 16 bits of a hash as a float in [0, 1).
constexpr float unit(std::uint64_t h) { return static_cast<float>(h >> 48) * (1.0f / 65536.0f); }
// unit mapped to [-1, 1) with one fused multiply-add.
float signed_unit(std::uint64_t h);

// A 32-bit finaliser and the key of a 32-bit draw stream.
constexpr std::uint32_t mix32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352DU;
    x ^= x >> 15;
    x *= 0x846CA68BU;
    x ^= x >> 16;
    return x;
}
constexpr std::uint32_t key32(std::uint32_t seed, std::uint32_t stream, std::uint32_t index) {
    return mix32(mix32(seed ^ 0x9E3779B9U) ^ ((stream + 1U) * 0xC2B2AE35U) ^ (index * 0x85EBCA6BU));
}

// A draw stream: each draw advances the state first, so the first draw is
// already one step past the key.
class Draws {
public:
    constexpr explicit Draws(std::uint32_t key) : state_(key) {}
    constexpr std::uint32_t next_bits() {
        state_ = mix32(state_ + 0x6D2B79F5U);
        return state_;
    }
    // The next draw as a float in [0, 1) with 24 bits.
    constexpr float next() { return static_cast<float>(next_bits() >> 8) * (1.0f / 16777216.0f); }

private:
    std::uint32_t state_;
};

// Value noise along one coordinate, in [-1, 1).
float noise1(std::uint64_t seed, float x);
// Value noise over two coordinates, in [0, 1).
float noise2(std::uint64_t seed, Point point);
// Two slices of noise2 blended along a third, optionally periodic, coordinate;
// in [-1, 1). A period of 0 counts as no period.
float noise3(std::uint64_t seed, Point point, const Slice& slice);

}  // namespace glimmer::noise
