/*
 * Handles a confirm, a back or a sideways step on each menu screen that is not a running match,
 * one update_ method per screen, each reading the menu row and input that the shared screen update
 * has already moved. Most choices leave through fade_to, which starts a fade and has no effect
 * while one is running; a few use switch_to to change at once, or go and play_go to take the
 * change from the phase table. Settings and difficulty changes are written to the save store as
 * soon as they happen. confirm_with_press and the SOUND_ cues give feedback for each choice.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "scalars/math.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/arcade.hpp"

// What a confirm, a back or a sideways step does on each menu screen.
namespace zorv_core::app {

namespace {

// The difficulty range shared by the character screen, which wraps around it, and the settings
// screen, which stops at its ends.
constexpr std::uint8_t MIN_DIFFICULTY = 1;
constexpr std::uint8_t MAX_DIFFICULTY = 5;

// The title screen's rows.
enum TitleRow : std::size_t { Arcade, Versus, Training, HowToPlay, Settings, Credits, Quit };

// A volume step moved by delta, held to 0..31.
volume::Volume moved(volume::Volume v, int delta) {
  // The step is widened to int before delta is added, so a step of 0 moved by -1 gives -1 and
  // clamps to 0 instead of wrapping below 0.
  return volume::Volume{static_cast<std::uint8_t>(scalars::clamp(int{v.step} + delta, 0, int{volume::Volume::MAX}))};
}

}  // namespace

// Wraps the given key names in a fixed label; for example, "Z/X" gives "Keyboard + Pad (Z/X)".
std::string controls_text(std::string_view bindings) {
  std::string text = "Keyboard + Pad (";
  text += bindings;
  text += ')';
  return text;
}

// Back quits from anywhere on the title. A confirm acts on menu_row, which move_cursor and the
// pointer have already set for this frame.
void App::update_title(const intent::MenuInput& input) {
  if (input.back) {
    quit = true;
    return;
  }
  if (!input.confirm) return;
  switch (menu_row) {
    case TitleRow::Arcade:
      mode = Mode::Arcade;
      fade_to(Phase::CharacterSelect);
      confirm_with_press();
      break;
    case TitleRow::Versus:
      mode = Mode::LocalParty;
      lobby = lobby::Lobby{};
      fade_to(Phase::Lobby);
      confirm_with_press();
      break;
    case TitleRow::Training:
      mode = Mode::Training;
      fade_to(Phase::CharacterSelect);
      confirm_with_press();
      break;
    // How to Play and the two menu screens below take their target from the phase table through
    // go, and play_go sounds only if the table allowed the change.
    case TitleRow::HowToPlay:
      mode = Mode::HowToPlay;
      play_go(go(Trigger::StartMode));
      break;
    case TitleRow::Settings: play_go(go(Trigger::OpenSettings)); break;
    case TitleRow::Credits: play_go(go(Trigger::OpenCredits)); break;
    case TitleRow::Quit: quit = true; break;
    default: break;
  }
}

// Takes its input from every seat's own menu state rather than from the shared input, so the lobby
// can tell the players apart.
void App::update_lobby() {
  pointer_clicked = false;
  std::array<intent::MenuInput, input::SEAT_COUNT> seats{};
  for (std::size_t s = 0; s < input::SEAT_COUNT; ++s) {
    seats[s] = inputs[s].menu();
    // A confirm or back also counts as activity, even if the seat reported none.
    seats[s].any = seats[s].any || seats[s].confirm || seats[s].back;
  }
  const auto update = lobby.update(seats);
  // The lobby reports its sound as an offset from SOUND_MOVE.
  if (update.sound) sound(static_cast<std::uint8_t>(SOUND_MOVE + *update.sound));
  switch (update.outcome) {
    case lobby::Outcome::Start:
      party = lobby.party();
      // A new party, however the lobby was reached: its watched rounds
      // start from nothing, as a rematch's do.
      spectate.clear_rounds();
      arcade_kind.reset();
      menu_row = 0;
      fade_to(Phase::WorldSelect);
      sound(SOUND_CONFIRM);
      break;
    case lobby::Outcome::Leave: fade_to(Phase::Title); break;
    case lobby::Outcome::None: break;
  }
}

// Runs in two stages in VersusCpu and Training: first the player's own character, then the
// rival's. Every other mode confirms once.
void App::update_character_select(const intent::MenuInput& input) {
  if (input.back) {
    // Back from choosing the rival returns to the player's own pick, with the cursor on the
    // player's tile. Back from that first stage leaves for the title.
    if (choosing_rival) {
      choosing_rival = false;
      cursor = roster::tile(player_kind);
      menu_row = GRID_ROW;
    } else {
      fade_to(Phase::Title);
    }
    sound(SOUND_BACK);
    return;
  }

  // Pressing left and right together cancels out, so only one of them changes the difficulty.
  if (menu_row == DIFFICULTY_ROW && input.left != input.right) {
    const int delta = static_cast<int>(input.right) - static_cast<int>(input.left);
    auto& difficulty = save.settings.difficulty;
    // Wraps within 1..MAX_DIFFICULTY by working from 0. For example, 5 with +1 gives rem_euclid(5,
    // 5) = 0, which becomes 1; 1 with -1 gives rem_euclid(-1, 5) = 4, which becomes 5.
    const int cycled = scalars::rem_euclid(int{difficulty} - 1 + delta, int{MAX_DIFFICULTY});
    difficulty = static_cast<std::uint8_t>(cycled + 1);
    store.save(save);
    sound(SOUND_CHANGE);
  }

  if (!input.confirm) return;
  // The rival cannot be the player's own character, so confirming that tile only plays the back
  // sound.
  if (menu_row == GRID_ROW && choosing_rival && cursor == roster::tile(player_kind)) {
    sound(SOUND_BACK);
    return;
  }
  // The first confirm on the grid in a rival mode opens the rival stage instead of leaving the
  // screen.
  if (menu_row == GRID_ROW && !choosing_rival && (mode == Mode::VersusCpu || mode == Mode::Training)) {
    choosing_rival = true;
    if (!rival || *rival == player_kind) rival = screens::stand_in(player_kind);
    cursor = roster::tile(*rival);
    confirm_with_press();
    return;
  }
  // Leaving the screen clears any arcade run; update_world_select sets a new one when an arcade
  // world is chosen.
  arcade_kind.reset();
  menu_row = START_ROW;
  fade_to(mode == Mode::HowToPlay ? Phase::Tutorial : Phase::WorldSelect);
  confirm_with_press();
}

// Back from a party's world choice returns to the lobby. In every other mode it returns to the
// character screen.
void App::update_world_select(const intent::MenuInput& input) {
  if (input.back) {
    if (mode == Mode::LocalParty) {
      fade_to(Phase::Lobby);
      confirm_with_press();
    } else {
      fade_to(Phase::CharacterSelect);
      sound(SOUND_BACK);
    }
    return;
  }
  if (!input.confirm) return;
  // The modulo keeps the index inside WORLD_ROWS even if menu_row was left out of range.
  const std::size_t world = menu_row % WORLD_ROWS;
  if (mode == Mode::Arcade) {
    // A world opens with a star of the world before it.
    const bool open = world == 0 || save.stars[world - 1] > 0;
    if (!open) {
      sound(SOUND_BACK);
      return;
    }
    // Starts a run from the first stage of the chosen world. Clearing continues, stage_losses and
    // the area, and setting arcade_kind, makes the run start fresh; arcade_kind is what
    // update_results checks later to go on with the run.
    arcade_start = arcade_stage = arcade::first_stage(world);
    continues = 0;
    stage_losses = 0;
    arcade_kind = player_kind;
    area = world::AreaRef{world, 0};
    fade_to(Phase::Talk);
  } else {
    // Outside arcade, only the world changes; the area picked with up and down in move_cursor
    // stays as it was.
    area.world = world;
    fade_to(Phase::Intro);
  }
  confirm_with_press();
}

// Back always goes to the title, whichever row is highlighted.
void App::update_settings(const intent::MenuInput& input) {
  if (input.back) {
    fade_to(Phase::Title);
    sound(SOUND_BACK);
    return;
  }

  // The window of five rows follows the row; the back row, shown below the
  // window, leaves it where it is.
  const auto row = static_cast<SettingsRow>(menu_row);
  // Keeps the row inside the visible window. For example, with a window of 5 and a scroll of 0,
  // row 6 gives a scroll of 6 - 4 = 2, so rows 2..6 are shown.
  if (row != SettingsRow::Back && menu_row < SETTINGS_ROWS) {
    if (menu_row < settings_scroll) settings_scroll = menu_row;
    if (menu_row >= settings_scroll + SETTINGS_WINDOW) settings_scroll = menu_row - (SETTINGS_WINDOW - 1);
  }

  const bool sideways = input.left != input.right;
  // Without a sideways press the step is +1, so a confirm on an option row moves it forward by
  // one.
  const int step = sideways ? static_cast<int>(input.right) - static_cast<int>(input.left) : 1;
  const auto delta = static_cast<std::int8_t>(step);
  auto& s = save.settings;
  bool changed = false;
  switch (row) {
    case SettingsRow::MasterVolume:
    case SettingsRow::Music:
    case SettingsRow::Effects: {
      if (!sideways) break;
      auto& v = row == SettingsRow::MasterVolume ? s.master_step
                : row == SettingsRow::Music      ? s.music_step
                                                 : s.effects_step;
      v = moved(v, step);
      changed = true;
      break;
    }
    case SettingsRow::Difficulty:
      if (!sideways) break;
      // Unlike the character screen, this difficulty stops at 1 and at MAX_DIFFICULTY instead of
      // wrapping.
      s.difficulty =
          static_cast<std::uint8_t>(scalars::clamp(int{s.difficulty} + step, int{MIN_DIFFICULTY}, int{MAX_DIFFICULTY}));
      changed = true;
      break;
    case SettingsRow::Controls: break;  // shown only
    case SettingsRow::Back:
      if (input.confirm) play_go(go(Trigger::Back));
      return;
    default: {
      // Toggle and option rows react to either a sideways press or a confirm. Rows not listed
      // below reset changed, so nothing is saved for them.
      if (!sideways && !input.confirm) break;
      changed = true;
      switch (row) {
        case SettingsRow::Fullscreen: s.fullscreen = !s.fullscreen; break;
        case SettingsRow::ShowIntro: s.show_intro = !s.show_intro; break;
        case SettingsRow::Landscape: s.landscape = options::stepped(s.landscape, delta); break;
        // Tile style and graphics always move forward by one, whichever way was pressed.
        case SettingsRow::TileStyle: s.tile_pack = options::stepped(s.tile_pack, 1); break;
        case SettingsRow::TimeOfDay: s.time_of_day = options::stepped(s.time_of_day, delta); break;
        case SettingsRow::Weather: s.weather = options::stepped(s.weather, delta); break;
        case SettingsRow::Hazards: s.hazards = options::stepped(s.hazards, delta); break;
        case SettingsRow::Pickups: s.pickups = options::stepped(s.pickups, delta); break;
        case SettingsRow::Graphics:
          s.graphics = options::stepped(s.graphics, 1);
          // Also asks for the new graphics setting, through graphics_request.
          graphics_request = s.graphics;
          break;
        default: changed = false; break;
      }
      break;
    }
  }
  // Every change pushes all three volumes and the fullscreen state again and saves, whichever
  // setting it was.
  if (!changed) return;
  audio.set_volumes(s.master_gain(), s.music_gain(), s.effects_gain());
  fullscreen_request = s.fullscreen;
  store.save(save);
  sound(SOUND_CHANGE);
}

// Back resumes at once with no fade, just like the resume row.
void App::update_paused(const intent::MenuInput& input) {
  if (input.back) {
    switch_to(Phase::Fighting);
    sound(SOUND_BACK);
    return;
  }
  if (!input.confirm) return;
  switch (menu_row) {
    case 0:  // resume
      switch_to(Phase::Fighting);
      confirm_with_press();
      break;
    case 1:  // restart the match
      fade_to(Phase::Intro);
      confirm_with_press();
      break;
    default:  // quit to title
      fade_to(Phase::Title);
      sound(SOUND_BACK);
      break;
  }
}

// Row 0 goes on; any other row returns to the title.
void App::update_results(const intent::MenuInput& input) {
  if (!input.confirm) return;
  if (menu_row != 0) {
    fade_to(Phase::Title);
    sound(SOUND_BACK);
    return;
  }
  // Only an arcade run that is still active (arcade_kind set) moves up the ladder. Any other
  // results, or an arcade whose run was cleared, replay the match.
  if (mode == Mode::Arcade && arcade_kind) {
    // A stage before the last one moves to the next stage's talk with its loss count reset. The
    // last stage, STAGE_COUNT - 1, counts one more clear in the save and plays the ending.
    if (arcade_stage + 1 < arcade::STAGE_COUNT) {
      ++arcade_stage;
      stage_losses = 0;
      fade_to(Phase::Talk);
    } else {
      ++save.clears;
      store.save(save);
      fade_to(Phase::Ending);
    }
  } else {
    fade_to(Phase::Intro);  // rematch
  }
  confirm_with_press();
}

// Back and the last row leave for the title; row 1 returns to the lobby to choose again.
void App::update_verdict(const intent::MenuInput& input) {
  if (input.back) {
    fade_to(Phase::Title);
    sound(SOUND_BACK);
    return;
  }
  if (!input.confirm) return;
  switch (menu_row) {
    case 0:  // rematch: the rounds start over
      spectate.clear_rounds();
      fade_to(Phase::Intro);
      confirm_with_press();
      break;
    case 1:
      fade_to(Phase::Lobby);
      sound(SOUND_BACK);
      break;
    default:
      fade_to(Phase::Title);
      sound(SOUND_BACK);
      break;
  }
}

// Row 0 retries the stage that was lost; any other row gives up the run.
void App::update_continue(const intent::MenuInput& input) {
  if (!input.confirm) return;
  if (menu_row == 0) {
    fade_to(Phase::Intro);  // retry the same stage
    confirm_with_press();
  } else {
    fade_to(Phase::Title);
    sound(SOUND_BACK);
  }
}

// The ending and the credits each move on when the player presses back or confirm, or when their
// time runs out.
void App::update_ending(const intent::MenuInput& input) {
  if (input.back || input.confirm || phase_time > ENDING_LENGTH) {
    fade_to(Phase::Credits);
    confirm_with_press();
  }
}

void App::update_credits(const intent::MenuInput& input) {
  if (input.back || input.confirm || phase_time > CREDITS_LENGTH) {
    fade_to(Phase::Title);
    confirm_with_press();
  }
}

}  // namespace zorv_core::app
