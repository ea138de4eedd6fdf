#pragma once

#include "vellum/gl_canvas.hpp"
#include "zorv_core/app.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/menus.hpp"
#include "zorv_vector/ui/text.hpp"

// What the vector style shows over, or instead of, the game world: the
// screen of each phase, the scenery behind the menus, the curtain of a phase
// change and the start-of-round banner with the watch-mode bar. The frame
// drawer calls them every frame, in its fixed order; they read the App and
// the Game and keep nothing.
namespace zorv_vector::ui {

// The screen of the App's current phase. The match phases Intro, Fighting,
// Rush and Knockout have none: the HUD and the banner cover them.
void draw_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// The scenery behind a menu phase: none at Boot and Gag (they draw their
// own), the selected world's landscape on the world select, landscape 0
// elsewhere; scrolling with the clock, in soft focus.
void draw_menu_backdrop(vellum::GlCanvas& canvas, const game::Game& game);

// The curtain of a running fade: two panels that close from the sides to
// the middle and open again; nothing while no fade runs.
void draw_wipe(vellum::GlCanvas& canvas, const zorv_core::app::App& app);

// The Intro banner, then the watch-mode bar.
void draw_match_banner(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

}  // namespace zorv_vector::ui
