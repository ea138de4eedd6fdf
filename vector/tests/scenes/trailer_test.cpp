// The vector trailer's set-ups, the Game as a trailer stage and the tool's
// capture of the trailer.

#include "zorv_vector/scenes/trailer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/picture.hpp"
#include "vector_tool/capture.hpp"
#include "zorv_core/app.hpp"
#include "zorv_vector/scenes.hpp"

namespace {

namespace trailer = zorv_vector::scenes::trailer;
using trailer::Game;
using zorv_core::audio::library::MusicTheme;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using Stage = zorv_core::trailer::Stage<Game>;

// Game must satisfy the Staged concept for Stage<Game> to be usable below.
static_assert(zorv_core::trailer::Staged<Game>);

// The spans start at frame 0, each begins where the previous one ends, and the last ends at
// frame_count, so the shots leave no gap or overlap. Every shot also has a set-up function.
TEST(VectorTrailer, TheShotsFillTheTrailerBackToBack) {
  const auto shots = vector_tool::capture::trailer_shots();
  const auto spans = zorv_core::trailer::spans(shots);
  ASSERT_EQ(spans.size(), shots.size());
  EXPECT_EQ(spans.front().first, 0u);
  for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_EQ(spans[i].first, spans[i - 1].end());
  EXPECT_EQ(spans.back().end(), trailer::frame_count());
  for (const auto& shot : shots) EXPECT_NE(shot.set_up, nullptr) << shot.name;
}

// After boot the difficulty is 5, confirm is no longer forced, exactly 2 ticks have run, and the
// phase has left Boot.
TEST(VectorTrailer, BootLeavesConfirmReleasedOnTheHardestLevel) {
  Game g = Game::silent();
  trailer::boot(g);
  EXPECT_EQ(g.app.save.settings.difficulty, 5);
  EXPECT_FALSE(g.app.inputs[0].forced.confirm);
  EXPECT_EQ(std::lround(g.clock / zorv_core::app::STEP), 2);
  EXPECT_NE(g.app.phase, Phase::Boot);
}

// Each fight shot sets up a spectated local party at difficulty 5 in area 0 of its world, with the
// two fighters in this order.
TEST(VectorTrailer, FightsAreWatchedPartiesOfTheirKindsAndWorlds) {
  struct Case {
    void (*shot)(Game&);
    CharacterKind first;
    CharacterKind second;
    std::size_t world;
  };
  const Case cases[] = {
      {trailer::forest_fight, CharacterKind::Dusko, CharacterKind::TurboMechaKestri, 0},
      {trailer::dunes_fight, CharacterKind::Pelton, CharacterKind::Tamble, 2},
      {trailer::ember_fight, CharacterKind::Umbrak, CharacterKind::Kestri, 3},
  };
  for (const Case& c : cases) {
    Game g = Game::silent();
    c.shot(g);
    EXPECT_EQ(g.app.mode, Mode::LocalParty);
    EXPECT_TRUE(g.app.spectating());
    EXPECT_EQ(g.app.save.settings.difficulty, 5);
    EXPECT_EQ(g.world, c.world);
    EXPECT_EQ(g.area, 0u);
    ASSERT_EQ(g.fighters.size(), 2u);
    EXPECT_EQ(g.fighters[0].kind, c.first);
    EXPECT_EQ(g.fighters[1].kind, c.second);
    // 88 ticks of intro and 120 of fighting.
    EXPECT_GT(g.app.match_clock, 1.0f);
  }

  Game super = Game::silent();
  trailer::super_attack(super);
  // The super shot is a casual match in world 1, with the first fighter's energy full at 100.
  EXPECT_TRUE(super.casual);
  EXPECT_EQ(super.world, 1u);
  EXPECT_EQ(super.fighters[0].energy, 100.0f);
}

TEST(VectorTrailer, TheGameStageStepsSnapsAndPlaysItsOwnWorld) {
  Game g = Game::silent();
  trailer::forest_fight(g);
  g.camera = g.camera + zorv_vector::game::Vec{300.0f, 0.0f};
  g.camera_velocity = {5.0f, 5.0f};
  // ready snaps the camera, pushed 300 px aside and given a velocity, back onto its target with
  // zero velocity.
  Stage::ready(g);
  const auto target = g.camera_target();
  EXPECT_EQ(g.camera, target.centre);
  EXPECT_EQ(g.zoom, target.zoom);
  EXPECT_EQ(g.camera_velocity, (zorv_vector::game::Vec{0.0f, 0.0f}));

  // The music follows the level the Game holds, not the App's selection.
  g.app.area = {2, 0};
  EXPECT_EQ(Stage::music_theme(g), MusicTheme::Forest);

  // A step is one scene tick of 1/60 s (the match clock may stand still
  // through a super cut, the screen's runs on).
  const float screen = g.app.screen_time;
  // Ten steps must add 10 × STEP to screen_time, to within 1e-4.
  for (int i = 0; i < 10; ++i) Stage::step(g);
  EXPECT_NEAR(g.app.screen_time - screen, 10.0f * zorv_core::app::STEP, 1e-4f);
}

TEST(VectorTrailer, TheCaptureDrawsEachFrameAndRecordsItsMusic) {
  NEED_GL(gl);
  auto canvas = (*gl)->canvas(160, 90);
  ASSERT_TRUE(canvas) << canvas.error();
  std::vector<std::size_t> frames;
  // The callback sees frames 0 to 182 in order, each 160 px wide, and returning an empty result
  // lets the capture go on. Frame 182 must show something.
  const auto themes = vector_tool::capture::trailer(
      *canvas, 183, [&](std::size_t f, const vellum::image::Rgba8Image& picture) -> std::expected<void, std::string> {
        frames.push_back(f);
        EXPECT_EQ(picture.width, 160u);
        if (f == 182) {
          EXPECT_TRUE(vector_tool::capture::shows_something(picture));
        }
        return {};
      });
  ASSERT_TRUE(themes) << themes.error();
  ASSERT_EQ(frames.size(), 183u);
  EXPECT_EQ(frames.back(), 182u);
  // One theme is recorded for each frame, and music_text starts with frame 0.
  EXPECT_EQ(themes->size(), 183u);
  // The boot card's music, then the title's.
  const std::string music = vector_tool::capture::music_text(*themes);
  EXPECT_TRUE(music.starts_with("0 ")) << music;
  EXPECT_NE(music.find("title"), std::string::npos) << music;
}

}  // namespace
