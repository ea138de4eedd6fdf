/*
 * Draws edge arrows pointing at off-screen fighters and an optional minimap, but only during the
 * intro and fighting phases. For each shown fighter outside the 1280×720 view, indicators places
 * an arrow at the screen edge along with a distance label. minimap draws the whole level scaled to
 * MAP_WIDTH, plus a clipped inset at INSET_SCALE that follows the camera. Both map views pass a
 * Mapping functor to the same outline, view-rectangle and dot routines, so only origin, scale and
 * focus differ between them.
 */
#include "zorv_vector/ui/radar.hpp"

#include <cmath>
#include <string>

#include "draw.hpp"
#include "level_outline.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/math.hpp"

namespace zorv_vector::ui::radar {

using widgets::Color;
using zorv_core::flow::Phase;

namespace {

// distance_text divides world distance by this value; for example, fighters 480 apart read "10 m".
inline constexpr float METRE = 48.0f;  // world pixels: one tile
inline constexpr float EDGE_INSET = 46.0f;
inline constexpr float MAP_WIDTH = 380.0f;
inline constexpr float INSET_HALF_W = 190.0f;  // half the inset's width
inline constexpr float INSET_HALF_H = 32.0f;   // half the inset's height

// How world points land on the map: p -> origin + scale (p - focus).
struct Mapping {
    Point origin;
    float scale = 1.0f;
    Point focus;

