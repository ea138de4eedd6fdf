// The story screens around the arcade ladder: the talk before a match, the
// ending after the last stage and the credits.

#include <array>
#include <cmath>
#include <string>

#include "draw.hpp"
#include "overlay_parts.hpp"
#include "scalars/convert.hpp"
#include "scalars/text.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/world.hpp"
#include "zorv_vector/ui/art.hpp"
#include "zorv_vector/ui/overlays.hpp"
#include "zorv_vector/ui/pages.hpp"

namespace zorv_vector::ui::overlays {

namespace {

using widgets::Hint;
using widgets::HintKey;
using zorv_core::app::App;
using zorv_core::roster::CharacterKind;

inline constexpr Hint CREDITS_HINTS[] = {{HintKey::Confirm, "Title"}};

// The logo starts this far down the screen and everything rises at this
// speed, units per second; each credit line sits one step below the last.
inline constexpr float CREDITS_START = 740.0f;
inline constexpr float CREDITS_SPEED = 70.0f;
inline constexpr float CREDITS_STEP = 56.0f;

// Looks up the arcade ladder stage the app is on by its index.
const zorv_core::arcade::ArcadeStage& current_stage(const App& app) {
    return draw::pick(zorv_core::arcade::LADDER, app.arcade_stage, "arcade stage");
}

void ending_banner(vellum::GlCanvas& canvas, const text::Fonts& fonts, float clock) {
    // The banner bobs 6 up and down about y 110 and repeats every pi seconds. A black band 108
    // tall frames a gold band 96 tall, which has a darker 8-tall strip along its bottom.
    const float y = 110.0f + 6.0f * std::sin(2.0f * clock);
    render::fill_rect(canvas, {0.0f, y - 54.0f}, {1280.0f, 108.0f}, widgets::BLACK);
    render::fill_rect(canvas, {0.0f, y - 48.0f}, {1280.0f, 96.0f}, widgets::GOLD);
    render::fill_rect(canvas, {0.0f, y + 40.0f}, {1280.0f, 8.0f}, widgets::darken(widgets::GOLD, 0.7f));
    draw::say(canvas, fonts, "LADDER CLEARED!", {640.0f, y}, widgets::WHITE, 64.0f, 0, draw::CENTRE);
}

}  // namespace

// ---- Values ----

std::uint8_t speaker_of(const zorv_core::flow::Talk& talk) {
    // A talk with no speaker uses the star face.
    return talk.speaker ? zorv_core::roster::tile(*talk.speaker) : widgets::STAR_FACE;
}

std::string match_title(const App& app) {
    // For example "MATCH " plus the ladder text, a colon and the stage name in capitals.
    return "MATCH " + ladder_text(app) + ": " + scalars::text::to_ascii_upper(current_stage(app).name);
}

std::string match_place(const App& app) {
    const auto& stage = current_stage(app);
    const auto& world = draw::pick(zorv_core::world::WORLDS, stage.world, "world");
    const auto& area = draw::pick(world.areas, stage.area, "area");
    // Builds "world - area - blurb" from the stage's world and area indices.
    return std::string(world.name) + " - " + std::string(area.name) + " - " + std::string(stage.blurb);
}

std::string_view ending_line(CharacterKind kind) {
    // The fighter's tile number picks its ending line, so ENDING_LINES must follow tile order.
    return draw::pick(zorv_core::arcade::ENDING_LINES, zorv_core::roster::tile(kind), "fighter kind");
}

std::size_t ending_revealed(float t) {
    // Reveals the ending line at the talk speed; after 2 seconds, twice CHARS_PER_SECOND
    // characters show.
    return scalars::saturate<std::size_t>(zorv_core::flow::Talk::CHARS_PER_SECOND * t);
}

float credit_y(std::size_t line, float t) {
    return CREDITS_START + CREDITS_STEP * static_cast<float>(line) - CREDITS_SPEED * t;
}

// A line is drawn only while its centre lies between 40 above the top and y 620.
bool credit_shown(float y) { return y >= -40.0f && y <= 620.0f; }

// ---- Screens ----

void talk(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const App& app = game.app;
    if (!app.talk) return;
    // During an arcade run the match title and place go above the dialogue box.
    if (parts::in_arcade_run(app)) {
        draw::say(canvas, fonts, match_title(app), {640.0f, 230.0f}, widgets::WHITE, 40.0f, 0, draw::CENTRE);
        widgets::backed_line(canvas, fonts, draw::style(widgets::WHITE, 22.0f, 1, draw::CENTRE), {640.0f, 280.0f},
                             match_place(app), {900.0f, 36.0f}, 18.0f, 170);
    }
    const std::uint8_t speaker = speaker_of(*app.talk);
    // The last field is false only for the star face; every named speaker sets it.
    widgets::dialogue_box(canvas, fonts,
                          {pages::speaker_name(speaker), app.talk->line.text, app.talk->reveal(), game.clock, speaker,
                           pages::speaker_tone(speaker), speaker != widgets::STAR_FACE});
}

void ending(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const App& app = game.app;
    const CharacterKind kind = app.player_kind;
    const std::uint8_t face = zorv_core::roster::tile(kind);
    ending_banner(canvas, fonts, game.clock);
    pages::standing(canvas, kind, {640.0f, 500.0f}, 2.6f, 1.0f, game.clock);
    render::fill_round(canvas, {360.0f, 200.0f}, {560.0f, 50.0f}, 25.0f, widgets::shade(150));
    // Continues count as losses only when an arcade run is set; otherwise it shows 0.
    const std::uint32_t losses = app.arcade_kind ? app.continues : 0;
    draw::say(canvas, fonts,
              "Losses: " + std::to_string(losses) + "    Clears: " + std::to_string(app.save.clears),
              {640.0f, 225.0f}, widgets::WHITE, 24.0f, 1, draw::CENTRE);
    widgets::dialogue_box(canvas, fonts,
                          {zorv_core::roster::name(kind), ending_line(kind), ending_revealed(app.phase_time),
                           game.clock, face, pages::speaker_tone(face), true});
}

void credits(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const float t = game.app.phase_time;
    widgets::dim(canvas, 110);
    const float logo_y = credit_y(0, t);
    if (credit_shown(logo_y)) art::logo(canvas, fonts, {640.0f, logo_y}, 70.0f, game.clock);
    for (std::size_t b = 1; b <= CREDIT_LINES.size(); ++b) {
        const CreditLine& line = CREDIT_LINES[b - 1];
        const float y = credit_y(b, t);
        if (line.text.empty() || !credit_shown(y)) continue;
        // Headings are gold at 30 in face 0; other lines are white at 28 in face 1.
        if (line.heading) {
            draw::say(canvas, fonts, line.text, {640.0f, y}, widgets::HIGHLIGHT_GOLD, 30.0f, 0, draw::CENTRE);
        } else {
            draw::say(canvas, fonts, line.text, {640.0f, y}, widgets::WHITE, 28.0f, 1, draw::CENTRE);
        }
    }
    pages::hints(canvas, game.app, fonts, CREDITS_HINTS);
}

}  // namespace zorv_vector::ui::overlays
