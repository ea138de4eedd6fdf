#include <gtest/gtest.h>

#include "support/picture.hpp"
#include "support/recording.hpp"
#include "support/world_frame.hpp"

namespace {

using world_frame::Color;

// The busy match in the rain: four fighters (stand-ins), a full effect list,
// two beams and a clash over the first area; then the same match during a
// super cut and in a rush.
TEST(WorldFrame, BusyMatchPictures) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    auto g = world_frame::busy_game();
    ASSERT_EQ(g.fighters.size(), 4u);
    ASSERT_EQ(g.effects.size(), zorv_vector::effects::MAX_EFFECTS);

    world_frame::draw_world(c, g, false);
    EXPECT_TRUE(zorv_vector::testing::all_finite(c));
    EXPECT_EQ(c.state_depth(), 1u);
    auto shot = zorv_vector::testing::shoot(c, "world-busy");
    ASSERT_EQ(shot.width, 1280u);

    g.super_cut = zorv_core::fight::super_cut::SuperCut{0, 1, g.fighters[0].mover.pos, 13.5f / 24.0f};
    world_frame::draw_world(c, g, false);
    shot = zorv_vector::testing::shoot(c, "world-super-cut");
    ASSERT_EQ(shot.width, 1280u);

    g.super_cut.reset();
    g.app.phase = game_fixture::Phase::Rush;
    g.rush = zorv_vector::game::Rush::begin(0, 1);
    g.rush.presses = {9, 14, 0, 0};
    g.app.countdown = 1.2f;
    world_frame::draw_world(c, g, false);
    shot = zorv_vector::testing::shoot(c, "world-rush");
    ASSERT_EQ(shot.width, 1280u);
}

// Drawing the same view twice records the same commands, parameters and
// vertices.
TEST(WorldFrame, SameViewRecordsTheSameCommandsTwice) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    (void)c.flush();
    const auto g = world_frame::busy_game();
    world_frame::draw_world(c, g, true);
    const auto first = zorv_vector::testing::Recording::of(c);
    (void)c.flush();
    world_frame::draw_world(c, g, true);
    const auto second = zorv_vector::testing::Recording::of(c);
    (void)c.flush();
    EXPECT_GT(first.commands.size(), 1000u);
    EXPECT_TRUE(first == second);
}

}  // namespace
