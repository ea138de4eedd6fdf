// The settings screen: fourteen rows in a scrolling window of five, the back
// button, the scroll arrows and the help box.

#include <string>

#include "draw.hpp"
#include "overlay_parts.hpp"
#include "scalars/consts.hpp"
#include "scalars/text.hpp"
#include "zorv_core/input.hpp"
#include "zorv_core/layout.hpp"
#include "zorv_vector/render/sprite.hpp"
#include "zorv_vector/ui/menus.hpp"
#include "zorv_vector/ui/pages.hpp"

namespace zorv_vector::ui {

namespace {

using scalars::consts::f32::FRAC_PI_2;
using widgets::Color;
using widgets::Hint;
using widgets::HintKey;
using widgets::Point;
using zorv_core::app::SettingsRow;
using zorv_core::save::Settings;

// WINDOW is how many value rows show at once, BACK_ROW is the back button's row index, and every
// row before it holds a setting.
inline constexpr std::size_t WINDOW = zorv_core::layout::SETTINGS_WINDOW;
inline constexpr std::size_t BACK_ROW = zorv_core::layout::SETTINGS_BACK_ROW;
inline constexpr std::size_t LAST_VALUE_ROW = BACK_ROW - 1;

inline constexpr Hint SETTINGS_HINTS[] = {
    {HintKey::Navigate, "Choose"}, {HintKey::Sideways, "Change"}, {HintKey::Back, "Back"}};

// Each table is indexed by the stored setting's numeric value, so its word order must follow that
// setting's value order.
inline constexpr std::string_view TILE_STYLE_WORDS[] = {"Sheets", "Drawn"};
inline constexpr std::string_view TIME_OF_DAY_WORDS[] = {"Auto", "Day", "Dusk", "Night"};
inline constexpr std::string_view WEATHER_WORDS[] = {"Auto", "Clear", "Rain", "Snow", "Fog", "Storm"};
inline constexpr std::string_view HAZARDS_WORDS[] = {"All", "No damage", "None"};
inline constexpr std::string_view PICKUPS_WORDS[] = {"Off", "Few", "Normal", "Many"};
inline constexpr std::string_view GRAPHICS_WORDS[] = {"Vector", "Pixel"};

// The normal row's panel, and the selected one: 1.08 times as large about
// the same centre, in a lighter blue.
const widgets::Rect ROW_PANEL{260.0f, 0.0f, 760.0f, 48.0f};
const Color ROW_BLUE = Color::rgb(34, 68, 170);
const Color SELECTED_BLUE = Color::rgbaf(0.2580392f, 0.3960784f, 0.8101961f, 1.0f);
const Color LIT_STAR = Color::rgb(255, 220, 50);

// Looks up a setting's word by its numeric value and upper-cases it; with the weather table, value
// 2 gives "RAIN".
template <typename Words, typename Value>
std::string upper_word(const Words& words, Value value) {
    return scalars::text::to_ascii_upper(draw::pick(words, static_cast<std::size_t>(value), "setting value"));
}

// The row index is cast straight to the enum, so SettingsRow must list its rows in screen order,
// starting at 0.
SettingsRow row_kind(std::size_t row) { return static_cast<SettingsRow>(row); }

// Anything other than master and music falls to the effects step, so this must only be called for
// the three volume rows.
zorv_core::volume::Volume volume_of(const Settings& settings, std::size_t row) {
    switch (row_kind(row)) {
        case SettingsRow::MasterVolume: return settings.master_step;
        case SettingsRow::Music: return settings.music_step;
        default: return settings.effects_step;
    }
}

// Draws five stars 34 apart, the first 148 left of the value anchor; at anchor 988 their centres
// run from 840 to 976. A star is lit when its index plus one is at most the difficulty, so
// difficulty 3 lights the first three.
void difficulty_stars(vellum::GlCanvas& canvas, float xv, float yc, std::uint8_t difficulty) {
    for (std::size_t i = 0; i < 5; ++i) {
        const Point centre{xv - 148.0f + 34.0f * static_cast<float>(i), yc};
        auto star = render::sprite::star_points(centre, 15.0f, 0.46f, 5, -FRAC_PI_2);
        const bool lit = i + 1 <= difficulty;
        {
            // The black copy is drawn inside its own saved state, so the 2,2 shadow offset is
            // undone before the coloured star goes on top.
            draw::Saved saved(canvas);
            canvas.translate(2.0f, 2.0f);
            render::fill_poly(canvas, star, widgets::BLACK);
        }
        render::fill_poly(canvas, star, lit ? LIT_STAR : Color::rgba(255, 255, 255, 70));
    }
}

// One value row: its panel, label and value; the selected row is drawn
// grown and its value anchor moves out with it.
void setting_row(vellum::GlCanvas& canvas, const text::Fonts& fonts, const App& app, std::size_t row, float y) {
    const bool selected = app.menu_row == row;
    // The selected panel keeps the same centre: it grows 11.4 on each side across (760 to 782.8
    // wide) and 1.92 above and below (48 to 51.84 tall).
    const widgets::Rect panel = selected ? widgets::Rect{248.6f, y - 1.92f, 782.8f, 51.84f}
                                         : widgets::Rect{ROW_PANEL.x, y, ROW_PANEL.w, ROW_PANEL.h};
    widgets::pixel_panel(canvas, panel, selected ? SELECTED_BLUE : ROW_BLUE, selected);
    const float yc = panel.y + panel.h / 2.0f;
    draw::say(canvas, fonts, scalars::text::to_ascii_upper(zorv_core::app::SETTINGS_LABELS[row]),
              {panel.x + 32.0f, yc - 2.0f}, widgets::WHITE, 30.0f, 0, draw::LEFT);

    // 988 plus 11.4 keeps the right-aligned value the same distance from the panel's right edge,
    // which moves from 1020 to 1031.4.
    const float xv = selected ? 999.4f : 988.0f;
    const Settings& settings = app.save.settings;
    const auto word = [&](std::string_view text, std::uint8_t face) {
        draw::say(canvas, fonts, text, {xv, yc - 1.0f}, widgets::WHITE, 24.0f, face, draw::RIGHT);
    };
    switch (row_kind(row)) {
        case SettingsRow::MasterVolume:
        case SettingsRow::Music:
        case SettingsRow::Effects: {
            const auto step = volume_of(settings, row);
            // The slider is 250 wide and starts 400 left of the anchor; its fill is the step
            // divided by Volume::MAX.
            widgets::slider(canvas, {xv - 400.0f, yc - 9.0f, 250.0f, 18.0f},
                            static_cast<float>(step.step) / static_cast<float>(zorv_core::volume::Volume::MAX));
            // While the audio is muted, every volume row reads MUTE whatever its step.
            word(volume_text(step, app.audio.muted()), 0);
            return;
        }
        case SettingsRow::Fullscreen: pages::pill(canvas, fonts, xv, yc, settings.fullscreen); return;
        case SettingsRow::ShowIntro: pages::pill(canvas, fonts, xv, yc, settings.show_intro); return;
        case SettingsRow::Difficulty: difficulty_stars(canvas, xv, yc, settings.difficulty); return;
        // The controls text uses face 1; every other word value uses face 0.
        case SettingsRow::Controls: word(setting_word(settings, row), 1); return;
        default: word(setting_word(settings, row), 0); return;
    }
}

// The up arrow's place comes from scroll_arrows, while the down arrow always sits at the same spot
// below the window, pointing down.
void arrows(vellum::GlCanvas& canvas, std::size_t first) {
    const Color white = Color::rgba(255, 255, 255, 200);
    const ScrollArrows shown = scroll_arrows(first);
    if (shown.up) {
        const Point a = *shown.up;
        // A triangle 20 wide with its tip 8 above the anchor and its base 6 below it, so it points
        // up.
        const Point up[] = {{a.x - 10.0f, a.y + 6.0f}, {a.x + 10.0f, a.y + 6.0f}, {a.x, a.y - 8.0f}};
        render::fill_poly(canvas, up, white);
    }
    if (shown.down) {
        const Point down[] = {{1034.0f, 382.0f}, {1054.0f, 382.0f}, {1044.0f, 396.0f}};
        render::fill_poly(canvas, down, white);
    }
}

// The box spans x 140 to 1140 from the computed top down to HELP_BOTTOM. Lines are centred on x
// 640, the first 22 below the top and each next one box.step lower.
void help_box(vellum::GlCanvas& canvas, const text::Fonts& fonts, std::size_t row) {
    const HelpBox box = help_box_layout(canvas, fonts, row);
    const text::TextStyle style = draw::style(widgets::WHITE, box.size, 1, draw::CENTRE);
    render::fill_round(canvas, {140.0f, box.top}, {1000.0f, HELP_BOTTOM - box.top}, 14.0f, widgets::shade(150));
    for (std::size_t i = 0; i < box.lines.size(); ++i) {
        text::outlined(canvas, fonts, style, {640.0f, box.top + 22.0f + box.step * static_cast<float>(i)},
                       box.lines[i]);
    }
}

}  // namespace

// ---- Values ----

std::string volume_text(zorv_core::volume::Volume step, bool muted) {
    // When muted, the step's label is ignored.
    return muted ? std::string("MUTE") : scalars::text::to_ascii_upper(step.label());
}

// Rows with no word value, such as the volumes, toggles, difficulty and back, get an empty string.
std::string setting_word(const Settings& settings, std::size_t row) {
    switch (row_kind(row)) {
        case SettingsRow::Controls: return zorv_core::app::controls_text(settings.bindings);
        case SettingsRow::Landscape: return upper_word(LANDSCAPE_NAMES, settings.landscape);
        case SettingsRow::TileStyle: return upper_word(TILE_STYLE_WORDS, settings.tile_pack);
        case SettingsRow::TimeOfDay: return upper_word(TIME_OF_DAY_WORDS, settings.time_of_day);
        case SettingsRow::Weather: return upper_word(WEATHER_WORDS, settings.weather);
        case SettingsRow::Hazards: return upper_word(HAZARDS_WORDS, settings.hazards);
        case SettingsRow::Pickups: return upper_word(PICKUPS_WORDS, settings.pickups);
        case SettingsRow::Graphics: return upper_word(GRAPHICS_WORDS, settings.graphics);
        default: return {};
    }
}

// Keyed by raw row number rather than SettingsRow; only rows 0 and 7 to 13 have a line. Any other
// row shows just the controller and arrow layout lines.
std::optional<std::string_view> settings_help(std::size_t row) {
    switch (row) {
        case 0: return "Loudness in percent, fine near Off";
        case 7: return "Default look of every level. Auto: each world's own";
        case 8: return "Sheets: Dusko sheets if present. Drawn: code art";
        case 9: return "Auto keeps each world's own look";
        case 10: return "Auto: clear, snow in Snow, fog in Haunted";
        case 11: return "No damage: harmless. None: hidden. Not in Arcade";
        case 12: return "How often emeralds and stars drop. Not in Arcade";
        case 13: return "Vector or Pixel art. Applies at once";
        default: return std::nullopt;
    }
}

// The row's own help comes first, if it has any, then the pad layout lines, then the arrow layout
// line.
std::vector<std::string> help_texts(std::size_t row) {
    std::vector<std::string> texts;
    if (const auto help = settings_help(row)) texts.emplace_back(*help);
    for (std::string& line : zorv_core::input::pad_layout_lines()) texts.push_back(std::move(line));
    texts.push_back(zorv_core::input::arrow_layout_line());
    return texts;
}

HelpBox help_box_layout(vellum::GlCanvas& canvas, const text::Fonts& fonts, std::size_t row) {
    const std::vector<std::string> texts = help_texts(row);
    HelpBox box;
    // From the full size down, the first that keeps the box clear of the
    // BACK button; the smallest when none does.
    for (float size = HELP_SIZE; size >= HELP_SMALLEST_SIZE; size -= 1.0f) {
        const text::TextStyle style = draw::style(widgets::WHITE, size, 1, draw::CENTRE);
        box.lines.clear();
        for (const std::string& text : texts) {
            for (std::string& line : widgets::wrap(canvas, fonts, style, text, 952.0f)) {
                box.lines.push_back(std::move(line));
            }
        }
        box.size = size;
        // The line step scales with the text size, so at HELP_SIZE it is 22.
        box.step = 22.0f * size / HELP_SIZE;
        const float lines = static_cast<float>(box.lines.size());
        // The box height is the step times the gaps between lines plus 46. Four lines at step 22
        // give 112, so the top sits 112 above HELP_BOTTOM.
        box.top = HELP_BOTTOM - (box.step * (lines - 1.0f) + 46.0f);
        // If no size clears the button, the loop ends with the box worked out at the smallest
        // size.
        if (box.top >= SETTINGS_BACK_BUTTON.y + SETTINGS_BACK_BUTTON.h + HELP_GAP) break;
    }
    return box;
}

// Takes the first visible row and reports which scroll arrows to show.
ScrollArrows scroll_arrows(std::size_t first) {
    ScrollArrows shown;
    // When the window has scrolled onto the back row, the up arrow moves to a spot beside the
    // lower part of the screen instead of the top right.
    if (first > 0) shown.up = first == BACK_ROW ? Point{794.0f, 450.0f} : Point{1044.0f, 164.0f};
    // Down shows while a value row lies below the window. With a window of five and the last value
    // row at 13, first 8 shows rows 8 to 12 and keeps the arrow, while first 9 reaches 13 and
    // drops it.
    shown.down = first + WINDOW <= LAST_VALUE_ROW;
    return shown;
}

// ---- Screen ----

void settings_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const App& app = game.app;
    widgets::dim(canvas, 60);
    widgets::heading(canvas, fonts, "SETTINGS");
    const std::size_t first = app.settings_scroll;
    // Stops at the window's end or at the last value row, whichever comes first. Rows are 56 apart
    // from y 140, so the third visible row sits at 252.
    for (std::size_t row = first; row < first + WINDOW && row <= LAST_VALUE_ROW; ++row) {
        setting_row(canvas, fonts, app, row, 140.0f + 56.0f * static_cast<float>(row - first));
    }
    // The back button is lit when the cursor is on BACK_ROW; squash gets that row's index like the
    // value rows.
    widgets::ButtonLook back{app.menu.squash(BACK_ROW), 34.0f, 0, app.menu_row == BACK_ROW};
    widgets::pixel_button(canvas, fonts, SETTINGS_BACK_BUTTON, "BACK", back);
    arrows(canvas, first);
    // The help box follows the highlighted row, not the scroll position.
    help_box(canvas, fonts, app.menu_row);
    pages::hints(canvas, app, fonts, SETTINGS_HINTS);
}

}  // namespace zorv_vector::ui
