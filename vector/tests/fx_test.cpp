/*
 * Draws the screen effects onto GL canvases and checks them by command counts, bounds and
 * screenshot pixels. The cases are the speed-line threshold, the hit flash, weather choice and
 * layers, and the backdrop dots by phase. They also cover the rush overlay and its four-fighter
 * limit, and the super cut's spindles and stage-two discs. Each GL test opens with NEED_GL and
 * makes a canvas of the size it samples; a case that is counted ends with a flush before the next
 * one.
 */
#include "zorv_vector/fx.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/picture.hpp"
#include "support/recording.hpp"
#include "zorv_core/weather.hpp"
#include "zorv_vector/render/super_cut.hpp"

namespace {

using namespace zorv_vector::fx;
using zorv_core::fight::super_cut::SuperCut;
using zorv_core::flow::Phase;
using zorv_core::options::Weather;
using zorv_vector::render::Color;
using zorv_vector::render::Point;
using zorv_vector::testing::pixel;
using zorv_vector::testing::rgb;

TEST(Fx, SpeedLinesFromJustAboveTheThreshold) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(64, 64);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    // An amount of 0.01 draws nothing and 0.011 draws one fill of 48 wedges, so the cut-off lies
    // between the two.
    draw_speed_lines(c, {32.0f, 32.0f}, 1.0f, 0.01f);
    EXPECT_EQ(zorv_vector::testing::draw_count(c), 0u);
    draw_speed_lines(c, {32.0f, 32.0f}, 1.0f, 0.011f);
    ASSERT_EQ(zorv_vector::testing::draw_count(c), 1u) << "one fill";
    EXPECT_EQ(c.commands().back().drawables_count, 48u) << "of 48 wedges";
    (void)c.flush();
}

// The flash is the larger of the hit flash (capped at 1) and a sixth of the
// screen-entry pulse, drawn only above 0.004.
TEST(Fx, FlashAmounts) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    struct Case {
        ScreenFeedback feedback;
        int grey;  // over black; -1 when nothing is drawn
    };
    // Each case is {pulse, flash}. {0, 3} caps at 1, giving 255. {1, 0} gives about a sixth, 41.
    // {0.02, 0} gives 0.0033, under 0.004, and {0, 0.004} is not above it, so neither draws. {1,
    // 0.5} takes the larger 0.5, giving 128.
    for (const Case k : {Case{{0.0f, 3.0f}, 255}, Case{{1.0f, 0.0f}, 41}, Case{{0.02f, 0.0f}, -1},
                         Case{{0.0f, 0.004f}, -1}, Case{{1.0f, 0.5f}, 128}}) {
        c.clear_rect(0, 0, 1280, 720, Color::black());
        const std::size_t before = c.commands().size();
        Fx::draw_foreground(k.feedback, c);
        EXPECT_EQ(c.commands().size() > before, k.grey >= 0) << k.feedback.pulse << " " << k.feedback.flash;
        const auto shot = zorv_vector::testing::shoot(c, "fx-flash");
        ASSERT_EQ(shot.width, 1280u);
        // Sampled at the centre with a tolerance of 1; a case that draws nothing must stay black.
        EXPECT_PIXEL(shot, 640, 360, rgb(k.grey < 0 ? 0 : k.grey, k.grey < 0 ? 0 : k.grey, k.grey < 0 ? 0 : k.grey), 1);
    }
    zorv_core::app::App app = zorv_core::app::App::silent();
    app.flash = 0.25f;
    app.shake = 0.75f;
    // ScreenFeedback::of reads its pulse from app.flash and its flash from app.shake.
    const ScreenFeedback f = ScreenFeedback::of(app);
    EXPECT_EQ(f.pulse, 0.25f);
    EXPECT_EQ(f.flash, 0.75f);
}

