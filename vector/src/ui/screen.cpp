/*
 * Picks what to draw over the game frame from the app's current phase, and supplies the layers
 * drawn around it. Each menu, story or result phase goes to one screen function. The four match
 * phases draw nothing here, because the banner and spectate HUD cover them. Menus also get moving
 * scenery behind them, and a scene transition draws two curtains closing from the sides. The match
 * banner is drawn first and the spectate HUD on top of it.
 */
#include "zorv_vector/ui/screen.hpp"

#include <string>

#include "scalars/stop.hpp"
#include "zorv_vector/ui/forest.hpp"
#include "zorv_vector/ui/lobby.hpp"
#include "zorv_vector/ui/overlays.hpp"
#include "zorv_vector/ui/roster.hpp"
#include "zorv_vector/ui/spectate.hpp"

namespace zorv_vector::ui {

using zorv_core::flow::Phase;

namespace {

inline constexpr render::Color CURTAIN = render::Color::rgb(14, 10, 30);

}  // namespace

void draw_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const Phase phase = game.app.phase;
    switch (phase) {
        case Phase::Boot: boot_screen(canvas, game, fonts); return;
        case Phase::Gag: gag_screen(canvas, game, fonts); return;
        case Phase::Title: title_screen(canvas, game, fonts); return;
        case Phase::Lobby: lobby::lobby(canvas, game, fonts); return;
        case Phase::CharacterSelect: character_select_screen(canvas, game, fonts); return;
        case Phase::WorldSelect: world_select_screen(canvas, game, fonts); return;
        case Phase::Settings: settings_screen(canvas, game, fonts); return;
        case Phase::Tutorial: tutorial_screen(canvas, game, fonts); return;
        case Phase::Talk: overlays::talk(canvas, game, fonts); return;
        // The match itself: the HUD and the banner cover these.
        case Phase::Intro:
        case Phase::Fighting:
        case Phase::Rush:
        case Phase::Knockout: return;
        case Phase::Paused: overlays::paused(canvas, game, fonts); return;
        case Phase::Results: overlays::results(canvas, game, fonts); return;
        case Phase::Verdict: spectate::verdict(canvas, game, fonts); return;
        case Phase::Continue: overlays::continue_screen(canvas, game, fonts); return;
        case Phase::Ending: overlays::ending(canvas, game, fonts); return;
        case Phase::Credits: overlays::credits(canvas, game, fonts); return;
    }
    // Every named phase returns inside the switch, so this runs only for a value none of the cases
    // names, and it stops with that value as a number.
    scalars::stop("no screen for phase " + std::to_string(static_cast<unsigned>(phase)));
}

void draw_menu_backdrop(vellum::GlCanvas& canvas, const game::Game& game) {
    const auto& app = game.app;
    // Boot and Gag get no scenery at all.
    if (app.phase == Phase::Boot || app.phase == Phase::Gag) return;
    // On world select the scenery follows the highlighted row modulo 4, so row 6 shows theme 2's
    // landscape; every other menu uses landscape 0.
    const std::uint8_t landscape =
        app.phase == Phase::WorldSelect ? app.theme_for(app.menu_row % 4).landscape : std::uint8_t{0};
    // The first view value grows by 40 per second of game clock, so the backdrop pans steadily
    // while a menu stays open.
    forest::draw_scenery(canvas, landscape, forest::SceneryView{40.0f * game.clock, 0.0f, game.clock, true});
}

void draw_wipe(vellum::GlCanvas& canvas, const zorv_core::app::App& app) {
    if (!app.transition) return;
    // Each curtain is 1280 times cover wide, one from the left edge and one from the right. At
    // cover 0.5 they meet in the middle of the 1280 by 720 screen.
    const float c = app.transition->cover();
    render::fill_rect(canvas, {0.0f, 0.0f}, {1280.0f * c, 720.0f}, CURTAIN);
    render::fill_rect(canvas, {1280.0f - 1280.0f * c, 0.0f}, {1280.0f * c, 720.0f}, CURTAIN);
    // Past 0.98 one full-screen rect is drawn as well, so no gap is left where the two curtains
    // meet.
    if (c > 0.98f) render::fill_rect(canvas, {0.0f, 0.0f}, {1280.0f, 720.0f}, CURTAIN);
}

void draw_match_banner(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    overlays::match_banner(canvas, game, fonts);
    spectate::hud(canvas, game, fonts);
}

}  // namespace zorv_vector::ui
