/*
 * Draws a super move's cut-in. draw_dim darkens the whole visible world behind it. draw_overlay
 * maps the cut's world origin onto the 1280 × 720 screen, then draws speed lines and the shape for
 * the current stage around that point. The cut's stage() gives a stage and a frame within it.
 * Stages 1 and 3 draw a vertical and a horizontal spindle from the two tables, stage 2 a growing
 * dot and stage 4 a four-point star; every stage but the star is drawn twice, a blue copy widened
 * by an outline and then a white copy on top.
 */
#include "zorv_vector/render/super_cut.hpp"

#include <array>
#include <cmath>
#include <cstddef>

#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "vellum/path.hpp"
#include "zorv_vector/fx.hpp"
#include "zorv_vector/render/sprite.hpp"

namespace zorv_vector::render::super_cut {

namespace {

using zorv_core::fight::super_cut::SuperCut;

// Points per side of a spindle's outline; the loop's 255 is this count less one, so the first and
// last samples land exactly on the two tips.
constexpr std::size_t SPINDLE_SAMPLES = 256;

// The spindles of stage 1 (vertical) and stage 3 (horizontal), one row per
// frame of the stage: each swells, then thins to a needle with a knot.
constexpr std::array<SpindleRow, 5> TABLE_A{{
    {0.12f, 0.04f, 0.0f, 0.0f},
    {0.45f, 0.175f, 0.0f, 0.0f},
    {0.55f, 0.075f, 0.0f, 0.0f},
    {0.6f, 0.0f, 0.03f, 0.004f},
    {0.6f, 0.0f, 0.015f, 0.005f},
}};
constexpr std::array<SpindleRow, 5> TABLE_B{{
    {0.12f, 0.05f, 0.0f, 0.0f},
    {0.45f, 0.125f, 0.0f, 0.0f},
    {0.6f, 0.15f, 0.0f, 0.0f},
    {0.6f, 0.0f, 0.03f, 0.008f},
    {0.6f, 0.0f, 0.015f, 0.004f},
}};

const Color CUT_BLUE = Color::rgb(112, 128, 200);

// Stops the program rather than read past a table: only frames 0 to 4 exist.
const SpindleRow& row_of(const std::array<SpindleRow, 5>& table, std::uint32_t frame) {
    if (frame >= table.size()) scalars::stop("a cut-in stage is at most five frames long");
    return table[frame];
}

// Each quad curve bends towards the centre, so the four sides cave in and the tips reach 22 px
// out; the dot of radius 5.5 fills the middle, and the path comes from scratch_path.
void four_point_star(vellum::GlCanvas& canvas, Point c) {
    vellum::path::Path& star = scratch_path();
    star.move_to(c.x, c.y - 22.0f);
    star.quad_to(c.x, c.y, c.x + 22.0f, c.y);
    star.quad_to(c.x, c.y, c.x, c.y + 22.0f);
    star.quad_to(c.x, c.y, c.x - 22.0f, c.y);
    star.quad_to(c.x, c.y, c.x, c.y - 22.0f);
    star.close();
    fill_path(canvas, star, Color::white());
    fill_circle(canvas, c, 5.5f, Color::white());
}

}  // namespace

void spindle(vellum::GlCanvas& canvas, Point centre, bool horizontal, const SpindleRow& row, float outline,
             const Color& color) {
    // l is the half-length as a share of the screen along the axis, w the body's half-width and g
    // the knot's height as shares across it, k the needle's half-width; e.g. TABLE_A row 3,
    // vertical: c = 720 × 0.6 = 432, s1 = 0.03 × 1280 = 38.4, needle 0.004 × 1280 = 5.12.
    const auto [l, w, g, k] = row;
    const float along = horizontal ? 1280.0f : 720.0f;
    const float across = horizontal ? 720.0f : 1280.0f;
    const float c = along * l;
    const float s1 = g * across;
    std::array<Point, 2 * SPINDLE_SAMPLES> outline_points;
    for (std::size_t i = 0; i < SPINDLE_SAMPLES; ++i) {
        // h runs from −c at i = 0 to +c at i = 255 along the axis.
        const float h = (static_cast<float>(i) / 255.0f * 2.0f - 1.0f) * c;
        const float u = scalars::clamp(h / c, -1.0f, 1.0f);
        const float u2 = u * u;
        // u⁸ stays near 0 until close to the tips, so the needle term keeps almost its full width
        // and pinches only at the ends.
        const float u8 = u2 * u2 * u2 * u2;
        float bulge = 0.0f;
        if (s1 > 0.0f) {
            // A Gaussian knot of peak s1 whose width grows with s1: with s1 = 38.4 it falls to 1/e
            // of its height 96 px from the centre.
            const float z = h / (2.5f * s1);
            bulge = s1 * std::exp(-(z * z));
        }
        // An ellipse: half-width w × across at the centre, zero at the tips; max() keeps sqrt away
        // from a rounding error below zero.
        const float body = w * across * std::sqrt(scalars::max(1.0f - u2, 0.0f));
        // The widest of body, knot and needle gives the half-thickness; outline adds the same
        // amount on both sides for the blue copy.
        const float t = scalars::max(scalars::max(body, bulge), (1.0f - u8) * k * across) + outline;
        const auto place = [&](float tt) {
            return horizontal ? Point{centre.x + h, centre.y + tt} : Point{centre.x + tt, centre.y + h};
        };
        outline_points[i] = place(t);
        // The mirrored index stores the other side in reverse, so the points trace one closed
        // loop.
        outline_points[2 * SPINDLE_SAMPLES - 1 - i] = place(-t);
    }
    fill_poly(canvas, outline_points, color);
}

void draw_dim(vellum::GlCanvas& canvas, const SuperCut& cut, Point camera, float zoom) {
    // The visible world is 1280/zoom by 720/zoom around the camera, with 40 px more on each side;
    // e.g. zoom 2 gives a rectangle 720 by 440.
    const float half_w = 640.0f / zoom + 40.0f;
    const float half_h = 360.0f / zoom + 40.0f;
    fill_rect(canvas, {camera.x - half_w, camera.y - half_h}, {1280.0f / zoom + 80.0f, 720.0f / zoom + 80.0f},
              sprite::with_alpha(Color::rgb(18, 34, 26), byte_alpha(255.0f * cut.dim())));
}

void draw_overlay(vellum::GlCanvas& canvas, const SuperCut& cut, Point camera, float zoom) {
    // World to screen: offset from the camera, scaled by zoom, moved to the centre of the 1280 ×
    // 720 screen.
    const Point focus{(cut.origin.x - camera.x) * zoom + 640.0f, (cut.origin.y - camera.y) * zoom + 360.0f};
    const auto [stage, frame] = cut.stage();
    // Stage 0 draws no lines; stage 5 scales 0.8 by dim()/0.45, so it equals 0.8 when dim() is
    // 0.45 and moves in proportion to dim().
    const float intensity = stage == 0 ? 0.0f : stage == 5 ? 0.8f * cut.dim() / 0.45f : 0.8f;
    fx::draw_speed_lines(canvas, focus, cut.time, intensity);
    const float k = static_cast<float>(frame);
    switch (stage) {
        case 1:
            // The blue copy first, 2.5 px wider, then the white one over it, so only a blue rim
            // shows.
            spindle(canvas, focus, false, row_of(TABLE_A, frame), 2.5f, CUT_BLUE);
            spindle(canvas, focus, false, row_of(TABLE_A, frame), 0.0f, Color::white());
            break;
        case 2:
            // The dot grows 2.5 px a frame: frame 2 gives a white radius of 10 inside a blue rim
            // out to 12.5.
            fill_circle(canvas, focus, 5.0f + 2.5f * k + 2.5f, CUT_BLUE);
            fill_circle(canvas, focus, 5.0f + 2.5f * k, Color::white());
            break;
        case 3:
            spindle(canvas, focus, true, row_of(TABLE_B, frame), 2.5f, CUT_BLUE);
            spindle(canvas, focus, true, row_of(TABLE_B, frame), 0.0f, Color::white());
            break;
        case 4:
            four_point_star(canvas, focus);
            break;
        default:
            break;
    }
}

}  // namespace zorv_vector::render::super_cut
