#include "control_scheme/sdl_gamepad.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

#include "scalars/channel.hpp"
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "control_scheme/enum_set.hpp"

namespace control_scheme::sdl_gamepad {

namespace {

using gamepad::Event;
using gamepad::EventKind;
using gamepad::PadAxis;
using gamepad::PadId;
using source::GamepadButton;

constexpr auto POLL_PERIOD = std::chrono::milliseconds(8);
constexpr auto TICK = std::chrono::milliseconds(50);
// A rumble is refreshed every tick; this covers one late refresh.
constexpr Uint32 RUMBLE_HOLD_MS = 100;
// The analog triggers count as pressed from half-way down.
constexpr float TRIGGER_PRESS = 0.5f;

using ButtonSet = enum_set::EnumSet<GamepadButton, source::GAMEPAD_BUTTON_COUNT>;

// SDL's buttons that have a role here; SDL's button layout is positional
// (A is the bottom face button) once button labels are turned off.
constexpr std::array<std::pair<SDL_GameControllerButton, GamepadButton>, 12> BUTTONS = {{
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Select},
}};

// The analog axes, in PadAxis order (LeftStickX to RightTrigger).
constexpr std::array<SDL_GameControllerAxis, 6> AXES = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

// One pad's state as the polling thread last read it.
struct Snapshot {
  ButtonSet buttons;
  std::array<float, 6> axes{};  // sticks with Y up, triggers 0 to 1
  bool left_trigger = false;    // whether the pad has analog triggers
  bool right_trigger = false;
  bool rumble = false;          // whether the pad can rumble
};

// A change sent from the polling thread; Connected carries the pad's state.
struct Item {
  Event event;
  Snapshot snapshot;
};

struct EffectState {
  std::vector<PadId> pads;
  std::uint16_t strong = 0;
  std::uint16_t weak = 0;
  std::uint32_t play_ticks = 0;
  std::uint32_t repeat_ticks = 0;
  bool playing = false;
  std::uint64_t start_tick = 0;
};

struct Motors {
  std::uint16_t strong = 0;
  std::uint16_t weak = 0;
};

// What the owner's thread and the two worker threads share.
struct Shared {
  explicit Shared(scalars::channel::Sender<Item> sender) : changes(std::move(sender)) {}

  // Held around the workers' SDL calls, so a controller is never closed by
  // one thread while the other uses it.
  std::mutex sdl;
  std::map<PadId, SDL_GameController*> open;  // guarded by `sdl`
  std::map<PadId, Snapshot> last;             // polling thread only

  // Changes found by the polling thread, for the owner's thread to take.
  scalars::channel::Sender<Item> changes;

  std::mutex ff_mutex;
  std::vector<std::shared_ptr<EffectState>> effects;  // guarded by `ff_mutex`
  std::uint64_t tick = 0;                             // guarded by `ff_mutex`
  std::map<PadId, Motors> sent;                       // feedback thread only

  std::mutex stop_mutex;
  std::condition_variable stop_cv;
  bool stopping = false;

