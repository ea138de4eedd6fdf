#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "control_scheme/source.hpp"

namespace control_scheme::presets {
enum class StandardAction : std::uint8_t;
}  // namespace control_scheme::presets

// Maps an application's own actions to lists of input sources.
namespace control_scheme::bindings {

// Any hashable, comparable value can name an action.
template <class A>
concept Action = std::equality_comparable<A> && requires(const A& a) {
  { std::hash<A>{}(a) } -> std::convertible_to<std::size_t>;
};

// Three maps from an action to its button, axis and stick sources. Each list
// keeps the order in which its sources were added; a source added twice
// stands twice. An action without an entry resolves to nothing held, 0 or
// (0, 0).
template <Action A>
struct Bindings {
  std::unordered_map<A, std::vector<source::ButtonSource>> buttons;
  std::unordered_map<A, std::vector<source::AxisSource>> axes;
  std::unordered_map<A, std::vector<source::StickSource>> sticks;

  void button(const A& action, source::ButtonSource s) { buttons[action].push_back(s); }
  void axis(const A& action, source::AxisSource s) { axes[action].push_back(s); }
  void stick(const A& action, source::StickSource s) { sticks[action].push_back(s); }

  // The ready-made layouts over the library's own three actions.
  static Bindings wasd()
    requires std::same_as<A, presets::StandardAction>;
  static Bindings ijkl()
    requires std::same_as<A, presets::StandardAction>;
  static Bindings arrows()
    requires std::same_as<A, presets::StandardAction>;
  // wasd, ijkl and arrows, in that order.
  static std::array<Bindings, 3> keyboard_presets()
    requires std::same_as<A, presets::StandardAction>;
  // The left stick and the d-pad of one gamepad, the shoulders as an axis and
  // South as the button.
  static Bindings gamepad(std::size_t pad)
    requires std::same_as<A, presets::StandardAction>;
};

}  // namespace control_scheme::bindings

// The presets' definitions need the complete Bindings above.
#include "control_scheme/presets.hpp"
