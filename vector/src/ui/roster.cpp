// The character select: the grid of fighter cards, the side panel, the mode
// and level fields, the OK button and the description line.

#include "zorv_vector/ui/roster.hpp"

#include <array>
#include <cmath>
#include <string>

#include "draw.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_core/app.hpp"
#include "zorv_vector/render/portrait.hpp"
#include "zorv_vector/ui/menus.hpp"
#include "zorv_vector/ui/pages.hpp"

namespace zorv_vector::ui::roster {

namespace {

using widgets::Color;
using widgets::Hint;
using widgets::HintKey;
using widgets::Rect;
using zorv_core::app::App;

// The grid steps 182 by 204 units, so neighbouring cards are 16 units apart.
inline constexpr float CARD_W = 166.0f;
inline constexpr float CARD_H = 188.0f;

inline constexpr Hint CHARACTER_HINTS[] = {
    {HintKey::Navigate, "Choose"}, {HintKey::Sideways, "Change"}, {HintKey::Confirm, "Fight"}, {HintKey::Back, "Back"}};

// Both tables are indexed through clamped_level, which maps difficulty 1–5 to 0–4.
inline constexpr std::array<std::string_view, 5> LEVEL_NAMES{"Rookie", "Easy", "Normal", "Hard", "Brutal"};
inline constexpr std::array<std::string_view, 5> LEVEL_DESCRIPTIONS{
    "Rookie: slow reactions, a gentle first opponent",
    "Easy: attacks in short bursts and blocks now and then",
    "Normal: a balanced rival that dashes and uses specials",
    "Hard: fast reactions and tight combos",
    "Brutal: near-perfect reactions and relentless pressure",
};

// Used for grid cards that are neither the player's pick nor the shown opponent.
const Color CARD_GREY = Color::rgb(64, 68, 96);

// The two modes in which a computer opponent is picked on this screen.
bool picks_opponent(Mode mode) { return mode == Mode::VersusCpu || mode == Mode::Training; }

// What the opponent is called on badges and the match line.
std::string_view opponent_tag(Mode mode) { return mode == Mode::LocalParty ? "P2" : "CPU"; }

// The clamp keeps any stored difficulty in range for the tables: 0 uses index 0 and 9 uses index
// 4.
std::size_t clamped_level(std::uint8_t difficulty) {
    return static_cast<std::size_t>(scalars::clamp<std::uint8_t>(difficulty, 1, 5) - 1);
}

// The index wraps modulo KIND_COUNT, so any cursor value maps to a kind.
CharacterKind kind_at(std::size_t i) { return zorv_core::roster::ALL_KINDS[i % zorv_core::roster::KIND_COUNT]; }

std::string upper_name(CharacterKind kind) { return scalars::text::to_ascii_upper(zorv_core::roster::name(kind)); }

// A round badge with a short text: black rim, coloured face.
void badge(vellum::GlCanvas& canvas, const text::Fonts& fonts, Point corner, const Color& color,
           std::string_view text) {
    // A 58×30 pill whose 2-unit black rim frames a 54×26 coloured face, with the text centred.
    render::fill_round(canvas, corner, {58.0f, 30.0f}, 15.0f, widgets::BLACK);
    render::fill_round(canvas, {corner.x + 2.0f, corner.y + 2.0f}, {54.0f, 26.0f}, 13.0f, color);
    draw::say(canvas, fonts, text, {corner.x + 29.0f, corner.y + 15.0f}, widgets::WHITE, 20.0f, 0, draw::CENTRE);
}

// A soft white disc behind a portrait.
void spotlight(vellum::GlCanvas& canvas, Point centre, float inner, float outer, std::uint8_t alpha) {
    // A radial gradient fades from the given alpha at the inner radius to fully transparent at the
    // outer edge.
    vellum::path::Path disc;
    disc.circle(centre.x, centre.y, outer);
    draw::fill(canvas, disc,
               vellum::paint::Paint::radial_gradient(centre, inner, outer, Color::rgba(255, 255, 255, alpha),
                                                     Color::rgba(255, 255, 255, 0)));
}

// Card i sits in column i % 4 and row i / 4; for example, i = 5 is at (262, 330) once revealed.
// The same reveal value slides the card up by 40 units and fades it in through global alpha.
void grid_card(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game, std::size_t i) {
    const App& app = game.app;
    const float c = game.clock;
    const float l = card_reveal(i, app.phase_time);
    const float x = 80.0f + 182.0f * static_cast<float>(i % 4);
    const float y = 126.0f + 204.0f * static_cast<float>(i / 4) + 40.0f * (1.0f - l);
    const CharacterKind kind = kind_at(i);
    const bool cursor = app.menu_row == zorv_core::app::GRID_ROW && app.cursor == i;
    const bool player = app.player_kind == kind;
    // Opponent marking applies only in modes where this screen picks a computer opponent.
    const bool opponent = picks_opponent(app.mode) && shown_opponent(app.player_kind, app.rival) == kind;

    draw::Saved alpha(canvas);
    canvas.set_global_alpha(l);
    if (cursor) {
        // The gold frame pulses between 8 and 13 units thick around the card under the cursor.
        const float t = 8.0f + 5.0f * (0.5f * std::sin(6.0f * c) + 0.5f);
        render::fill_rect(canvas, {x - t, y - t}, {CARD_W + 2.0f * t, CARD_H + 2.0f * t}, widgets::HIGHLIGHT_GOLD);
    }
    // shown_opponent never returns the player's kind, so a card is never both blue and red.
    widgets::card(canvas, {x, y, CARD_W, CARD_H}, player ? widgets::BLUE : opponent ? widgets::RED : CARD_GREY);
    {
        draw::Saved clip(canvas);
        // The spotlight and figure are clipped to the card interior.
        canvas.scissor(x + 6.0f, y + 6.0f, 154.0f, 176.0f);
        spotlight(canvas, {x + 83.0f, y + 80.0f}, 6.0f, 90.0f, 70);
        const float bob = cursor ? 2.0f * std::sin(4.0f * c) : 0.0f;
        // A 0.4 × i time offset keeps the grid's figures from animating in step.
        figure(canvas, kind, {x + 83.0f, y + 80.0f + bob}, 1.55f, 0.4f * static_cast<float>(i) + c);
        // The player's own card is darkened while the opponent is being chosen.
        if (player && app.choosing_rival) {
            render::fill_rect(canvas, {x + 6.0f, y + 6.0f}, {154.0f, 176.0f}, Color::rgba(10, 10, 20, 150));
        }
    }
    name_plate(canvas, fonts, kind, {x + 83.0f, y + 164.0f}, 138.0f, 28.0f);
    if (player) badge(canvas, fonts, {x + 13.0f, y + 11.0f}, widgets::BLUE, "P1");
    if (opponent) badge(canvas, fonts, {x + 95.0f, y + 11.0f}, widgets::RED, opponent_tag(app.mode));
}

void side_panel(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game) {
    const App& app = game.app;
    const Color colour = app.choosing_rival ? widgets::RED : widgets::BLUE;
    widgets::card(canvas, {810.0f, 126.0f, 390.0f, 392.0f}, colour);
    const CharacterKind opponent = shown_opponent(app.player_kind, app.rival);
    // The panel follows the grid cursor while the grid row is active. Otherwise it shows the
    // opponent while one is being chosen, and the player's fighter the rest of the time.
    const CharacterKind shown = app.menu_row == zorv_core::app::GRID_ROW ? kind_at(app.cursor)
                                : app.choosing_rival                    ? opponent
                                                                        : app.player_kind;
    {
        draw::Saved clip(canvas);
        canvas.scissor(816.0f, 132.0f, 378.0f, 380.0f);
        spotlight(canvas, {1005.0f, 316.0f}, 10.0f, 170.0f, 80);
        figure(canvas, shown, {1005.0f, 316.0f}, 3.0f, game.clock);
    }
    badge(canvas, fonts, {831.0f, 141.0f}, colour, app.choosing_rival ? opponent_tag(app.mode) : "P1");
    name_plate(canvas, fonts, shown, {1005.0f, 486.0f}, 354.0f, 42.0f);
    draw::say(canvas, fonts, app.choosing_rival ? "Pick the opponent" : "Pick your fighter", {1005.0f, 540.0f},
              widgets::WHITE, 22.0f, 1, draw::CENTRE);
    std::string match = "P1: " + std::string(zorv_core::roster::name(app.player_kind));
    // Arcade lists only P1; every other mode adds the opponent tag and name.
    if (app.mode != Mode::Arcade) {
        match += "    " + std::string(opponent_tag(app.mode)) + ": " + std::string(zorv_core::roster::name(opponent));
    }
    draw::say(canvas, fonts, match, {1005.0f, 566.0f}, widgets::WHITE, 18.0f, 1, draw::CENTRE);
}

}  // namespace

// ---- Values ----

CharacterKind shown_opponent(CharacterKind player, std::optional<CharacterKind> chosen) {
    // A chosen kind is used only when it differs from the player's. Otherwise the fallback is
    // TurboMechaKestri, or Dusko when the player is TurboMechaKestri, so the result never matches
    // the player.
    if (chosen && *chosen != player) return *chosen;
    return player == CharacterKind::TurboMechaKestri ? CharacterKind::Dusko : CharacterKind::TurboMechaKestri;
}

// Card i begins at 0.05 × i and is fully shown 0.3 later. For example, card 7 runs from 0.35 to
// 0.65, and at t = 0.5 it is halfway, giving ease(0.5) = 0.5.
float card_reveal(std::size_t i, float t) {
    const float start = 0.05f * static_cast<float>(i);
    return pages::ease(pages::window(t, start, start + 0.3f));
}

// Three modes have fixed text. The rest show the raw difficulty with a clamped name, so 3 gives
// "CPU Lv 3: Normal" and 7 gives "CPU Lv 7: Brutal".
std::string level_field(Mode mode, std::uint8_t difficulty) {
    switch (mode) {
        case Mode::LocalParty: return "Local players";
        case Mode::Training: return "CPU: Dummy";
        case Mode::HowToPlay: return "No opponent";
        default:
            return "CPU Lv " + std::to_string(difficulty) + ": " + std::string(LEVEL_NAMES[clamped_level(difficulty)]);
    }
}

// The default branch uses the same clamped index as level_field, so the description matches the
// level name shown.
std::string_view mode_description(Mode mode, std::uint8_t difficulty) {
    switch (mode) {
        case Mode::LocalParty: return "Local 2P: Player 1 uses keyboard or Pad 1; Player 2 uses Pad 2";
        case Mode::Training: return "CPU Dummy: stands still and never hits back";
        case Mode::HowToPlay: return "Pick the fighter you want to learn the moves with";
        default: return LEVEL_DESCRIPTIONS[clamped_level(difficulty)];
    }
}

// ---- Drawing ----

void name_plate(vellum::GlCanvas& canvas, const text::Fonts& fonts, CharacterKind kind, Point centre,
                float max_width, float size) {
    // Text too wide for the plate is shrunk in proportion. For example, a name measuring 200 at
    // size 28 with a 138 limit drops to size 19.32.
    const std::string name = upper_name(kind);
    text::TextStyle style = draw::style(widgets::WHITE, size, 0, draw::CENTRE);
    const float width = text::text_width(canvas, fonts, style, name);
    if (width > max_width) style.size *= max_width / width;
    text::outlined(canvas, fonts, style, centre, name);
}

// Figures here always face as drawn, with facing fixed at 1.
void figure(vellum::GlCanvas& canvas, CharacterKind kind, Point at, float scale, float time) {
    draw::Saved saved(canvas);
    canvas.translate(at.x, at.y);
    canvas.scale(scale, scale);
    render::portrait(canvas, kind, 1.0f, time);
}

// Every kind gets a card, and the side panel is drawn last so it sits above the grid.
void grid(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    for (std::size_t i = 0; i < zorv_core::roster::KIND_COUNT; ++i) grid_card(canvas, fonts, game, i);
    side_panel(canvas, fonts, game);
}

}  // namespace zorv_vector::ui::roster

