/*
 * Hash-based value noise in one, two and three dimensions. lattice splits a coordinate into an
 * integer cell and a fraction, and hashed values at neighbouring cells are blended with a
 * smoothstep. noise3 blends two noise2 layers whose seeds come from hashing the slice cell.
 */
#include "glimmer/noise.hpp"

#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::noise {
namespace {

struct Lattice {
    std::uint64_t cell;  // the signed cell index as its two's-complement bits
    float frac;
};

// x -1.25 gives cell -2 and frac 0.75. The floor saturates to the int64 range before its bits are
// reused.
Lattice lattice(float x) {
    const float floor = std::floor(x);
    return {static_cast<std::uint64_t>(scalars::saturate<std::int64_t>(floor)), x - floor};
}

// Smoothstep 3f^2 - 2f^3, whose slope is zero at 0 and 1, so cell boundaries show no kinks.
float smooth(float f) { return (f * f) * std::fma(-f, 2.0f, 3.0f); }

float blend(float a, float b, float s) { return std::fma(b - a, s, a); }

}  // namespace

// Maps unit(h) to 2u - 1.
float signed_unit(std::uint64_t h) { return std::fma(unit(h), 2.0f, -1.0f); }

// Blends signed values hashed at cell and cell + 1; the unsigned add wraps at the top cell.
float noise1(std::uint64_t seed, float x) {
    const Lattice l = lattice(x);
    const float y0 = signed_unit(hash({seed, l.cell}));
    const float y1 = signed_unit(hash({seed, l.cell + 1}));
    return blend(y0, y1, smooth(l.frac));
}

// Bilinear blend of unsigned unit values at the four corners, so unlike noise1 the result is not
// recentred.
float noise2(std::uint64_t seed, Point point) {
    const Lattice lx = lattice(point.x);
    const Lattice ly = lattice(point.y);
    auto v = [seed](std::uint64_t i, std::uint64_t j) { return unit(hash({seed, i, j})); };
    const float sx = smooth(lx.frac);
    const float a0 = blend(v(lx.cell, ly.cell), v(lx.cell + 1, ly.cell), sx);
    const float a1 = blend(v(lx.cell, ly.cell + 1), v(lx.cell + 1, ly.cell + 1), sx);
    return blend(a0, a1, smooth(ly.frac));
}

// With a nonzero period the slice cells wrap, so slice period - 1 blends into slice 0 and the
// pattern loops. Each layer is mapped by 2x - 1 before blending.
float noise3(std::uint64_t seed, Point point, const Slice& slice) {
    std::int64_t c0 = slice.cell;
    std::int64_t c1 = static_cast<std::int64_t>(static_cast<std::uint64_t>(slice.cell) + 1);
    if (slice.period && *slice.period != 0) {
        c0 = scalars::rem_euclid(c0, *slice.period);
        c1 = scalars::rem_euclid(c1, *slice.period);
    }
    const float z0 = std::fma(noise2(hash({seed, static_cast<std::uint64_t>(c0)}), point), 2.0f, -1.0f);
    const float z1 = std::fma(noise2(hash({seed, static_cast<std::uint64_t>(c1)}), point), 2.0f, -1.0f);
    return blend(z0, z1, smooth(slice.frac));
}

}  // namespace glimmer::noise
