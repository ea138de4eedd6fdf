#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "control_scheme/key.hpp"

// Where an input comes from: a key, a gamepad button, an axis or a stick.
namespace control_scheme::source {

// The standard gamepad buttons, taken by role. South, East, West and North
// are the four face buttons by position; the shoulders are the upper buttons
// and the triggers the lower, analog ones.
enum class GamepadButton : std::uint8_t {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  LeftTrigger,
  RightTrigger,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Start,
  Select,
};

inline constexpr std::size_t GAMEPAD_BUTTON_COUNT = 14;

// The variant name ("South", "LeftShoulder").
std::string_view name(GamepadButton button);

// One analog axis of a gamepad; the triggers read their analog value.
enum class AxisKind : std::uint8_t {
  LeftStickX,
  LeftStickY,
  RightStickX,
  RightStickY,
  LeftTrigger,
  RightTrigger,
};

enum class StickSide : std::uint8_t { Left, Right };

// A button-like input: a key, or a button of the gamepad at index `pad`.
struct ButtonSource {
  struct Key {
    control_scheme::key::Key key;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Gamepad {
    std::size_t pad;
    GamepadButton button;
    friend auto operator<=>(const Gamepad&, const Gamepad&) = default;
  };

  std::variant<Key, Gamepad> source;

  ButtonSource(Key k) : source(k) {}
  ButtonSource(Gamepad g) : source(g) {}

  // The name shown to players: a gamepad button's name (the pad is not
  // shown), or the key's name with a leading "Key" or "Digit" dropped.
  std::string label() const;

  friend auto operator<=>(const ButtonSource&, const ButtonSource&) = default;
};

// A one-dimensional input from -1 to 1.
struct AxisSource {
  struct Keys {
    key::Key negative;
    key::Key positive;
    friend auto operator<=>(const Keys&, const Keys&) = default;
  };
  struct GamepadButtons {
    std::size_t pad;
    GamepadButton negative;
    GamepadButton positive;
    friend auto operator<=>(const GamepadButtons&, const GamepadButtons&) = default;
  };
  struct GamepadAxis {
    std::size_t pad;
    AxisKind axis;
    friend auto operator<=>(const GamepadAxis&, const GamepadAxis&) = default;
  };

  std::variant<Keys, GamepadButtons, GamepadAxis> source;

  AxisSource(Keys k) : source(k) {}
  AxisSource(GamepadButtons b) : source(b) {}
  AxisSource(GamepadAxis a) : source(a) {}

  friend auto operator<=>(const AxisSource&, const AxisSource&) = default;
};

// A two-dimensional input, x to the right and y downward.
struct StickSource {
  struct Keys {
    key::Key up;
    key::Key down;
    key::Key left;
    key::Key right;
    friend auto operator<=>(const Keys&, const Keys&) = default;
  };
  struct GamepadButtons {
    std::size_t pad;
    GamepadButton up;
    GamepadButton down;
    GamepadButton left;
    GamepadButton right;
    friend auto operator<=>(const GamepadButtons&, const GamepadButtons&) = default;
  };
  struct GamepadStick {
    std::size_t pad;
    StickSide side;
    friend auto operator<=>(const GamepadStick&, const GamepadStick&) = default;
  };

  std::variant<Keys, GamepadButtons, GamepadStick> source;

  StickSource(Keys k) : source(k) {}
  StickSource(GamepadButtons b) : source(b) {}
  StickSource(GamepadStick s) : source(s) {}

  friend auto operator<=>(const StickSource&, const StickSource&) = default;
};

// Mixes one more value into a hash (shared by the hashes of the sources).
inline std::size_t hash_mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace control_scheme::source

template <>
struct std::hash<control_scheme::source::ButtonSource> {
  std::size_t operator()(const control_scheme::source::ButtonSource& s) const noexcept;
};
template <>
struct std::hash<control_scheme::source::AxisSource> {
  std::size_t operator()(const control_scheme::source::AxisSource& s) const noexcept;
};
template <>
struct std::hash<control_scheme::source::StickSource> {
  std::size_t operator()(const control_scheme::source::StickSource& s) const noexcept;
};
