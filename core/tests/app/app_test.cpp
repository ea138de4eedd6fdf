/*
 * Tests the App headlessly: construction from saved settings, the walk from boot card to title,
 * fades between phases, per-seat key and pad input, menus, the audio drive and the tutorial. Most
 * tests use Driver, which scripts keys, runs begin_frame then end_frame per step, and reads the
 * ids of sounds emitted since the last check. Phase changes go through go or dispatch: a few pairs
 * switch at once, the rest start a fade that update_transition advances, switching at its middle.
 */
#include "zorv_core/app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "melodrix/sfx.hpp"
#include "scalars/text.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/audio/library.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

using control_scheme::key::Key;
using control_scheme::source::GamepadButton;
using zorv_core::app::App;
using zorv_core::app::FrameStart;
using zorv_core::app::SoundView;
using zorv_core::app::STEP;
using zorv_core::audio::library::MusicTheme;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::flow::Trigger;
using zorv_core::input::KeyAction;
using zorv_core::roster::CharacterKind;

// A headless App driven by scripted keys, one fixed step at a time in the
// order of the pixel front-end.
struct Driver {
  App app = App::silent();

  // hold and release dereference scripted, so it must exist before any key is scripted.
  Driver() { app.scripted.emplace(); }

  void hold(Key k) { app.scripted->keys.insert(k); }
  void release(Key k) { app.scripted->keys.erase(k); }

  // A step is always begin_frame then end_frame with the given SoundView; the begin_frame result
  // is returned so tests can read no_match_step.
  FrameStart step(float dt = STEP, const SoundView& view = {}) {
    const auto out = app.begin_frame(dt);
    app.end_frame(view);
    return out;
  }

  // Holds a key for one step and lets it go.
  FrameStart tap(Key k) {
    // The key is down for exactly one begin_frame, so that step sees a fresh press; tapping the
    // same key again with no step between looks like one long hold.
    hold(k);
    const auto out = step();
    release(k);
    return out;
  }

  // The ids of the sounds asked for since the last call.
  std::vector<std::uint8_t> sounds() {
    std::vector<std::uint8_t> ids;
    // take_emissions drains, so each call returns only what was emitted since the last one, and a
    // bare sounds() call discards earlier sounds.
    for (const auto& e : app.audio.take_emissions()) ids.push_back(e.id);
    return ids;
  }
};

using Ids = std::vector<std::uint8_t>;

using zorv_testing::TempFolder;

// ---- Construction ----

TEST(AppNew, StartsFromTheSavedSettings) {
  // The default start: Boot, versus-CPU mode, world 0 area 1, a 1.4 s countdown and a 60 Hz step
  // (0.016666668f is the float nearest 1/60).
  const App fresh = App::silent();
  EXPECT_EQ(fresh.phase, Phase::Boot);
  EXPECT_EQ(fresh.mode, Mode::VersusCpu);
  EXPECT_EQ(fresh.area, (zorv_core::world::AreaRef{0, 1}));
  EXPECT_EQ(fresh.countdown, 1.4f);
  EXPECT_EQ(fresh.step, 0.016666668f);
  EXPECT_EQ(fresh.tile_size, 1.0f);
  EXPECT_TRUE(fresh.show_map);
  EXPECT_FALSE(fresh.fullscreen_request);
  EXPECT_EQ(fresh.party, zorv_core::lobby::Party::initial());
  EXPECT_EQ(fresh.spectate.target, 3);
  EXPECT_EQ(fresh.spectate.speed, 1);
  EXPECT_FALSE(fresh.heard.phase);
  // The mixer starts with the gains the loaded settings give.
  EXPECT_FLOAT_EQ(fresh.audio.master_volume(), fresh.save.settings.master_gain());
  EXPECT_FLOAT_EQ(fresh.audio.music_volume(), fresh.save.settings.music_gain());
  EXPECT_FLOAT_EQ(fresh.audio.effects_volume(), fresh.save.settings.effects_gain());

  struct Case {
    bool booted, show_intro, fullscreen;
    Phase phase;
  };
  // Only a booted save without the intro starts on the title; fullscreen is requested only when
  // set, and is nullopt otherwise.
  const Case cases[] = {
      {true, false, false, Phase::Title},
      {true, true, true, Phase::Boot},
      {false, false, false, Phase::Boot},
  };
  TempFolder folder("new");
  for (const auto& c : cases) {
    // Each case overwrites the save in the same folder before an App is built from it.
    const auto store = zorv_core::save::Store::at(folder.path);
    zorv_core::save::Save save;
    save.booted = c.booted;
    save.settings.show_intro = c.show_intro;
    save.settings.fullscreen = c.fullscreen;
    // A non-default music step, so the last check shows the music gain came from the file.
    save.settings.music_step = zorv_core::volume::Volume{10};
    store.save(save);
    const App app(store, zorv_core::audio::Audio::silent());
    EXPECT_EQ(app.phase, c.phase) << c.booted << c.show_intro;
    EXPECT_EQ(app.fullscreen_request, c.fullscreen ? std::optional(true) : std::nullopt);
    EXPECT_FLOAT_EQ(app.audio.music_volume(), zorv_core::volume::Volume{10}.gain());
  }
}

