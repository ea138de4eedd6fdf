#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "support/app_driver.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/roster.hpp"

// The whole application flow, headless: scripted keys walk an App from the
// start card through an arcade run to the credits, then set up a local party
// with players, a watched party of computers and a training match. The
// matches themselves are stood in for: the test counts the intro down, lets
// the fight run a little with the statistics, and decides each knockout.
namespace {

using app_driver::Driver;
using app_driver::Ids;
using control_scheme::key::Key;
using zorv_core::app::FrameStart;
using zorv_core::app::MatchSetup;
using zorv_core::app::STEP;
using zorv_core::app::Vitals;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_core::world::AreaRef;

constexpr int FIGHT_STEPS = 20;
constexpr float KNOCKOUT_WAIT = 1.0f;

// The front-end's match work, reduced to what the App sees of it.
struct Matches {
  zorv_core::app::App* app = nullptr;
  std::vector<MatchSetup> setups;
  std::vector<bool> boss;
  std::size_t next_winner = 0;  // the test's decision for the match running
  int fought = 0;
  std::array<float, 4> hp{};

  void operator()(const FrameStart& out) {
    auto& a = *app;
    if (out.set_up) {
      setups.push_back(a.match_setup());
      boss.push_back(a.boss_fight());
      hp = {100.0f, 100.0f, 100.0f, 100.0f};
      a.reset_stats(std::span(hp).first(setups.back().kinds.size()));
      fought = 0;
    }
    if (out.no_match_step) return;
    switch (a.phase) {
      case Phase::Intro:
        a.countdown -= STEP;
        if (a.countdown <= 0.0f) a.switch_to(Phase::Fighting);
        break;
      case Phase::Fighting: {
        // The loser takes a blow every few steps.
        const std::size_t loser = next_winner == 0 ? 1 : 0;
        if (fought % 5 == 0) hp[loser] -= 10.0f;
        std::vector<Vitals> vitals;
        for (std::size_t i = 0; i < setups.back().kinds.size(); ++i) vitals.push_back({i == 0 ? 1u : 0u, hp[i], false});
        a.track_stats(STEP, vitals);
        if (++fought == FIGHT_STEPS) {
          a.winner = next_winner;
          a.countdown = KNOCKOUT_WAIT;
          a.switch_to(Phase::Knockout);
        }
        break;
      }
      case Phase::Knockout: a.advance_knockout(STEP, a.player_intent().any_strike); break;
      default: break;
    }
  }
};

struct Walk : Driver {
  Matches matches;

  Walk() {
    matches.app = &app;
    front_end = [this](const FrameStart& out) { matches(out); };
  }

