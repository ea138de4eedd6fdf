/*
 * Checks the frame's drawing plan and how a window maps onto the screen. frame_plan lists the
 * layers drawn for a game's phase and state, and fighter_drawn decides which fighters show.
 * letterbox and pointer_in_screen fit a 1280 by 720 virtual screen into any window and map the
 * pointer back into it, while draw renders whole frames onto a GL canvas. The plan tests need no
 * GL. The drawing tests go through NEED_GL, save pictures with shoot, probe pixels and check that
 * each canvas save was restored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/game_fixture.hpp"
#include "support/picture.hpp"
#include "zorv_vector/game/input.hpp"
#include "zorv_vector/render/frame.hpp"

namespace {

using namespace game_fixture;
using zorv_vector::render::Layer;
using zorv_vector::render::frame_plan;
using zorv_vector::testing::rgb;

// Copies the plan into a vector so whole layer sequences compare with EXPECT_EQ and print on
// failure. fonts defaults to true, the case in which the interface layers are kept.
std::vector<Layer> plan_of(const Game& g, bool fonts = true) {
    const auto plan = frame_plan(g, fonts);
    return {plan.begin(), plan.end()};
}

// Boot and Gag draw the backdrop without the menu scenery, while the other menu phases put
// MenuScenery first, underneath it. Screen, Flash and Wipe end every one of these plans, so the
// wipe paints last.
TEST(FramePlan, BootAndGagShowOnlyTheDotsAndTheirScreen) {
    Game g = Game::silent();
    for (const Phase phase : {Phase::Boot, Phase::Gag}) {
        g.app.phase = phase;
        EXPECT_EQ(plan_of(g), (std::vector{Layer::MenuBackdrop, Layer::Screen, Layer::Flash, Layer::Wipe}));
    }
    for (const Phase phase : {Phase::Title, Phase::Lobby, Phase::Settings, Phase::Tutorial, Phase::Ending}) {
        g.app.phase = phase;
        EXPECT_EQ(plan_of(g), (std::vector{Layer::MenuScenery, Layer::MenuBackdrop, Layer::Screen, Layer::Flash,
                                           Layer::Wipe}));
    }
}

TEST(FramePlan, MatchPhasesDrawTheWorldInItsFixedOrder) {
    Game g = Game::silent();
    versus(g, CharacterKind::Dusko, CharacterKind::Pelton);
    // The full match order, back to front: scenery and tint, the world layers between EnterWorld
    // and LeaveWorld with the fighters between the behind and in-front effects, then weather and
    // the interface, ending in the same Screen, Flash, Wipe tail as the menus.
    const std::vector<Layer> world{
        Layer::WorldScenery,   Layer::TimeOfDayTint, Layer::EnterWorld,    Layer::GroundBlock, Layer::Tiles,
        Layer::HazardCells,    Layer::StageElements, Layer::Pickups,       Layer::Projectiles, Layer::Clashes,
        Layer::EffectsBehind,  Layer::Fighters,      Layer::BossTelegraph, Layer::EffectsInFront,
        Layer::LeaveWorld,     Layer::Weather,       Layer::Radar,         Layer::Hud,         Layer::Banner,
        Layer::Screen,         Layer::Flash,         Layer::Wipe};
    for (const Phase phase : {Phase::Talk, Phase::Fighting, Phase::Results, Phase::Verdict, Phase::Continue}) {
        g.app.phase = phase;
        EXPECT_EQ(plan_of(g), world) << static_cast<int>(phase);
    }
    // Without fonts the interface layers go, the world and the wipe stay.
    g.app.phase = Phase::Fighting;
    // With fonts false, Radar, Hud, Banner and Screen must each be absent, while Wipe still closes
    // the plan.
    const auto bare = plan_of(g, false);
    EXPECT_EQ(bare.back(), Layer::Wipe);
    for (const Layer gone : {Layer::Radar, Layer::Hud, Layer::Banner, Layer::Screen}) {
        EXPECT_EQ(std::count(bare.begin(), bare.end(), gone), 0);
    }
}

TEST(FramePlan, SuperCutHidesFrontEffectsAndRushAddsItsOverlay) {
    Game g = Game::silent();
    versus(g, CharacterKind::Dusko, CharacterKind::Pelton);
    // Hazards are switched off so that HazardCells is certainly absent. The super cut then adds
    // its dim and overlay and drops the in-front effects, while those behind the fighters stay.
    g.level.hazards = zorv_core::options::Hazards::Off;
    g.super_cut.emplace();
    auto plan = frame_plan(g, true);
    EXPECT_TRUE(plan.contains(Layer::SuperCutDim));
    EXPECT_TRUE(plan.contains(Layer::SuperCutOverlay));
    EXPECT_TRUE(plan.contains(Layer::EffectsBehind));
    EXPECT_FALSE(plan.contains(Layer::EffectsInFront));
    EXPECT_FALSE(plan.contains(Layer::HazardCells));
    g.super_cut.reset();
    // Rush is a phase of its own: with the cut cleared, the plan gains RushOverlay and the
    // in-front effects come back.
    g.app.phase = Phase::Rush;
    plan = frame_plan(g, true);
    EXPECT_TRUE(plan.contains(Layer::RushOverlay));
    EXPECT_TRUE(plan.contains(Layer::EffectsInFront));
}

TEST(FramePlan, KnockoutShowsEliminatedFighters) {
    Game g = Game::silent();
    versus(g, CharacterKind::Dusko, CharacterKind::Pelton);
    // Only fighter 1 is flagged, so only it is hidden; the Knockout phase draws it again despite
    // the flag.
    g.eliminated[1] = true;
    EXPECT_TRUE(zorv_vector::render::fighter_drawn(g, 0));
    EXPECT_FALSE(zorv_vector::render::fighter_drawn(g, 1));
    EXPECT_TRUE(zorv_vector::render::fighter_drawn(g, 4));  // beyond the flags: always
    g.app.phase = Phase::Knockout;
    EXPECT_TRUE(zorv_vector::render::fighter_drawn(g, 1));
}

TEST(Letterbox, ScalesAndCentresTheVirtualScreen) {
    struct Case {
        float w, h, scale, x, y;
    };
    // The scale is the smaller of the two window-to-screen ratios. 1280x1024 gives 1 with (1024 -
    // 720) / 2 = 152 of bar above, 1920x720 gives 1 with (1920 - 1280) / 2 = 320 at each side, and
    // 1280x704 shrinks to 704/720 and centres across.
    for (const Case c : {Case{2560, 1440, 2, 0, 0}, Case{1280, 1024, 1, 0, 152}, Case{1920, 720, 1, 320, 0},
                         Case{1280, 704, 704.0f / 720.0f, (1280 - 1280 * (704.0f / 720.0f)) / 2, 0}}) {
        const auto box = zorv_vector::render::letterbox(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offset_x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offset_y, c.y) << c.w << "x" << c.h;
    }
}

TEST(WindowInput, PointerMapsIntoTheLetterboxedScreen) {
    using zorv_vector::game::pointer_in_screen;
    struct Case {
        float w, h, px, py, x, y;
    };
    // The pointer is undone through the same letterbox. In 1920x1080 (scale 1.5) the window centre
    // lands on 640, 360. Below the 152 bar of 1280x1024, a pointer at y 100 gives -52, outside the
    // screen and not clamped. A 2560x720 window has 640 of side bar, so x 640 maps to 0.
    for (const Case c : {Case{1920, 1080, 960, 540, 640, 360}, Case{1920, 1080, 0, 0, 0, 0},
                         Case{1280, 1024, 640, 152, 640, 0}, Case{1280, 1024, 640, 100, 640, -52},
                         Case{2560, 720, 640, 360, 0, 360}}) {
        const auto at = pointer_in_screen(c.w, c.h, c.px, c.py);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
    }
    // A window of 0 x 0 scales by 0.001 and divides by nothing smaller.
    const auto zero = pointer_in_screen(0, 0, 1, 1);
    // At scale 0.001 the screen is 1.28 wide, centred at offset -0.64, so x = (1 + 0.64) / 0.001.
    EXPECT_FLOAT_EQ(zero.x, (1.0f + 0.64f) / 0.001f);
    EXPECT_TRUE(std::isfinite(zero.y));
}

TEST(FrameDraw, ClearsToTheBackgroundAndLetterboxes) {
    NEED_GL(gl);
    auto made = (*gl)->canvas(1280, 1024);
    ASSERT_TRUE(made) << made.error();
    auto& canvas = *made;
    Game g = Game::silent();
    g.app.phase = Phase::Boot;
    // At 1280x1024 the 720-high screen leaves 152 rows of bar above and below it, so pixel 5, 5
    // lies in the top bar and keeps the clear colour.
    zorv_vector::render::draw(g, canvas);
    const auto shot = zorv_vector::testing::shoot(canvas, "frame-boot-1280x1024");
    EXPECT_PIXEL(shot, 5, 5, rgb(12, 10, 20), 1);      // the bar above
    // No clip is set: the boot card's scenery ground reaches into the bar
    // below.
    EXPECT_FALSE(zorv_vector::testing::near(zorv_vector::testing::pixel(shot, 640, 1020), rgb(12, 10, 20), 1));
    // A depth of 1 means that draw restored every state it saved.
    EXPECT_EQ(canvas.state_depth(), 1u);
}

TEST(FrameDraw, TitleAndAFightLookRight) {
    NEED_GL(gl);
    auto made = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(made) << made.error();
    auto& canvas = *made;
    Game g = Game::silent();
    g.app.phase = Phase::Title;
    g.app.transition.reset();
    zorv_vector::render::draw(g, canvas);
    zorv_vector::testing::shoot(canvas, "frame-title");
    versus(g, CharacterKind::Dusko, CharacterKind::Pelton);
    // Thirty fixed steps let the match run on from its start before the fight picture is taken.
    for (int i = 0; i < 30; ++i) g.tick(STEP);
    zorv_vector::render::draw(g, canvas);
    zorv_vector::testing::shoot(canvas, "frame-fight");
    EXPECT_EQ(canvas.state_depth(), 1u);
}

TEST(FrameDraw, BrokenFontsAreReportedOnceAndTheWorldStillShows) {
    NEED_GL(gl);
    auto made = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(made) << made.error();
    auto& canvas = *made;
    Game g = Game::silent();
    versus(g, CharacterKind::Dusko, CharacterKind::Pelton);
    // None of these strings loads as a font, so the first draw fails. The exact single line on
    // stderr shows that the second draw did not report the failure again.
    const std::array<std::string_view, 3> broken{"not a font", "", "x"};
    testing::internal::CaptureStderr();
    zorv_vector::render::draw_with_font_files(g, canvas, broken);
    zorv_vector::render::draw_with_font_files(g, canvas, broken);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot load the UI fonts: canvas error\n");
    EXPECT_TRUE(g.fonts_failed);
    // fonts_failed turns the fonts argument off, and the plan for that leaves out the HUD.
    EXPECT_FALSE(frame_plan(g, !g.fonts_failed).contains(Layer::Hud));
    // The world still shows: the sky of the scenery at the top.
    const auto shot = zorv_vector::testing::shoot(canvas, "frame-without-fonts");
    EXPECT_FALSE(zorv_vector::testing::near(zorv_vector::testing::pixel(shot, 640, 20), rgb(12, 10, 20), 8));
}

}  // namespace