// A folder where the settings file belongs: the game starts from the
// defaults with one line said, walks to the title as a first run does, and
// leaves the folder as it found it.
TEST(AppNew, StartsFromDefaultsOverAFolderAndWritesNothing) {
  zorv_testing::TempFolder folder("app-new");
  // A directory sits where save.txt goes, so reading it fails; the nested kept folder shows the
  // directory was neither removed nor replaced.
  std::filesystem::create_directories(folder / "save.txt" / "kept");
  testing::internal::CaptureStderr();
  Driver d;
  d.app = App(zorv_core::save::Store::at(folder.path), zorv_core::audio::Audio::silent());
  // Assigning a new App replaces the one Driver prepared, so scripted input must be set up again.
  d.app.scripted.emplace();
  EXPECT_EQ(d.app.save, zorv_core::save::Save{});
  EXPECT_EQ(d.app.phase, Phase::Boot);
  d.tap(Key::Enter);
  while (d.app.phase != Phase::Title) d.step();
  // booted is set during the walk, yet stderr must hold only the line about the failed read.
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(d.app.save.booted);  // held in memory only
  EXPECT_TRUE(said.starts_with("Error: cannot read the settings file " + (folder / "save.txt").string() +
                               ": Is a directory; "))
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  std::vector<std::string> left;
  // Only save.txt may remain in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"save.txt"});
  EXPECT_TRUE(std::filesystem::is_directory(folder / "save.txt" / "kept"));
}

// ---- The walk from the start card to the title ----

TEST(AppWalk, BootThenGagThenTitleWithTheirSoundsOnTime) {
  Driver d;
  // Five idle steps leave the start card up, with the boot theme and no sounds.
  for (int i = 0; i < 5; ++i) d.step();
  EXPECT_EQ(d.app.phase, Phase::Boot);
  EXPECT_EQ(d.app.audio.current_theme(), MusicTheme::Boot);
  EXPECT_EQ(d.sounds(), Ids{});

  // Confirm leaves the start card at once, with the press of a confirm.
  d.tap(Key::Enter);
  EXPECT_EQ(d.app.phase, Phase::Gag);
  EXPECT_FALSE(d.app.transition);
  EXPECT_EQ(d.app.flash, 1.0f);
  EXPECT_EQ(d.app.phase_time, 0.0f);
  ASSERT_TRUE(d.app.menu.press);
  EXPECT_EQ(d.app.menu.press->row, 0u);
  // 42 then 39 is the press pair that later confirms in this file also give.
  EXPECT_EQ(d.sounds(), (Ids{42, 39}));

  // The brand card's beats, each in the step whose time first reaches it.
  const float beats[] = {0.1f, 1.15f, 3.02f, 4.02f};
  // before holds the phase time at the start of each step, so a beat at b is on time when before <
  // b <= phase_time.
  std::vector<std::pair<std::uint8_t, float>> heard;  // id, phase time when heard
  float before = d.app.phase_time;
  while (d.app.phase == Phase::Gag && !d.app.transition) {
    d.step();
    for (const auto id : d.sounds()) {
      heard.emplace_back(id, d.app.phase_time);
      if (id == 44 || id == 45) {
        const auto at = std::ranges::find_if(beats, [&](float b) { return before < b && b <= d.app.phase_time; });
        EXPECT_NE(at, std::end(beats)) << "beat " << int(id) << " at " << d.app.phase_time;
      }
    }
    before = d.app.phase_time;
  }
  // One 44 and three 45 for the four beats, then the fade's sound as the fifth.
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard[0].first, 44);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(heard[i].first, 45);
  // After 4.4 s the card fades to the title with the move sound.
  EXPECT_EQ(heard[4].first, 38);
  EXPECT_GT(heard[4].second, 4.4f);
  // The fade began on the first step whose phase time passed 4.4 s.
  EXPECT_LE(heard[4].second - STEP, 4.4f);
  ASSERT_TRUE(d.app.transition);
  EXPECT_EQ(d.app.transition->to, Phase::Title);

  while (d.app.phase == Phase::Gag) d.step();
  // When the phase reaches Title, booted is already set and the title theme is playing.
  EXPECT_EQ(d.app.phase, Phase::Title);
  EXPECT_TRUE(d.app.save.booted);
  EXPECT_EQ(d.app.audio.current_theme(), MusicTheme::Title);
  while (d.app.transition) d.step();
  EXPECT_EQ(d.sounds(), Ids{});
}

TEST(AppWalk, AnyPressCutsTheGagShortButOnlyOnce) {
  Driver d;
  // Gag is entered directly, without the boot card's press.
  d.app.phase = Phase::Gag;
  d.step();
  // A non-confirm key still starts the fade to the title.
  d.tap(Key::KeyJ);
  ASSERT_TRUE(d.app.transition);
  // Drains the first press's sounds so the check below sees only the second press.
  d.sounds();
  // Another press while the fade runs is not acted on.
  d.tap(Key::KeyJ);
  EXPECT_EQ(d.sounds(), Ids{});
}

TEST(AppWalk, BackOnTheStartCardQuits) {
  Driver d;
  // Back on the boot card sets quit and leaves the phase alone.
  d.tap(Key::Escape);
  EXPECT_TRUE(d.app.quit);
  EXPECT_EQ(d.app.phase, Phase::Boot);
}

TEST(AppFade, CoversAtTheStatedTimesAndSwitchesInTheMiddle) {
  Driver d;
  d.app.phase = Phase::Settings;
  // Settings + Back is accepted and starts a fade; go returns a value on acceptance and nullopt on
  // refusal.
  ASSERT_EQ(d.app.go(Trigger::Back), std::optional<std::uint8_t>(2));
  // A second request while the fade runs is refused.
  EXPECT_EQ(d.app.go(Trigger::Back), std::nullopt);
  // dispatch is refused as well while a fade runs.
  EXPECT_FALSE(d.app.dispatch(Trigger::Back, Mode::Arcade));

  struct Seen {
    float cover;
    Phase phase;
  };
  // With 0.125 s steps the cover is 0.5, then 1.0 as the phase becomes Title, then 0.5, and the
  // fade ends on the fourth step, 0.5 s in all.
  const Seen seen[] = {{0.5f, Phase::Settings}, {1.0f, Phase::Title}, {0.5f, Phase::Title}};
  for (const auto& s : seen) {
    const auto out = d.step(0.125f);
    // Every step of the fade sets no_match_step.
    EXPECT_TRUE(out.no_match_step);
    ASSERT_TRUE(d.app.transition);
    EXPECT_FLOAT_EQ(d.app.transition->cover(), s.cover);
    EXPECT_EQ(d.app.phase, s.phase);
  }
  d.step(0.125f);
  EXPECT_FALSE(d.app.transition);
}

