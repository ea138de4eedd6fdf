/*
 * Builds outlines for ribbons of varying width and for light pulses running along them. Normals
 * come from the chord between a point's two neighbours, clamped at the ends. An outline walks the
 * offsets on one side forward and those on the other side backward, so 2n points form one closed
 * loop. Pulse and pulse_samples give width profiles, point_along places samples by index fraction,
 * and resample caps a path at 64 points.
 */
#include "glimmer/ribbon.hpp"

#include <algorithm>
#include <cmath>

#include "glimmer/noise.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::ribbon {

using scalars::consts::f32::FRAC_PI_2;

namespace {

using scalars::consts::f32::PI;

// Normal of the chord between two neighbours for the fixed-size outlines:
// zero when the chord has no length.
Point plain_normal(Point chord) {
    const float h = std::hypot(chord.x, chord.y);
    if (h > 0.0f) return {-chord.y / h, chord.x / h};
    return {0.0f, 0.0f};
}

}  // namespace

// sin(PI t)^0.75 is zero at both ends and 1 at t 0.5; the max guards against tiny negative sines
// near the ends.
float taper(float t) { return std::pow(scalars::max(std::sin(PI * t), 0.0f), 0.75f); }

// Requires a non-empty span and i < size. The length is taken in double, and a zero, infinite or
// NaN result falls back to the normal (0, 1), which a single sample always gets.
Point chord_normal(std::span<const Sample> samples, std::size_t i) {
    const std::size_t n = samples.size();
    const Point a = samples[i == 0 ? 0 : i - 1].position;
    const Point b = samples[std::min(i + 1, n - 1)].position;
    const Point chord = b - a;
    const double length = std::sqrt(static_cast<double>(chord.x) * static_cast<double>(chord.x) +
                                    static_cast<double>(chord.y) * static_cast<double>(chord.y));
    const float inverse = static_cast<float>(1.0 / length);
    const Point unit = chord * inverse;
    if (!std::isfinite(unit.x) || !std::isfinite(unit.y) || (unit.x == 0.0f && unit.y == 0.0f)) return {0.0f, 1.0f};
    return {-unit.y, unit.x};
}

// k below n walks the plus side forward, and k from n to 2n - 1 walks the minus side back. With n
// 3, index 3 maps to sample 2 and index 5 to sample 0.
Point Outline::at(std::size_t k) const {
    const std::size_t n = samples_.size();
    if (k < n) {
        const Sample& s = samples_[k];
        const Point normal = chord_normal(samples_, k);
        return s.position + normal * s.half_width;
    }
    const std::size_t i = 2 * n - 1 - k;
    const Sample& s = samples_[i];
    const Point normal = chord_normal(samples_, i);
    return s.position - normal * s.half_width;
}

// n is the smallest of the two inputs and half the output. Under 2 it returns 0 and writes
// nothing. Coinciding neighbours give a zero normal, so both offsets land on the centre.
std::size_t ring(std::span<const Point> centres, std::span<const float> half_widths, std::span<Point> out) {
    const std::size_t n = std::min({centres.size(), half_widths.size(), out.size() / 2});
    if (n < 2) return 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point chord = centres[std::min(i + 1, n - 1)] - centres[i == 0 ? 0 : i - 1];
        const Point normal = plain_normal(chord);
        out[i] = centres[i] + normal * half_widths[i];
        out[2 * n - 1 - i] = centres[i] - normal * half_widths[i];
    }
    return 2 * n;
}

// Longer paths keep 64 points at rounded, evenly spaced indices, always including the first and
// last. With 127 points, index k picks (126k + 31) / 63, so k 1 picks point 2.
std::size_t resample(std::span<const Point> points, std::array<Point, 64>& out) {
    const std::size_t len = points.size();
    if (len <= 64) {
        std::copy(points.begin(), points.end(), out.begin());
        return len;
    }
    for (std::size_t k = 0; k < 64; ++k) out[k] = points[(k * (len - 1) + 31) / 63];
    return 64;
}

// Interpolates by index, not by arc length. i is capped at len - 2, so t 1 gives the last point.
// With five points and t 0.6, x is 2.4, which lands 40% of the way from point 2 to point 3.
Point point_along(std::span<const Point> points, float t) {
    const std::size_t len = points.size();
    if (len == 0) return {};
    if (len == 1) return points[0];
    const float x = scalars::clamp(t, 0.0f, 1.0f) * static_cast<float>(len - 1);
    const std::size_t i = std::min(scalars::saturate<std::size_t>(std::floor(x)), len - 2);
    return points[i] + (points[i + 1] - points[i]) * (x - static_cast<float>(i));
}

// Cosine-squared bump over x = i / (n - 1) in [0, 1], peaking at 1.6 at middle and zero from
// half_length away. An n below 2 is treated as 2.
float Pulse::bell(std::size_t i, std::size_t n) const {
    const float x = static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(n, 2) - 1);
    const float c = std::fabs((x - middle) / half_length);
    if (c >= 1.0f) return 0.0f;
    const float k = std::cos(c * FRAC_PI_2);
    return 1.6f * (k * k);
}

// Finds the first run of positive bell samples, widened by one zero sample on each side where one
// exists, so the pulse tapers to nothing. Fewer than 2 samples give nullopt.
std::optional<IndexRange> Pulse::span(std::size_t n) const {
    std::size_t first = 0;
    while (first < n && !(bell(first, n) > 0.0f)) ++first;
    if (first == n) return std::nullopt;
    std::size_t stop = first + 1;
    while (stop < n && bell(stop, n) > 0.0f) ++stop;
    const IndexRange range{first == 0 ? 0 : first - 1, std::min(stop + 1, n)};
    if (range.end - range.first < 2) return std::nullopt;
    return range;
}

// Tag 20565 keeps this choice apart from other hashes of the same seed and index.
bool pulse_chosen(std::uint64_t seed, std::uint32_t index, float chance) {
    return chance > noise::unit(noise::hash({seed, 20565, index}));
}

// Nine samples 0.0225 apart, centred on progress and clamped to [0, 1]. Widths are zero at both
// ends and swell with sin(PI progress)^1.5. At progress 0.5, along runs from 0.41 to 0.59 and the
// middle half width is 1.2 * strength.
PulseSamples pulse_samples(float progress, float strength) {
    PulseSamples out;
    const float envelope = std::pow(scalars::max(std::sin(PI * progress), 0.0f), 1.5f);
    for (std::size_t k = 0; k < 9; ++k) {
        const float kf = static_cast<float>(k);
        out.along[k] = scalars::clamp((progress - 0.09f) + 0.0225f * kf, 0.0f, 1.0f);
        const float profile = std::pow(scalars::max(std::sin(PI * kf / 8.0f), 0.0f), 1.2f);
        out.half_widths[k] = ((1.2f * strength) * envelope) * profile;
    }
    return out;
}

// Uses the same loop layout as ring; nine pulse points always give 18.
std::size_t pulse_ring(std::span<const Point> centres, float progress, float strength, std::array<Point, 18>& out) {
    const PulseSamples pulse = pulse_samples(progress, strength);
    std::array<Point, 9> points;
    for (std::size_t k = 0; k < 9; ++k) points[k] = point_along(centres, pulse.along[k]);
    for (std::size_t k = 0; k < 9; ++k) {
        const Point normal = plain_normal(points[std::min<std::size_t>(k + 1, 8)] - points[k == 0 ? 0 : k - 1]);
        out[k] = points[k] + normal * pulse.half_widths[k];
        out[17 - k] = points[k] - normal * pulse.half_widths[k];
    }
    return 18;
}

}  // namespace glimmer::ribbon
