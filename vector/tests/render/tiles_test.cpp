#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/picture.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/world.hpp"
#include "zorv_core/world/levels.hpp"
#include "zorv_core/world/theme.hpp"
#include "zorv_vector/render.hpp"

namespace {

using namespace zorv_vector::render;
using zorv_core::level::Level;
using zorv_vector::testing::rgb;
using zorv_vector::testing::Rgba;

const ThemeColors COLORS{Color::rgb(200, 0, 0), Color::rgb(0, 200, 0), Color::rgb(0, 0, 200),
                         Color::rgb(200, 200, 0), Color::rgb(255, 255, 255)};

TEST(Tiles, ThemeColorsFollowTheThemeOrder) {
    const auto& theme = zorv_core::world::theme::WORLD_THEMES[0];
    const ThemeColors c = ThemeColors::of(theme);
    EXPECT_EQ(c.c0.r, 70.0f / 255.0f);
    EXPECT_EQ(c.c1.g, 66.0f / 255.0f);
    EXPECT_EQ(c.c2.b, 72.0f / 255.0f);
    EXPECT_EQ(c.c3.r, 200.0f / 255.0f);
    EXPECT_EQ(c.c4.b, 96.0f / 255.0f);
    EXPECT_EQ(c.c4.a, 1.0f);
}

// Caps only under air (or in row 0), platforms on posts, both slopes, and no
// breakable blocks; the view reaches into negative cells.
TEST(Tiles, DrawsEachTileKindInItsColours) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(288, 192);
    ASSERT_TRUE(canvas) << canvas.error();
    canvas->clear_rect(0, 0, 288, 192, Color::rgb(0, 0, 0));
    const Level level = Level::parse(
        "#.....\n"
        "#=/\\B.\n"
        "##=#..\n"
        "....#.",
        48.0f);
    draw_tiles(*canvas, level, COLORS, ViewRect{-100.0f, -100.0f, 400.0f, 300.0f});
    const auto shot = zorv_vector::testing::shoot(*canvas, "tiles-kinds");
    ASSERT_EQ(shot.width, 288u);
    const Rgba red = rgb(200, 0, 0), green = rgb(0, 200, 0), blue = rgb(0, 0, 200), bg = rgb(0, 0, 0);
    struct Probe {
        int x;
        int y;
        Rgba want;
        const char* what;
    };
    const Probe probes[] = {
        {24, 5, blue, "row 0 block has a cap"},
        {24, 24, green, "block face"},
        {1, 24, red, "block body border"},
        {24, 53, green, "block under block: no cap"},
        {72, 55, rgb(200, 200, 0), "platform"},
        {72, 66, rgb(80, 80, 0), "platform post"},
        {53, 78, bg, "under the platform beside the post"},
        {136, 88, green, "slope / fills lower right"},
        {104, 56, bg, "slope / leaves upper left"},
        {152, 88, green, "slope \\ fills lower left"},
        {184, 56, bg, "slope \\ leaves upper right"},
        {216, 72, bg, "breakable block is not a tile drawing"},
        {72, 101, green, "block under platform: no cap"},
        {168, 101, green, "block under slope: no cap"},
        {216, 149, blue, "block under air has a cap"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_PIXEL(shot, p.x, p.y, p.want, 1);
    }
}

TEST(Tiles, ViewCullsToItsCells) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(192, 48);
    ASSERT_TRUE(canvas) << canvas.error();
    canvas->clear_rect(0, 0, 192, 48, Color::rgb(0, 0, 0));
    const Level level = Level::parse("####", 48.0f);
    // Columns 1 and 2 only: floor(60/48) to floor(100/48).
    draw_tiles(*canvas, level, COLORS, ViewRect{60.0f, 0.0f, 100.0f, 10.0f});
    const auto shot = zorv_vector::testing::shoot(*canvas, "tiles-culled");
    ASSERT_EQ(shot.width, 192u);
    EXPECT_PIXEL(shot, 24, 24, rgb(0, 0, 0), 1);
    EXPECT_PIXEL(shot, 72, 24, rgb(0, 200, 0), 1);
    EXPECT_PIXEL(shot, 120, 24, rgb(0, 200, 0), 1);
    EXPECT_PIXEL(shot, 168, 24, rgb(0, 0, 0), 1);
}

