/*
 * Draws the effects layered over and under a scene on a 1280×720 canvas: drifting dots outside
 * match phases, a white foreground flash, speed-line wedges radiating from a point, rain, snow,
 * storm and fog, and the rush overlay. Each drawer issues fill and stroke calls straight into the
 * canvas. Drawers that build paths request render::scratch_path() and fill or stroke it before
 * returning. draw_weather first resolves an Auto setting through effective_weather and then picks
 * a drawer. The rush overlay layers a tint, the speed lines and the press bars under its countdown
 * ring and pips.
 */
#include "zorv_vector/fx.hpp"

#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "vellum/path.hpp"
#include "zorv_core/weather.hpp"
#include "zorv_vector/render/sprite.hpp"

namespace zorv_vector::fx {

namespace {

using render::byte_alpha;
using render::Color;
using render::Point;
using render::sprite::with_alpha;
using scalars::consts::f32::TAU;
using zorv_core::options::Weather;

// The canvas size in pixels. Particle positions and lengths come in 0..1 units and are scaled by
// it, so a particle at x 0.5 lands at 640.
constexpr float W = 1280.0f;
constexpr float H = 720.0f;

// Each particle becomes a slanted streak drawn up and back from its head. The tail sits 0.18 of
// the length to the left and a full length higher: length 0.05 gives l 36 and a tail offset of
// (−6.48, −36). The particle's 0..1 alpha is scaled to a byte for each streak.
void rain(vellum::GlCanvas& canvas, std::uint32_t count, float time) {
    const Color drop = Color::rgb(200, 220, 255);
    for (const auto& p : zorv_core::weather::particles(false, count, time)) {
        const float x = W * p.x;
        const float y = H * p.y;
        const float l = H * p.length;
        // A scratch path is requested for every drop and stroked at once, so each streak is drawn
        // before the next one is built.
        vellum::path::Path& line = render::scratch_path();
        line.move_to(x, y);
        line.line_to(x - 0.18f * l, y - l);
        render::stroke_path(canvas, line, with_alpha(drop, byte_alpha(255.0f * p.alpha)), 1.6f);
    }
}

// Asks the same particle source in its snow mode for a fixed 70 flakes and draws each one as a
// white dot of radius 2.6.
void snow(vellum::GlCanvas& canvas, float time) {
    for (const auto& p : zorv_core::weather::particles(true, 70, time)) {
        render::fill_circle(canvas, {W * p.x, H * p.y}, 2.6f, with_alpha(Color::white(), byte_alpha(255.0f * p.alpha)));
    }
}

// A mist thickening towards the bottom of the screen, and four soft bands
// drifting across it.
void fog(vellum::GlCanvas& canvas, float time) {
    // The gradient runs vertically from transparent at y 216 (30% down) to alpha 80 of the same
    // mist colour at the bottom edge.
    const Color mist = Color::rgb(190, 204, 204);
    vellum::path::Path& screen = render::scratch_path();
    screen.rect(0.0f, 0.0f, W, H);
    render::fill_path(
        canvas, screen,
        vellum::paint::Paint::with_flavor({vellum::paint::PaintFlavor::LinearGradient{
            {0.0f, H * 0.3f},
            {0.0f, H},
            vellum::paint::GradientColors::two_stop(with_alpha(mist, 0.0f), Color::rgba(190, 204, 204, 80))}}));
    // Band k is offset by 0.37 and moves 0.15 per second. The fractional part maps x onto
    // −512..1280, so each band wraps back to the left. For time 2 and k 1: u = 0.67, and x =
    // (0.67×1.4−0.4)×1280 ≈ 688.6. The bands stack 86.4 pixels apart from y 360.
    for (int k = 0; k < 4; ++k) {
        const float u = 0.15f * time + 0.37f * static_cast<float>(k);
        const float x = ((u - std::floor(u)) * 1.4f - 0.4f) * W;
        render::fill_round(canvas, {x, 360.0f + 86.4f * static_cast<float>(k)}, {640.0f, 46.0f}, 23.0f,
                           Color::rgba(224, 236, 236, 40));
    }
}

// Draws two 440×26 bars. The left bar fills red from its left edge and the right bar fills violet
// from its right edge, each share 0..1 scaled to the 436-pixel inner width. A fill is skipped when
// it would be under half a pixel wide, that is, a share below about 0.00115.
void press_bars(vellum::GlCanvas& canvas, float attacker, float target) {
    const Color back = Color::rgbaf(0.0f, 0.0f, 0.0f, 2.0f / 3.0f);
    render::fill_round(canvas, {120.0f, 630.0f}, {440.0f, 26.0f}, 5.0f, back);
    if (436.0f * attacker > 0.5f) {
        render::fill_round(canvas, {122.0f, 632.0f}, {436.0f * attacker, 22.0f}, 4.0f, Color::rgb(224, 64, 60));
    }
    // The target's bar grows from its right end.
    render::fill_round(canvas, {720.0f, 630.0f}, {440.0f, 26.0f}, 5.0f, back);
    if (436.0f * target > 0.5f) {
        // Starting at 1158 minus the width keeps the right edge fixed at 1158, two pixels inside
        // the back bar's edge at 1160.
        render::fill_round(canvas, {1158.0f - 436.0f * target, 632.0f}, {436.0f * target, 22.0f}, 4.0f,
                           Color::rgb(120, 96, 220));
    }
}

// A bar is full at 24 presses and capped there: 12 presses give 0.5, and 30 give 1.
float press_share(std::uint32_t presses) { return scalars::min(static_cast<float>(presses) / 24.0f, 1.0f); }

}  // namespace

ScreenFeedback ScreenFeedback::of(const zorv_core::app::App& app) { return {app.flash, app.shake}; }

// Only outside match phases, 24 dots rise and wrap. Each dot's speed (12..34 px/s), column and
// radius (2..6) come from sines of its index, so they stay fixed from frame to frame. The fmod
// keeps travel within 0..760, and each dot sits at 740 minus its travel, from just below the
// bottom to 20 above the top.
void Fx::draw_backdrop(vellum::GlCanvas& canvas, zorv_core::flow::Phase phase, float time) {
    if (game::match_phase(phase)) return;
    const Color dot = Color::rgba(255, 240, 210, 40);
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 12.9898f;
        const float speed = (std::sin(a) * 0.5f + 0.5f) * 22.0f + 12.0f;
        const float x = (std::sin(7.0f * a) * 0.5f + 0.5f) * W;
        float m = std::fmod(31.0f * a + speed * time, 760.0f);
        // fmod keeps the sign of its dividend, so a negative time gives negative travel; adding
        // 760 folds it back into range.
        if (m < 0.0f) m += 760.0f;
        render::fill_circle(canvas, {x, 740.0f - m}, (std::cos(a) * 0.5f + 0.5f) * 4.0f + 2.0f, dot);
    }
}

