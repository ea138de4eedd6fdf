/*
 * Draws a level's terrain and hazards in world coordinates. draw_tiles walks only the cells that
 * cells() finds under the view and paints each tile by kind from the colours that ThemeColors::of
 * gathers from a world theme. draw_hazard_cells walks the level's lists of upward and downward
 * spike cells and skips those outside() the view. On ember levels it draws lava through
 * draw_lava_depth where upward spikes would stand. Every shape is placed on the 48 px cell grid of
 * TILE.
 */
#include <algorithm>
#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "vellum/path.hpp"
#include "zorv_vector/render.hpp"

namespace zorv_vector::render {

namespace {

using zorv_core::level::Tile;

constexpr float TILE = 48.0f;
// 48 × 0.45 in single precision: the spike height and the lava depth.
constexpr float SPIKE = 48.0f * 0.45f;

Color rgb(const zorv_core::world::theme::Rgb& c) { return Color::rgb(c.r, c.g, c.b); }

// Multiplies the three channels by k and forces full opacity, so k = 0.4 gives a darker, opaque
// shade.
Color scaled(const Color& c, float k) { return Color::rgbaf(c.r * k, c.g * k, c.b * k, 1.0f); }

const Color SPIKE_BODY = Color::rgb(70, 64, 80);
const Color SPIKE_LIT = Color::rgb(200, 196, 214);

// Three spikes across a cell, standing on `base` and reaching `reach` towards
// their tips (negative: up).
void spikes(vellum::GlCanvas& canvas, float left, float base, float reach) {
    // Spikes are 16 px wide, so three fill the 48 px cell; each lit triangle covers the left half
    // of its spike over the body.
    for (int i = 0; i < 3; ++i) {
        const float x = left + 16.0f * static_cast<float>(i);
        const Point body[3] = {{x, base}, {x + 8.0f, base + reach}, {x + 16.0f, base}};
        fill_poly(canvas, body, SPIKE_BODY);
        const Point lit[3] = {{x, base}, {x + 8.0f, base + reach}, {x + 8.0f, base}};
        fill_poly(canvas, lit, SPIKE_LIT);
    }
}

// True only when the 48 px cell and the view share no point; a cell that merely touches the view's
// edge counts as inside.
bool outside(const ViewRect& view, float left, float top) {
    const float right = left + TILE;
    const float bottom = top + TILE;
    return view.min_x > right || left > view.max_x || view.min_y > bottom || top > view.max_y;
}

// The inclusive cell range of a view axis, cut to the cells the level has:
// outside them every cell is empty, so the cut draws the same.
struct Span {
    // from 0 and to −1 make an empty span, so loops over it run no times.
    std::int64_t from = 0;
    std::int64_t to = -1;
};

// Floors the view's ends to cell indices saturated to the 32-bit range, then clamps them to 0 and
// ceil(extent/ts); e.g. ts 48, view −100 to 500, extent 480: first −3 becomes 0, last is 10, count
// 10, so cells 0 to 10.
Span cells(float min, float max, float ts, float extent) {
    const std::int64_t first = scalars::saturate<std::int32_t>(std::floor(min / ts));
    const std::int64_t last = scalars::saturate<std::int32_t>(std::floor(max / ts));
    const std::int64_t count = scalars::saturate<std::int32_t>(std::ceil(extent / ts));
    return {std::max<std::int64_t>(first, 0), std::min<std::int64_t>(last, count)};
}

}  // namespace

ThemeColors ThemeColors::of(const zorv_core::world::theme::WorldTheme& theme) {
    return {rgb(theme.body), rgb(theme.face), rgb(theme.top), rgb(theme.platform), rgb(theme.accent)};
}

void draw_tiles(vellum::GlCanvas& canvas, const zorv_core::level::Level& level, const ThemeColors& colors,
                const ViewRect& view) {
    const float ts = level.tile_size;
    const Span columns = cells(view.min_x, view.max_x, ts, level.size.x);
    const Span rows = cells(view.min_y, view.max_y, ts, level.size.y);
    const Color post = scaled(colors.c3, 0.4f);
    for (std::int64_t r = rows.from; r <= rows.to; ++r) {
        // cells() keeps both ends within the 32-bit range, so narrowing back to int32 keeps each
        // index unchanged.
        const auto row = static_cast<std::int32_t>(r);
        for (std::int64_t c = columns.from; c <= columns.to; ++c) {
            const auto column = static_cast<std::int32_t>(c);
            const auto tile = level.tile(column, row);
            // Cells with no tile draw nothing.
            if (!tile) continue;
            const float x = static_cast<float>(column) * TILE;
            const float y = static_cast<float>(row) * TILE;
            switch (*tile) {
                case Tile::Block:
                    // Border colour over the whole cell, then the face inset 3 px on every side.
                    fill_rect(canvas, {x, y}, {48.0f, 48.0f}, colors.c0);
                    fill_rect(canvas, {x + 3.0f, y + 3.0f}, {42.0f, 42.0f}, colors.c1);
                    // A cap 12 px tall, starting 2 px above the cell, marks an exposed top: on the
                    // first row or where the cell above has no tile.
                    if (row == 0 || !level.tile(column, row - 1)) {
                        fill_rect(canvas, {x, y - 2.0f}, {48.0f, 12.0f}, colors.c2);
                    }
                    break;
                case Tile::Platform:
                    // A 48 × 14 rounded bar with a 6 × 10 post centred under it (x + 21 to x + 27)
                    // in 40% of the platform colour.
                    fill_round(canvas, {x, y}, {48.0f, 14.0f}, 4.0f, colors.c3);
                    fill_rect(canvas, {x + 21.0f, y + 14.0f}, {6.0f, 10.0f}, post);
                    break;
                case Tile::SlopeUp: {
                    // Rises to the right, from bottom-left through bottom-right to top-right;
                    // SlopeDown mirrors it, high on the left.
                    const Point tri[3] = {{x, y + 48.0f}, {x + 48.0f, y + 48.0f}, {x + 48.0f, y}};
                    fill_poly(canvas, tri, colors.c1);
                    break;
                }
                case Tile::SlopeDown: {
                    const Point tri[3] = {{x, y}, {x, y + 48.0f}, {x + 48.0f, y + 48.0f}};
                    fill_poly(canvas, tri, colors.c1);
                    break;
                }
                case Tile::Breakable:
                    break;  // drawn with the stage elements
            }
        }
    }
}

void draw_lava_depth(vellum::GlCanvas& canvas, Point base, std::int32_t column, float time, float depth) {
    const float bx = base.x;
    const float by = base.y;
    vellum::path::Path& path = scratch_path();
    path.move_to(bx, by);
    // Five surface points at 12 px steps, offsets 0 to 48, each depth above the base and moved by
    // two sine waves of amplitude 3 and 2, so the surface stays within 5 px of its level and
    // ripples with time.
    for (int i = 0; i < 5; ++i) {
        const float x = bx + 12.0f * static_cast<float>(i);
        const float y = (by - depth) + 3.0f * std::sin(0.09f * x + 2.4f * time) + 2.0f * std::sin(0.031f * x - time);
        path.line_to(x, y);
    }
    // Down to the bottom-right corner and closed back to the start, so the lava fills the full
    // cell width.
    path.line_to(bx + 48.0f, by);
    path.close();
    // The gradient runs from pale yellow at the surface's level down to deep red at the base.
    const vellum::paint::Paint lava = vellum::paint::Paint::with_flavor(
        {vellum::paint::PaintFlavor::LinearGradient{
            {0.0f, by - depth},
            {0.0f, by},
            vellum::paint::GradientColors::two_stop(Color::rgb(255, 210, 90), Color::rgb(220, 60, 20))}});
    canvas.fill_path_internal(path, lava.flavor, lava.anti_alias, vellum::renderer::FillRule::NonZero);

    const float k = static_cast<float>(column);
    // One bubble per column: f is the fractional part of u, so it climbs from 0 towards 1 and
    // wraps as time passes, with a phase set by the column.
    const float u = 0.77f * k + 1.3f * time;
    const float f = u - std::trunc(u);
    const float n = 1.0f - f;
    const auto alpha = scalars::saturate<std::uint8_t>(scalars::clamp(220.0f * n, 0.0f, 255.0f));
    // The bubble sits 12 to 36 px into the cell, fixed per column, and climbs from 0.4 to 1.3
    // depths above the base while its radius shrinks from 6 to 3 and its alpha from 220 to 0; e.g.
    // column 2, time 1: u = 2.84, f = 0.84, n = 0.16, alpha about 35, radius 3.48.
    const Point centre{(std::sin(1.91f * k) * 0.25f + 0.5f) * 48.0f + bx, by - 0.4f * depth - 0.9f * depth * f};
    fill_circle(canvas, centre, 3.0f + 3.0f * n, Color::rgba(255, 236, 160, alpha));
}

void draw_hazard_cells(vellum::GlCanvas& canvas, const zorv_core::level::Level& level, bool ember,
                       const ViewRect& view, float time) {
    // With hazards off nothing is drawn, lava included.
    if (level.hazards == zorv_core::options::Hazards::Off) return;
    for (const auto& cell : level.spikes_up.cells) {
        const float left = static_cast<float>(cell.x) * TILE;
        const float top = static_cast<float>(cell.y) * TILE;
        if (outside(view, left, top)) continue;
        // Widened to 64 bits before adding 1, so the index of the next row cannot overflow 32
        // bits.
        const float bottom = static_cast<float>(static_cast<std::int64_t>(cell.y) + 1) * TILE;
        if (ember) {
            // Ember levels show lava SPIKE deep, standing on the cell's bottom edge where upward
            // spikes would be.
            draw_lava_depth(canvas, {left, bottom}, cell.x, time, SPIKE);
        } else {
            spikes(canvas, left, bottom, -SPIKE);
        }
    }
    for (const auto& cell : level.spikes_down.cells) {
        const float left = static_cast<float>(cell.x) * TILE;
        const float top = static_cast<float>(cell.y) * TILE;
        if (outside(view, left, top)) continue;
        // Downward spikes hang from the cell's top edge with their tips SPIKE below it.
        spikes(canvas, left, top, SPIKE);
    }
}

}  // namespace zorv_vector::render
