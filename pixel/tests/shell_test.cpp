/*
 * Runs the pixel Shell through a match and its frames. A match is started from the title, and
 * steps then carry it through the fade, the intro countdown, the fight and the knockout. The tests
 * also check which pilot sits in each seat for each mode, which kind of GPU frame each phase
 * produces, and how layer sizes follow the window. Banner drawing is compared byte for byte with
 * hud::draw_phase, and frames of every phase are saved as pictures. Tests that draw create a
 * CodeArt first.
 */
#include "zorv_pixel/shell.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art_scope.hpp"
#include "match_scope.hpp"
#include "zorv_pixel/hud.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel;
using shell::GpuFrame;
using shell::Shell;
using zorv_core::app::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_pixel_test::CodeArt;

// Phases are reached by casting 0 up to Credits. This covers every phase only while the
// enumerators run on from zero with Credits last.
constexpr int PHASES = static_cast<int>(Phase::Credits) + 1;

// Steps until the phase is reached; false after `limit` steps.
bool step_until(Shell& s, Phase phase, int limit) {
  // The limit keeps a phase that is never reached from stepping forever.
  for (int i = 0; i < limit && s.app.phase != phase; ++i) s.step();
  return s.app.phase == phase;
}

// Seat 0 is a human on device 0 and seat 1 the CPU. The match takes its world from the App's match
// setup.
TEST(PixelShell, AMatchStartsOnRequestAndTheFightFollowsTheIntro) {
  CodeArt art;
  Shell s = zorv_pixel_test::title_shell();
  ASSERT_TRUE(zorv_pixel_test::start_match(s));
  ASSERT_EQ(s.game->fighters.size(), 2u);
  EXPECT_EQ(s.game->pilots[0], game::Pilot(game::pilot::Human{0}));
  EXPECT_EQ(s.game->pilots[1], game::Pilot(game::pilot::Cpu{}));
  EXPECT_EQ(s.game->world, s.app.match_setup().area.world);
  // Once the fade is over, the intro's countdown runs down step by step.
  for (int i = 0; i < 60 && s.app.transition; ++i) s.step();
  ASSERT_EQ(s.app.phase, Phase::Intro);
  const float countdown = s.app.countdown;
  s.step();
  // During the intro each step takes exactly one game::STEP off the countdown.
  EXPECT_FLOAT_EQ(s.app.countdown, countdown - game::STEP);
  ASSERT_TRUE(step_until(s, Phase::Fighting, 100));
  const auto ticks = s.game->ticks;
  s.step();
  EXPECT_EQ(s.game->ticks, ticks + 1);
  // A second request replaces the match.
  s.game->ticks = 12345;
  // A fresh match restarts the tick count, so it drops below the value set above.
  ASSERT_TRUE(zorv_pixel_test::start_match(s));
  EXPECT_LT(s.game->ticks, 12345u);
}

// Seat 0 stays human. Seat 1 is a dummy in training and the CPU in versus mode.
TEST(PixelShell, PilotsFollowTheModeAndTheSeats) {
  Shell s = zorv_pixel_test::title_shell();
  s.app.mode = Mode::Training;
  EXPECT_EQ(s.pilot(0), game::Pilot(game::pilot::Human{0}));
  EXPECT_EQ(s.pilot(1), game::Pilot(game::pilot::Dummy{}));
  s.app.mode = Mode::VersusCpu;
  EXPECT_EQ(s.pilot(1), game::Pilot(game::pilot::Cpu{}));
}

// Without a match, every phase gives a Menu frame. With one, the expected kind is picked from
// ranges of the Phase order, so it assumes Intro..Knockout and Talk..Continue stay contiguous, and
// that the variant's alternatives stay Full, Menu, World.
TEST(PixelShell, EachPhaseGetsItsFrameKind) {
  CodeArt art;
  const view::View view = zorv_pixel_test::tiny_view();
  Shell s = zorv_pixel_test::title_shell();
  for (int p = 0; p < PHASES; ++p) {
    s.app.phase = static_cast<Phase>(p);
    EXPECT_TRUE(std::holds_alternative<GpuFrame::Menu>(s.gpu_frame(view, 64, 40).value)) << p;
  }
  s.game = zorv_pixel_test::two_fighters();
  for (int p = 0; p < PHASES; ++p) {
    const auto phase = static_cast<Phase>(p);
    s.app.phase = phase;
    const auto frame = s.gpu_frame(view, 64, 40);
    std::size_t kind = 1;  // Menu
    if (phase >= Phase::Intro && phase <= Phase::Knockout && phase != Phase::Paused) {
      kind = 2;  // World
    } else if (phase >= Phase::Talk && phase <= Phase::Continue) {
      kind = 0;  // Full
    }
    EXPECT_EQ(frame.value.index(), kind) << p;
  }
}

