#include "zorv_vector/render/stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/picture.hpp"
#include "support/recording.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/world/theme.hpp"

namespace {

using namespace zorv_vector::render;
using zorv_core::fight::boss::Boss;
using zorv_core::fight::boss::BossMove;
using zorv_core::fight::fighter::Fighter;
using zorv_core::level::Level;
using zorv_core::options::Hazards;
using zorv_core::roster::CharacterKind;
using zorv_core::world::theme::WORLD_THEMES;
using zorv_vector::testing::pixel;
using zorv_vector::testing::rgb;
using zorv_vector::testing::Rgba;

const ViewRect EVERYWHERE{-1000.0f, -1000.0f, 5000.0f, 5000.0f};

// Every element and hazard: two lifts (one across, one up and down), bricks
// in an even and an odd row, a spring, floor and ceiling spikes and a kill
// zone pit.
const char* const TEST_LEVEL =
    "................\n"
    "...........:....\n"
    ".MM:::.....MMM..\n"
    "...........:....\n"
    "....vv.....:....\n"
    "..BB............\n"
    "BB....S...^^....\n"
    "#########!!!####\n"
    "#########!!!####";

Fighter standing(float x, float feet) { return Fighter(CharacterKind::Dusko, 0, x, feet, true, 48.0f); }

// One panel per kill-zone look (the four worlds), the player on the spring
// of the first; the boss warns of its beam in the first panel and is dizzy
// in the second.
TEST(Stage, TestLevelInEveryLook) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1536, 864);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.clear_rect(0, 0, 1536, 864, Color::rgb(120, 170, 220));
    Level level = Level::parse(TEST_LEVEL, 48.0f);
    ASSERT_EQ(level.stage.lifts.size(), 2u);
    ASSERT_EQ(level.stage.springs.size(), 1u);
    ASSERT_EQ(level.stage.breakables.size(), 4u);
    ASSERT_EQ(level.kill_zones.cells.size(), 6u);
    level.hazards = Hazards::Harmless;
    std::vector<Fighter> fighters{standing(6.5f * 48.0f, 7.0f * 48.0f), standing(13.0f * 48.0f, 5.0f * 48.0f)};
    for (int look = 0; look < 4; ++look) {
        const auto& theme = WORLD_THEMES[static_cast<std::size_t>(look)];
        c.save();
        c.translate(static_cast<float>(look % 2) * 768.0f, static_cast<float>(look / 2) * 432.0f);
        const auto colors = ThemeColors::of(theme);
        draw_tiles(c, level, colors, EVERYWHERE);
        draw_hazard_cells(c, level, (theme.castle_look & 1) != 0, EVERYWHERE, 0.7f);
        fighters[0].mover.pos.x = look == 0 ? 6.5f * 48.0f : 2000.0f;
        stage::draw_stage_elements(c, level, theme, fighters, 0.7f, EVERYWHERE);
        std::optional<Boss> boss;
        if (look < 2) {
            boss.emplace();
            boss->state = zorv_core::fight::boss::STATE_ACTING;
            boss->step = zorv_core::fight::boss::STEP_WINDUP;
            boss->current = BossMove::Beam;
            boss->move_time = 0.3f;
            boss->stagger = look == 1 ? 1.0f : 0.0f;
        }
        for (const Fighter& f : fighters) {
            fill_round(c, {f.mover.pos.x - 18.0f, f.mover.pos.y - f.mover.half_h}, {36.0f, 2.0f * f.mover.half_h},
                       12.0f, Color::rgb(90, 90, 110));
        }
        stage::draw_boss_telegraph(c, boss, fighters, 0.7f);
        c.restore();
    }
    const auto shot = zorv_vector::testing::shoot(c, "stage-test-level");
    ASSERT_EQ(shot.width, 1536u);
}

