/*
 * Checks how Input turns a seat's action mask into held flags and menu edges. fill() sets held for
 * one seat, menu() reports actions held now but not on the previous step, and end_step() copies
 * held into previous. step() therefore keeps the order fill, menu, end_step; ending the step
 * before reading would hide every edge.
 */
#include <gtest/gtest.h>

#include "zorv_core/intent.hpp"

namespace {

using zorv_core::input::bit;
using zorv_core::input::KeyAction;
using zorv_core::intent::Input;
using zorv_core::intent::MenuInput;

// One step of a seat: the mask in, the menu input out, previous updated.
MenuInput step(Input& in, std::size_t seat, std::uint16_t mask) {
  in.fill(seat, mask);
  const MenuInput m = in.menu();
  in.end_step();
  return m;
}

TEST(MenuInput, EdgesOnlyOnTheFirstStepOfAHold) {
  Input in;
  const auto jump_attack = static_cast<std::uint16_t>(bit(KeyAction::Jump) | bit(KeyAction::Attack));
  // Jump with Attack confirms on the first step only. Holding gives no further confirm until a
  // release step.
  MenuInput m = step(in, 0, jump_attack);
  EXPECT_TRUE(m.confirm);
  EXPECT_TRUE(m.any);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(step(in, 0, jump_attack).confirm);
  step(in, 0, 0);
  EXPECT_TRUE(step(in, 0, bit(KeyAction::Confirm)).confirm);

  struct Case {
    KeyAction action;
    MenuInput expected;
  };
  // Each case uses a fresh Input so the press is an edge. Pursue sets any without a menu flag,
  // while Slide, Flip, Mute and Map leave MenuInput empty, not even setting any.
  const Case cases[] = {
      {KeyAction::Up, {.up = true, .any = true}},
      {KeyAction::Down, {.down = true, .any = true}},
      {KeyAction::Left, {.left = true, .any = true}},
      {KeyAction::Right, {.right = true, .any = true}},
      {KeyAction::Back, {.back = true, .any = true}},
      {KeyAction::Special, {.any = true, .special = true}},
      {KeyAction::Defend, {.any = true, .defend = true}},
      {KeyAction::Dash, {.any = true, .dash = true}},
      {KeyAction::Pursue, {.any = true}},
      {KeyAction::Slide, {}},
      {KeyAction::Flip, {}},
      {KeyAction::Mute, {}},
      {KeyAction::Map, {}},
  };
  for (const auto& c : cases) {
    Input fresh;
    EXPECT_EQ(step(fresh, 0, bit(c.action)), c.expected) << zorv_core::input::label(c.action);
  }
}

TEST(MenuInput, ForcedFlagsActLikeATapOnSeatZeroOnly) {
  Input in;
  // forced injects an action on seat 0 as if pressed; clearing it ends the hold, so held and
  // previous both return to false.
  in.forced.set(KeyAction::Confirm, true);
  EXPECT_TRUE(step(in, 0, 0).confirm);
  in.forced.set(KeyAction::Confirm, false);
  step(in, 0, 0);
  EXPECT_FALSE(in.held.confirm);
  EXPECT_TRUE(in.previous.confirm == false);

  Input other;
  other.forced.jump = true;
  other.fill(2, 0);
  // Seats other than 0 ignore forced.
  EXPECT_FALSE(other.held.jump);
}

TEST(MenuInput, MuteAndMapBelongToSeatZero) {
  const auto mask = static_cast<std::uint16_t>(bit(KeyAction::Map) | bit(KeyAction::Mute) | bit(KeyAction::Back));
  // Seats 1 to 4 drop Map and Mute but keep Back.
  for (std::size_t seat = 1; seat < 5; ++seat) {
    Input in;
    in.fill(seat, mask);
    EXPECT_FALSE(in.held.map) << seat;
    EXPECT_FALSE(in.held.mute) << seat;
    EXPECT_TRUE(in.held.back) << seat;
  }
  Input zero;
  zero.fill(0, mask);
  EXPECT_TRUE(zero.held.map);
  EXPECT_TRUE(zero.held.mute);
  // Map is an edge on the first fill because previous starts empty.
  EXPECT_TRUE(zero.edge(KeyAction::Map));
}

}  // namespace