  // Waits one period; false once the layer is stopping.
  template <class D>
  bool wait(D period) {
    std::unique_lock lock(stop_mutex);
    return !stop_cv.wait_for(lock, period, [this] { return stopping; });
  }
};

float stick_value(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

Snapshot read_pad(SDL_GameController* c) {
  Snapshot s;
  for (const auto& [sdl_button, button] : BUTTONS) {
    if (SDL_GameControllerGetButton(c, sdl_button) != 0) s.buttons.insert(button);
  }
  for (std::size_t i = 0; i < AXES.size(); ++i) {
    float v = stick_value(SDL_GameControllerGetAxis(c, AXES[i]));
    // SDL's stick Y grows downward; the layer reports it growing upward.
    if (AXES[i] == SDL_CONTROLLER_AXIS_LEFTY || AXES[i] == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    if (AXES[i] == SDL_CONTROLLER_AXIS_TRIGGERLEFT || AXES[i] == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
      v = std::max(v, 0.0f);
    }
    s.axes[i] = v;
  }
  s.left_trigger = SDL_GameControllerHasAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) == SDL_TRUE;
  s.right_trigger = SDL_GameControllerHasAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) == SDL_TRUE;
  if (s.left_trigger && s.axes[4] >= TRIGGER_PRESS) s.buttons.insert(GamepadButton::LeftTrigger);
  if (s.right_trigger && s.axes[5] >= TRIGGER_PRESS) s.buttons.insert(GamepadButton::RightTrigger);
  s.rumble = SDL_GameControllerHasRumble(c) == SDL_TRUE;
  return s;
}

void add_changes(PadId pad, const Snapshot& before, const Snapshot& now, std::vector<Item>& out) {
  for (std::size_t b = 0; b < source::GAMEPAD_BUTTON_COUNT; ++b) {
    const auto button = static_cast<GamepadButton>(b);
    const bool was = before.buttons.contains(button);
    const bool is = now.buttons.contains(button);
    if (was == is) continue;
    out.push_back(Item{.event = Event{.pad = pad,
                                      .kind = is ? EventKind::ButtonPressed : EventKind::ButtonReleased,
                                      .button = button}});
  }
  for (std::size_t a = 0; a < now.axes.size(); ++a) {
    if (now.axes[a] == before.axes[a]) continue;
    out.push_back(Item{.event = Event{.pad = pad,
                                      .kind = EventKind::AxisChanged,
                                      .axis = static_cast<PadAxis>(a),
                                      .value = now.axes[a]}});
  }
}

// One pass of the polling thread: pads gone, pads new, then what changed.
void poll_once(Shared& s) {
  std::vector<Item> items;
  {
    std::lock_guard lock(s.sdl);
    SDL_GameControllerUpdate();
    for (auto it = s.open.begin(); it != s.open.end();) {
      if (SDL_GameControllerGetAttached(it->second) == SDL_TRUE) {
        ++it;
        continue;
      }
      SDL_GameControllerClose(it->second);
      items.push_back(Item{.event = Event{.pad = it->first, .kind = EventKind::Disconnected}});
      s.last.erase(it->first);
      it = s.open.erase(it);
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      if (SDL_IsGameController(i) != SDL_TRUE) continue;
      const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(i);
      if (instance < 0) continue;
      const auto id = static_cast<PadId>(instance);
      if (s.open.contains(id)) continue;
      SDL_GameController* c = SDL_GameControllerOpen(i);
      if (c == nullptr) continue;
      s.open.emplace(id, c);
      const Snapshot snap = read_pad(c);
      s.last[id] = snap;
      items.push_back(Item{.event = Event{.pad = id, .kind = EventKind::Connected}, .snapshot = snap});
    }
    for (const auto& [id, c] : s.open) {
      const Snapshot now = read_pad(c);
      auto& before = s.last[id];
      add_changes(id, before, now, items);
      before = now;
    }
  }
  for (auto& item : items) s.changes.send(std::move(item));
}

// One tick of the feedback thread: every playing effect adds its magnitudes
// to its pads' motors for as long as it runs.
void feedback_once(Shared& s) {
  std::map<PadId, Motors> want;
  {
    std::lock_guard lock(s.ff_mutex);
    for (const auto& e : s.effects) {
      if (!e->playing || e->play_ticks == 0) continue;
      const std::uint64_t elapsed = s.tick - e->start_tick;
      if (elapsed >= e->repeat_ticks) continue;
      for (const auto pad : e->pads) {
        auto& m = want[pad];
        m.strong = static_cast<std::uint16_t>(std::min<std::uint32_t>(65535u, m.strong + e->strong));
        m.weak = static_cast<std::uint16_t>(std::min<std::uint32_t>(65535u, m.weak + e->weak));
      }
    }
    ++s.tick;
  }
  for (auto it = want.begin(); it != want.end();) {
    if (it->second.strong == 0 && it->second.weak == 0) {
      it = want.erase(it);
    } else {
      ++it;
    }
  }
  std::lock_guard lock(s.sdl);
  for (const auto& [pad, m] : want) {
    const auto c = s.open.find(pad);
    if (c != s.open.end()) SDL_GameControllerRumble(c->second, m.strong, m.weak, RUMBLE_HOLD_MS);
  }
  for (const auto& [pad, m] : s.sent) {
    if (want.contains(pad)) continue;
    const auto c = s.open.find(pad);
    if (c != s.open.end()) SDL_GameControllerRumble(c->second, 0, 0, 0);
  }
  s.sent = std::move(want);
}

class SdlEffect final : public gamepad::Effect {
 public:
  SdlEffect(std::shared_ptr<Shared> shared, std::shared_ptr<EffectState> state)
      : shared_(std::move(shared)), state_(std::move(state)) {}

  ~SdlEffect() override {
    std::lock_guard lock(shared_->ff_mutex);
    std::erase(shared_->effects, state_);
  }

  bool play() override {
    std::lock_guard lock(shared_->ff_mutex);
    state_->playing = true;
    state_->start_tick = shared_->tick;
    return true;
  }

 private:
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<EffectState> state_;
};

class SdlGamepads final : public gamepad::Backend {
 public:
  SdlGamepads() : SdlGamepads(scalars::channel::unbounded<Item>()) {}

  explicit SdlGamepads(std::pair<scalars::channel::Sender<Item>, scalars::channel::Receiver<Item>> channel)
      : shared_(std::make_shared<Shared>(std::move(channel.first))), changes_(std::move(channel.second)) {
    // The pads present at the start are waiting before the first update.
    poll_once(*shared_);
    poller_ = std::thread([s = shared_] {
      while (s->wait(POLL_PERIOD)) poll_once(*s);
    });
    try {
      feedback_ = std::thread([s = shared_] {
        while (s->wait(TICK)) feedback_once(*s);
      });
    } catch (...) {
      stop();
      throw;
    }
  }