// Off hides the kill zones; springs, lifts and blocks stay.
TEST(Stage, HazardsOffHidesOnlyKillZones) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(384, 96);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    Level level = Level::parse(
        "...S...M\n"
        ".!..B...",
        48.0f);
    const Rgba sky = rgb(0, 0, 0);
    for (const Hazards h : {Hazards::Harmless, Hazards::Off}) {
        level.hazards = h;
        level.stage.springs_live = true;
        c.clear_rect(0, 0, 384, 96, Color::black());
        stage::draw_stage_elements(c, level, WORLD_THEMES[0], {}, 0.0f, EVERYWHERE);
        const auto shot = zorv_vector::testing::shoot(c, h == Hazards::Off ? "stage-hazards-off" : "stage-hazards-on");
        ASSERT_EQ(shot.width, 384u);
        const bool water = pixel(shot, 72, 80)[2] > 150;
        EXPECT_EQ(water, h != Hazards::Off);
        EXPECT_NE(pixel(shot, 168, 45), sky) << "spring";
        EXPECT_NE(pixel(shot, 216, 70), sky) << "block";
        EXPECT_NE(pixel(shot, 360, 6), sky) << "lift";
    }
}

// The pad sits 16.8 over the ground, 10.08 while a fighter's feet are down on
// the spring within 33.6 of its middle.
TEST(Stage, SpringPressedWhileAFighterIsOnIt) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(144, 96);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    const Level level = Level::parse(
        ".S.\n"
        "###",
        48.0f);
    const float xc = 72.0f;
    const float ground = 48.0f;  // the top of the floor under the spring's cell
    struct Case {
        std::vector<Fighter> fighters;
        bool pressed;
        const char* what;
    };
    const Case cases[] = {
        {{}, false, "nobody"},
        {{standing(xc + 20.0f, ground)}, true, "on it"},
        {{standing(500.0f, ground), standing(xc - 33.0f, ground + 9.0f)}, true, "the second fighter, at its edge"},
        {{standing(xc + 33.6f, ground)}, false, "beside it"},
        {{standing(xc, ground - 10.0f)}, false, "just above it"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.clear_rect(0, 0, 144, 96, Color::black());
        stage::draw_stage_elements(c, level, WORLD_THEMES[0], k.fighters, 0.0f, EVERYWHERE);
        const auto shot = zorv_vector::testing::shoot(c, "stage-spring");
        ASSERT_EQ(shot.width, 144u);
        // The released pad spans 20.8 to 10.8 above the ground, the pressed
        // one 14.08 to 4.08.
        const bool pad_high = pixel(shot, 72, 48 - 18)[0] > 200;
        const bool pad_low = pixel(shot, 72, 48 - 6)[0] > 200;
        EXPECT_EQ(pad_high, !k.pressed);
        EXPECT_EQ(pad_low, k.pressed);
    }
}

TEST(Stage, LiftStripesByWidth) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(128, 64);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    Level level = Level::parse("M:", 48.0f);
    ASSERT_EQ(level.stage.lifts.size(), 1u);
    // Rail, two stops, body, top and two bolts, then one stripe per 24 pixels.
    for (const auto& [width, stripes] : {std::pair{20.0f, 0u}, {48.0f, 2u}, {96.0f, 4u}}) {
        level.stage.lifts[0].width = width;
        stage::draw_stage_elements(c, level, WORLD_THEMES[0], {}, 0.0f, EVERYWHERE);
        EXPECT_EQ(zorv_vector::testing::draw_count(c), 7u + stripes) << width;
        (void)c.flush();
    }
}

// The brick courses swap their half-brick offset from row to row; the
// shifted course's first brick is cut to 8.5 pixels.
TEST(Stage, BrickCoursesAlternateByRow) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(48, 96);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.clear_rect(0, 0, 48, 96, Color::black());
    const Level level = Level::parse("B\nB", 48.0f);
    const auto& theme = WORLD_THEMES[0];
    stage::draw_stage_elements(c, level, theme, {}, 0.0f, EVERYWHERE);
    const auto shot = zorv_vector::testing::shoot(c, "stage-bricks");
    ASSERT_EQ(shot.width, 48u);
    const Rgba mortar = rgb(35, 25, 20);
    const Rgba brick = rgb(82, 143, 61);
    struct Probe {
        int x;
        int y;
        Rgba want;
    };
    const Probe probes[] = {
        // Row 0 (even): top course unshifted, bottom shifted.
        {11, 12, brick},
        {11, 35, mortar},
        {24, 12, mortar},
        // Row 1 (odd): top course shifted, its first brick [2, 10.5].
        {9, 48 + 12, brick},
        {11, 48 + 12, mortar},
        {11, 48 + 35, brick},
    };
    for (const Probe& p : probes) EXPECT_PIXEL(shot, p.x, p.y, p.want, 2);
}

