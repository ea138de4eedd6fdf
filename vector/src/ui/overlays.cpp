/*
 * Draws the match overlays: the results screen with a card per fighter and a stats panel, the
 * continue countdown after a defeat, and the pause menu. Button rectangles come from the core
 * layout's targets for the phase and mode, so drawn buttons line up with what the pointer hits.
 * Each row's look comes from pages::look. The parts namespace holds pieces shared with other
 * overlays, while the anonymous helpers and the value functions (card placement, HP text,
 * countdown, ladder text) feed the three entry functions. Inconsistent fighter, winner, stage or
 * row indices end in scalars::stop.
 */
#include "zorv_vector/ui/overlays.hpp"

#include <cmath>
#include <span>
#include <string>
#include <variant>

#include "draw.hpp"
#include "overlay_parts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "scalars/text.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/layout.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/ui/pages.hpp"

namespace zorv_vector::ui::overlays {

using widgets::Color;
using widgets::Hint;
using widgets::HintKey;
using zorv_core::app::App;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;

namespace parts {

bool in_arcade_run(const App& app) { return app.mode == Mode::Arcade && app.arcade_kind.has_value(); }

widgets::Rect button_rect(Phase phase, Mode mode, std::size_t row) {
    // Only Row targets with a matching index count; other target kinds in the variant are skipped.
    // If the layout does not place the row, scalars::stop is called instead of returning a
    // rectangle.
    for (const auto& area : zorv_core::layout::targets(phase, mode, 0)) {
        const auto* target = std::get_if<zorv_core::layout::target::Row>(&area.target);
        if (target != nullptr && target->index == row) return {area.rect.x, area.rect.y, area.rect.w, area.rect.h};
    }
    scalars::stop("no button for row " + std::to_string(row) + " on this screen");
}

void button(vellum::GlCanvas& canvas, const text::Fonts& fonts, const widgets::Rect& rect, std::string_view label,
            const widgets::ButtonLook& look) {
    widgets::pixel_button(canvas, fonts, rect, scalars::text::to_ascii_upper(label), look);
}

void title_band(vellum::GlCanvas& canvas, const text::Fonts& fonts, std::string_view headline) {
    // Three stacked strips: an 87 px black band, the gold band 6 px inside it, and a darker gold
    // line along the gold band's bottom. The headline is centred at 76, the band's middle.
    render::fill_rect(canvas, {0.0f, 32.5f}, {1280.0f, 87.0f}, widgets::BLACK);
    render::fill_rect(canvas, {0.0f, 38.5f}, {1280.0f, 75.0f}, widgets::GOLD);
    render::fill_rect(canvas, {0.0f, 105.5f}, {1280.0f, 8.0f}, widgets::darken(widgets::GOLD, 0.7f));
    draw::say(canvas, fonts, headline, {640.0f, 76.0f}, widgets::WHITE, 50.0f, 0, draw::CENTRE);
}

void stats_panel(vellum::GlCanvas& canvas) {
    // The panel spans x 450..830, centred on 640 between the two side cards of a duel.
    render::fill_round(canvas, {450.0f, 170.0f}, {380.0f, 320.0f}, 18.0f, widgets::shade(160));
}

void stat_row(vellum::GlCanvas& canvas, const text::Fonts& fonts, float y, std::string_view label,
              std::string_view value) {
    // The label is left-aligned at 490 and the value right-aligned at 790, each 40 px inside the
    // panel's edges.
    draw::say(canvas, fonts, label, {490.0f, y}, widgets::WHITE, 24.0f, 1, draw::LEFT);
    draw::say(canvas, fonts, value, {790.0f, y}, widgets::HIGHLIGHT_GOLD, 26.0f, 0, draw::RIGHT);
}

}  // namespace parts

namespace {

inline constexpr Hint CHOOSE_CONFIRM[] = {{HintKey::Navigate, "Choose"}, {HintKey::Confirm, "Confirm"}};
inline constexpr Hint PAUSE_HINTS[] = {
    {HintKey::Navigate, "Choose"}, {HintKey::Confirm, "Confirm"}, {HintKey::Back, "Resume"}};

inline constexpr std::string_view PAUSE_LABELS[] = {"Resume", "Restart Match", "Quit to Title"};
inline constexpr std::string_view CONTINUE_LABELS[] = {"Continue", "Quit to Title"};

// The menu buttons of a phase, one per label, with the rows' looks.
void row_buttons(vellum::GlCanvas& canvas, const text::Fonts& fonts, const App& app, Phase phase,
                 std::span<const std::string_view> labels) {
    for (std::size_t row = 0; row < labels.size(); ++row) {
        // The label index serves as both the layout row and the look's row, so labels must follow
        // the layout's row order.
        parts::button(canvas, fonts, parts::button_rect(phase, app.mode, row), labels[row], pages::look(app, row));
    }
}

const zorv_core::fight::fighter::Fighter& fighter_at(const game::Game& game, std::size_t i) {
    // An out-of-range index stops with the index and the fighter count instead of reading past the
    // list.
    if (i >= game.fighters.size()) {
        scalars::stop("fighter " + std::to_string(i) + " of " + std::to_string(game.fighters.size()));
    }
    return game.fighters[i];
}

void life_bar(vellum::GlCanvas& canvas, const Rect& rect, float share) {
    // The bar sits 18 px inside the card's sides and 46 px above its bottom. It layers a black
    // frame 3 px wider all round, a dark red track, a green fill of share times the width, and a
    // translucent stripe over the fill's upper third.
    const float c = rect.x + 18.0f;
    const float d = rect.bottom() - 46.0f;
    const float b = rect.w - 36.0f;
    // share is clamped to 0..1, so the fill never runs outside the track.
    const float f = scalars::clamp(share, 0.0f, 1.0f);
    render::fill_rect(canvas, {c - 3.0f, d - 3.0f}, {b + 6.0f, 24.0f}, widgets::BLACK);
    render::fill_rect(canvas, {c, d}, {b, 18.0f}, Color::rgb(60, 20, 20));
    render::fill_rect(canvas, {c, d}, {f * b, 18.0f}, Color::rgb(80, 220, 90));
    render::fill_rect(canvas, {c, d}, {f * b, 6.3f}, Color::rgba(255, 255, 255, 90));
}

}  // namespace

// ---- Values ----

std::vector<Rect> result_cards(std::size_t n) {
    // With fewer than three fighters, two wide cards sit at the screen edges. Otherwise the first
    // ceil(n/2) cards run rightward from x = 24 on a 204 px pitch, and the rest run leftward from
    // 1066. For example, n = 4 gives k = 2 and cards at 24, 228, 1066 and 862.
    if (n < 3) return {{90.0f, 150.0f, 300.0f, 360.0f}, {890.0f, 150.0f, 300.0f, 360.0f}};
    std::vector<Rect> cards;
    const std::size_t k = (n + 1) / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const float x = i < k ? 24.0f + 204.0f * static_cast<float>(i) : 1066.0f - 204.0f * static_cast<float>(i - k);
        cards.push_back({x, 150.0f, 190.0f, 360.0f});
    }
    return cards;
}

