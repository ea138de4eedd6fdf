#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "vellum/color.hpp"
#include "vellum/gl_canvas.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/world/theme.hpp"

// The vector style's solid shapes: each call builds one path and one paint,
// records one fill or stroke under the canvas's current transform and keeps
// nothing. Every flat shape of the style goes through these.
namespace zorv_vector::render {

using Point = vellum::paint::Point2;
using Color = vellum::color::Color;

void fill_rect(vellum::GlCanvas& canvas, Point position, Point size, const Color& color);
void fill_round(vellum::GlCanvas& canvas, Point position, Point size, float radius, const Color& color);
void fill_circle(vellum::GlCanvas& canvas, Point centre, float radius, const Color& color);
void fill_ellipse(vellum::GlCanvas& canvas, Point centre, Point radii, const Color& color);
// Strokes straddle the outline: a width w reaches w/2 inside and outside.
void stroke_round(vellum::GlCanvas& canvas, Point position, Point size, float radius, const Color& color,
                  float width);
void stroke_circle(vellum::GlCanvas& canvas, Point centre, float radius, const Color& color, float width);
// A closed polygon through the points in order, filled non-zero.
void fill_poly(vellum::GlCanvas& canvas, std::span<const Point> points, const Color& color);
// A disc with a radial gradient: flat `inner` up to a tenth of the radius,
// fading to `outer` at the rim (pass an outer alpha of 0 for a soft halo).
void glow(vellum::GlCanvas& canvas, Point centre, float radius, const Color& inner, const Color& outer);

// The alpha of a byte-scaled opacity: trunc(clamp(value, 0, 255)) / 255, so
// that every opacity drawn this way is a whole byte (NaN gives 0).
float byte_alpha(float value);

// Whether every value is finite and within a billion pixels of the origin.
// Nothing of a match lies farther out: a value beyond is a broken record,
// and drawing it could overflow the canvas's coordinates, so the drawings
// of records skip it.
bool within_reach(std::initializer_list<float> values);

// This thread's path for one shape at a time, emptied: a shape built and
// drawn through it reuses the storage of the shapes before it instead of
// allocating its own. Build the shape and draw it before asking again.
vellum::path::Path& scratch_path();

// A shape of its own path (curves, several subpaths) filled non-zero in one
// colour or paint, or stroked like the primitives: butt caps, miter joins at
// limit 10, through the stencil.
void fill_path(vellum::GlCanvas& canvas, const vellum::path::Path& path, const Color& color);
void fill_path(vellum::GlCanvas& canvas, const vellum::path::Path& path, const vellum::paint::Paint& paint);
void stroke_path(vellum::GlCanvas& canvas, const vellum::path::Path& path, const Color& color, float width);

// ---- Tiles, hazard cells and lava (level pixels, 48 per tile) ----

// The five colours of a world's look, alpha 1, in theme order: block body,
// block face, top cap, platform, accent.
struct ThemeColors {
    Color c0;
    Color c1;
    Color c2;
    Color c3;
    Color c4;

    static ThemeColors of(const zorv_core::world::theme::WorldTheme& theme);
};

// A rectangle in level pixels.
struct ViewRect {
    float min_x = 0.0f;
    float min_y = 0.0f;
    float max_x = 0.0f;
    float max_y = 0.0f;
};

// Every tile inside the view: blocks with their face and (under air) a top
// cap, platforms on a post, and the two slopes. Breakable blocks belong to
// the stage elements and are not drawn here.
void draw_tiles(vellum::GlCanvas& canvas, const zorv_core::level::Level& level, const ThemeColors& colors,
                const ViewRect& view);

// One lava cell whose bottom-left corner is `base`: a wavy gradient pool
// `depth` high and one rising bubble seeded by the column.
void draw_lava_depth(vellum::GlCanvas& canvas, Point base, std::int32_t column, float time, float depth);

// The level's hazard cells inside the view, unless its hazards are off:
// floor cells as upward spikes (or lava pools in the ember look), then
// ceiling cells as downward spikes.
void draw_hazard_cells(vellum::GlCanvas& canvas, const zorv_core::level::Level& level, bool ember,
                       const ViewRect& view, float time);

}  // namespace zorv_vector::render
