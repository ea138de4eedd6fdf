#pragma once

#include <cstddef>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/render.hpp"

// The preview of one area on the world select: the area's landscape behind
// the level's terrain around the two starting points, a dot for each
// starting fighter, and a strip along the bottom with the whole level in
// miniature and a frame marking the part shown above. A boss area gets a
// red frame.
namespace zorv_vector::ui::thumbnail {

using render::Color;
using render::Point;

// The height of the miniature strip at the bottom of a thumbnail.
inline constexpr float STRIP = 52.0f;

// Where a level's world point p lands: origin + scale p.
struct Placement {
    Point origin;
    float scale = 1.0f;

    Point operator()(float x, float y) const { return {origin.x + scale * x, origin.y + scale * y}; }
};

// The world span the picture shows: from 640 left of the leftmost of the
// first two spawns to 640 right of the rightmost (`left` and `width`), and
// where it lands in a picture `w` wide whose bottom edge, at yb, lies 70
// world pixels below spawn 0.
struct View {
    float left = 0.0f;   // O
    float width = 0.0f;  // N
    Placement place;
};

View picture_view(const zorv_core::level::Level& level, float x, float w, float bottom);

// The whole level centred in the strip below a picture (x, w wide, strip
// top at yb), with a margin of 3: limited by the width or by the strip's
// 46 units of height, whichever is tighter.
Placement strip_placement(const zorv_core::level::Level& level, float x, float w, float strip_top);

// The level of (world, area) among the Game's built levels: entry area + 4
// world, modulo their number; none when there are none.
const zorv_core::level::Level* level_of(const game::Game& game, std::size_t world, std::size_t area);

// Area 2 of each world, its boss area, by the world table's kinds.
bool boss_area(std::size_t world, std::size_t area);

// The frame colour: red for a boss area, else white.
Color frame_color(std::size_t world, std::size_t area);

// A level's terrain: the solid pieces filled dark and outlined green, the
// open edges (platform tops) in sand, and, unless its hazards are off, a
// red strip over the lower half of each spike cell.
void draw_terrain(vellum::GlCanvas& canvas, const zorv_core::level::Level& level, const Placement& place,
                  float width);

// The preview of (world, area) in the rectangle at `position` of `size`.
// The caller clips to the rectangle: the backdrop overflows it.
void thumbnail(vellum::GlCanvas& canvas, const game::Game& game, Point position, Point size, std::size_t world,
               std::size_t area);

}  // namespace zorv_vector::ui::thumbnail
