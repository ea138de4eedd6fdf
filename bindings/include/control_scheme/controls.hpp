#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "control_scheme/bindings.hpp"
#include "control_scheme/enum_set.hpp"
#include "control_scheme/gamepad.hpp"
#include "control_scheme/key.hpp"
#include "control_scheme/presets.hpp"
#include "control_scheme/source.hpp"

// The live state of the keyboard and the connected gamepads, and the
// resolver that turns sources and bindings into held flags, per-step press
// and release flags, axis values and stick vectors.
namespace control_scheme::controls {

using KeySet = enum_set::EnumSet<key::Key, key::KEY_COUNT>;
using ButtonSet = enum_set::EnumSet<source::GamepadButton, source::GAMEPAD_BUTTON_COUNT>;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct ButtonState {
  bool held = false;
  bool pressed = false;
  bool released = false;
  friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

// One connected pad; its place in the list of pads is its index.
struct GamepadState {
  ButtonSet pressed;   // since the last end_frame
  ButtonSet released;  // since the last end_frame
  ButtonSet held;      // held by way of a d-pad reported as axes
  gamepad::PadId id = 0;
};

// One rumble: how long, and the strengths (0 to 1) of the two motors.
struct Rumble {
  std::uint64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  float strong = 0.0f;
  float weak = 0.0f;
};

struct StandardInput {
  Vec2 stick;
  float axis = 0.0f;
  ButtonState button;
};

// The vector scaled down to length 1 when it is longer; otherwise unchanged.
Vec2 clamp_magnitude(Vec2 v);

class Controls {
 public:
  using Starter = std::function<gamepad::StartResult()>;

  // At most this many rumble effects are kept; a new one ends the oldest.
  static constexpr std::size_t MAX_EFFECTS = 32;

  // Keyboard only, dead zone 0.15.
  static Controls without_gamepad();
  // Starts SDL's game controllers. When they cannot start, one line goes to
  // standard error and the controls work with the keyboard alone.
  static Controls with_deadzone(float dead_zone = 0.15f);
  // The same with another gamepad layer; a start that throws counts as an
  // abnormal stop.
  static Controls with_deadzone(float dead_zone, const Starter& start);

  Controls(Controls&&) noexcept;
  Controls& operator=(Controls&&) noexcept;
  ~Controls();

  // A key event: a repeat of a held key adds nothing.
  void handle_key(key::Key key, bool down);
  // Forgets every key (the pads are left alone).
  void release_all();
  // Drains the gamepad layer's events; call once per step before reading.
  void update();
  // Clears the per-step press and release flags.
  void end_frame();

  ButtonState resolve_button(const source::ButtonSource& s) const;
  float resolve_axis(const source::AxisSource& s) const;
  Vec2 resolve_stick(const source::StickSource& s) const;
  // -1, 0 or 1 from two buttons of a pad as the layer reports them.
  float gamepad_button_axis(std::size_t pad, source::GamepadButton negative,
                            source::GamepadButton positive) const;

  // Every button source of the action, flags ORed.
  template <bindings::Action A>
  ButtonState button(const bindings::Bindings<A>& b, const A& action) const {
    ButtonState out;
    const auto it = b.buttons.find(action);
    if (it == b.buttons.end()) return out;
    for (const auto& s : it->second) {
      const auto r = resolve_button(s);
      out.held = out.held || r.held;
      out.pressed = out.pressed || r.pressed;
      out.released = out.released || r.released;
    }
    return out;
  }

  // Every stick source of the action summed, then clamped to length 1.
  template <bindings::Action A>
  Vec2 stick(const bindings::Bindings<A>& b, const A& action) const {
    const auto it = b.sticks.find(action);
    if (it == b.sticks.end()) return {};
    Vec2 sum;
    for (const auto& s : it->second) {
      const auto v = resolve_stick(s);
      sum.x += v.x;
      sum.y += v.y;
    }
    return clamp_magnitude(sum);
  }

  StandardInput standard(const bindings::Bindings<presets::StandardAction>& b) const;

  // A key or button pressed this step, for screens that wait for one to bind.
  std::optional<source::ButtonSource> detect_pressed() const;

  // Starts a rumble on one pad.
  void rumble(std::size_t pad, const Rumble& r);

  bool has_backend() const { return backend_ != nullptr; }
  const std::vector<GamepadState>& gamepads() const { return gamepads_; }
  std::size_t effect_count() const { return effects_.size(); }
  float dead_zone() const { return dead_zone_; }
  const KeySet& keys_held() const { return keys_held_; }
  const KeySet& keys_pressed() const { return keys_pressed_; }
  const KeySet& keys_released() const { return keys_released_; }

 private:
  explicit Controls(float dead_zone);
  GamepadState* find_pad(gamepad::PadId id);
  // The pad's identifier when the index names a connected pad and a layer runs.
  std::optional<gamepad::PadId> live_pad(std::size_t pad) const;

  std::unique_ptr<gamepad::Backend> backend_;
  std::vector<GamepadState> gamepads_;
  std::deque<std::unique_ptr<gamepad::Effect>> effects_;
  KeySet keys_held_;
  KeySet keys_pressed_;
  KeySet keys_released_;
  float dead_zone_ = 0.15f;
};

}  // namespace control_scheme::controls