Boss winding_up(BossMove move, float elapsed) {
    Boss b;
    b.state = zorv_core::fight::boss::STATE_ACTING;
    b.step = zorv_core::fight::boss::STEP_WINDUP;
    b.current = move;
    b.move_time = elapsed;
    return b;
}

// At the start of the windup the ring is 1.6 half heights round the boss;
// the charge's aim line reaches 260, the beam's 900, the volley has none.
// A dizzy boss shows three stars and no warning; a move past its windup
// shows nothing.
TEST(Stage, BossWarnings) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1100, 200);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    const std::vector<Fighter> fighters{standing(1080.0f, 150.0f), standing(100.0f, 150.0f)};
    const float bx = fighters[1].mover.pos.x;
    const float by = fighters[1].mover.pos.y;
    const float hh = fighters[1].mover.half_h;
    const int row = static_cast<int>(by);

    for (const auto& [move, reach] : {std::pair{BossMove::Charge, 260}, {BossMove::Beam, 900}, {BossMove::Volley, 0}}) {
        SCOPED_TRACE(static_cast<int>(move));
        c.clear_rect(0, 0, 1100, 200, Color::black());
        stage::draw_boss_telegraph(c, winding_up(move, 0.0f), fighters, 0.0f);
        const auto shot =
            zorv_vector::testing::shoot(c, "stage-boss-warning-" + std::to_string(static_cast<int>(move)));
        ASSERT_EQ(shot.width, 1100u);
        const int ring = static_cast<int>(bx - 1.6f * hh);
        EXPECT_GT(pixel(shot, ring, row)[0], 120) << "ring on the left of the boss";
        EXPECT_LT(pixel(shot, ring + 8, row)[0], 20);
        EXPECT_GT(pixel(shot, static_cast<int>(bx), static_cast<int>(by - hh - 40))[0], 180) << "exclamation mark";
        if (reach > 0) {
            EXPECT_GT(pixel(shot, static_cast<int>(bx) + reach - 10, row)[0], 40) << "aim line";
        } else {
            EXPECT_LT(pixel(shot, static_cast<int>(bx) + 200, row)[0], 5);
        }
        EXPECT_LT(pixel(shot, static_cast<int>(bx) + reach + 10, row)[0], 5) << "the aim line ends";
    }

    Boss dizzy = winding_up(BossMove::Beam, 0.0f);
    dizzy.stagger = 0.5f;
    stage::draw_boss_telegraph(c, dizzy, fighters, 0.0f);
    EXPECT_EQ(zorv_vector::testing::draw_count(c), 3u) << "three stars, nothing else";
    (void)c.flush();
    Boss acting = winding_up(BossMove::Charge, 0.1f);
    acting.step = zorv_core::fight::boss::STEP_CHARGING;
    stage::draw_boss_telegraph(c, acting, fighters, 0.0f);
    stage::draw_boss_telegraph(c, std::nullopt, fighters, 0.0f);
    EXPECT_EQ(zorv_vector::testing::draw_count(c), 0u);
}

TEST(StageDeathTest, BossNeedsTwoFighters) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(64, 64);
    ASSERT_TRUE(canvas) << canvas.error();
    const std::vector<Fighter> one{standing(10.0f, 10.0f)};
    EXPECT_DEATH(stage::draw_boss_telegraph(*canvas, Boss{}, one, 0.0f), "fighters 0 and 1");
}

}  // namespace
