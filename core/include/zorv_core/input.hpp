#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "control_scheme/bindings.hpp"
#include "control_scheme/controls.hpp"
#include "control_scheme/key.hpp"
#include "control_scheme/source.hpp"

// The five input seats: the state of the keyboard and the gamepads becomes
// one action mask per seat and step.
//
// Seat 0 is the keyboard's main layout together with gamepad 0, seats 1 to 3
// are gamepads 1 to 3, and seat 4 is the arrows seat, a second keyboard
// layout that plays only in a local party.
namespace zorv_core::input {

using control_scheme::controls::Vec2;
using control_scheme::key::Key;
using control_scheme::source::GamepadButton;

inline constexpr std::size_t SEAT_COUNT = 5;
inline constexpr std::size_t ARROWS_SEAT_INDEX = 4;
// Gamepads with a seat of their own (seat p reads gamepad p).
inline constexpr std::size_t PAD_SEATS = 4;

// The 16 game actions; an action mask has bit k set for action k.
enum class KeyAction : std::uint8_t {
  Left,
  Right,
  Up,
  Down,
  Jump,
  Attack,
  Special,
  Defend,
  Dash,
  Slide,
  Pursue,
  Flip,
  Confirm,
  Back,
  Mute,
  Map,
};

inline constexpr std::size_t KEY_ACTION_COUNT = 16;

// The action's display label ("Back/Pause" for Back).
std::string_view label(KeyAction action);

constexpr std::uint16_t bit(KeyAction action) {
  return static_cast<std::uint16_t>(1u << static_cast<unsigned>(action));
}

// One physical input of a seat: a key, or a button of the seat's own
// gamepad (a source names no pad).
struct Source {
  struct Key {
    control_scheme::key::Key key;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Button {
    GamepadButton button;
    friend auto operator<=>(const Button&, const Button&) = default;
  };

  std::variant<Key, Button> source;

  Source(Key k) : source(k) {}
  Source(Button b) : source(b) {}

  bool is_button() const { return std::holds_alternative<Button>(source); }

