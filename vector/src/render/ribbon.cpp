/*
 * Draws glowing effects as filled ribbons: projectile beams, beam clashes, motion trails and
 * warps. Each effect builds a list of samples, each a centre point with a half width, and
 * fill_ribbon turns the list into a closed outline with glimmer::ribbon::outline, then fills it
 * through the path from scratch_path. Beams and the two sides of a clash both go through
 * draw_bundle, which stacks several Strand ribbons between the same two points, and each strand
 * waves along the normal of that line. A warp is drawn as a flash where it starts, a bowed streak,
 * sparks and a flash where it ends, all timed by the warp's age. Most entry points first pass
 * their inputs to within_reach and return without drawing when it fails.
 */
#include "zorv_vector/render/ribbon.hpp"

#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "vellum/path.hpp"
#include "zorv_vector/render/sprite.hpp"

namespace zorv_vector::render::ribbon {

namespace {

using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;
using sprite::with_alpha;

glimmer::Point to_glimmer(Point p) { return {p.x, p.y}; }

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point mul(Point a, float k) { return {a.x * k, a.y * k}; }
float length(Point a) { return std::hypot(a.x, a.y); }

// Only red, green and blue are taken from the event colour, so callers set the transparency with
// with_alpha.
Color byte_color(const zorv_core::fight::event::Rgba& c) { return Color::rgb(c.r, c.g, c.b); }

// The wave of a strand: one wave every 70 pixels along the unit normal of
// the line from a to b.
struct Wave {
    float turns = 0.0f;
    Point normal;

    // Clamping the length to 1 avoids a division by zero when a equals b: the normal is then (0,
    // 0) and the strand does not wave. For example, a = (0, 0) and b = (140, 0) give l = 140, two
    // turns and the normal (0, 1).
    static Wave between(Point a, Point b) {
        const Point d = sub(b, a);
        const float l = scalars::max(length(d), 1.0f);
        return {l / 70.0f, {-d.y / l, d.x / l}};
    }
};

// The beam flicker at τ seconds.
float flicker(float tau) { return 1.0f + 0.18f * std::sin(13.0f * tau) + 0.07f * std::sin(41.0f * tau); }

// What a beam and a clash side share: halo, body, three braids and a core,
// all strands from a to b.
struct Bundle {
    Point a;
    Point b;
    float thickness = 0.0f;  // D
    float flicker = 1.0f;    // J
    float phase = 0.0f;      // φ
    Profile profile = even;
    Color color;
};

// Every strand of a bundle shares one Wave, so all of them have the same number of turns along the
// same normal. They differ only in width, amplitude, phase, profile and colour.
void strand(vellum::GlCanvas& canvas, const Bundle& bundle, const Wave& wave, float width, float amplitude, float phase,
            Profile profile, const Color& color) {
    const Strand s{bundle.a, bundle.b, width, amplitude, phase};
    fill_ribbon(canvas, s.samples(profile, wave.turns, wave.normal), color);
}

void draw_bundle(vellum::GlCanvas& canvas, const Bundle& k) {
    const Wave wave = Wave::between(k.a, k.b);
    const float d = k.thickness;
    strand(canvas, k, wave, 1.5f * d * k.flicker, 3.0f, k.phase, k.profile, with_alpha(k.color, 0.28f));
    strand(canvas, k, wave, d * k.flicker, 2.0f, k.phase + 1.0f, k.profile, with_alpha(k.color, 0.85f));
    const Color braid = with_alpha(lighten(k.color, 0.45f), 0.9f);
    const Color pale = Color::rgb(255, 238, 211);
    const Color braids[3] = {braid, pale, braid};
    for (int i = 0; i < 3; ++i) {
        // The braids sit a third of a turn apart in phase, so they twist around one another. They
        // always use the taper profile, whatever profile the bundle has.
        const float phase = k.phase + static_cast<float>(i) * TAU / 3.0f;
        strand(canvas, k, wave, 0.16f * d, 0.42f * d, phase, glimmer::ribbon::taper, braids[i]);
    }
    strand(canvas, k, wave, 0.36f * d, 0.6f, k.phase + 2.0f, k.profile, Color::rgb(255, 252, 240));
}

// Eases a value in 0..1 with flat ends: 0.5 maps to 0.5 and 0.25 maps to 0.15625. Callers clamp
// the argument first.
float smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

// The bowed line of a warp from a to b at parameter s: it bulges upwards
// (towards negative y) for any sideways jump, perpendicular to b − a.
struct Bow {
    Point a;
    Point b;

