#pragma once

#include <cstdint>

#include "vellum/color.hpp"
#include "vellum/gl_canvas.hpp"
#include "vellum/path.hpp"
#include "zorv_vector/render.hpp"

// The procedural landscape backdrops: sky, sky bodies, two mountain layers,
// a row of trees or buildings, hills and bushes, the ground and the front
// decorations, for ten landscapes. Everything is a pure function of the
// landscape and the view; slots are placed by a hash of their index so the
// scenery scrolls without popping.
namespace zorv_vector::ui::forest {

using render::Color;
using render::Point;

// Landscapes: 0 Grass, 1 Night peaks, 2 Desert, 3 Castle, 4 Snow, 5 Beach,
// 6 Haunted, 7 Jungle, 8 Factory, 9 Space.
inline constexpr std::uint8_t LANDSCAPES = 10;

struct SceneryView {
    float x = 0.0f;     // horizontal scroll; each layer moves by its parallax
    float y = 0.0f;     // vertical offset; layers move by their own factors
    float time = 0.0f;  // seconds: twinkling, embers, lights, sway
    bool soft = false;  // soft focus for menus: blurred layers and a haze
};

// The whole backdrop of a landscape 0..9. Leaves the canvas's state stack as
// it found it.
void draw_scenery(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view);
// Grass scrolling with time.
void draw_forest(vellum::GlCanvas& canvas, float time, bool soft);

// A slot index and salt to a number in [0, 1].
float hash01(std::int32_t i, std::uint32_t salt);

// One mountain layer: 0 far, 1 near.
void mountains(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view, std::uint8_t layer);
// The tree row at horizontal offset dx, standing on y 480.
void trees(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view, float dx);
// Hills and bushes at horizontal offset dx.
void masses(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view, float dx);
// The ground with its blades, band and pebbles at horizontal offset dx.
void ground(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view, float dx);
void twinkling_stars(vellum::GlCanvas& canvas, float time, float y_offset, std::uint32_t count, std::uint32_t salt);

// Silhouettes spanning x .. x + w, closed along the bottom line.
vellum::path::Path peak_path(float x, float w, float top, float bottom);
vellum::path::Path sharp_peak(float x, float w, float top, float bottom);
vellum::path::Path mesa(float x, float w, float top, float bottom);

void pine(vellum::GlCanvas& canvas, Point base, float height, const Color& color);
void palm(vellum::GlCanvas& canvas, float x, float height, float lean, const Color& color);
void dead_tree(vellum::GlCanvas& canvas, float x, float height, const Color& color);
void keep_tower(vellum::GlCanvas& canvas, float x, float height, const Color& color);

// Fills a path in a solid colour, non-zero.
void fill(vellum::GlCanvas& canvas, const vellum::path::Path& path, const Color& color);

}  // namespace zorv_vector::ui::forest
