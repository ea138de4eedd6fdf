#include <algorithm>

#include "zorv_core/app.hpp"

// Watch mode from the App's side: who is watched, the viewer's controls and
// the display frames that run no match step.
namespace zorv_core::app {

bool App::spectating() const { return mode == Mode::LocalParty && party.watched(); }

void App::spectator_controls(const intent::MenuInput& input) {
  const auto before = std::pair{spectate.speed, spectate.camera};
  if (input.right) spectate.speed = std::min<std::uint8_t>(spectate.speed + 1, spectate::MAX_SPEED);
  if (input.left) spectate.speed = static_cast<std::uint8_t>(spectate.speed > 0 ? spectate.speed - 1 : 0);
  if (inputs[0].edge(input::KeyAction::Special) || input.up) {
    spectate.camera = static_cast<std::uint8_t>((spectate.camera + 1) % spectate::CAMERA_COUNT);
  }
  if (before != std::pair{spectate.speed, spectate.camera}) sound(SOUND_CHANGE);
}

std::optional<std::size_t> App::spectator_focus() const {
  if (!spectating()) return std::nullopt;
  switch (spectate.camera) {
    case 1: return 0;
    case 2: return 1;
    default: return std::nullopt;
  }
}

void App::idle_frame(float dt) {
  gather_input(dt);
  const auto input = inputs[0].menu();
  spectator_controls(input);
  pause_requested(input);
  // Only seat 0 moves on: the other seats keep the previous actions of the
  // last match step.
  inputs[0].end_step();
}

}  // namespace zorv_core::app
