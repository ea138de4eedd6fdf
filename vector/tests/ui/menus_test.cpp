/*
 * Checks the menu screens in two ways: pure helpers against fixed tables, and drawn frames probed
 * for pixels or vertices. The helpers cover the boot button's hit area, the gag timeline, title
 * row looks, settings arrows, words and help layout, world locks and stars, and the tutorial
 * strip. Drawing tests start with NEED_SCREEN, build a silent Game or App and set its phase, row
 * or save fields. They then call one screen function and shoot the canvas under a named image.
 * Colours are compared within a per-check tolerance, because edges are antialiased.
 */
#include "zorv_vector/ui/menus.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/recording.hpp"
#include "ui/screen_fixture.hpp"
#include "zorv_core/tutorial/lesson.hpp"
#include "zorv_vector/ui/art.hpp"
#include "zorv_vector/ui/screen.hpp"

namespace {

using namespace zorv_vector::ui;
using screen_fixture::Game;
using screen_fixture::Mode;
using screen_fixture::Phase;
using zorv_vector::testing::rgb;

// Returns a silent Game already in the given phase and mode, so a test can call one screen
// function directly; Versus CPU is the mode when a test asks for none.
Game in_phase(Phase phase, Mode mode = Mode::VersusCpu) {
    Game g = Game::silent();
    g.app.phase = phase;
    g.app.mode = mode;
    return g;
}

// ---- Boot, gag and title ----

TEST(BootScreen, PlayIsHighlightedOnlyWithThePointerOnItsRestingPlace) {
    App app = App::silent();
    // With the pointer as silent() leaves it, the button is not highlighted.
    EXPECT_FALSE(play_highlighted(app));
    struct Case {
        float x, y;
        bool on;
    };
    // The drawn button bobs 5 up and down; only the fixed rectangle counts.
    const Case cases[] = {{570, 179, true}, {400, 120, true}, {740, 238, true},
                          {570, 117, false}, {570, 241, false}, {399, 179, false}};
    // The table fixes the rectangle's edges: corners 400,120 and 740,238 count as inside, so the
    // bounds are inclusive, while y 117 and 241 and x 399 fall just outside.
    for (const Case& c : cases) {
        app.pointer = std::pair{c.x, c.y};
        EXPECT_EQ(play_highlighted(app), c.on) << c.x << ", " << c.y;
    }
}

TEST(GagScreen, TimelineSwitchesActsAndCardsOnTime) {
    struct Case {
        float t;
        GagAct act;
    };
    // Each act begins exactly at its start time (1.3 s, 2.4 s) and the last act holds for any
    // later time, such as 9 s.
    const Case acts[] = {{0.0f, GagAct::Lunge},  {1.2999f, GagAct::Lunge},  {1.3f, GagAct::Studio},
                         {2.3999f, GagAct::Studio}, {2.4f, GagAct::Brands}, {9.0f, GagAct::Brands}};
    for (const Case& c : acts) EXPECT_EQ(gag_act(c.t), c.act) << c.t;

    // The Pellwick card's biter comes from the left until 3.4 s, then the
    // QUORLAX card's from the right, each card timed from its own start.
    EXPECT_FALSE(brand_beat(3.3999f).quorlax);
    // Side -1 means the left; since is measured from the card's start at 2.4 s, so 3.0 s gives
    // 0.6.
    EXPECT_EQ(brand_beat(3.0f).side, -1.0f);
    EXPECT_NEAR(brand_beat(3.0f).since, 0.6f, 1e-5f);
    EXPECT_TRUE(brand_beat(3.4f).quorlax);
    EXPECT_EQ(brand_beat(3.4f).side, 1.0f);
    EXPECT_EQ(brand_beat(3.4f).since, 0.0f);

    // The white is at full strength on both sides of the switch to the
    // studio card, gone by 1.45 s, and each card's bite flashes at half.
    EXPECT_EQ(gag_flash(1.0f), 0.0f);
    EXPECT_GT(gag_flash(1.299f), 0.99f);
    EXPECT_EQ(gag_flash(1.3f), 1.0f);
    EXPECT_EQ(gag_flash(1.45f), 0.0f);
    EXPECT_EQ(gag_flash(2.4f + 0.6f), 0.0f);
    EXPECT_NEAR(gag_flash(2.4f + 0.61f), 0.5f * (1.0f - 0.01f / 0.15f), 1e-4f);
    EXPECT_NEAR(gag_flash(3.4f + 0.65f), 0.5f * (1.0f - 0.05f / 0.15f), 1e-4f);
    EXPECT_EQ(gag_flash(3.4f + 0.75f), 0.0f);
}

TEST(GagScreen, TheScreenIsWhiteAcrossTheSwitchAndTheCardShowsAfter) {
    NEED_SCREEN(screen);
    Game g = in_phase(Phase::Gag);
    const auto at = [&](float t, const char* name) {
        g.app.phase_time = t;
        draw_screen(screen.canvas, g, screen.fonts);
        return zorv_vector::testing::shoot(screen.canvas, std::string("ui/gag/") + name);
    };
    // Pixel 40,40 is a corner well away from the card art, so it shows only whether the white fill
    // covers the screen.
    EXPECT_PIXEL(at(1.2999f, "before-switch"), 40, 40, rgb(255, 255, 255), 2);
    EXPECT_PIXEL(at(1.3f, "at-switch"), 40, 40, rgb(255, 255, 255), 2);
    // At 1.9 s the flash is over, so the corner shows the card's background instead of white.
    const auto card = at(1.9f, "studio-card");
    EXPECT_FALSE(zorv_vector::testing::near(zorv_vector::testing::pixel(card, 40, 40), rgb(255, 255, 255), 40));
    // The mascot's head outline is drawn white at the card's centre.
    EXPECT_PIXEL(card, 640 - 48, 324 - 90, rgb(255, 255, 255), 30);
}

TEST(StudioCard, EyesShutForABlinkAndOpenOtherwise) {
    NEED_SCREEN(screen);
    // An eye is 10 high when open and 2 when shut: 6 below its centre is
    // white only while open.
    const auto eye_pixel = [&](float t) {
        screen.clear();
        art::studio_card(screen.canvas, screen.fonts, {640.0f, 324.0f}, t);
        const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui/gag/studio-eyes");
        // The eye centre is taken as 6 above the head line at 324 − 90, and the probe adds 6 to
        // reach y 234.
        return zorv_vector::testing::pixel(shot, 640 - 16, 324 - 90 - 6 + 6);
    };
    EXPECT_TRUE(zorv_vector::testing::near(eye_pixel(0.5f), rgb(255, 255, 255), 10));
    // At 0.72 s the eye is shut, so the probe shows the cleared backdrop colour 24,32,64.
    EXPECT_TRUE(zorv_vector::testing::near(eye_pixel(0.72f), rgb(24, 32, 64), 10));
}

TEST(TitleScreen, RowsLooksAndFooter) {
    App app = App::silent();
    app.menu_row = 1;
    struct Case {
        std::size_t row;
        float size;
        std::uint8_t colour;
    };
    // Sizes step down by row group: 44 for rows 0–1, 28 for rows 2–3 and 24 for the rest. Colour
    // kind 2 marks the cursor row (menu_row 1 here), and rows 2–3 use kind 1.
    const Case cases[] = {{0, 44, 0}, {1, 44, 2}, {2, 28, 1}, {3, 28, 1}, {4, 24, 0}, {5, 24, 0}, {6, 24, 0}};
    for (const Case& c : cases) {
        const auto look = title_look(app, c.row);
        EXPECT_EQ(look.text_size, c.size) << c.row;
        EXPECT_EQ(look.color_kind, c.colour) << c.row;
        EXPECT_EQ(look.selected, c.row == 1) << c.row;
    }
    EXPECT_EQ(title_footer(0), "Fight the ladder to the final boss");
    EXPECT_EQ(title_footer(2), "A passive dummy to practice on");
    // Rows 3 to 6 have no text of their own and share the credit line.
    for (std::size_t row = 3; row < 7; ++row) {
        EXPECT_EQ(title_footer(row), "zorv - a fan homage to Brastovy - by Velmaro") << row;
    }
}

// ---- Settings ----

TEST(SettingsScreen, ScrollArrowsShowWhereRowsAreHidden) {
    struct Case {
        std::size_t first;
        bool up;
        bool down;
    };
    // The up arrow appears once the first visible row is past 0; the down arrow disappears from
    // first row 9 on, when the last rows are in view.
    const Case cases[] = {{0, false, true}, {1, true, true}, {8, true, true}, {9, true, false}, {10, true, false}};
    for (const Case& c : cases) {
        const ScrollArrows a = scroll_arrows(c.first);
        EXPECT_EQ(a.up.has_value(), c.up) << c.first;
        EXPECT_EQ(a.down, c.down) << c.first;
        if (a.up) {
            EXPECT_EQ(a.up->x, 1044.0f);
            EXPECT_EQ(a.up->y, 164.0f);
        }
    }
    // With only the back row left in view the up arrow moves beside it.
    const ScrollArrows back = scroll_arrows(14);
    ASSERT_TRUE(back.up);
    EXPECT_EQ(back.up->x, 794.0f);
    EXPECT_EQ(back.up->y, 450.0f);
}

TEST(SettingsScreen, ValuesWordsAndHelp) {
    using zorv_core::volume::Volume;
    // Mute overrides any step, even 28; unmuted, step 0 reads OFF and step 31 reads 100%.
    EXPECT_EQ(volume_text(Volume{0}, false), "OFF");
    EXPECT_EQ(volume_text(Volume{31}, false), "100%");
    EXPECT_EQ(volume_text(Volume{0}, true), "MUTE");
    EXPECT_EQ(volume_text(Volume{28}, true), "MUTE");

    zorv_core::save::Settings s;
    s.landscape = zorv_core::style::Style::NightPeaks;
    s.hazards = zorv_core::options::Hazards::Harmless;
    s.pickups = zorv_core::options::PickupRate::Many;
    s.graphics = zorv_core::options::Graphics::Pixel;
    // Rows are picked by index. Rows 5 and 8 are not set here and show the defaults of a fresh
    // Settings, and row 0 has no word at all.
    EXPECT_EQ(setting_word(s, 5), "Keyboard + Pad (default)");
    EXPECT_EQ(setting_word(s, 7), "NIGHT PEAKS");
    EXPECT_EQ(setting_word(s, 8), "SHEETS");
    EXPECT_EQ(setting_word(s, 11), "NO DAMAGE");
    EXPECT_EQ(setting_word(s, 12), "MANY");
    EXPECT_EQ(setting_word(s, 13), "PIXEL");
    EXPECT_EQ(setting_word(s, 0), "");

    // Only rows 0 and 7 to 13 explain themselves; the layout lines follow
    // on every row, the back row included.
    EXPECT_EQ(help_texts(0).size(), 4u);
    EXPECT_EQ(help_texts(0)[0], "Loudness in percent, fine near Off");
    EXPECT_EQ(help_texts(3).size(), 3u);
    EXPECT_EQ(help_texts(14).size(), 3u);
    EXPECT_EQ(help_texts(13)[0], "Vector or Pixel art. Applies at once");
}

TEST(SettingsScreen, HelpBoxStaysClearOfTheBackButtonWithItsBottomFixed) {
    NEED_SCREEN(screen);
    // The help box must start below this edge plus HELP_GAP for every row, 0 to 14.
    const float button_bottom = SETTINGS_BACK_BUTTON.y + SETTINGS_BACK_BUTTON.h;
    for (std::size_t row = 0; row <= 14; ++row) {
        const HelpBox box = help_box_layout(screen.canvas, screen.fonts, row);
        EXPECT_GE(box.top, button_bottom + HELP_GAP) << row;
        // Every text shows, at least a line each, the last line 24 above
        // the fixed bottom edge.
        EXPECT_GE(box.lines.size(), help_texts(row).size()) << row;
        // The font size may be smaller than HELP_SIZE so that longer help fits, and the line step
        // scales with it from 22 at full size.
        EXPECT_LE(box.size, HELP_SIZE);
        EXPECT_FLOAT_EQ(box.step, 22.0f * box.size / HELP_SIZE);
        // The last baseline lies 22 below the top, plus one step per extra line; for example, 4
        // lines at full size put it 88 below the top.
        const float last = box.top + 22.0f + box.step * static_cast<float>(box.lines.size() - 1);
        EXPECT_FLOAT_EQ(HELP_BOTTOM - last, 24.0f) << row;
    }
    EXPECT_EQ(help_box_layout(screen.canvas, screen.fonts, 0).lines[0], "Loudness in percent, fine near Off");

    // Drawn: the BACK button's lower band stays bright gold, unveiled.
    Game g = in_phase(Phase::Settings);
    g.app.menu_row = 0;
    screen.clear();
    settings_screen(screen.canvas, g, screen.fonts);
    const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui/settings/help-below-back");
    // The BACK button's lower band: a red channel above 150 with blue below 100 stays gold, which
    // would fail if the help box were drawn over it.
    const auto band = zorv_vector::testing::pixel(shot, 530, 468);
    EXPECT_GT(band[0], 150) << zorv_vector::testing::show(band);
    EXPECT_LT(band[2], 100) << zorv_vector::testing::show(band);
}

TEST(SettingsScreen, MutedRowsSayMuteWhileTheSlidersKeepTheirSteps) {
    NEED_SCREEN(screen);
    Game g = in_phase(Phase::Settings);
    // Cursor row 3 keeps the highlight away from the slider rows being probed, and music at step 0
    // gives the slider a knob at its left end.
    g.app.menu_row = 3;
    g.app.save.settings.music_step = zorv_core::volume::Volume{0};
    const auto shoot = [&](const char* name) {
        screen.clear();
        settings_screen(screen.canvas, g, screen.fonts);
        return zorv_vector::testing::shoot(screen.canvas, std::string("ui/settings/") + name);
    };
    const auto loud = shoot("loud");
    // Toggling mute changes only the value words; the knob probes below must read the same in both
    // shots.
    g.app.audio.toggle_mute();
    ASSERT_TRUE(g.app.audio.muted());
    const auto muted = shoot("muted");
    // Master at step 31: its knob at the slider's right end (588 + 250),
    // white in both; music at step 0 keeps its knob at the left end.
    for (const auto* shot : {&loud, &muted}) {
        EXPECT_PIXEL(*shot, 838, 164, rgb(255, 255, 255), 8);
        EXPECT_PIXEL(*shot, 597, 220, rgb(255, 255, 255), 8);
    }
}

// ---- World select ----

TEST(WorldSelect, ArcadeLocksWorldsUntilThePreviousHasAStar) {
    App app = App::silent();
    app.mode = Mode::Arcade;
    // In Arcade, world 0 is always open and world w needs a star on world w − 1.
    app.save.stars = {0, 0, 0, 0};
    EXPECT_TRUE(world_unlocked(app, 0));
    EXPECT_FALSE(world_unlocked(app, 1));
    // With stars {1, 0, 2, 0}: world 1 opens from world 0's star, world 2 stays shut because world
    // 1 has none, and world 3 opens from world 2's two stars.
    app.save.stars = {1, 0, 2, 0};
    EXPECT_TRUE(world_unlocked(app, 1));
    EXPECT_FALSE(world_unlocked(app, 2));
    EXPECT_TRUE(world_unlocked(app, 3));
    app.save.stars = {0, 0, 0, 0};
    // Every other mode ignores stars, so all four worlds open even with none earned.
    for (const Mode mode : {Mode::VersusCpu, Mode::LocalParty, Mode::Training}) {
        app.mode = mode;
        for (std::size_t w = 0; w < 4; ++w) EXPECT_TRUE(world_unlocked(app, w)) << w;
    }
}

TEST(WorldSelect, StarsAreClampedToOneGreyAndFiveGold) {
    struct Case {
        std::uint32_t stars;
        std::size_t count;
        bool gold;
    };
    // Zero stars still draws one grey star. Counts are capped at five gold, including a count near
    // the top of uint32.
    const Case cases[] = {{0, 1, false}, {1, 1, true}, {3, 3, true}, {5, 5, true}, {7, 5, true}, {4000000000u, 5, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(star_row(c.stars).count, c.count) << c.stars;
        EXPECT_EQ(star_row(c.stars).gold, c.gold) << c.stars;
    }
}

TEST(WorldSelect, InformationLine) {
    App app = App::silent();
    app.mode = Mode::Arcade;
    // An open Arcade world shows its description and area count; a shut one (world 2 with no
    // stars) shows the unlock hint instead.
    app.menu_row = 0;
    const auto& forest = zorv_core::world::WORLDS[0];
    EXPECT_EQ(world_info(app), std::string(forest.description) + " - 3 areas to clear");
    app.menu_row = 2;
    EXPECT_EQ(world_info(app), "Clear the previous world in Arcade to unlock it");
    app.mode = Mode::VersusCpu;
    // Outside Arcade, with area {2, 2}, the line names the boss arena and world 2's description.
    app.area = {2, 2};
    EXPECT_EQ(world_info(app), "Boss arena: " + std::string(zorv_core::world::WORLDS[2].description));
}

TEST(WorldSelect, PadlocksOnlyOnLockedArcadeWorlds) {
    NEED_SCREEN(screen);
    Game g = in_phase(Phase::WorldSelect, Mode::Arcade);
    // One star on world 0 opens world 1, leaving worlds 2 and 3 locked.
    g.app.save.stars = {1, 0, 0, 0};
    const auto shot = [&](const char* name) {
        screen.clear();
        world_select_screen(screen.canvas, g, screen.fonts);
        return zorv_vector::testing::shoot(screen.canvas, std::string("ui/world-select/") + name);
    };
    // The padlock's gold body sits at the thumbnail's centre: card x + 135,
    // 150 + 6 + 77 (+ 12 below the keyhole).
    const zorv_vector::testing::Rgba lock = rgb(240, 196, 60);
    const auto arcade = shot("arcade");
    // Card i starts at x 64 + 294·i, so card 1's probe at 509 has no lock, while cards 2 and 3 do.
    EXPECT_FALSE(zorv_vector::testing::near(zorv_vector::testing::pixel(arcade, 64 + 294 + 135 + 16, 233 + 20), lock, 6));
    EXPECT_PIXEL(arcade, 64 + 2 * 294 + 135 + 16, 233 + 20, lock, 6);
    EXPECT_PIXEL(arcade, 64 + 3 * 294 + 135 + 16, 233 + 20, lock, 6);
    g.app.mode = Mode::VersusCpu;
    const auto versus = shot("versus");
    // In Versus CPU the same locked card draws no padlock.
    EXPECT_FALSE(zorv_vector::testing::near(zorv_vector::testing::pixel(versus, 64 + 2 * 294 + 135 + 16, 233 + 20), lock, 6));
}

// ---- Tutorial ----

TEST(TutorialScreen, StripAndProgress) {
    zorv_core::tutorial::View v;
    v.skip_keys = "Tab";
    v.back_keys = "Esc";
    v.total = 21;
    v.stage = 0;
    // The skip hint appears only on stage 0; later stages show just the pause key.
    EXPECT_EQ(tutorial_strip(v), "Skip lesson: Tab     Pause: Esc");
    v.stage = 1;
    EXPECT_EQ(tutorial_strip(v), "Pause: Esc");
    v.stage = 0;
    // Progress is (index + lesson progress) / total: index 1 at 0.5 of 21 gives 1.5 / 21, and the
    // last index at 1.0 gives exactly 1.
    EXPECT_EQ(course_progress(v), 0.0f);
    v.index = 20;
    v.progress = 1.0f;
    EXPECT_EQ(course_progress(v), 1.0f);
    v.index = 1;
    v.progress = 0.5f;
    EXPECT_FLOAT_EQ(course_progress(v), 1.5f / 21.0f);
}

TEST(TutorialScreen, DrawsNothingWithoutAPracticeAndTheSpeedBarOnlyInSpeedLessons) {
    NEED_SCREEN(screen);
    Game g = in_phase(Phase::Tutorial, Mode::HowToPlay);
    // Without a practice session the tutorial screen draws nothing.
    tutorial_screen(screen.canvas, g, screen.fonts);
    EXPECT_FALSE(screen.drew());

    g.app.practice.emplace(zorv_core::roster::CharacterKind::Dusko, 48.0f);
    // Whether anything is drawn in the band below the lesson panel, where
    // only the speed bar goes.
    const auto speed_bar_in = [&](zorv_core::tutorial::Lesson lesson) {
        g.app.practice->tutorial = zorv_core::tutorial::Tutorial::at(lesson.id);
        tutorial_screen(screen.canvas, g, screen.fonts);
        bool found = false;
        // Any vertex with y between 148 and 162 counts as something drawn in the speed bar's band.
        for (const auto& v : screen.canvas.verts()) found = found || (v.y > 148.0f && v.y < 162.0f);
        screen.discard();
        return found;
    };
    // Of these lessons, only RUN and WALL_RUN put anything in that band.
    EXPECT_FALSE(speed_bar_in(zorv_core::tutorial::lesson::MOVE));
    EXPECT_TRUE(speed_bar_in(zorv_core::tutorial::lesson::RUN));
    EXPECT_TRUE(speed_bar_in(zorv_core::tutorial::lesson::WALL_RUN));
    EXPECT_FALSE(speed_bar_in(zorv_core::tutorial::lesson::WALL_JUMP));
}

}  // namespace