  friend auto operator<=>(const Source&, const Source&) = default;
};

using Binding = std::pair<KeyAction, Source>;
using KeyRow = std::pair<KeyAction, Key>;
using ButtonRow = std::pair<KeyAction, GamepadButton>;

// The keyboard's main layout (seat 0).
inline constexpr std::array<KeyRow, 25> KEYBOARD_SEAT = {{
    {KeyAction::Left, Key::KeyA},          {KeyAction::Left, Key::ArrowLeft},
    {KeyAction::Right, Key::KeyD},         {KeyAction::Right, Key::ArrowRight},
    {KeyAction::Up, Key::KeyW},            {KeyAction::Up, Key::ArrowUp},
    {KeyAction::Down, Key::KeyS},          {KeyAction::Down, Key::ArrowDown},
    {KeyAction::Jump, Key::Space},         {KeyAction::Attack, Key::KeyJ},
    {KeyAction::Special, Key::KeyK},       {KeyAction::Special, Key::KeyZ},
    {KeyAction::Dash, Key::KeyL},          {KeyAction::Slide, Key::ControlLeft},
    {KeyAction::Slide, Key::KeyC},         {KeyAction::Pursue, Key::KeyU},
    {KeyAction::Flip, Key::KeyT},          {KeyAction::Defend, Key::ShiftLeft},
    {KeyAction::Defend, Key::ShiftRight},  {KeyAction::Defend, Key::KeyI},
    {KeyAction::Confirm, Key::Enter},      {KeyAction::Confirm, Key::NumpadEnter},
    {KeyAction::Back, Key::Escape},        {KeyAction::Mute, Key::KeyM},
    {KeyAction::Map, Key::Tab},
}};

// The arrows seat's layout (seat 4, in a local party).
inline constexpr std::array<KeyRow, 14> ARROWS_SEAT = {{
    {KeyAction::Left, Key::ArrowLeft},       {KeyAction::Right, Key::ArrowRight},
    {KeyAction::Up, Key::ArrowUp},           {KeyAction::Down, Key::ArrowDown},
    {KeyAction::Jump, Key::Enter},           {KeyAction::Jump, Key::NumpadEnter},
    {KeyAction::Attack, Key::Comma},         {KeyAction::Special, Key::Period},
    {KeyAction::Dash, Key::Slash},           {KeyAction::Defend, Key::ShiftRight},
    {KeyAction::Slide, Key::Quote},          {KeyAction::Pursue, Key::Semicolon},
    {KeyAction::Flip, Key::BracketRight},    {KeyAction::Back, Key::Backspace},
}};

inline constexpr std::array<ButtonRow, 4> PAD_DPAD = {{
    {KeyAction::Left, GamepadButton::DPadLeft},
    {KeyAction::Right, GamepadButton::DPadRight},
    {KeyAction::Up, GamepadButton::DPadUp},
    {KeyAction::Down, GamepadButton::DPadDown},
}};

// The gamepad layout outside menus.
inline constexpr std::array<ButtonRow, 10> PAD_FIGHT = {{
    {KeyAction::Jump, GamepadButton::South},
    {KeyAction::Attack, GamepadButton::West},
    {KeyAction::Special, GamepadButton::North},
    {KeyAction::Dash, GamepadButton::East},
    {KeyAction::Slide, GamepadButton::RightTrigger},
    {KeyAction::Defend, GamepadButton::RightShoulder},
    {KeyAction::Pursue, GamepadButton::LeftShoulder},
    {KeyAction::Flip, GamepadButton::LeftTrigger},
    {KeyAction::Back, GamepadButton::Start},
    {KeyAction::Map, GamepadButton::Select},
}};

// The gamepad layout in menus.
inline constexpr std::array<ButtonRow, 8> PAD_MENU = {{
    {KeyAction::Confirm, GamepadButton::South},
    {KeyAction::Confirm, GamepadButton::Start},
    {KeyAction::Back, GamepadButton::East},
    {KeyAction::Back, GamepadButton::Select},
    {KeyAction::Special, GamepadButton::North},
    {KeyAction::Special, GamepadButton::LeftShoulder},
    {KeyAction::Defend, GamepadButton::RightShoulder},
    {KeyAction::Dash, GamepadButton::West},
}};

// What the hardware's bindings are keyed by: a key, a button of a given
// pad, or a pad's left stick.
struct Probe {
  struct Key {
    control_scheme::key::Key key;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Button {
    std::size_t pad;
    GamepadButton button;
    friend auto operator<=>(const Button&, const Button&) = default;
  };
  struct Stick {
    std::size_t pad;
    friend auto operator<=>(const Stick&, const Stick&) = default;
  };

  std::variant<Key, Button, Stick> probe;

  Probe(Key k) : probe(k) {}
  Probe(Button b) : probe(b) {}
  Probe(Stick s) : probe(s) {}

  friend auto operator<=>(const Probe&, const Probe&) = default;
};

}  // namespace zorv_core::input

template <>
struct std::hash<zorv_core::input::Source> {
  std::size_t operator()(const zorv_core::input::Source& s) const noexcept;
};
template <>
struct std::hash<zorv_core::input::Probe> {
  std::size_t operator()(const zorv_core::input::Probe& p) const noexcept;
};

namespace zorv_core::input {

// The devices a poll reads: held state only, never events.
class Devices {
 public:
  virtual ~Devices() = default;
  // Whether the key is held.
  virtual bool key(Key key) const = 0;
  // Whether that button of that gamepad is held.
  virtual bool button(std::size_t pad, GamepadButton button) const = 0;
  // The left stick of that gamepad, x to the right and y downward.
  virtual Vec2 stick(std::size_t pad) const = 0;
};

// The real keyboard and gamepads, through the binding library.
class Hardware final : public Devices {
 public:
  explicit Hardware(control_scheme::controls::Controls controls);
  // Keyboard only: no gamepad layer is started.
  static Hardware keyboard_only();
  // Starts the gamepad layer with no dead zone (the poll applies its own
  // stick thresholds).
  static Hardware with_gamepads();