TEST(Fx, WeatherBySettingAndLandscape) {
    struct Case {
        Weather setting;
        std::uint8_t landscape;
        Weather shown;
    };
    // Auto follows the landscape: 4 gives snow, 6 fog, 0 and 9 clear. Any other setting is shown
    // as it is.
    const Case cases[] = {
        {Weather::Auto, 4, Weather::Snow},   {Weather::Auto, 6, Weather::Fog},    {Weather::Auto, 0, Weather::Clear},
        {Weather::Auto, 9, Weather::Clear},  {Weather::Clear, 4, Weather::Clear}, {Weather::Rain, 6, Weather::Rain},
        {Weather::Storm, 2, Weather::Storm},
    };
    for (const Case& k : cases) EXPECT_EQ(effective_weather(k.setting, k.landscape), k.shown) << int(k.landscape);
}

// The layers, a quarter size each: rain, snow, a storm's lightning, fog.
TEST(Fx, WeatherLayers) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1280, 360);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.clear_rect(0, 0, 1280, 360, Color::rgb(40, 50, 80));
    float strike = 0.0f;
    // Steps through the first 8 seconds by 0.01 for a time when lightning is above 0.2, so the
    // storm panel is drawn mid-strike.
    for (float t = 0.0f; t < 8.0f && strike == 0.0f; t += 0.01f) {
        if (zorv_core::weather::lightning(t) > 0.2f) strike = t;
    }
    ASSERT_GT(strike, 0.0f);
    struct Panel {
        Weather weather;
        float time;
    };
    const Panel panels[4] = {
        {Weather::Rain, 1.0f}, {Weather::Snow, 1.0f}, {Weather::Storm, strike}, {Weather::Fog, 2.0f}};
    for (int i = 0; i < 4; ++i) {
        c.save();
        // The panels fill a 2 by 2 grid, column i % 2 and row i / 2. Scaling by 0.5 and 0.25 fits
        // 1280 by 720 into a 640 by 180 quarter.
        c.translate(static_cast<float>(i % 2) * 640.0f, static_cast<float>(i / 2) * 180.0f);
        c.scale(0.5f, 0.25f);
        const std::size_t before = c.commands().size();
        draw_weather(c, panels[i].weather, 0, panels[i].time);
        const std::size_t drawn = c.commands().size() - before;
        // Commands drawn by each layer: rain 90, snow 70, storm 131 with its lightning, fog 5.
        const std::size_t expected[4] = {90, 70, 131, 5};
        EXPECT_EQ(drawn, expected[i]) << i;
        c.restore();
    }
    const std::size_t before = c.commands().size();
    // Clear on a snowy landscape and Auto on landscape 1 both come out as clear skies.
    draw_weather(c, Weather::Clear, 4, 1.0f);
    draw_weather(c, Weather::Auto, 1, 1.0f);
    EXPECT_EQ(c.commands().size(), before) << "clear skies draw nothing";
    const auto shot = zorv_vector::testing::shoot(c, "fx-weather");
    ASSERT_EQ(shot.width, 1280u);
    // The lightning whitens the storm panel.
    auto red = [&](int x0, int y0) {
        int sum = 0;
        for (int y = y0; y < y0 + 20; ++y) {
            for (int x = x0; x < x0 + 20; ++x) sum += pixel(shot, x, y)[0];
        }
        return sum;
    };
    EXPECT_GT(red(100, 200), red(100, 20) + 20 * 400);
}

TEST(Fx, BackdropDotsOnlyOutsideTheMatch) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1280, 760);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.translate(0.0f, 20.0f);
    // Talk, Fighting and Continue draw no dots; Boot, Tutorial and Ending each draw 24.
    for (const Phase phase : {Phase::Talk, Phase::Fighting, Phase::Continue}) {
        Fx::draw_backdrop(c, phase, 3.0f);
        EXPECT_EQ(zorv_vector::testing::draw_count(c), 0u);
    }
    for (const Phase phase : {Phase::Boot, Phase::Tutorial, Phase::Ending}) {
        Fx::draw_backdrop(c, phase, 3.0f);
        EXPECT_EQ(zorv_vector::testing::draw_count(c), 24u);
        // Every dot between its rise's start below the screen and its end above.
        const auto b = zorv_vector::testing::bounds(c);
        // Screen limits of −20 and 740, widened by 6 for a dot and 1 for the edge, and shifted by
        // the canvas's 20-pixel translate.
        EXPECT_GE(b.min_y, 20.0f - 20.0f - 6.0f - 1.0f);
        EXPECT_LE(b.max_y, 20.0f + 740.0f + 6.0f + 1.0f);
        (void)c.flush();
    }
}

