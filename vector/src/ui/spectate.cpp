/*
 * Draws the spectator parts of a CPU-against-CPU series: a HUD during play and a verdict screen
 * after each match. The HUD shows only while spectating and in one of the four match phases. It
 * shows the series score beside a line giving the win target and the speed and camera labels. The
 * verdict screen reads the same series record for its stats panel beside both fighters' result
 * cards. It then draws three choice buttons laid out by the shared button_rect.
 */
#include "zorv_vector/ui/spectate.hpp"

#include <span>
#include <string_view>

#include "draw.hpp"
#include "overlay_parts.hpp"
#include "zorv_vector/ui/overlays.hpp"
#include "zorv_vector/ui/pages.hpp"

namespace zorv_vector::ui::spectate {

using widgets::Hint;
using widgets::HintKey;
using zorv_core::flow::Phase;

namespace {

inline constexpr Hint WATCH_HINTS[] = {
    {HintKey::Sideways, "Speed"}, {HintKey::Up, "Camera"}, {HintKey::Pause, "Pause"}};
inline constexpr Hint VERDICT_HINTS[] = {
    {HintKey::Navigate, "Choose"}, {HintKey::Confirm, "Confirm"}, {HintKey::Back, "Menu"}};

inline constexpr std::string_view VERDICT_LABELS[] = {"Rematch", "Change Fighters", "Menu"};
inline constexpr float VERDICT_TEXT_SIZE = 26.0f;

// The same four phases for which draw_screen draws nothing.
bool watched_phase(Phase phase) {
    return phase == Phase::Intro || phase == Phase::Fighting || phase == Phase::Rush || phase == Phase::Knockout;
}

// Joins two counts with a separator, so score(3, 1, " - ") gives "3 - 1".
std::string score(unsigned a, unsigned b, std::string_view between) {
    return std::to_string(a) + std::string(between) + std::to_string(b);
}

}  // namespace

// Produces a line like "First to 3", then the speed label and the camera label, each spaced three
// apart.
std::string settings_text(const zorv_core::spectate::Spectate& series) {
    const auto speed = draw::pick(zorv_core::spectate::SPEED_LABELS, series.speed, "watch speed");
    const auto camera = draw::pick(zorv_core::spectate::CAMERA_LABELS, series.camera, "watch camera");
    return "First to " + std::to_string(unsigned{series.target}) + "   " + std::string(speed) + "   " +
           std::string(camera);
}

void hud(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const auto& app = game.app;
    if (!app.spectating() || !watched_phase(app.phase)) return;
    const auto& series = app.spectate;
    // A pill 440 wide centred on x 640; the score sits at 520 in its left part and the settings
    // line at 710 in its right part.
    render::fill_round(canvas, {420.0f, 150.0f}, {440.0f, 38.0f}, 19.0f, widgets::shade(150));
    draw::say(canvas, fonts, score(series.wins[0], series.wins[1], " - "), {520.0f, 169.0f}, widgets::WHITE, 22.0f, 0,
              draw::CENTRE);
    draw::say(canvas, fonts, settings_text(series), {710.0f, 169.0f}, widgets::WHITE, 18.0f, 1, draw::CENTRE);
    pages::hints(canvas, app, fonts, WATCH_HINTS);
}

void verdict(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const auto& app = game.app;
    const auto& series = app.spectate;
    widgets::dim(canvas, 120);
    // winner is zero-based, so winner 0 reads "CPU 1 WINS THE MATCH!".
    overlays::parts::title_band(canvas, fonts, "CPU " + std::to_string(app.winner + 1) + " WINS THE MATCH!");

    const widgets::Rect cards[] = {{90.0f, 150.0f, 300.0f, 360.0f}, {890.0f, 150.0f, 300.0f, 360.0f}};
    // One card each for the left and right fighter, and no more cards than there are fighters.
    for (std::size_t i = 0; i < 2 && i < game.fighters.size(); ++i) {
        overlays::result_card(canvas, fonts, game, i, cards[i]);
    }

    overlays::parts::stats_panel(canvas);
    // The stat rows are 50 apart; combos are shown as "first / second".
    overlays::parts::stat_row(canvas, fonts, 214.0f, "Rounds", score(series.wins[0], series.wins[1], " - "));
    overlays::parts::stat_row(canvas, fonts, 264.0f, "Time", pages::clock_text(series.time));
    overlays::parts::stat_row(canvas, fonts, 314.0f, "Max combo",
                              score(series.best_combo[0], series.best_combo[1], " / "));
    overlays::parts::stat_row(canvas, fonts, 364.0f, "First to", std::to_string(unsigned{series.target}));

    for (std::size_t row = 0; row < std::size(VERDICT_LABELS); ++row) {
        // The cursor row is highlighted; the labels follow the button order Rematch, Change
        // Fighters, Menu.
        const widgets::ButtonLook look{app.menu.squash(row), VERDICT_TEXT_SIZE, 0, app.menu_row == row};
        overlays::parts::button(canvas, fonts, overlays::parts::button_rect(Phase::Verdict, app.mode, row),
                                VERDICT_LABELS[row], look);
    }
    pages::hints(canvas, app, fonts, VERDICT_HINTS);
}

}  // namespace zorv_vector::ui::spectate
