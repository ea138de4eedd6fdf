#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/save.hpp"
#include "zorv_core/tutorial.hpp"
#include "zorv_core/volume.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"
#include "zorv_vector/ui/widgets.hpp"

// The menu screens that `draw_screen` draws itself: the boot card, the
// opening gag, the title menu, the settings, the character select, the
// world select and the tutorial; and what they show, as values. The lobby,
// the roster and the story screens have their own modules.
namespace zorv_vector::ui {

using zorv_core::app::App;

// ---- The screens ----

// The "press PLAY" card that waits for the first input.
void boot_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);
// The biter's lunge, the studio card and the two publisher cards.
void gag_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);
// The logo, two standing fighters and the seven mode buttons.
void title_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);
// Fourteen setting rows in a scrolling window of five, the back button,
// the scroll arrows and the help box.
void settings_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);
// The fighter grid with its side panel, the mode and level fields, OK and
// the level's description.
void character_select_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);
// Four world cards with live thumbnails, the area lists and the landscape.
void world_select_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);
// The lesson panel over the practice, its pause menu and the closing page.
void tutorial_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// ---- Boot, gag and title ----

// The PLAY button's resting place; it is highlighted while the pointer lies
// there, however the drawn button bobs.
inline constexpr widgets::Rect PLAY_BUTTON{400.0f, 120.0f, 340.0f, 118.0f};
bool play_highlighted(const App& app);

// The gag's three acts by the seconds since it began: the biter's lunge
// until 1.3 s, the studio card until 2.4 s, then the publisher cards.
enum class GagAct : std::uint8_t { Lunge, Studio, Brands };
GagAct gag_act(float t);

// The publisher card standing at t (from 2.4 s): the Pellwick card first,
// the QUORLAX card from 3.4 s. `since` counts the seconds it has stood and
// `side` is where its biter comes from: -1 the left, +1 the right.
struct BrandBeat {
    bool quorlax = false;
    float since = 0.0f;
    float side = -1.0f;
};
BrandBeat brand_beat(float t);

// The white over the gag at t: rising to full over the lunge's last 0.15 s,
// then fading from full over the first 0.15 s of the studio card, and a
// half-strength bite as each publisher card is bitten.
float gag_flash(float t);

// The title menu's rows as stored ("Arcade" ... "Quit"); shown upper-cased.
inline constexpr std::array<std::string_view, zorv_core::app::TITLE_ROWS> TITLE_LABELS{
    "Arcade", "Versus", "Training", "How to Play", "Settings", "Credits", "Quit"};

// Title row i's look: the two big buttons at 44 (Arcade gold, Versus red),
// the two middle ones at 28 in blue, the three small ones at 24 in gold.
widgets::ButtonLook title_look(const App& app, std::size_t row);

// The line under the title menu: what the first three modes are, else the
// game's name and maker.
std::string_view title_footer(std::size_t row);

// ---- Settings ----

// The word a value shows for a volume step: "MUTE" while the game is muted,
// else the step's label upper-cased ("OFF", "90%").
std::string volume_text(zorv_core::volume::Volume step, bool muted);

// What the word rows show: rows 7 to 13 their value upper-cased, row 5 the
// controls text; empty for the other rows.
std::string setting_word(const zorv_core::save::Settings& settings, std::size_t row);

// The help line of rows 0 and 7 to 13; none for the others.
std::optional<std::string_view> settings_help(std::size_t row);

// The texts of the help box: the selected row's help line, then the two
// gamepad layout lines and the arrows seat's line.
std::vector<std::string> help_texts(std::size_t row);

// The help box: every help text wrapped at 952, its lines 22 apart in
// white 16, the box growing upwards from its fixed bottom edge at y 646.
// The layout lines alone wrap to more lines than fit between that edge and
// the BACK button; then the text is set smaller (down to 12), with the
// spacing shrunk alike, so that the box never covers the button.
inline constexpr widgets::Rect SETTINGS_BACK_BUTTON{510.0f, 424.0f, 260.0f, 52.0f};
inline constexpr float HELP_BOTTOM = 646.0f;
inline constexpr float HELP_GAP = 8.0f;  // kept free between the button and the box
inline constexpr float HELP_SIZE = 16.0f;
inline constexpr float HELP_SMALLEST_SIZE = 12.0f;

struct HelpBox {
    std::vector<std::string> lines;
    float size = HELP_SIZE;
    float step = 22.0f;       // from one line's middle to the next
    float top = HELP_BOTTOM;  // the box's top edge; the first line is 22 below
};
HelpBox help_box_layout(vellum::GlCanvas& canvas, const text::Fonts& fonts, std::size_t row);

// The scroll arrows for the first row in view: up (at its tip's point)
// once rows are hidden above, down while rows below stay hidden.
struct ScrollArrows {
    std::optional<widgets::Point> up;
    bool down = false;
};
ScrollArrows scroll_arrows(std::size_t first);

// ---- World select ----

// The landscape choices by index, Auto first, as the screens name them.
inline constexpr std::array<std::string_view, 11> LANDSCAPE_NAMES{
    "Auto", "Grass", "Night peaks", "Desert", "Castle", "Snow", "Beach", "Haunted", "Jungle", "Factory", "Space"};

// A world is open outside the Arcade, as world 0, and once the world before
// it has a star.
bool world_unlocked(const App& app, std::size_t world);

// The stars a world card draws: at least one (grey while the world has
// none), at most five.
struct StarRow {
    std::size_t count = 1;
    bool gold = false;
};
StarRow star_row(std::uint32_t stars);

// The line in the information pill for the selected world.
std::string world_info(const App& app);

// ---- Tutorial ----

// How far the whole course has come: (lesson index + its done share) / the
// lesson count.
float course_progress(const zorv_core::tutorial::View& view);

// The bottom strip's keys: skip and pause while a lesson runs, only pause
// while one is being cheered.
std::string tutorial_strip(const zorv_core::tutorial::View& view);

}  // namespace zorv_vector::ui
