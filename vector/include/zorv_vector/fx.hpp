#pragma once

#include <cstdint>

#include "zorv_core/app.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/options.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/render.hpp"

// The full-screen and overlay effects of a vector frame, drawn in the
// 1280 × 720 virtual screen: the drifting dots behind the menus, the white
// flash, the weather, the radial speed lines and the rush overlay.
namespace zorv_vector::fx {

// What the white flash is made of: the pulse of entering a screen (1 at a
// phase switch, decaying) and the flash amount a big hit raises.
struct ScreenFeedback {
    float pulse = 0.0f;
    float flash = 0.0f;

    // The App keeps the pulse as its `flash` and the hit flash as its `shake`.
    static ScreenFeedback of(const zorv_core::app::App& app);
};

struct Fx {
    // Twenty-four dots rising slowly behind the menus and wrapping round;
    // nothing in the match phases.
    static void draw_backdrop(vellum::GlCanvas& canvas, zorv_core::flow::Phase phase, float time);
    // The white flash over everything, when it shows at all.
    static void draw_foreground(const ScreenFeedback& feedback, vellum::GlCanvas& canvas);
};

// Forty-eight thin wedges flying out of `centre` past the screen's corners,
// their pattern changing twelve times a second; nothing at an intensity of
// 0.01 or less.
void draw_speed_lines(vellum::GlCanvas& canvas, render::Point centre, float time, float intensity);

// The weather that shows: the setting, where `auto` means snow in the snow
// landscape, fog in the haunted one and clear elsewhere.
zorv_core::options::Weather effective_weather(zorv_core::options::Weather setting, std::uint8_t landscape);

// Rain, snow, a storm with its lightning, or fog bands, over the world.
void draw_weather(vellum::GlCanvas& canvas, zorv_core::options::Weather setting, std::uint8_t landscape, float time);

// The rush: a dark veil, speed lines, both duellists' press bars, the ring
// closing as the countdown runs and three pips lighting up.
void draw_rush_overlay(vellum::GlCanvas& canvas, const game::Rush& rush, float countdown, float time);

}  // namespace zorv_vector::fx
