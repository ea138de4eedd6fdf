/*
 * Turns input bindings into readable labels for the lesson hints. Keyboard labels come from
 * KEYBOARD_SEAT with duplicate names dropped. Pad labels are a stick direction, for the four
 * directions only, followed by matching D-pad and fight buttons. Every list is joined with " / ".
 */
#include "zorv_core/tutorial/bindings.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "scalars/text.hpp"

namespace zorv_core::tutorial::bindings {

namespace {

using control_scheme::key::Key;
using control_scheme::source::GamepadButton;
using input::KeyAction;

// Indexed by the GamepadButton value, so the order must follow that enumeration. Any slot past
// these names holds an empty view.
constexpr std::array<std::string_view, control_scheme::source::GAMEPAD_BUTTON_COUNT> BUTTON_NAMES = {
    "South",         "East",          "West",         "North",     "Left Shoulder",
    "Right Shoulder", "Left Trigger", "Right Trigger", "D-pad Up",  "D-pad Down",
    "D-pad Left",    "D-pad Right",   "Start",        "Select",
};

std::string join(const std::vector<std::string_view>& parts) {
  std::string out;
  for (const auto part : parts) {
    if (!out.empty()) out += " / ";
    out += part;
  }
  return out;
}

}  // namespace

std::string_view button_name(GamepadButton button) {
  const auto i = static_cast<std::size_t>(button);
  // An out-of-range button yields an empty name instead of reading past the table.
  return i < BUTTON_NAMES.size() ? BUTTON_NAMES[i] : std::string_view{};
}

std::string_view key_name(Key key) {
  switch (key) {
    case Key::ControlLeft:
    case Key::ControlRight:
      return "Ctrl";
    case Key::ShiftLeft:
    case Key::ShiftRight:
      return "Shift";
    case Key::ArrowDown:
      return "Down";
    case Key::ArrowLeft:
      return "Left";
    case Key::ArrowRight:
      return "Right";
    case Key::ArrowUp:
      return "Up";
    case Key::NumpadEnter:
      return "Enter";
    case Key::Escape:
      return "Esc";
    default:
      break;
  }
  const std::string_view name = control_scheme::key::name(key);
  // Names like "KeyA" become "A"; longer names such as "Digit1" are kept whole.
  if (scalars::text::char_count(name) == 4 && name.starts_with("Key")) return name.substr(3);
  return name;
}

std::string binding(KeyAction action, bool pad) {
  std::vector<std::string_view> names;
  if (!pad) {
    for (const auto& [a, key] : input::KEYBOARD_SEAT) {
      if (a != action) continue;
      const auto name = key_name(key);
      // Left and right Ctrl both read "Ctrl", so each name is listed once.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return join(names);
  }
  switch (action) {
    case KeyAction::Left: names.push_back("Stick Left"); break;
    case KeyAction::Right: names.push_back("Stick Right"); break;
    case KeyAction::Up: names.push_back("Stick Up"); break;
    case KeyAction::Down: names.push_back("Stick Down"); break;
    default: break;
  }
  // Pad names are not de-duplicated, and the stick entry always comes first.
  for (const auto& [a, button] : input::PAD_DPAD) {
    if (a == action) names.push_back(button_name(button));
  }
  for (const auto& [a, button] : input::PAD_FIGHT) {
    if (a == action) names.push_back(button_name(button));
  }
  return join(names);
}

std::string back_binding(bool pad) { return binding(KeyAction::Back, pad); }

// Skipping a lesson is bound to the Map action.
std::string skip_binding(bool pad) { return binding(KeyAction::Map, pad); }

}  // namespace zorv_core::tutorial::bindings
