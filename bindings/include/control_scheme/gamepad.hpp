#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control_scheme/source.hpp"

// The gamepad layer that Controls reads: a small interface over a gamepad
// library, so the real one (SDL's game controllers) and a scripted one for
// tests can stand in for each other.
namespace control_scheme::gamepad {

// The layer's own identifier of a pad; stable while the pad stays connected.
using PadId = std::uint32_t;

// The analog axes a pad reports. Stick values run from -1 to 1 with Y
// positive upward; trigger values from 0 to 1. Some pads report their d-pad
// as the two DPad axes instead of as buttons.
enum class PadAxis : std::uint8_t {
  LeftStickX,
  LeftStickY,
  RightStickX,
  RightStickY,
  LeftTrigger,
  RightTrigger,
  DPadX,
  DPadY,
};

enum class EventKind : std::uint8_t {
  ButtonPressed,
  ButtonReleased,
  AxisChanged,
  Connected,
  Disconnected,
  Other,
};

struct Event {
  PadId pad = 0;
  EventKind kind = EventKind::Other;
  // For button events: the button, or nothing for a button that has no
  // standard role (its events are ignored).
  std::optional<source::GamepadButton> button;
  // For AxisChanged: the axis and its new value.
  PadAxis axis = PadAxis::LeftStickX;
  float value = 0.0f;
};

// What a failure says; message() is its display text.
struct Error {
  std::string text;
  const std::string& message() const { return text; }
};

// A rumble for some pads: a strong and a weak motor, each playing its
// magnitude for `play_ticks` ticks of 50 ms from the effect's start; the
// whole effect repeats for at most `repeat_ticks`.
struct RumbleSpec {
  std::vector<PadId> pads;
  std::uint16_t strong = 0;
  std::uint16_t weak = 0;
  std::uint32_t play_ticks = 0;
  std::uint32_t repeat_ticks = 0;
};

// A built force-feedback effect. Destroying it ends it.
class Effect {
 public:
  virtual ~Effect() = default;
  // Starts the effect; false when it could not be played.
  virtual bool play() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Takes the next waiting event without blocking and updates the layer's
  // own state with it; nothing when no event waits.
  virtual std::optional<Event> next_event() = 0;

  // The pads connected now, in the layer's order.
  virtual std::vector<PadId> connected() const = 0;

  virtual bool is_connected(PadId pad) const = 0;

  // Whether the button is pressed; false for a pad that is not connected.
  virtual bool is_pressed(PadId pad, source::GamepadButton button) const = 0;

  // The axis's value; nothing when the pad is not connected or has no such
  // axis (a pad without analog triggers).
  virtual std::optional<float> axis(PadId pad, PadAxis axis) const = 0;

  virtual std::expected<std::unique_ptr<Effect>, Error> build_rumble(const RumbleSpec& spec) = 0;
};

// How a layer is started: the running layer, or the reason it cannot start.
// A start may also throw, which counts as an abnormal stop.
using StartResult = std::expected<std::unique_ptr<Backend>, Error>;

}  // namespace control_scheme::gamepad
