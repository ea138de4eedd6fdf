#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control_scheme/enum_set.hpp"
#include "control_scheme/gamepad.hpp"

// A scripted gamepad layer for tests: the test queues events and sets pad
// state through a shared handle, and inspects the rumble effects built.
namespace control_scheme::fake_gamepad {

struct FakePad {
  enum_set::EnumSet<source::GamepadButton, source::GAMEPAD_BUTTON_COUNT> pressed;
  std::map<gamepad::PadAxis, float> axes;  // axes the pad has, with their values
};

struct FakeEffect {
  gamepad::RumbleSpec spec;
  bool played = false;
  bool ended = false;  // the effect object was destroyed
};

struct FakeState {
  std::deque<gamepad::Event> waiting;
  std::vector<gamepad::PadId> order;  // connected pads in the layer's order
  std::map<gamepad::PadId, FakePad> pads;
  std::vector<FakeEffect> effects;    // every effect built, in order
  std::optional<std::string> build_error;  // when set, building fails with it
  bool play_fails = false;

  // A pad that is connected already, without an event.
  void attach(gamepad::PadId pad);
  // Events that change the state when they are taken.
  void connect(gamepad::PadId pad);
  void disconnect(gamepad::PadId pad);
  void press(gamepad::PadId pad, source::GamepadButton button);
  void release(gamepad::PadId pad, source::GamepadButton button);
  void move_axis(gamepad::PadId pad, gamepad::PadAxis axis, float value);
  // State changed at once, without an event.
  void hold(gamepad::PadId pad, source::GamepadButton button, bool down);
  void set_axis(gamepad::PadId pad, gamepad::PadAxis axis, float value);
};

class FakeGamepads final : public gamepad::Backend {
 public:
  explicit FakeGamepads(std::shared_ptr<FakeState> state) : state_(std::move(state)) {}

  std::optional<gamepad::Event> next_event() override;
  std::vector<gamepad::PadId> connected() const override;
  bool is_connected(gamepad::PadId pad) const override;
  bool is_pressed(gamepad::PadId pad, source::GamepadButton button) const override;
  std::optional<float> axis(gamepad::PadId pad, gamepad::PadAxis axis) const override;
  std::expected<std::unique_ptr<gamepad::Effect>, gamepad::Error> build_rumble(
      const gamepad::RumbleSpec& spec) override;

 private:
  std::shared_ptr<FakeState> state_;
};

}  // namespace control_scheme::fake_gamepad