std::string life_text(float hp) {
    // Negative hp shows as 0; the value is rounded, then saturated into int64, so 12.6 shows "HP
    // 13".
    return "HP " + std::to_string(scalars::saturate<std::int64_t>(std::round(scalars::max(hp, 0.0f))));
}

// Ten seconds counted down and rounded up: t = 0.2 shows 10, t = 9.1 shows 1, and from t = 10 on
// it stays at 0.
int countdown_number(float t) { return scalars::saturate<int>(std::ceil(scalars::max(10.0f - t, 0.0f))); }

std::string_view results_action(const App& app) {
    if (!parts::in_arcade_run(app)) return "REMATCH";
    // Outside an arcade run the button offers a rematch; on the ladder's last stage it reads
    // FINISH.
    return app.arcade_stage + 1 < zorv_core::arcade::STAGE_COUNT ? "NEXT MATCH" : "FINISH";
}

std::string ladder_text(const App& app) {
    // The position counts from the run's starting stage. With a STAGE_COUNT of 8, starting at
    // stage 2 and now at stage 4 gives "3 / 6". A stage past the ladder, or before the start,
    // stops.
    const std::size_t first = app.arcade_start;
    const std::size_t current = app.arcade_stage;
    if (current >= zorv_core::arcade::STAGE_COUNT || first > current) {
        scalars::stop("arcade run from stage " + std::to_string(first) + " at stage " + std::to_string(current));
    }
    return std::to_string(current - first + 1) + " / " + std::to_string(zorv_core::arcade::STAGE_COUNT - first);
}

// ---- Overlays ----