TEST(PixelShell, WorldFrameLayersAreSizedFromTheWindow) {
  CodeArt art;
  const view::View view = zorv_pixel_test::tiny_view();
  Shell s = zorv_pixel_test::title_shell();
  s.game = zorv_pixel_test::two_fighters();
  s.app.phase = Phase::Fighting;
  struct Case {
    std::uint32_t w, h;
    std::size_t backdrop_w, backdrop_h, front_w, front_h, hud_w, hud_h;
  };
  // The backdrop is the window divided by 4 and rounded up (1281 to 321), the front is divided by
  // 2 and rounded up (1281 to 641), and the ui stays at 320 by 176 whatever the window.
  const Case cases[] = {
      {1281, 705, 321, 177, 641, 353, 640, 352},
      {1280, 704, 320, 176, 640, 352, 640, 352},
      {320, 176, 80, 44, 160, 88, 320, 176},
  };
  for (const Case& c : cases) {
    auto frame = s.gpu_frame(view, c.w, c.h);
    const auto& world = *std::get<GpuFrame::World>(frame.value).frame;
    EXPECT_EQ(world.backdrop.width(), c.backdrop_w) << c.w;
    EXPECT_EQ(world.backdrop.height(), c.backdrop_h) << c.w;
    EXPECT_EQ(world.front.width(), c.front_w) << c.w;
    EXPECT_EQ(world.front.height(), c.front_h) << c.w;
    EXPECT_EQ(world.hud.width(), c.hud_w) << c.w;
    EXPECT_EQ(world.hud.height(), c.hud_h) << c.w;
    EXPECT_EQ(world.ui.width(), 320u);
    EXPECT_EQ(world.ui.height(), 176u);
  }
}

TEST(PixelShell, ThePhaseBannerNamesTheStageTheTrainingOrGetReady) {
  Shell s = zorv_pixel_test::title_shell();
  const auto match = zorv_pixel_test::two_fighters();
  struct Case {
    Mode mode;
    bool run;
    std::size_t start, stage;
    Phase phase;
    std::string label;
  };
  // During an arcade run the banner reads stage - start + 1 out of 12 - start, so start 3 and
  // stage 7 give 5/9. Otherwise training shows TRAINING and other modes GET READY, and the fight
  // itself shows no label.
  const Case cases[] = {
      {Mode::Arcade, true, 0, 0, Phase::Intro, "STAGE 1/12"},
      {Mode::Arcade, true, 3, 3, Phase::Intro, "STAGE 1/9"},
      {Mode::Arcade, true, 3, 7, Phase::Fighting, "STAGE 5/9"},
      {Mode::Training, false, 0, 0, Phase::Intro, "TRAINING"},
      {Mode::VersusCpu, false, 0, 0, Phase::Intro, "GET READY"},
      {Mode::Arcade, false, 0, 0, Phase::Intro, "GET READY"},
      {Mode::VersusCpu, false, 0, 0, Phase::Fighting, ""},
  };
  for (const Case& c : cases) {
    s.app.mode = c.mode;
    // The run is cleared for each case so that the previous case's character does not carry over.
    s.app.arcade_kind.reset();
    if (c.run) s.app.arcade_kind = CharacterKind::Dusko;
    s.app.arcade_start = c.start;
    s.app.arcade_stage = c.stage;
    s.app.phase = c.phase;
    s.app.countdown = 1.2f;
    renderer::Canvas got(320, 176), want(320, 176);
    s.draw_phase(got, match);
    hud::draw_phase(want, match, c.phase, 1.2f, c.label);
    EXPECT_TRUE(std::ranges::equal(got.bytes(), want.bytes())) << c.label;
  }
}

