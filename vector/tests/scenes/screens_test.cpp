// The menu walk: each named screen reaches its phase in its number of steps.

#include "zorv_vector/scenes/screens.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "zorv_core/app.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_vector/scenes.hpp"

namespace {

namespace screens = zorv_vector::scenes::screens;
using screens::Game;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;

// One tick in seconds; a fresh Game's clock starts at 0, so clock / STEP is the number of steps
// run.
constexpr float STEP = zorv_core::app::STEP;

// Each screen is driven from a fresh Game and must end in its phase with no transition still
// pending. Several names share a phase; for example, fight-call and boss-intro both end in Intro.
TEST(ScreenWalk, EveryScreenReachesItsPhase) {
  struct Case {
    std::string_view name;
    Phase phase;
  };
  const Case cases[] = {
      {"hud", Phase::Fighting},
      {"watch-hud", Phase::Fighting},
      {"watch-verdict", Phase::Verdict},
      {"boot", Phase::Boot},
      {"title", Phase::Title},
      {"title-selected", Phase::Title},
      {"settings", Phase::Settings},
      {"settings-pad", Phase::Settings},
      {"lobby", Phase::Lobby},
      {"lobby-cpu-host", Phase::Lobby},
      {"character-select", Phase::CharacterSelect},
      {"character-select-cpu", Phase::CharacterSelect},
      {"world-select", Phase::WorldSelect},
      {"world-select-versus", Phase::WorldSelect},
      {"world-select-ember", Phase::WorldSelect},
      {"intro", Phase::Intro},
      {"fight-call", Phase::Intro},
      {"pause", Phase::Paused},
      {"results", Phase::Results},
      {"continue", Phase::Continue},
      {"ending", Phase::Ending},
      {"credits", Phase::Credits},
      {"talk", Phase::Talk},
      {"talk-boss", Phase::Talk},
      {"gag-studio", Phase::Gag},
      {"boss-intro", Phase::Intro},
      {"world-ember-throne", Phase::Fighting},
  };
  for (const Case& c : cases) {
    Game g = Game::silent();
    ASSERT_TRUE(screens::drive(g, c.name)) << c.name;
    EXPECT_EQ(g.app.phase, c.phase) << c.name;
    EXPECT_FALSE(g.app.transition.has_value()) << c.name;
  }
}

// The counts show screens building on one another. title-hover is title's 40 steps plus 2, wipe
// adds 2 more, and settings is 40 + 42 + three moves of 2 + 2 = 90. gag-turbo totals 240.
TEST(ScreenWalk, ScreensRunTheirNumberOfSteps) {
  struct Case {
    std::string_view name;
    long steps;
  };
  const Case cases[] = {
      {"boot", 20},
      {"title", 40},
      {"title-hover", 40 + 2},
      {"wipe", 40 + 2 + 2},
      {"settings", 40 + 42 + 3 * 2 + 2},
      {"credits", 400},
      {"gag-turbo", 2 + 1 + 1 + 236},
      {"ending", 140},
  };
  for (const Case& c : cases) {
    Game g = Game::silent();
    ASSERT_TRUE(screens::drive(g, c.name)) << c.name;
    EXPECT_EQ(std::lround(g.clock / STEP), c.steps) << c.name;
  }
}

TEST(ScreenWalk, ThePointerAndTheMenuLandOnTheirRows) {
  Game hover = Game::silent();
  ASSERT_TRUE(screens::drive(hover, "title-hover"));
  ASSERT_TRUE(hover.app.pointer.has_value());
  // (430, 550) is the fifth entry of the title_hover rows checked below, the row whose menu entry
  // is Settings.
  EXPECT_EQ(*hover.app.pointer, (std::pair{430.0f, 550.0f}));
  EXPECT_EQ(hover.app.menu_row, *zorv_core::flow::title_row("Settings"));

  const screens::Point rows[] = {{450.0f, 378.0f}, {830.0f, 378.0f}, {460.0f, 474.0f}, {820.0f, 474.0f},
                                 {430.0f, 550.0f}, {640.0f, 550.0f}, {850.0f, 550.0f}};
  for (std::size_t r = 0; r < std::size(rows); ++r) EXPECT_EQ(screens::title_hover(r), rows[r]) << r;

  // The fighter a character-select screen is named for is under the cursor.
  const std::pair<std::string_view, CharacterKind> picks[] = {
      {"character-select", CharacterKind::Dusko},
      {"character-select-pelton", CharacterKind::Pelton},
      {"character-select-umbrak", CharacterKind::Umbrak},
      {"character-select-tamble", CharacterKind::Tamble},
  };
  // Each named pick leaves both the player's kind and the cursor on that fighter. The cursor index
  // is the kind's enum value.
  for (const auto& [name, kind] : picks) {
    Game g = Game::silent();
    ASSERT_TRUE(screens::drive(g, name)) << name;
    EXPECT_EQ(g.app.player_kind, kind) << name;
    EXPECT_EQ(g.app.cursor, static_cast<std::size_t>(kind)) << name;
  }

  // Past the rival's pick, on the ember world's first area.
  Game ember = Game::silent();
  ASSERT_TRUE(screens::drive(ember, "world-select-ember"));
  EXPECT_EQ(ember.app.menu_row, 3u);
  EXPECT_EQ(ember.app.area.area, 0u);

  Game howto = Game::silent();
  ASSERT_TRUE(screens::drive(howto, "title-hover-howto"));
  EXPECT_EQ(howto.app.menu_row, 3u);

  Game pad = Game::silent();
  ASSERT_TRUE(screens::drive(pad, "settings-pad"));
  EXPECT_TRUE(pad.app.last_poll.pad_active);
  EXPECT_EQ(pad.app.menu_row, 3u);  // three rows down from the first
}

// Each match moment sets fixed figures. For example, results leaves seat 0 as winner with 212
// damage dealt, a best combo of 3 for seat 1, and the second fighter at 0 hp.
TEST(ScreenWalk, MatchMomentsSetTheirNumbers) {
  Game hud = Game::silent();
  ASSERT_TRUE(screens::drive(hud, "hud-combo"));
  EXPECT_EQ(hud.fighters[0].energy, 100.0f);
  EXPECT_EQ(hud.fighters[0].emeralds, 3);
  EXPECT_EQ(hud.app.combo[0], 7u);

  Game results = Game::silent();
  ASSERT_TRUE(screens::drive(results, "results"));
  EXPECT_EQ(results.app.winner, 0u);
  EXPECT_EQ(results.app.damage[0], 212.0f);
  EXPECT_EQ(results.app.best_combo[1], 3u);
  EXPECT_EQ(results.fighters[1].hp, 0.0f);

  Game verdict = Game::silent();
  ASSERT_TRUE(screens::drive(verdict, "watch-verdict"));
  EXPECT_EQ(verdict.app.mode, Mode::LocalParty);
  EXPECT_EQ(verdict.app.spectate.wins[0], 7);  // the knockout added its round
  EXPECT_EQ(verdict.app.spectate.camera, 2);

  Game talk = Game::silent();
  ASSERT_TRUE(screens::drive(talk, "talk-kestri"));
  ASSERT_TRUE(talk.app.talk.has_value());
  EXPECT_TRUE(talk.app.talk->finished());

  Game boss = Game::silent();
  // boss-telegraph must leave the boss in a state that boss_telegraphing reports as true.
  ASSERT_TRUE(screens::drive(boss, "boss-telegraph"));
  EXPECT_TRUE(screens::boss_telegraphing(boss));
}

// screens::drive refuses fight and stage scenes, the empty name and upper-case names. For each
// refused name it leaves the phase as it was and the clock at 0.
TEST(ScreenWalk, FightScenesAreNotScreens) {
  for (const std::string_view name : {"jab", "stage-kill", "jab-close", "", "HUD"}) {
    Game g = Game::silent();
    const auto phase = g.app.phase;
    EXPECT_FALSE(screens::drive(g, name)) << name;
    EXPECT_EQ(g.app.phase, phase);
    EXPECT_EQ(g.clock, 0.0f);
  }
}

}  // namespace
