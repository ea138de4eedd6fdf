/*
 * Turns per-seat action masks into named action flags and derives menu presses from them. FIELDS
 * maps each KeyAction value to a member of Keys, so get and set can work on any action by number.
 * fill writes held from a seat's mask. edge compares held with previous to find fresh presses, and
 * menu gathers those fresh presses into MenuInput.
 */
#include "zorv_core/intent.hpp"

namespace zorv_core::intent {

namespace {

// The entries follow KeyAction's numeric order, the same order as the label table, because get and
// set index this array by the cast action.
bool Keys::*const FIELDS[input::KEY_ACTION_COUNT] = {
    &Keys::left,   &Keys::right,  &Keys::up,   &Keys::down,    &Keys::jump, &Keys::attack,
    &Keys::special, &Keys::defend, &Keys::dash, &Keys::slide,  &Keys::pursue, &Keys::flip,
    &Keys::confirm, &Keys::back,  &Keys::mute, &Keys::map,
};

}  // namespace

bool Keys::get(KeyAction action) const {
  const auto i = static_cast<std::size_t>(action);
  // An action past the table reads as not held, and set() on such an action does nothing.
  return i < input::KEY_ACTION_COUNT && this->*FIELDS[i];
}

void Keys::set(KeyAction action, bool value) {
  const auto i = static_cast<std::size_t>(action);
  if (i < input::KEY_ACTION_COUNT) this->*FIELDS[i] = value;
}

bool Input::edge(KeyAction action) const { return held.get(action) && !previous.get(action); }

MenuInput Input::menu() const {
  MenuInput m;
  m.up = edge(KeyAction::Up);
  m.down = edge(KeyAction::Down);
  m.left = edge(KeyAction::Left);
  m.right = edge(KeyAction::Right);
  // Jump, Attack and Confirm each count as confirm, so any of them selects a menu row.
  m.confirm = edge(KeyAction::Jump) || edge(KeyAction::Attack) || edge(KeyAction::Confirm);
  m.back = edge(KeyAction::Back);
  // Slide, Flip, Mute and Map do not count as "any".
  for (const auto a : {KeyAction::Left, KeyAction::Right, KeyAction::Up, KeyAction::Down, KeyAction::Jump,
                       KeyAction::Attack, KeyAction::Special, KeyAction::Defend, KeyAction::Dash,
                       KeyAction::Pursue, KeyAction::Confirm, KeyAction::Back}) {
    m.any = m.any || edge(a);
  }
  m.special = edge(KeyAction::Special);
  m.defend = edge(KeyAction::Defend);
  m.dash = edge(KeyAction::Dash);
  return m;
}

void Input::fill(std::size_t seat, std::uint16_t mask) {
  for (std::size_t k = 0; k < input::KEY_ACTION_COUNT; ++k) {
    const auto action = static_cast<KeyAction>(k);
    const bool from_mask = (mask & input::bit(action)) != 0;
    if (seat == 0) {
      // Seat 0 also takes any flag held in forced, even when its mask lacks the bit.
      held.set(action, from_mask || forced.get(action));
    } else {
      // Mute and Map are read only from seat 0; other seats never hold them, whatever their mask
      // says.
      const bool seat_zero_only = action == KeyAction::Mute || action == KeyAction::Map;
      held.set(action, from_mask && !seat_zero_only);
    }
  }
}

}  // namespace zorv_core::intent
