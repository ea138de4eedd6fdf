/*
 * Two ways to answer the same device queries. Hardware registers a button binding for every key in
 * both keyboard tables, a button binding for every pad button in the directional, fight and menu
 * tables of each pad seat, and the left stick of each pad. It then answers key, button and stick
 * queries by probing its Controls through those bindings. Scripted answers the same queries from
 * sets and a stick list filled in ahead of time.
 */
#include <utility>

#include "zorv_core/input.hpp"

namespace zorv_core::input {

using control_scheme::controls::Controls;
using control_scheme::source::ButtonSource;
using control_scheme::source::StickSide;
using control_scheme::source::StickSource;

Hardware::Hardware(Controls c) : controls(std::move(c)) {
  // A key named by both keyboard tables gets its source twice, which
  // resolves the same as once.
  for (const auto& rows : {std::span<const KeyRow>(KEYBOARD_SEAT), std::span<const KeyRow>(ARROWS_SEAT)}) {
    // The action is ignored because each binding is keyed by the physical key, so the same key is
    // bound whatever actions name it.
    for (const auto& [action, key] : rows) {
      (void)action;
      bindings.button(Probe::Key{key}, ButtonSource::Key{key});
    }
  }
  for (std::size_t pad = 0; pad < PAD_SEATS; ++pad) {
    for (const auto& rows : {std::span<const ButtonRow>(PAD_DPAD), std::span<const ButtonRow>(PAD_FIGHT),
                             std::span<const ButtonRow>(PAD_MENU)}) {
      for (const auto& [action, button] : rows) {
        (void)action;
        // Every pad seat gets the same button tables, told apart by the pad index in both the
        // probe and the source.
        bindings.button(Probe::Button{pad, button}, ButtonSource::Gamepad{pad, button});
      }
    }
    // Only the left stick of each pad is bound.
    bindings.stick(Probe::Stick{pad}, StickSource::GamepadStick{pad, StickSide::Left});
  }
}

Hardware Hardware::keyboard_only() { return Hardware(Controls::without_gamepad()); }

// A deadzone of 0 passes even small stick movement through; stick_directions in the poller applies
// its own dead zone.
Hardware Hardware::with_gamepads() { return Hardware(Controls::with_deadzone(0.0f)); }

void Hardware::handle_key(Key key, bool down) { controls.handle_key(key, down); }

void Hardware::release_all() { controls.release_all(); }

void Hardware::pump() {
  // The controls are updated and then the frame is ended, in that order, once per pump.
  controls.update();
  controls.end_frame();
}

bool Hardware::key(Key key) const { return controls.button(bindings, Probe(Probe::Key{key})).held; }

bool Hardware::button(std::size_t pad, GamepadButton button) const {
  return controls.button(bindings, Probe(Probe::Button{pad, button})).held;
}

Vec2 Hardware::stick(std::size_t pad) const { return controls.stick(bindings, Probe(Probe::Stick{pad})); }

bool Scripted::key(Key key) const { return keys.contains(key); }

bool Scripted::button(std::size_t pad, GamepadButton button) const {
  return buttons.contains({pad, button});
}

// A pad beyond the scripted list reads as a centred stick.
Vec2 Scripted::stick(std::size_t pad) const { return pad < sticks.size() ? sticks[pad] : Vec2{}; }

}  // namespace zorv_core::input
