/*
 * Fakes the gamepad backend so scripts can drive it without hardware, keeping everything in a
 * shared FakeState. The script methods connect, disconnect, press, release and move_axis only
 * queue events in `waiting`. FakeGamepads::next_event takes them one at a time, oldest first, and
 * applies each to `order` and `pads`, so the queries see a change only once its event has been
 * taken. attach, hold and set_axis write the state at once, with no event. Rumble effects record
 * into `effects` the outcome of play and whether the effect was destroyed, so a script can check
 * them.
 */
#include "control_scheme/fake_gamepad.hpp"

#include <algorithm>
#include <string>

namespace control_scheme::fake_gamepad {

using gamepad::Event;
using gamepad::EventKind;
using gamepad::PadAxis;
using gamepad::PadId;
using source::GamepadButton;

namespace {

// The axes every fake pad has; the triggers read 0 until moved.
void add_pad(FakeState& s, PadId pad) {
  // A pad that is already listed is skipped, so `order` never holds the same id twice.
  if (std::find(s.order.begin(), s.order.end(), pad) != s.order.end()) return;
  s.order.push_back(pad);
  auto& p = s.pads[pad];
  for (auto axis : {PadAxis::LeftStickX, PadAxis::LeftStickY, PadAxis::RightStickX,
                    PadAxis::RightStickY, PadAxis::LeftTrigger, PadAxis::RightTrigger}) {
    // emplace leaves a value that is already there, so an axis set through set_axis before the pad
    // connected keeps that value.
    p.axes.emplace(axis, 0.0f);
  }
}

// Holds the FakeState by shared_ptr, so the record it writes into outlives the FakeGamepads that
// built it; `index_` is the slot that build_rumble appended for this effect.
class FakeRumble final : public gamepad::Effect {
 public:
  FakeRumble(std::shared_ptr<FakeState> state, std::size_t index)
      : state_(std::move(state)), index_(index) {}
  // Marks the effect's record as ended when the handle is destroyed.
  ~FakeRumble() override { state_->effects[index_].ended = true; }
  bool play() override {
    // With `play_fails` set, play reports failure and leaves `played` unset.
    if (state_->play_fails) return false;
    state_->effects[index_].played = true;
    return true;
  }

 private:
  std::shared_ptr<FakeState> state_;
  std::size_t index_;
};

}  // namespace

// Lists the pad at once, with no Connected event queued.
void FakeState::attach(PadId pad) { add_pad(*this, pad); }

// Queued only; is_connected stays false until next_event takes this event.
void FakeState::connect(PadId pad) { waiting.push_back(Event{.pad = pad, .kind = EventKind::Connected}); }

void FakeState::disconnect(PadId pad) {
  waiting.push_back(Event{.pad = pad, .kind = EventKind::Disconnected});
}

void FakeState::press(PadId pad, GamepadButton button) {
  waiting.push_back(Event{.pad = pad, .kind = EventKind::ButtonPressed, .button = button});
}

void FakeState::release(PadId pad, GamepadButton button) {
  waiting.push_back(Event{.pad = pad, .kind = EventKind::ButtonReleased, .button = button});
}

void FakeState::move_axis(PadId pad, PadAxis axis, float value) {
  waiting.push_back(Event{.pad = pad, .kind = EventKind::AxisChanged, .axis = axis, .value = value});
}

// Creates an entry in `pads` even for a pad that isn't connected; the queries still answer false
// for it, because they check `order` first.
void FakeState::hold(PadId pad, GamepadButton button, bool down) {
  auto& p = pads[pad];
  if (down) {
    p.pressed.insert(button);
  } else {
    p.pressed.erase(button);
  }
}

void FakeState::set_axis(PadId pad, PadAxis axis, float value) { pads[pad].axes[axis] = value; }

// On Disconnected the pad's entry is erased, so a reconnect starts with no buttons held and every
// axis at 0. Example: press(1, South) taken while pad 1 is absent stores South in `pads[1]`, but
// is_pressed answers false; once a Connected event for pad 1 is taken, South reads as pressed.
std::optional<Event> FakeGamepads::next_event() {
  auto& s = *state_;
  if (s.waiting.empty()) return std::nullopt;
  const Event e = s.waiting.front();
  s.waiting.pop_front();
  switch (e.kind) {
    case EventKind::Connected: add_pad(s, e.pad); break;
    case EventKind::Disconnected:
      std::erase(s.order, e.pad);
      s.pads.erase(e.pad);
      break;
    case EventKind::ButtonPressed:
      // An event whose button is empty changes nothing, yet it is still returned.
      if (e.button) s.hold(e.pad, *e.button, true);
      break;
    case EventKind::ButtonReleased:
      if (e.button) s.hold(e.pad, *e.button, false);
      break;
    case EventKind::AxisChanged: s.set_axis(e.pad, e.axis, e.value); break;
    case EventKind::Other: break;
  }
  return e;
}

// Returns the pads in the order they connected or were attached.
std::vector<PadId> FakeGamepads::connected() const { return state_->order; }

bool FakeGamepads::is_connected(PadId pad) const {
  return std::find(state_->order.begin(), state_->order.end(), pad) != state_->order.end();
}

bool FakeGamepads::is_pressed(PadId pad, GamepadButton button) const {
  if (!is_connected(pad)) return false;
  const auto it = state_->pads.find(pad);
  return it != state_->pads.end() && it->second.pressed.contains(button);
}

// Gives nullopt for a pad that isn't connected and for an axis it doesn't have; add_pad supplies
// only the six stick and trigger axes, so any other axis reads nullopt until set_axis gives it a
// value.
std::optional<float> FakeGamepads::axis(PadId pad, PadAxis axis) const {
  if (!is_connected(pad)) return std::nullopt;
  const auto it = state_->pads.find(pad);
  if (it == state_->pads.end()) return std::nullopt;
  const auto a = it->second.axes.find(axis);
  if (a == it->second.axes.end()) return std::nullopt;
  return a->second;
}

std::expected<std::unique_ptr<gamepad::Effect>, gamepad::Error> FakeGamepads::build_rumble(
    const gamepad::RumbleSpec& spec) {
  // While `build_error` is set, every build fails and no record is appended.
  if (state_->build_error) return std::unexpected(gamepad::Error{*state_->build_error});
  state_->effects.push_back(FakeEffect{.spec = spec});
  // The new record is the last element, so its index is size() - 1; for example, the third build
  // gets index 2.
  return std::make_unique<FakeRumble>(state_, state_->effects.size() - 1);
}

}  // namespace control_scheme::fake_gamepad
