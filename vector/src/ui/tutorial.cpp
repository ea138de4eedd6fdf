// How to Play over the practice world: the lesson panel while a lesson
// runs, the pause menu, and the closing page once every lesson is done.

#include <array>
#include <string>

#include "draw.hpp"
#include "overlay_parts.hpp"
#include "scalars/math.hpp"
#include "zorv_core/input.hpp"
#include "zorv_core/tutorial/lesson.hpp"
#include "zorv_vector/ui/hud.hpp"
#include "zorv_vector/ui/menus.hpp"
#include "zorv_vector/ui/pages.hpp"

namespace zorv_vector::ui {

namespace {

using widgets::Color;
using widgets::Hint;
using widgets::HintKey;
using zorv_core::tutorial::View;

// These are stage codes compared against View::stage. RUNNING adds the skip key to the strip,
// CHEERING shows "Nice!", and ALL_DONE swaps the lesson panel for the closing page.
inline constexpr std::uint8_t RUNNING = 0;
inline constexpr std::uint8_t CHEERING = 1;
inline constexpr std::uint8_t ALL_DONE = 2;

// On the pause menu Back resumes play. On the closing page Back opens the pause menu.
inline constexpr Hint PAUSE_HINTS[] = {
    {HintKey::Navigate, "Choose"}, {HintKey::Confirm, "Confirm"}, {HintKey::Back, "Resume"}};
inline constexpr Hint DONE_HINTS[] = {{HintKey::Confirm, "Finish"}, {HintKey::Back, "Pause"}};

// The array's length is tied to TUTORIAL_MENU_ROWS, so a new pause row needs both a label here and
// a change to that count.
inline constexpr std::array<std::string_view, zorv_core::app::TUTORIAL_MENU_ROWS> PAUSE_LABELS{
    "Resume", "Restart lesson", "Choose fighter", "Quit to Title"};

// The dark ink of the lesson panel and the closing page, at an alpha.
Color panel_ink(std::uint8_t alpha) { return Color::rgba(20, 22, 38, alpha); }
const Color LESSON_GOLD = Color::rgb(255, 220, 92);
const Color HINT_BLUE = Color::rgb(170, 220, 255);
const Color SPEED_CYAN = Color::rgb(96, 216, 232);

// The speed bar of the two speed lessons: filled to the share of top speed
// over 1.5, an orange overdrive beyond the white top-speed mark.
inline constexpr float SPEED_FULL = 1.5f;
// The bar spans x 24 to 584. The top-speed mark sits at 24 + 560 / 1.5 ≈ 397.3.
inline constexpr float SPEED_X = 24.0f;
inline constexpr float SPEED_W = 560.0f;

// True only for the RUN and WALL_RUN lessons, which are the ones that get the speed bar.
bool speed_lesson(const zorv_core::tutorial::Tutorial& tutorial) {
    const auto lesson = tutorial.lesson();
    return lesson == zorv_core::tutorial::lesson::RUN || lesson == zorv_core::tutorial::lesson::WALL_RUN;
}

void speed_bar(vellum::GlCanvas& canvas, float share) {
    // The fill is share / 1.5 of the width, so a share of 1.0 reaches the white mark and 1.5 fills
    // the bar.
    hud::slanted_bar(canvas, false, SPEED_X, 152.0f, {SPEED_W, 7.0f}, share / SPEED_FULL, SPEED_CYAN);
    const float mark = SPEED_X + SPEED_W / SPEED_FULL;
    // The orange overdrive starts at the mark and is drawn only when the overshoot from hud is
    // more than half a unit.
    const float over = hud::overshoot(share, SPEED_W);
    if (over > 0.5f) render::fill_rect(canvas, {mark, 152.0f}, {over, 7.0f}, Color::rgb(255, 128, 32));
    // A 2-wide white tick centred on the mark, 1 unit taller than the bar at each end. It is drawn
    // last so it sits over both fills.
    render::fill_rect(canvas, {mark - 1.0f, 151.0f}, {2.0f, 9.0f}, widgets::WHITE);
}

void pause_menu(vellum::GlCanvas& canvas, const text::Fonts& fonts, const App& app) {
    // The world is dimmed harder here (alpha 130) than behind the closing page (alpha 90).
    widgets::dim(canvas, 130);
    widgets::pixel_panel(canvas, {360.0f, 90.0f, 560.0f, 450.0f}, Color::rgb(32, 64, 160), false);
    draw::say(canvas, fonts, "PAUSE", {640.0f, 142.0f}, widgets::WHITE, 46.0f, 0, draw::CENTRE);
    for (std::size_t row = 0; row < PAUSE_LABELS.size(); ++row) {
        // Four 64-tall buttons are stepped 76 apart, so the last one starts at y 438 and ends at
        // 502, inside the panel's bottom edge at 540.
        overlays::parts::button(canvas, fonts, {430.0f, 210.0f + 76.0f * static_cast<float>(row), 420.0f, 64.0f},
                                PAUSE_LABELS[row], pages::look(app, row));
    }
    pages::hints(canvas, app, fonts, PAUSE_HINTS);
}

void closing_page(vellum::GlCanvas& canvas, const text::Fonts& fonts, const App& app, const View& view) {
    widgets::dim(canvas, 90);
    widgets::heading(canvas, fonts, "HOW TO PLAY");
    widgets::pixel_panel(canvas, {190.0f, 130.0f, 900.0f, 380.0f}, panel_ink(240), false);
    draw::say(canvas, fonts, view.title, {640.0f, 186.0f}, LESSON_GOLD, 36.0f, 0, draw::CENTRE);
    const auto body = draw::style(widgets::WHITE, 22.0f, 1, draw::CENTRE);
    // Body lines step 28 units from y 242 with no cap on their count. The gamepad lines start at y
    // 400.
    const auto lines = widgets::wrap(canvas, fonts, body, view.text, 820.0f);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text::outlined(canvas, fonts, body, {640.0f, 242.0f + 28.0f * static_cast<float>(i)}, lines[i]);
    }
    // Only the first wrapped line of each gamepad line fits the page.
    const auto pad = draw::style(Color::rgb(170, 255, 190), 15.0f, 1, draw::CENTRE);
    // Gamepad lines step 24 units from y 400. A line that wraps to nothing is skipped but still
    // uses its slot, which leaves a gap.
    const auto pad_lines = zorv_core::input::pad_layout_lines();
    for (std::size_t i = 0; i < pad_lines.size(); ++i) {
        const auto wrapped = widgets::wrap(canvas, fonts, pad, pad_lines[i], 820.0f);
        if (!wrapped.empty()) {
            text::outlined(canvas, fonts, pad, {640.0f, 400.0f + 24.0f * static_cast<float>(i)}, wrapped[0]);
        }
    }
    pages::hints(canvas, app, fonts, DONE_HINTS);
}

// The action labels with their keys on small keycaps, left to right.
void key_hints(vellum::GlCanvas& canvas, const text::Fonts& fonts, const View& view) {
    const auto label = draw::style(HINT_BLUE, 14.0f, 1, draw::LEFT);
    const auto key = draw::style(widgets::DARK_INK, 14.0f, 1, draw::CENTRE);
    float x = 40.0f;
    for (const auto& hint : view.hints) {
        text::outlined(canvas, fonts, label, {x, 128.0f}, hint.label);
        // a is the label width plus a 6-unit gap. k is the key text width plus 14, giving 7 units
        // of padding on each side of the keycap.
        const float a = text::text_width(canvas, fonts, label, hint.label) + 6.0f;
        const float k = text::text_width(canvas, fonts, key, hint.keys) + 14.0f;
        // Each keycap is a dark rounded rectangle with a light face inset 2 units inside it.
        render::fill_round(canvas, {x + a, 116.0f}, {k, 22.0f}, 6.0f, widgets::DARK_INK);
        render::fill_round(canvas, {x + a + 2.0f, 118.0f}, {k - 4.0f, 18.0f}, 4.0f, Color::rgb(236, 236, 242));
        text::outlined(canvas, fonts, key, {x + a + k / 2.0f, 127.0f}, hint.keys);
        // x advances past the keycap plus a 12-unit gap. There is no wrapping, so every hint
        // continues to the right.
        x += a + k + 12.0f;
    }
}

void lesson_panel(vellum::GlCanvas& canvas, const text::Fonts& fonts, const App& app, const View& view) {
    widgets::pixel_panel(canvas, {24.0f, 16.0f, 560.0f, 124.0f}, panel_ink(215), false);
    // index counts from 0, so index 2 of 5 lessons reads "LESSON 3 / 5".
    draw::say(canvas, fonts,
              "LESSON " + std::to_string(view.index + 1) + " / " + std::to_string(view.total), {40.0f, 34.0f},
              LESSON_GOLD, 14.0f, 1, draw::LEFT);
    draw::say(canvas, fonts, view.title, {40.0f, 60.0f}, widgets::WHITE, 24.0f, 0, draw::LEFT);
    const auto body = draw::style(widgets::WHITE, 16.0f, 1, draw::LEFT);
    const auto lines = widgets::wrap(canvas, fonts, body, view.text, 528.0f);
    // Only the first two wrapped lines fit in the 124-tall panel, and any further lines are
    // dropped.
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
        text::outlined(canvas, fonts, body, {40.0f, 86.0f + 19.0f * static_cast<float>(i)}, lines[i]);
    }
    key_hints(canvas, fonts, view);