    // Because sin(0) = sin(π) = 0, s = 0 returns a and s = 1 returns b, and the whole bulge is
    // added at s = 0.5. For example, a = (0, 0) and b = (200, 0) give a bulge of (0, −36), so
    // at(0.5) = (100, −36).
    Point at(float s) const {
        const Point d = sub(b, a);
        const float sigma = b.x > a.x ? 1.0f : -1.0f;
        const Point bulge{sigma * 0.18f * d.y, -0.18f * std::fabs(d.x)};
        return add(add(a, mul(d, s)), mul(bulge, std::sin(PI * s)));
    }
};

// The width scale grows with the jump length and stops at 72 once the jump is 600 or longer. A
// jump of 200 at scale 1 gives k = 0.09·200 + 18 = 36. Three passes are filled from the outside
// in: a faint glow 0.8k wide, a mid layer 0.5k wide and a white core 0.15k wide. Each pass follows
// the bow from the parameter tail to the parameter head.
void warp_streak(vellum::GlCanvas& canvas, const Bow& bow, float tail, float head, float scale, float fade,
                 const Color& color) {
    StrandSamples samples{};
    const float k = (0.5f * scale + 0.5f) * scalars::min(0.09f * length(sub(bow.b, bow.a)) + 18.0f, 72.0f);
    const float widths[3] = {0.8f * k, 0.5f * k, 0.15f * k};
    const Color colors[3] = {with_alpha(color, 0.22f * fade), with_alpha(color, 0.55f * fade),
                             with_alpha(Color::white(), 0.95f * fade)};
    for (int r = 0; r < 3; ++r) {
        for (std::size_t j = 0; j < STRAND_SAMPLES; ++j) {
            // Sample j sits j/47 of the way from tail to head along the bow, and its width is
            // shaped by taper at that same fraction.
            const float f = static_cast<float>(j) / 47.0f;
            samples[j] = {to_glimmer(bow.at(tail + (head - tail) * f)), glimmer::ribbon::taper(f) * widths[r]};
        }
        fill_ribbon(canvas, samples, colors[r]);
    }
}

// There are twelve sparks. Spark i appears once the streak head passes born = (i + 0.5)/12. It
// burns out at its own rate, between 0.7 and 1.5 times the age, and flies outward 20 to 120 ×
// scale per unit of age in a direction fixed by its index. The 60·age² term pulls it down over
// time, and its radius shrinks as its life runs out.
void warp_sparks(vellum::GlCanvas& canvas, const Bow& bow, float head, float age, float scale, const Color& color) {
    const Color spark = lighten(color, 0.55f);
    for (int i = 0; i < 12; ++i) {
        const float fi = static_cast<float>(i);
        const float born = (fi + 0.5f) / 12.0f;
        // The negated comparison also skips the spark when head is NaN.
        if (!(head >= born)) continue;
        const float left = 1.0f - scalars::min((1.1f + 0.4f * std::sin(1.7f * 12.9898f * fi)) * age, 1.0f);
        // Skips sparks that have burnt out, and any with a NaN life.
        if (!(left > 0.0f)) continue;
        const float reach = (70.0f + 50.0f * std::cos(3.1f * 12.9898f * fi)) * scale * age;
        const float theta = TAU * std::sin(12.9898f * fi);
        const Point at = bow.at(born);
        const Point centre{at.x + reach * std::cos(theta), at.y + reach * std::sin(theta) + 60.0f * age * age};
        fill_circle(canvas, centre, (1.5f + 2.5f * left) * std::sqrt(scale),
                    with_alpha(spark, scalars::min(left, 1.0f)));
    }
}

}  // namespace

// A width profile that starts at 0.6, swells to 1.0 at f ≈ 0.385, and drops back to 0.6 at f =
// 1/1.3 ≈ 0.77. Past that point the min pins the sine at π, so the width stays at 0.6 to the end.
float even(float f) { return 0.6f + 0.4f * std::sin(PI * scalars::min(1.3f * f, 1.0f)); }

// A width profile that grows as (f/0.7)^0.6 to full width at f = 0.7, holds until 0.84, then
// rounds off along a quarter circle to 0 at f = 1. At f = 0.92, c = 0.5 and the width is √0.75 ≈
// 0.87.
float nose(float f) {
    const float c = scalars::max((f - 0.84f) / 0.16f, 0.0f);
    return std::pow(scalars::min(f / 0.7f, 1.0f), 0.6f) * std::sqrt(scalars::max(1.0f - c * c, 0.0f));
}

// The wave offset is multiplied by sin(πf), so the first and last samples stay exactly on from and
// to. Each sample's half width is profile(f) · width / 2.
StrandSamples Strand::samples(Profile profile, float turns, Point normal) const {
    StrandSamples out{};
    const Point d = sub(to, from);
    for (std::size_t i = 0; i < STRAND_SAMPLES; ++i) {
        const float f = static_cast<float>(i) / 47.0f;
        const float wave = std::sin(TAU * f * turns - phase) * amplitude * std::sin(PI * f);
        const Point centre = add(add(from, mul(d, f)), mul(normal, wave));
        out[i] = {to_glimmer(centre), profile(f) * width * 0.5f};
    }
    return out;
}

// Moves each channel toward 1 by the fraction p and keeps the alpha. A channel of 0.2 lightened by
// 0.45 becomes 0.2 + 0.8·0.45 = 0.56.
Color lighten(const Color& c, float p) {
    return Color::rgbaf(c.r + (1.0f - c.r) * p, c.g + (1.0f - c.g) * p, c.b + (1.0f - c.b) * p, c.a);
}

// The first outline point starts the path with move_to and the rest join it with line_to. The path
// is closed only if at least one point was added, and then whatever the path holds is filled.
void fill_ribbon(vellum::GlCanvas& canvas, std::span<const Sample> samples, const Color& color) {
    vellum::path::Path& path = scratch_path();
    bool first = true;
    for (const glimmer::Point p : glimmer::ribbon::outline(samples)) {
        if (first) {
            path.move_to(p.x, p.y);
            first = false;
        } else {
            path.line_to(p.x, p.y);
        }
    }
    if (!first) path.close();
    fill_path(canvas, path, color);
}

// The half width grows from 0 at the oldest point (t = 0) to width/2 at the newest point (t = 1).
// With width 46 and t = 0.5, the half width is 23 · 0.5^0.8 · 0.95 ≈ 12.5. When there is a single
// point, last is 1, which avoids a division by zero and gives that point a width of 0.
std::vector<Sample> trail_samples(std::span<const Point> points, float width, float offset, Point normal) {
    std::vector<Sample> out;
    out.reserve(points.size());
    const float last = static_cast<float>(points.size() > 1 ? points.size() - 1 : 1);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const float t = static_cast<float>(k) / last;
        const float half = 0.5f * width * std::pow(t, 0.8f) * (0.9f + 0.1f * t);
        out.push_back({to_glimmer(add(points[k], mul(normal, offset))), half});
    }
    return out;
}

