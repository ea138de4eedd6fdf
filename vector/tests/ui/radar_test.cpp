/*
 * Checks the radar helpers. edge_anchor and arrow place markers for fighters off screen, map_frame
 * and inset_focus size and aim the minimap, distance_text measures a fighter's distance to a foe,
 * and draw_radar and indicators decide whether anything is drawn. The pure helpers are checked
 * against worked numbers. The drawing tests only ask the screen fixture whether a command was
 * recorded, and discard the recording between steps so each check sees only its own call.
 */
#include "zorv_vector/ui/radar.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "scalars/consts.hpp"
#include "ui/screen_fixture.hpp"
#include "zorv_core/fight/super_cut.hpp"

namespace {

using namespace zorv_vector::ui;
using screen_fixture::Phase;

TEST(Radar, ArrowsSitOnTheInnerRectangleTowardsTheFighter) {
    struct Case {
        radar::Point e;
        bool arrow;
        radar::Point anchor;
    };
    // Points are offsets from the middle of a 1280 x 720 screen. An arrow appears once a point
    // passes the half-extents 640 x 360, and its anchor is where the ray from the middle meets a
    // rectangle inset 46 px. For {2000, 100} the ray scales by 594 / 2000, giving y 360 + 29.7 =
    // 389.7. {1188, 628} reaches both inner half-extents, 594 and 314, at once.
    const Case cases[] = {
        {{640.0f, 0.0f}, false, {}},               // on the edge: still on screen
        {{0.0f, -360.0f}, false, {}},
        {{641.0f, 0.0f}, true, {1234.0f, 360.0f}},
        {{-641.0f, 0.0f}, true, {46.0f, 360.0f}},
        {{0.0f, -500.0f}, true, {640.0f, 46.0f}},  // straight above: x/0 gives infinity
        {{1188.0f, 628.0f}, true, {1234.0f, 674.0f}},  // the corner
        {{2000.0f, 100.0f}, true, {1234.0f, 389.7f}},
    };
    for (const Case& c : cases) {
        const auto a = radar::edge_anchor(c.e);
        ASSERT_EQ(a.has_value(), c.arrow) << c.e.x << " " << c.e.y;
        if (!a) continue;
        EXPECT_NEAR(a->x, c.anchor.x, 1e-3f) << c.e.x << " " << c.e.y;
        EXPECT_NEAR(a->y, c.anchor.y, 1e-3f) << c.e.x << " " << c.e.y;
    }

    // Straight up: the tip points up, the back corners lie below it.
    const auto up = radar::arrow({640.0f, 46.0f}, -scalars::consts::f32::FRAC_PI_2);
    // From the anchor at y 46, the tip lies 18 px ahead and the back corners 7.2 px behind, 28.8
    // px apart.
    EXPECT_NEAR(up[0].x, 640.0f, 1e-4f);
    EXPECT_NEAR(up[0].y, 28.0f, 1e-4f);
    EXPECT_NEAR(up[1].y, 53.2f, 1e-4f);
    EXPECT_NEAR(up[2].y, 53.2f, 1e-4f);
    EXPECT_NEAR(up[1].x - up[2].x, 28.8f, 1e-4f);
}

TEST(Radar, MinimapScaleAndInsetFocus) {
    // The height is the scale times the screen height: 0.296875 x 720 = 213.75.
    const auto frame = radar::map_frame(1280.0f, 720.0f);
    EXPECT_FLOAT_EQ(frame.scale, 0.296875f);
    EXPECT_FLOAT_EQ(frame.height, 213.75f);
    EXPECT_FLOAT_EQ(frame.top, 418.25f);
    EXPECT_FLOAT_EQ(frame.left, 882.0f);

    struct Case {
        radar::Point camera;
        float w;
        float h;
        radar::Point focus;
    };
    // For a width of 12000, the focus is held between 2714.2856 and 12000 - 2714.2856 = 9285.714.
    // A 5000 x 900 level is below twice both margins, so its middle is used whatever the camera.
    const Case cases[] = {
        // Narrower than 2 x 2714.29 and lower than 2 x 457.14: the middle.
        {{100.0f, 50.0f}, 5000.0f, 900.0f, {2500.0f, 450.0f}},
        {{4900.0f, 850.0f}, 5000.0f, 900.0f, {2500.0f, 450.0f}},
        // Large enough: the camera, held back from the edges.
        {{100.0f, 100.0f}, 12000.0f, 3000.0f, {2714.2856f, 457.14285f}},
        {{6000.0f, 1500.0f}, 12000.0f, 3000.0f, {6000.0f, 1500.0f}},
        {{11900.0f, 2990.0f}, 12000.0f, 3000.0f, {9285.714f, 2542.8572f}},
    };
    for (const Case& c : cases) {
        const auto f = radar::inset_focus(c.camera, c.w, c.h);
        EXPECT_NEAR(f.x, c.focus.x, 1e-2f) << c.camera.x;
        EXPECT_NEAR(f.y, c.focus.y, 1e-2f) << c.camera.y;
    }
}

TEST(Radar, DistanceIsToTheFightersOwnNearestFoe) {
    auto g = screen_fixture::party(Phase::Fighting, screen_fixture::FOUR);
    // Dropping the fourth fighter leaves only the three placed here.
    g.fighters.pop_back();
    g.fighters[0].mover.pos = {0.0f, 0.0f};
    g.fighters[1].mover.pos = {480.0f, 0.0f};
    g.fighters[2].mover.pos = {4800.0f, 0.0f};
    // These texts fit 48 units to the metre: 4800 - 480 = 4320 gives 90, and 480 gives 10.
    EXPECT_EQ(radar::distance_text(g, 2), "90 m");  // to fighter 1, not to fighter 0
    EXPECT_EQ(radar::distance_text(g, 0), "10 m");
    g.fighters[1].mover.pos = {490.0f, 0.0f};
    EXPECT_EQ(radar::distance_text(g, 0), "10 m");  // 10.2 rounds down
}

TEST(Radar, ShowsInIntroAndFightingWithoutASuperCut) {
    NEED_SCREEN(screen);
    auto g = screen_fixture::duel(Phase::Fighting);
    // The same game is reused, so each case sets both phase and cut afresh.
    g.app.show_map = true;
    struct Case {
        Phase phase;
        bool cut;
        bool shown;
    };
    const Case cases[] = {
        {Phase::Intro, false, true},     {Phase::Fighting, false, true}, {Phase::Fighting, true, false},
        {Phase::Rush, false, false},     {Phase::Paused, false, false},  {Phase::Knockout, false, false},
        {Phase::Results, false, false},
    };
    for (const Case& c : cases) {
        g.app.phase = c.phase;
        if (c.cut) {
            g.super_cut = zorv_core::fight::super_cut::SuperCut{};
        } else {
            g.super_cut.reset();
        }
        radar::draw_radar(screen.canvas, g, screen.fonts);
        EXPECT_EQ(screen.drew(), c.shown) << static_cast<int>(c.phase) << " " << c.cut;
        // Emptying the recording lets the next case's drew() see only its own call.
        screen.discard();
    }
}

TEST(Radar, KnockedOutFightersGetNoArrow) {
    NEED_SCREEN(screen);
    auto g = screen_fixture::party(Phase::Fighting, screen_fixture::FOUR);
    g.app.show_map = false;
    // Fighters 1 to 3 start on the camera, and fighter 1 then moves 3000 units right, well past
    // the 640 half-width. With show_map off, only arrows can be recorded.
    for (std::size_t i = 1; i < 4; ++i) g.fighters[i].mover.pos = {g.camera.x, g.camera.y};
    g.fighters[1].mover.pos = {g.camera.x + 3000.0f, g.camera.y};
    radar::indicators(screen.canvas, g, screen.fonts);
    EXPECT_TRUE(screen.drew()) << "fighter 1 is off the screen";
    screen.discard();
    g.eliminated[1] = true;
    radar::indicators(screen.canvas, g, screen.fonts);
    EXPECT_FALSE(screen.drew());
    screen.discard();
}

}  // namespace