// Three panels of the same level: harmless spikes, hazards off, and the
// ember look with lava pools; ceiling cells are spikes whatever the look.
TEST(Tiles, HazardCellsBySettingAndLook) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(600, 144);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    const auto bg = rgb(0, 0, 0);
    c.clear_rect(0, 0, 600, 144, Color::rgb(0, 0, 0));
    Level level = Level::parse(
        "vv..\n"
        "....\n"
        "^^..",
        48.0f);
    const ViewRect view{-10.0f, -10.0f, 300.0f, 300.0f};
    level.hazards = zorv_core::options::Hazards::Harmless;
    draw_hazard_cells(c, level, false, view, 0.0f);
    c.translate(200.0f, 0.0f);
    level.hazards = zorv_core::options::Hazards::Off;
    draw_hazard_cells(c, level, true, view, 0.0f);
    c.translate(200.0f, 0.0f);
    level.hazards = zorv_core::options::Hazards::All;
    draw_hazard_cells(c, level, true, view, 0.0f);
    const auto shot = zorv_vector::testing::shoot(c, "tiles-hazards");
    ASSERT_EQ(shot.width, 600u);

    const Rgba lit = rgb(200, 196, 214), body = rgb(70, 64, 80);
    // Floor spikes stand on the cell's bottom, ceiling spikes hang from its top.
    EXPECT_PIXEL(shot, 5, 141, lit, 1);
    EXPECT_PIXEL(shot, 11, 141, body, 1);
    EXPECT_PIXEL(shot, 8, 112, bg, 1);  // well above the 21.6 px tip
    EXPECT_PIXEL(shot, 5, 2, lit, 1);
    EXPECT_PIXEL(shot, 11, 2, body, 1);
    EXPECT_PIXEL(shot, 48 + 32 + 5, 141, lit, 1);  // the next cell's third spike
    EXPECT_PIXEL(shot, 120, 141, bg, 1);       // no hazard there
    // Off: nothing at all.
    EXPECT_PIXEL(shot, 205, 141, bg, 1);
    EXPECT_PIXEL(shot, 205, 2, bg, 1);
    // Ember: the floor cells are lava, hot orange at the bottom.
    const auto lava = zorv_vector::testing::pixel(shot, 440, 142);
    EXPECT_GT(lava[0], 200) << zorv_vector::testing::show(lava);
    EXPECT_LT(lava[1], 90) << zorv_vector::testing::show(lava);
    EXPECT_LT(lava[2], 40) << zorv_vector::testing::show(lava);
    EXPECT_PIXEL(shot, 440, 112, bg, 1);  // the pool is about 21.6 deep
    EXPECT_PIXEL(shot, 405, 2, lit, 1);
    // At time 0 the first column's bubble sits at 0.4 of the depth with
    // radius 6, pale yellow at 220/255 over the lava.
    const auto bubble = zorv_vector::testing::pixel(shot, 424, 135);
    EXPECT_GT(bubble[1], 200) << zorv_vector::testing::show(bubble);
    EXPECT_GT(bubble[2], 130) << zorv_vector::testing::show(bubble);
    const auto beside = zorv_vector::testing::pixel(shot, 424 + 9, 135);
    EXPECT_LT(beside[1], 170) << zorv_vector::testing::show(beside);
}

// The first area of the first world, at the look of its world, through a
// window of the screen's size around the first spawn point.
TEST(Tiles, FirstAreaWindow) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    const Level level = zorv_core::world::build_level(zorv_core::world::area({0, 0}), 48.0f);
    const auto& theme = zorv_core::world::theme::WORLD_THEMES[0];
    c.clear_rect(0, 0, 1280, 720, Color::rgb(150, 200, 240));
    const float left = std::clamp(level.spawns[0].x - 640.0f, 0.0f, std::max(0.0f, level.size.x - 1280.0f));
    const float top = std::clamp(level.spawns[0].y - 360.0f, 0.0f, std::max(0.0f, level.size.y - 720.0f));
    c.save();
    c.translate(-left, -top);
    const ViewRect view{left - 48.0f, top - 48.0f, left + 1280.0f + 48.0f, top + 720.0f + 48.0f};
    fill_rect(c, {-2000.0f, level.size.y}, {level.size.x + 4000.0f, 2000.0f},
              Color::rgbaf(70.0f / 255.0f * 0.4f, 50.0f / 255.0f * 0.4f, 40.0f / 255.0f * 0.4f, 1.0f));
    draw_tiles(c, level, ThemeColors::of(theme), view);
    draw_hazard_cells(c, level, (theme.castle_look & 1) != 0, view, 0.0f);
    c.restore();
    const auto shot = zorv_vector::testing::shoot(c, "tiles-area-0-0");
    ASSERT_EQ(shot.width, 1280u);
    // Some of the window shows the theme's block face.
    std::size_t faces = 0;
    for (std::size_t y = 0; y < 720; y += 4) {
        for (std::size_t x = 0; x < 1280; x += 4) {
            if (zorv_vector::testing::near(zorv_vector::testing::pixel(shot, x, y), rgb(92, 66, 50), 1)) ++faces;
        }
    }
    EXPECT_GT(faces, 100u);
}

}  // namespace
