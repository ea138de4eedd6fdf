#include <algorithm>

#include "zorv_core/app.hpp"
#include "zorv_core/arcade.hpp"

// How the App changes its screen: immediate switches for the four pairs that
// need no cover, fades for every other change, and the set-up each target
// screen gets at the moment the fade covers the whole screen.
namespace zorv_core::app {

void App::reset_for_switch() {
  phase_time = 0.0f;
  menu_row = 0;
  screen_time = 0.0f;
  flash = 1.0f;
}

void App::switch_to(Phase to) {
  phase = to;
  reset_for_switch();
}

bool App::fade_to(Phase to) {
  if (transition) return false;
  transition = flow::Transition::toward(to);
  return true;
}

void App::perform(Phase to) {
  if (flow::switches_at_once(phase, to)) {
    switch_to(to);
  } else {
    transition = flow::Transition::toward(to);
  }
}

std::optional<std::uint8_t> App::go(Trigger trigger) {
  if (transition) return std::nullopt;
  // Every menu choice that calls this is one whose row of the table the
  // How to Play mode gives as wanted.
  const auto to = flow::transition(phase, trigger, Mode::HowToPlay);
  if (!to) return std::nullopt;
  perform(*to);
  return trigger == Trigger::Back ? GO_BACK : GO_CONFIRM;
}

bool App::dispatch(Trigger trigger, Mode with) {
  if (transition) return false;
  const auto to = flow::transition(phase, trigger, with);
  if (!to) return false;
  perform(*to);
  return true;
}

std::optional<Phase> App::update_transition(float dt) {
  if (!transition) return std::nullopt;
  std::optional<Phase> started;
  const Phase to = transition->to;

  if (transition->advance(dt)) {
    switch (to) {
      case Phase::Title:
        arcade_kind.reset();  // an arcade run ends here
        landscape = style::Style::Auto;
        phase = Phase::Title;
        if (!save.booted) {
          save.booted = true;
          store.save(save);
        }
        break;
      case Phase::Lobby:
        lobby.reready();
        phase = Phase::Lobby;
        break;
      case Phase::CharacterSelect:
        phase = Phase::CharacterSelect;
        begin_character_select();
        break;
      case Phase::Tutorial:
        practice.emplace(player_kind, tile_size);
        tutorial_menu = false;
        phase = Phase::Tutorial;
        menu_row = 0;
        phase_time = 0.0f;
        settings_scroll = 0;
        screen_time = 0.0f;
        flash = 1.0f;
        break;
      case Phase::Talk:
        countdown = COUNTDOWN;
        phase = Phase::Talk;
        talk.reset();
        if (arcade_kind) {
          const auto line = arcade::talk_line(*arcade_kind, arcade_stage, arcade_start);
          talk = flow::Talk{flow::Line{line.text}, line.speaker, 0.0f};
        }
        started = Phase::Talk;
        break;
      case Phase::Intro:
        phase = Phase::Intro;
        countdown = COUNTDOWN;
        started = Phase::Intro;
        break;
      default: phase = to; break;
    }

    // The tutorial did its own reset above; every other target drops the
    // practice and starts its screen afresh.
    if (to != Phase::Tutorial) {
      practice.reset();
      tutorial_menu = false;
      if (to == Phase::WorldSelect) {
        landscape = save.settings.landscape;
        menu_row = area.world;
      } else {
        menu_row = 0;
      }
      phase_time = 0.0f;
      settings_scroll = 0;
      screen_time = 0.0f;
      flash = 1.0f;
    }
  }

  if (transition->ended()) transition.reset();
  return started;
}

}  // namespace zorv_core::app