// Any point outside within_reach drops the whole trail. All four streaks share one normal, taken
// perpendicular to the chord from the oldest to the newest point.
void draw_trail(vellum::GlCanvas& canvas, const rig::motion::Trail& trail, const Color& color, float strength,
                float scale) {
    const std::span<const Point> points = trail.points;
    if (points.empty()) return;
    for (const Point p : points) {
        if (!within_reach({p.x, p.y})) return;
    }
    const Point d = sub(points.back(), points.front());
    // Also false for a trail that is not finite: such a trail draws nothing.
    if (!(length(d) >= 12.0f)) return;
    const float l = scalars::max(length(d), 1.0f);
    const Point normal{-d.y / l, d.x / l};
    const Color side = lighten(color, 0.4f);
    struct Streak {
        float width;
        float offset;
        Color color;
        float alpha;
    };
    // The streaks are a wide faint base, two lightened side streaks offset on opposite sides of
    // the centre line, and a white core. Widths and offsets scale with scale, and every alpha is
    // multiplied by strength.
    const Streak streaks[4] = {
        {46.0f, 0.0f, color, 0.3f},
        {9.0f, -16.0f, side, 0.7f},
        {9.0f, 14.0f, side, 0.7f},
        {14.0f, 0.0f, Color::white(), 0.65f},
    };
    for (const Streak& s : streaks) {
        fill_ribbon(canvas, trail_samples(points, s.width * scale, s.offset * scale, normal),
                    with_alpha(s.color, s.alpha * strength));
    }
}