namespace zorv_vector::ui {

// Draws back to front: the dimming and heading, then the grid and panel, the mode and level
// fields, the OK button, the description strip, and the hint bar. The mode field is never
// highlighted, while the level field and the OK button light up when their menu rows are current.
void character_select_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const App& app = game.app;
    const std::uint8_t difficulty = app.save.settings.difficulty;
    widgets::dim(canvas, 40);
    widgets::heading(canvas, fonts, "CHOOSE YOUR FIGHTER");
    roster::grid(canvas, game, fonts);
    widgets::dropdown(canvas, fonts, {80.0f, 534.0f, 270.0f, 52.0f},
                      std::string(zorv_core::flow::label(app.mode)) + " Mode", false);
    widgets::dropdown(canvas, fonts, {366.0f, 534.0f, 300.0f, 52.0f}, roster::level_field(app.mode, difficulty),
                      app.menu_row == zorv_core::app::DIFFICULTY_ROW);
    widgets::ok_button(canvas, fonts, {682.0f, 534.0f, 90.0f, 52.0f}, app.menu_row == zorv_core::app::START_ROW,
                       app.menu.squash(zorv_core::app::START_ROW));
    // The 640-wide strip starts at 320, which centres it on x = 640, where the description is
    // centred.
    render::fill_round(canvas, {320.0f, 614.0f}, {640.0f, 34.0f}, 18.0f, widgets::shade(150));
    draw::say(canvas, fonts, roster::mode_description(app.mode, difficulty), {640.0f, 631.0f}, widgets::WHITE, 18.0f,
              1, draw::CENTRE);
    pages::hints(canvas, app, fonts, roster::CHARACTER_HINTS);
}

}  // namespace zorv_vector::ui