TEST(PixelShell, OneSettleIsFortySteps) {
  Shell s = zorv_pixel_test::title_shell();
  // Forty steps of 1/60 s each, so the clock reaches 40/60.
  s.settle();
  EXPECT_NEAR(s.time, 40.0f / 60.0f, 1e-5f);
  // Scripted runs get empty devices made on first use.
  EXPECT_FALSE(s.app.scripted);
  // The first call to devices() switches the App to scripted.
  EXPECT_TRUE(s.devices().keys.empty());
  EXPECT_TRUE(s.app.scripted);
}

TEST(PixelShell, LeavingTheKnockoutClearsWhatFliesAround) {
  CodeArt art;
  Shell s = zorv_pixel_test::title_shell();
  ASSERT_TRUE(zorv_pixel_test::start_match(s));
  ASSERT_TRUE(step_until(s, Phase::Fighting, 100));
  // One step turns the knockout request into the Knockout phase, with a 3.2 s countdown and seat 0
  // as the winner.
  s.game->start_knockout(0, 1);
  s.step();
  ASSERT_EQ(s.app.phase, Phase::Knockout);
  EXPECT_FLOAT_EQ(s.app.countdown, 3.2f);
  EXPECT_EQ(s.app.winner, 0u);
  // The knockout goes on stepping the match while it lasts.
  s.game->projectiles.push_back({});
  s.game->projectiles.back().life = 5.0f;
  const auto ticks = s.game->ticks;
  s.step();
  EXPECT_EQ(s.game->ticks, ticks + 1);
  EXPECT_FALSE(s.game->projectiles.empty());
  // A countdown this small runs out on the next step.
  s.app.countdown = 0.001f;
  s.game->projectiles.push_back({});
  s.game->projectiles.back().life = 5.0f;
  s.step();
  // The App moves on through a fade, and the leftovers go at its start.
  EXPECT_TRUE(s.app.phase != Phase::Knockout || s.app.transition);
  EXPECT_TRUE(s.game->projectiles.empty());
  EXPECT_TRUE(s.game->effects.empty());
  EXPECT_TRUE(s.game->pickups.items.empty());
}

// Frames of every phase with a match that has run for a while, written as
// pictures; the menu frames are the menu colour around the interface, and
// the overlays show the world reduced to the interface frame.
TEST(PixelShell, DrawsAFrameOfEveryPhase) {
  CodeArt art;
  const view::View view = zorv_pixel_test::tiny_view();
  Shell s = zorv_pixel_test::title_shell();
  // Before any match exists the title frame is still drawn, with the menu colour reaching both far
  // corners.
  const auto menu = s.draw_sized(view, 1280, 704);
  EXPECT_EQ(menu.at(0, 0), shell::MENU_COLOUR);
  EXPECT_EQ(menu.at(1279, 703), shell::MENU_COLOUR);
  zorv_pixel_dev::save_canvas("shell/no-match-title", menu);

  ASSERT_TRUE(zorv_pixel_test::start_match(s));
  ASSERT_TRUE(step_until(s, Phase::Fighting, 100));
  // 240 more steps give the match some history to draw in every phase.
  for (int i = 0; i < 240; ++i) s.step();
  const Phase fought = s.app.phase;
  for (int p = 0; p < PHASES; ++p) {
    s.app.phase = static_cast<Phase>(p);
    const auto frame = s.draw_sized(view, 1280, 704);
    ASSERT_EQ(frame.width(), 1280u);
    ASSERT_EQ(frame.height(), 704u);
    char name[64];
    // Zero-padded so the saved files sort in phase order.
    std::snprintf(name, sizeof name, "shell/phase-%02d", p);
    zorv_pixel_dev::save_canvas(name, frame);
    if (s.app.phase == Phase::Paused) {
      // Reduced to 320 x 176 and enlarged 4 times: whole 4 x 4 blocks.
      for (std::int32_t y = 0; y < 704; y += 52) {
        for (std::int32_t x = 0; x < 1280; x += 36) {
          // x and y are multiples of 4 (steps of 36 and 52), so x | 3 and y | 3 land on the far
          // corner of the same 4 by 4 block: for x = 36, that is 39.
          EXPECT_EQ(frame.at(x, y), frame.at(x | 3, y | 3)) << x << "," << y;
        }
      }
    }
  }
  // The phase reached by fighting is put back before the frame is drawn at the interface's own
  // size.
  s.app.phase = fought;
  zorv_pixel_dev::save_canvas("shell/fight-320", s.draw(view));
}

}  // namespace
