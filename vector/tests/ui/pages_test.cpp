/*
 * Checks the shared page helpers with fixed tables: easing and windowed ramps, the clock string,
 * speaker names and tones, full life per fighter, and a menu row's look under the cursor and a
 * press. It then draws two widgets and probes pixels: the on/off pill and a mode icon with its
 * shadow.
 */
#include "zorv_vector/ui/pages.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/screen_fixture.hpp"
#include "zorv_core/flow.hpp"

namespace {

using namespace zorv_vector::ui;
using zorv_vector::testing::rgb;

TEST(Pages, EaseAndWindowClampTheirRamps) {
    // Input is clamped to 0..1 first; 0.25 gives 0.15625, which matches 3t² − 2t³.
    EXPECT_EQ(pages::ease(-0.5f), 0.0f);
    EXPECT_EQ(pages::ease(0.5f), 0.5f);
    EXPECT_EQ(pages::ease(1.7f), 1.0f);
    EXPECT_FLOAT_EQ(pages::ease(0.25f), 0.15625f);
    // window maps x linearly from the range a..b onto 0..1 and clamps it, so 0.3 in 0.2..0.4 gives
    // 0.5.
    EXPECT_EQ(pages::window(0.1f, 0.2f, 0.4f), 0.0f);
    EXPECT_FLOAT_EQ(pages::window(0.3f, 0.2f, 0.4f), 0.5f);
    EXPECT_EQ(pages::window(5.0f, 0.2f, 0.4f), 1.0f);
}

TEST(Pages, ClockTextShowsMinutesAndTwoDigitSeconds) {
    struct Case {
        float seconds;
        std::string_view text;
    };
    // Seconds are truncated, so 59.9 gives 0:59. Negative and NaN input read 0:00, and minutes are
    // not wrapped into hours (3600 gives 60:00).
    const Case cases[] = {
        {65.5f, "1:05"}, {59.9f, "0:59"}, {125.0f, "2:05"},   {0.0f, "0:00"},
        {-3.0f, "0:00"}, {3600.0f, "60:00"}, {std::numeric_limits<float>::quiet_NaN(), "0:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(pages::clock_text(c.seconds), c.text) << c.seconds;
}

TEST(Pages, SpeakersAreFightersOrTheAnnouncer) {
    struct Case {
        std::uint8_t speaker;
        std::string_view name;
        std::uint8_t tone;
    };
    // Any index past the fighters, up to 255, names the Announcer, in tone 1.
    const Case cases[] = {
        {0, "Dusko", 0},  {1, "Pelton", 3},   {3, "Umbrak", 4},    {5, "Turbo Mecha Kestri", 1},
        {7, "Vorsk", 1},  {8, "Announcer", 1}, {255, "Announcer", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pages::speaker_name(c.speaker), c.name) << int(c.speaker);
        EXPECT_EQ(pages::speaker_tone(c.speaker), c.tone) << int(c.speaker);
    }
    EXPECT_EQ(pages::full_life(pages::CharacterKind::Gravok), 340.0f);
    EXPECT_EQ(pages::full_life(pages::CharacterKind::Kestri), 230.0f);
}

TEST(Pages, MenuRowLookFollowsTheCursorAndThePress) {
    auto app = zorv_core::app::App::silent();
    app.menu_row = 1;
    // Row 2 was pressed 0.09 s ago; only that row squashes, while the cursor row stays unsquashed.
    app.menu.press = zorv_core::flow::Press{2, 0.09f};
    const auto cursor = pages::look(app, 1);
    EXPECT_TRUE(cursor.selected);
    EXPECT_EQ(cursor.squash, 0.0f);
    EXPECT_EQ(cursor.text_size, 28.0f);
    EXPECT_EQ(cursor.color_kind, 0);
    const auto pressed = pages::look(app, 2);
    EXPECT_FALSE(pressed.selected);
    EXPECT_NEAR(pressed.squash, 1.0f, 1e-4f);
}

TEST(Pages, PillPutsItsWordOppositeTheKnob) {
    NEED_SCREEN(screen);
    screen.clear();
    pages::pill(screen.canvas, screen.fonts, 300.0f, 100.0f, true);
    pages::pill(screen.canvas, screen.fonts, 300.0f, 200.0f, false);
    const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui-pills");
    // On: green, the knob at the right end. Off: grey, the knob at the left.
    EXPECT_PIXEL(shot, 280, 100, rgb(255, 255, 255), 2);
    EXPECT_PIXEL(shot, 200, 112, rgb(48, 176, 64), 2);
    EXPECT_PIXEL(shot, 200, 200, rgb(255, 255, 255), 2);
    EXPECT_PIXEL(shot, 280, 212, rgb(110, 110, 120), 2);
}

TEST(Pages, ModeIconCastsABlackCopyDownRight) {
    NEED_SCREEN(screen);
    screen.clear();
    // A 40-square at 100..140, so 141,141 lies just beyond the corner and lands on the shadow,
    // while 98 lies left of the square and shows the backdrop.
    const widgets::Point square[] = {{100.0f, 100.0f}, {140.0f, 100.0f}, {140.0f, 140.0f}, {100.0f, 140.0f}};
    pages::mode_icon(screen.canvas, square, widgets::Color::rgb(255, 236, 80));
    const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui-mode-icon");
    EXPECT_PIXEL(shot, 120, 120, rgb(255, 236, 80), 2);
    EXPECT_PIXEL(shot, 141, 141, rgb(0, 0, 0), 2);
    EXPECT_PIXEL(shot, 98, 120, rgb(24, 32, 64), 2);
}

}  // namespace