void result_card(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game, std::size_t i,
                 const Rect& rect) {
    const auto& fighter = fighter_at(game, i);
    // Three or more fighters use seat colours; a duel uses blue for fighter 0 and red for the
    // other.
    const Color color = game.fighters.size() >= 3 ? widgets::seat_color(i) : (i == 0 ? widgets::BLUE : widgets::RED);
    widgets::card(canvas, rect, color);
    {
        draw::Saved saved(canvas);
        canvas.scissor(rect.x + 6.0f, rect.y + 6.0f, rect.w - 12.0f, rect.h - 12.0f);
        // Fighter 0 faces right (1.0) and the others face left; offsetting the clock by index
        // keeps the idle poses out of step.
        pages::standing(canvas, fighter.kind, {rect.x + 0.5f * rect.w, rect.bottom() - 70.0f}, 2.6f,
                        i == 0 ? 1.0f : -1.0f, static_cast<float>(i) + game.clock);
    }
    const bool won = i == game.app.winner;
    draw::say(canvas, fonts, won ? "WIN" : "LOSE", {rect.x + 16.0f, rect.y + 30.0f},
              won ? widgets::HIGHLIGHT_GOLD : widgets::WHITE, 30.0f, 0, draw::LEFT);
    // The life share is hp over the kind's full life, and life_bar clamps it.
    life_bar(canvas, rect, fighter.hp / pages::full_life(fighter.kind));
    draw::say(canvas, fonts, life_text(fighter.hp),
              {rect.right() - 18.0f, rect.bottom() - 64.0f}, widgets::WHITE, 18.0f, 1, draw::RIGHT);
}

void paused(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    widgets::dim(canvas, 130);
    widgets::pixel_panel(canvas, {360.0f, 130.0f, 560.0f, 420.0f}, Color::rgb(32, 64, 160), false);
    draw::say(canvas, fonts, "PAUSE", {640.0f, 200.0f}, widgets::WHITE, 56.0f, 0, draw::CENTRE);
    row_buttons(canvas, fonts, game.app, Phase::Paused, PAUSE_LABELS);
    pages::hints(canvas, game.app, fonts, PAUSE_HINTS);
}

void continue_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const App& app = game.app;
    widgets::dim(canvas, 150);
    render::fill_rect(canvas, {0.0f, 102.0f}, {1280.0f, 96.0f}, widgets::BLACK);
    render::fill_rect(canvas, {0.0f, 108.0f}, {1280.0f, 84.0f}, widgets::RED);
    render::fill_rect(canvas, {0.0f, 184.0f}, {1280.0f, 8.0f}, widgets::darken(widgets::RED, 0.7f));
    draw::say(canvas, fonts, "DEFEATED...", {640.0f, 150.0f}, widgets::WHITE, 56.0f, 0, draw::CENTRE);

    draw::say(canvas, fonts, std::to_string(countdown_number(app.phase_time)), {640.0f, 340.0f},
              widgets::HIGHLIGHT_GOLD, 120.0f, 0, draw::CENTRE);
    // Outside an arcade run there is no continue count, so 0 is shown.
    const std::uint32_t losses = app.arcade_kind ? app.continues : 0;
    draw::say(canvas, fonts, "Continue? Losses on this run: " + std::to_string(losses), {640.0f, 450.0f},
              widgets::WHITE, 26.0f, 1, draw::CENTRE);
    row_buttons(canvas, fonts, app, Phase::Continue, CONTINUE_LABELS);
    pages::hints(canvas, app, fonts, CHOOSE_CONFIRM);
}

void results(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const App& app = game.app;
    const std::size_t winner = app.winner;
    const auto& champion = fighter_at(game, winner);
    // The winner must index both the fighter list, which fighter_at checks, and the per-seat
    // statistics damage and best_combo.
    if (winner >= zorv_core::app::STAT_SLOTS) scalars::stop("winner " + std::to_string(winner) + " has no statistics");

    widgets::dim(canvas, 120);
    parts::title_band(canvas, fonts, scalars::text::to_ascii_upper(zorv_core::roster::name(champion.kind)) + " WINS!");

    const auto cards = result_cards(game.fighters.size());
    // result_cards returns at least two rectangles, so with fewer fighters only as many cards as
    // fighters are drawn.
    const std::size_t shown = game.fighters.size() < cards.size() ? game.fighters.size() : cards.size();
    for (std::size_t i = 0; i < shown; ++i) result_card(canvas, fonts, game, i, cards[i]);

    parts::stats_panel(canvas);
    parts::stat_row(canvas, fonts, 214.0f, "Time", pages::clock_text(app.match_clock));
    parts::stat_row(canvas, fonts, 264.0f, "Damage",
                    std::to_string(scalars::saturate<std::int64_t>(scalars::max(app.damage[winner], 0.0f))));
    parts::stat_row(canvas, fonts, 314.0f, "Max combo", std::to_string(app.best_combo[winner]));
    // The Ladder row appears only during an arcade run, where ladder_text's stage checks apply.
    if (parts::in_arcade_run(app)) parts::stat_row(canvas, fonts, 364.0f, "Ladder", ladder_text(app));

    // The first button depends on the run state; the second always quits.
    const std::string_view labels[] = {results_action(app), "QUIT"};
    row_buttons(canvas, fonts, app, Phase::Results, labels);
    pages::hints(canvas, app, fonts, CHOOSE_CONFIRM);
}

}  // namespace zorv_vector::ui::overlays