void Fx::draw_foreground(const ScreenFeedback& feedback, vellum::GlCanvas& canvas) {
    // The overlay uses whichever is stronger: 16% of the pulse, or the flash capped at 1. For
    // pulse 2 and flash 0.1 the alpha is 0.32. Below 0.004 nothing is drawn.
    const float a = scalars::max(0.16f * feedback.pulse, scalars::min(feedback.flash, 1.0f));
    if (a > 0.004f) render::fill_rect(canvas, {0.0f, 0.0f}, {W, H}, with_alpha(Color::white(), a));
}

void draw_speed_lines(vellum::GlCanvas& canvas, Point centre, float time, float intensity) {
    // Nothing is drawn when intensity is at or below 0.01 or is NaN, or when render::within_reach
    // rejects the time and centre.
    if (!(intensity > 0.01f) || !render::within_reach({time, centre.x, centre.y})) return;
    // Outer corners sit one screen diagonal (about 1468) from the centre, which puts them beyond
    // every edge of the screen from any centre on it.
    const float reach = std::hypot(W, H);
    // The seed changes 12 times a second, so the pattern jumps in steps instead of changing every
    // frame.
    const float seed = std::floor(12.0f * time) * 3.17f;
    vellum::path::Path& wedges = render::scratch_path();
    for (int i = 0; i < 48; ++i) {
        const float fi = static_cast<float>(i);
        const float base = 7.31f * fi + seed;
        const float s = 43758.547f * std::sin(base);
        const float f = s - std::trunc(s);  // a hash in −1..1
        // Wedge i keeps its own 1/48 slot of the turn, nudged by up to one slot by the hash. Its
        // inner tip sits 170..290 from the centre, and its outer corners spread w radians either
        // side of its angle.
        const float a = (fi + f) / 48.0f * TAU;
        const float r = std::fabs(std::cos(1.7f * base)) * 120.0f + 170.0f;
        const float w = 0.01f * f + 0.006f;
        wedges.move_to(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
        wedges.line_to(centre.x + reach * std::cos(a - w), centre.y + reach * std::sin(a - w));
        wedges.line_to(centre.x + reach * std::cos(a + w), centre.y + reach * std::sin(a + w));
        wedges.close();
    }
    render::fill_path(canvas, wedges, with_alpha(Color::rgbaf(0.847f, 0.863f, 0.91f, 1.0f), 0.55f * intensity));
}

Weather effective_weather(Weather setting, std::uint8_t landscape) {
    // An explicit setting wins. Auto maps landscape 4 to snow, 6 to fog and every other landscape
    // to clear.
    if (setting != Weather::Auto) return setting;
    if (landscape == 4) return Weather::Snow;
    if (landscape == 6) return Weather::Fog;
    return Weather::Clear;
}

void draw_weather(vellum::GlCanvas& canvas, Weather setting, std::uint8_t landscape, float time) {
    switch (effective_weather(setting, landscape)) {
        case Weather::Rain:
            return rain(canvas, 90, time);
        case Weather::Snow:
            return snow(canvas, time);
        // A storm draws heavier rain (130 drops against 90) under a lightning flash. The flash's
        // 0..1 level becomes the byte alpha of a full-screen pale fill, and no fill is drawn at 0.
        case Weather::Storm: {
            rain(canvas, 130, time);
            const float l = zorv_core::weather::lightning(time);
            if (l > 0.0f)
                render::fill_rect(canvas, {0.0f, 0.0f}, {W, H},
                                  with_alpha(Color::rgb(232, 240, 255), byte_alpha(255.0f * l)));
            return;
        }
        case Weather::Fog:
            return fog(canvas, time);
        // effective_weather never returns Auto, but listing it keeps every enumerator handled by
        // the switch.
        case Weather::Auto:
        case Weather::Clear:
            return;
    }
}

void draw_rush_overlay(vellum::GlCanvas& canvas, const game::Rush& rush, float countdown, float time) {
    // Fighter indices of 4 or more stop the program before they are used to index presses.
    if (rush.rusher >= 4 || rush.foe >= 4) scalars::stop("a rush engages at most four fighters, indices 0 to 3");
    render::fill_rect(canvas, {0.0f, 0.0f}, {W, H}, Color::rgba(20, 12, 40, 120));
    const Point middle{640.0f, 288.0f};
    draw_speed_lines(canvas, middle, time, 1.0f);
    press_bars(canvas, press_share(rush.presses[rush.rusher]), press_share(rush.presses[rush.foe]));

    // v falls from 1 to 0 over the countdown's last two seconds, and the ring grows from radius 60
    // to 100 as it does. For example, countdown 1 gives v 0.5, r 80 and a glow radius of 128.
    const float v = scalars::clamp(0.5f * countdown, 0.0f, 1.0f);
    const float r = 60.0f + 40.0f * (1.0f - v);
    render::glow(canvas, middle, 1.6f * r, Color::rgba(255, 240, 200, 200), Color::rgba(255, 120, 80, 0));
    render::stroke_circle(canvas, middle, r, Color::rgba(255, 255, 255, 220), 6.0f);

    // One pip lights for each third of v's fall: v 0.5 gives trunc(1.5) = 1 lit pip, and v 0 gives
    // 3.
    const std::int32_t lit = scalars::saturate<std::int32_t>(std::trunc(3.0f * (1.0f - v)));
    for (std::int32_t j = 0; j < 3; ++j) {
        const float dx = 40.0f * static_cast<float>(j);
        // Each pip is a right-pointing triangle 14 wide and 28 tall, and the three are placed 40
        // pixels apart from x 600.
        const Point pip[3] = {{600.0f + dx, 576.0f}, {614.0f + dx, 590.0f}, {600.0f + dx, 604.0f}};
        render::fill_poly(canvas, pip, lit > j ? Color::rgb(255, 230, 120) : Color::rgba(255, 255, 255, 80));
    }
}

}  // namespace zorv_vector::fx
