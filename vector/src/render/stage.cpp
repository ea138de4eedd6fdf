/*
 * Draws the stage's interactive parts on a grid of 48 px cells, along with the boss's warning
 * signs. draw_stage_elements paints kill zones (only when hazards are on), intact breakable
 * blocks, springboards (only while springs are live) and then every lift, so later kinds cover
 * earlier ones. Grid elements whose anchor lies more than a cell outside the view are skipped.
 * draw_boss_telegraph takes fighters 0 and 1 as the player and the boss's body and shows dizzy
 * stars while the boss is staggered or a warning during a windup; each Game overload only forwards
 * the game's fields.
 */
#include "zorv_vector/render/stage.hpp"

#include <cmath>
#include <cstdint>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "vellum/path.hpp"
#include "zorv_core/math.hpp"
#include "zorv_vector/render/sprite.hpp"

namespace zorv_vector::render::stage {

namespace {

using scalars::consts::f32::TAU;
using zorv_core::fight::fighter::Fighter;
using zorv_core::level::Level;
using zorv_core::world::theme::WorldTheme;

// Many sizes below are fractions of the cell, for example 14.4 = 0.3·CELL and 33.6 = 0.7·CELL.
constexpr float CELL = 48.0f;

// Converts a cell index to the cell's left or top edge: index 3 gives 144 and index −1 gives −48.
float at_cell(std::int32_t index) { return static_cast<float>(index) * CELL; }

// Scales red, green and blue by k and forces full opacity, whatever the input's alpha.
Color scaled(const Color& c, float k) { return Color::rgbaf(c.r * k, c.g * k, c.b * k, 1.0f); }

// Whether an element anchored at (x, y) lies more than a cell outside the view.
bool culled(const ViewRect& view, float x, float y) {
    // The margin covers a cell anchored at its top-left corner: with view.min_x = 100, a cell at x
    // = 48 spans 48 to 96 and is culled, while a cell at x = 60 is kept.
    return x + CELL < view.min_x || view.max_x < x - CELL || view.max_y < y - CELL || y + CELL < view.min_y;
}

vellum::paint::Paint vertical_gradient(float top, float bottom, const Color& from, const Color& to) {
    return vellum::paint::Paint::with_flavor({vellum::paint::PaintFlavor::LinearGradient{
        {0.0f, top}, {0.0f, bottom}, vellum::paint::GradientColors::two_stop(from, to)}});
}

// Kill-zone looks, by the theme's stage style.
enum class Pit : std::uint8_t { Water = 0, Abyss = 1, Quicksand = 2, Lava = 3 };

// Water and quicksand: a body that sways with the column and a bright
// surface band.
void pool(vellum::GlCanvas& canvas, float x, float y, std::int32_t column, float time, const Color& top,
          const Color& bottom, const Color& band) {
    // The phase advances 0.9 rad per column and 2 rad per second of time, so neighbouring columns
    // sway out of step; the body's top moves between 3 and 9 px below the cell's top.
    const float s = std::sin(0.9f * static_cast<float>(column) + 2.0f * time);
    vellum::path::Path& body = scratch_path();
    body.rect(x, y + 6.0f + 3.0f * s, CELL, CELL);
    // The gradient stays fixed to the cell's top and bottom while the body sways.
    fill_path(canvas, body, vertical_gradient(y, y + CELL, top, bottom));
    // The 3 px band starts 1 px above the body's top and is drawn after the body, so it lies over
    // it.
    fill_rect(canvas, {x, y + 5.0f + 3.0f * s}, {CELL, 3.0f}, band);
}

// The abyss: a darkening shaft with one mote rising through it.
void abyss(vellum::GlCanvas& canvas, float x, float y, std::int32_t column, float time) {
    vellum::path::Path& shaft = scratch_path();
    shaft.rect(x, y, CELL, CELL);
    fill_path(canvas, shaft, vertical_gradient(y, y + CELL, Color::rgba(40, 10, 70, 60), Color::rgb(8, 2, 18)));
    const float k = static_cast<float>(column);
    const float u = 0.61f * k + 0.9f * time;
    // f is the fractional part of u, so for u ≥ 0 it rises from 0 towards 1 and wraps, and the
    // mote climbs one full cell about every 1.1 s.
    const float f = u - std::trunc(u);
    const Point mote{x + (std::sin(2.3f * k) * 0.3f + 0.5f) * CELL, y + CELL - CELL * f};
    // The alpha input 200·(1 − f) reaches 0 as the mote nears the top, just before it wraps back
    // to the bottom.
    fill_circle(canvas, mote, 2.5f, sprite::with_alpha(Color::rgb(200, 150, 255), byte_alpha(200.0f * (1.0f - f))));
}

void kill_zone(vellum::GlCanvas& canvas, std::uint8_t look, std::int32_t column, std::int32_t row, float time) {
    const float x = at_cell(column);
    const float y = at_cell(row);
    // Style values outside 0 to 3 match no case and draw nothing.
    switch (static_cast<Pit>(look)) {
        case Pit::Water:
            return pool(canvas, x, y, column, time, Color::rgba(90, 200, 240, 200), Color::rgb(20, 80, 170),
                        Color::rgba(240, 252, 255, 220));
        case Pit::Quicksand:
            return pool(canvas, x, y, column, time, Color::rgba(236, 200, 120, 230), Color::rgb(170, 124, 64),
                        Color::rgba(255, 238, 190, 200));
        case Pit::Abyss:
            return abyss(canvas, x, y, column, time);
        case Pit::Lava:
            // Lava fills the lower 0.7 of the cell; the depth layer is anchored at the cell's
            // bottom edge and runs at 1.4 times the time.
            fill_rect(canvas, {x, y + 14.4f}, {CELL, 33.6f}, Color::rgb(150, 30, 10));
            return draw_lava_depth(canvas, {x, y + CELL}, column, 1.4f * time, 28.8f);
    }
}

// A breakable block: two courses of bricks offset by half a brick, the
// offset alternating by row, and a crack.
void breakable(vellum::GlCanvas& canvas, std::int32_t column, std::int32_t row, const ThemeColors& colors) {
    const float x = at_cell(column);
    const float y = at_cell(row);
    const Color mortar = scaled(colors.c0, 0.5f);
    fill_rect(canvas, {x, y}, {CELL, CELL}, mortar);
    const Color brick = scaled(colors.c2, 0.85f);
    const bool odd = row % 2 != 0;
    // Row parity decides which of the two courses is shifted by 10.5 px.
    const float starts[2] = {x + 2.0f + (odd ? 10.5f : 0.0f), x + 2.0f + (odd ? 0.0f : 10.5f)};
    const float tops[2] = {y + 2.0f, y + 25.0f};
    for (int course = 0; course < 2; ++course) {
        for (int k = 0; k < 3; ++k) {
            // Each course tries three 21 px bricks on a 23 px pitch, clipped to a 2 px inner
            // margin, and slivers under 2 px are dropped. On an even row the first course gives
            // x+2 to x+23 and x+25 to x+46, while the second gives x+2 to x+10.5, x+12.5 to x+33.5
            // and x+35.5 to x+46.
            const float left = scalars::max(starts[course] - 23.0f + 23.0f * static_cast<float>(k), x + 2.0f);
            const float right = scalars::min(starts[course] - 2.0f + 23.0f * static_cast<float>(k), x + 46.0f);
            if (right - left < 2.0f) continue;
            fill_rect(canvas, {left, tops[course]}, {right - left, 21.0f}, brick);
        }
    }
    vellum::path::Path& crack = scratch_path();
    crack.move_to(x + 14.4f, y + 4.0f);
    crack.line_to(x + 21.6f, y + 19.2f);
    crack.line_to(x + 16.8f, y + 28.8f);
    crack.line_to(x + 26.4f, y + 42.0f);
    stroke_path(canvas, crack, mortar, 2.0f);
}

// A springboard stands on the ground under its cell (the cell itself is air
// above the floor). It shows pressed while a fighter's feet are down on it.
void spring(vellum::GlCanvas& canvas, float xc, float ground, std::span<const Fighter> fighters) {
    // Rest height of the pad; the pressed height of 10.08 is 0.6 of it.
    float h = 16.8f;
    for (const Fighter& f : fighters) {
        // One fighter is enough to press the spring: within 33.6 px of its centre horizontally,
        // with feet within 10 px of the ground line.
        if (std::fabs(f.mover.pos.x - xc) < 33.6f && std::fabs(f.feet().y - ground) < 10.0f) {
            h = 10.08f;
            break;
        }
    }
    fill_round(canvas, {xc - 19.2f, ground - 6.0f}, {38.4f, 6.0f}, 2.0f, Color::rgb(70, 70, 86));
    for (const float j : {0.5f, 1.5f, 2.5f}) {
        // Coil spacing follows h − 10: at rest the coils step up by 6.8/3 ≈ 2.27 px each, and when
        // pressed they almost stack on one another.
        const float y = ground - 6.0f - (h - 10.0f) * j / 3.0f - 2.5f;
        fill_round(canvas, {xc - 12.288f, y}, {24.576f, 5.0f}, 2.5f, Color::rgb(190, 196, 210));
    }
    fill_round(canvas, {xc - 19.2f, ground - h - 4.0f}, {38.4f, 10.0f}, 4.0f, Color::rgb(230, 50, 50));
    fill_rect(canvas, {xc - 15.36f, ground - h - 3.0f}, {30.72f, 3.0f}, Color::rgb(255, 150, 140));
}

void lift(vellum::GlCanvas& canvas, const zorv_core::level::stage::Lift& lift, const ThemeColors& colors) {
    // Both rail ends sit at the lift's horizontal middle, 8 px below each end position; the rail
    // is drawn before the platform, so the platform covers it.
    const Point a{lift.ends[0].x + lift.width / 2.0f, lift.ends[0].y + 8.0f};
    const Point b{lift.ends[1].x + lift.width / 2.0f, lift.ends[1].y + 8.0f};
    vellum::path::Path& rail = scratch_path();
    rail.move_to(a.x, a.y);
    rail.line_to(b.x, b.y);
    stroke_path(canvas, rail, Color::rgba(20, 16, 30, 150), 4.0f);
    fill_circle(canvas, a, 6.0f, Color::rgba(20, 16, 30, 180));
    fill_circle(canvas, b, 6.0f, Color::rgba(20, 16, 30, 180));

    const float px = lift.pos.x;
    const float py = lift.pos.y;
    const float w = lift.width;
    fill_round(canvas, {px, py}, {w, 16.0f}, 5.0f, scaled(colors.c3, 0.45f));
    fill_round(canvas, {px + 2.0f, py}, {w - 4.0f, 11.0f}, 4.0f, colors.c3);
    // One stripe per whole 24 px of width, never fewer than 0: a width of 96 gives 4 stripes
    // starting 8, 32, 56 and 80 px from the left edge.
    const std::int32_t stripes = scalars::max(scalars::saturate<std::int32_t>(std::trunc(w / 24.0f)), 0);
    for (std::int32_t i = 0; i < stripes; ++i) {
        const float x0 = px + 8.0f + 24.0f * static_cast<float>(i);
        const Point stripe[4] = {
            {x0, py + 11.0f}, {x0 + 8.0f, py + 2.0f}, {x0 + 13.0f, py + 2.0f}, {x0 + 5.0f, py + 11.0f}};
        fill_poly(canvas, stripe, Color::rgba(255, 210, 60, 200));
    }
    fill_circle(canvas, {px + 7.0f, py + 8.0f}, 3.0f, Color::rgb(60, 60, 70));
    fill_circle(canvas, {px + w - 7.0f, py + 8.0f}, 3.0f, Color::rgb(60, 60, 70));
}

void dizzy_stars(vellum::GlCanvas& canvas, float bx, float top, float time) {
    for (int k = 0; k < 3; ++k) {
        // Three stars a third of a turn apart circle at 5 rad/s on an ellipse 34 px by 8 px,
        // centred 14 px above the top.
        const float angle = 5.0f * time + static_cast<float>(k) * TAU / 3.0f;
        fill_circle(canvas, {bx + 34.0f * std::cos(angle), top - 14.0f + 8.0f * std::sin(angle)}, 5.0f,
                    Color::rgb(255, 230, 90));
    }
}

// The warning of a move in its windup: a ring closing in on the boss, an
// exclamation mark over it and, for the charge and the beam, the line it
// will take towards the player; all pulsing 4.5 times over the windup.
void move_warning(vellum::GlCanvas& canvas, const zorv_core::fight::boss::Boss& boss, const Fighter& player,
                  const Fighter& body) {
    const float bx = body.mover.pos.x;
    const float by = body.mover.pos.y;
    const float hh = body.mover.half_h;
    // The share of the windup already spent: 0 at its start and 1 at its end.
    const float f = boss.move_time / zorv_core::fight::boss::windup(boss.current);
    const float beat = 9.0f * f;
    const float m = beat - std::floor(beat) < 0.5f ? 210.0f : 90.0f;

    vellum::path::Path& ring = scratch_path();
    // The ring closes from 1.6 to 1.1 times the half height as f goes from 0 to 1.
    ring.circle(bx, by, (1.6f - 0.5f * f) * hh);
    stroke_path(canvas, ring, sprite::with_alpha(Color::rgb(255, 50, 70), m / 255.0f), 5.0f);

    fill_round(canvas, {bx - 5.0f, by - hh - 56.0f}, {10.0f, 26.0f}, 4.0f, Color::rgba(255, 60, 60, 220));
    fill_circle(canvas, {bx, by - hh - 22.0f}, 5.0f, Color::rgba(255, 60, 60, 220));

    using zorv_core::fight::boss::BossMove;
    if (boss.current != BossMove::Charge && boss.current != BossMove::Beam) return;
    // The line runs 260 px for a charge or 900 px for a beam, along the unit direction from the
    // body to the player.
    const float reach = boss.current == BossMove::Charge ? 260.0f : 900.0f;
    const auto aim = zorv_core::math::normalize(player.mover.pos - body.mover.pos);
    vellum::path::Path& line = scratch_path();
    line.move_to(bx, by);
    line.line_to(bx + reach * aim.x, by + reach * aim.y);
    // Uses half the ring's alpha, truncated (105 or 45), and a width that grows from 2 to 12 over
    // the windup.
    stroke_path(canvas, line, sprite::with_alpha(Color::rgb(255, 60, 90), std::trunc(m / 2.0f) / 255.0f),
                10.0f * f + 2.0f);
}

}  // namespace

void draw_stage_elements(vellum::GlCanvas& canvas, const game::Game& game, const ViewRect& view) {
    draw_stage_elements(canvas, game.level, game.theme(), game.fighters, game.clock, view);
}

void draw_stage_elements(vellum::GlCanvas& canvas, const Level& level, const WorldTheme& theme,
                         std::span<const Fighter> fighters, float time, const ViewRect& view) {
    const ThemeColors colors = ThemeColors::of(theme);
    // Kill zones are drawn first, so every other element lies over them.
    if (level.hazards != zorv_core::options::Hazards::Off) {
        for (const auto& cell : level.kill_zones.cells) {
            if (culled(view, at_cell(cell.x), at_cell(cell.y))) continue;
            kill_zone(canvas, theme.stage_style, cell.x, cell.y, time);
        }
    }
    for (const auto& block : level.stage.breakables) {
        if (!block.intact || culled(view, at_cell(block.cell.x), at_cell(block.cell.y))) continue;
        breakable(canvas, block.cell.x, block.cell.y, colors);
    }
    if (level.stage.springs_live) {
        for (const auto& cell : level.stage.springs) {
            // A spring is placed, and culled, by its centre and its ground line at the bottom of
            // the cell.
            const float xc = (static_cast<float>(cell.x) + 0.5f) * CELL;
            const float ground = at_cell(cell.y) + CELL;
            if (culled(view, xc, ground)) continue;
            spring(canvas, xc, ground, fighters);
        }
    }
    // Lifts are drawn last and are never culled.
    for (const auto& l : level.stage.lifts) lift(canvas, l, colors);
}

void draw_boss_telegraph(vellum::GlCanvas& canvas, const game::Game& game) {
    draw_boss_telegraph(canvas, game.boss, game.fighters, game.clock);
}

void draw_boss_telegraph(vellum::GlCanvas& canvas, const std::optional<zorv_core::fight::boss::Boss>& boss,
                         std::span<const Fighter> fighters, float time) {
    if (!boss) return;
    // Stops when there are fewer than two fighters, since both indices are read below.
    if (fighters.size() < 2) scalars::stop("a boss fight needs the player and the boss, fighters 0 and 1");
    const Fighter& body = fighters[1];
    // A staggered boss shows only the dizzy stars and returns, so no warning appears even during a
    // windup.
    if (boss->stagger > 0.0f) {
        dizzy_stars(canvas, body.mover.pos.x, body.mover.pos.y - body.mover.half_h, time);
        return;
    }
    // A move shows its warning through its windup only.
    if (!boss->resting() && boss->step == zorv_core::fight::boss::STEP_WINDUP) {
        move_warning(canvas, *boss, fighters[0], body);
    }
}

}  // namespace zorv_vector::render::stage
