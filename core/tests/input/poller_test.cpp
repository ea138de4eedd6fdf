/*
 * Exercises the input layer, which turns device state into one 16-bit action mask per seat on each
 * step. Scripted supplies keys, pad buttons and sticks directly, while Hardware collects key
 * events and a gamepad layer and exposes them after pump(). Poller::poll(devices, in_menu, dt)
 * picks menu or fight bindings and merges seat 0's keyboard with pad 0. It gives the arrow keys to
 * seat 4 when party is set, silences sources held across a menu/fight switch, repeats held menu
 * directions on timers and reports whether a pad gave the latest new input. Suppression and repeat
 * state carry over between calls, so each test polls in an exact sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control_scheme/fake_gamepad.hpp"
#include "zorv_core/input.hpp"

namespace {

using control_scheme::controls::Controls;
using control_scheme::fake_gamepad::FakeGamepads;
using control_scheme::fake_gamepad::FakeState;
using control_scheme::gamepad::PadAxis;
using zorv_core::input::bit;
using zorv_core::input::GamepadButton;
using zorv_core::input::Hardware;
using zorv_core::input::Key;
using zorv_core::input::KeyAction;
using zorv_core::input::Polled;
using zorv_core::input::Poller;
using zorv_core::input::Scripted;
using zorv_core::input::Source;
using zorv_core::input::Vec2;

// One 60 Hz step; the menu repeat pulses below are counted in these steps.
constexpr float STEP = 1.0f / 60.0f;

TEST(InputTables, LabelsAndHelpLines) {
  EXPECT_EQ(zorv_core::input::label(KeyAction::Left), "Left");
  EXPECT_EQ(zorv_core::input::label(KeyAction::Back), "Back/Pause");
  EXPECT_EQ(zorv_core::input::label(KeyAction::Map), "Map");
  // Map is the top bit, so masks use all 16 bits of the std::uint16_t.
  EXPECT_EQ(bit(KeyAction::Map), 0x8000);

  const auto pad = zorv_core::input::pad_layout_lines();
  EXPECT_EQ(pad[0],
            "Pad in fights: stick/D-pad move, Jump South, Attack West, Special North, Dash East, "
            "Slide RightTrigger, Defend RightShoulder, Pursue LeftShoulder, Flip LeftTrigger, "
            "Back/Pause Start, Map Select");
  EXPECT_EQ(pad[1],
            "Pad in menus: stick/D-pad choose, Confirm South, Confirm Start, Back/Pause East, "
            "Back/Pause Select, Special North, Special LeftShoulder, Defend RightShoulder, Dash West");
  EXPECT_EQ(zorv_core::input::arrow_layout_line(),
            "Arrows seat (local party): Left ArrowLeft, Right ArrowRight, Up ArrowUp, Down ArrowDown, "
            "Jump Enter, Jump NumpadEnter, Attack Comma, Special Period, Dash Slash, Defend ShiftRight, "
            "Slide Quote, Pursue Semicolon, Flip BracketRight, Back/Pause Backspace");
}

TEST(InputSeats, BindingsPerSeatAndParty) {
  Poller p;
  const auto menu = std::span<const zorv_core::input::ButtonRow>(zorv_core::input::PAD_MENU);
  // Seat 0 gets 25 keyboard rows, plus 4 pad rows (starting with DPadLeft, as seat0[18] shows) and
  // the 8 menu rows passed in. Seat 2, another pad seat, gets only 4 + 8. Seat 4 has nothing
  // outside a party, and seat 5, past the five seats, yields an empty list rather than failing.
  EXPECT_EQ(p.seat_bindings(0, menu).size(), 25u + 4u + 8u);
  EXPECT_EQ(p.seat_bindings(2, menu).size(), 4u + 8u);
  EXPECT_TRUE(p.seat_bindings(4, menu).empty());
  EXPECT_TRUE(p.seat_bindings(5, menu).empty());

  p.party = true;
  const auto seat0 = p.seat_bindings(0, {});
  // In a party, seat 0 drops seven keyboard rows (25 to 18): the seven keys checked below, all of
  // which appear in the arrows seat's line. No menu rows are passed, so only the 4 pad rows
  // follow.
  ASSERT_EQ(seat0.size(), 18u + 4u);
  for (const auto& [action, source] : seat0) {
    (void)action;
    for (Key given_up : {Key::Enter, Key::NumpadEnter, Key::ShiftRight, Key::ArrowLeft, Key::ArrowRight,
                         Key::ArrowUp, Key::ArrowDown}) {
      EXPECT_NE(source, Source(Source::Key{given_up}));
    }
  }
  // The keyboard rows keep their order, the pad rows follow.
  EXPECT_EQ(seat0[0].second, Source(Source::Key{Key::KeyA}));
  EXPECT_EQ(seat0[17].second, Source(Source::Key{Key::Tab}));
  EXPECT_EQ(seat0[18].second, Source(Source::Button{GamepadButton::DPadLeft}));
  // Seat 4's 14 rows match the fourteen bindings in arrow_layout_line.
  EXPECT_EQ(p.seat_bindings(4, {}).size(), 14u);
}

TEST(InputPoll, SeatZeroHearsKeyboardAndPadZero) {
  Poller p;
  Scripted devices;
  // Entries are (pad index, button), and a pad index is also its seat number, so pad 2's West
  // lands in seat 2.
  devices.buttons.insert({0, GamepadButton::South});
  devices.buttons.insert({2, GamepadButton::West});
  Polled menu = p.poll(devices, true, STEP);
  // In menus South is Confirm and West is Dash; in fights the same buttons are Jump and Attack.
  EXPECT_EQ(menu.masks[0], bit(KeyAction::Confirm));
  EXPECT_EQ(menu.masks[2], bit(KeyAction::Dash));
  EXPECT_EQ(menu.masks[1], 0);

  devices.buttons.clear();
  p.poll(devices, false, STEP);  // released across the switch
  devices.buttons.insert({0, GamepadButton::South});
  devices.keys.insert(Key::KeyJ);
  const Polled fight = p.poll(devices, false, STEP);
  // Seat 0 merges both devices: J gives Attack and pad 0's South gives Jump.
  EXPECT_EQ(fight.masks[0], bit(KeyAction::Jump) | bit(KeyAction::Attack));
}

TEST(InputPoll, PartyGivesArrowsAndEnterToSeatFour) {
  Poller p;
  // With in_menu false before the first fight poll, that poll is not a switch, so the keys already
  // held count.
  p.in_menu = false;
  Scripted devices;
  devices.keys = {Key::ArrowLeft, Key::Enter};
  Polled solo = p.poll(devices, false, STEP);
  // Outside a party the arrows and Enter belong to seat 0, with Enter as Confirm.
  EXPECT_EQ(solo.masks[0], bit(KeyAction::Left) | bit(KeyAction::Confirm));
  EXPECT_EQ(solo.masks[4], 0);

  p.party = true;
  devices.keys.clear();
  // An empty poll first, so the next keys arrive as fresh presses.
  p.poll(devices, false, STEP);
  devices.keys = {Key::ArrowLeft, Key::Enter};
  const Polled party = p.poll(devices, false, STEP);
  EXPECT_EQ(party.masks[0], 0);
  // In a party, Enter becomes seat 4's Jump instead of Confirm, and seat 0 no longer hears either
  // key.
  EXPECT_EQ(party.masks[4], bit(KeyAction::Left) | bit(KeyAction::Jump));
}

TEST(InputPoll, SourceHeldAcrossModeSwitchIsSuppressedUntilReleased) {
  Poller p;
  Scripted devices;
  devices.keys = {Key::Space};
  // The first poll in a menu suppresses nothing.
  EXPECT_EQ(p.poll(devices, true, STEP).masks[0], bit(KeyAction::Jump));
  // Space still down when the fight starts: silent while held.
  EXPECT_EQ(p.poll(devices, false, STEP).masks[0], 0);
  devices.keys.insert(Key::KeyJ);  // a new press still counts
  // Only Space stays suppressed. J, pressed after the switch, counts on this step and while it is
  // held.
  EXPECT_EQ(p.poll(devices, false, STEP).masks[0], bit(KeyAction::Attack));
  EXPECT_EQ(p.poll(devices, false, STEP).masks[0], bit(KeyAction::Attack));
  devices.keys = {};
  EXPECT_EQ(p.poll(devices, false, STEP).masks[0], 0);
  devices.keys = {Key::Space};
  // Releasing Space ends its suppression, so the next press counts.
  EXPECT_EQ(p.poll(devices, false, STEP).masks[0], bit(KeyAction::Jump));

  // A stick is never suppressed, and counts in both modes.
  devices.keys.clear();
  // Stick y grows downward, so 0.9 reads as Down.
  devices.sticks[1] = {0.0f, 0.9f};
  EXPECT_EQ(p.poll(devices, false, STEP).masks[1], bit(KeyAction::Down));
  EXPECT_EQ(p.poll(devices, true, STEP).masks[1], bit(KeyAction::Down));

  // A first poll outside menus suppresses what is held at that moment.
  Poller fresh;
  fresh.in_menu = true;
  Scripted held;
  held.buttons.insert({0, GamepadButton::South});
  // With in_menu preset to true, this first fight poll counts as a switch, so the held South is
  // silenced.
  EXPECT_EQ(fresh.poll(held, false, STEP).masks[0], 0);
}

TEST(InputPoll, StickDirections) {
  struct Case {
    Vec2 stick;
    std::uint16_t mask;
  };
  // Horizontal needs more than 0.3 and fires by 0.45 either way; vertical fires at 0.6 but not at
  // 0.59. (0.5, 0.5) gives only Right because its 0.5 falls short of the vertical threshold. A
  // diagonal past both thresholds sets two bits.
  const Case cases[] = {
      {{0.3f, 0.0f}, 0},  // past the inner circle, short of the horizontal threshold
      {{0.5f, 0.5f}, bit(KeyAction::Right)},
      {{0.0f, -0.7f}, bit(KeyAction::Up)},
      {{-0.45f, 0.0f}, bit(KeyAction::Left)},
      {{0.0f, 0.6f}, bit(KeyAction::Down)},
      {{0.0f, 0.59f}, 0},
      {{-0.8f, -0.6f}, static_cast<std::uint16_t>(bit(KeyAction::Left) | bit(KeyAction::Up))},
      {{0.2f, 0.1f}, 0},
  };
  for (const auto& c : cases) {
    // A fresh Poller per case keeps each case's suppression and latest-device state out of the
    // next.
    Poller p;
    Scripted devices;
    devices.sticks[3] = c.stick;
    const Polled out = p.poll(devices, false, STEP);
    EXPECT_EQ(out.masks[3], c.mask) << c.stick.x << ", " << c.stick.y;
    // pad_active is set exactly when the stick produced a direction.
    EXPECT_EQ(out.pad_active, c.mask != 0);
    // sticks[3] feeds only seat 3; every other seat stays empty.
    EXPECT_EQ(out.masks[0] | out.masks[1] | out.masks[2] | out.masks[4], 0);
  }
}

// The steps of a hold, 1-based, on which the direction pulses.
std::vector<int> pulses(Poller& p, Scripted& devices, KeyAction direction, int steps, std::size_t seat = 0) {
  std::vector<int> out;
  for (int i = 1; i <= steps; ++i) {
    // Every poll here is in menu mode, since directions repeat only there.
    if (p.poll(devices, true, STEP).masks[seat] & bit(direction)) out.push_back(i);
  }
  return out;
}

TEST(InputPoll, MenuRepeatPulsesAtTheSummedSteps) {
  Poller p;
  Scripted devices;
  devices.keys = {Key::KeyS};
  // The gaps are 23 steps to the first repeat, then 8, then 7 each, as held_for accumulates STEP.
  EXPECT_EQ(pulses(p, devices, KeyAction::Down, 58), (std::vector<int>{1, 24, 32, 39, 46, 53}));

  // Released and pressed again: an immediate pulse, then the same rhythm.
  devices.keys.clear();
  // One released step yields nothing and resets the timer. The next press pulses at once and waits
  // 23 steps again.
  EXPECT_TRUE(pulses(p, devices, KeyAction::Down, 1).empty());
  devices.keys = {Key::KeyS};
  EXPECT_EQ(pulses(p, devices, KeyAction::Down, 24), (std::vector<int>{1, 24}));

  // Two directions repeat independently: Left joins ten steps later.
  Poller two;
  devices.keys = {Key::KeyW};
  // Up runs on its own timer; Left joins at step 11, and its pulses are recorded relative to that,
  // landing at absolute steps 11 and 34.
  std::vector<int> up = pulses(two, devices, KeyAction::Up, 10);
  devices.keys.insert(Key::KeyA);
  std::vector<int> left;
  for (int i = 11; i <= 40; ++i) {
    const auto mask = two.poll(devices, true, STEP).masks[0];
    if (mask & bit(KeyAction::Up)) up.push_back(i);
    if (mask & bit(KeyAction::Left)) left.push_back(i - 10);
  }
  // Left joining leaves Up's rhythm of 1, 24, 32, 39 unchanged.
  EXPECT_EQ(up, (std::vector<int>{1, 24, 32, 39}));
  EXPECT_EQ(left, (std::vector<int>{1, 24}));

  // A stick pushed in a menu repeats like a key, on its own seat.
  Poller stick;
  Scripted pad;
  pad.sticks[2] = {0.9f, 0.0f};
  // A stick pushed right on pad 2 pulses in seat 2's mask with the same 1, 24 start as a key.
  EXPECT_EQ(pulses(stick, pad, KeyAction::Right, 24, 2), (std::vector<int>{1, 24}));

  // Polls outside menus leave the timers alone.
  const auto before = stick.repeat[2][1].held_for;
  stick.poll(pad, false, STEP);
  EXPECT_EQ(stick.repeat[2][1].held_for, before);
}

TEST(InputPoll, LatestDeviceFollowsNewInput) {
  Poller p;
  Scripted devices;
  devices.keys = {Key::KeyJ};
  // Only the keyboard is new, so the latest device is not a pad.
  EXPECT_FALSE(p.poll(devices, false, STEP).pad_active);
  devices.buttons.insert({1, GamepadButton::West});
  EXPECT_TRUE(p.poll(devices, false, STEP).pad_active);
  EXPECT_TRUE(p.poll(devices, false, STEP).pad_active);  // same sources held
  devices.keys.insert(Key::KeyK);
  // Pressing K is new keyboard input, so the keyboard becomes latest again even though the pad
  // button is still held.
  EXPECT_FALSE(p.poll(devices, false, STEP).pad_active);
  devices.sticks[0] = {0.0f, -1.0f};
  // A stick push counts as new pad input.
  EXPECT_TRUE(p.poll(devices, false, STEP).pad_active);
  devices.sticks[0] = {};
  devices.keys.clear();
  devices.buttons.clear();
  EXPECT_TRUE(p.poll(devices, false, STEP).pad_active);  // nothing new: kept
}

// Hardware over a scripted gamepad layer.
struct Rig {
  // The test and every FakeGamepads that the start callback creates share this state, so connect,
  // hold and set_axis calls reach Hardware.
  std::shared_ptr<FakeState> pads = std::make_shared<FakeState>();
  // A zero deadzone passes axis values through unchanged, so a full push reads as exactly 1.
  Hardware hardware{Controls::with_deadzone(0.0f, [s = pads] {
    return control_scheme::gamepad::StartResult(std::make_unique<FakeGamepads>(s));
  })};
};

TEST(InputHardware, ReadsHeldStateOnly) {
  Rig rig;
  Poller p;
  // Pressed and released between two steps: no trace.
  rig.hardware.handle_key(Key::Space, true);
  rig.hardware.handle_key(Key::Space, false);
  // Hardware keeps only the state held at pump(), so a press and release between two pumps leaves
  // nothing to poll.
  rig.hardware.pump();
  EXPECT_EQ(p.poll(rig.hardware, false, STEP).masks[0], 0);

  rig.hardware.handle_key(Key::KeyJ, true);
  rig.hardware.handle_key(Key::KeyQ, true);  // bound by no table
  rig.hardware.handle_key(Key::Comma, true);  // the arrows seat's, outside a party
  rig.hardware.pump();
  EXPECT_TRUE(rig.hardware.key(Key::KeyJ));
  // Hardware drops keys no table binds, yet it tracks Comma even though seat 0 ignores Comma
  // outside a party.
  EXPECT_FALSE(rig.hardware.key(Key::KeyQ));
  EXPECT_TRUE(rig.hardware.key(Key::Comma));
  // Only J reaches a mask, as Attack on seat 0.
  EXPECT_EQ(p.poll(rig.hardware, false, STEP).masks, (std::array<std::uint16_t, 5>{bit(KeyAction::Attack), 0, 0, 0, 0}));

  // release_all clears every held key without waiting for release events.
  rig.hardware.release_all();
  EXPECT_FALSE(rig.hardware.key(Key::KeyJ));
}

TEST(InputHardware, PadsFollowTheirIndexAcrossDisconnects) {
  Rig rig;
  // Pads are picked up at pump(), after which the connected pads 7 and 9 sit at indices 0 and 1.
  rig.pads->connect(7);
  rig.pads->connect(9);
  rig.hardware.pump();
  rig.pads->hold(9, GamepadButton::North, true);
  rig.pads->set_axis(9, PadAxis::LeftStickY, 1.0f);  // pushed up
  EXPECT_TRUE(rig.hardware.button(1, GamepadButton::North));
  // The pad axis is positive upward, while Vec2 y grows downward, hence -1.0.
  EXPECT_EQ(rig.hardware.stick(1).y, -1.0f);
  EXPECT_FALSE(rig.hardware.button(1, GamepadButton::Select));

  Poller p;
  p.in_menu = false;
  Polled out = p.poll(rig.hardware, false, STEP);
  // Pad index 1 feeds seat 1: North is Special in fights and the raised stick gives Up.
  EXPECT_EQ(out.masks[1], bit(KeyAction::Special) | bit(KeyAction::Up));

  // Pad 0 goes: the other pad becomes pad 0, and so seat 0.
  rig.pads->disconnect(7);
  // After pump() the indices close up. Pad 9 moves to index 0 with its held state, and index 1
  // reads as released with a zero stick.
  rig.hardware.pump();
  EXPECT_TRUE(rig.hardware.button(0, GamepadButton::North));
  EXPECT_FALSE(rig.hardware.button(1, GamepadButton::North));
  EXPECT_EQ(rig.hardware.stick(1), Vec2{});
  out = p.poll(rig.hardware, false, STEP);
  EXPECT_EQ(out.masks[0], bit(KeyAction::Special) | bit(KeyAction::Up));
  EXPECT_EQ(out.masks[1], 0);

  Scripted scripted;
  // Scripted returns a zero stick for a pad that has nothing scripted.
  EXPECT_EQ(scripted.stick(4), Vec2{});
}

}  // namespace