TEST(AppFade, ASingleLongStepSwitchesAndEndsTogether) {
  Driver d;
  d.app.phase = Phase::WorldSelect;
  ASSERT_TRUE(d.app.dispatch(Trigger::WorldChosen, Mode::VersusCpu));
  // A 0.6 s step passes both the middle and the end, so one call reports the switch and clears the
  // fade.
  EXPECT_EQ(d.app.update_transition(0.6f), Phase::Intro);
  EXPECT_EQ(d.app.phase, Phase::Intro);
  EXPECT_FALSE(d.app.transition);
}

// ---- Phase changes through the App ----

TEST(AppGo, LooksTheTableUpInHowToPlayWhateverTheMode) {
  for (const auto mode : {Mode::Arcade, Mode::VersusCpu, Mode::LocalParty, Mode::Training, Mode::HowToPlay}) {
    App app = App::silent();
    app.phase = Phase::Title;
    app.mode = mode;
    // go leads to CharacterSelect for every app.mode, LocalParty included.
    EXPECT_EQ(app.go(Trigger::StartMode), std::optional<std::uint8_t>(1));
    ASSERT_TRUE(app.transition);
    EXPECT_EQ(app.transition->to, Phase::CharacterSelect) << zorv_core::flow::label(mode);

    App other = App::silent();
    other.phase = Phase::Title;
    // dispatch uses the mode it is given, and only LocalParty reaches the Lobby.
    EXPECT_TRUE(other.dispatch(Trigger::StartMode, mode));
    EXPECT_EQ(other.transition->to, mode == Mode::LocalParty ? Phase::Lobby : Phase::CharacterSelect);
  }
  App app = App::silent();
  app.phase = Phase::CharacterSelect;
  app.mode = Mode::Arcade;
  // Through go, Arcade's FighterChosen leads to the tutorial, as HowToPlay's does.
  app.go(Trigger::FighterChosen);
  EXPECT_EQ(app.transition->to, Phase::Tutorial);

  // A cause without a row changes nothing.
  App idle = App::silent();
  idle.phase = Phase::Title;
  EXPECT_EQ(idle.go(Trigger::Rematch), std::nullopt);
  EXPECT_FALSE(idle.dispatch(Trigger::Rematch, Mode::VersusCpu));
  EXPECT_FALSE(idle.transition);
}

TEST(AppGo, OnlyTheFourPairsSwitchAtOnce) {
  using zorv_core::flow::MODE_COUNT;
  using zorv_core::flow::PHASE_COUNT;
  using zorv_core::flow::TRIGGER_COUNT;
  int immediate = 0;
  // Refused combinations share one App, which is possible only because a refused dispatch leaves
  // its phase and fade unchanged.
  App refused = App::silent();
  for (std::size_t p = 0; p < PHASE_COUNT; ++p) {
    for (std::size_t t = 0; t < TRIGGER_COUNT; ++t) {
      for (std::size_t m = 0; m < MODE_COUNT; ++m) {
        const auto phase = static_cast<Phase>(p);
        const auto trigger = static_cast<Trigger>(t);
        const auto mode = static_cast<Mode>(m);
        const auto to = zorv_core::flow::transition(phase, trigger, mode);
        if (!to) {
          refused.phase = phase;
          EXPECT_FALSE(refused.dispatch(trigger, mode));
          EXPECT_FALSE(refused.transition);
          EXPECT_EQ(refused.phase, phase);
          continue;
        }
        App app = App::silent();
        app.phase = phase;
        // Non-default row, flash and phase time make an immediate switch's reset visible.
        app.menu_row = 2;
        app.flash = 0.0f;
        app.phase_time = 3.0f;
        ASSERT_TRUE(app.dispatch(trigger, mode));
        // These pairs switch with no fade; every other accepted pair starts a fade and keeps the
        // phase until its middle.
        const bool at_once = (phase == Phase::Boot && *to == Phase::Gag) ||
                             (phase == Phase::Talk && *to == Phase::Intro) ||
                             (phase == Phase::Fighting && *to == Phase::Paused) ||
                             (phase == Phase::Paused && *to == Phase::Fighting);
        if (at_once) {
          ++immediate;
          EXPECT_FALSE(app.transition);
          EXPECT_EQ(app.phase, *to);
          EXPECT_EQ(app.menu_row, 0u);
          EXPECT_EQ(app.flash, 1.0f);
          EXPECT_EQ(app.phase_time, 0.0f);
        } else {
          ASSERT_TRUE(app.transition) << p << " " << t;
          EXPECT_EQ(app.transition->to, *to);
          EXPECT_EQ(app.phase, phase);
        }
      }
    }
  }
  // Boot+Booted, Talk+Advance, Fighting+Pause, Paused+Back and Paused+Resume,
  // in each of the five modes.
  EXPECT_EQ(immediate, 5 * 5);
}

TEST(AppGo, AnImmediateSwitchToIntroSetsNoMatchUp) {
  App app = App::silent();
  app.phase = Phase::Talk;
  // An immediate switch into Intro keeps the countdown, unlike a fade into Intro, which resets it
  // to 1.4.
  app.countdown = 0.7f;
  EXPECT_EQ(app.go(Trigger::Advance), std::optional<std::uint8_t>(1));
  EXPECT_EQ(app.phase, Phase::Intro);
  EXPECT_EQ(app.countdown, 0.7f);
  // No fade was started, so nothing is reported.
  EXPECT_EQ(app.update_transition(STEP), std::nullopt);
}

