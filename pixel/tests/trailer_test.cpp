/*
 * Tests the pixel game's trailer plan and the Stage adapter through which the core trailer code
 * drives a Shell. It covers the plan's spans and the adapter's ready, step and music_theme.
 */
#include "zorv_pixel/trailer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "match_scope.hpp"
#include "zorv_core/audio/library.hpp"

namespace {

using zorv_core::trailer::FrameSpan;
using zorv_core::trailer::Shot;
using zorv_core::trailer::Stage;
using zorv_pixel::shell::Shell;

// If Shell stops satisfying the core Staged concept, the build fails here.
static_assert(zorv_core::trailer::Staged<Shell>);

TEST(PixelTrailer, ThePlanIsTheSpansOfItsShotsAndFillsTheTrailer) {
  const auto plan = zorv_pixel::trailer::plan();
  // Each start is the previous start plus its count, from 0+180=180 up to 1900+240=2140, the
  // trailer's frame_count.
  const std::array<FrameSpan, 8> want{
      {{0, 180}, {180, 400}, {580, 200}, {780, 180}, {960, 260}, {1220, 260}, {1480, 420}, {1900, 240}}};
  EXPECT_EQ(plan, want);

  std::vector<Shot<Shell>> shots;
  // Shots made only from the counts, with no setup, give the same spans, so spans depend only on
  // the order and length of the shots.
  for (const FrameSpan& s : want) shots.push_back(Shot<Shell>{"shot", s.count, nullptr});
  const auto spans = zorv_core::trailer::spans<Shell>(shots);
  EXPECT_TRUE(std::equal(spans.begin(), spans.end(), plan.begin(), plan.end()));
  EXPECT_EQ(plan.back().end(), zorv_pixel::trailer::frame_count());
}

TEST(PixelTrailer, TheShellStageStepsAndPlaysTheSelectedWorldsMusic) {
  Shell shell = zorv_pixel_test::title_shell();
  // Without a match, ready changes nothing.
  Stage<Shell>::ready(shell);
  EXPECT_FALSE(shell.game.has_value());
  EXPECT_EQ(shell.app.phase, zorv_core::flow::Phase::Title);

  const float time = shell.time;
  // One step advances time by exactly one STEP.
  Stage<Shell>::step(shell);
  EXPECT_FLOAT_EQ(shell.time, time + zorv_core::app::STEP);

  // In a fight the music is the selected world's, whatever level is held.
  shell.app.phase = zorv_core::flow::Phase::Fighting;
  // Only the first value of area changes the theme here: 2 gives Dunes and 3 gives Forge.
  shell.app.area = {2, 1};
  EXPECT_EQ(Stage<Shell>::music_theme(shell), zorv_core::audio::library::MusicTheme::Dunes);
  shell.app.area = {3, 1};
  EXPECT_EQ(Stage<Shell>::music_theme(shell), zorv_core::audio::library::MusicTheme::Forge);
}

TEST(PixelTrailer, ReadySnapsTheMatchCamera) {
  Shell shell = zorv_pixel_test::title_shell();
  ASSERT_TRUE(zorv_pixel_test::start_match(shell));
  auto& camera = shell.game->camera;
  camera.position.x += 30.0f;
  camera.velocity = {4.0f, -2.0f};
  camera.zoom_velocity = 1.0f;
  // The target is read before ready runs. Afterwards position and zoom must equal it and both
  // velocities must be zero, and the non-origin check makes sure the target is not the trivial
  // zero position.
  const auto want = shell.game->camera_target();
  ASSERT_TRUE(want.has_value());
  Stage<Shell>::ready(shell);
  EXPECT_EQ(camera.position, want->position);
  EXPECT_EQ(camera.zoom, want->zoom);
  EXPECT_EQ(camera.velocity, (zorv_pixel::game::Vec{0.0f, 0.0f}));
  EXPECT_EQ(camera.zoom_velocity, 0.0f);
  EXPECT_NE(camera.position, (zorv_pixel::game::Vec{0.0f, 0.0f}));
}

}  // namespace