  ~SdlGamepads() override {
    stop();
    std::lock_guard lock(shared_->sdl);
    for (const auto& [id, c] : shared_->open) {
      SDL_GameControllerRumble(c, 0, 0, 0);
      SDL_GameControllerClose(c);
    }
    shared_->open.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  std::optional<Event> next_event() override {
    auto taken = changes_.try_recv();
    if (!taken) return std::nullopt;
    Item item = std::move(*taken);
    const Event& e = item.event;
    switch (e.kind) {
      case EventKind::Connected:
        if (std::find(order_.begin(), order_.end(), e.pad) == order_.end()) order_.push_back(e.pad);
        pads_[e.pad] = item.snapshot;
        break;
      case EventKind::Disconnected:
        std::erase(order_, e.pad);
        pads_.erase(e.pad);
        break;
      case EventKind::ButtonPressed:
      case EventKind::ButtonReleased:
        if (auto it = pads_.find(e.pad); it != pads_.end() && e.button) {
          if (e.kind == EventKind::ButtonPressed) {
            it->second.buttons.insert(*e.button);
          } else {
            it->second.buttons.erase(*e.button);
          }
        }
        break;
      case EventKind::AxisChanged:
        if (auto it = pads_.find(e.pad); it != pads_.end()) {
          const auto a = static_cast<std::size_t>(e.axis);
          if (a < it->second.axes.size()) it->second.axes[a] = e.value;
        }
        break;
      case EventKind::Other:
        break;
    }
    return e;
  }

  std::vector<PadId> connected() const override { return order_; }

  bool is_connected(PadId pad) const override { return pads_.contains(pad); }

  bool is_pressed(PadId pad, GamepadButton button) const override {
    const auto it = pads_.find(pad);
    return it != pads_.end() && it->second.buttons.contains(button);
  }

  std::optional<float> axis(PadId pad, PadAxis axis) const override {
    const auto it = pads_.find(pad);
    if (it == pads_.end()) return std::nullopt;
    const Snapshot& s = it->second;
    switch (axis) {
      case PadAxis::LeftTrigger:
        if (!s.left_trigger) return std::nullopt;
        break;
      case PadAxis::RightTrigger:
        if (!s.right_trigger) return std::nullopt;
        break;
      case PadAxis::DPadX:
      case PadAxis::DPadY:
        return std::nullopt;  // SDL reports the d-pad as buttons
      default:
        break;
    }
    return s.axes[static_cast<std::size_t>(axis)];
  }

  std::expected<std::unique_ptr<gamepad::Effect>, gamepad::Error> build_rumble(
      const gamepad::RumbleSpec& spec) override {
    for (const auto pad : spec.pads) {
      const auto it = pads_.find(pad);
      if (it == pads_.end()) {
        return std::unexpected(gamepad::Error{"gamepad " + std::to_string(pad) + " is not connected"});
      }
      if (!it->second.rumble) {
        return std::unexpected(
            gamepad::Error{"gamepad " + std::to_string(pad) + " does not support force feedback"});
      }
    }
    auto state = std::make_shared<EffectState>(EffectState{.pads = spec.pads,
                                                           .strong = spec.strong,
                                                           .weak = spec.weak,
                                                           .play_ticks = spec.play_ticks,
                                                           .repeat_ticks = spec.repeat_ticks});
    {
      std::lock_guard lock(shared_->ff_mutex);
      shared_->effects.push_back(state);
    }
    return std::make_unique<SdlEffect>(shared_, std::move(state));
  }

 private:
  void stop() {
    {
      std::lock_guard lock(shared_->stop_mutex);
      shared_->stopping = true;
    }
    shared_->stop_cv.notify_all();
    if (poller_.joinable()) poller_.join();
    if (feedback_.joinable()) feedback_.join();
  }

  std::shared_ptr<Shared> shared_;
  scalars::channel::Receiver<Item> changes_;
  std::thread poller_;
  std::thread feedback_;
  // The pads as the taken changes describe them, in the order they came.
  std::vector<PadId> order_;
  std::map<PadId, Snapshot> pads_;
};

}  // namespace

gamepad::StartResult start() {
  // Face buttons by position, whatever their printed labels.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // SDL would turn SIGINT and SIGTERM into a quit event that nothing here
  // reads; they keep their default action or the program's own handling.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    return std::unexpected(gamepad::Error{SDL_GetError()});
  }
  // The layer reads the pads itself; SDL's events would only pile up.
  SDL_GameControllerEventState(SDL_IGNORE);
  SDL_JoystickEventState(SDL_IGNORE);
  try {
    return std::make_unique<SdlGamepads>();
  } catch (...) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    throw;
  }
}

}  // namespace control_scheme::sdl_gamepad
