/*
 * Tests the menu screens of App: title, character and rival select, world select, settings, pause
 * and the after-match screens, and pointer input. Most tests set a phase and mode on a silent App,
 * feed one MenuInput to update_screen, then check menu_row, cursor, the chosen fighters, the
 * pending fade and the sound ids drained from audio. Driver-based tests play whole flows by key
 * taps and steps, letting fades finish between screens. Tests that check persistence build App
 * over a Store in a TempFolder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "support/app_driver.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/layout.hpp"

namespace {

using app_driver::Driver;
using app_driver::Ids;
using app_driver::TempFolder;
using control_scheme::key::Key;
using zorv_core::app::App;
using zorv_core::app::SettingsRow;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_core::world::AreaRef;
using zorv_core::intent::MenuInput;

// Sets the one flag chosen by member pointer, plus any, which marks that some input arrived this
// frame.
MenuInput press(bool MenuInput::*flag) {
  MenuInput in;
  in.*flag = true;
  in.any = true;
  return in;
}

// An App on a screen with no fade running.
App on(Phase phase, Mode mode = Mode::VersusCpu) {
  App app = App::silent();
  app.phase = phase;
  app.mode = mode;
  return app;
}

// Drains the emission queue, so each call sees only the sounds since the last drain.
Ids sounds(App& app) {
  Ids ids;
  for (const auto& e : app.audio.take_emissions()) ids.push_back(e.id);
  return ids;
}

// The target of the pending fade, or nullopt when none runs.
std::optional<Phase> fading_to(const App& app) {
  if (!app.transition) return std::nullopt;
  return app.transition->to;
}

// ---- Title ----

TEST(MenuTitle, ArcadeThroughTheSelectsToTheGreetingAndTheIntro) {
  Driver d;
  d.app.phase = Phase::Title;
  d.step();
  // Enter on row 0 sets Arcade mode and starts the fade to CharacterSelect.
  d.tap(Key::Enter);
  EXPECT_EQ(d.app.mode, Mode::Arcade);
  EXPECT_EQ(fading_to(d.app), Phase::CharacterSelect);
  EXPECT_EQ(d.sounds(), (Ids{42, 39}));
  // settle lets the fade finish so the new screen takes over with its cursor at tile 0.
  d.settle();
  EXPECT_EQ(d.app.phase, Phase::CharacterSelect);
  EXPECT_EQ(d.app.cursor, 0u);

  // Right picks Pelton at once; the grid confirm goes to the world select.
  d.tap(Key::KeyD);
  EXPECT_EQ(d.app.player_kind, CharacterKind::Pelton);
  EXPECT_EQ(d.sounds(), Ids{38});
  // The grid confirm jumps menu_row to 2 and records a press on row 2 before the fade starts.
  d.tap(Key::Enter);
  EXPECT_EQ(d.app.menu_row, 2u);
  EXPECT_EQ(d.sounds(), (Ids{42, 39}));
  ASSERT_TRUE(d.app.menu.press);
  EXPECT_EQ(d.app.menu.press->row, 2u);
  d.settle();
  EXPECT_EQ(d.app.phase, Phase::WorldSelect);
  EXPECT_EQ(d.app.menu_row, 0u);  // the current world

  // World 0 is always open: the run starts at its first stage.
  d.hold(Key::Enter);
  d.step();
  d.release(Key::Enter);
  EXPECT_EQ(d.sounds(), (Ids{42, 39}));
  EXPECT_EQ(d.app.arcade_kind, CharacterKind::Pelton);
  EXPECT_EQ(d.app.arcade_start, 0u);
  EXPECT_EQ(d.app.arcade_stage, 0u);
  EXPECT_EQ(d.app.area, (AreaRef{0, 0}));
  // Stepping until the fade ends keeps the last phase that step() reports as set up; Talk shows
  // the greeting is prepared before the intro.
  std::optional<Phase> set_up;
  while (d.app.transition) {
    if (const auto s = d.step().set_up) set_up = s;
  }
  EXPECT_EQ(set_up, Phase::Talk);
  ASSERT_TRUE(d.app.talk);
  // The expected greeting is talk_line for Pelton at 0, 0, spoken by TurboMechaKestri.
  const auto greeting = zorv_core::arcade::talk_line(CharacterKind::Pelton, 0, 0);
  EXPECT_EQ(d.app.talk->line.text, greeting.text);
  EXPECT_EQ(d.app.talk->speaker, CharacterKind::TurboMechaKestri);
  d.sounds();  // typing blips

  // The first press shows the whole line, the second goes on to the intro.
  d.tap(Key::Enter);
  EXPECT_EQ(d.app.phase, Phase::Talk);
  Ids first = d.sounds();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0], 38);
  d.tap(Key::Enter);
  EXPECT_EQ(d.app.phase, Phase::Intro);
  EXPECT_EQ(d.sounds(), (Ids{42, 39, 47}));
}

TEST(MenuTitle, ButtonsMoveByDirection) {
  struct Case {
    std::size_t from;
    Key key;
    std::size_t to;
  };
  const Case cases[] = {
      {4, Key::KeyW, 2},  // Settings up to Training
      {1, Key::KeyA, 0},  // Versus left to Arcade
      {0, Key::KeyS, 2},  // Arcade down to Training
      {6, Key::KeyD, 6},  // nothing right of Quit
      {0, Key::KeyW, 0},  // nothing above Arcade
  };
  // A fresh Driver per case; a move that changes the row plays 38, while a move blocked at an edge
  // plays nothing.
  for (const auto& c : cases) {
    Driver d;
    d.app.phase = Phase::Title;
    d.step();
    d.app.menu_row = c.from;
    d.tap(c.key);
    EXPECT_EQ(d.app.menu_row, c.to) << c.from;
    EXPECT_EQ(d.sounds(), c.to == c.from ? Ids{} : Ids{38}) << c.from;
  }
}

TEST(MenuTitle, EachButtonLeadsWhereItSays) {
  struct Case {
    std::size_t row;
    Mode mode;
    std::optional<Phase> to;
    Ids ids;
    bool quit;
  };
  const Case cases[] = {
      {0, Mode::Arcade, Phase::CharacterSelect, {42, 39}, false},
      {1, Mode::LocalParty, Phase::Lobby, {42, 39}, false},
      {2, Mode::Training, Phase::CharacterSelect, {42, 39}, false},
      {3, Mode::HowToPlay, Phase::CharacterSelect, {42, 39}, false},
      {4, Mode::VersusCpu, Phase::Settings, {42, 39}, false},
      {5, Mode::VersusCpu, Phase::Credits, {42, 39}, false},
      {6, Mode::VersusCpu, std::nullopt, {}, true},
  };
  // join(0) fills one lobby slot before each press so the check can see which button empties it.
  for (const auto& c : cases) {
    App app = on(Phase::Title);
    app.lobby.join(0);
    app.menu_row = c.row;
    app.update_screen(press(&MenuInput::confirm));
    // Rows 4 and 5 leave the mode at the VersusCpu set by on(); row 6 only sets quit, with no fade
    // and no sound.
    EXPECT_EQ(app.mode, c.mode) << c.row;
    EXPECT_EQ(fading_to(app), c.to) << c.row;
    EXPECT_EQ(sounds(app), c.ids) << c.row;
    EXPECT_EQ(app.quit, c.quit) << c.row;
    // "Versus" empties the lobby.
    EXPECT_EQ(app.lobby.slots.size(), c.row == 1 ? 0u : 1u) << c.row;
  }
  // Back on the title quits as well.
  App app = on(Phase::Title);
  app.update_screen(press(&MenuInput::back));
  EXPECT_TRUE(app.quit);
}

// ---- The character screen ----

TEST(MenuCharacter, TrainingChoosesARivalAfterThePlayer) {
  for (const auto player : {CharacterKind::Umbrak, CharacterKind::TurboMechaKestri}) {
    App app = on(Phase::CharacterSelect, Mode::Training);
    app.player_kind = player;
    app.begin_character_select();
    // Confirming the player in Training opens the rival choice without a fade; the rival starts as
    // TurboMechaKestri, or Dusko when the player is TurboMechaKestri, with the cursor on that
    // tile.
    app.update_screen(press(&MenuInput::confirm));
    const auto stand_in = player == CharacterKind::TurboMechaKestri ? CharacterKind::Dusko
                                                                    : CharacterKind::TurboMechaKestri;
    EXPECT_TRUE(app.choosing_rival);
    EXPECT_EQ(app.rival, stand_in);
    EXPECT_EQ(app.cursor, zorv_core::roster::tile(stand_in));
    EXPECT_FALSE(app.transition);
    EXPECT_EQ(sounds(app), (Ids{42, 39}));

    // Back leaves the rival choice, a second back leaves the screen.
    App back = on(Phase::CharacterSelect, Mode::Training);
    back.choosing_rival = true;
    back.player_kind = player;
    // Leaving the rival choice resets menu_row from 2 to 0 and puts the cursor back on the
    // player's tile.
    back.menu_row = 2;
    back.update_screen(press(&MenuInput::back));
    EXPECT_FALSE(back.choosing_rival);
    EXPECT_EQ(back.cursor, zorv_core::roster::tile(player));
    EXPECT_EQ(back.menu_row, 0u);
    EXPECT_FALSE(back.transition);
    back.update_screen(press(&MenuInput::back));
    EXPECT_EQ(fading_to(back), Phase::Title);
    EXPECT_EQ(sounds(back), (Ids{40, 40}));

    // A second confirm on the first app accepts the rival and fades to WorldSelect with menu_row
    // at 2.
    app.update_screen(press(&MenuInput::confirm));
    EXPECT_EQ(fading_to(app), Phase::WorldSelect);
    EXPECT_EQ(app.menu_row, 2u);
    EXPECT_EQ(sounds(app), (Ids{42, 39}));
  }

  // The player's own fighter is refused as rival.
  App app = on(Phase::CharacterSelect, Mode::VersusCpu);
  app.player_kind = CharacterKind::Kestri;
  app.choosing_rival = true;
  // Cursor 2 is Kestri's tile, the player's own, so the confirm is refused with 40 and no fade.
  app.cursor = 2;
  app.update_screen(press(&MenuInput::confirm));
  EXPECT_FALSE(app.transition);
  EXPECT_EQ(sounds(app), Ids{40});
}

TEST(MenuCharacter, SidewaysWrapsInTheRowAndSkipsThePlayerWhileChoosingTheRival) {
  struct Case {
    std::size_t cursor;
    bool right;
    bool rival;
    CharacterKind player;
    std::size_t want;
  };
  // The grid has rows of four tiles (0–3, 4–7), and left and right wrap inside a row. While
  // choosing the rival, the player's tile is skipped: from 1 going left, tile 0 is Dusko's, so the
  // cursor lands on 3. The picked kind goes to the rival or to the player.
  const Case cases[] = {
      {0, false, false, CharacterKind::Dusko, 3},   // left from column 0 to column 3
      {3, true, false, CharacterKind::Dusko, 0},
      {7, true, false, CharacterKind::Dusko, 4},
      {0, true, true, CharacterKind::Pelton, 2},    // the player's tile is jumped
      {5, false, true, CharacterKind::Dusko, 4},    // the player is in another row
      {1, false, true, CharacterKind::Dusko, 3},    // column 0 held: two away
  };
  for (const auto& c : cases) {
    App app = on(Phase::CharacterSelect);
    app.player_kind = c.player;
    app.choosing_rival = c.rival;
    app.cursor = c.cursor;
    app.update_screen(press(c.right ? &MenuInput::right : &MenuInput::left));
    EXPECT_EQ(app.cursor, c.want) << c.cursor;
    const auto picked = zorv_core::roster::ALL_KINDS[c.want];
    if (c.rival) {
      EXPECT_EQ(app.rival, picked);
      EXPECT_EQ(app.player_kind, c.player);
    } else {
      EXPECT_EQ(app.player_kind, picked);
    }
    EXPECT_EQ(sounds(app), Ids{38});
  }
}

TEST(MenuCharacter, StepRowOverTheGridTheDifficultyAndStart) {
  struct Case {
    Mode mode;
    std::size_t row, cursor;
    bool rival;
    CharacterKind player;
    int delta;
    std::size_t want_row, want_cursor;
  };
  // menu_row 0 is the grid, 1 the difficulty bar and 2 start; Training and HowToPlay pass over the
  // bar. The grid keeps the column: from start at cursor 3 in Training, up lands on tile 7. Down
  // from start wraps to the top row. While choosing the rival, the player's tile is skipped for
  // the nearest other in that row.
  const Case cases[] = {
      {Mode::Arcade, 0, 1, false, CharacterKind::Pelton, +1, 0, 5},    // down a tile row, same column
      {Mode::Arcade, 0, 5, false, CharacterKind::Tamble, +1, 1, 5},    // below the grid: difficulty
      {Mode::HowToPlay, 0, 5, false, CharacterKind::Tamble, +1, 2, 5}, // no difficulty row: start
      {Mode::Arcade, 0, 2, false, CharacterKind::Kestri, -1, 2, 2},    // above the grid: start
      {Mode::Arcade, 1, 2, false, CharacterKind::Kestri, +1, 2, 2},
      {Mode::Arcade, 1, 2, false, CharacterKind::Kestri, -1, 0, 6},    // back into the bottom row
      {Mode::Arcade, 2, 3, false, CharacterKind::Umbrak, -1, 1, 3},
      {Mode::Training, 2, 3, false, CharacterKind::Umbrak, -1, 0, 7},
      {Mode::Arcade, 2, 6, false, CharacterKind::Gravok, +1, 0, 2},    // wraps to the top
      {Mode::VersusCpu, 0, 0, true, CharacterKind::Tamble, +1, 0, 5},  // tile 4 is the player's
      {Mode::VersusCpu, 0, 3, true, CharacterKind::Vorsk, +1, 0, 6},   // column 3 held: the nearest other
  };
  for (const auto& c : cases) {
    App app = on(Phase::CharacterSelect, c.mode);
    app.player_kind = c.player;
    app.choosing_rival = c.rival;
    app.menu_row = c.row;
    app.cursor = c.cursor;
    // step_row is called directly here, without update_screen or sound.
    app.step_row(c.delta);
    EXPECT_EQ(app.menu_row, c.want_row) << zorv_core::flow::label(c.mode) << " " << c.row << " " << c.cursor;
    EXPECT_EQ(app.cursor, c.want_cursor) << zorv_core::flow::label(c.mode) << " " << c.row << " " << c.cursor;
  }
}

TEST(MenuCharacter, DifficultyCyclesOneToFiveAndIsSaved) {
  TempFolder folder("difficulty");
  auto store = zorv_core::save::Store::at(folder.path);
  App app(store, zorv_core::audio::Audio::silent());
  app.phase = Phase::CharacterSelect;
  app.mode = Mode::Arcade;
  app.menu_row = 1;
  // On this screen difficulty wraps: 5 right gives 1 and 1 left gives 5, each change written to
  // the store at once with sound 41.
  app.save.settings.difficulty = 5;
  app.update_screen(press(&MenuInput::right));
  EXPECT_EQ(app.save.settings.difficulty, 1);
  EXPECT_EQ(store.load().settings.difficulty, 1);
  app.update_screen(press(&MenuInput::left));
  EXPECT_EQ(app.save.settings.difficulty, 5);
  EXPECT_EQ(sounds(app), (Ids{41, 41}));
  // Confirm on the difficulty row starts like the start button.
  app.update_screen(press(&MenuInput::confirm));
  EXPECT_EQ(fading_to(app), Phase::WorldSelect);
}

// ---- The world select ----

TEST(MenuWorld, ArcadeWorldsOpenWithAStarOfTheWorldBefore) {
  App app = on(Phase::WorldSelect, Mode::Arcade);
  app.player_kind = CharacterKind::Vorsk;
  // Row 2 is world 2, which opens only with a star in stars[1]; while locked, confirm starts no
  // run and plays 40.
  app.menu_row = 2;
  app.update_screen(press(&MenuInput::confirm));
  EXPECT_FALSE(app.transition);
  EXPECT_FALSE(app.arcade_kind);
  EXPECT_EQ(sounds(app), Ids{40});

  // Once open, the run starts at the world's first stage, 6, in area {2, 0}, with continues
  // cleared, and fades to Talk.
  app.save.stars[1] = 1;
  app.update_screen(press(&MenuInput::confirm));
  EXPECT_EQ(fading_to(app), Phase::Talk);
  EXPECT_EQ(app.arcade_kind, CharacterKind::Vorsk);
  EXPECT_EQ(app.arcade_start, 6u);
  EXPECT_EQ(app.arcade_stage, 6u);
  EXPECT_EQ(app.continues, 0u);
  EXPECT_EQ(app.area, (AreaRef{2, 0}));
  EXPECT_EQ(sounds(app), (Ids{42, 39}));
}

TEST(MenuWorld, OutsideTheArcadeAreasAndLandscapesChangeAndBackDependsOnTheMode) {
  App app = on(Phase::WorldSelect, Mode::VersusCpu);
  app.area = {1, 3};
  app.menu_row = 1;
  // Outside the arcade, up and down pick the area inside the world: down from area 3 wraps to 0,
  // with 41.
  app.update_screen(press(&MenuInput::down));
  EXPECT_EQ(app.area.area, 0u);
  // Left and right move among the four world rows with wrap, 1 to 0 to 3, each with 38; special
  // resets the landscape to Auto.
  app.update_screen(press(&MenuInput::left));
  app.update_screen(press(&MenuInput::left));
  EXPECT_EQ(app.menu_row, 3u);
  app.landscape = zorv_core::style::Style::Space;
  app.update_screen(press(&MenuInput::special));
  EXPECT_EQ(app.landscape, zorv_core::style::Style::Auto);
  EXPECT_EQ(sounds(app), (Ids{41, 38, 38, 41}));
  // Confirm takes the selected world with the current area, giving {3, 0}, and fades to Intro.
  app.update_screen(press(&MenuInput::confirm));
  EXPECT_EQ(app.area, (AreaRef{3, 0}));
  EXPECT_EQ(fading_to(app), Phase::Intro);

  // The arcade's areas are the ladder's: up and down change nothing.
  App arcade = on(Phase::WorldSelect, Mode::Arcade);
  arcade.update_screen(press(&MenuInput::up));
  arcade.update_screen(press(&MenuInput::special));
  // The arcade's default area {0, 1} stays as it is, and special plays nothing either.
  EXPECT_EQ(arcade.area, (AreaRef{0, 1}));
  EXPECT_EQ(sounds(arcade), Ids{});

  App party = on(Phase::WorldSelect, Mode::LocalParty);
  // Back depends on the mode: a party returns to the Lobby with 42, 39, versus to the character
  // screen with 40.
  party.update_screen(press(&MenuInput::back));
  EXPECT_EQ(fading_to(party), Phase::Lobby);
  EXPECT_EQ(sounds(party), (Ids{42, 39}));
  App versus = on(Phase::WorldSelect, Mode::VersusCpu);
  versus.update_screen(press(&MenuInput::back));
  EXPECT_EQ(fading_to(versus), Phase::CharacterSelect);
  EXPECT_EQ(sounds(versus), Ids{40});
}

// ---- Settings ----

TEST(MenuSettings, EveryRowChangesItsSettingAndTheFileIsWritten) {
  using zorv_core::save::Settings;
  using namespace zorv_core::options;
  // One row's test: which press to send, whether the setting should change, and a check comparing
  // the settings before and after the press.
  struct Case {
    SettingsRow row;
    bool confirm;  // else right
    bool changes;
    bool (*check)(const Settings& before, const Settings& after);
  };
  // Each row runs on a fresh store. A right on master leaves the step as it is; music, effects and
  // difficulty rise by one; each cycle row must reach the named value; the Controls row must
  // change nothing.
  const Case cases[] = {
      {SettingsRow::MasterVolume, false, false, [](const Settings& b, const Settings& a) { return a.master_step.step == b.master_step.step; }},
      {SettingsRow::Music, false, true, [](const Settings& b, const Settings& a) { return a.music_step.step == b.music_step.step + 1; }},
      {SettingsRow::Effects, false, true, [](const Settings& b, const Settings& a) { return a.effects_step.step == b.effects_step.step + 1; }},
      {SettingsRow::Fullscreen, true, true, [](const Settings& b, const Settings& a) { return a.fullscreen != b.fullscreen; }},
      {SettingsRow::Difficulty, false, true, [](const Settings& b, const Settings& a) { return a.difficulty == b.difficulty + 1; }},
      {SettingsRow::Controls, true, false, [](const Settings& b, const Settings& a) { return a == b; }},
      {SettingsRow::ShowIntro, true, true, [](const Settings& b, const Settings& a) { return a.show_intro != b.show_intro; }},
      {SettingsRow::Landscape, false, true, [](const Settings&, const Settings& a) { return a.landscape == zorv_core::style::Style::Grass; }},
      {SettingsRow::TileStyle, true, true, [](const Settings&, const Settings& a) { return a.tile_pack == TilePack::Drawn; }},
      {SettingsRow::TimeOfDay, false, true, [](const Settings&, const Settings& a) { return a.time_of_day == TimeOfDay::Day; }},
      {SettingsRow::Weather, true, true, [](const Settings&, const Settings& a) { return a.weather == Weather::Clear; }},
      {SettingsRow::Hazards, false, true, [](const Settings&, const Settings& a) { return a.hazards == Hazards::Harmless; }},
      {SettingsRow::Pickups, true, true, [](const Settings&, const Settings& a) { return a.pickups == PickupRate::Many; }},
      {SettingsRow::Graphics, false, true, [](const Settings&, const Settings& a) { return a.graphics == Graphics::Pixel; }},
  };
  for (const auto& c : cases) {
    const auto row = static_cast<std::size_t>(c.row);
    TempFolder folder("settings");
    auto store = zorv_core::save::Store::at(folder.path);
    App app(store, zorv_core::audio::Audio::silent());
    app.phase = Phase::Settings;
    app.menu_row = row;
    const Settings before = app.save.settings;
    app.update_screen(press(c.confirm ? &MenuInput::confirm : &MenuInput::right));
    const Settings& after = app.save.settings;
    EXPECT_TRUE(c.check(before, after)) << row;
    // Master is at 31 already: the step saturates, but the row still acts.
    const bool acted = c.changes || c.row == SettingsRow::MasterVolume;
    // A row that acts plays 41, writes save.txt and pushes fullscreen and both volumes to App's
    // requests and audio. The Controls row does none of this, so a load still yields default
    // Settings.
    EXPECT_EQ(sounds(app), acted ? Ids{41} : Ids{}) << row;
    EXPECT_EQ(store.load().settings, acted ? after : Settings{}) << row;
    EXPECT_EQ(std::filesystem::exists(folder.path / "save.txt"), acted) << row;
    if (acted) {
      EXPECT_EQ(app.fullscreen_request, after.fullscreen) << row;
      EXPECT_FLOAT_EQ(app.audio.music_volume(), after.music_gain()) << row;
      EXPECT_FLOAT_EQ(app.audio.effects_volume(), after.effects_gain()) << row;
    }
    // Only the Graphics row raises graphics_request.
    EXPECT_EQ(app.graphics_request,
              c.row == SettingsRow::Graphics ? std::optional(Graphics::Pixel) : std::nullopt);
    EXPECT_FALSE(app.transition);
  }
}

TEST(MenuSettings, ValueRowsNeedASideStepAndSaturate) {
  App app = on(Phase::Settings);
  auto& s = app.save.settings;

  // A confirm alone leaves the value rows alone and steps a toggle row.
  app.menu_row = 1;
  app.update_screen(press(&MenuInput::confirm));
  EXPECT_EQ(s.music_step.step, 28);

  struct Case {
    std::size_t row;
    std::uint8_t start;
    bool right;
    int presses;
    std::uint8_t want;
  };
  // Volumes stop at 0 and 31, difficulty at 1 and 5; here difficulty does not wrap as it does on
  // the character screen. Example: master from 29 with five rights stops at 31.
  const Case cases[] = {
      {0, 29, true, 5, 31}, {0, 2, false, 5, 0}, {1, 30, true, 3, 31},
      {2, 1, false, 3, 0},  {4, 4, true, 4, 5},  {4, 2, false, 4, 1},
  };
  for (const auto& c : cases) {
    app.menu_row = c.row;
    // Returns a reference to the field the row controls, so the same lambda both sets the start
    // and reads the result.
    auto value = [&]() -> std::uint8_t& {
      switch (c.row) {
        case 0: return s.master_step.step;
        case 1: return s.music_step.step;
        case 2: return s.effects_step.step;
        default: return s.difficulty;
      }
    };
    value() = c.start;
    for (int i = 0; i < c.presses; ++i) app.update_screen(press(c.right ? &MenuInput::right : &MenuInput::left));
    EXPECT_EQ(value(), c.want) << c.row;
  }
  // The effects row ended at 0, so its gain must reach the audio as 0.
  EXPECT_FLOAT_EQ(app.audio.effects_volume(), 0.0f);

  // Left with a confirm steps a cycle row back.
  app.menu_row = 9;
  MenuInput both = press(&MenuInput::confirm);
  both.left = true;
  app.update_screen(both);
  EXPECT_EQ(s.time_of_day, zorv_core::options::TimeOfDay::Night);
  // Left and right together cancel; the confirm steps forward.
  both.right = true;
  app.update_screen(both);
  EXPECT_EQ(s.time_of_day, zorv_core::options::TimeOfDay::Auto);
  // Row 10 is weather: left alone steps its cycle back, here to Storm.
  app.menu_row = 10;
  app.update_screen(press(&MenuInput::left));
  EXPECT_EQ(s.weather, zorv_core::options::Weather::Storm);
}

TEST(MenuSettings, TheControlsRowShowsTheLayoutName) {
  // SETTINGS_LABELS[5] matches SettingsRow::Controls, the sixth row in the order the settings
  // tests use.
  EXPECT_EQ(zorv_core::app::controls_text("default"), "Keyboard + Pad (default)");
  EXPECT_EQ(zorv_core::app::SETTINGS_LABELS[5], "Controls");
}

TEST(MenuSettings, TheWindowFollowsTheRowAndTheBackRowLeaves) {
  App app = on(Phase::Settings);
  // Rows 0–14, with 14 the back row. The scroll is row − 4 for rows 5 to 13, a window of five
  // rows, and stays 9 at the back row.
  const std::size_t scrolls[] = {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9};
  for (std::size_t r = 1; r < 15; ++r) {
    app.update_screen(press(&MenuInput::down));
    EXPECT_EQ(app.menu_row, r);
    EXPECT_EQ(app.settings_scroll, scrolls[r]) << r;
  }
  // Down from the back row wraps to the top, and the window follows.
  app.update_screen(press(&MenuInput::down));
  EXPECT_EQ(app.menu_row, 0u);
  EXPECT_EQ(app.settings_scroll, 0u);
  // Up from row 0 wraps to the back row without moving the window, so the back row lies outside
  // the scrolled rows.
  app.update_screen(press(&MenuInput::up));
  EXPECT_EQ(app.menu_row, 14u);
  EXPECT_EQ(app.settings_scroll, 0u);
  // Drains the move sounds so only the back row's 40 is compared.
  sounds(app);
  app.update_screen(press(&MenuInput::confirm));
  EXPECT_EQ(fading_to(app), Phase::Title);
  EXPECT_EQ(sounds(app), Ids{40});

  App back = on(Phase::Settings);
  back.update_screen(press(&MenuInput::back));
  EXPECT_EQ(fading_to(back), Phase::Title);
  EXPECT_EQ(sounds(back), Ids{40});
}

// ---- Pause, results, verdict, continue, ending, credits ----

TEST(MenuAfterMatch, EachRowLeadsWhereItSays) {
  struct Case {
    Phase phase;
    Mode mode;
    bool arcade;
    std::size_t stage;
    std::size_t row;
    bool back;
    Phase where;          // the phase right after
    std::optional<Phase> to;  // the fade begun
    Ids ids;
  };
  // Paused: back and row 0 resume Fighting at once, row 1 fades to Intro, row 2 to Title. Results
  // in a run go to the next stage's Talk, or to Ending after stage 11; otherwise row 0 replays
  // through Intro, row 1 goes to Title and back does nothing. Verdict rows lead to rematch, Lobby
  // and Title. Continue retries or quits. Ending and Credits move on with any press.
  const Case cases[] = {
      {Phase::Paused, Mode::VersusCpu, false, 0, 1, true, Phase::Fighting, std::nullopt, {40}},
      {Phase::Paused, Mode::VersusCpu, false, 0, 0, false, Phase::Fighting, std::nullopt, {42, 39}},
      {Phase::Paused, Mode::VersusCpu, false, 0, 1, false, Phase::Paused, Phase::Intro, {42, 39}},
      {Phase::Paused, Mode::VersusCpu, false, 0, 2, false, Phase::Paused, Phase::Title, {40}},
      {Phase::Results, Mode::Arcade, true, 4, 0, false, Phase::Results, Phase::Talk, {42, 39}},
      {Phase::Results, Mode::Arcade, true, 11, 0, false, Phase::Results, Phase::Ending, {42, 39}},
      {Phase::Results, Mode::Arcade, false, 0, 0, false, Phase::Results, Phase::Intro, {42, 39}},
      {Phase::Results, Mode::VersusCpu, false, 0, 0, false, Phase::Results, Phase::Intro, {42, 39}},
      {Phase::Results, Mode::VersusCpu, false, 0, 1, false, Phase::Results, Phase::Title, {40}},
      {Phase::Results, Mode::VersusCpu, false, 0, 0, true, Phase::Results, std::nullopt, {}},
      {Phase::Verdict, Mode::LocalParty, false, 0, 0, false, Phase::Verdict, Phase::Intro, {42, 39}},
      {Phase::Verdict, Mode::LocalParty, false, 0, 1, false, Phase::Verdict, Phase::Lobby, {40}},
      {Phase::Verdict, Mode::LocalParty, false, 0, 2, false, Phase::Verdict, Phase::Title, {40}},
      {Phase::Verdict, Mode::LocalParty, false, 0, 0, true, Phase::Verdict, Phase::Title, {40}},
      {Phase::Continue, Mode::Arcade, true, 5, 0, false, Phase::Continue, Phase::Intro, {42, 39}},
      {Phase::Continue, Mode::Arcade, true, 5, 1, false, Phase::Continue, Phase::Title, {40}},
      {Phase::Ending, Mode::Arcade, false, 0, 0, true, Phase::Ending, Phase::Credits, {42, 39}},
      {Phase::Credits, Mode::Arcade, false, 0, 0, false, Phase::Credits, Phase::Title, {42, 39}},
  };
  for (const auto& c : cases) {
    App app = on(c.phase, c.mode);
    if (c.arcade) app.arcade_kind = CharacterKind::Kestri;
    app.arcade_stage = c.stage;
    app.menu_row = c.row;
    // Non-zero spectate values let the check below see what the verdict's rematch resets and what
    // it keeps.
    app.spectate.wins = {2, 3};
    app.spectate.camera = 2;
    app.spectate.speed = 3;
    app.update_screen(press(c.back ? &MenuInput::back : &MenuInput::confirm));
    const auto label = std::to_string(static_cast<int>(c.phase)) + " row " + std::to_string(c.row);
    EXPECT_EQ(app.phase, c.where) << label;
    EXPECT_EQ(fading_to(app), c.to) << label;
    EXPECT_EQ(sounds(app), c.ids) << label;
    if (c.phase == Phase::Results && c.arcade && c.row == 0) {
      // After the last stage the run stays on 11 and counts one clear; earlier stages advance by
      // one with no clear.
      EXPECT_EQ(app.arcade_stage, c.stage == 11 ? 11u : c.stage + 1) << label;
      EXPECT_EQ(app.save.clears, c.stage == 11 ? 1u : 0u) << label;
    }
    // The verdict's rematch starts the rounds over, keeping speed and target.
    const bool rematch = c.phase == Phase::Verdict && c.row == 0 && !c.back;
    EXPECT_EQ(app.spectate.wins, rematch ? (std::array<std::uint8_t, 2>{0, 0}) : (std::array<std::uint8_t, 2>{2, 3}));
    EXPECT_EQ(app.spectate.camera, rematch ? 0 : 2);
    EXPECT_EQ(app.spectate.speed, 3);
  }
}

TEST(MenuAfterMatch, RowsWrapBothWaysAndOppositeStepsCancel) {
  App app = on(Phase::Verdict, Mode::LocalParty);
  // On the verdict left moves back and down forward over three rows with wrap: 0 to 2, then 2 to
  // 0.
  app.update_screen(press(&MenuInput::left));
  EXPECT_EQ(app.menu_row, 2u);
  app.update_screen(press(&MenuInput::down));
  EXPECT_EQ(app.menu_row, 0u);
  // Up and right together cancel, so only the two moves above play 38.
  MenuInput both = press(&MenuInput::up);
  both.right = true;
  app.update_screen(both);
  EXPECT_EQ(app.menu_row, 0u);
  EXPECT_EQ(sounds(app), (Ids{38, 38}));

  App paused = on(Phase::Paused);
  // On pause, up wraps from 0 to 2, but left does not move the row.
  paused.update_screen(press(&MenuInput::up));
  EXPECT_EQ(paused.menu_row, 2u);
  paused.update_screen(press(&MenuInput::left));
  EXPECT_EQ(paused.menu_row, 2u);
}

TEST(MenuAfterMatch, EndingAndCreditsMoveOnByThemselves) {
  struct Case {
    Phase phase;
    float wait;
    Phase to;
  };
  // Ending waits 12 s and Credits 24 s; at exactly the wait nothing happens, and just past it the
  // screen fades on by itself with empty input.
  for (const auto& c : {Case{Phase::Ending, 12.0f, Phase::Credits}, Case{Phase::Credits, 24.0f, Phase::Title}}) {
    App app = on(c.phase);
    app.phase_time = c.wait;
    app.update_screen({});
    EXPECT_FALSE(app.transition);
    app.phase_time = std::nextafter(c.wait, 100.0f);
    app.update_screen({});
    EXPECT_EQ(fading_to(app), c.to);
    EXPECT_EQ(sounds(app), (Ids{42, 39}));
  }
}

// ---- The pointer ----

struct Click {
  float x, y;
  bool click;
};

// Sets the pointer and the moved and clicked flags that menu_input reads; the title test shows
// update_screen clears both flags after use.
void point(App& app, Click c) {
  app.pointer = std::pair{c.x, c.y};
  app.pointer_moved = true;
  app.pointer_clicked = c.click;
}

TEST(MenuPointer, HoverSelectsAndAClickConfirms) {
  // Hovering "Credits" only selects it; clicking it opens the credits.
  App title = on(Phase::Title);
  point(title, {600.0f, 550.0f, false});
  title.update_screen(title.menu_input());
  EXPECT_EQ(title.menu_row, 5u);
  EXPECT_FALSE(title.transition);
  // The hover is consumed, so the same position sends nothing more until it moves again.
  EXPECT_FALSE(title.pointer_moved);
  point(title, {600.0f, 550.0f, true});
  title.update_screen(title.menu_input());
  EXPECT_EQ(fading_to(title), Phase::Credits);
  EXPECT_FALSE(title.pointer_clicked);
  // Hover plays 38 and the click adds 42, 39 with the fade to Credits.
  EXPECT_EQ(sounds(title), (Ids{38, 42, 39}));

  // A click on the start card leaves it like a confirm.
  App boot = on(Phase::Boot);
  point(boot, {740.0f, 238.0f, true});  // the bottom right corner
  boot.update_screen(boot.menu_input());
  // Boot switches straight to Gag with no fade pending.
  EXPECT_EQ(boot.phase, Phase::Gag);
  EXPECT_EQ(sounds(boot), (Ids{42, 39}));

  // Nothing happens when the pointer neither moved nor clicked.
  App still = on(Phase::Title);
  still.pointer = std::pair{600.0f, 550.0f};
  still.update_screen({});
  EXPECT_EQ(still.menu_row, 0u);

  // A NaN pointer hits nothing.
  App lost = on(Phase::Title);
  point(lost, {std::numeric_limits<float>::quiet_NaN(), 400.0f, true});
  lost.update_screen(lost.menu_input());
  EXPECT_EQ(lost.menu_row, 0u);
  EXPECT_FALSE(lost.transition);
  EXPECT_EQ(sounds(lost), Ids{});
}

TEST(MenuPointer, SettingsClickTogglesFullscreenButOnlySelectsAVolume) {
  App app = on(Phase::Settings);
  // Row 3 of the window starting at row 0 lies at y 140 + 3 x 56.
  point(app, {300.0f, 140.0f + 3 * 56.0f + 10.0f, true});
  app.update_screen(app.menu_input());
  EXPECT_EQ(app.menu_row, 3u);
  // A click both selects the Fullscreen row and toggles it, raising fullscreen_request.
  EXPECT_TRUE(app.save.settings.fullscreen);
  EXPECT_EQ(app.fullscreen_request, std::optional(true));
  EXPECT_EQ(sounds(app), (Ids{38, 41}));

  // y 150 falls in row 0, master volume: the click only selects it, so the step stays 31 and only
  // 38 plays.
  point(app, {300.0f, 150.0f, true});
  app.update_screen(app.menu_input());
  EXPECT_EQ(app.menu_row, 0u);
  EXPECT_EQ(app.save.settings.master_step.step, 31);
  EXPECT_EQ(sounds(app), Ids{38});

  // The back row.
  point(app, {640.0f, 450.0f, true});
  app.update_screen(app.menu_input());
  EXPECT_EQ(fading_to(app), Phase::Title);
}

TEST(MenuPointer, CharacterTilesDifficultyAndStart) {
  // Tile i sits in a grid of four columns 182 apart from x 80 and rows 204 apart from y 126, with
  // +20 to land inside it. Example: tile 6 gives x 80 + 364 + 20 = 464 and y 126 + 204 + 20 = 350.
  const auto tile_at = [](std::size_t i) {
    return Click{80.0f + 182.0f * static_cast<float>(i % 4) + 20.0f, 126.0f + 204.0f * static_cast<float>(i / 4) + 20.0f, false};
  };
  App app = on(Phase::CharacterSelect, Mode::VersusCpu);
  point(app, tile_at(6));
  app.update_screen(app.menu_input());
  // Hover alone moves the cursor and sets the player, with 38.
  EXPECT_EQ(app.cursor, 6u);
  EXPECT_EQ(app.player_kind, CharacterKind::Gravok);
  EXPECT_EQ(sounds(app), Ids{38});

  // A click on the hovered tile confirms: the rival choice opens.
  auto c = tile_at(6);
  c.click = true;
  point(app, c);
  app.update_screen(app.menu_input());
  EXPECT_TRUE(app.choosing_rival);
  EXPECT_EQ(sounds(app), (Ids{42, 39}));

  // The player's own tile cannot be clicked as rival, not even to select.
  app.cursor = 1;
  point(app, c);
  app.update_screen(app.menu_input());
  EXPECT_EQ(app.cursor, 1u);
  EXPECT_FALSE(app.transition);
  EXPECT_EQ(sounds(app), Ids{});

  // The difficulty bar steps right on a click.
  point(app, {400.0f, 550.0f, true});
  app.update_screen(app.menu_input());
  EXPECT_EQ(app.menu_row, 1u);
  EXPECT_EQ(app.save.settings.difficulty, 4);
  EXPECT_EQ(sounds(app), (Ids{38, 41}));

  // The start button.
  point(app, {700.0f, 550.0f, true});
  app.update_screen(app.menu_input());
  EXPECT_EQ(fading_to(app), Phase::WorldSelect);
  EXPECT_EQ(sounds(app), (Ids{38, 42, 39}));

  // Training has no difficulty bar.
  App training = on(Phase::CharacterSelect, Mode::Training);
  point(training, {400.0f, 550.0f, true});
  training.update_screen(training.menu_input());
  EXPECT_EQ(training.menu_row, 0u);
  // Without a bar the click hits nothing, leaving row 0 and difficulty 3.
  EXPECT_EQ(training.save.settings.difficulty, 3);
}

TEST(MenuPointer, AreaChipsPickTheAreaAndItsWorld) {
  App app = on(Phase::WorldSelect, Mode::VersusCpu);
  // World 2, area 3: x 64 + 2 x 294, y 420 + 3 x 27.
  point(app, {64.0f + 2 * 294.0f + 5.0f, 420.0f + 3 * 27.0f + 5.0f, true});
  app.update_screen(app.menu_input());
  // The chip selects world 2 as menu_row and sets area {2, 3} without confirming, so no fade
  // begins.
  EXPECT_EQ(app.menu_row, 2u);
  EXPECT_EQ(app.area, (AreaRef{2, 3}));
  EXPECT_FALSE(app.transition);
  EXPECT_EQ(sounds(app), (Ids{38, 41}));

  // In the arcade there are only the cards: the chip's place hits nothing.
  App arcade = on(Phase::WorldSelect, Mode::Arcade);
  point(arcade, {64.0f + 2 * 294.0f + 5.0f, 420.0f + 3 * 27.0f + 5.0f, true});
  arcade.update_screen(arcade.menu_input());
  EXPECT_EQ(arcade.menu_row, 0u);
  // The arcade's default area {0, 1} stays as it is.
  EXPECT_EQ(arcade.area, (AreaRef{0, 1}));
  // A card click confirms its world.
  point(arcade, {64.0f + 10.0f, 160.0f, true});
  arcade.update_screen(arcade.menu_input());
  EXPECT_EQ(fading_to(arcade), Phase::Talk);
}

}  // namespace
