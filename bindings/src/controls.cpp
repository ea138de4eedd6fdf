/*
 * Turns key events and gamepad-layer events into the per-step state held by Controls, and resolves
 * sources and bindings against that state. Keys come in through handle_key and pad events through
 * update, which fills each pad's press and release sets and keeps the pad list in connection
 * order. The resolvers then read those sets and query the layer directly, and end_frame clears the
 * per-step flags. A step is expected to run as events in, update, reads, then end_frame. Rumble
 * effects are built by the layer and kept in a bounded queue, because destroying one ends it.
 */
#include "control_scheme/controls.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "control_scheme/sdl_gamepad.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"

namespace control_scheme::controls {

using gamepad::EventKind;
using gamepad::PadAxis;
using source::AxisKind;
using source::AxisSource;
using source::ButtonSource;
using source::GamepadButton;
using source::StickSource;

namespace {

// Writes the line as given, so callers supply the newline, and flushes so it shows at once.
void print_error(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

// Gives 1 or 0, so the difference of two keys is -1, 0 or 1, and two held keys cancel to 0.
float held_value(const KeySet& held, key::Key k) { return held.contains(k) ? 1.0f : 0.0f; }

// The axis value with the dead zone cut out and the rest stretched back to
// the full range.
float apply_dead_zone(float v, float dead_zone) {
  // With a dead zone of 0.15, v = -0.575 gives -(0.425 / 0.85) = -0.5, and v = 1 still gives 1.
  // The constructor keeps the dead zone below 1, so the divisor is never zero.
  const float magnitude = std::fabs(v);
  if (magnitude <= dead_zone) return 0.0f;
  return std::copysign((magnitude - dead_zone) / (1.0f - dead_zone), v);
}

PadAxis pad_axis(AxisKind axis) {
  switch (axis) {
    case AxisKind::LeftStickX: return PadAxis::LeftStickX;
    case AxisKind::LeftStickY: return PadAxis::LeftStickY;
    case AxisKind::RightStickX: return PadAxis::RightStickX;
    case AxisKind::RightStickY: return PadAxis::RightStickY;
    case AxisKind::LeftTrigger: return PadAxis::LeftTrigger;
    case AxisKind::RightTrigger: return PadAxis::RightTrigger;
  }
  // Reached only for a value outside the enumerators.
  return PadAxis::LeftStickX;
}

// A d-pad reported as an axis: the negative button is held at -0.5 and
// below, the positive one at 0.5 and above.
void dpad_axis(GamepadState& pad, GamepadButton negative, GamepadButton positive, float v) {
  // Each half changes only when the value crosses its threshold, so small movements past it add no
  // repeated flags. For example, moving from 0 to -1 holds and presses the negative button, -0.6
  // leaves it held, and 0 releases it.
  if (pad.held.contains(negative)) {
    if (v > -0.5f) {
      pad.held.erase(negative);
      pad.released.insert(negative);
    }
  } else if (v <= -0.5f) {
    pad.held.insert(negative);
    pad.pressed.insert(negative);
  }
  if (pad.held.contains(positive)) {
    if (v < 0.5f) {
      pad.held.erase(positive);
      pad.released.insert(positive);
    }
  } else if (v >= 0.5f) {
    pad.held.insert(positive);
    pad.pressed.insert(positive);
  }
}

std::uint16_t magnitude(float strength) {
  // The strength is clamped to 0..1 and scaled to the motor range, so 1 gives 65535 and -3 gives
  // 0.
  const float clamped = scalars::clamp(strength, 0.0f, 1.0f) * 65535.0f;
  return scalars::saturate<std::uint16_t>(clamped);
}

}  // namespace

Vec2 clamp_magnitude(Vec2 v) {
  // For example, (3, 4) has length 5 and becomes (0.6, 0.8); the zero vector is returned as it is.
  const float length = std::hypot(v.x, v.y);
  if (length > 1.0f) return {v.x / length, v.y / length};
  return v;
}

Controls::Controls(float dead_zone) : dead_zone_(dead_zone) {
  // Written as a negated test so that NaN is rejected as well.
  if (!(dead_zone < 1.0f)) {
    scalars::stop("Controls: the dead zone must be below 1, got " + std::to_string(dead_zone));
  }
}

Controls::Controls(Controls&&) noexcept = default;
Controls& Controls::operator=(Controls&&) noexcept = default;

Controls::~Controls() {
  // Effects end before the layer that plays them goes away.
  effects_.clear();
}

Controls Controls::without_gamepad() { return Controls(0.15f); }

Controls Controls::with_deadzone(float dead_zone) {
  return with_deadzone(dead_zone, [] { return sdl_gamepad::start(); });
}

Controls Controls::with_deadzone(float dead_zone, const Starter& start) {
  // A failed or throwing start leaves backend_ null; the pad resolvers then give nothing held, 0
  // or (0, 0).
  Controls c(dead_zone);
  try {
    auto started = start();
    if (started) {
      c.backend_ = std::move(*started);
    } else {
      print_error("Failed to initialize padkit: " + started.error().message() + "\n");
    }
  } catch (...) {
    print_error("Gamepad support unavailable (padkit panicked during init)\n");
  }
  return c;
}

void Controls::handle_key(key::Key k, bool down) {
  if (down) {
    // insert is false for a repeat, so only the first down marks the key pressed; releasing a key
    // that is not held adds no released flag.
    if (keys_held_.insert(k)) keys_pressed_.insert(k);
  } else if (keys_held_.erase(k)) {
    keys_released_.insert(k);
  }
}

void Controls::release_all() {
  // The per-step flags are cleared too, so a press earlier in this step is not reported.
  keys_held_.clear();
  keys_pressed_.clear();
  keys_released_.clear();
}

GamepadState* Controls::find_pad(gamepad::PadId id) {
  for (auto& pad : gamepads_) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

void Controls::update() {
  if (!backend_) return;
  // Take every waiting event before handling any.
  std::vector<gamepad::Event> events;
  while (auto event = backend_->next_event()) events.push_back(*event);

  for (const auto& event : events) {
    GamepadState* pad = find_pad(event.pad);
    if (event.kind == EventKind::Connected) {
      // A Connected event for a pad already listed is ignored, so no pad appears twice.
      if (!pad) gamepads_.push_back(GamepadState{.id = event.pad});
      continue;
    }
    if (!pad) continue;
    switch (event.kind) {
      case EventKind::ButtonPressed:
        // Only the per-step flag is kept here; the held state of ordinary buttons is asked of the
        // layer when a button is resolved.
        if (event.button) pad->pressed.insert(*event.button);
        break;
      case EventKind::ButtonReleased:
        if (event.button) pad->released.insert(*event.button);
        break;
      case EventKind::AxisChanged:
        if (event.axis == PadAxis::DPadX) {
          dpad_axis(*pad, GamepadButton::DPadLeft, GamepadButton::DPadRight, event.value);
        } else if (event.axis == PadAxis::DPadY) {
          dpad_axis(*pad, GamepadButton::DPadDown, GamepadButton::DPadUp, event.value);
        }
        break;
      case EventKind::Disconnected:
        // Later pads move down one index, so a pad index in a binding then names the next pad.
        std::erase_if(gamepads_, [&](const GamepadState& p) { return p.id == event.pad; });
        break;
      case EventKind::Connected:
      case EventKind::Other:
        break;
    }
  }

  // Pads the layer already had without a Connected event, such as those present at start, are
  // added here in the layer's order.
  for (const auto id : backend_->connected()) {
    if (!find_pad(id)) gamepads_.push_back(GamepadState{.id = id});
  }
}

void Controls::end_frame() {
  keys_pressed_.clear();
  keys_released_.clear();
  for (auto& pad : gamepads_) {
    pad.pressed.clear();
    pad.released.clear();
  }
}

std::optional<gamepad::PadId> Controls::live_pad(std::size_t pad) const {
  if (pad >= gamepads_.size() || !backend_) return std::nullopt;
  const auto id = gamepads_[pad].id;
  // The layer may have dropped the pad before its Disconnected event is taken.
  if (!backend_->is_connected(id)) return std::nullopt;
  return id;
}

ButtonState Controls::resolve_button(const ButtonSource& s) const {
  if (const auto* k = std::get_if<ButtonSource::Key>(&s.source)) {
    return {keys_held_.contains(k->key), keys_pressed_.contains(k->key),
            keys_released_.contains(k->key)};
  }
  const auto& g = std::get<ButtonSource::Gamepad>(s.source);
  // An index past the list resolves to nothing held, pressed or released.
  if (g.pad >= gamepads_.size()) return {};
  const auto& pad = gamepads_[g.pad];
  const bool held = pad.held.contains(g.button) ||
                    (backend_ && backend_->is_pressed(pad.id, g.button));
  return {held, pad.pressed.contains(g.button), pad.released.contains(g.button)};
}

float Controls::gamepad_button_axis(std::size_t pad, GamepadButton negative,
                                    GamepadButton positive) const {
  const auto id = live_pad(pad);
  if (!id) return 0.0f;
  float v = 0.0f;
  // Pressing both buttons gives 0.
  if (backend_->is_pressed(*id, positive)) v += 1.0f;
  if (backend_->is_pressed(*id, negative)) v -= 1.0f;
  return v;
}

float Controls::resolve_axis(const AxisSource& s) const {
  if (const auto* k = std::get_if<AxisSource::Keys>(&s.source)) {
    return held_value(keys_held_, k->positive) - held_value(keys_held_, k->negative);
  }
  if (const auto* b = std::get_if<AxisSource::GamepadButtons>(&s.source)) {
    return gamepad_button_axis(b->pad, b->negative, b->positive);
  }
  const auto& a = std::get<AxisSource::GamepadAxis>(s.source);
  const auto id = live_pad(a.pad);
  if (!id) return 0.0f;
  // The Y axes keep the layer's sign (up positive) here.
  const float v = backend_->axis(*id, pad_axis(a.axis)).value_or(0.0f);
  return apply_dead_zone(v, dead_zone_);
}

Vec2 Controls::resolve_stick(const StickSource& s) const {
  if (const auto* k = std::get_if<StickSource::Keys>(&s.source)) {
    // y is positive downward, as StickSource defines it.
    const float x = held_value(keys_held_, k->right) - held_value(keys_held_, k->left);
    const float y = held_value(keys_held_, k->down) - held_value(keys_held_, k->up);
    // A diagonal has length 1.
    const float length = scalars::max(std::hypot(x, y), 1.0f);
    // For example, right and down give (1, 1), of length √2, which becomes about (0.707, 0.707).
    return {x / length, y / length};
  }
  if (const auto* b = std::get_if<StickSource::GamepadButtons>(&s.source)) {
    // The up button is the negative side, so down gives +1, matching the downward y.
    return clamp_magnitude({gamepad_button_axis(b->pad, b->left, b->right),
                            gamepad_button_axis(b->pad, b->up, b->down)});
  }
  const auto& g = std::get<StickSource::GamepadStick>(s.source);
  const auto id = live_pad(g.pad);
  if (!id) return {};
  const bool left = g.side == source::StickSide::Left;
  const float vx = backend_->axis(*id, left ? PadAxis::LeftStickX : PadAxis::RightStickX).value_or(0.0f);
  const float vy = backend_->axis(*id, left ? PadAxis::LeftStickY : PadAxis::RightStickY).value_or(0.0f);
  // The dead zone applies to the stick's length rather than to each axis. With 0.15, a raw (0,
  // 0.575) gives k = 0.5 / 0.575 and returns (0, -0.5).
  const float m = std::hypot(vx, vy);
  if (m <= dead_zone_) return {};
  const float k = (m - dead_zone_) / (1.0f - dead_zone_) / m;
  // The layer's Y grows upward; ours grows downward.
  return clamp_magnitude({vx * k, -vy * k});
}

StandardInput Controls::standard(const bindings::Bindings<presets::StandardAction>& b) const {
  StandardInput out;
  out.stick = stick(b, presets::StandardAction::Stick);
  const auto it = b.axes.find(presets::StandardAction::Axis);
  if (it != b.axes.end()) {
    float sum = 0.0f;
    for (const auto& s : it->second) sum += resolve_axis(s);
    // For example, a key axis at 1 plus a trigger at 0.5 sum to 1.5, which is clamped to 1.
    out.axis = scalars::clamp(sum, -1.0f, 1.0f);
  }
  out.button = button(b, presets::StandardAction::Button);
  return out;
}

std::optional<ButtonSource> Controls::detect_pressed() const {
  // Keys are checked before pads and pads by index, and within each set the lowest enumerator
  // wins, so a key pressed in the same step beats any pad button.
  if (const auto k = keys_pressed_.first()) return ButtonSource::Key{*k};
  for (std::size_t i = 0; i < gamepads_.size(); ++i) {
    if (const auto b = gamepads_[i].pressed.first()) return ButtonSource::Gamepad{i, *b};
  }
  return std::nullopt;
}

void Controls::rumble(std::size_t pad, const Rumble& r) {
  if (pad >= gamepads_.size() || !backend_) return;
  // Milliseconds in 32-bit unsigned arithmetic, rounded up to ticks of 50 ms.
  const std::uint32_t ms = static_cast<std::uint32_t>(r.seconds) * 1000u + r.nanoseconds / 1000000u;
  const std::uint32_t ticks = ms == 0 ? 0 : (ms - 1) / 50 + 1;
  gamepad::RumbleSpec spec{.pads = {gamepads_[pad].id},
                           .strong = magnitude(r.strong),
                           .weak = magnitude(r.weak),
                           .play_ticks = ticks,
                           .repeat_ticks = ticks};
  auto built = backend_->build_rumble(spec);
  if (!built) {
    print_error("Failed to play rumble effect: " + built.error().message() + "\n");
    return;
  }
  auto effect = std::move(*built);
  if (!effect->play()) return;  // dropped without a message
  // Popping the oldest effect destroys it, which ends its rumble.
  if (effects_.size() >= MAX_EFFECTS) effects_.pop_front();
  effects_.push_back(std::move(effect));
}

}  // namespace control_scheme::controls
