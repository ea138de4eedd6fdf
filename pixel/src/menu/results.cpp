// The menus over a stopped or decided match: pause, results, the party
// verdict and the arcade's continue countdown.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "detail.hpp"
#include "overlay_kit.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/menu/overlays.hpp"
#include "zorv_pixel/menu/portrait.hpp"

namespace zorv_pixel::menu::overlays {

namespace {

using kit::ShortText;
using paint::Canvas;
using paint::Rgba;
using widgets::HintEntry;
using widgets::Prompt;
using zorv_core::flow::Mode;

// Hint lists passed to kit::hints; the Back entry reads "Resume" on the pause menu and "Menu" on
// the verdict.
constexpr HintEntry CHOOSE_CONFIRM[] = {{Prompt::Arrows, "Choose"}, {Prompt::Confirm, "Confirm"}};
constexpr HintEntry PAUSE_HINTS[] = {{Prompt::Arrows, "Choose"}, {Prompt::Confirm, "Confirm"}, {Prompt::Back, "Resume"}};
constexpr HintEntry VERDICT_HINTS[] = {{Prompt::Arrows, "Choose"}, {Prompt::Confirm, "Confirm"}, {Prompt::Back, "Menu"}};

// Button rectangles (x, y, w, h) in canvas pixels, matched index by index to the labels handed to
// kit::menu_buttons, so each list must have as many entries as its labels.
constexpr Rect PAUSE_BUTTONS[] = {{97, 46, 126, 17}, {97, 68, 126, 17}, {97, 90, 126, 17}};
constexpr Rect RESULT_BUTTONS[] = {{66, 134, 88, 17}, {166, 134, 88, 17}};
constexpr Rect VERDICT_BUTTONS[] = {{7, 128, 98, 17}, {111, 128, 98, 17}, {215, 128, 98, 17}};
constexpr Rect CONTINUE_BUTTONS[] = {{66, 118, 88, 17}, {166, 118, 88, 17}};
// Paired with VERDICT_BUTTONS by index: three labels for three rectangles.
constexpr std::string_view VERDICT_LABELS[] = {"Rematch", "Change Fighters", "Menu"};

constexpr Rgba BLUE_CARD{40, 80, 200, 255};
constexpr Rgba RED_CARD{216, 48, 40, 255};
// With three or more cards, by seat modulo 4.
constexpr std::array<Rgba, 4> SEAT_CARDS{BLUE_CARD, RED_CARD, Rgba{48, 160, 64, 255}, Rgba{216, 168, 32, 255}};

// With up to two cards, seat 0 is blue and every other seat red; from three cards on, the colour
// repeats every four seats, e.g. seat 5 of 5 gets SEAT_CARDS[1], red.
Rgba card_colour(std::size_t seat, std::size_t count) {
  if (count >= 3) return SEAT_CARDS[seat % 4];
  return seat == 0 ? BLUE_CARD : RED_CARD;
}

// The statistics slot of a seat: seats past the fourth share the last.
std::size_t slot_of(std::size_t seat) { return std::min(seat, zorv_core::app::STAT_SLOTS - 1); }

// The filled width is the seat's hp over its kind's roster hp, passed through detail::unit, times
// the 12-pixel-narrower track, then rounded: an 82-wide card at half hp fills 35 of 70 pixels.
// Layers go black frame, dark red track, green fill, then a translucent white top line on the
// fill, sitting 12 to 6 rows above the card's bottom.
void life_bar(Canvas& canvas, Rect card, float hp, CharacterKind kind) {
  const auto [x, y, w, h] = card;
  const float f = detail::unit(hp / zorv_core::roster::row(kind).hp);
  const auto filled = scalars::saturate<std::int32_t>(scalars::round(f * static_cast<float>(w - 12)));
  paint::fill(canvas, {x + 5, y + h - 12, w - 10, 6}, kit::BLACK);
  paint::fill(canvas, {x + 6, y + h - 11, w - 12, 4}, {60, 20, 20, 255});
  paint::fill(canvas, {x + 6, y + h - 11, filled, 4}, {80, 220, 90, 255});
  paint::blend_rect(canvas, {x + 6, y + h - 11, filled, 1}, {255, 255, 255, 120});
}

// "HP n" ending five pixels inside the card's right edge.
void life_text(Canvas& canvas, Rect card, float hp) {
  // Negative hp reads as 0 and fractions round to nearest, so 12.6 prints "HP 13"; the text sits
  // 21 rows above the bottom, just over the life bar.
  const auto whole = scalars::saturate<std::int64_t>(scalars::round(scalars::max(hp, 0.0f)));
  ShortText text;
  text << "HP " << whole;
  const auto [x, y, w, h] = card;
  font::blit(canvas, {x + w - 5 - detail::text_w(text.view()), y + h - 21}, text.view(), 1, kit::WHITE);
}

}  // namespace

// Uses the rival only when one is set and differs from the player; otherwise it falls back to
// Dusko for a TurboMechaKestri player and to TurboMechaKestri for any other, so the result never
// equals player_kind.
CharacterKind opponent_kind(const App& app) {
  if (app.rival && *app.rival != app.player_kind) return *app.rival;
  return app.player_kind == CharacterKind::TurboMechaKestri ? CharacterKind::Dusko : CharacterKind::TurboMechaKestri;
}

// In a local party a seat outside both party.count and the entries array falls back to Dusko; in
// other modes seat 0 is the player and every other seat the opponent.
CharacterKind seat_kind(const App& app, std::size_t seat) {
  if (app.mode == Mode::LocalParty) {
    return seat < app.party.count && seat < app.party.entries.size() ? app.party.entries[seat].kind
                                                                      : CharacterKind::Dusko;
  }
  return seat == 0 ? app.player_kind : opponent_kind(app);
}

// Negative time shows as 0:00; minutes are unpadded and seconds always two digits, so 65 whole
// seconds gives "1:05" and 600 gives "10:00".
std::string clock_text(float seconds) {
  const auto whole = std::max<std::int64_t>(scalars::saturate<std::int64_t>(seconds), 0);
  const std::int64_t s = whole % 60;
  return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// Counts down from 10 to 0 by ceiling: phase_time 0.3 shows 10, 9.5 shows 1, and anything from 10
// on shows 0.
std::int64_t countdown_number(float phase_time) {
  return scalars::saturate<std::int64_t>(std::ceil(scalars::max(10.0f - phase_time, 0.0f)));
}

void paused(renderer::Canvas& canvas, const MenuContext& context) {
  kit::dim(canvas, 65);
  widgets::panel(canvas, {80, 20, 160, 94}, {32, 64, 160, 255}, false);
  kit::outlined(canvas, {160 - 2 * 29 / 2, 26}, "PAUSE", kit::WHITE, 2);
  // overlay_rows supplies labels shared by both overlays: the first three belong to pause, rows 3
  // and 4 to the continue screen, so its order matters to both.
  const auto rows = overlay_rows();
  kit::menu_buttons(canvas, context, PAUSE_BUTTONS, std::span(rows).first(3));
  kit::hints(canvas, context.app, PAUSE_HINTS);
}

// The banner names the winning seat's fighter in capitals, through seat_kind, so in party mode it
// follows the party entries.
void results(renderer::Canvas& canvas, const MenuContext& context) {
  const App& app = context.app;
  kit::dim(canvas, 60);
  widgets::banner(canvas, 22, ShortText{}.upper(zorv_core::roster::name(seat_kind(app, app.winner))) << " WINS!",
                  kit::BAND_GOLD, 1);

  const std::size_t party = app.party.count;
  if (app.mode == Mode::LocalParty && party >= 3) {
    // Party cards split into a left group of ceil(count / 2) stepping 48 pixels right from x 4 and
    // a right group stepping left from x 270; with five seats, seats 0 to 2 land at 4, 52, 100 and
    // seats 3 and 4 at 270, 222.
    const std::size_t left = (party + 1) / 2;
    for (std::size_t i = 0; i < party; ++i) {
      const auto k = static_cast<std::int32_t>(i < left ? i : i - left);
      const std::int32_t x = i < left ? 4 + 48 * k : 270 - 48 * k;
      result_card(canvas, context, i, {x, 38, 46, 88}, party);
    }
  } else {
    // Every other case draws exactly seats 0 and 1 with the two-card colours, whatever the party
    // size.
    result_card(canvas, context, 0, {12, 38, 82, 88}, 2);
    result_card(canvas, context, 1, {226, 38, 82, 88}, 2);
  }

  paint::blend_rect(canvas, {98, 42, 124, 78}, kit::black(170));
  // Damage and combo come from the winner's statistics slot, so a winner past the last slot shows
  // that shared slot's figures.
  const std::size_t s = slot_of(app.winner);
  kit::stat_row(canvas, 49, "Time", clock_text(app.match_clock));
  kit::stat_row(canvas, 63, "Damage", ShortText{} << scalars::saturate<std::int64_t>(app.damage[s]));
  kit::stat_row(canvas, 77, "Max combo", ShortText{} << std::int64_t{app.best_combo[s]});
  // The ladder row appears only during an arcade run, in the fourth stat line.
  const bool run = in_arcade_run(app);
  if (run) {
    const LadderPosition at = ladder_position(app);
    kit::stat_row(canvas, 91, "Ladder", ShortText{} << at.number << " / " << at.count);
  }

  // Outside a run the button offers a rematch; in a run it reads NEXT MATCH while a later stage
  // remains and FINISH once arcade_stage + 1 reaches STAGE_COUNT.
  const std::string_view again = !run ? "REMATCH"
                                 : app.arcade_stage + 1 < zorv_core::arcade::STAGE_COUNT ? "NEXT MATCH"
                                                                                         : "FINISH";
  const std::string_view labels[] = {again, "QUIT"};
  kit::menu_buttons(canvas, context, RESULT_BUTTONS, labels);
  kit::hints(canvas, app, CHOOSE_CONFIRM);
}

// Draws one fighter's card: a translucent shadow offset by (2, 3), a one-pixel dark border, a
// white frame and a gradient inset by two pixels, then the portrait, the WIN or LOSE label and the
// life readouts.
void result_card(renderer::Canvas& canvas, const MenuContext& context, std::size_t seat, Rect rect,
                 std::size_t count) {
  const App& app = context.app;
  const auto [x, y, w, h] = rect;
  const Rgba c = card_colour(seat, count);
  const CharacterKind kind = seat_kind(app, seat);

  paint::blend_rect(canvas, {x + 2, y + 3, w, h}, kit::black(90));
  paint::fill(canvas, {x - 1, y - 1, w + 2, h + 2}, {30, 30, 30, 255});
  paint::fill(canvas, rect, kit::WHITE);
  paint::gradient(canvas, {x + 2, y + 2, w - 4, h - 4}, paint::lighten(c, 0.14f), paint::darken(c, 0.1f), 5);
  // Neighbouring cards animate out of step.
  portrait::standing(canvas, kind, {x + 2 + (w - 4) / 2, y + h - 24}, 1, seat != 0,
                     context.time + static_cast<float>(std::min<std::size_t>(seat, 1u << 20)));

  // Only the seat equal to app.winner is marked WIN, in gold, with its label centred on x + 16.
  const bool won = seat == app.winner;
  const std::string_view label = won ? "WIN" : "LOSE";
  kit::outlined(canvas, {x + 16 - detail::text_w(label) / 2, y + 5}, label, won ? kit::GOLD_TEXT : kit::WHITE);

  // Hp is read through slot_of, so seats past the last slot all show that slot's value.
  const float hp = app.last_hp[slot_of(seat)];
  life_bar(canvas, rect, hp, kind);
  life_text(canvas, rect, hp);
}

void verdict(renderer::Canvas& canvas, const MenuContext& context) {
  const App& app = context.app;
  const auto& totals = app.spectate;
  kit::dim(canvas, 60);
  // The seat is capped at 2^30 before widening so that adding 1 for the 1-based "CPU n" label
  // stays well in range.
  const auto seat = static_cast<std::int64_t>(std::min<std::size_t>(app.winner, 1u << 30));
  widgets::banner(canvas, 22, ShortText{} << "CPU " << seat + 1 << " WINS THE MATCH!", kit::BAND_GOLD, 1);
  // Cards are 80 tall here, 8 fewer than on the results screen, leaving room for the three buttons
  // at row 128.
  result_card(canvas, context, 0, {12, 38, 82, 80}, 2);
  result_card(canvas, context, 1, {226, 38, 82, 80}, 2);

  paint::blend_rect(canvas, {98, 42, 124, 70}, kit::black(170));
  kit::stat_row(canvas, 49, "Rounds", ShortText{} << std::int64_t{totals.wins[0]} << " - " << std::int64_t{totals.wins[1]});
  kit::stat_row(canvas, 62, "Time", clock_text(totals.time));
  kit::stat_row(canvas, 75, "Max combo",
                ShortText{} << std::int64_t{totals.best_combo[0]} << " / " << std::int64_t{totals.best_combo[1]});
  kit::stat_row(canvas, 88, "First to", ShortText{} << std::int64_t{totals.target});

  kit::menu_buttons(canvas, context, VERDICT_BUTTONS, VERDICT_LABELS);
  kit::hints(canvas, app, VERDICT_HINTS);
}

void continue_screen(renderer::Canvas& canvas, const MenuContext& context) {
  const App& app = context.app;
  kit::dim(canvas, 75);
  widgets::banner(canvas, 24, "DEFEATED...", {216, 48, 40, 255}, 2);

  ShortText count;
  count << countdown_number(app.phase_time);
  // The count is drawn at scale 5, so it is centred by subtracting five times half its scale-1
  // width from x 160.
  kit::outlined(canvas, {160 - 5 * detail::text_w(count.view()) / 2, 48}, count.view(), kit::GOLD_TEXT, 5);

  ShortText losses;
  // The loss count reads app.continues only while an arcade run is active, otherwise 0.
  losses << "Continue? Losses on this run: " << std::int64_t{in_arcade_run(app) ? app.continues : 0u};
  kit::outlined(canvas, {160 - detail::text_w(losses.view()) / 2, 92}, losses.view());

  const auto rows = overlay_rows();
  // Takes labels 3 and 4 of overlay_rows for the two buttons.
  kit::menu_buttons(canvas, context, CONTINUE_BUTTONS, std::span(rows).subspan(3, 2));
  kit::hints(canvas, app, CHOOSE_CONFIRM);
}

}  // namespace zorv_pixel::menu::overlays
