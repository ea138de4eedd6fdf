/*
 * Turns raw device state into one action bit mask per seat. Each poll rebuilds the bindings of
 * every seat: the keyboard on seat 0, the pad tables on pad seats, and the arrows table on its
 * seat during a party. It gathers every held (seat, source) pair into an ordered set and silences
 * pairs that were held across a switch between menu and fight. It tracks whether the pad was the
 * last device used, and in menus turns direction bits into auto-repeat pulses. Poll must run once
 * per frame with the frame's dt, because the previous set and the repeat timers carry over between
 * calls.
 */
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "zorv_core/input.hpp"

namespace zorv_core::input {

namespace {

// Keys the keyboard seat gives up to the arrows seat during a party.
bool belongs_to_arrows_seat(Key key) {
  switch (key) {
    case Key::Enter:
    case Key::NumpadEnter:
    case Key::ShiftRight:
    case Key::ArrowLeft:
    case Key::ArrowRight:
    case Key::ArrowUp:
    case Key::ArrowDown:
      return true;
    default:
      return false;
  }
}

bool held(const Devices& devices, std::size_t seat, const Source& source) {
  // A button source is read on the pad whose index equals the seat, while a key source ignores the
  // seat.
  if (const auto* b = std::get_if<Source::Button>(&source.source)) return devices.button(seat, b->button);
  return devices.key(std::get<Source::Key>(source.source).key);
}

// One direction's auto-repeat: a pulse at once, the next after
// REPEAT_DELAY, then one every REPEAT_EVERY.
bool repeat_pulse(Repeat& r, bool active, float dt) {
  if (!active) {
    r.held_for = 0.0f;
    r.next_at = 0.0f;
    return false;
  }
  // A held_for of 0 marks a fresh press. With REPEAT_DELAY d and REPEAT_EVERY e, pulses come on
  // the press frame and then at the first frames where held_for reaches d, d + e, d + 2e and so
  // on.
  if (r.held_for == 0.0f) {
    r.held_for = dt;
    r.next_at = Poller::REPEAT_DELAY;
    return true;
  }
  r.held_for += dt;
  if (r.held_for >= r.next_at) {
    r.next_at += Poller::REPEAT_EVERY;
    return true;
  }
  return false;
}

}  // namespace

std::size_t SeatSourceSet::slot(const SeatSource& s) {
  const std::size_t code =
      std::visit([](const auto& v) -> std::size_t {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Source::Key>) {
          // Key codes take 0 .. KEY_COUNT - 1 and button codes follow them, so a key and a button
          // never share a slot within a seat.
          return static_cast<std::size_t>(v.key);
        } else {
          return control_scheme::key::KEY_COUNT + static_cast<std::size_t>(v.button);
        }
      }, s.source.source);
  // Each seat owns a block of CODES bits. For example, seat 1 with key code 5 lands in bit CODES +
  // 5.
  return s.seat * CODES + code;
}

bool SeatSourceSet::contains(const SeatSource& s) const { return s.seat < SEAT_COUNT && bits_.test(slot(s)); }

void SeatSourceSet::insert(const SeatSource& s) {
  // Out-of-range seats and duplicates are dropped, so order_ keeps each pair once, in the order of
  // first insertion.
  if (s.seat >= SEAT_COUNT || bits_.test(slot(s))) return;
  bits_.set(slot(s));
  order_.push_back(s);
}

void SeatSourceSet::clear() {
  bits_.reset();
  order_.clear();
}

void SeatSourceSet::keep_only(const SeatSourceSet& other) {
  bits_ &= other.bits_;
  // order_ is pruned to match the new bits, so members() still lists exactly the surviving pairs
  // in their original order.
  std::erase_if(order_, [&](const SeatSource& s) { return !bits_.test(slot(s)); });
}

std::array<bool, 4> stick_directions(Vec2 stick) {
  // Below a magnitude of 0.25 no direction fires. The flags come in the order left, right, up,
  // down, to line up with the direction bits 1 << 0 .. 1 << 3 used in poll. A stick at (0.3, 0)
  // clears the dead zone but fires nothing, since 0.3 is under 0.45.
  if (std::hypot(stick.x, stick.y) < 0.25f) return {};
  // The horizontal threshold is lower than the vertical one.
  return {stick.x <= -0.45f, stick.x >= 0.45f, stick.y <= -0.6f, stick.y >= 0.6f};
}

