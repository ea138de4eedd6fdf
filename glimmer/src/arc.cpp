/*
 * Computes arc geometry: a taper factor along a line, the dash lines an arc's sweep splits into,
 * and time-driven wave values for ripples and shockwaves. Arc::line cuts the sweep into
 * dash_count() equal slots and draws each dash over min(progress, 1) of its slot. It sizes the
 * dash at 72 steps per full turn, capped by MAX_STEPS, and DashLine::point then turns a step index
 * into a point on the circle. Arc::dash_spans reports the same slots as plain angles.
 */
#include "glimmer/arc.hpp"

#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::arc {
namespace {

using scalars::consts::f32::TAU;
using scalars::consts::f32::PI;
using scalars::consts::f32::FRAC_PI_2;

// A line never gets more points than this, whatever its sweep: 72 steps per
// turn would otherwise ask for billions of points for an absurd sweep.
constexpr float MAX_STEPS = 1048576.0f;

}  // namespace

// Sine is 0 at both ends and 1 at t = 0.5, flattened by the 0.75 power; Fade runs from 1 at t = 0
// to 0 at t = 1, e.g. t = 0.75 gives sqrt(0.25) = 0.5; None gives 1.
float Taper::factor(float t) const {
    switch (kind_) {
    case Sine:
        return std::pow(scalars::max(std::sin(t * PI), 0.0f), 0.75f);
    case Fade:
        return std::sqrt(scalars::min(1.0f, scalars::max(0.0f, 1.0f - t)));
    case None:
        break;
    }
    return 1.0f;
}

Point DashLine::point(std::uint32_t j) const {
    // Step j lies at angle a + span·j/steps, shifted by −π/2, so angle 0 lands at (0, −radius).
    const float phi = std::fma(span, static_cast<float>(j) / static_cast<float>(steps), a) - FRAC_PI_2;
    return {radius * std::cos(phi), radius * std::sin(phi)};
}

bool Arc::draws() const { return !(radius <= 0.0f || width <= 0.0f || progress <= 0.0f || sweep == 0.0f); }

DashLine Arc::line(std::uint32_t i) const {
    // E.g. sweep 2π over 4 dashes at progress 0.5 gives step π/2 and drawn π/4; progress above 1
    // never lengthens a dash.
    const float step = sweep / static_cast<float>(dash_count());
    const float drawn = scalars::min(1.0f, progress) * step;
    // A NaN in any of the compared fields counts as open.
    const bool open = taper != Taper::None || dashes >= 2 || !(std::fabs(sweep) >= TAU) || !(progress >= 1.0f);
    DashLine l;
    l.radius = radius;
    l.a = std::fma(static_cast<float>(i), step, start);
    // The span is the float difference between the dash's end angle and its start, so it matches
    // the end reached by adding in float at this start angle.
    l.span = (drawn + l.a) - l.a;
    // E.g. a span of π/2 asks for ceil(18) = 18 steps; any span gets at least 2.
    const float steps = scalars::min(scalars::max(std::ceil(std::fabs(l.span) / TAU * 72.0f), 2.0f), MAX_STEPS);
    l.steps = scalars::saturate<std::uint32_t>(steps);
    // Only an untapered line with fewer than 2 dashes, a sweep of a full turn or more and progress
    // at least 1 is closed; an open line gets one more point so both ends are present.
    l.points = l.steps + (open ? 1U : 0U);
    l.closed = !open;
    return l;
}

// Unlike line(), progress is clamped below at 0 here, so a negative progress gives a zero length.
DashSpans Arc::dash_spans() const {
    DashSpans d;
    d.count = dash_count();
    d.step = sweep / static_cast<float>(d.count);
    d.start = start;
    d.length = scalars::min(1.0f, scalars::max(0.0f, progress)) * d.step;
    return d;
}

// Members are staggered by index/count of a cycle; a count of 0 counts as 1. E.g. index 1 of 4 at
// time 0.5 with period 2 gives p = 0.5 and a bump of sin(π/2) = 1. The bump uses p before any
// reversal.
Wave ripple(std::uint32_t index, std::uint32_t count, float time, float period, bool reverse) {
    const float n = static_cast<float>(count == 0 ? 1U : count);
    float p = std::fmod(static_cast<float>(index) / n + time / period, 1.0f);
    if (p < 0.0f) p += 1.0f;
    return {reverse ? 1.0f - p : p, 1.0f, scalars::max(std::sin(p * PI), 0.0f)};
}

// Returns none outside [0, 1) of the duration or for NaN; otherwise 1 − (1 − x)³, 1 − 0.7x and (1
// − x)², e.g. x = 0.5 gives 0.875, 0.65 and 0.25.
std::optional<Wave> shockwave(float time, float duration) {
    const float x = time / duration;
    if (!(x >= 0.0f && x < 1.0f)) return std::nullopt;
    const float c = 1.0f - x;
    return Wave{std::fma(c, -(c * c), 1.0f), std::fma(x, -0.7f, 1.0f), c * c};
}

}  // namespace glimmer::arc
