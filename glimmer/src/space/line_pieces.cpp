/*
 * Converts arcs, rays, bolts, wind lines and swirl arms into flat line pieces. arc_lines is the
 * shared path for the arc effects: it draws each centre line with the arc's taper times a given
 * half width, in a light shade from strength. The other functions compute points in
 * glimmer::motion or glimmer::rays and pass them to flat_line or flat_segment.
 */
#include <cmath>

#include "glimmer/motion.hpp"
#include "glimmer/rays.hpp"
#include "glimmer/ribbon.hpp"
#include "glimmer/space.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"

namespace glimmer::space {
namespace {

using scalars::consts::f32::TAU;

// Draws every centre line of the arc with half width h along its taper.
void arc_lines(std::vector<Piece>& out, const Context& context, const arc::Arc& arc, float h, float strength) {
    // A shade with no alpha draws nothing, so the arc is not walked at all.
    const Shade shade = light(strength);
    if (shade.alpha <= 0.0f) return;
    const arc::Taper taper = arc.taper;
    arc.centre_lines([&](std::span<const Point> points, bool closed) {
        flat_line(out, context, points, closed, [&](float t) { return h * taper.factor(t); }, shade);
    });
}

}  // namespace

// Half width is half the arc width.
void ring(std::vector<Piece>& out, const Context& context, const arc::Arc& arc, float strength) {
    arc_lines(out, context, arc, arc.width * 0.5f, strength);
}

// Each ripple is a copy of the arc scaled in radius. It keeps the original half width and takes
// its strength from arc::ripple.
void ripples(std::vector<Piece>& out, const Context& context, const arc::Arc& arc, std::uint32_t count, float period,
             bool reverse) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const arc::Wave wave = arc::ripple(i, count, context.time, period, reverse);
        arc::Arc copy = arc;
        copy.radius = arc.radius * wave.radius_scale;
        arc_lines(out, context, copy, arc.width * 0.5f, wave.strength);
    }
}

// Nothing is drawn when arc::shockwave returns no wave. Otherwise radius and width both scale, and
// the half width follows the scaled width.
void shockwave(std::vector<Piece>& out, const Context& context, const arc::Arc& arc, float elapsed, float duration) {
    const std::optional<arc::Wave> wave = arc::shockwave(elapsed, duration);
    if (!wave) return;
    arc::Arc copy = arc;
    copy.radius = arc.radius * wave->radius_scale;
    copy.width = arc.width * wave->width_scale;
    arc_lines(out, context, copy, copy.width * 0.5f, wave->strength);
}

// Rays outside their lifetime are skipped. Each ray is a segment of constant half width, with
// alpha taken from the ray.
void rays(std::vector<Piece>& out, const Context& context, std::uint32_t count, float elapsed, float duration) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::optional<glimmer::rays::Ray> ray = glimmer::rays::ray(context.seed, i, count, elapsed, duration);
        if (!ray) continue;
        const float half = ray->width * 0.5f;
        flat_segment(out, context, ray->start, ray->end, half, half, light(ray->alpha));
    }
}

// The bolt runs from the origin. flash is the fraction elapsed of the current frame, so alpha
// falls from 1 to 0.4 across each frame until the shape jumps. The taper is floored at 0.3, so
// both ends keep some width.
void bolt(std::vector<Piece>& out, const Context& context, Point to, float width, float jag, float rate) {
    const auto points = glimmer::rays::bolt_points(context.seed, context.time, rate, {0.0f, 0.0f}, to, jag);
    const float x = context.time * rate;
    float flash = x - std::floor(x);
    if (!(flash < 1.0f)) flash = 0.0f;  // rounding of a tiny negative x
    const float alpha = scalars::clamp(1.0f - 0.6f * flash, 0.0f, 1.0f);
    flat_line(out, context, points, false,
              [&](float t) { return width * 0.5f * scalars::max(glimmer::ribbon::taper(t), 0.3f); },
              {alpha, 0.3f, PieceKind::Light});
}

// Draws count lines with phases spread evenly over a turn, scrolling at 4 radians per second. line
// is reused because motion::wind clears it, and a count of 0 draws nothing.
void wind(std::vector<Piece>& out, const Context& context, std::span<const Point> path, float strength,
          float frequency, std::uint32_t count, float width) {
    std::vector<Point> line;
    for (std::uint32_t j = 0; j < count; ++j) {
        const float phase = TAU * static_cast<float>(j) / static_cast<float>(count) - 4.0f * context.time;
        motion::wind(path, strength, frequency, phase, line);
        flat_line(out, context, line, false, [&](float t) { return width * 0.5f * glimmer::ribbon::taper(t); },
                  light(0.8f));
    }
}

// Draws count arms, each tapered to zero at both ends.
void swirl(std::vector<Piece>& out, const Context& context, std::uint32_t count, float inner, float turns, float speed,
           float width) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto arm = motion::swirl(i, count, context.time, inner, turns, speed);
        flat_line(out, context, arm, false, [&](float t) { return width * 0.5f * glimmer::ribbon::taper(t); },
                  light(0.8f));
    }
}

}  // namespace glimmer::space