// ---- What each target screen gets when the fade switches ----

TEST(AppTransition, FadeToTalkReportsItExactlyOnceWithTheArcadeLine) {
  App app = App::silent();
  app.phase = Phase::WorldSelect;
  app.mode = Mode::Arcade;
  app.arcade_kind = CharacterKind::Kestri;
  // Start and stage 3 are the arguments talk_line gets below.
  app.arcade_start = app.arcade_stage = 3;
  app.countdown = 0.2f;
  ASSERT_TRUE(app.dispatch(Trigger::WorldChosen, Mode::Arcade));
  int reported = 0;
  float time_at_report = 0.0f;
  // update_transition returns a phase only on the step that switches, the first whose fade time
  // reaches 0.25 s.
  while (app.transition) {
    const auto started = app.update_transition(STEP);
    if (started) {
      ++reported;
      EXPECT_EQ(*started, Phase::Talk);
      time_at_report = app.transition ? app.transition->time : -1.0f;
    }
  }
  EXPECT_EQ(reported, 1);
  EXPECT_GE(time_at_report, 0.25f);
  EXPECT_LT(time_at_report - STEP, 0.25f);
  EXPECT_EQ(app.phase, Phase::Talk);
  // Entering Talk resets the countdown to 1.4 and starts the arcade line at time 0.
  EXPECT_EQ(app.countdown, 1.4f);
  const auto line = zorv_core::arcade::talk_line(CharacterKind::Kestri, 3, 3);
  ASSERT_TRUE(app.talk);
  EXPECT_EQ(app.talk->line.text, line.text);
  EXPECT_EQ(app.talk->speaker, line.speaker);
  EXPECT_EQ(app.talk->time, 0.0f);

  // Without an arcade run there is no line.
  App plain = App::silent();
  plain.phase = Phase::Results;
  // A leftover talk must be cleared when no arcade run is on.
  plain.talk = zorv_core::flow::Talk{zorv_core::flow::Line{"old"}, std::nullopt, 9.0f};
  plain.dispatch(Trigger::NextStage, Mode::VersusCpu);
  // 0.3 s passes the 0.25 s middle, so one call reports the switch.
  EXPECT_EQ(plain.update_transition(0.3f), Phase::Talk);
  EXPECT_FALSE(plain.talk);
}

TEST(AppTransition, FadeToIntroReportsItOnceAndRestartsTheCountdown) {
  App app = App::silent();
  app.phase = Phase::Paused;
  // The countdown starts below zero so the reset to 1.4 shows; 0.1 s steps pass the middle once.
  app.countdown = -2.0f;
  ASSERT_TRUE(app.dispatch(Trigger::Restart, Mode::VersusCpu));
  std::vector<Phase> reports;
  while (app.transition) {
    if (const auto p = app.update_transition(0.1f)) reports.push_back(*p);
  }
  EXPECT_EQ(reports, std::vector<Phase>{Phase::Intro});
  EXPECT_EQ(app.countdown, 1.4f);
}

TEST(AppTransition, EachTargetGetsItsOwnSetUp) {
  TempFolder folder("targets");
  // A store in a temp folder, so the write of booted can be read back from the file.
  App app(zorv_core::save::Store::at(folder.path), zorv_core::audio::Audio::silent());
  app.tile_size = 48.0f;
  app.player_kind = CharacterKind::Umbrak;
  app.settings_scroll = 4;
  app.landscape = zorv_core::style::Style::Desert;
  app.save.settings.landscape = zorv_core::style::Style::Castle;
  app.area = {2, 3};

  // The tutorial builds its practice and skips the common step, which would
  // drop it again.
  app.phase = Phase::CharacterSelect;
  app.menu_row = 2;
  app.go(Trigger::FighterChosen);
  // The switch to Tutorial happens within these 0.3 s but is not reported; it still resets the
  // menu row, settings scroll and flash.
  EXPECT_EQ(app.update_transition(0.3f), std::nullopt);
  EXPECT_EQ(app.phase, Phase::Tutorial);
  ASSERT_TRUE(app.practice);
  EXPECT_EQ(app.practice->player.kind, CharacterKind::Umbrak);
  EXPECT_EQ(app.practice->level.tile_size, 48.0f);
  EXPECT_EQ(app.menu_row, 0u);
  EXPECT_EQ(app.settings_scroll, 0u);
  EXPECT_EQ(app.flash, 1.0f);
  // This call ends the fade; the practice outlives it.
  app.update_transition(0.3f);
  ASSERT_TRUE(app.practice);

  // Leaving the tutorial drops the practice and its menu.
  app.tutorial_menu = true;
  // The flags are set after dispatch but before the switch, so the clean-up must run at the
  // switch.
  app.dispatch(Trigger::ChangeFighter, Mode::HowToPlay);
  app.choosing_rival = true;
  app.cursor = 0;
  app.update_transition(0.25f);
  EXPECT_EQ(app.phase, Phase::CharacterSelect);
  EXPECT_FALSE(app.practice);
  EXPECT_FALSE(app.tutorial_menu);
  EXPECT_FALSE(app.choosing_rival);
  EXPECT_EQ(app.cursor, 3u);  // Umbrak's tile
  app.update_transition(0.25f);

  // The world select starts on the current world with the saved landscape.
  app.dispatch(Trigger::FighterChosen, Mode::VersusCpu);
  app.update_transition(0.25f);
  EXPECT_EQ(app.phase, Phase::WorldSelect);
  // The world select opens on row 2, the world of area {2, 3}, and the saved Castle replaces
  // Desert.
  EXPECT_EQ(app.menu_row, 2u);
  EXPECT_EQ(app.landscape, zorv_core::style::Style::Castle);
  app.update_transition(0.25f);

  // The lobby: players ready up again, computers stay ready.
  app.phase = Phase::WorldSelect;
  // Slot 0 is a ready human, slot 1 an unready computer.
  app.lobby.slots = {{zorv_core::lobby::Control::human(0), std::nullopt, 0, true},
                     {zorv_core::lobby::Control::cpu(), std::nullopt, 1, false}};
  app.dispatch(Trigger::BackToLobby, Mode::LocalParty);
  app.update_transition(0.25f);
  EXPECT_EQ(app.phase, Phase::Lobby);
  EXPECT_FALSE(app.lobby.slots[0].ready);
  EXPECT_TRUE(app.lobby.slots[1].ready);
  app.update_transition(0.25f);

  // The title ends an arcade run, forgets the landscape and remembers that
  // the game has been booted.
  app.arcade_kind = CharacterKind::Dusko;
  app.dispatch(Trigger::Back, Mode::LocalParty);
  // booted reaches the file at the switch to Title, not at dispatch.
  EXPECT_FALSE(app.store.load().booted);
  app.update_transition(0.25f);
  EXPECT_EQ(app.phase, Phase::Title);
  EXPECT_FALSE(app.arcade_kind);
  EXPECT_EQ(app.landscape, zorv_core::style::Style::Auto);
  EXPECT_TRUE(app.save.booted);
  EXPECT_TRUE(app.store.load().booted);
}

