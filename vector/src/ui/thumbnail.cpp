/*
 * Draws a level preview card in a rectangle. Scenery fills the whole card. Above a bottom strip of
 * height STRIP, a picture shows the level around its two spawns at the scale of a 1280-wide view.
 * The strip shows the whole level shrunk to fit, with a frame marking what the picture covers.
 * Both parts share the same terrain, hazard and spawn-dot helpers, each with its own Placement (an
 * origin and a scale) and clipped to its own area. Boss areas get a red frame, and a card with no
 * level shows only scenery.
 */
#include "zorv_vector/ui/thumbnail.hpp"

#include <cmath>

#include "draw.hpp"
#include "level_outline.hpp"
#include "scalars/math.hpp"
#include "zorv_core/world.hpp"
#include "zorv_vector/ui/forest.hpp"
#include "zorv_vector/ui/widgets.hpp"

namespace zorv_vector::ui::thumbnail {

namespace {

using zorv_core::level::Level;

// The pictured ground lies this far below spawn 0, the top of the view
// frame this far above it, and the spawn dots this far above each spawn.
inline constexpr float GROUND_BELOW_SPAWN = 70.0f;
inline constexpr float VIEW_ABOVE_SPAWN = 576.0f;
inline constexpr float DOT_ABOVE_SPAWN = 30.0f;

const Color SOLID_FILL = Color::rgbaf(21.0f / 255.0f, 17.5f / 255.0f, 14.0f / 255.0f, 1.0f);
const Color SOLID_EDGE = Color::rgb(110, 190, 70);
const Color OPEN_EDGE = Color::rgb(236, 200, 120);
const Color HAZARD = Color::rgb(220, 80, 90);
const Color STRIP_FILL = Color::rgba(10, 8, 20, 200);
using widgets::BLACK;

// The seat colours of the first two fighters, lightened by a fifth.
Color spawn_color(std::size_t i) { return widgets::lighten(widgets::seat_color(i), 0.2f); }

// Draws dots only for the first two spawns, 30 above each. The black disc under a 70% coloured
// disc leaves a dark rim.
void spawn_dots(vellum::GlCanvas& canvas, const Level& level, const Placement& place, float radius) {
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& s = level.spawns[i];
        const Point at = place(s.x, s.y - DOT_ABOVE_SPAWN);
        render::fill_circle(canvas, at, radius, BLACK);
        render::fill_circle(canvas, at, 0.7f * radius, spawn_color(i));
    }
}

void hazard_cells(vellum::GlCanvas& canvas, const Level& level, const Placement& place) {
    // Draws nothing when hazards are off. Each spike cell becomes a bar one tile wide and half a
    // tile tall (at least 0.8), starting halfway down its cell, and 0.5 wider so neighbouring bars
    // overlap.
    if (level.hazards == zorv_core::options::Hazards::Off) return;
    const float tile = level.tile_size;
    const float k = place.scale;
    for (const auto* set : {&level.spikes_up, &level.spikes_down}) {
        for (const auto& cell : set->cells) {
            const Point at = place(tile * static_cast<float>(cell.x), tile * (static_cast<float>(cell.y) + 0.5f));
            render::fill_rect(canvas, at, {tile * k + 0.5f, scalars::max(0.5f * tile * k, 0.8f)}, HAZARD);
        }
    }
}

}  // namespace

// The view spans the gap between the spawns plus 1280, starting 640 left of the leftmost one.
// Spawns at 1000 and 1600 give width 1880 and left 360, and a 320-wide card gives a scale of about
// 0.17. The origin puts level x left at the card's x, and the ground 70 below spawn 0 at the
// picture's bottom.
View picture_view(const Level& level, float x, float w, float bottom) {
    const auto& s0 = level.spawns[0];
    const auto& s1 = level.spawns[1];
    View view;
    view.width = std::fabs(s0.x - s1.x) + 1280.0f;
    view.left = scalars::min(s0.x, s1.x) - 640.0f;
    const float p = w / view.width;
    view.place = {{x - view.left * p, bottom - (s0.y + GROUND_BELOW_SPAWN) * p}, p};
    return view;
}