    // A faint track spans the full 528 width. The gold fill is drawn over it only when p is above
    // 0, so an empty course draws no zero-width shape.
    render::fill_round(canvas, {40.0f, 132.0f}, {528.0f, 6.0f}, 3.0f, Color::rgba(255, 255, 255, 50));
    const float p = course_progress(view);
    if (p > 0.0f) render::fill_round(canvas, {40.0f, 132.0f}, {528.0f * p, 6.0f}, 3.0f, LESSON_GOLD);

    if (view.stage == CHEERING) {
        // Seconds since the lesson was done, from the share of the cheer left.
        const float t = (1.0f - view.cheer) * zorv_core::tutorial::Tutorial::CHEER;
        Color nice = Color::rgb(120, 255, 150);
        nice.a = render::byte_alpha(255.0f * scalars::min(4.0f * t, 1.0f));
        // The alpha is full after 0.25 s (4t reaches 1). The text starts at y 312 and moves down
        // to 330 as t goes from 0 to 1.
        draw::say(canvas, fonts, "Nice!", {640.0f, 330.0f - 18.0f * (1.0f - t)}, nice, 56.0f, 0, draw::CENTRE);
    }
    // practice is not null here because tutorial_screen returns before this point when it is
    // missing.
    if (speed_lesson(app.practice->tutorial)) speed_bar(canvas, app.practice->player.speed_share());

