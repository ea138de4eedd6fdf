/*
 * Turns one ribbon at a moment into samples of position and half width along its length.
 * Moment::samples lays the ribbon as a sine wave along its tilted axis and places each point under
 * both the `from` and the `to` flow. It blends the two by a level staggered across the field, then
 * sets each half width from a taper, a flutter, a fade near the edges and a shrink under the
 * spiral. sample_count, reach and visible size, normalise and cull these lists.
 */
#include <algorithm>
#include <cmath>

#include "glimmer/field.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::field {
namespace {

using scalars::consts::f32::TAU;
using scalars::consts::f32::PI;

// Smoothstep on [0, 1]: 0, 0.5 and 1 map to themselves, with zero slope at both ends.
float smooth(float x) { return x * x * (3.0f - 2.0f * x); }

float unit_clamp(float x) { return scalars::clamp(x, 0.0f, 1.0f); }

// The Euclidean length, in double precision when the squares overflow.
float length(Point v) {
    const float squares = v.x * v.x + v.y * v.y;
    // E.g. components of 2e20 square to 4e40, past the float range, so the sum is taken in double.
    if (std::isinf(squares)) {
        return static_cast<float>(
            std::sqrt(static_cast<double>(v.x) * static_cast<double>(v.x) + static_cast<double>(v.y) * static_cast<double>(v.y)));
    }
    return std::sqrt(squares);
}

// The level of a blend at `along` on a ribbon `distance` from the centre:
// softness staggers it so heads and near ribbons go first.
float staggered(float level, float softness, float distance, float along) {
    // The factor 1 + 1.3w makes level 1 reach at least 1 for any distance up to 1 and any along
    // from 0. E.g. w = 1, level 0.5, distance 0.2 gives 0.95 at the head (along 1) and 0.65 at the
    // tail.
    const float w = softness;
    return level * (1.0f + w + 0.3f * w) - w * distance + 0.3f * w * (along - 1.0f);
}

}  // namespace

// Steps are clamped to 6..512, plus one sample for the far end; e.g. length 100 at spacing 4 gives
// 25 steps and 26 samples.
std::size_t sample_count(float length, float spacing) {
    const float steps = scalars::clamp(std::ceil(length / spacing), 6.0f, 512.0f);
    return scalars::saturate<std::size_t>(steps) + 1;
}

// The farthest corner of the rectangle 0..size from the centre, never below 1, so a division by it
// never divides by less than 1.
float reach(Point size, Point centre) {
    float best = 1.0f;
    for (const Point corner : {Point{0.0f, 0.0f}, Point{size.x, 0.0f}, Point{0.0f, size.y}, size}) {
        best = scalars::max(best, length(corner - centre));
    }
    return best;
}

// One non-finite position makes the whole list invisible; otherwise it shows when any sample wider
// than 0.01 overlaps the rectangle grown by its half width. An empty list does not show.
bool visible(std::span<const ribbon::Sample> samples, Point size) {
    bool shows = false;
    for (const ribbon::Sample& s : samples) {
        const Point p = s.position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        const float h = s.half_width;
        if (h > 0.01f && p.x > -h && p.y > -h && p.x < size.x + h && p.y < size.y + h) shows = true;
    }
    return shows;
}