// ---- Key state ----

TEST(AppKeys, ATapBetweenStepsLeavesNoTraceAndRepeatsPressOnce) {
  App app = App::silent();
  app.phase = Phase::Fighting;
  // Press and release both land before one gather_input, so that step sees neither a hold nor a
  // press.
  app.handle_key(Key::KeyJ, true);
  app.handle_key(Key::KeyJ, false);
  app.gather_input(STEP);
  EXPECT_FALSE(app.inputs[0].held.attack);
  EXPECT_FALSE(app.seat_intent(0).attack);
  app.end_frame({});

  // Held across steps with system repeats: one press.
  app.handle_key(Key::KeyJ, true);
  // A fresh hold is a press on its first step.
  app.gather_input(STEP);
  EXPECT_TRUE(app.seat_intent(0).attack);
  app.end_frame({});
  // Repeats of a key already held add no press, because previous already has attack.
  app.handle_key(Key::KeyJ, true);
  app.handle_key(Key::KeyJ, true);
  app.gather_input(STEP);
  EXPECT_TRUE(app.inputs[0].held.attack);
  EXPECT_FALSE(app.seat_intent(0).attack);
  app.end_frame({});

  // Focus loss lets go of everything, the forced holds included.
  app.inputs[0].forced.defend = true;
  app.release_keys();
  app.gather_input(STEP);
  EXPECT_FALSE(app.inputs[0].held.attack);
  EXPECT_FALSE(app.inputs[0].held.defend);
  EXPECT_TRUE(app.hardware.controls.keys_held().empty());
}

TEST(AppKeys, PreviousTakesHeldAtTheEndOfEveryStep) {
  Driver d;
  d.app.phase = Phase::Fighting;
  d.step();  // keys held across the change from menu to match input would be ignored
  d.hold(Key::KeyD);
  // Pad 1 drives seat 1, the keyboard seat 0.
  d.app.scripted->buttons.insert({1, GamepadButton::DPadRight});
  d.app.begin_frame(STEP);
  EXPECT_TRUE(d.app.inputs[0].held.right);
  EXPECT_FALSE(d.app.inputs[0].previous.right);
  EXPECT_TRUE(d.app.inputs[1].held.right);
  d.app.end_frame({});
  // end_frame copies held into previous for every seat, pad seats included.
  for (const auto& in : d.app.inputs) EXPECT_EQ(in.previous, in.held);
  EXPECT_TRUE(d.app.inputs[1].previous.right);
}

TEST(AppKeys, IdleFrameMovesOnlySeatZero) {
  Driver d;
  d.app.phase = Phase::Fighting;
  d.app.mode = Mode::LocalParty;
  // Two computers and no humans, so the match is watched.
  d.app.party.entries[0].control = zorv_core::lobby::Control::cpu();
  d.app.party.entries[1].control = zorv_core::lobby::Control::cpu();
  ASSERT_TRUE(d.app.spectating());
  d.step();
  d.hold(Key::KeyW);
  d.app.scripted->buttons.insert({1, GamepadButton::DPadUp});
  // idle_frame copies held into previous for seat 0 only; seat 1 keeps its old previous.
  d.app.idle_frame(STEP);
  EXPECT_TRUE(d.app.inputs[0].previous.up);
  EXPECT_TRUE(d.app.inputs[1].held.up);
  EXPECT_FALSE(d.app.inputs[1].previous.up);
  // The viewer's Up turned the camera.
  EXPECT_EQ(d.app.spectate.camera, 1);
  // Camera 1 focuses on entry 0, and the turn plays 41.
  EXPECT_EQ(d.app.spectator_focus(), std::optional<std::size_t>(0));
  EXPECT_EQ(d.sounds(), Ids{41});
}

