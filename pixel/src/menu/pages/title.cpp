// The title page: the logo dropping in, two fighters at the frame's edges,
// the seven title rows as buttons in three rows of decreasing size, a footer
// describing the mode under the cursor, and the hint bar.
#include <array>
#include <cmath>

#include "kit.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/menu/logo.hpp"
#include "zorv_pixel/menu/portrait.hpp"
#include "zorv_pixel/menu/scenery.hpp"

namespace zorv_pixel::menu::pages {

namespace {

using widgets::ButtonTone;
using zorv_core::flow::Mode;

// What a title button carries on its left end.
enum class Marker : std::uint8_t { None, Star, FourPlayers, Target };

struct TitleRow {
  std::string_view label;
  Rect rect;
  std::uint32_t scale;
  ButtonTone tone;
  Marker marker;
};

constexpr std::array<TitleRow, 7> ROWS{{
    {"Arcade", {56, 58, 96, 22}, 2, ButtonTone::Gold, Marker::Star},
    {"Versus", {168, 58, 96, 22}, 2, ButtonTone::Red, Marker::FourPlayers},
    {"Training", {58, 86, 96, 16}, 1, ButtonTone::Blue, Marker::Target},
    {"How to Play", {166, 86, 96, 16}, 1, ButtonTone::Blue, Marker::None},
    {"Settings", {66, 108, 56, 13}, 1, ButtonTone::Gold, Marker::None},
    {"Credits", {132, 108, 56, 13}, 1, ButtonTone::Gold, Marker::None},
    {"Quit", {198, 108, 56, 13}, 1, ButtonTone::Gold, Marker::None},
}};

// One line per mode, in mode order.
constexpr std::array<std::string_view, 5> MODE_DESCRIPTIONS{
    "Fight the ladder to the final boss",
    "One match on a world and area of your choice",
    "Up to four players or CPUs; hand every seat to a CPU to watch them fight",
    "A passive dummy to practice on",
    "Lessons on a practice ground with your fighter",
};
constexpr std::string_view HOMAGE = "zorv - a fan homage to Brastovy - by Velmaro";

constexpr Rgba MARKER_GOLD{255, 236, 80, 255};

// The footer of a menu row: the mode its row starts, or the homage line.
std::string_view footer(std::size_t menu_row) {
  constexpr std::array<Mode, 3> STARTS{Mode::Arcade, Mode::LocalParty, Mode::Training};
  if (menu_row >= STARTS.size()) return HOMAGE;
  return MODE_DESCRIPTIONS[static_cast<std::size_t>(STARTS[menu_row])];
}

// The marker sits on the button as drawn, so it follows the selection's
// growth and the press's squash.
void marker(Canvas& canvas, Marker kind, Rect drawn) {
  const Point at{drawn.x + 9, drawn.y + drawn.h / 2};
  switch (kind) {
    case Marker::None: return;
    case Marker::Star: return paint::star(canvas, at, MARKER_GOLD);
    case Marker::FourPlayers: {
      constexpr std::string_view TEXT = "4P";
      return kit::outlined(canvas, {at.x - kit::width(TEXT) / 2, at.y - 3}, TEXT, MARKER_GOLD);
    }
    case Marker::Target: {
      constexpr Rgba RED{230, 40, 40, 255};
      const Rgba rings[] = {kit::BLACK, kit::WHITE, RED, kit::WHITE, RED};
      for (std::int32_t r = 5; r >= 1; --r) paint::disc(canvas, at, r, rings[5 - r]);
      return;
    }
  }
}

}  // namespace

void title(Canvas& canvas, const MenuContext& context) {
  const zorv_core::app::App& app = context.app;
  const float t = context.time;
  scenery::menu_backdrop(canvas, app, t);

  // The logo drops 40 pixels into place over the first half second, then
  // bobs.
  const float drop = 1.0f - paint::ease(kit::unit(2.0f * app.phase_time));
  const std::int32_t y = 30 + kit::trunc(-40.0f * drop) + kit::nearest(2.0f * std::sin(1.6f * t));
  logo::logo(canvas, {160, y}, 3, t);

  // The two idle animations run out of step.
  portrait::standing(canvas, zorv_core::roster::CharacterKind::Dusko, {30, 140}, 1, false, t);
  portrait::standing(canvas, zorv_core::roster::CharacterKind::TurboMechaKestri, {290, 140}, 1, true, t + 0.7f);

  for (std::size_t r = 0; r < ROWS.size(); ++r) {
    const TitleRow& row = ROWS[r];
    const widgets::ButtonStyle style{row.scale, app.menu.squash(r), t, row.tone, r == app.menu_row};
    const Rect drawn = widgets::button(canvas, row.rect, kit::upper(row.label), style);
    marker(canvas, row.marker, drawn);
  }

  kit::captions(canvas, 128, font::wrap(footer(app.menu_row), 300, 1));
  kit::hints(canvas, app,
             {{widgets::Prompt::Arrows, "Choose"}, {widgets::Prompt::Confirm, "Confirm"}, {widgets::Prompt::Back, "Back"}});
}

}  // namespace zorv_pixel::menu::pages
