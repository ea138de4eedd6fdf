/*
 * Tests how App turns its mode, arcade run and saved settings into a MatchSetup, and what happens
 * around a match: per-fighter damage and combo statistics, the knockout wait and its hand-off to
 * results, verdict or continue, saved arcade progress, theme choice and the music commands sent at
 * frame end. Most tests build an App with App::silent(), set public fields, call one method, then
 * check fields, the pending transition or the drained audio commands. Tests that need persistence
 * build App over a Store in a TempFolder and reload it to see what was written.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/app_driver.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/trailer.hpp"

namespace {

using app_driver::Ids;
using app_driver::TempFolder;
using zorv_core::app::App;
using zorv_core::app::MatchSetup;
using zorv_core::app::STEP;
using zorv_core::app::Vitals;
using zorv_core::audio::library::MusicTheme;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::lobby::Control;
using zorv_core::options::Hazards;
using zorv_core::options::PickupRate;
using zorv_core::roster::CharacterKind;
using zorv_core::world::AreaRef;

using K = CharacterKind;

// ---- Set-up ----

TEST(MatchSetUp, EachModeGetsItsFightersAreaRulesAndLevel) {
  // One expectation row: the App inputs (mode, optional run kind, stage, player, optional rival,
  // difficulty) and the expected fighter kinds, area and level; rules_from_settings says whether
  // hazards and pickups should follow the saved Off and Few or the fixed All and Normal.
  struct Case {
    Mode mode;
    std::optional<K> arcade;
    std::size_t stage;
    K player;
    std::optional<K> rival;
    std::uint8_t difficulty;
    std::vector<K> kinds;
    AreaRef area;
    std::uint8_t level;
    bool rules_from_settings;
  };
  // With a run in Arcade, the fighters are the run kind against a stage opponent, and area and
  // level come from the stage, so app.area and player_kind are ignored (row 2: run Vorsk beats
  // player Dusko). Otherwise the player, rival, app.area {2, 3} and difficulty are used. A missing
  // rival, or one equal to the player, becomes TurboMechaKestri, or Dusko when the player is
  // TurboMechaKestri. Example: stage 3 at difficulty 4 gives level 3.
  const Case cases[] = {
      {Mode::Arcade, K::Dusko, 0, K::Dusko, std::nullopt, 1, {K::Dusko, K::TurboMechaKestri}, {0, 0}, 1, false},
      {Mode::Arcade, K::Vorsk, 11, K::Dusko, std::nullopt, 5, {K::Vorsk, K::TurboMechaKestri}, {3, 2}, 5, false},
      {Mode::Arcade, K::Pelton, 5, K::Pelton, std::nullopt, 3, {K::Pelton, K::TurboMechaKestri}, {1, 2}, 3, false},
      // The stage rival is the player's own kind.
      {Mode::Arcade, K::Kestri, 3, K::Kestri, std::nullopt, 2, {K::Kestri, K::TurboMechaKestri}, {1, 0}, 1, false},
      {Mode::Arcade, K::TurboMechaKestri, 3, K::Dusko, std::nullopt, 4, {K::TurboMechaKestri, K::Kestri}, {1, 0}, 3, false},
      {Mode::Arcade, K::TurboMechaKestri, 6, K::Dusko, std::nullopt, 4, {K::TurboMechaKestri, K::Dusko}, {2, 0}, 4, false},
      // No run yet: an ordinary match, but under the arcade's rules.
      {Mode::Arcade, std::nullopt, 9, K::Umbrak, K::Gravok, 2, {K::Umbrak, K::Gravok}, {2, 3}, 2, false},
      {Mode::VersusCpu, std::nullopt, 0, K::Tamble, K::Tamble, 4, {K::Tamble, K::TurboMechaKestri}, {2, 3}, 4, true},
      {Mode::VersusCpu, std::nullopt, 0, K::TurboMechaKestri, std::nullopt, 4, {K::TurboMechaKestri, K::Dusko}, {2, 3}, 4, true},
      {Mode::Training, K::Dusko, 4, K::Gravok, K::Pelton, 1, {K::Gravok, K::Pelton}, {2, 3}, 1, true},
  };
  // A fresh App per row keeps rows independent; app.area is fixed at {2, 3} so the arcade rows
  // show when the stage overrides it.
  for (const auto& c : cases) {
    App app = App::silent();
    app.mode = c.mode;
    app.arcade_kind = c.arcade;
    app.arcade_stage = c.stage;
    app.player_kind = c.player;
    app.rival = c.rival;
    app.area = {2, 3};
    app.save.settings.difficulty = c.difficulty;
    app.save.settings.hazards = Hazards::Off;
    app.save.settings.pickups = PickupRate::Few;
    const MatchSetup got = app.match_setup();
    const auto label = std::string(zorv_core::flow::label(c.mode)) + " stage " + std::to_string(c.stage);
    EXPECT_EQ(got.kinds, c.kinds) << label;
    EXPECT_EQ(got.area, c.area) << label;
    EXPECT_EQ(got.level, c.level) << label;
    // Every Arcade row, with or without a run, expects All hazards and Normal pickups even though
    // the settings say Off and Few.
    EXPECT_EQ(got.hazards, c.rules_from_settings ? Hazards::Off : Hazards::All) << label;
    EXPECT_EQ(got.pickups, c.rules_from_settings ? PickupRate::Few : PickupRate::Normal) << label;
  }

  // A local party: its counted entries in order, the chosen area.
  App party = App::silent();
  party.mode = Mode::LocalParty;
  party.area = {1, 3};
  party.save.settings.difficulty = 2;
  // Only entry 2 is filled here; entries 0 and 1 keep their defaults, which the expected kinds
  // show as Dusko and TurboMechaKestri.
  party.party.entries[2] = {Control::cpu(), K::Umbrak};
  party.party.count = 3;
  const MatchSetup got = party.match_setup();
  EXPECT_EQ(got.kinds, (std::vector<K>{K::Dusko, K::TurboMechaKestri, K::Umbrak}));
  EXPECT_EQ(got.area, (AreaRef{1, 3}));
  EXPECT_EQ(got.level, 2);
  // The count, not which entries are filled, bounds the list: zero gives no fighters.
  party.party.count = 0;
  EXPECT_TRUE(party.match_setup().kinds.empty());
}

// boss_fight is true only when all three hold: Arcade mode, a Gravok run and stage 11. Stage 10, a
// TurboMechaKestri run, no run, or VersusCpu each make it false.
TEST(MatchSetUp, BossFightOnlyOnTheLastStageAgainstTheBoss) {
  App app = App::silent();
  app.mode = Mode::Arcade;
  app.arcade_kind = K::Gravok;
  app.arcade_stage = 11;
  EXPECT_TRUE(app.boss_fight());
  app.arcade_stage = 10;
  EXPECT_FALSE(app.boss_fight());
  app.arcade_stage = 11;
  app.arcade_kind = K::TurboMechaKestri;
  EXPECT_FALSE(app.boss_fight());
  app.arcade_kind.reset();
  EXPECT_FALSE(app.boss_fight());
  app.arcade_kind = K::Gravok;
  app.mode = Mode::VersusCpu;
  EXPECT_FALSE(app.boss_fight());
}

// ---- Statistics ----

TEST(MatchStats, DamageAndCombosGoToTheRivalsSlot) {
  App app = App::silent();
  app.damage = {9, 9, 9, 9};
  app.best_combo = {9, 9, 9, 9};
  app.match_clock = 5.0f;
  const std::array<float, 2> hps{100.0f, 80.0f};
  // reset_stats must zero damage, combos and the clock and seed last_hp from the given hit points,
  // padding the unused slots of the four with 0.
  app.reset_stats(hps);
  EXPECT_EQ(app.damage, (std::array<float, 4>{}));
  EXPECT_EQ(app.best_combo, (std::array<std::uint32_t, 4>{}));
  EXPECT_EQ(app.last_hp, (std::array<float, 4>{100.0f, 80.0f, 0.0f, 0.0f}));
  EXPECT_EQ(app.match_clock, 0.0f);

  // Fighter 1 takes three hits from fighter 0 without recovering, then
  // recovers, then takes one more.
  struct Step {
    float hp1;
    bool free1;
  };
  const Step steps[] = {{70.0f, true}, {60.0f, false}, {50.0f, false}, {50.0f, true}, {45.0f, true}};
  for (const auto& s : steps) {
    const Vitals v[] = {{1, 100.0f, true}, {0, s.hp1, s.free1}};
    app.track_stats(STEP, v);
  }
  // Fighter 1 starts from 80, so the drops 10, 10, 10, 0 and 5 sum to 35 and are credited to its
  // rival's slot 0. The three hits before it is free again give best_combo 3, and the single hit
  // after recovering leaves combo at 1.
  EXPECT_FLOAT_EQ(app.damage[0], 35.0f);
  EXPECT_EQ(app.best_combo[0], 3u);
  EXPECT_EQ(app.combo[0], 1u);
  EXPECT_EQ(app.damage[1], 0.0f);
  // The clock grows by the passed step on each of the five calls.
  EXPECT_FLOAT_EQ(app.match_clock, 5 * STEP);

  // A drop of exactly 0.01 is no hit; a rival beyond the fighters counts
  // for the last slot.
  App edge = App::silent();
  const std::array<float, 2> start{0.01f, 1.0f};
  edge.reset_stats(start);
  // Fighter 0 falls from 0.01 to 0.0, a drop of exactly 0.01, so it is not a hit; fighter 1's drop
  // of 0.5 goes to slot 0.
  const Vitals v[] = {{7, 0.0f, true}, {0, 0.5f, true}};
  edge.track_stats(STEP, v);
  EXPECT_EQ(edge.damage, (std::array<float, 4>{0.5f, 0.0f, 0.0f, 0.0f}));
  // Fighter 0 now falls 1.0 from the 0.0 stored last tick; its rival index 7 lies past the two
  // fighters and is clamped to slot 1.
  const Vitals w[] = {{7, -1.0f, true}, {0, 0.5f, true}};
  edge.track_stats(STEP, w);
  EXPECT_EQ(edge.damage, (std::array<float, 4>{0.5f, 1.0f, 0.0f, 0.0f}));

  // Without fighters only the clock runs.
  App none = App::silent();
  // An empty fighter span still advances the clock by the step.
  none.track_stats(0.5f, {});
  EXPECT_EQ(none.match_clock, 0.5f);
}

// ---- Knockout ----

App in_knockout(Mode mode) {
  App app = App::silent();
  app.phase = Phase::Knockout;
  app.mode = mode;
  return app;
}

TEST(MatchKnockout, TheWaitRunsOutOrIsSkipped) {
  App app = in_knockout(Mode::VersusCpu);
  // Two steps of wait: the first advance leaves one step, the second reaches zero and starts the
  // fade to Results.
  app.countdown = 2.0f * STEP;
  app.advance_knockout(STEP, false);
  EXPECT_FALSE(app.transition);
  app.advance_knockout(STEP, false);
  ASSERT_TRUE(app.transition);
  EXPECT_EQ(app.transition->to, Phase::Results);

  App skipped = in_knockout(Mode::VersusCpu);
  skipped.countdown = 3.0f;
  // Skip ends the wait at once even with 3 seconds left.
  skipped.advance_knockout(STEP, true);
  EXPECT_TRUE(skipped.transition);

  // Only in Knockout.
  App fighting = in_knockout(Mode::VersusCpu);
  // Outside Knockout the call neither counts down nor fades, even with skip set.
  fighting.phase = Phase::Fighting;
  fighting.countdown = 1.0f;
  fighting.advance_knockout(STEP, true);
  EXPECT_EQ(fighting.countdown, 1.0f);
  EXPECT_FALSE(fighting.transition);
}

TEST(MatchKnockout, WatchedRoundsRunToTheTargetThenTheVerdict) {
  App app = in_knockout(Mode::LocalParty);
  // Making both party entries computers turns the party into a watched series.
  app.party.entries[0].control = app.party.entries[1].control = Control::cpu();
  app.spectate.target = 2;
  // With target 2, winners 1 then 0 make it 1–1 with a new Intro each time; fighter 1's
  // third-round win reaches 2 and leads to the Verdict.
  const std::size_t winners[] = {1, 0, 1};
  const Phase next[] = {Phase::Intro, Phase::Intro, Phase::Verdict};
  for (int round = 0; round < 3; ++round) {
    app.phase = Phase::Knockout;
    app.winner = winners[round];
    app.match_clock = 10.0f;
    // Slot 0's combo grows each round to 3 while slot 1 stays 2; spectate keeps the highest per
    // slot, and adds 10 seconds of time per round for 30 in all.
    app.best_combo = {static_cast<std::uint32_t>(round + 1), 2, 0, 0};
    app.finish_knockout();
    ASSERT_TRUE(app.transition);
    EXPECT_EQ(app.transition->to, next[round]);
    // A second call during the fade counts nothing.
    app.finish_knockout();
    app.transition.reset();
  }
  EXPECT_EQ(app.spectate.wins, (std::array<std::uint8_t, 2>{1, 2}));
  EXPECT_EQ(app.spectate.time, 30.0f);
  EXPECT_EQ(app.spectate.best_combo, (std::array<std::uint32_t, 2>{3, 2}));

  // With a player in the party the match ends on the results.
  App played = in_knockout(Mode::LocalParty);
  // The default entries are not both computers, so the match ends on Results and no spectate wins
  // are counted.
  played.winner = 1;
  played.finish_knockout();
  EXPECT_EQ(played.transition->to, Phase::Results);
  EXPECT_EQ(played.spectate.wins, (std::array<std::uint8_t, 2>{0, 0}));
}

// The round of a series that the next match is: watched rounds and arcade
// retries count on, every other match is a first round.
TEST(MatchKnockout, TheSeriesRoundCountsWatchedRoundsAndArcadeLosses) {
  struct Case {
    Mode mode;
    bool watched;  // a local party of computers alone
    bool run;      // an arcade run
    std::size_t winners[3];
    std::uint32_t rounds[4];  // before the first knockout and after each
  };
  // Watched: each knockout adds a round. Arcade run: only a loss (winner 1) adds one, so winners
  // 1, 0, 1 give 1, 1, 2. Without a run, or in any other mode, the round stays 0.
  const Case cases[] = {
      {Mode::LocalParty, true, false, {1, 0, 1}, {0, 1, 2, 3}},
      {Mode::Arcade, false, true, {1, 0, 1}, {0, 1, 1, 2}},   // a win moves on without a loss
      {Mode::Arcade, false, false, {1, 1, 1}, {0, 0, 0, 0}},  // no run
      {Mode::LocalParty, false, false, {1, 0, 1}, {0, 0, 0, 0}},
      {Mode::VersusCpu, false, false, {1, 0, 1}, {0, 0, 0, 0}},
      {Mode::Training, false, false, {1, 0, 1}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    App app = in_knockout(c.mode);
    if (c.watched) app.party.entries[0].control = app.party.entries[1].control = Control::cpu();
    if (c.run) app.arcade_kind = K::Dusko;
    // A target of 5 lies above the at most two wins any fighter gets here, so a watched series
    // never reaches its verdict in this loop.
    app.spectate.target = 5;
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(app.series_round(), c.rounds[0]);
    for (std::size_t k = 0; k < 3; ++k) {
      app.phase = Phase::Knockout;
      app.winner = c.winners[k];
      app.finish_knockout();
      app.transition.reset();
      EXPECT_EQ(app.series_round(), c.rounds[k + 1]) << k;
    }
    // A watched rematch carries on counting, so it does not replay the
    // party; the next arcade stage starts again from its first try.
    app.phase = c.watched ? Phase::Verdict : Phase::Results;
    app.menu_row = 0;
    zorv_core::intent::MenuInput confirm;
    confirm.confirm = true;
    if (c.watched) {
      app.update_screen(confirm);
      EXPECT_EQ(app.series_round(), 3u);
    } else if (c.run) {
      app.update_screen(confirm);
      // The run started at stage 0, so Results' confirm moves it to stage 1 and the new stage's
      // retry count restarts.
      EXPECT_EQ(app.arcade_stage, 1u);
      EXPECT_EQ(app.series_round(), 0u);
    }
  }
}

// One App runs every row in order over a real Store, so wins, best_step and stars build up from
// row to row; each row checks both the in-memory save and a fresh load.
TEST(MatchKnockout, ArcadeProgressAndStarsAreSaved) {
  TempFolder folder("knockout");
  auto store = zorv_core::save::Store::at(folder.path);
  App app(store, zorv_core::audio::Audio::silent());
  app.mode = Mode::Arcade;
  app.arcade_kind = K::Tamble;

  struct Case {
    std::size_t stage;
    std::size_t winner;
    Phase to;
    std::uint32_t wins, best_step, continues;
    std::array<std::uint32_t, 4> stars;
  };
  // The rows imply three stages per world. A win adds one to wins and sets best_step to at least
  // stage + 1. A loss goes to Continue and only counts a continue. Winning stage 2 or 11, a
  // world's last, adds a star to stars[0] or stars[3].
  const Case cases[] = {
      {1, 0, Phase::Results, 1, 2, 0, {0, 0, 0, 0}},   // no star in the middle of a world
      {2, 1, Phase::Continue, 1, 2, 1, {0, 0, 0, 0}},  // a loss: a continue, nothing saved
      {2, 0, Phase::Results, 2, 3, 1, {1, 0, 0, 0}},   // the world's last stage: a star
      {0, 0, Phase::Results, 3, 3, 1, {1, 0, 0, 0}},   // the best step stays
      {11, 0, Phase::Results, 4, 12, 1, {1, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    app.phase = Phase::Knockout;
    app.transition.reset();
    app.arcade_stage = c.stage;
    app.winner = c.winner;
    app.finish_knockout();
    ASSERT_TRUE(app.transition);
    EXPECT_EQ(app.transition->to, c.to) << c.stage;
    EXPECT_EQ(app.continues, c.continues) << c.stage;
    const auto saved = store.load();
    // The same checks run on the live save and the reloaded one, showing the change is written at
    // once.
    for (const zorv_core::save::Save* s : {static_cast<const zorv_core::save::Save*>(&app.save), &saved}) {
      EXPECT_EQ(s->wins, c.wins) << c.stage;
      EXPECT_EQ(s->best_step, c.best_step) << c.stage;
      EXPECT_EQ(s->stars, c.stars) << c.stage;
    }
    // Called again while its fade runs, the knockout is not counted twice.
    app.finish_knockout();
    EXPECT_EQ(app.save.wins, c.wins);
    EXPECT_EQ(app.continues, c.continues);
  }
}

// ---- Looks and music ----

TEST(MatchLook, ArcadeKeepsTheWorldsThemeOtherModesTakeTheLandscape) {
  using zorv_core::style::Style;
  using zorv_core::world::theme::LANDSCAPE_THEMES;
  using zorv_core::world::theme::WORLD_THEMES;
  App app = App::silent();
  app.mode = Mode::Arcade;
  app.landscape = Style::Snow;
  // In Arcade the world's theme is used whatever the landscape; world 7 gives WORLD_THEMES[3].
  EXPECT_EQ(app.theme_for(2), WORLD_THEMES[2]);
  EXPECT_EQ(app.theme_for(7), WORLD_THEMES[3]);
  app.mode = Mode::VersusCpu;
  // Other modes follow the landscape: Snow gives LANDSCAPE_THEMES[0], Castle WORLD_THEMES[3],
  // Space LANDSCAPE_THEMES[5], and Auto falls back to the world's own theme.
  EXPECT_EQ(app.theme_for(2), LANDSCAPE_THEMES[0]);
  app.landscape = Style::Castle;
  EXPECT_EQ(app.theme_for(0), WORLD_THEMES[3]);
  app.landscape = Style::Space;
  EXPECT_EQ(app.theme_for(0), LANDSCAPE_THEMES[5]);
  app.landscape = Style::Auto;
  EXPECT_EQ(app.theme_for(1), WORLD_THEMES[1]);

  app.save.settings.time_of_day = zorv_core::options::TimeOfDay::Night;
  // graded_theme_for applies the saved time of day to theme_for's result; Night must change it.
  const auto graded = app.graded_theme_for(1);
  EXPECT_EQ(graded, zorv_core::options::graded(zorv_core::options::TimeOfDay::Night, WORLD_THEMES[1]));
  EXPECT_NE(graded, WORLD_THEMES[1]);
}

TEST(MatchLook, ThemeRunsGroupNeighbours) {
  using zorv_core::trailer::theme_runs;
  // theme_runs groups adjacent equal themes with their counts; an equal theme after a break starts
  // a new run.
  EXPECT_TRUE(theme_runs({}).empty());
  const std::vector<MusicTheme> themes{MusicTheme::Title, MusicTheme::Title, MusicTheme::Forest,
                                       MusicTheme::Title, MusicTheme::Title, MusicTheme::Title};
  const std::vector<std::pair<MusicTheme, std::size_t>> want{
      {MusicTheme::Title, 2}, {MusicTheme::Forest, 1}, {MusicTheme::Title, 3}};
  EXPECT_EQ(theme_runs(themes), want);
}

TEST(MatchLook, TheAudioDriveSendsThemeAndIntensityOnlyOnChange) {
  using zorv_core::audio::music::Command;
  App app = App::silent();
  app.phase = Phase::Fighting;
  // Draining first leaves only the commands sent by end_frame for comparison.
  app.audio.take_commands();
  zorv_core::app::SoundView view;
  view.look = 3;
  // Look 3 gives the Forge theme with 0.3; 0.31 sends nothing; 0.9 is sent; 7.0 goes out as 1.0.
  // Knockout with the same view sends nothing; Results with winner 1 switches to Lose and sends
  // 1.0.
  const float intensities[] = {0.3f, 0.31f, 0.9f, 7.0f};
  for (const float x : intensities) {
    view.intensity = x;
    app.end_frame(view);
  }
  app.phase = Phase::Knockout;
  app.end_frame(view);
  app.phase = Phase::Results;
  app.winner = 1;
  app.end_frame(view);
  const std::vector<Command> want{
      {Command::Theme{MusicTheme::Forge}}, {Command::Intensity{0.3f}}, {Command::Intensity{0.9f}},
      {Command::Intensity{1.0f}},          {Command::Theme{MusicTheme::Lose}}, {Command::Intensity{1.0f}},
  };
  EXPECT_EQ(app.audio.take_commands(), want);
}

}  // namespace