// A rush begun with fighters 2 and 0, with press counts set for slot 2, the attacker, and slot 0,
// the target.
zorv_vector::game::Rush rush_with(std::uint32_t attacker, std::uint32_t target) {
    auto r = zorv_vector::game::Rush::begin(2, 0);
    r.presses[2] = attacker;
    r.presses[0] = target;
    return r;
}

// At the start the ring has radius 60 and no pip is lit; with 0.66 s left
// two are. The attacker's bar grows from the left, the target's from the
// right.
TEST(Fx, RushOverlay) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    const auto lit = rgb(255, 230, 120);
    // A countdown of 2 lights no pip, 0.66 lights two and 0 lights all three. Pips are sampled at
    // x 604, 644 and 684 on y 590, and the ring only at the start, at (700, 288).
    for (const auto& [countdown, pips] : {std::pair{2.0f, 0}, {0.66f, 2}, {0.0f, 3}}) {
        SCOPED_TRACE(countdown);
        c.clear_rect(0, 0, 1280, 720, Color::black());
        draw_rush_overlay(c, rush_with(12, 24), countdown, 0.5f);
        const auto shot = zorv_vector::testing::shoot(c, "fx-rush-" + std::to_string(pips));
        ASSERT_EQ(shot.width, 1280u);
        for (int j = 0; j < 3; ++j) {
            const auto p = pixel(shot, 604 + 40 * j, 590);
            EXPECT_EQ(zorv_vector::testing::near(p, lit, 3), j < pips) << j << " " << zorv_vector::testing::show(p);
        }
        if (pips == 0) {
            EXPECT_GT(pixel(shot, 640 + 60, 288)[2], 200) << "the ring at radius 60";
        }
        // Twelve of 24 presses fill half the attacker's bar; 24 fill the target's.
        EXPECT_GT(pixel(shot, 122 + 210, 643)[0], 200);
        EXPECT_LT(pixel(shot, 122 + 226, 643)[0], 100);
        EXPECT_GT(pixel(shot, 724, 643)[2], 200);
    }
}

TEST(FxDeathTest, RushBeyondFourFighters) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(64, 64);
    ASSERT_TRUE(canvas) << canvas.error();
    auto r = zorv_vector::game::Rush::begin(0, 1);
    r.foe = 4;
    EXPECT_DEATH(draw_rush_overlay(*canvas, r, 1.0f, 0.0f), "at most four fighters");
}

// Spindles across the screen: half-length and width as shares of the
// screen, the bulge G over the knot K, and the outline around all.
TEST(SuperCut, SpindleShape) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    struct Case {
        bool horizontal;
        zorv_vector::render::super_cut::SpindleRow row;
        float outline;
        float along;   // full length
        float across;  // full thickness at the middle
    };
    // Each share is multiplied by the screen size. Vertical: 0.12 × 720 = 86.4 long and 0.04 ×
    // 1280 = 51.2 wide, and an outline of 2.5 widens only the thickness. Horizontal: 0.6 × 1280 =
    // 768 long and 0.03 × 720 = 21.6 thick, halved to 10.8 by a G of 0.015.
    const Case cases[] = {
        {false, {0.12f, 0.04f, 0.0f, 0.0f}, 0.0f, 2.0f * 86.4f, 2.0f * 51.2f},
        {false, {0.12f, 0.04f, 0.0f, 0.0f}, 2.5f, 2.0f * 86.4f, 2.0f * 53.7f},
        {true, {0.6f, 0.0f, 0.03f, 0.008f}, 0.0f, 2.0f * 768.0f, 2.0f * 21.6f},
        {true, {0.6f, 0.0f, 0.015f, 0.004f}, 0.0f, 2.0f * 768.0f, 2.0f * 10.8f},
    };
    for (const Case& k : cases) {
        zorv_vector::render::super_cut::spindle(c, {640.0f, 360.0f}, k.horizontal, k.row, k.outline, Color::white());
        const auto b = zorv_vector::testing::bounds(c);
        const float along = k.horizontal ? b.width() : b.height();
        const float across = k.horizontal ? b.height() : b.width();
        // The anti-aliasing fringe adds 0.5 to 1.5 pixels on each side.
        EXPECT_NEAR(along, k.along + 2.0f, 1.5f) << k.row[0];
        EXPECT_NEAR(across, k.across + 2.0f, 1.5f) << k.row[0];
        (void)c.flush();
    }
}

