#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "glimmer/arc.hpp"
#include "glimmer/emblem.hpp"
#include "glimmer/point.hpp"

// Effects as scene pieces: each piece is an oriented box in space (a centre
// and three half-axis vectors) with a shade. Most builders lay their effect
// on a plane placed in space; beams, trails and ribbons work in space
// directly. Builders only append to the caller's list; they never clear it,
// reorder it or read what was there.
namespace glimmer::space {

// Where plane point (0, 0) lies and the images of the plane's unit vectors;
// their lengths scale everything drawn on the plane.
struct Plane {
    Vec3 origin;
    Vec3 u;
    Vec3 v;

    // The unit normal u × v, or (0, 0, 0) when it cannot be normalised.
    Vec3 normal() const;
    Vec3 point(Point p) const;
    Vec3 vector(Point p) const;
};

// What every builder on a plane reads: the plane, the animation time and the
// seed of every random choice.
struct Context {
    Plane plane;
    float time = 0.0f;
    std::uint32_t seed = 0;
};

// What a piece is; the library never reads it.
enum class PieceKind : std::uint8_t {
    Band = 0,
    Pulse = 1,
    Rune = 2,
    Node = 3,
    Halo = 4,
    Spark = 5,
    Mote = 6,
    BrightMote = 7,
    Light = 8,
    Drift = 9,
};

struct Shade {
    float alpha = 0.0f;   // no piece is ever appended with alpha ≤ 0
    float whiten = 0.0f;  // 0 (none) to 1
    PieceKind kind = PieceKind::Band;
};

struct Piece {
    Vec3 centre;
    Vec3 half_length;  // along the drawn line
    Vec3 half_width;   // across it
    Vec3 half_depth;   // along the plane's normal
    Shade shade;
};

// {clamp(alpha, 0, 1), 0.3, Light}.
Shade light(float alpha);
// One square piece of half edge `size` at a plane point.
void cube(std::vector<Piece>& out, const Context& context, Point position, float size, const Shade& shade);
// One flat halo piece at the plane's origin.
void glow(std::vector<Piece>& out, const Context& context, float radius, float strength);
// A unit vector perpendicular to `direction`, from its cross product with the
// hint, else with the x axis, else with the y axis.
std::optional<Vec3> across(Vec3 direction, Vec3 hint);
// One box over the plane segment a–b with the mean of the end half widths.
void flat_segment(std::vector<Piece>& out, const Context& context, Point a, Point b, float w0, float w1,
                  const Shade& shade);
// One box over the segment a–b in space, its width side from `across`.
void spatial_segment(std::vector<Piece>& out, Vec3 a, Vec3 b, float w0, float w1, Vec3 up, const Shade& shade);

// One box per segment of the polyline (a closed one runs back to its first
// point); width maps t in 0..1 along the line to a half width.
template <typename Width>
void flat_line(std::vector<Piece>& out, const Context& context, std::span<const Point> points, bool closed,
               Width&& width, const Shade& shade) {
    const std::size_t len = points.size();
    const std::size_t m = closed ? len + 1 : len;
    if (m < 2) return;
    const float n = static_cast<float>(m - 1);
    for (std::size_t j = 1; j < m; ++j) {
        const float t0 = static_cast<float>(j - 1) / n;
        const float t1 = static_cast<float>(j) / n;
        const float w0 = width(t0);
        const float w1 = width(t1);
        flat_segment(out, context, points[j - 1], points[j % len], w0, w1, shade);
    }
}

// Particles and motion on the plane.
void burst(std::vector<Piece>& out, const Context& context, std::uint32_t count, float t);
void sparks(std::vector<Piece>& out, const Context& context, std::uint32_t count);
void motes(std::vector<Piece>& out, const Context& context, std::uint32_t count);
void orbit(std::vector<Piece>& out, const Context& context, std::uint32_t count, float speed);
void scatter(std::vector<Piece>& out, const Context& context, std::uint32_t count);
void spiral(std::vector<Piece>& out, const Context& context, std::uint32_t count, float period, float turns,
            bool inward);

// Rings, rays and lines on the plane.
void ring(std::vector<Piece>& out, const Context& context, const arc::Arc& arc, float strength);
void ripples(std::vector<Piece>& out, const Context& context, const arc::Arc& arc, std::uint32_t count, float period,
             bool reverse);
void shockwave(std::vector<Piece>& out, const Context& context, const arc::Arc& arc, float elapsed, float duration);
void rays(std::vector<Piece>& out, const Context& context, std::uint32_t count, float elapsed, float duration);
void bolt(std::vector<Piece>& out, const Context& context, Point to, float width, float jag, float rate);
void wind(std::vector<Piece>& out, const Context& context, std::span<const Point> path, float strength,
          float frequency, std::uint32_t count, float width);
void swirl(std::vector<Piece>& out, const Context& context, std::uint32_t count, float inner, float turns, float speed,
           float width);

// Figures drawn in by progress on the plane.
void sigil(std::vector<Piece>& out, const Context& context, float progress);
void emblem(std::vector<Piece>& out, const Context& context, const glimmer::emblem::Emblem& emblem, float progress);

// Beams, trails and ribbons in space, facing across `up`.
void beam(std::vector<Piece>& out, Vec3 from, Vec3 to, float width, Vec3 up, std::uint32_t seed, float time);
void trail(std::vector<Piece>& out, std::span<const Vec3> points, float width, Vec3 up);
void ribbon(std::vector<Piece>& out, std::span<const Vec3> points, float width, Vec3 up, float time,
            std::uint32_t seed);

// The three built-in layers of mana streaks through the unit disc around the
// plane's origin.
void mana_field(std::vector<Piece>& out, const Context& context, float stir, float spiral);

}  // namespace glimmer::space
