// The settings page: a window of five of the fourteen settings rows, each a
// blue panel with its label and its value (a volume with its slider, an
// ON/OFF toggle, five stars or a word), the BACK button, a help line for
// the selected row and the hint bar. The App owns the cursor, the scroll
// offset and the settings.
#include <array>
#include <span>
#include <string>

#include "kit.hpp"
#include "zorv_pixel/art/look.hpp"

namespace zorv_pixel::menu::pages {

namespace {

using zorv_core::app::SettingsRow;
using zorv_core::save::Settings;

constexpr std::size_t VALUE_ROWS = zorv_core::app::SETTINGS_LABELS.size();
constexpr std::size_t BACK_ROW = static_cast<std::size_t>(SettingsRow::Back);
constexpr std::size_t WINDOW = zorv_core::app::SETTINGS_WINDOW;
constexpr Rgba ROW_BLUE{34, 68, 170, 255};

// The words the page shows for the choices, one per value in value order.
constexpr std::array<std::string_view, 2> TILE_PACK_NAMES{"Sheets", "Drawn"};
constexpr std::array<std::string_view, 4> TIME_OF_DAY_NAMES{"Auto", "Day", "Dusk", "Night"};
constexpr std::array<std::string_view, 6> WEATHER_NAMES{"Auto", "Clear", "Rain", "Snow", "Fog", "Storm"};
constexpr std::array<std::string_view, 3> HAZARDS_NAMES{"All", "No damage", "None"};
constexpr std::array<std::string_view, 4> PICKUP_NAMES{"Off", "Few", "Normal", "Many"};
constexpr std::array<std::string_view, 2> GRAPHICS_NAMES{"Vector", "Pixel"};

// The help line of a menu row; empty for the rows without one.
std::string_view help_text(std::size_t row) {
  switch (row) {
    case 0: return "Loudness in percent, fine near Off";
    case 7: return "Default look of every level. Auto: each world's own";
    case 8: return "Sheets: Dusko sheets if present. Drawn: code art";
    case 9: return "Auto keeps each world's own look";
    case 10: return "Auto: clear, snow in Snow, fog in Haunted";
    case 11: return "No damage: harmless. None: hidden. Not in Arcade";
    case 12: return "How often emeralds and stars drop. Not in Arcade";
    case 13: return "Vector or Pixel art. Applies at once";
    default: return {};
  }
}

// The word of a choice row; a value past its words shows nothing.
template <typename E>
std::string_view name_of(std::span<const std::string_view> names, E value) {
  return kit::entry(names, static_cast<std::size_t>(value));
}

std::string_view choice_word(const Settings& s, SettingsRow row) {
  switch (row) {
    case SettingsRow::Landscape: return art::look::look_name(s.landscape);
    case SettingsRow::TileStyle: return name_of(TILE_PACK_NAMES, s.tile_pack);
    case SettingsRow::TimeOfDay: return name_of(TIME_OF_DAY_NAMES, s.time_of_day);
    case SettingsRow::Weather: return name_of(WEATHER_NAMES, s.weather);
    case SettingsRow::Hazards: return name_of(HAZARDS_NAMES, s.hazards);
    case SettingsRow::Pickups: return name_of(PICKUP_NAMES, s.pickups);
    case SettingsRow::Graphics: return name_of(GRAPHICS_NAMES, s.graphics);
    default: return {};
  }
}

zorv_core::volume::Volume volume_of(const Settings& s, SettingsRow row) {
  switch (row) {
    case SettingsRow::Music: return s.music_step;
    case SettingsRow::Effects: return s.effects_step;
    default: return s.master_step;
  }
}

// The value of a row at the panel's right edge r and middle row m.
void value(Canvas& canvas, const zorv_core::app::App& app, SettingsRow row, std::int32_t r, std::int32_t m) {
  const Settings& s = app.save.settings;
  switch (row) {
    case SettingsRow::MasterVolume:
    case SettingsRow::Music:
    case SettingsRow::Effects: {
      // The slider keeps showing the step while the sound is muted.
      const auto step = volume_of(s, row);
      const std::string text = app.audio.muted() ? std::string("MUTE") : kit::upper(step.label());
      kit::outlined(canvas, {r - 8 - kit::width(text) + 1, m - 3}, text);
      widgets::slider(canvas, {r - 132, m - 2, 84, 4}, static_cast<float>(step.step) / 31.0f);
      return;
    }
    case SettingsRow::Fullscreen: return widgets::pill(canvas, {r - 38, m - 5, 30, 10}, s.fullscreen);
    case SettingsRow::ShowIntro: return widgets::pill(canvas, {r - 38, m - 5, 30, 10}, s.show_intro);
    case SettingsRow::Difficulty:
      for (std::int32_t k = 0; k < 5; ++k) {
        const bool lit = s.difficulty >= k + 1;
        paint::star(canvas, {r - 53 + 10 * k, m}, lit ? Rgba{255, 220, 50, 255} : Rgba{112, 112, 136, 255});
      }
      return;
    case SettingsRow::Controls: {
      const std::string text = zorv_core::app::controls_text(s.bindings);
      return kit::plain(canvas, {r - 8 - kit::width(text), m - 3}, text, kit::WHITE);
    }
    case SettingsRow::Back: return;
    default: return choice(canvas, r - 8, m, choice_word(s, row));
  }
}

void settings_row(Canvas& canvas, const zorv_core::app::App& app, std::size_t i, std::size_t slot) {
  const auto j = static_cast<std::int32_t>(slot);
  const bool selected = app.menu_row == i;
  const Rect rect = selected ? Rect{35, 36 + 17 * j, 250, 16} : Rect{36, 37 + 17 * j, 248, 14};
  widgets::panel(canvas, rect, ROW_BLUE, selected);
  const std::int32_t m = rect.y + (selected ? 8 : 7);
  kit::outlined(canvas, {rect.x + 8, m - 3}, kit::upper(zorv_core::app::SETTINGS_LABELS[i]));
  value(canvas, app, static_cast<SettingsRow>(i), rect.x + rect.w, m);
}

// Arrows at the right of the list when rows lie above or below the window.
void scroll_marks(Canvas& canvas, std::size_t first) {
  for (std::int32_t i = 0; i < 4; ++i) {
    if (first > 0) paint::fill(canvas, {290 - i, 37 + i, 2 * i + 1, 1}, kit::WHITE);
    if (first < VALUE_ROWS - WINDOW) paint::fill(canvas, {287 + i, 115 + i, 7 - 2 * i, 1}, kit::WHITE);
  }
}

}  // namespace

void choice(Canvas& canvas, std::int32_t right, std::int32_t middle, std::string_view word) {
  const std::string text = kit::upper(word);
  kit::outlined(canvas, {right - kit::width(text) + 1, middle - 3}, text);
}

void settings(Canvas& canvas, const MenuContext& context) {
  const zorv_core::app::App& app = context.app;
  const float t = context.time;
  kit::backdrop(canvas, app, t, 130);
  widgets::heading(canvas, kit::SETTINGS_HEADING);
  const std::size_t first = app.settings_scroll;
  for (std::size_t i = first; i < first + WINDOW && i < VALUE_ROWS; ++i) settings_row(canvas, app, i, i - first);
  scroll_marks(canvas, first);
  const widgets::ButtonStyle back{1, app.menu.squash(BACK_ROW), t, widgets::ButtonTone::Gold, app.menu_row == BACK_ROW};
  widgets::button(canvas, {124, 125, 72, 15}, "BACK", back);
  const std::string help = kit::upper(help_text(app.menu_row));
  if (!help.empty()) kit::outlined(canvas, {160 - kit::width(help) / 2, 143}, help);
  kit::hints(canvas, app,
             {{widgets::Prompt::Arrows, "Choose"}, {widgets::Prompt::LeftRight, "Change"}, {widgets::Prompt::Back, "Back"}});
}

}  // namespace zorv_pixel::menu::pages