// Draws only the trail's warp, if it has one.
void draw_warp(vellum::GlCanvas& canvas, const rig::motion::Trail& trail, const Color& color, float scale) {
    draw_warp(canvas, trail.warp, color, scale);
}

void draw_warp(vellum::GlCanvas& canvas, const std::optional<rig::motion::Warp>& warp, const Color& color,
               float scale) {
    if (!warp || !within_reach({warp->from.x, warp->from.y, warp->to.x, warp->to.y, warp->age, scale})) return;
    const float c = warp->age;
    const float u = c / 0.55f;
    const float h = scalars::clamp((u - 0.2f) / 0.8f, 0.0f, 1.0f);
    const float g = scalars::clamp((u - 0.3f) / 0.7f, 0.0f, 1.0f);
    const float tail = 0.85f * smoothstep(h);
    const float head = scalars::min(c / 0.05f, 1.0f);
    const float fade = 1.0f - smoothstep(g);
    const Bow bow{warp->from, warp->to};

    const float leave = 1.0f - scalars::min(c / 0.22f, 1.0f);
    if (leave > 0.0f) warp_flash(canvas, bow.a, 34.0f * scale, color, leave);
    // The streak is skipped once the tail has nearly caught up with the head.
    if (head - tail > 0.01f) warp_streak(canvas, bow, tail, head, scale, fade, color);
    warp_sparks(canvas, bow, head, c, scale, color);
    const float arrive = 1.0f - scalars::min(c / 0.14f, 1.0f);
    if (arrive > 0.0f) warp_flash(canvas, bow.b, 26.0f * scale, color, arrive);
}

// A glow 1.6 × size across fades to transparent. Over it goes a white four-pointed star whose
// sides curve in through quadratics with their control point at the centre. The vertical arms are
// r long and the horizontal arms 0.55r, and r shrinks from size at strength 1 to 0.6 × size at
// strength 0.
void warp_flash(vellum::GlCanvas& canvas, Point centre, float size, const Color& color, float strength) {
    glow(canvas, centre, 1.6f * size, with_alpha(lighten(color, 0.3f), 0.75f * strength), with_alpha(color, 0.0f));
    const float r = (0.6f + 0.4f * strength) * size;
    const float x = centre.x;
    const float y = centre.y;
    vellum::path::Path& star = scratch_path();
    star.move_to(x, y - r);
    star.quad_to(x, y, x + 0.55f * r, y);
    star.quad_to(x, y, x, y + r);
    star.quad_to(x, y, x - 0.55f * r, y);
    star.quad_to(x, y, x, y - r);
    star.close();
    fill_path(canvas, star, with_alpha(Color::white(), strength));
}

// The projectile record keeps a beam's centre and half extents; the beam is
// drawn from its head, half a length ahead of the centre along the angle,
// back over 3.2 half lengths, as thick as its half thickness allows.
void draw_beam(vellum::GlCanvas& canvas, const zorv_core::fight::projectile::Projectile& beam) {
    if (!within_reach({beam.pos.x, beam.pos.y, beam.half.x, beam.half.y, beam.life, beam.angle})) return;
    const float s = beam.half.x;
    const float t = beam.half.y;
    const float life = beam.life;
    const Point e{std::cos(beam.angle), std::sin(beam.angle)};
    const Point head = add(Point{beam.pos.x, beam.pos.y}, mul(e, s));
    const Point tail = sub(head, mul(e, 3.2f * s));
    // The beam is fully opaque while its life is at least 0.15 and fades linearly to nothing as
    // life runs out.
    const float fade = scalars::min(life / 0.15f, 1.0f);
    const Color color = byte_color(beam.colour);

    // The glow is centred three quarters of the way from the tail to the head. It is drawn before
    // save, so it takes the fade through its own alpha rather than the global alpha.
    glow(canvas, add(tail, mul(sub(head, tail), 0.75f)), 1.6f * s, with_alpha(color, 0.45f * fade),
         with_alpha(color, 0.0f));
    // save and restore keep the global alpha set for the bundle from affecting later drawing.
    canvas.save();
    canvas.set_global_alpha(fade);
    // τ grows as life falls, and it drives both the flicker and the phase (24 radians per unit) of
    // the strands.
    const float tau = 1.1f - life;
    draw_bundle(canvas, Bundle{tail, head, 1.6f * t, flicker(tau), 24.0f * tau, nose, color});
    canvas.restore();
}