std::vector<Binding> Poller::seat_bindings(std::size_t seat, std::span<const ButtonRow> pad_pairs) const {
  std::vector<Binding> out;
  seat_bindings_into(seat, pad_pairs, out);
  return out;
}

void Poller::seat_bindings_into(std::size_t seat, std::span<const ButtonRow> pad_pairs,
                                std::vector<Binding>& out) const {
  // The buffer is cleared rather than replaced, so poll can reuse each seat's vector and its
  // capacity every frame.
  out.clear();
  if (seat == 0) {
    for (const auto& [action, key] : KEYBOARD_SEAT) {
      // In a party the keyboard seat loses the arrow, Enter and right Shift keys to the arrows
      // seat, so no key drives two seats.
      if (party && belongs_to_arrows_seat(key)) continue;
      out.emplace_back(action, Source::Key{key});
    }
  }
  if (seat < PAD_SEATS) {
    for (const auto& [action, button] : PAD_DPAD) out.emplace_back(action, Source::Button{button});
    for (const auto& [action, button] : pad_pairs) out.emplace_back(action, Source::Button{button});
  }
  if (seat == ARROWS_SEAT_INDEX && party) {
    for (const auto& [action, key] : ARROWS_SEAT) out.emplace_back(action, Source::Key{key});
  }
}

Polled Poller::poll(const Devices& devices, bool menu, float dt) {
  const std::span<const ButtonRow> pad_pairs =
      menu ? std::span<const ButtonRow>(PAD_MENU) : std::span<const ButtonRow>(PAD_FIGHT);
  // The member buffers are reused across frames; only their contents are rebuilt here.
  std::array<std::vector<Binding>, SEAT_COUNT>& seats = seats_;
  for (std::size_t s = 0; s < SEAT_COUNT; ++s) seat_bindings_into(s, pad_pairs, seats[s]);

  SeatSourceSet& current = current_;
  current.clear();
  for (std::size_t s = 0; s < SEAT_COUNT; ++s) {
    for (const auto& [action, source] : seats[s]) {
      (void)action;
      if (held(devices, s, source)) current.insert({s, source});
    }
  }

  // Whatever is held across a switch of mode stays silent until released.
  if (menu != in_menu) {
    // Everything held at the moment of the switch is silenced. The keep_only below drops each
    // entry once it is released, so pressing it again counts normally.
    suppressed = current;
    in_menu = menu;
  }
  suppressed.keep_only(current);

  // Only the first newly pressed source, in insertion order, decides between pad and keyboard.
  // With nothing new, pad_active keeps its old value.
  for (const auto& s : current.members()) {
    if (!previous.contains(s)) {
      pad_active = s.source.is_button();
      break;
    }
  }

  std::array<std::array<bool, 4>, PAD_SEATS> sticks{};
  for (std::size_t p = 0; p < PAD_SEATS; ++p) {
    sticks[p] = stick_directions(devices.stick(p));
    // A stick leaning in any direction marks the pad as active, even with no button pressed.
    if (std::ranges::any_of(sticks[p], [](bool f) { return f; })) pad_active = true;
  }

  // The previous set is updated before the masks are built, so the next poll sees this frame's
  // holds as old.
  previous = current;

  Polled out;
  for (std::size_t s = 0; s < SEAT_COUNT; ++s) {
    std::uint16_t mask = 0;
    for (const auto& [action, source] : seats[s]) {
      const SeatSource pair{s, source};
      // A suppressed pair adds nothing, so a direction held across a mode switch also counts as
      // inactive for auto-repeat below.
      if (current.contains(pair) && !suppressed.contains(pair)) mask |= bit(action);
    }
    for (std::size_t d = 0; d < 4; ++d) {
      const auto direction_bit = static_cast<std::uint16_t>(1u << d);
      const bool stick = s < PAD_SEATS && sticks[s][d];
      // In menus a direction, whether from a button or the stick, shows only on repeat pulses. In
      // fights the stick simply adds its direction to whatever the buttons already set.
      if (menu) {
        const bool active = (mask & direction_bit) != 0 || stick;
        if (repeat_pulse(repeat[s][d], active, dt)) {
          mask |= direction_bit;
        } else {
          mask &= static_cast<std::uint16_t>(~direction_bit);
        }
      } else if (stick) {
        mask |= direction_bit;
      }
    }
    out.masks[s] = mask;
  }
  out.pad_active = pad_active;
  return out;
}

}  // namespace zorv_core::input
