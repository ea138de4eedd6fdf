#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "vellum/color.hpp"
#include "vellum/gl_canvas.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"

// The drawing vocabulary of the fighter figures: smooth curves through point
// lists, ellipses built the same way, polygons, solid fills and strokes in one
// fixed stroke style, the inked look (an outline stroke under a fill), tapered
// two-bone limbs with a shade band and a shine, local frames, and one
// per-thread flat tint that recolours everything painted while it is set.
// Figures never fill or stroke on the canvas themselves, so the tint reaches
// every shape. Coordinates are canvas user units, y down.
namespace zorv_vector::render::figure::paint {

using Point = vellum::paint::Point2;
using Color = vellum::color::Color;
using Path = vellum::path::Path;

// Opaque white: eye whites, glints and emblems of every figure.
inline constexpr Color PURE_WHITE = {1.0f, 1.0f, 1.0f, 1.0f};

// The width of every ink outline; half of it shows outside the filled shape.
inline constexpr float INK_WIDTH = 5.2f;

// One knot of a width profile: the half-width at parameter t.
struct Knot {
    float t = 0.0f;
    float half_width = 0.0f;
};

// A limb's half-width along its length: t runs 0 at the root, 1 at the middle
// joint and 2 at the end; knots are in ascending t. Profiles are constant
// tables of the figures, borrowed here.
struct Profile {
    std::span<const Knot> knots;

    // Half-width at t; below the first knot the first segment is extended and
    // clamped, above the last knot the last one. Fewer than two knots is a
    // broken invariant.
    float width(float t) const;
};

// A local drawing frame: (u, v) stands for origin + u × x_axis + v × y_axis.
// The axes need be neither unit length nor perpendicular.
struct Frame {
    Point origin;
    Point x_axis;
    Point y_axis;

    Point at(Point local) const {
        return {origin.x + local.x * x_axis.x + local.y * y_axis.x, origin.y + local.x * x_axis.y + local.y * y_axis.y};
    }

    template <std::size_t N>
    std::array<Point, N> all(const std::array<Point, N>& local) const {
        std::array<Point, N> out;
        for (std::size_t i = 0; i < N; ++i) out[i] = at(local[i]);
        return out;
    }
};

// How paint::limb colours one limb. By the figures' convention the band is
// the fill darkened to 0.72 and the ink is the palette's ink; far limbs have
// their fill (and so the band) darkened to 0.74 and no shine.
struct LimbStyle {
    Color fill;
    Color band;
    Color ink;
    bool shine = false;
};

// The flat tint: while set, every fill and stroke of the kit moves its red,
// green and blue toward `color` by `amount`, keeping its own alpha.
struct Tint {
    Color color;
    float amount = 0.0f;

    friend bool operator==(const Tint&, const Tint&) = default;
};

// The tint of the drawing thread; empty when the thread starts. Scopes do not
// nest: clearing it ends the tint for whatever drawing follows.
extern thread_local std::optional<Tint> FLAT;

// ---- Vectors ----

// The unit vector along v; (0, −1) when v is shorter than 0.0001.
Point unit(Point v);
float length(Point v);

// ---- Colours ----

// Red, green and blue times k, alpha kept.
Color times(const Color& c, float k);
// Red, green and blue moved toward white by k, alpha kept.
Color lightened(const Color& c, float k);
// The same colour with another alpha.
Color with_alpha(const Color& c, float alpha);
// The colour as the flat tint makes it now (unchanged without a tint).
Color tinted(const Color& c);

// ---- Paths ----

// A curve that starts at the first point, ends at the last and runs through
// the midpoints between the inner points (one point: a bare move; two: a
// straight segment).
Path open_smooth(std::span<const Point> points);
// A smooth loop through the midpoints of consecutive points, each point a
// control; fewer than three points give an empty path.
Path closed_smooth(std::span<const Point> points);
// The smooth loop through sixteen points of the ellipse, rotated by `angle`:
// a slightly rounded sixteen-gon just inside the true ellipse.
Path ellipse_path(Point centre, Point radii, float angle);
// A closed straight polygon; no points give an empty path.
Path polygon(std::span<const Point> points);
// A closed path from `start` through quadratic segments, each bending
// toward its control point on the way to its end.
struct QuadTo {
    Point control;
    Point end;
};
Path quadratic_loop(Point start, std::span<const QuadTo> segments);

// ---- Painting (through the flat tint) ----

void fill(vellum::GlCanvas& canvas, const Path& path, const Color& color);
// Round caps and joins, miter limit 10, stencilled.
void stroke(vellum::GlCanvas& canvas, const Path& path, const Color& color, float width);
// The ink outline at INK_WIDTH, then the fill over its inner half.
void inked(vellum::GlCanvas& canvas, const Path& path, const Color& fill_color, const Color& ink);

// A limb's centreline: 13 samples of the Catmull-Rom curve through root,
// joint and end, 7 per bone with the joint shared, closer together near the
// ends than in the middle of a straight limb.
inline constexpr std::size_t LIMB_SAMPLES = 13;
std::array<Point, LIMB_SAMPLES> limb_centreline(Point root, Point joint, Point end);
// The limb's closed outline: the left side root to end, a round cap, the
// right side back and a round cap at the root.
inline constexpr std::size_t LIMB_OUTLINE = 2 * LIMB_SAMPLES + 10;
std::array<Point, LIMB_OUTLINE> limb_outline(Point root, Point joint, Point end, const Profile& profile);

// One tapered limb from `root` through `joint` to `end`: its inked outline
// and fill, a shade band on the side away from the light (up and forward),
// and, when the style asks, a shine line on the lit side.
void limb(vellum::GlCanvas& canvas, Point root, Point joint, Point end, const Profile& profile,
          const LimbStyle& style);

// Runs `drawing` with the flat tint set to (tint, amount), then clears it.
template <class Drawing>
void flat(const Color& tint, float amount, Drawing&& drawing) {
    FLAT = Tint{tint, amount};
    drawing();
    FLAT.reset();
}

}  // namespace zorv_vector::render::figure::paint
