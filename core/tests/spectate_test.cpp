/*
 * Checks the spectator state: rounds are tallied per side with their times summed and each side's
 * best combo kept, the round target wraps within one to five, and the App's spectator controls
 * clamp the speed, cycle the camera and play a sound only when something changes.
 */
#include "zorv_core/spectate.hpp"

#include <gtest/gtest.h>

#include "zorv_core/app.hpp"

namespace {

using zorv_core::spectate::Round;
using zorv_core::spectate::Spectate;

// The bool picks the side, so three false rounds and one true round give wins {3, 1}; the times
// add up to 65, and best_combo keeps each side's larger combo.
TEST(Spectate, RoundsCountPerSideUpToTheTarget) {
  Spectate s;
  EXPECT_FALSE(s.record_round(Round{30.0f, {2, 5}}, false));
  EXPECT_FALSE(s.record_round(Round{20.0f, {4, 1}}, true));
  EXPECT_FALSE(s.record_round(Round{10.0f, {1, 1}}, false));
  EXPECT_TRUE(s.record_round(Round{5.0f, {0, 0}}, false));
  EXPECT_EQ(s.wins, (std::array<std::uint8_t, 2>{3, 1}));
  EXPECT_EQ(s.time, 65.0f);
  EXPECT_EQ(s.best_combo, (std::array<std::uint32_t, 2>{4, 5}));

  s.speed = 3;
  s.camera = 2;
  s.target = 4;
  s.clear_rounds();
  EXPECT_EQ(s, (Spectate{{}, 0.0f, {}, 4, 3, 0, 4}));  // the four rounds stay counted
}

TEST(Spectate, TargetCyclesThroughOneToFiveBothWays) {
  struct Case {
    std::uint8_t from;
    int delta;
    std::uint8_t want;
  };
  // Wrapping works on the zero-based index: 2 with -7 gives 1 - 7 = -6, which wraps to 4, so the
  // target is 5; the smallest int case checks that the sum does not overflow.
  const Case cases[] = {{1, -1, 5}, {5, 1, 1}, {3, 1, 4}, {2, -7, 5}, {1, -2147483647 - 1, 3}};
  for (const auto& c : cases) {
    Spectate s;
    s.target = c.from;
    s.cycle_rounds(c.delta);
    EXPECT_EQ(s.target, c.want) << int(c.from) << " " << c.delta;
  }
}

TEST(Spectate, ViewerSpeedStopsAtItsEndsAndTheCameraCycles) {
  auto app = zorv_core::app::App::silent();
  zorv_core::intent::MenuInput right;
  right.right = true;
  for (int i = 0; i < 4; ++i) app.spectator_controls(right);
  EXPECT_EQ(app.spectate.speed, 3);
  EXPECT_EQ(app.audio.take_emissions().size(), 2u);  // 1 -> 2 -> 3, then no change

  zorv_core::intent::MenuInput left;
  left.left = true;
  // Left drops the speed from 3 to 0 in three presses; the fourth press is silent.
  for (int i = 0; i < 4; ++i) app.spectator_controls(left);
  EXPECT_EQ(app.spectate.speed, 0);
  EXPECT_EQ(app.audio.take_emissions().size(), 3u);

  zorv_core::intent::MenuInput up;
  up.up = true;
  // Each up press moves the camera on by one, wrapping after 2, and plays sound 41.
  const std::uint8_t cameras[] = {1, 2, 0};
  for (const auto want : cameras) {
    app.spectator_controls(up);
    EXPECT_EQ(app.spectate.camera, want);
    const auto played = app.audio.take_emissions();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].id, 41);
  }
  // Outside watch mode the front-end frames the fighters itself.
  app.spectate.camera = 2;
  EXPECT_EQ(app.spectator_focus(), std::nullopt);
}

}  // namespace