    // A 34-tall shaded strip along the bottom of the 720-tall screen.
    render::fill_rect(canvas, {0.0f, 686.0f}, {1280.0f, 34.0f}, widgets::shade(150));
    draw::say(canvas, fonts, tutorial_strip(view), {640.0f, 703.0f}, Color::rgb(220, 226, 246), 15.0f, 1,
              draw::CENTRE);
}

}  // namespace

// ---- Values ----

float course_progress(const View& view) {
    // With no lessons the share is 0 rather than a division by zero.
    if (view.total == 0) return 0.0f;
    // index counts the finished lessons and progress is the share of the current one. For example,
    // index 2, progress 0.5 and total 5 give 2.5 / 5 = 0.5.
    return (static_cast<float>(view.index) + view.progress) / static_cast<float>(view.total);
}

std::string tutorial_strip(const View& view) {
    // Skipping is offered only while a lesson runs; in every other stage the strip shows only the
    // pause keys.
    if (view.stage == RUNNING) return "Skip lesson: " + view.skip_keys + "     Pause: " + view.back_keys;
    return "Pause: " + view.back_keys;
}

// ---- Screen ----

void tutorial_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const App& app = game.app;
    // Without a practice world nothing at all is drawn.
    if (!app.practice) return;
    // The pause menu replaces the lesson panel and the closing page entirely.
    if (app.tutorial_menu) {
        pause_menu(canvas, fonts, app);
        return;
    }
    const View view = app.practice->tutorial.view(pages::glyph_flag(app) != 0);
    if (view.stage == ALL_DONE) {
        closing_page(canvas, fonts, app, view);
    } else {
        lesson_panel(canvas, fonts, app, view);
    }
}

}  // namespace zorv_vector::ui
