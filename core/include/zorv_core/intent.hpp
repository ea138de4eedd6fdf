#pragma once

#include <cstddef>
#include <cstdint>

#include "zorv_core/input.hpp"

// A seat's key state: this step's held actions next to last step's, so that
// presses can be told from holds, and the menu input read from them; and the
// control of one fighter for one fixed step.
namespace zorv_core::intent {

using input::KeyAction;

// One held flag per action.
struct Keys {
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;
  bool jump = false;
  bool attack = false;
  bool special = false;
  bool defend = false;
  bool dash = false;
  bool slide = false;
  bool pursue = false;
  bool flip = false;
  bool confirm = false;
  bool back = false;
  bool mute = false;
  bool map = false;

  bool get(KeyAction action) const;
  void set(KeyAction action, bool held);

  friend bool operator==(const Keys&, const Keys&) = default;
};

// Flags that fire on the step an action is pressed.
struct MenuInput {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool confirm = false;
  bool back = false;
  bool any = false;
  bool special = false;
  bool defend = false;
  bool dash = false;

  friend bool operator==(const MenuInput&, const MenuInput&) = default;
};

// One fighter's control for one fixed step, built fresh each step from a
// seat's keys or by a computer brain. Pressed means held in this step and not
// in the previous one.
struct Intent {
  float axis = 0.0f;            // held Right minus held Left (the computer uses fractions)
  bool up = false;              // Up held
  bool down = false;            // Down held
  bool jump = false;            // Jump pressed
  bool jump_held = false;       // Jump held
  bool attack = false;          // Attack pressed while Special is not held
  bool special_down = false;    // Special pressed while Down is held and Attack is not
  bool attack_special = false;  // Attack and Special both held
  bool defend = false;          // Defend held
  bool dash = false;            // Dash pressed
  bool slide = false;           // Slide held
  bool pursue = false;          // Pursue pressed
  bool flip = false;            // Flip pressed
  bool attack_down = false;     // Attack pressed while Down is held and Special is not
  bool any_strike = false;      // Attack pressed or Jump pressed

  friend bool operator==(const Intent&, const Intent&) = default;
};

struct Input {
  Keys held;      // this step
  Keys previous;  // the step before
  Keys forced;    // holds set from outside the devices (tools; seat 0 only)

  // Held now and not held the step before.
  bool edge(KeyAction action) const;

  MenuInput menu() const;

  // This step's held flags from the seat's action mask. Seat 0 also takes
  // its forced flags; Mute and Map act for seat 0 only.
  void fill(std::size_t seat, std::uint16_t mask);

  // At the end of a step: the held flags become the previous ones.
  void end_step() { previous = held; }
};

}  // namespace zorv_core::intent
