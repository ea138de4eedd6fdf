/*
 * Makes seeded noise displacements that can loop in time. travel turns clock time into a distance.
 * When a period is given, one period covers a whole number of loops, at least 2. Field::make
 * builds coarse and fine noise slices from that distance, with the fine slice at double rate and
 * double loop count. offset samples one noise value per axis. pieces picks how many pieces a line
 * of a given length needs, from the field's scale.
 */
#include "glimmer/sway.hpp"

#include <cmath>
#include <limits>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::sway {
namespace {

noise::Slice slice(double t, std::optional<std::int64_t> period) {
    const double floor = std::floor(t);
    // The time is split into a whole part and a fraction. For example, 3.25 gives 3 and 0.25, and
    // −0.5 gives −1 and 0.5.
    return {period, scalars::saturate<std::int64_t>(floor), static_cast<float>(t - floor)};
}

}  // namespace

Travel travel(const Clock& clock, double start, std::optional<double> period, double time) {
    if (!period) return {start + clock.at(time), std::nullopt};
    const double p = *period;
    const double h = clock.at(p);
    // Rounding makes one period span a whole number of loops, so the periodic noise meets itself
    // seamlessly.
    const double loops = scalars::max(std::round(h), 2.0);
    double m = 0.0;
    if (h > 0.0) {
        double w = std::fmod(time, p);
        // fmod keeps the sign of time, so negative times are moved into the period.
        if (w < 0.0) w += std::fabs(p);
        // This scales the clock so one period travels exactly loops. For example, h = 3.4 gives 3
        // loops, and clock.at(w) = 1.7 gives m = 1.5.
        m = clock.at(w) * loops / h;
    }
    return {start + m, scalars::saturate<std::int64_t>(loops)};
}

std::optional<Field> Field::make(double amplitude, double scale, double detail, std::uint64_t seed,
                                 const Travel& travel) {
    const float a = static_cast<float>(amplitude);
    // Also rejects NaN, and amplitudes too small to survive the float cast.
    if (!(a > 0.0f)) return std::nullopt;
    Field f;
    std::optional<std::int64_t> fine_period;
    if (travel.loops) {
        // Twice the loops, held at the largest period rather than wrapping.
        const std::int64_t loops = *travel.loops;
        constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / 2;
        fine_period = loops > LIMIT ? std::numeric_limits<std::int64_t>::max()
                                    : (loops < -LIMIT ? std::numeric_limits<std::int64_t>::min() : loops * 2);
    }
    f.coarse = slice(travel.travelled, travel.loops);
    f.fine = slice(2.0 * travel.travelled, fine_period);
    f.seed = seed;
    f.amplitude = a;
    f.scale = scalars::max(static_cast<float>(scale), 1.0f);
    f.detail = scalars::clamp(static_cast<float>(detail), 0.0f, 1.0f);
    return f;
}

float Field::step() const {
    const float s = detail > 0.0f ? scale * 0.5f : scale;
    // Example: scale 60 with detail gives 30/12 = 2.5. Very small or very large scales are clamped
    // to the range 1.5 to 8.
    return scalars::clamp(s / 12.0f, 1.5f, 8.0f);
}

std::uint16_t Field::pieces(float length) const {
    const float ratio = std::ceil(length / step());
    // A NaN length gives no pieces. An infinite length is clamped to 512.
    if (std::isnan(ratio)) return 0;
    return static_cast<std::uint16_t>(scalars::saturate<std::uint32_t>(scalars::clamp(ratio, 1.0f, 512.0f)));
}

Point Field::offset(Point point) const {
    const Point q{point.x / scale, point.y / scale};
    const Point q2{2.0f * q.x, 2.0f * q.y};
    const std::uint64_t kx = noise::hash({seed, 0});
    const std::uint64_t ky = noise::hash({seed, 1});
    float nx = noise::noise3(kx, q, coarse);
    float ny = noise::noise3(ky, q, coarse);
    if (detail > 0.0f) {
        // The fine octave uses doubled coordinates, the fine slice and keys derived from the
        // coarse ones, weighted by half the detail.
        nx = nx + 0.5f * detail * noise::noise3(noise::hash({kx, 2}), q2, fine);
        ny = ny + 0.5f * detail * noise::noise3(noise::hash({ky, 2}), q2, fine);
    }
    return {nx * amplitude, ny * amplitude};
}

Point Field::moved(Point point) const { return point + offset(point); }

}  // namespace glimmer::sway