TEST(AppKeys, MuteAndMapTogglePerPressOnSeatZeroOnly) {
  Driver d;
  d.app.phase = Phase::Fighting;
  d.step();
  d.hold(Key::KeyM);
  d.hold(Key::Tab);
  // Held over three steps, M and Tab toggle once each: muted on, map off.
  for (int i = 0; i < 3; ++i) d.step();
  EXPECT_TRUE(d.app.audio.muted());
  EXPECT_FALSE(d.app.show_map);
  d.release(Key::KeyM);
  d.release(Key::Tab);
  d.step();
  // Select is Map on a pad's fight layout, but only seat 0 has Map.
  d.app.scripted->buttons.insert({1, GamepadButton::Select});
  d.step();
  d.step();
  // Seat 1's Select does not even set held.map.
  EXPECT_FALSE(d.app.inputs[1].held.map);
  EXPECT_FALSE(d.app.show_map);
  // Seat 0's Select turns the map back on.
  d.app.scripted->buttons.insert({0, GamepadButton::Select});
  d.step();
  EXPECT_TRUE(d.app.show_map);
}

TEST(AppKeys, SeatsIntentsAndControl) {
  App app = App::silent();
  app.inputs[4].held.up = true;
  // Seat 9 reads the same input as inputs[4]; seats 0 to 3 read their own slots.
  EXPECT_TRUE(app.seat_input(9).held.up);
  EXPECT_EQ(&app.seat_input(0), &app.inputs[0]);
  EXPECT_EQ(&app.seat_input(1), &app.inputs[1]);
  EXPECT_EQ(&app.seat_input(3), &app.inputs[3]);

  // held, previous -> intent
  struct Case {
    std::vector<KeyAction> held, previous;
    zorv_core::intent::Intent want;
  };
  zorv_core::intent::Intent jump_run;
  jump_run.axis = 1.0f;
  jump_run.jump = jump_run.jump_held = jump_run.any_strike = true;
  zorv_core::intent::Intent strike_down;
  strike_down.axis = 0.0f;
  strike_down.down = true;
  strike_down.attack = strike_down.attack_down = strike_down.any_strike = true;
  zorv_core::intent::Intent both;
  both.attack_special = true;
  both.any_strike = true;
  both.down = true;
  zorv_core::intent::Intent special_down;
  special_down.down = special_down.special_down = true;
  zorv_core::intent::Intent holds;
  holds.axis = -1.0f;
  holds.up = holds.defend = holds.slide = holds.jump_held = true;
  zorv_core::intent::Intent presses;
  presses.dash = presses.pursue = presses.flip = true;
  // Left with Right cancels to axis 0; Attack with Special gives attack_special instead of attack;
  // Down with a new Attack or Special adds attack_down or special_down, and special_down alone
  // leaves any_strike false; keys held in both lists give holds but no presses.
  const Case cases[] = {
      {{KeyAction::Right, KeyAction::Jump}, {KeyAction::Right}, jump_run},
      {{KeyAction::Left, KeyAction::Right, KeyAction::Down, KeyAction::Attack}, {KeyAction::Left, KeyAction::Right},
       strike_down},
      {{KeyAction::Down, KeyAction::Attack, KeyAction::Special}, {}, both},
      {{KeyAction::Down, KeyAction::Special}, {}, special_down},
      {{KeyAction::Left, KeyAction::Up, KeyAction::Defend, KeyAction::Slide, KeyAction::Jump},
       {KeyAction::Left, KeyAction::Up, KeyAction::Defend, KeyAction::Slide, KeyAction::Jump}, holds},
      {{KeyAction::Dash, KeyAction::Pursue, KeyAction::Flip}, {}, presses},
  };
  for (const auto& c : cases) {
    zorv_core::intent::Input in;
    for (auto a : c.held) in.held.set(a, true);
    for (auto a : c.previous) in.previous.set(a, true);
    EXPECT_EQ(zorv_core::app::intent_of(in), c.want);
  }

  using zorv_core::lobby::Control;
  // Outside LocalParty seat 1 is a computer; in LocalParty seat 1 is human 1 while seat 4 stays a
  // computer.
  EXPECT_EQ(app.control_of(0), Control::human(0));
  EXPECT_EQ(app.control_of(1), Control::cpu());
  app.mode = Mode::LocalParty;
  EXPECT_EQ(app.control_of(1), Control::human(1));
  EXPECT_EQ(app.control_of(4), Control::cpu());

  // A party of computers alone (or none at all) is watched: no player intent.
  app.inputs[0].held.right = true;
  // player_intent reads seat 0 while a human is in the party.
  EXPECT_EQ(app.player_intent().axis, 1.0f);
  // With no entries, or only computers, it is empty though seat 0 holds Right.
  app.party.count = 0;
  EXPECT_EQ(app.player_intent(), zorv_core::intent::Intent{});
  app.party.count = 2;
  app.party.entries[0].control = app.party.entries[1].control = Control::cpu();
  EXPECT_EQ(app.player_intent(), zorv_core::intent::Intent{});
}

// ---- Menus and fades ----

TEST(AppScreens, MenuInputWhileAFadeRunsIsNotActedOn) {
  Driver d;
  d.app.phase = Phase::CharacterSelect;
  d.app.go(Trigger::FighterChosen);
  // One step into the fade to the tutorial.
  d.step();
  // Back during the fade would open the tutorial's menu.
  d.hold(Key::Escape);
  while (d.app.transition) d.step();
  // Escape was held through the whole fade, so it never counted as a press.
  d.release(Key::Escape);
  EXPECT_EQ(d.app.phase, Phase::Tutorial);
  EXPECT_FALSE(d.app.tutorial_menu);
  // A step with Escape up, so the tap below is a fresh press.
  d.step();
  d.tap(Key::Escape);
  EXPECT_TRUE(d.app.tutorial_menu);
}

