/*
 * Tests the world-select thumbnails. picture_view frames a level around its spawns,
 * strip_placement fits a miniature into a strip, and level_of and boss_area pick a level and mark
 * the boss area. draw_terrain and thumbnail are checked by counting recorded draw commands.
 * small_level parses a 20 x 5 level with 48-unit tiles, so the spawn spacing and the hazard cells
 * are known exactly.
 */
#include "zorv_vector/ui/thumbnail.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/picture.hpp"
#include "support/recording.hpp"
#include "ui/screen_fixture.hpp"

namespace {

namespace thumb = zorv_vector::ui::thumbnail;
using zorv_core::level::Level;
using zorv_vector::testing::draw_count;

// A level 20 tiles wide and 5 high: a floor, one platform, spikes on the
// floor and the two spawns `gap` tiles apart.
Level small_level(int gap) {
    std::string row(20, '.');
    std::string spawns = row;
    spawns[2] = '1';
    spawns[2 + gap] = '2';
    // Rows from the top: empty, a platform over columns 4 to 7, the spawns, three ^ cells at
    // columns 10 to 12, and a solid floor.
    const std::string text = row + "\n" + "....====............\n" + spawns + "\n" + "..........^^^.......\n" +
                             std::string(20, '#') + "\n";
    return Level::parse(text, 48.0f);
}

TEST(WorldThumbnail, PictureSpansTheSpawnsWithHalfAScreenEachSide) {
    struct Case {
        int gap;
        float width;
    };
    // Spawns 400 apart would give 1680; tiles come in 48s here.
    const Case cases[] = {{1, 1280.0f + 48.0f}, {5, 1280.0f + 240.0f}, {10, 1280.0f + 480.0f}};
    for (const Case& c : cases) {
        const Level level = small_level(c.gap);
        const thumb::View v = thumb::picture_view(level, 100.0f, 258.0f, 300.0f);
        EXPECT_FLOAT_EQ(v.width, c.width) << c.gap;
        EXPECT_FLOAT_EQ(v.left, level.spawns[0].x - 640.0f) << c.gap;
        // The left end of the span lands on the picture's left edge, its
        // right end on the right edge, and the ground line 70 below spawn 0
        // on the bottom edge.
        EXPECT_NEAR(v.place(v.left, 0.0f).x, 100.0f, 1e-3f);
        EXPECT_NEAR(v.place(v.left + v.width, 0.0f).x, 358.0f, 1e-3f);
        EXPECT_NEAR(v.place(0.0f, level.spawns[0].y + 70.0f).y, 300.0f, 1e-3f);
    }
    // Both spawns on one point: 1280 across, centred on it.
    Level one = small_level(1);
    one.spawns[1] = one.spawns[0];
    const thumb::View v = thumb::picture_view(one, 0.0f, 128.0f, 100.0f);
    EXPECT_FLOAT_EQ(v.width, 1280.0f);
    EXPECT_NEAR(v.place(one.spawns[0].x, 0.0f).x, 64.0f, 1e-3f);
}

TEST(WorldThumbnail, MiniatureFitsTheStripByItsTighterSide) {
    Level wide;
    wide.size = {4800.0f, 480.0f};
    // (258 - 6) / 4800 < 46 / 480: limited by the width, centred vertically.
    const thumb::Placement a = thumb::strip_placement(wide, 10.0f, 258.0f, 500.0f);
    EXPECT_FLOAT_EQ(a.scale, 252.0f / 4800.0f);
    EXPECT_NEAR(a.origin.x, 13.0f, 1e-4f);
    EXPECT_NEAR(a.origin.y, 503.0f + (46.0f - 480.0f * a.scale) / 2.0f, 1e-4f);
    Level tall;
    tall.size = {960.0f, 2400.0f};
    // Here 46 / 2400 ≈ 0.019 is below 252 / 960, so the height limits the scale and the spare
    // width is centred.
    const thumb::Placement b = thumb::strip_placement(tall, 10.0f, 258.0f, 500.0f);
    EXPECT_FLOAT_EQ(b.scale, 46.0f / 2400.0f);
    EXPECT_NEAR(b.origin.y, 503.0f, 1e-4f);
    EXPECT_NEAR(b.origin.x, 13.0f + (252.0f - 960.0f * b.scale) / 2.0f, 1e-4f);
}

TEST(WorldThumbnail, LevelsAreIndexedModuloTheirNumberAndBossAreasFramedRed) {
    zorv_vector::game::Game game = zorv_vector::game::Game::silent();
    ASSERT_EQ(game.levels.size(), 16u);
    // Levels are indexed as world x 4 + area: world 3, area 3 gives 15, and world 1, area 2 gives
    // 6.
    EXPECT_EQ(thumb::level_of(game, 3, 3), &game.levels[15]);
    EXPECT_EQ(thumb::level_of(game, 1, 2), &game.levels[6]);
    game.levels.resize(5);
    // With 5 levels, index 15 wraps to 15 mod 5 = 0. With no levels, level_of returns null.
    EXPECT_EQ(thumb::level_of(game, 3, 3), &game.levels[0]);
    game.levels.clear();
    EXPECT_EQ(thumb::level_of(game, 0, 0), nullptr);

    for (std::size_t w = 0; w < 4; ++w) {
        for (std::size_t a = 0; a < 4; ++a) {
            // Area 2 is the boss area in every world, and only its frame has green below 0.5.
            EXPECT_EQ(thumb::boss_area(w, a), a == 2) << w << " " << a;
            const auto c = thumb::frame_color(w, a);
            EXPECT_EQ(c.g < 0.5f, a == 2) << w << " " << a;
        }
    }
}

TEST(WorldThumbnail, HazardCellsShowUnlessHazardsAreOff) {
    NEED_SCREEN(screen);
    Level level = small_level(5);
    // These are the three ^ cells of small_level, each costing one draw while hazards show.
    ASSERT_EQ(level.spikes_up.cells.size(), 3u);
    const thumb::Placement place{{0.0f, 0.0f}, 0.25f};
    thumb::draw_terrain(screen.canvas, level, place, 1.2f);
    const std::size_t with_cells = draw_count(screen.canvas);
    screen.discard();
    level.hazards = zorv_core::options::Hazards::Off;
    thumb::draw_terrain(screen.canvas, level, place, 1.2f);
    // Turning hazards off removes exactly those three draws.
    EXPECT_EQ(draw_count(screen.canvas), with_cells - 3);
    screen.discard();
}

TEST(WorldThumbnail, OnlyBossAreasGetAnOuterFrame) {
    NEED_SCREEN(screen);
    const zorv_vector::game::Game game = zorv_vector::game::Game::silent();
    // Area 2 (boss) against area 1 of world 0 with the boss area's level.
    zorv_vector::game::Game same = zorv_vector::game::Game::silent();
    // Copying level 2 into slot 1 makes both thumbnails draw the same terrain, so the draw counts
    // differ only by the boss area's outer frame.
    same.levels[1] = same.levels[2];
    thumb::thumbnail(screen.canvas, game, {0.0f, 0.0f}, {258.0f, 154.0f}, 0, 2);
    const std::size_t boss = draw_count(screen.canvas);
    screen.discard();
    thumb::thumbnail(screen.canvas, same, {0.0f, 0.0f}, {258.0f, 154.0f}, 0, 1);
    EXPECT_EQ(draw_count(screen.canvas), boss - 1);
    screen.discard();
}

// Every area's thumbnail at the world select's size, worlds in rows.
TEST(WorldThumbnail, Pictures) {
    NEED_SCREEN(screen);
    const zorv_vector::game::Game game = zorv_vector::game::Game::silent();
    screen.clear();
    for (std::size_t w = 0; w < 4; ++w) {
        for (std::size_t a = 0; a < 4; ++a) {
            const float x = 20.0f + 314.0f * static_cast<float>(a);
            const float y = 10.0f + 176.0f * static_cast<float>(w);
            // save and restore keep each cell's scissor from clipping the next thumbnail.
            screen.canvas.save();
            // Cells sit 314 apart across and 176 apart down, and the scissor clips each picture to
            // its 258 x 166 cell.
            screen.canvas.scissor(x, y, 258.0f, 166.0f);
            thumb::thumbnail(screen.canvas, game, {x, y}, {258.0f, 166.0f}, w, a);
            screen.canvas.restore();
        }
    }
    (void)zorv_vector::testing::shoot(screen.canvas, "ui/thumbnails");
}

}  // namespace
