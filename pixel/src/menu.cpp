/*
 * Draws placeholder menu screens for every phase outside the fight: a heading from the phase's
 * position in PHASE_TITLES, then either the menu's named rows with the chosen one marked, or just
 * the 1-based row number. The title menu uses TITLE_ROWS. The settings menu uses the core's labels
 * followed by "Back".
 */
#include "zorv_pixel/menu.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "scalars/text.hpp"
#include "zorv_pixel/font.hpp"

namespace zorv_pixel::menu {

namespace {

using zorv_core::flow::Phase;

constexpr color::Rgba HEADING{255, 255, 255, 255};
constexpr color::Rgba ROW{200, 200, 220, 255};
constexpr color::Rgba CHOSEN{255, 216, 60, 255};
constexpr color::Rgba OUTLINE{0, 0, 0, 255};

// The placeholder's heading of each phase, in phase order.
constexpr std::array<std::string_view, 19> PHASE_TITLES{
    "BOOT",  "GAG",  "TITLE",  "LOBBY", "CHARACTERS", "WORLDS",  "SETTINGS", "HOW TO PLAY", "TALK",    "INTRO",
    "FIGHT", "RUSH", "PAUSED", "K.O.",  "RESULTS",    "VERDICT", "CONTINUE", "ENDING",      "CREDITS",
};

constexpr std::array<std::string_view, zorv_core::app::TITLE_ROWS> TITLE_ROWS{
    "Arcade", "Versus", "Training", "How to Play", "Settings", "Credits", "Quit"};

// For these phases draw leaves the canvas untouched.
bool fight_runs(Phase phase) {
  return phase == Phase::Intro || phase == Phase::Fighting || phase == Phase::Rush || phase == Phase::Knockout;
}

// The named rows of the menus that have them; empty for the others.
std::vector<std::string_view> row_names(Phase phase) {
  if (phase == Phase::Title) return {TITLE_ROWS.begin(), TITLE_ROWS.end()};
  if (phase == Phase::Settings) {
    // "Back" is appended last, so its row index equals the number of settings labels.
    std::vector<std::string_view> rows(zorv_core::app::SETTINGS_LABELS.begin(), zorv_core::app::SETTINGS_LABELS.end());
    rows.push_back("Back");
    return rows;
  }
  return {};
}

}  // namespace

void draw(renderer::Canvas& canvas, const zorv_core::app::App& app, const view::View&, float) {
  if (fight_runs(app.phase)) return;
  const auto index = static_cast<std::size_t>(app.phase);
  // A phase past the end of the table gets "?".
  const std::string_view title = index < PHASE_TITLES.size() ? PHASE_TITLES[index] : "?";
  font::draw_outlined_centered(canvas, 160, 16, title, 2, HEADING, OUTLINE);
  const auto rows = row_names(app.phase);
  if (rows.empty()) {
    // The row is shown 1-based.
    font::draw_outlined_centered(canvas, 160, 90, "ROW " + std::to_string(app.menu_row + 1), 1, CHOSEN, OUTLINE);
    return;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool chosen = i == app.menu_row;
    // Both prefixes are two characters wide, so the row texts line up.
    const std::string text = (chosen ? "> " : "  ") + scalars::text::to_ascii_upper(rows[i]);
    // Rows stack from y 42, 9 pixels apart, at x 100.
    font::draw_outlined(canvas, {100, static_cast<std::int32_t>(42 + 9 * i)}, text, 1, chosen ? CHOSEN : ROW, OUTLINE);
  }
}

}  // namespace zorv_pixel::menu