  // Steps until the phase is `phase` and no fade runs.
  void until(Phase phase, int limit = 3000) {
    for (int i = 0; i < limit && (app.phase != phase || app.transition); ++i) step();
    ASSERT_EQ(app.phase, phase);
    ASSERT_FALSE(app.transition);
  }
};

TEST(Walkthrough, FromTheStartCardThroughAnArcadeRunToTheCredits) {
  Walk w;
  auto& app = w.app;
  ASSERT_EQ(app.phase, Phase::Boot);
  w.step();
  w.tap(Key::Enter);
  EXPECT_EQ(app.phase, Phase::Gag);
  w.tap(Key::KeyJ);  // any press cuts the brand card short
  w.until(Phase::Title);
  EXPECT_TRUE(app.save.booted);
  w.sounds();

  // Title "Arcade", Pelton, world 0.
  w.tap(Key::Enter);
  w.until(Phase::CharacterSelect);
  w.tap(Key::KeyD);
  w.tap(Key::Enter);
  w.until(Phase::WorldSelect);
  w.tap(Key::Enter);
  w.until(Phase::Talk);
  const Ids heard = w.sounds();
  const Ids presses{42, 39, 38, 42, 39, 42, 39};
  ASSERT_GE(heard.size(), presses.size());
  EXPECT_EQ(Ids(heard.begin(), heard.begin() + presses.size()), presses);
  EXPECT_EQ(app.arcade_kind, CharacterKind::Pelton);

  for (std::size_t stage = 0; stage < zorv_core::arcade::STAGE_COUNT; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ASSERT_EQ(app.phase, Phase::Talk);
    ASSERT_EQ(app.arcade_stage, stage);
    const auto line = zorv_core::arcade::talk_line(CharacterKind::Pelton, stage, 0);
    ASSERT_TRUE(app.talk);
    EXPECT_EQ(app.talk->line.text, line.text);
    EXPECT_EQ(app.talk->speaker, line.speaker);
    const MatchSetup& setup = w.matches.setups.back();
    EXPECT_EQ(setup.kinds, (std::vector<CharacterKind>{CharacterKind::Pelton,
                                                       zorv_core::arcade::opponent(CharacterKind::Pelton, stage)}));
    EXPECT_EQ(setup.area, zorv_core::arcade::LADDER[stage].area_ref());
    EXPECT_EQ(w.matches.boss.back(), stage == 11);

    if (stage == 7) {
      // This line is left to run out by itself.
      for (int i = 0; i < 600 && app.phase == Phase::Talk; ++i) w.step();
    } else {
      w.tap(Key::Enter);  // the whole line at once
      w.tap(Key::Enter);  // on to the intro
    }
    ASSERT_EQ(app.phase, Phase::Intro);

    // The fifth stage is lost once: the continue retries it.
    w.matches.next_winner = stage == 4 ? 1 : 0;
    if (stage == 4) {
      w.until(Phase::Continue);
      EXPECT_EQ(app.continues, 1u);
      w.matches.next_winner = 0;
      const std::size_t setups = w.matches.setups.size();
      w.tap(Key::Enter);
      w.until(Phase::Intro);
      // The retry sets the same match up again.
      ASSERT_EQ(w.matches.setups.size(), setups + 1);
      EXPECT_EQ(w.matches.setups.back(), w.matches.setups[setups - 1]);
    }
    if (stage == 9) {
      // A strike skips the knockout wait.
      for (int i = 0; i < 600 && app.phase != Phase::Knockout; ++i) w.step();
      w.step();
      w.hold(Key::KeyJ);
      w.step();
      w.release(Key::KeyJ);
      ASSERT_TRUE(app.transition);
      EXPECT_GT(app.countdown, 0.0f);
    }
    w.until(Phase::Results);
    EXPECT_EQ(app.save.wins, stage + 1);
    EXPECT_EQ(app.save.best_step, stage + 1);
    EXPECT_GT(app.damage[0], 0.0f);
    w.tap(Key::Enter);
    if (stage < 11) w.until(Phase::Talk);
  }

  EXPECT_EQ(app.save.stars, (std::array<std::uint32_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(app.save.clears, 1u);
  EXPECT_EQ(app.continues, 1u);
  w.until(Phase::Ending);
  // The ending moves on by itself after 12 s, the credits on a press.
  w.until(Phase::Credits, 800);
  w.step();
  w.tap(Key::Enter);
  w.until(Phase::Title);
  EXPECT_FALSE(app.arcade_kind);
}

TEST(Walkthrough, PartyAndTrainingMatchesAreSetUp) {
  Walk w;
  auto& app = w.app;
  app.phase = Phase::Title;
  app.area = {0, 0};
  w.step();

  // "Versus": the keyboard seat and the arrows seat join, ready and start.
  w.tap(Key::KeyD);
  EXPECT_EQ(app.menu_row, 1u);
  w.tap(Key::Enter);
  w.until(Phase::Lobby);
  EXPECT_EQ(app.mode, Mode::LocalParty);
  w.sounds();
  for (const Key k : {Key::KeyJ, Key::Enter, Key::KeyJ, Key::Enter}) w.tap(k);
  EXPECT_EQ(w.sounds(), (Ids{39, 39, 39, 39}));
  w.tap(Key::KeyJ);
  ASSERT_TRUE(app.transition);
  EXPECT_EQ(app.party.count, 2u);
  EXPECT_EQ(app.party.entries[1].control, zorv_core::lobby::Control::human(4));
  w.until(Phase::WorldSelect);
  w.tap(Key::KeyS);
  w.tap(Key::KeyD);
  w.tap(Key::Enter);
  w.until(Phase::Intro);
  const MatchSetup& party = w.matches.setups.back();
  EXPECT_EQ(party.kinds, (std::vector<CharacterKind>{CharacterKind::Dusko, CharacterKind::Pelton}));
  EXPECT_EQ(party.area, (AreaRef{1, 1}));
  EXPECT_EQ(party.level, app.save.settings.difficulty);
  EXPECT_FALSE(app.spectating());
  w.matches.next_winner = 1;
  w.until(Phase::Results);
  EXPECT_EQ(app.music_theme(0), zorv_core::audio::library::MusicTheme::Lose);
  w.tap(Key::KeyS);
  w.tap(Key::Enter);
  w.until(Phase::Title);

  // "Versus" again, this time watched: the player adds a computer, hands
  // the seat to a computer and starts; the computers fight three rounds.
  w.tap(Key::KeyD);
  w.tap(Key::Enter);
  w.until(Phase::Lobby);
  EXPECT_TRUE(app.lobby.slots.empty());
  for (const Key k : {Key::KeyJ, Key::KeyK, Key::KeyL, Key::KeyJ}) w.tap(k);
  w.until(Phase::WorldSelect);
  EXPECT_TRUE(app.spectating());
  w.tap(Key::Enter);
  w.matches.next_winner = 0;
  w.until(Phase::Verdict, 3000);
  EXPECT_EQ(app.spectate.wins, (std::array<std::uint8_t, 2>{3, 0}));
  EXPECT_EQ(w.matches.setups.size(), 4u);  // the party's match, then three rounds
  w.tap(Key::Escape);
  w.until(Phase::Title);

  // "Training": the player and a chosen rival.
  w.tap(Key::KeyS);
  EXPECT_EQ(app.menu_row, 2u);
  w.tap(Key::Enter);
  w.until(Phase::CharacterSelect);
  EXPECT_EQ(app.mode, Mode::Training);
  w.tap(Key::KeyA);  // from Dusko to Umbrak, wrapping in the row
  w.tap(Key::Enter);
  EXPECT_TRUE(app.choosing_rival);
  EXPECT_EQ(app.rival, CharacterKind::TurboMechaKestri);
  w.tap(Key::KeyA);  // on to Tamble
  w.tap(Key::Enter);
  w.until(Phase::WorldSelect);
  w.tap(Key::Enter);
  w.until(Phase::Intro);
  const MatchSetup& training = w.matches.setups.back();
  EXPECT_EQ(training.kinds, (std::vector<CharacterKind>{CharacterKind::Umbrak, CharacterKind::Tamble}));
  EXPECT_EQ(training.hazards, app.save.settings.hazards);
}

}  // namespace