Point Moment::place(Flow flow, Point p, const Spot& spot) const {
    const Ribbon& r = spot.ribbon;
    const Turns& turns = spot.turns;
    switch (flow) {
    case Flow::Still:
        return p;
    // The rotation is the full swirl angle at the centre and falls as 1/(d² + r²), e.g. half the
    // angle at a distance of swirl_radius.
    case Flow::Swirl: {
        const Point d = p - centre;
        const float r2 = swirl_radius * swirl_radius;
        const float angle = swirl_angle * r2 / (d.x * d.x + d.y * d.y + r2);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return {centre.x + (d.x * c - d.y * s), centre.y + (d.x * s + d.y * c)};
    }
    case Flow::Spiral: {
        // k blends the point toward a target on one of n arms, picked by ribbon index and offset
        // by the ribbon's own angle. The radius shrinks toward the head, and the angle follows a
        // log spiral plus a spin turning with the curl's sign.
        const float k = smooth(unit_clamp(staggered(spiral_level, softness, spot.distance, spot.along)));
        const std::uint32_t n = std::max<std::uint32_t>(arms, 1);
        const float arm = static_cast<float>(r.index % n) * TAU / static_cast<float>(n) + r.arm_angle;
        const float radius = 8.0f + r.arm_radius * spiral_radius * std::pow(1.0f - 0.8f * spot.along, 0.9f);
        const float angle = arm - spiral_twist * std::log(radius / spiral_radius) +
                            scalars::signum(r.curl) * TAU * turns.spin;
        const Point target{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
        return p * (1.0f - k) + target * k;
    }
    case Flow::Pull: {
        const Point d = centre - p;
        const float dist = length(d);
        // A point on the centre, or one whose distance is not a number, stays.
        if (!(dist > 1.1920929e-7f)) return p;
        // The pull is the full strength at the centre and half at pull_radius. The clamp keeps a
        // point from passing 85% of the way in, or being pushed more than 4 distances out. E.g.
        // strength 10, radius 20, distance 20 gives 5.
        const float amount = pull_strength * pull_radius / (pull_radius + dist);
        // A NaN amount is passed on unclamped.
        const float moved = std::isnan(amount) ? amount : scalars::clamp(amount, -4.0f * dist, 0.85f * dist);
        return p + d * (moved / dist);
    }
    case Flow::Wind: {
        const float k = wind_strength;
        // A zero, negative or NaN strength leaves the point where it is.
        if (!(k > 0.0f)) return p;
        const float t = spot.along;
        const float amp = r.swell * k;
        const float a = amp * (0.45f + 0.55f * std::fabs(std::sin(TAU * (0.68f * t + turns.throb) + r.phases[0])));
        // Waves along the ribbon scale with its length over its amplitude, e.g. length 120 and amp
        // 10 give 120/24 = 5, clamped to 0.5..48.
        const float waves = scalars::clamp(r.length / (scalars::max(amp, 1.0f) * 2.4f), 0.5f, 48.0f);
        const float phi =
            1.5f * std::sin(TAU * (0.43f * t + turns.twist) + r.phases[1]) + TAU * (waves * t + turns.ripple);
        // w is the offset from the ribbon's middle, and b bends the ribbon about that middle,
        // scaled by k/20 up to a limit of 1.
        const float w = (t - 0.5f) * r.length;
        const float b = (0.25f * std::sin(TAU * turns.bend + r.phases[2]) + r.lean) * scalars::min(k / 20.0f, 1.0f);
        const float z = r.weave * k * std::sin(TAU * (0.5f * r.weave_pace * t + turns.swing) + r.phases[3]);
        // Gusts vary with the point's position over wind_scale, and the cross-wise one fades to 0
        // at both ends through sin(πt).
        const float gx = 1.25f * k * std::sin(TAU * (turns.gust_x + p.y / wind_scale) + r.phases[2]);
        const float gy = 1.7f * k * std::sin(TAU * (turns.gust_y + p.x / wind_scale) + r.phases[0]) *
                         (0.4f + 0.6f * std::sin(PI * t));
        // u moves along the ribbon's axis and v across it, on top of the gusts.
        const float u = 1.25f * a * std::cos(phi) + (std::cos(b) - 1.0f) * w;
        const float v = a * std::sin(phi) + w * std::sin(b) + z;
        return {p.x + spot.axis.x * u + spot.normal.x * v + gx, p.y + spot.axis.y * u + spot.normal.y * v + gy};
    }
    }
    return p;
}

void Moment::samples(const Ribbon& r, const Turns& turns, std::vector<ribbon::Sample>& out) const {
    // The list is cleared first, so a caller can reuse it.
    out.clear();
    const float theta = heading;
    // The ribbon travels along the untilted heading, but its body lies along the axis tilted by
    // tilt × fan.
    const float theta_r = heading + r.tilt * fan;
    const Point axis{std::cos(theta_r), std::sin(theta_r)};
    const Point normal{-std::sin(theta_r), std::cos(theta_r)};
    const float ct = std::cos(theta);
    const float st = std::sin(theta);

    const float a = bounded ? extent : extent + margin;
    const float len = r.length;
    // The slot's 0..1 maps to −spread..spread across the heading.
    const float across = (r.slot - 0.5f) * 2.0f * spread;
    // e runs from −a − len at travel 0, with the whole ribbon behind the near edge, to a at travel
    // 1, past the far edge. E.g. a = 100, len 50, travel 0.5 gives −25.
    const float e = turns.travel * (2.0f * a + len) - a - len;
    const Point start{origin.x + e * ct + across * -st, origin.y + e * st + across * ct};

    const float q = amplitude * std::sin(TAU * (0.5f * len / wavelength - turns.wave) + r.phases[0]);
    const Point middle{start.x + 0.5f * len * axis.x + q * normal.x, start.y + 0.5f * len * axis.y + q * normal.y};
    // The distance is taken at the wave's middle and is one value for the whole ribbon, so the
    // stagger moves whole ribbons rather than single points.
    const float distance = unit_clamp(length(middle - centre) / reach);

    // At least 6 steps, so n is never 0.
    const std::size_t steps = sample_count(len, spacing) - 1;
    const float n = static_cast<float>(steps);
    const float w = softness;
    // staggered() with its per-sample along term split off; `from` blends by blend and the spiral
    // share by spiral_level.
    const float a_from = blend * (1.0f + w + 0.3f * w) - w * distance;
    const float a_to = spiral_level * (1.0f + w + 0.3f * w) - w * distance;

    for (std::size_t k = 0; k <= steps; ++k) {
        const float along = static_cast<float>(k) / n;
        const float u = len * along;
        const float wave = amplitude * std::sin(TAU * (u / wavelength - turns.wave) + r.phases[0]);
        const Point p{start.x + u * axis.x + wave * normal.x, start.y + u * axis.y + wave * normal.y};

        const float b = smooth(unit_clamp(a_from + 0.3f * w * (along - 1.0f)));
        const Spot spot{r, turns, axis, normal, along, distance};
        const Point position = place(from, p, spot) * (1.0f - b) + place(to, p, spot) * b;

        const float g = smooth(unit_clamp(a_to + 0.3f * w * (along - 1.0f)));
        // sw is the part of the blend that is spiral, scaled by g; it keeps spiral points visible
        // near the edges and narrows the head.
        const float sw = g * ((from == Flow::Spiral ? 1.0f - b : 0.0f) + (to == Flow::Spiral ? b : 0.0f));

        float edge;
        // The bounds are read as min x, min y, max x, max y. Unbounded, the edge is how far inside
        // the slab of half width extent + margin along the heading the unflowed point lies.
        if (bounded) {
            edge = std::min({p.x - bounds[0], bounds[2] - p.x, p.y - bounds[1], bounds[3] - p.y});
        } else {
            edge = (extent + margin) - std::fabs((p.x - origin.x) * ct + (p.y - origin.y) * st);
        }
        const float fade = smooth(unit_clamp(edge / margin));
        // Faded points are lifted toward full visibility by the spiral share.
        const float visibility = fade + (1.0f - fade) * sw;

        const float taper = std::pow(scalars::max(std::sin(PI * along), 0.0f), 0.75f);
        // The max with 0 stops a flutter above 1 from making the width negative.
        const float flutter = 1.0f + flutter_amount * std::sin(TAU * (1.4f * along - turns.flutter) + r.phases[1]);
        // A fully spiral ribbon is up to 55% narrower at its head.
        const float shrink = 1.0f - 0.55f * sw * along;
        const float half_width =
            scalars::max(flutter, 0.0f) * (taper * r.width * 0.5f) * shrink * visibility;
        out.push_back({position, half_width});
    }
}

}  // namespace glimmer::field