TEST(AppScreens, BackInAMatchPausesAtOnceOtherwiseTheMatchSteps) {
  Driver d;
  d.app.phase = Phase::Intro;
  // In Intro, Back neither pauses nor stops the match step.
  EXPECT_FALSE(d.tap(Key::Escape).no_match_step);
  EXPECT_EQ(d.app.phase, Phase::Intro);
  d.app.phase = Phase::Fighting;
  EXPECT_FALSE(d.step().no_match_step);
  d.sounds();
  // In Fighting, Back pauses at once with 40 and sets no_match_step for that step.
  EXPECT_TRUE(d.tap(Key::Escape).no_match_step);
  EXPECT_EQ(d.app.phase, Phase::Paused);
  EXPECT_FALSE(d.app.transition);
  EXPECT_EQ(d.sounds(), Ids{40});
}

TEST(AppScreens, TalkTypesTheLineThenGoesToTheIntro) {
  Driver d;
  d.app.phase = Phase::Talk;
  const std::string text = "Tu × moi, à l'aube";  // multi-byte characters
  d.app.talk = zorv_core::flow::Talk{zorv_core::flow::Line{text}, CharacterKind::Pelton, 0.0f};
  // length counts characters, not bytes: multi-byte letters, 18 characters.
  const std::size_t length = d.app.talk->line.length();
  ASSERT_EQ(length, 18u);

  // Steps of 1/42 s reveal one character each; blips on every second
  // character that is not a space.
  const auto chars = scalars::text::chars(text);
  std::size_t blips = 0;
  for (std::size_t n = 1; n <= length; ++n) {
    d.step(1.0f / 42.0f);
    EXPECT_EQ(d.app.talk->reveal(), n);
    const auto ids = d.sounds();
    // The n-th step reveals chars[n - 1], the one checked for a blip.
    const bool blip = n % 2 == 0 && chars[n - 1] != U' ';
    EXPECT_EQ(ids, blip ? Ids{43} : Ids{}) << n;
    blips += blip;
  }
  // Seven of the nine even positions are not spaces.
  EXPECT_EQ(blips, 7u);
  EXPECT_TRUE(d.app.talk->finished());

  // It stays until it has been shown whole for 2.6 s, then the intro comes
  // without a sound.
  d.step(2.6f);
  EXPECT_EQ(d.app.phase, Phase::Talk);
  d.step(0.01f);
  EXPECT_EQ(d.app.phase, Phase::Intro);
  EXPECT_FALSE(d.app.talk);
  EXPECT_FALSE(d.app.transition);
  EXPECT_EQ(d.sounds(), Ids{47});  // the intro's first cue, from the audio drive
}

TEST(AppScreens, TwoPressesSkipTheTalk) {
  Driver d;
  d.app.phase = Phase::Talk;
  d.app.talk = zorv_core::flow::Talk{zorv_core::flow::Line{"A long line to read."}, std::nullopt, 0.0f};
  d.step();
  d.sounds();
  // The first confirm reveals the whole line but stays in Talk.
  d.tap(Key::Enter);
  EXPECT_TRUE(d.app.talk->finished());
  EXPECT_EQ(d.app.phase, Phase::Talk);
  // The whole line shows at once; its newest character is the twentieth.
  EXPECT_EQ(d.sounds(), (Ids{38, 43}));
  // A step with Enter up, so the second tap is a fresh press.
  d.step();
  d.tap(Key::Enter);
  // The second press goes straight to Intro with the press pair and Intro's cue 47.
  EXPECT_EQ(d.app.phase, Phase::Intro);
  EXPECT_EQ(d.sounds(), (Ids{42, 39, 47}));

  Driver quiet;
  quiet.app.phase = Phase::Talk;
  // With no talk at all, the first step leaves for Intro with the same sounds.
  quiet.step();
  EXPECT_EQ(quiet.app.phase, Phase::Intro);
  EXPECT_EQ(quiet.sounds(), (Ids{42, 39, 47}));
}

// ---- The audio drive ----

TEST(AppAudio, IntroCuesClashesThemeAndIntensity) {
  Driver d;
  d.app.phase = Phase::Intro;
  d.app.countdown = 1.4f;
  std::vector<std::pair<std::uint8_t, float>> heard;
  // Sixty steps cover 1 s of the 1.4 s countdown; heard records how long it has run.
  for (int i = 0; i < 60; ++i) {
    d.step();
    for (const auto id : d.sounds()) heard.emplace_back(id, 1.4f - d.app.countdown);
    d.app.countdown -= STEP;  // the front-end's match step counts down
  }
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].first, 47);
  EXPECT_EQ(heard[0].second, 0.0f);
  EXPECT_EQ(heard[1].first, 48);
  // 47 at once, then 48 on the first step at or past 0.6 s.
  EXPECT_GE(heard[1].second, 0.6f);
  EXPECT_LT(heard[1].second - STEP, 0.6f);

  d.app.phase = Phase::Fighting;
  SoundView view;
  // Look 2 plays the Dunes theme, and intensity 0.52 is recorded as 0.5.
  view.look = 2;
  view.intensity = 0.52f;
  view.listener_x = 300.0f;
  // A rise in clashes to 2 plays 13 once, the same count plays nothing, a fall to 0 plays 14.
  view.clashes = 2;
  d.step(STEP, view);
  EXPECT_EQ(d.sounds(), Ids{13});
  EXPECT_EQ(d.app.audio.current_theme(), MusicTheme::Dunes);
  EXPECT_FLOAT_EQ(d.app.audio.last_intensity(), 0.5f);
  EXPECT_EQ(d.app.audio.listener_x, 300.0f);
  d.step(STEP, view);
  EXPECT_EQ(d.sounds(), Ids{});
  view.clashes = 0;
  d.step(STEP, view);
  EXPECT_EQ(d.sounds(), Ids{14});

  // Rush sets intensity to 1.0 whatever the view says.
  d.app.phase = Phase::Rush;
  d.step(STEP, view);
  EXPECT_EQ(d.app.audio.last_intensity(), 1.0f);
}