  // A window key event.
  void handle_key(Key key, bool down);
  // Forgets every held key (the window lost the focus).
  void release_all();
  // Takes in the gamepads' changes and clears the per-step flags; once at
  // the start of every step.
  void pump();

  bool key(Key key) const override;
  bool button(std::size_t pad, GamepadButton button) const override;
  Vec2 stick(std::size_t pad) const override;

  control_scheme::controls::Controls controls;
  control_scheme::bindings::Bindings<Probe> bindings;
};

// Input that tools set directly between steps.
class Scripted final : public Devices {
 public:
  bool key(Key key) const override;
  bool button(std::size_t pad, GamepadButton button) const override;
  // (0, 0) beyond gamepad 3.
  Vec2 stick(std::size_t pad) const override;

  std::set<Key> keys;
  std::set<std::pair<std::size_t, GamepadButton>> buttons;
  std::array<Vec2, PAD_SEATS> sticks{};
};

// A source held on a seat.
struct SeatSource {
  std::size_t seat;
  Source source;
  friend auto operator<=>(const SeatSource&, const SeatSource&) = default;
};

// A set of (seat, source) pairs for seats 0 to 4 that remembers the order in
// which its members were added.
class SeatSourceSet {
 public:
  bool contains(const SeatSource& s) const;
  // Pairs of seats beyond 4 are not kept.
  void insert(const SeatSource& s);
  void clear();
  // Keeps only the members that are also in `other`.
  void keep_only(const SeatSourceSet& other);
  bool empty() const { return order_.empty(); }
  std::size_t size() const { return order_.size(); }
  const std::vector<SeatSource>& members() const { return order_; }

 private:
  static constexpr std::size_t CODES = control_scheme::key::KEY_COUNT +
                                       control_scheme::source::GAMEPAD_BUTTON_COUNT;
  static std::size_t slot(const SeatSource& s);
  std::bitset<SEAT_COUNT * CODES> bits_;
  std::vector<SeatSource> order_;
};

// How long a menu direction has been active and when it fires next.
struct Repeat {
  float held_for = 0.0f;
  float next_at = 0.0f;
};

// The result of one poll.
struct Polled {
  std::array<std::uint16_t, SEAT_COUNT> masks{};
  bool pad_active = false;  // the latest new input came from a gamepad
};

// The four direction flags of a stick (Left, Right, Up, Down).
std::array<bool, 4> stick_directions(Vec2 stick);

class Poller {
 public:
  // Menu direction auto-repeat: the first repeat after this long, then one
  // every REPEAT_EVERY.
  static constexpr float REPEAT_DELAY = 0.4f;
  static constexpr float REPEAT_EVERY = 0.12f;

  Poller() = default;

  // The bindings of a seat, with the gamepad rows of the current mode.
  std::vector<Binding> seat_bindings(std::size_t seat, std::span<const ButtonRow> pad_pairs) const;
  // The same into `out` (emptied first), reusing its storage.
  void seat_bindings_into(std::size_t seat, std::span<const ButtonRow> pad_pairs, std::vector<Binding>& out) const;

  // One step's masks from the devices' held state.
  Polled poll(const Devices& devices, bool in_menu, float dt);

  // Per seat, per direction (Left, Right, Up, Down).
  std::array<std::array<Repeat, 4>, SEAT_COUNT> repeat{};
  // Sources held across a switch between menu and match input, ignored
  // until released once.
  SeatSourceSet suppressed;
  // The sources held at the last poll.
  SeatSourceSet previous;
  bool in_menu = true;
  bool pad_active = false;
  // Whether the arrows seat is in play; set before each poll.
  bool party = false;

 private:
  // Scratch of each poll, kept so that polling allocates nothing once warm.
  std::array<std::vector<Binding>, SEAT_COUNT> seats_;
  SeatSourceSet current_;
};

// The help lines of the gamepad layouts: fights, then menus.
std::array<std::string, 2> pad_layout_lines();
// The help line of the arrows seat.
std::string arrow_layout_line();

}  // namespace zorv_core::input
