/*
 * Draws each ribbon's random shape from a seeded hash and turns the shared clocks into the cycle
 * fractions that animate one ribbon. Every parameter hashes the seed, the ribbon index and its own
 * draw number, so the same seed and index always give the same ribbon. Turns::at feeds these into
 * cycles(), with or without a looping period.
 */
#include <cmath>

#include "glimmer/field.hpp"
#include "glimmer/noise.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"

namespace glimmer::field {
namespace {

using scalars::consts::f32::TAU;

// Wraps into [0, 1), moving negatives up by 1: −0.25 becomes 0.75.
float fract32(float v) {
    const float r = std::fmod(v, 1.0f);
    return r < 0.0f ? r + 1.0f : r;
}

}  // namespace

Ribbon Ribbon::make(std::uint64_t seed, std::uint32_t index, std::uint32_t count, std::array<float, 2> length_range,
                    std::array<float, 2> width_range) {
    auto h = [&](std::uint64_t j) { return noise::hash({seed, index, j}); };
    auto u = [&](std::uint64_t j) { return noise::unit(h(j)); };
    Ribbon r;
    for (std::size_t k = 0; k < 4; ++k) r.phases[k] = TAU * u(8 + k);
    // Each ribbon gets its own band of width 1/count and sits within the middle 70% of it, e.g.
    // index 2 of 4 with a draw of 0.5 gives 2.5/4 = 0.625.
    r.slot = static_cast<float>((static_cast<double>(index) + 0.15 + static_cast<double>(0.70000005f) * static_cast<double>(u(1))) /
                                static_cast<double>(count));
    r.lead = u(2);
    r.length = length_range[0] + u(3) * (length_range[1] - length_range[0]);
    r.width = width_range[0] + u(4) * (width_range[1] - width_range[0]);
    r.tilt = 2.0f * u(5) - 1.0f;
    r.speed = 0.7f + 0.59999996f * u(6);
    r.shade = u(7);
    r.swell = 0.75f + 0.5f * u(12);
    r.curl = 0.7f + 0.59999996f * u(14);
    // The sign comes from the low bit of a separate hash, independent of the magnitude's draw; the
    // weave below works the same way.
    if ((h(13) & 1U) == 0) r.curl = -r.curl;
    r.lean = 0.6f * (2.0f * u(15) - 1.0f);
    r.weave = 0.6f + 1.6999999f * u(17);
    if ((h(16) & 1U) == 0) r.weave = -r.weave;
    r.weave_pace = 1.0f + 1.5999999f * u(18);
    r.arm_radius = 0.3f + 0.7f * u(19);
    r.arm_angle = 0.22f * (2.0f * u(20) - 1.0f);
    r.index = index;
    return r;
}

Turns Turns::at(const Ribbon& ribbon, const Moment& moment, const Clocks& clocks, std::optional<double> period,
                double time) {
    // The ribbon travels 2a plus its own length per cycle, so the cycle rate is speed over that
    // distance. E.g. a = 100, length 50, speed 0.7 gives 0.7/250 = 0.0028 cycles per unit time.
    const float a = moment.bounded ? moment.extent : moment.extent + moment.margin;
    const float distance = 2.0f * a + ribbon.length;
    const double travel_rate = static_cast<double>(ribbon.speed) / static_cast<double>(distance);
    const double curl = std::fabs(static_cast<double>(ribbon.curl));
    Turns t;
    // The lead shifts each ribbon along its path, and fract32 wraps the sum back into [0, 1).
    t.travel = fract32(cycles(clocks.travel, period, time, travel_rate) + ribbon.lead);
    t.wave = cycles(clocks.wave, period, time, 1.0);
    t.flutter = cycles(clocks.flutter, period, time, 1.0);
    t.spin = cycles(clocks.spin, period, time, 1.0);
    // The rate grows with the curl's size, and the curl's sign sets the direction.
    t.ripple = scalars::signum(ribbon.curl) * cycles(clocks.drift, period, time, 0.33 * curl);
    // The drift clock drives each of these turns at its own rate.
    t.throb = cycles(clocks.drift, period, time, 0.11);
    t.bend = cycles(clocks.drift, period, time, 0.1);
    t.swing = cycles(clocks.drift, period, time, 0.14);
    t.gust_x = cycles(clocks.drift, period, time, 0.13);
    t.gust_y = cycles(clocks.drift, period, time, 0.175);
    t.twist = cycles(clocks.drift, period, time, 0.16);
    return t;
}

}  // namespace glimmer::field
