/*
 * Builds ready-made Bindings for StandardAction, each giving the Stick, Axis and Button actions
 * their sources. keyboard binds seven given keys: four for the stick directions, a negative and a
 * positive key for the axis, and one for the button. wasd, ijkl and arrows each call it with a
 * fixed set of keys. gamepad binds one pad's left stick and d-pad together to the stick, its
 * shoulder buttons to the axis and its bottom face button to the button.
 */
#include "control_scheme/presets.hpp"

namespace control_scheme::presets {

using bindings::Bindings;
using key::Key;
using source::AxisSource;
using source::ButtonSource;
using source::GamepadButton;
using source::StickSource;

// Arguments run up, down, left, right, then axis negative, axis positive, button; swapping two of
// them swaps the directions they drive.
Bindings<StandardAction> keyboard(Key up, Key down, Key left, Key right, Key axis_negative,
                                  Key axis_positive, Key button) {
  Bindings<StandardAction> b;
  b.stick(StandardAction::Stick, StickSource::Keys{up, down, left, right});
  b.axis(StandardAction::Axis, AxisSource::Keys{axis_negative, axis_positive});
  b.button(StandardAction::Button, ButtonSource::Key{button});
  return b;
}

// Q pulls the axis negative and E positive; Space is the button.
Bindings<StandardAction> wasd() {
  return keyboard(Key::KeyW, Key::KeyS, Key::KeyA, Key::KeyD, Key::KeyQ, Key::KeyE, Key::Space);
}

Bindings<StandardAction> ijkl() {
  return keyboard(Key::KeyI, Key::KeyK, Key::KeyJ, Key::KeyL, Key::KeyU, Key::KeyO, Key::KeyP);
}

// PageDown is the axis' negative key and PageUp its positive key; Enter is the button.
Bindings<StandardAction> arrows() {
  return keyboard(Key::ArrowUp, Key::ArrowDown, Key::ArrowLeft, Key::ArrowRight, Key::PageDown,
                  Key::PageUp, Key::Enter);
}

// `pad` picks the gamepad every source here reads from; it is passed on as given.
Bindings<StandardAction> gamepad(std::size_t pad) {
  Bindings<StandardAction> b;
  // The stick and the d-pad add up.
  b.stick(StandardAction::Stick, StickSource::GamepadStick{pad, source::StickSide::Left});
  b.stick(StandardAction::Stick,
          StickSource::GamepadButtons{pad, GamepadButton::DPadUp, GamepadButton::DPadDown,
                                      GamepadButton::DPadLeft, GamepadButton::DPadRight});
  b.axis(StandardAction::Axis, AxisSource::GamepadButtons{pad, GamepadButton::LeftShoulder,
                                                          GamepadButton::RightShoulder});
  b.button(StandardAction::Button, ButtonSource::Gamepad{pad, GamepadButton::South});
  return b;
}

}  // namespace control_scheme::presets
