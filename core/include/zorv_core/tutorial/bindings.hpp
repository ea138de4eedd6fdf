#pragma once

#include <string>
#include <string_view>

#include "control_scheme/key.hpp"
#include "zorv_core/input.hpp"

// The key names the tutorial shows: those of the keyboard's main layout or
// of a gamepad, from the default layouts whatever the seats are bound to.
namespace zorv_core::tutorial::bindings {

// The keys of an action joined with " / ": on the keyboard every distinct
// key name of the main layout; on a gamepad the stick direction (for the
// four directions) and then the buttons of the D-pad and fight layouts.
// Empty when nothing gives the action.
std::string binding(input::KeyAction action, bool pad);

// The keys that open the tutorial's menu (Back).
std::string back_binding(bool pad);
// The keys that skip a lesson (Map).
std::string skip_binding(bool pad);

// A key's short name: "Ctrl", "Shift", "Up", "Enter", "Esc", a letter key
// as its letter; other keys keep their name ("Digit1", "Space").
std::string_view key_name(control_scheme::key::Key key);

// A gamepad button's name as players read it ("Left Shoulder", "D-pad Up").
std::string_view button_name(control_scheme::source::GamepadButton button);

}  // namespace zorv_core::tutorial::bindings