    Point operator()(float x, float y) const {
        return {origin.x + scale * (x - focus.x), origin.y + scale * (y - focus.y)};
    }
};

// Fighters among the first four that are out of a party match are hidden.
bool shown(const game::Game& game, std::size_t i) { return !(i < game.eliminated.size() && game.eliminated[i]); }

// The camera sits at the screen centre, so this is the fighter's on-screen offset from (640,360)
// at the current zoom.
Point offset_of(const game::Game& game, std::size_t i) {
    const auto& pos = game.fighters[i].mover.pos;
    return {game.zoom * (pos.x - game.camera.x), game.zoom * (pos.y - game.camera.y)};
}

// The level's solid outlines as closed shapes and its other edges as open
// lines, each stroked in its own colour.
void outlines(vellum::GlCanvas& canvas, const zorv_core::level::Level& level, const Mapping& map, float width) {
    // level_outline applies the mapping, so both line sets arrive in screen units.
    const auto [closed, open] = level_outline(level, map);
    draw::stroke(canvas, closed, Color::rgba(220, 210, 190, 220), width, vellum::LineCap::Round);
    draw::stroke(canvas, open, Color::rgba(236, 200, 120, 200), width, vellum::LineCap::Round);
}

// The camera is the view's centre, so the view spans 1280/zoom by 720/zoom world units; at zoom 2
// that is 640×360.
void view_rect(vellum::GlCanvas& canvas, const game::Game& game, const Mapping& map, std::uint8_t alpha) {
    const Point corner = map(game.camera.x - 640.0f / game.zoom, game.camera.y - 360.0f / game.zoom);
    render::stroke_round(canvas, corner, {map.scale * 1280.0f / game.zoom, map.scale * 720.0f / game.zoom}, 2.0f,
                         Color::rgba(255, 255, 255, alpha), 1.0f);
}

// Each fighter gets a black disc with a seat-coloured disc at 70% of the radius on top. Hidden
// fighters are skipped, just as in indicators.
void dots(vellum::GlCanvas& canvas, const game::Game& game, const Mapping& map, float radius) {
    for (std::size_t i = 0; i < game.fighters.size(); ++i) {
        if (!shown(game, i)) continue;
        const auto& pos = game.fighters[i].mover.pos;
        const Point at = map(pos.x, pos.y);
        render::fill_circle(canvas, at, radius, widgets::BLACK);
        render::fill_circle(canvas, at, 0.7f * radius, widgets::seat_color(i));
    }
}

}  // namespace

// Straight-line distance to the nearest foe, rounded to whole metres. For example, 100 world units
// is 2.08, which reads "2 m".
std::string distance_text(const game::Game& game, std::size_t i) {
    const auto& me = game.fighters[i].mover.pos;
    const auto& foe = game.fighters[game.nearest_foe(i)].mover.pos;
    const float metres = zorv_core::math::magnitude(me - foe) / METRE;
    return std::to_string(scalars::saturate<std::int64_t>(std::round(metres))) + " m";
}

// ---- Geometry ----

std::optional<Point> edge_anchor(Point e) {
    // Fighters inside the view get no arrow. Otherwise the offset is shrunk until it touches a
    // frame inset by EDGE_INSET from the screen edge. For example, e = (1280, 0) gives k =
    // min(594/1280, ∞) ≈ 0.464 and an anchor at (1234, 360).
    if (std::fabs(e.x) <= 640.0f && std::fabs(e.y) <= 360.0f) return std::nullopt;
    // A zero offset on one axis divides to infinity; the other axis decides.
    const float k = scalars::min((640.0f - EDGE_INSET) / std::fabs(e.x), (360.0f - EDGE_INSET) / std::fabs(e.y));
    return Point{640.0f + k * e.x, 360.0f + k * e.y};
}

// The tip lies 18 units ahead along the angle, and the two back corners sit 0.4 × 18 behind it and
// 0.8 × 18 to each side.
std::array<Point, 3> arrow(Point a, float angle) {
    const Point f{18.0f * std::cos(angle), 18.0f * std::sin(angle)};
    const Point p{-f.y, f.x};
    return {{{a.x + f.x, a.y + f.y},
             {a.x - 0.4f * f.x + 0.8f * p.x, a.y - 0.4f * f.y + 0.8f * p.y},
             {a.x - 0.4f * f.x - 0.8f * p.x, a.y - 0.4f * f.y - 0.8f * p.y}}};
}

// The level width is fitted to MAP_WIDTH and the height follows. For example, a 3800×1200 level
// gives a scale of 0.1, a height of 120 and a top of 512. The total 632 + 6 + 64 + 18 = 720 fills
// the screen height.
MapFrame map_frame(float width, float height) {
    MapFrame frame;
    frame.scale = MAP_WIDTH / width;
    frame.height = height * frame.scale;
    // The map, a 6-unit gap and the 64-unit inset end 18 above the bottom.
    frame.top = 632.0f - frame.height;
    return frame;
}

// Clamps the camera so the inset window stays within the level. When the level is narrower than
// twice the reach on an axis, both bounds become half the level size, which pins the focus to the
// level's centre.
Point inset_focus(Point camera, float width, float height) {
    const float reach_x = INSET_HALF_W / INSET_SCALE;
    const float reach_y = INSET_HALF_H / INSET_SCALE;
    const float x = scalars::clamp(camera.x, scalars::min(0.5f * width, reach_x),
                                   scalars::max(width - reach_x, 0.5f * width));
    const float y = scalars::clamp(camera.y, scalars::min(0.5f * height, reach_y),
                                   scalars::max(height - reach_y, 0.5f * height));
    return {x, y};
}

// ---- Drawing ----

void indicators(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    for (std::size_t i = 0; i < game.fighters.size(); ++i) {
        if (!shown(game, i)) continue;
        const Point e = offset_of(game, i);
        const auto anchor = edge_anchor(e);
        if (!anchor) continue;
        const Point a = *anchor;
        // The same angle orients the arrow and pulls the label back toward the screen centre.
        const float angle = std::atan2(e.y, e.x);

        const auto tip = arrow(a, angle);
        // The rim is the tip triangle scaled 1.25 about the anchor and filled black first, so it
        // shows as an outline around the seat colour.
        std::array<Point, 3> rim = tip;
        for (Point& p : rim) p = {a.x + 1.25f * (p.x - a.x), a.y + 1.25f * (p.y - a.y)};
        render::fill_poly(canvas, rim, widgets::BLACK);
        render::fill_poly(canvas, tip, widgets::seat_color(i));

        // The label sits 46 units behind the anchor, on the screen-centre side of the arrow.
        draw::say(canvas, fonts, distance_text(game, i), {a.x - 46.0f * std::cos(angle), a.y - 46.0f * std::sin(angle)},
                  widgets::WHITE, 18.0f, 1, draw::CENTRE);
    }
}

void minimap(vellum::GlCanvas& canvas, const game::Game& game) {
    const float w = game.level.size.x;
    const float h = game.level.size.y;
    // The negated comparisons also reject NaN sizes.
    if (!(w > 0.0f) || !(h > 0.0f)) return;  // no level to show
    const MapFrame frame = map_frame(w, h);
    // The backdrop covers the map, the 6-unit gap, the 64-unit inset and the margins, starting 6
    // units above the map.
    render::fill_round(canvas, {876.0f, frame.top - 6.0f}, {392.0f, frame.height + 82.0f}, 6.0f,
                       Color::rgba(10, 8, 20, 170));

    // The whole map focuses on the world origin, so the level's corner lands at the frame's
    // top-left.
    const Mapping whole{{frame.left, frame.top}, frame.scale, {0.0f, 0.0f}};
    outlines(canvas, game.level, whole, 1.0f);
    view_rect(canvas, game, whole, 120);
    dots(canvas, game, whole, 4.5f);

    const float inset_top = frame.top + frame.height + 6.0f;
    render::fill_round(canvas, {882.0f, inset_top}, {380.0f, 64.0f}, 3.0f, Color::rgba(30, 26, 52, 150));
    // Saved keeps the scissor in force for all the inset drawing and lifts it when the function
    // returns.
    draw::Saved saved(canvas);
    canvas.scissor(882.0f, inset_top, 380.0f, 64.0f);
    // The inset's centre is (882 + 190, inset_top + 32), the middle of its 380×64 box.
    const Mapping inset{{1072.0f, inset_top + 32.0f}, INSET_SCALE, inset_focus({game.camera.x, game.camera.y}, w, h)};
    outlines(canvas, game.level, inset, 1.4f);
    view_rect(canvas, game, inset, 140);
    dots(canvas, game, inset, 4.0f);
}

void draw_radar(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const Phase phase = game.app.phase;
    // The super_cut check also hides the radar during either of those phases.
    if ((phase != Phase::Intro && phase != Phase::Fighting) || game.super_cut) return;
    indicators(canvas, game, fonts);
    if (game.app.show_map) minimap(canvas, game);
}

}  // namespace zorv_vector::ui::radar