TEST(AppAudio, ResultsThemeFollowsWhoWonUnlessWatched) {
  App app = App::silent();
  app.phase = Phase::Results;
  app.winner = 1;
  // Seat 0 lost to winner 1, so Lose; with a party of only computers the results play Win.
  EXPECT_EQ(app.music_theme(0), MusicTheme::Lose);
  app.mode = Mode::LocalParty;
  app.party.entries[0].control = app.party.entries[1].control = zorv_core::lobby::Control::cpu();
  EXPECT_EQ(app.music_theme(0), MusicTheme::Win);

  // An arcade run on a boss stage plays the boss theme in its match.
  app.mode = Mode::Arcade;
  app.phase = Phase::Fighting;
  app.arcade_kind = CharacterKind::Dusko;
  app.arcade_stage = 2;
  // Stage 2 gets Boss; stage 1 keeps the ordinary Tower theme.
  EXPECT_EQ(app.music_theme(1), MusicTheme::Boss);
  app.arcade_stage = 1;
  EXPECT_EQ(app.music_theme(1), MusicTheme::Tower);
}

// ---- How to Play through the App ----

TEST(AppTutorial, SkipsLessonsPlaysPositionedSoundsAndLeavesAtTheEnd) {
  Driver d;
  d.app.tile_size = 48.0f;
  d.app.phase = Phase::Tutorial;
  d.app.mode = Mode::HowToPlay;
  // The first step only builds the practice.
  d.step();
  ASSERT_TRUE(d.app.practice);
  // The clock stays 0 on the building step and runs from the next.
  EXPECT_EQ(d.app.practice->clock, 0.0f);
  d.step();
  EXPECT_GT(d.app.practice->clock, 0.0f);
  d.sounds();

  // Map skips the lesson: its celebration starts with the press sounds, the
  // next lesson starts 0.9 s later with the move sound.
  d.tap(Key::Tab);
  EXPECT_EQ(d.sounds(), (Ids{42, 39}));
  EXPECT_TRUE(d.app.show_map == false);
  std::vector<std::uint8_t> later;
  // Sixty steps, 1 s, cover the 0.9 s delay; only the move sound arrives and lesson 1 starts.
  for (int i = 0; i < 60; ++i) {
    d.step();
    for (auto id : d.sounds()) later.push_back(id);
  }
  EXPECT_EQ(later, Ids{38});
  EXPECT_EQ(d.app.practice->tutorial.index, 1u);

  // The practice's positioned sounds are played panned against the
  // listener; its centred sounds are dropped, its cues kept.
  d.app.audio.listener_x = 100.0f;
  auto& events = d.app.practice->events;
  events.clear();
  events.sound(7, 550.0f);
  events.sound_scaled(8, -2000.0f, 0.5f);
  events.event(zorv_core::fight::event::CentredSound{27});
  events.cue(zorv_core::fight::event::cue::Dust{});
  d.app.play_practice_sounds();
  const auto played = d.app.audio.take_emissions();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].id, 7);
  EXPECT_FLOAT_EQ(played[0].pan, 0.5f);
  EXPECT_EQ(played[0].volume, 1.0f);
  EXPECT_EQ(played[1].id, 8);
  EXPECT_EQ(played[1].pan, -1.0f);
  EXPECT_FLOAT_EQ(played[1].volume, 0.85f);
  // Only the cue, tag 5, is left in the events.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(zorv_core::fight::event::tag(events.events[0]), 5);

  // Confirm on the last page leaves for the title.
  d.app.practice->tutorial = zorv_core::tutorial::Tutorial::at(20);
  d.tap(Key::Enter);
  ASSERT_TRUE(d.app.transition);
  EXPECT_EQ(d.app.transition->to, Phase::Title);
  EXPECT_EQ(d.sounds(), (Ids{42, 39}));
}

TEST(AppTutorial, ItsMenuResumesRestartsAndLeaves) {
  Driver d;
  d.app.phase = Phase::Tutorial;
  d.app.mode = Mode::HowToPlay;
  d.step();
  d.app.practice->tutorial = zorv_core::tutorial::Tutorial::at(5);
  // Escape in the tutorial opens its menu with 40.
  d.tap(Key::Escape);
  ASSERT_TRUE(d.app.tutorial_menu);
  EXPECT_EQ(d.sounds(), Ids{40});
  // Up from the first row wraps to the last.
  d.tap(Key::KeyW);
  // Wrapping to row 3 shows the menu has four rows.
  EXPECT_EQ(d.app.menu_row, 3u);
  d.tap(Key::KeyS);
  // Without this step the second S tap would look like one long hold.
  d.step();
  d.tap(Key::KeyS);
  EXPECT_EQ(d.app.menu_row, 1u);
  EXPECT_EQ(d.sounds(), (Ids{38, 38, 38}));
  // Restart the lesson: a new practice from the first lesson.
  d.tap(Key::Enter);
  EXPECT_FALSE(d.app.tutorial_menu);
  // Restart closes the menu and rebuilds the practice on lesson 0, from lesson 5.
  EXPECT_EQ(d.app.practice->tutorial.index, 0u);
  EXPECT_EQ(d.sounds(), (Ids{42, 39}));
  // Quit to title.
  d.tap(Key::Escape);
  // Up then confirm picks the quit row.
  d.tap(Key::KeyW);
  d.sounds();
  d.tap(Key::Enter);
  ASSERT_TRUE(d.app.transition);
  EXPECT_EQ(d.app.transition->to, Phase::Title);
  // Quitting plays 40, not the press pair.
  EXPECT_EQ(d.sounds(), Ids{40});
  while (d.app.transition) d.step();
  // The practice is dropped once the fade has run through.
  EXPECT_FALSE(d.app.practice);
}

}  // namespace
