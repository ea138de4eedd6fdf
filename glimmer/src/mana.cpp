/*
 * Builds the streaks of a mana layer and their centrelines and widths over time. Streak::make
 * draws twenty values from a stream keyed by seed, layer and index and maps them into the layer's
 * ranges. Streak::centre lays the points out as a scrolling wave, then stirs them with swirls near
 * the origin. It then pulls them toward a log spiral by shaped_weight, and half_width uses the
 * same weight to narrow the streak.
 */
#include "glimmer/mana.hpp"

#include <cmath>

#include "glimmer/noise.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"

namespace glimmer::mana {
namespace {

using scalars::consts::f32::TAU;
using scalars::consts::f32::PI;

// d = 0 gives min, 1 gives max.
float lerp(const Range& r, float d) { return r.min + (r.max - r.min) * d; }

}  // namespace

Streak Streak::make(std::uint32_t seed, std::uint32_t layer, const Layer& record, std::uint32_t index) {
    noise::Draws draws(noise::key32(seed, layer, index));
    std::array<float, 21> d{};
    // Slot 0 is left unused; values are drawn in order 1..20, so drawing them in another order
    // would change every streak.
    for (std::size_t j = 1; j <= 20; ++j) d[j] = draws.next();
    Streak s;
    // Each streak takes the middle 70% of its band of width 1.4/count within −0.7..0.7, e.g. index
    // 0 of 2 with a draw of 0.5 gives −0.35.
    s.lane = ((d[1] * 0.70000005f + 0.15f + static_cast<float>(index)) * 1.4f) / static_cast<float>(record.count) - 0.7f;
    s.lead = d[2];
    s.length = lerp(record.length, d[3]);
    s.speed = lerp(record.speed, d[4]);
    s.phase = d[5] * TAU;
    s.swirl_phase = d[6] * TAU;
    s.wavelength = 0.28f + 0.38000003f * d[7];
    s.wave = lerp(record.wave, d[8]);
    s.width = lerp(record.width, d[9]);
    s.swirl_turns = 3.5f + 3.0f * d[10];
    s.swirl_size = lerp(record.swirl_size, d[11]);
    s.swirl_speed = 1.4f + 1.1999999f * d[13];
    // The sign comes from d[12] and the magnitude from d[13]; the ripple below works the same way.
    if (d[12] < 0.5f) s.swirl_speed = -s.swirl_speed;
    // Streaks are shared among three arms 2π/3 apart by index mod 3, each angle shifted by up to
    // ±0.22.
    s.vortex_angle = record.angle + (static_cast<float>(index % 3) * TAU / 3.0f + (0.44f * d[14] - 0.22f));
    s.vortex_radius = lerp(record.vortex_radius, d[15]);
    s.vortex_pulse = 0.6f + 0.5f * d[16];
    s.tilt = -0.6f + 1.2f * d[17];
    s.ripple = 0.023f + 0.063f * d[19];
    if (d[18] < 0.5f) s.ripple = -s.ripple;
    s.ripple_count = 1.0f + 1.5999999f * d[20];
    s.gain = record.gain;
    return s;
}

// gain times the smoothstep of x; lanes far from the middle start later. A lane at ±0.7 moves only
// once spiral passes about 0.286 and reaches 1 at spiral 1, while the middle lane reaches 1 at
// about 0.714.
float Streak::shaped_weight(float spiral) const {
    const float x =
        scalars::clamp(spiral * 1.4f + scalars::min(std::fabs(lane) / 0.7f, 1.0f) * -0.4f, 0.0f, 1.0f);
    return (3.0f - (x + x)) * ((gain * x) * x);
}

void Streak::centre(float t, float stir, float spiral, std::array<Point, CENTRE_POINTS>& out) const {
    // p cycles over 2 + length: at p = 0 the streak spans −1 − length..−1, and near the end of the
    // cycle it reaches 1..1 + length, so it wholly enters and leaves −1..1.
    const float loop = 2.0f + length;
    float p = std::fmod(speed * t + lead * loop, loop);
    if (p < 0.0f) p += std::fabs(loop);
    const float y0 = (p - 1.0f) - length;

    const float k = shaped_weight(spiral);
    const float drift = 0.005f * std::sin(0.5f * t + swirl_phase);
    const float g = std::sin(0.6f * t + phase) * 0.25f + tilt;
    const float scale = (std::sin(vortex_pulse * t * 2.2f + phase) * 0.05f + 1.0f) * vortex_radius;
    const float cos_g = std::cos(g);
    const float sin_g = std::sin(g);

    for (std::size_t i = 0; i < CENTRE_POINTS; ++i) {
        const float s = static_cast<float>(i) / 21.0f;
        float a = y0 + length * s;
        float c = std::sin((length * s) * TAU / wavelength - 1.3f * t + phase) * wave + lane + drift;

        // The stir falls off as a Gaussian of the distance from the origin; tiny values below
        // 0.002 are skipped.
        const float e = std::exp((c * c + a * a) / -0.404999971f) * stir;
        if (e > 0.002f) {
            const float amp = (std::fabs(std::sin(4.3f * s + (0.7f * t + phase))) * 0.55f + 0.45f) * swirl_size;
            const float theta =
                (TAU * swirl_turns) * s + swirl_speed * t + swirl_phase + 1.5f * std::sin(2.7f * s + t);
            const float h = (s - 0.5f) * length;
            // The unstirred a is kept so the c term below reads the value from before this step.
            const float a_before = a;
            a += e * ((cos_g - 1.0f) * h +
                      (std::cos(theta) * amp * 1.25f +
                       0.047f * std::sin((s + s) + (0.8f * t + 3.8f * lane) + phase)));
            c += e * ((h * sin_g + (amp * std::sin(theta) + 0.06f * std::sin(5.8f * a_before + 1.1f * t + swirl_phase) *
                                                                 (0.4f + 0.6f * std::sin(PI * s)))) +
                      ripple * std::sin(ripple_count * (s * PI) + 0.9f * t + swirl_phase));
        }

        // With k above 0 each point moves toward a log spiral whose radius shrinks along s, and k
        // = 1 puts it fully on the spiral.
        if (k > 0.0f) {
            const float r = std::pow(scalars::max(1.0f - 0.82f * s, 0.0f), 0.9f) * scale + 0.016f;
            const float phi = std::log(scalars::max(r, 0.001f) * 2.0f) * -2.3f + vortex_angle + 0.55f * t;
            a = a + (r * std::cos(phi) - a) * k;
            c = c + (std::sin(phi) * r * 0.92f - c) * k;
        }
        out[i] = {a, c};
    }
}

// The taper is 0 at both ends, a wobble of ±35% travels along t, and a full spiral weight narrows
// the end at t = 1 by 55%. The third parameter is ignored.
float Streak::half_width(float t, float time, float /*unused*/, float spiral) const {
    const float k = shaped_weight(spiral);
    return std::pow(scalars::max(std::sin(t * PI), 0.0f), 0.75f) * (width * 0.5f) *
           (std::sin(8.7964592f * t + time * -1.9f + phase) * 0.35f + 1.0f) * (k * (-0.55f * t) + 1.0f);
}

// Clamps the amount to 0..1.
float Mana::spiral(float amount) { return scalars::clamp(amount, 0.0f, 1.0f); }

}  // namespace glimmer::mana