// Fits the whole level into a box (w-6) by 46, 3 in from the strip's edges, using the smaller
// ratio and centring it. A 3200 by 1600 level in a 320-wide card uses 0.02875, which is 92 wide
// and centred 111 in.
Placement strip_placement(const Level& level, float x, float w, float strip_top) {
    const float W = level.size.x;
    const float H = level.size.y;
    const float a = scalars::min((w - 6.0f) / W, 46.0f / H);
    return {{x + 3.0f + (w - 6.0f - W * a) / 2.0f, strip_top + 3.0f + (46.0f - H * a) / 2.0f}, a};
}

// Levels are picked by area plus 4 times world, wrapped by the level count; world 2, area 1 with 6
// levels gives index 3. With no levels it returns null.
const Level* level_of(const game::Game& game, std::size_t world, std::size_t area) {
    if (game.levels.empty()) return nullptr;
    return &game.levels[(area + 4 * world) % game.levels.size()];
}

bool boss_area(std::size_t world, std::size_t area) {
    return zorv_core::world::area({world, area}).kind == zorv_core::world::AreaKind::Boss;
}

Color frame_color(std::size_t world, std::size_t area) {
    return boss_area(world, area) ? Color::rgba(255, 90, 90, 220) : Color::rgba(255, 255, 255, 170);
}

void draw_terrain(vellum::GlCanvas& canvas, const Level& level, const Placement& place, float width) {
    // Fills and edges the closed outline in green, strokes the open lines in sand at 1.5 times the
    // width, and puts hazards on top.
    const auto [closed, open] = level_outline(level, place);
    render::fill_path(canvas, closed, SOLID_FILL);
    render::stroke_path(canvas, closed, SOLID_EDGE, width);
    render::stroke_path(canvas, open, OPEN_EDGE, 1.5f * width);
    hazard_cells(canvas, level, place);
}

void thumbnail(vellum::GlCanvas& canvas, const game::Game& game, Point position, Point size, std::size_t world,
               std::size_t area) {
    const float x = position.x;
    const float y = position.y;
    const float w = size.x;
    const float h = size.y;
    const float yb = y + h - STRIP;

    // The landscape covers the whole rectangle, its bottom on the bottom
    // edge, panning slowly to the right.
    {
        // The larger ratio makes the 1280 by 720 scene cover the card. For 320 by 240 it is 1/3,
        // so the scene is about 427 wide and shifted 53 left to centre it.
        const float m = scalars::max(w / 1280.0f, h / 720.0f);
        draw::Saved saved(canvas);
        canvas.translate(x + (w - 1280.0f * m) / 2.0f, y + h - 720.0f * m);
        canvas.scale(m, m);
        forest::draw_scenery(canvas, game.app.theme_for(world).landscape,
                             forest::SceneryView{30.0f * game.clock, 0.0f, game.clock, false});
    }

    const Level* level = level_of(game, world, area);
    if (level == nullptr) return;
    const Color frame = frame_color(world, area);

    const View view = picture_view(*level, x, w, yb);
    {
        draw::Saved saved(canvas);
        // Clips the terrain, dots and boss frame to the picture above the strip.
        canvas.scissor(x, y, w, h - STRIP);
        draw_terrain(canvas, *level, view.place, 1.2f);
        spawn_dots(canvas, *level, view.place, 6.0f);
        if (boss_area(world, area)) {
            render::stroke_round(canvas, {x, y}, {w, h - STRIP}, 0.0f, frame, 3.0f);
        }
    }

    render::fill_rect(canvas, {x, yb}, {w, STRIP}, STRIP_FILL);
    draw::Saved saved(canvas);
    canvas.scissor(x, yb, w, STRIP);
    const Placement whole = strip_placement(*level, x, w, yb);
    draw_terrain(canvas, *level, whole, 0.8f);
    const float a = whole.scale;
    // The frame marks the picture's view in the strip. It starts at the view's left and 576 above
    // spawn 0, and is view.width by 720 level units, scaled by the strip's scale.
    render::stroke_round(canvas, whole(view.left, level->spawns[0].y - VIEW_ABOVE_SPAWN),
                         {view.width * a, 720.0f * a}, 1.5f, frame, 1.0f);
    spawn_dots(canvas, *level, whole, 2.4f);
}

}  // namespace zorv_vector::ui::thumbnail