// Each side with a valid owner is drawn as a bundle from that fighter's muzzle to the clash point,
// with thickness 30 × charge + 34. The owner index is added to the clock, so the two sides flicker
// out of step. After the sides, a flare is layered on the point.
void draw_clash(vellum::GlCanvas& canvas, const zorv_core::fight::projectile::Clash& clash,
                std::span<const zorv_core::fight::fighter::Fighter> fighters) {
    if (!within_reach({clash.point.x, clash.point.y, clash.clock, clash.a.charge, clash.b.charge})) return;
    const Point point{clash.point.x, clash.point.y};
    const float time = clash.clock;
    for (const auto* side : {&clash.a, &clash.b}) {
        // A side's owner is its fighter's index in the match's list.
        if (side->owner >= fighters.size()) continue;
        const auto m = fighters[side->owner].muzzle();
        if (!within_reach({m.x, m.y})) continue;
        const float tau = static_cast<float>(side->owner) + time;
        draw_bundle(canvas, Bundle{{m.x, m.y},
                                   point,
                                   30.0f * side->charge + 34.0f,
                                   flicker(tau),
                                   24.0f * tau,
                                   even,
                                   byte_color(side->colour)});
    }

    // The flare size pulses by ±16% and grows with the total charge. With both charges at 1, the
    // base size is 44.
    const float l = (1.0f + 0.16f * std::sin(50.0f * time)) * (30.0f + 7.0f * (clash.a.charge + clash.b.charge));
    const Color flare = Color::rgbaf(1.0f, 0.82f, 0.9f, 1.0f);
    glow(canvas, point, 3.0f * l, with_alpha(flare, 0.6f), with_alpha(flare, 0.0f));
    fill_ellipse(canvas, point, {1.8f * l, 1.6f * l}, with_alpha(Color::rgb(255, 176, 208), 0.3f));
    // The layers go from outside to inside: a glow of 3l, a faint 1.8l × 1.6l ellipse, seven
    // tendrils, the flare disc of radius l and a white core of 0.55l.
    for (std::size_t i = 0; i < 7; ++i) tendril(canvas, point, l, time, i);
    fill_circle(canvas, point, l, flare);
    fill_circle(canvas, point, 0.55f * l, Color::white());
}

// An open polyline of six points running from 0.5l to 2.1l out from the point. Base angles are
// 2π/7 apart and rotate at 3 radians per unit of time, and the sideways wiggle grows with the
// distance out. Colours alternate by the parity of the index.
void tendril(vellum::GlCanvas& canvas, Point point, float l, float time, std::size_t i) {
    const float fi = static_cast<float>(i);
    const float base = TAU * fi / 7.0f + 3.0f * time;
    vellum::path::Path& path = scratch_path();
    for (int j = 0; j < 6; ++j) {
        const float fj = static_cast<float>(j);
        const float r = (0.5f + 0.32f * fj) * l;
        const float beta = base + 0.35f * fj * std::sin(2.9f * fj + 23.0f * time + 1.7f * fi);
        const float x = point.x + r * std::cos(beta);
        const float y = point.y + r * std::sin(beta);
        if (j == 0) {
            path.move_to(x, y);
        } else {
            path.line_to(x, y);
        }
    }
    const Color color = i % 2 == 0 ? Color::rgb(255, 224, 255) : Color::rgb(255, 208, 160);
    stroke_path(canvas, path, with_alpha(color, 0.9f), 2.5f);
}

}  // namespace zorv_vector::render::ribbon
