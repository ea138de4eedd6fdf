/*
 * Runs one step of the screens outside a match. update_screen copies the frame's input, lets the
 * pointer rewrite it, moves the cursor with follow_pointer and move_cursor, then hands the input
 * to the current phase's handler. This order lets a click become a confirm on the row it hovers
 * before the handler reads it. confirm_with_press and play_go give the shared confirm and back
 * feedback. The tutorial steps its own practice match and drains that match's sound events.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "melodrix/sfx.hpp"
#include "scalars/math.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/layout.hpp"

// The per-step logic of the screens that are not a running match.
namespace zorv_core::app {

using input::KeyAction;
using tutorial::LessonEvent;

namespace {

// A row stepped by delta over n rows; a step below the first row wraps to
// the last.
std::size_t wrap_row(std::size_t row, int delta, std::size_t n) {
  // Takes row % n first, so a row left out of range by another screen folds back in before the
  // step. For example, row 0 with -1 over 3 rows gives rem_euclid(-1, 3) = 2.
  const auto count = static_cast<long long>(n);
  return static_cast<std::size_t>(scalars::rem_euclid(static_cast<long long>(row % n) + delta, count));
}

}  // namespace

void App::confirm_with_press() {
  // Starts the press animation on the highlighted row, for flow::Press::LENGTH.
  menu.press = flow::Press{menu_row, flow::Press::LENGTH};
  sound(SOUND_PRESS);
  sound(SOUND_CONFIRM);
}

void App::update_screen(const intent::MenuInput& given) {
  // Works on a copy, because the pointer can add a confirm or a step that the caller's input does
  // not have.
  intent::MenuInput input = given;
  follow_pointer(input);
  move_cursor(input);
  switch (phase) {
    case Phase::Boot: update_boot(input); break;
    case Phase::Gag: update_gag(input); break;
    case Phase::Title: update_title(input); break;
    case Phase::Lobby: update_lobby(); break;
    case Phase::CharacterSelect: update_character_select(input); break;
    case Phase::WorldSelect: update_world_select(input); break;
    case Phase::Settings: update_settings(input); break;
    case Phase::Tutorial: update_tutorial(input); break;
    case Phase::Talk: update_talk(input); break;
    case Phase::Paused: update_paused(input); break;
    case Phase::Results: update_results(input); break;
    case Phase::Verdict: update_verdict(input); break;
    case Phase::Continue: update_continue(input); break;
    case Phase::Ending: update_ending(input); break;
    case Phase::Credits: update_credits(input); break;
    case Phase::Intro:
    case Phase::Fighting:
    case Phase::Rush:
    case Phase::Knockout: break;
  }
}

// Remembers the row and cursor from before the move, so one move sound plays only when something
// actually moved.
void App::move_cursor(const intent::MenuInput& input) {
  const std::size_t row_before = menu_row;
  const std::size_t cursor_before = cursor;
  const int vertical = static_cast<int>(input.down) - static_cast<int>(input.up);
  const int sideways = static_cast<int>(input.right) - static_cast<int>(input.left);

  switch (phase) {
    case Phase::Boot: menu_row = wrap_row(menu_row, vertical, 1); break;
    case Phase::Settings: menu_row = wrap_row(menu_row, vertical, SETTINGS_ROWS); break;
    case Phase::Paused: menu_row = wrap_row(menu_row, vertical, PAUSED_ROWS); break;
    case Phase::Results:
    case Phase::Verdict:
    case Phase::Continue: {
      const std::size_t rows = phase == Phase::Results    ? RESULTS_ROWS
                               : phase == Phase::Verdict ? VERDICT_ROWS
                                                         : CONTINUE_ROWS;
      // Left works like up and right works like down on these short lists; pressing both
      // directions together cancels out.
      const int back = input.up || input.left;
      const int forward = input.down || input.right;
      menu_row = wrap_row(menu_row, forward - back, rows);
      break;
    }
    case Phase::Title: {
      const auto buttons = layout::title_buttons();
      using layout::Direction;
      // Tries each pressed direction in turn, up, down, left, right, from wherever the last one
      // landed. A direction with no neighbouring button leaves the row where it is.
      const std::pair<bool, Direction> moves[] = {{input.up, Direction::Up},
                                                  {input.down, Direction::Down},
                                                  {input.left, Direction::Left},
                                                  {input.right, Direction::Right}};
      for (const auto& [pressed, direction] : moves) {
        if (!pressed) continue;
        if (const auto next = layout::neighbor(buttons, menu_row, direction)) menu_row = *next;
      }
      break;
    }
    case Phase::CharacterSelect:
      // step_row and step_grid_column move menu_row and cursor, which the check at the end of this
      // method compares with their values from before.
      if (input.up) step_row(-1);
      if (input.down) step_row(+1);
      step_grid_column(sideways);
      break;
    case Phase::WorldSelect:
      // World select moves with left and right, and plays its own sounds and returns early, so the
      // shared sound check at the end is not reached.
      menu_row = wrap_row(menu_row, sideways, WORLD_ROWS);
      if (menu_row != row_before) sound(SOUND_MOVE);
      if (mode != Mode::Arcade) {
        if (input.up != input.down) {
          // Outside arcade, up and down pick an area, wrapping over the number of areas in the
          // first world; the special button cycles the landscape.
          area.area = wrap_row(area.area, vertical, world::WORLDS[0].areas.size());
          sound(SOUND_CHANGE);
        }
        if (input.special) {
          landscape = options::stepped(landscape, 1);
          sound(SOUND_CHANGE);
        }
      }
      return;
    default: return;
  }
  if (menu_row != row_before || (phase == Phase::CharacterSelect && cursor != cursor_before)) sound(SOUND_MOVE);
}

// Does nothing when go refused the change; a back result gives the back sound, and any other
// result gives the full confirm feedback.
void App::play_go(std::optional<std::uint8_t> result) {
  if (!result) return;
  if (*result == GO_BACK) {
    sound(SOUND_BACK);
  } else {
    confirm_with_press();
  }
}

// Back on the boot card quits. A confirm moves to the gag screen at once, without a fade.
void App::update_boot(const intent::MenuInput& input) {
  if (input.back) {
    quit = true;
    return;
  }
  if (input.confirm) {
    switch_to(Phase::Gag);
    confirm_with_press();
  }
}

void App::update_gag(const intent::MenuInput& input) {
  static constexpr float GAG_LENGTH = 4.4f;
  // Leaves after 4.4 seconds of phase time, or as soon as there is any input.
  if (phase_time > GAG_LENGTH || input.any) {
    fade_to(Phase::Title);
    sound(SOUND_MOVE);
  }
}

void App::update_talk(const intent::MenuInput& input) {
  // A stage with no talk goes straight to the intro.
  if (!talk) {
    switch_to(Phase::Intro);
    confirm_with_press();
    return;
  }
  if (input.confirm || input.back) {
    // The first press finishes the line at once; a press on a finished line leaves for the intro.
    if (!talk->finished()) {
      talk->complete();
      sound(SOUND_MOVE);
    } else {
      talk.reset();
      switch_to(Phase::Intro);
      confirm_with_press();
    }
    return;
  }
  // An expired talk leaves without the confirm sound.
  if (talk->expired()) {
    talk.reset();
    switch_to(Phase::Intro);
  }
}

void App::update_tutorial_menu(const intent::MenuInput& input) {
  const int delta = static_cast<int>(input.down) - static_cast<int>(input.up);
  const std::size_t row = wrap_row(menu_row, delta, TUTORIAL_MENU_ROWS);
  // The move sound is skipped when the same frame confirms, so only the confirm sounds play.
  if (row != menu_row && !input.confirm) sound(SOUND_MOVE);
  menu_row = row;
  if (input.back) {
    tutorial_menu = false;
    sound(SOUND_BACK);
    return;
  }
  if (input.confirm) {
    switch (menu_row) {
      // Row 0 resumes the current lesson. Row 1 builds a new practice, restarting it. Row 2
      // returns to the character screen, and any other row goes to the title.
      case 0:
        tutorial_menu = false;
        confirm_with_press();
        break;
      case 1:
        practice.emplace(player_kind, tile_size);
        tutorial_menu = false;
        confirm_with_press();
        break;
      case 2:
        fade_to(Phase::CharacterSelect);
        confirm_with_press();
        break;
      default:
        fade_to(Phase::Title);
        sound(SOUND_BACK);
        break;
    }
  }
}

void App::update_tutorial(const intent::MenuInput& input) {
  if (tutorial_menu) {
    update_tutorial_menu(input);
    return;
  }
  if (input.back) {
    // Back opens the tutorial menu at its first row instead of leaving.
    tutorial_menu = true;
    menu_row = 0;
    sound(SOUND_BACK);
    return;
  }
  const intent::Intent intent = seat_intent(0);
  if (!practice) {
    // Builds the practice on the first frame that has none, and steps it from the next frame.
    practice.emplace(player_kind, tile_size);
    return;
  }

  std::optional<LessonEvent> asked;
  // A confirm asks the lesson to go on. Otherwise a fresh press of the Map key skips it.
  if (input.confirm) asked = practice->tutorial.confirm();
  if (!asked && inputs[0].edge(KeyAction::Map)) asked = practice->tutorial.skip();

  // A super is asked for when Attack is newly pressed while Special is held.
  const bool super_request = inputs[0].edge(KeyAction::Attack) && inputs[0].held.get(KeyAction::Special);
  const auto stepped = practice->step(intent, super_request, step);
  play_practice_sounds();

  // An event the player asked for wins over one from the practice step in the same frame.
  const auto outcome = asked ? asked : stepped;
  if (!outcome) return;
  switch (outcome->kind) {
    case LessonEvent::Kind::Completed: confirm_with_press(); break;
    case LessonEvent::Kind::Started: sound(SOUND_MOVE); break;
    case LessonEvent::Kind::Ended:
      fade_to(Phase::Title);
      confirm_with_press();
      break;
  }
}

void App::play_practice_sounds() {
  using fight::event::CentredSound;
  using fight::event::Sound;
  auto& events = practice->events.events;
  for (const auto& e : events) {
    const auto* s = std::get_if<Sound>(&e);
    if (!s) continue;
    // Pans each sound by its distance from the listener, over LISTENER_RANGE.
    const float pan = melodrix::sfx::stereo_pan(s->x - audio.listener_x, LISTENER_RANGE);
    // A scale of 0..1 gives a volume of 0.6..1.1, so 0.5 plays at 0.85. A sound with no scale
    // plays at 1.0.
    const float volume = s->scale ? 0.6f + 0.5f * scalars::clamp(*s->scale, 0.0f, 1.0f) : 1.0f;
    audio.emit(s->id, pan, volume);
  }
  // Centred sounds of the practice (the super's announcement) are not
  // played; only the cues stay for the front-ends to draw.
  std::erase_if(events, [](const fight::event::Event& e) {
    // Removes both kinds of sound once they are handled, so they do not play again next frame.
    return std::holds_alternative<Sound>(e) || std::holds_alternative<CentredSound>(e);
  });
}

}  // namespace zorv_core::app