SuperCut cut_at_frame(std::uint32_t frame) {
    // Times each frame at its middle, (frame + 0.5) × FRAME, so no case falls on a frame boundary.
    return SuperCut{0, 1, {500.0f, 300.0f}, (static_cast<float>(frame) + 0.5f) * SuperCut::FRAME};
}

// Stage 2 of the cut-in: two concentric discs that grow by 2.5 pixels a
// frame, at the attacker's start seen through the camera.
TEST(SuperCut, StageTwoDiscsGrow) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    const Point camera{400.0f, 250.0f};
    const float zoom = 2.0f;
    // The focus is the centre plus zoom times the offset from the camera: 640 + 2 × (500 − 400) =
    // 840 and 360 + 2 × (300 − 250) = 460.
    const int fx = 640 + 200;
    const int fy = 360 + 100;
    const auto blue = rgb(112, 128, 200);
    const auto white = rgb(255, 255, 255);
    struct Case {
        std::uint32_t frame;
        int white_to;  // pixels from the focus still white
        int blue_to;
    };
    // Frames 9 and 10 are both in stage 2. White reaches 3 and then 6 pixels from the focus, blue
    // 6 and then 8, and 3 pixels past the blue it is black.
    for (const Case k : {Case{9, 3, 6}, Case{10, 6, 8}}) {
        c.clear_rect(0, 0, 1280, 720, Color::black());
        ASSERT_EQ(cut_at_frame(k.frame).stage().stage, 2);
        zorv_vector::render::super_cut::draw_overlay(c, cut_at_frame(k.frame), camera, zoom);
        const auto shot = zorv_vector::testing::shoot(c, "super-cut-stage-2");
        ASSERT_EQ(shot.width, 1280u);
        EXPECT_PIXEL(shot, fx + k.white_to, fy, white, 3);
        EXPECT_PIXEL(shot, fx + k.blue_to, fy, blue, 3);
        EXPECT_PIXEL(shot, fx + k.blue_to + 3, fy, rgb(0, 0, 0), 3);
    }
}

// Every frame of the cut-in over a plain world, with its dim: a contact
// sheet of the 23 frames at a quarter size.
TEST(SuperCut, EveryFrameSheet) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1920, 720);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.clear_rect(0, 0, 1920, 720, Color::rgb(90, 140, 110));
    const Point camera{500.0f, 300.0f};
    // Cells of 320 by 180 in 6 columns and 4 rows, each a 1280 by 720 frame at a quarter size.
    for (std::uint32_t frame = 0; frame < 24; ++frame) {
        c.save();
        c.translate(static_cast<float>(frame % 6) * 320.0f, static_cast<float>(frame / 6) * 180.0f);
        c.scale(0.25f, 0.25f);
        const SuperCut cut = cut_at_frame(frame);
        c.save();
        // The dim is drawn in world space, shifted so the camera sits at the screen's middle; the
        // overlay follows it in screen space.
        c.translate(640.0f, 360.0f);
        c.translate(-camera.x, -camera.y);
        zorv_vector::render::super_cut::draw_dim(c, cut, camera, 1.0f);
        c.restore();
        zorv_vector::render::super_cut::draw_overlay(c, cut, camera, 1.0f);
        c.restore();
    }
    EXPECT_TRUE(zorv_vector::testing::all_finite(c));
    const auto shot = zorv_vector::testing::shoot(c, "super-cut-frames");
    ASSERT_EQ(shot.width, 1920u);
    // Frame 0 dims the least: 0.225 of the dark green, against 0.45 in frame 1.
    EXPECT_GT(pixel(shot, 10, 10)[1], pixel(shot, 330, 10)[1]);
}

}  // namespace
