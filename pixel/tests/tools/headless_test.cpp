/*
 * Tests the headless side of the pixel game. It checks the fixed scripted input for one fighter,
 * runs that script through a two-fighter match, checks the phase a headless Shell starts in, and
 * walks the menus while saving a picture of each screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_scope.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_pixel/game.hpp"
#include "zorv_pixel/shell.hpp"
#include "zorv_pixel/trailer.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using zorv_core::flow::Phase;
using zorv_pixel::shell::Shell;

// Right is held on every tick. Attack is held for ticks 40 to 43 and jump for ticks 80 to 91, and
// nothing else is pressed afterwards, even at tick 100000.
TEST(PixelScriptedInput, HoldsRightWithOneAttackAndOneJump) {
  struct Case {
    std::size_t tick;
    bool attack;
    bool jump;
  };
  const Case cases[] = {{0, false, false},  {39, false, false}, {40, true, false}, {43, true, false},
                        {44, false, false}, {79, false, false}, {80, false, true}, {91, false, true},
                        {92, false, false}, {100000, false, false}};
  for (const Case& c : cases) {
    zorv_core::intent::Keys want;
    want.right = true;
    want.attack = c.attack;
    want.jump = c.jump;
    EXPECT_EQ(zorv_pixel::game::scripted_input(c.tick), want) << c.tick;
  }
}

// Only the first fighter is scripted; the second fighter's held keys stay empty. After 44 ticks
// the player must have moved more than one unit right.
TEST(PixelScriptedInput, RunScriptPressesOnEdgesAndMovesThePlayerRight) {
  auto game = zorv_pixel_test::two_fighters();
  const float x0 = game.fighters[0].mover.pos.x;
  game.run_script(44);
  EXPECT_EQ(game.ticks, 44u);
  // The last step's keys are remembered as the previous ones of the next.
  EXPECT_EQ(game.held_keys[0], zorv_pixel::game::scripted_input(43));
  EXPECT_EQ(game.held_keys[1], zorv_core::intent::Keys{});
  EXPECT_GT(game.fighters[0].mover.pos.x, x0 + 1.0f);
}

// Both constructors start at Boot with no match and time zero. The scripted one has an input
// source with no buttons or keys queued, and the keyboard one has no script at all.
TEST(PixelHeadlessShell, StartsAtBootWithoutAMatchOnScriptedOrKeyboardInput) {
  Shell scripted = Shell::headless(zorv_pixel_test::training_level());
  EXPECT_EQ(scripted.app.phase, Phase::Boot);
  EXPECT_FALSE(scripted.game.has_value());
  EXPECT_EQ(scripted.time, 0.0f);
  ASSERT_TRUE(scripted.app.scripted.has_value());
  EXPECT_TRUE(scripted.app.scripted->buttons.empty());
  EXPECT_TRUE(scripted.app.scripted->keys.empty());

  Shell keyboard = Shell::headless_keyboard(zorv_pixel_test::training_level());
  EXPECT_FALSE(keyboard.app.scripted.has_value());
  EXPECT_EQ(keyboard.app.phase, Phase::Boot);
}

// The seven stops, each the screen it is named for; the pictures are
// written for a person to look at.
TEST(PixelHeadlessShell, WalkthroughStopsAtItsSevenScreens) {
  Shell shell = Shell::headless(zorv_pixel_test::training_level());
  const auto view = zorv_pixel::trailer::code_art_view();
  std::vector<Phase> phases;
  // walkthrough returns (name, picture) pairs in visiting order, each drawn at the requested
  // 640x352. It leaves the shell in Settings, its last stop.
  const auto stops = shell.walkthrough(view, 640, 352);
  const std::vector<std::string> names{"boot", "title", "lobby", "world-select", "match", "pause", "settings"};
  ASSERT_EQ(stops.size(), names.size());
  for (std::size_t i = 0; i < stops.size(); ++i) {
    EXPECT_EQ(stops[i].first, names[i]);
    EXPECT_EQ(stops[i].second.width(), 640u);
    EXPECT_EQ(stops[i].second.height(), 352u);
    zorv_pixel_dev::save_canvas("tools/walk-" + stops[i].first, stops[i].second);
  }
  EXPECT_EQ(shell.app.phase, Phase::Settings);
}

}  // namespace
