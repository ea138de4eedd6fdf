#include "zorv_pixel/menu.hpp"

#include <array>
#include <string>
#include <string_view>

#include "zorv_pixel/font.hpp"

namespace zorv_pixel::menu {

namespace {

using zorv_core::flow::Phase;

constexpr color::Rgba TITLE_COLOUR{255, 255, 255, 255};
constexpr color::Rgba ROW_COLOUR{255, 216, 60, 255};
constexpr color::Rgba OUTLINE{0, 0, 0, 255};

// The placeholder's heading of each phase, in phase order.
constexpr std::array<std::string_view, 19> PHASE_TITLES{
    "BOOT",  "GAG",    "TITLE",  "LOBBY",  "CHARACTERS", "WORLDS",   "SETTINGS", "HOW TO PLAY", "TALK",    "INTRO",
    "FIGHT", "RUSH",   "PAUSED", "K.O.",   "RESULTS",    "VERDICT",  "CONTINUE", "ENDING",      "CREDITS",
};

bool fight_runs(Phase phase) {
  return phase == Phase::Intro || phase == Phase::Fighting || phase == Phase::Rush || phase == Phase::Knockout;
}

}  // namespace

void draw(renderer::Canvas& canvas, const zorv_core::app::App& app, const view::View&, float) {
  if (fight_runs(app.phase)) return;
  const auto index = static_cast<std::size_t>(app.phase);
  const std::string_view title = index < PHASE_TITLES.size() ? PHASE_TITLES[index] : "?";
  font::draw_outlined_centered(canvas, 160, 64, title, 2, TITLE_COLOUR, OUTLINE);
  const std::string row = "ROW " + std::to_string(app.menu_row + 1);
  font::draw_outlined_centered(canvas, 160, 90, row, 1, ROW_COLOUR, OUTLINE);
}

}  // namespace zorv_pixel::menu
