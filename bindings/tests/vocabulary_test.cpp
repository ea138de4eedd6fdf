/*
 * Tests the input vocabulary: the Key enum's numbering and names, the mapping from SDL scancodes
 * to keys, the labels of button sources, the StandardAction presets, and how Bindings handles a
 * source added twice. The numbering cases fix chosen keys' numeric values and names and the total
 * of 195, so a reordered or grown enum fails here. The preset tests spell out each layout's keys
 * in stick, axis and button order and check that the named shortcuts equal the listed presets.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>

#include "control_scheme/bindings.hpp"
#include "control_scheme/controls.hpp"
#include "control_scheme/key.hpp"
#include "control_scheme/presets.hpp"
#include "control_scheme/source.hpp"

namespace {

using control_scheme::bindings::Bindings;
using control_scheme::key::Key;
using control_scheme::presets::StandardAction;
using control_scheme::source::ButtonSource;
using control_scheme::source::GamepadButton;
using control_scheme::source::StickSource;

TEST(Key, VariantsKeepTheirNumbersAndNames) {
  struct Case {
    Key key;
    int number;
    std::string_view name;
  };
  const Case cases[] = {
      {Key::Unknown, 0, "Unknown"},      {Key::Backquote, 1, "Backquote"},
      {Key::Digit0, 6, "Digit0"},        {Key::KeyA, 20, "KeyA"},
      {Key::KeyZ, 45, "KeyZ"},           {Key::Space, 63, "Space"},
      {Key::ArrowUp, 83, "ArrowUp"},     {Key::NumpadEnter, 102, "NumpadEnter"},
      {Key::Escape, 115, "Escape"},      {Key::Katakana, 159, "Katakana"},
      {Key::F1, 160, "F1"},              {Key::F35, 194, "F35"},
  };
  // Each sampled key must keep both its numeric value and its name.
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.key), c.number) << c.name;
    EXPECT_EQ(control_scheme::key::name(c.key), c.name);
  }
  // F35 at 194 is the last key, so the count is 195.
  EXPECT_EQ(control_scheme::key::KEY_COUNT, 195u);
}

TEST(Key, FromScancodeMatchesByNameAndUnknownOtherwise) {
  struct Case {
    int scancode;
    Key key;
  };
  // SDL names differ from the key names in places: RETURN becomes Enter, GRAVE becomes Backquote,
  // and APOSTROPHE becomes Quote.
  const Case cases[] = {
      {SDL_SCANCODE_A, Key::KeyA},
      {SDL_SCANCODE_Z, Key::KeyZ},
      {SDL_SCANCODE_1, Key::Digit1},
      {SDL_SCANCODE_0, Key::Digit0},
      {SDL_SCANCODE_RETURN, Key::Enter},
      {SDL_SCANCODE_KP_ENTER, Key::NumpadEnter},
      {SDL_SCANCODE_GRAVE, Key::Backquote},
      {SDL_SCANCODE_APOSTROPHE, Key::Quote},
      {SDL_SCANCODE_LEFT, Key::ArrowLeft},
      {SDL_SCANCODE_RSHIFT, Key::ShiftRight},
      {SDL_SCANCODE_LCTRL, Key::ControlLeft},
      {SDL_SCANCODE_LGUI, Key::SuperLeft},
      {SDL_SCANCODE_KP_MINUS, Key::NumpadSubtract},
      {SDL_SCANCODE_NONUSBACKSLASH, Key::IntlBackslash},
      {SDL_SCANCODE_F24, Key::F24},
      {SDL_SCANCODE_AUDIOPLAY, Key::MediaPlayPause},
      {SDL_SCANCODE_UNKNOWN, Key::Unknown},
      {SDL_SCANCODE_MODE, Key::Unknown},
      {SDL_SCANCODE_ENDCALL, Key::Unknown},
      {-1, Key::Unknown},
      {100000, Key::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(control_scheme::key::from(c.scancode), c.key) << c.scancode;
  }
}

TEST(ButtonSource, LabelsDropKeyAndDigitPrefixesOnly) {
  struct Case {
    ButtonSource source;
    std::string label;
  };
  // Only "Key" and "Digit" are removed. Numpad, Arrow and other prefixes stay, and gamepad labels
  // drop the pad index.
  const Case cases[] = {
      {ButtonSource::Key{Key::KeyZ}, "Z"},
      {ButtonSource::Key{Key::Digit0}, "0"},
      {ButtonSource::Key{Key::Digit7}, "7"},
      {ButtonSource::Key{Key::NumpadEnter}, "NumpadEnter"},
      {ButtonSource::Key{Key::ArrowLeft}, "ArrowLeft"},
      {ButtonSource::Key{Key::Backquote}, "Backquote"},
      {ButtonSource::Gamepad{1, GamepadButton::RightTrigger}, "RightTrigger"},
      {ButtonSource::Gamepad{0, GamepadButton::LeftShoulder}, "LeftShoulder"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.source.label(), c.label);
}

TEST(Presets, KeyboardLayoutsAsListed) {
  struct Row {
    Key up, down, left, right, neg, pos, button;
  };
  // Stick keys are up, down, left, right. The axis lists its negative key first, so in the arrow
  // preset PageDown is negative and PageUp is positive.
  const Row rows[] = {
      {Key::KeyW, Key::KeyS, Key::KeyA, Key::KeyD, Key::KeyQ, Key::KeyE, Key::Space},
      {Key::KeyI, Key::KeyK, Key::KeyJ, Key::KeyL, Key::KeyU, Key::KeyO, Key::KeyP},
      {Key::ArrowUp, Key::ArrowDown, Key::ArrowLeft, Key::ArrowRight, Key::PageDown, Key::PageUp,
       Key::Enter},
  };
  const auto presets = Bindings<StandardAction>::keyboard_presets();
  ASSERT_EQ(presets.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& b = presets[i];
    const auto& r = rows[i];
    // Each action holds exactly one source in every keyboard preset.
    ASSERT_EQ(b.sticks.at(StandardAction::Stick).size(), 1u);
    EXPECT_EQ(b.sticks.at(StandardAction::Stick)[0],
              StickSource(StickSource::Keys{r.up, r.down, r.left, r.right}));
    ASSERT_EQ(b.axes.at(StandardAction::Axis).size(), 1u);
    EXPECT_EQ(b.axes.at(StandardAction::Axis)[0],
              control_scheme::source::AxisSource(control_scheme::source::AxisSource::Keys{r.neg, r.pos}));
    ASSERT_EQ(b.buttons.at(StandardAction::Button).size(), 1u);
    EXPECT_EQ(b.buttons.at(StandardAction::Button)[0], ButtonSource(ButtonSource::Key{r.button}));
  }
  // wasd() matches preset 0 and arrows() matches preset 2. Preset 1 has no shortcut tested here.
  EXPECT_EQ(Bindings<StandardAction>::wasd().buttons, presets[0].buttons);
  EXPECT_EQ(Bindings<StandardAction>::arrows().sticks, presets[2].sticks);
}

TEST(Presets, GamepadAddsStickAndDpad) {
  const auto b = Bindings<StandardAction>::gamepad(2);
  const auto& sticks = b.sticks.at(StandardAction::Stick);
  // The analog stick comes before the d-pad stick, and both use the pad index given, 2.
  ASSERT_EQ(sticks.size(), 2u);
  EXPECT_EQ(sticks[0], StickSource(StickSource::GamepadStick{2, control_scheme::source::StickSide::Left}));
  EXPECT_EQ(sticks[1],
            StickSource(StickSource::GamepadButtons{2, GamepadButton::DPadUp, GamepadButton::DPadDown,
                                                    GamepadButton::DPadLeft, GamepadButton::DPadRight}));
  // The left shoulder is the negative side of the axis and the right shoulder the positive.
  EXPECT_EQ(b.axes.at(StandardAction::Axis)[0],
            control_scheme::source::AxisSource(control_scheme::source::AxisSource::GamepadButtons{
                2, GamepadButton::LeftShoulder, GamepadButton::RightShoulder}));
  EXPECT_EQ(b.buttons.at(StandardAction::Button)[0], ButtonSource(ButtonSource::Gamepad{2, GamepadButton::South}));
}

TEST(Bindings, SourceAddedTwiceStandsTwiceAndResolvesAsOne) {
  Bindings<int> b;
  b.button(7, ButtonSource::Key{Key::KeyJ});
  b.button(7, ButtonSource::Key{Key::KeyJ});
  // Bindings keeps duplicates; adding the same source twice leaves two entries.
  EXPECT_EQ(b.buttons.at(7).size(), 2u);

  auto controls = control_scheme::controls::Controls::without_gamepad();
  controls.handle_key(Key::KeyJ, true);
  // The duplicate still resolves to one press, not a doubled or conflicting state.
  EXPECT_EQ(controls.button(b, 7), (control_scheme::controls::ButtonState{true, true, false}));
  // Action 8 has no bindings and reads the default state. Action 7 has no stick sources, so its
  // stick reads the zero vector.
  EXPECT_EQ(controls.button(b, 8), control_scheme::controls::ButtonState{});
  EXPECT_EQ(controls.stick(b, 7), control_scheme::controls::Vec2{});
}

}  // namespace
