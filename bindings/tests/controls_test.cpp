/*
 * Tests Controls, which turns key events and a gamepad backend's state into per-frame button
 * states, axis values and stick vectors. Most tests build a Rig. Its Controls starts from a
 * factory that returns FakeGamepads over a FakeState the test also holds. The test scripts
 * arrivals, button events and axis values on that state, then calls update() so Controls takes the
 * events in. ButtonState compares as {held, pressed, released}. The pressed and released flags
 * last until end_frame(). Further tests cover how rumble requests become effect specs, the cap on
 * effects, and what startup failures print while the keyboard keeps working.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "control_scheme/controls.hpp"
#include "control_scheme/fake_gamepad.hpp"

namespace {

using control_scheme::controls::ButtonState;
using control_scheme::controls::Controls;
using control_scheme::controls::Rumble;
using control_scheme::controls::Vec2;
using control_scheme::fake_gamepad::FakeGamepads;
using control_scheme::fake_gamepad::FakeState;
using control_scheme::gamepad::PadAxis;
using control_scheme::key::Key;
using control_scheme::source::AxisKind;
using control_scheme::source::AxisSource;
using control_scheme::source::ButtonSource;
using control_scheme::source::GamepadButton;
using control_scheme::source::StickSide;
using control_scheme::source::StickSource;

// Controls over a scripted gamepad layer that the test keeps a handle to.
struct Rig {
  // Shared so that the Rig and the FakeGamepads inside Controls script and read the same state.
  // The factory lambda captures its own copy of this pointer.
  std::shared_ptr<FakeState> pads = std::make_shared<FakeState>();
  Controls controls;

  explicit Rig(float dead_zone = 0.15f)
      : controls(Controls::with_deadzone(dead_zone, [s = pads] {
          // with_deadzone calls this factory while building Controls, as the captured stderr in
          // the start-failure test shows.
          return control_scheme::gamepad::StartResult(std::make_unique<FakeGamepads>(s));
        })) {}

  // Resolves a source directly, with no Bindings in between.
  ButtonState pad_button(std::size_t pad, GamepadButton b) const {
    return controls.resolve_button(ButtonSource::Gamepad{pad, b});
  }
  Vec2 left_stick(std::size_t pad) const {
    return controls.resolve_stick(StickSource::GamepadStick{pad, StickSide::Left});
  }
};

TEST(ControlsKeys, RepeatAddsNothingAndATapLivesUntilEndFrame) {
  auto c = Controls::without_gamepad();
  const ButtonSource j = ButtonSource::Key{Key::KeyJ};

  c.handle_key(Key::KeyJ, true);
  c.handle_key(Key::KeyJ, true);  // a key repeat
  // The second down event within the frame changes nothing: the key is held and pressed once.
  EXPECT_EQ(c.resolve_button(j), (ButtonState{true, true, false}));
  c.end_frame();
  c.handle_key(Key::KeyJ, true);
  // After end_frame a repeated down event for a key still held gives held only, with no new press.
  EXPECT_EQ(c.resolve_button(j), (ButtonState{true, false, false}));

  // Pressed and released within one step: both flags, never held.
  c.handle_key(Key::KeyK, true);
  c.handle_key(Key::KeyK, false);
  // Press then release in the same step leaves held false and both pressed and released true until
  // end_frame clears them.
  EXPECT_EQ(c.resolve_button(ButtonSource::Key{Key::KeyK}), (ButtonState{false, true, true}));
  c.end_frame();
  EXPECT_EQ(c.resolve_button(ButtonSource::Key{Key::KeyK}), ButtonState{});

  // A release of a key that was never held reports nothing.
  c.handle_key(Key::KeyL, false);
  EXPECT_EQ(c.resolve_button(ButtonSource::Key{Key::KeyL}), ButtonState{});

  c.release_all();
  EXPECT_EQ(c.resolve_button(j), ButtonState{});
  // without_gamepad never starts a backend.
  EXPECT_FALSE(c.has_backend());
}

TEST(ControlsKeys, KeyStickDiagonalHasLengthOneAndAxisSubtracts) {
  auto c = Controls::without_gamepad();
  const StickSource keys = StickSource::Keys{Key::KeyW, Key::KeyS, Key::KeyA, Key::KeyD};
  c.handle_key(Key::KeyW, true);
  c.handle_key(Key::KeyD, true);
  const Vec2 v = c.resolve_stick(keys);
  // W (up) and D (right) give (1, -1), normalised to length 1, so each part is 1/√2 ≈ 0.70710677.
  // Y is negative because up points toward negative Y. EXPECT_EQ here needs the exact float.
  EXPECT_EQ(v.x, 0.70710677f);
  EXPECT_EQ(v.y, -0.70710677f);

  const AxisSource axis = AxisSource::Keys{Key::KeyQ, Key::KeyE};
  c.handle_key(Key::KeyQ, true);
  // The axis is positive minus negative: Q alone gives 0 - 1 = -1, and adding E gives 1 - 1 = 0.
  EXPECT_EQ(c.resolve_axis(axis), -1.0f);
  c.handle_key(Key::KeyE, true);
  EXPECT_EQ(c.resolve_axis(axis), 0.0f);
}

TEST(ControlsPads, IndicesFollowArrivalAndShiftDownOnDisconnect) {
  Rig rig;
  // attach makes the pad present when first scanned, while connect makes it arrive later. Either
  // way update() must run before the pad is listed.
  rig.pads->attach(10);  // present at the start
  rig.controls.update();
  ASSERT_EQ(rig.controls.gamepads().size(), 1u);

  rig.pads->connect(20);
  rig.pads->connect(30);
  rig.controls.update();
  ASSERT_EQ(rig.controls.gamepads().size(), 3u);
  // Pads are indexed in the order they arrive, not by id.
  EXPECT_EQ(rig.controls.gamepads()[1].id, 20u);
  EXPECT_EQ(rig.controls.gamepads()[2].id, 30u);

  rig.pads->hold(20, GamepadButton::South, true);
  // Index 1 is the pad with id 20, and its held button is read without another update().
  EXPECT_TRUE(rig.pad_button(1, GamepadButton::South).held);

  rig.pads->disconnect(10);
  rig.controls.update();
  ASSERT_EQ(rig.controls.gamepads().size(), 2u);
  // Removing the pad at index 0 shifts the others down, so id 20 moves from index 1 to index 0.
  EXPECT_EQ(rig.controls.gamepads()[0].id, 20u);
  EXPECT_TRUE(rig.pad_button(0, GamepadButton::South).held);
  EXPECT_FALSE(rig.pad_button(2, GamepadButton::South).held);  // beyond the pads

  // A new pad takes the next index.
  rig.pads->connect(40);
  rig.controls.update();
  ASSERT_EQ(rig.controls.gamepads().size(), 3u);
  // A newcomer is appended at the end, here index 2, and takes no freed index.
  EXPECT_EQ(rig.controls.gamepads()[2].id, 40u);
}

TEST(ControlsPads, ButtonEventsAndLibraryStateCombine) {
  Rig rig;
  rig.pads->attach(1);
  // Held before the pad was taken in: no press event, still held.
  rig.pads->hold(1, GamepadButton::North, true);
  rig.controls.update();
  // A button already down when the pad is taken in counts as held but never as pressed.
  EXPECT_EQ(rig.pad_button(0, GamepadButton::North), (ButtonState{true, false, false}));

  rig.pads->press(1, GamepadButton::South);
  rig.pads->press(7, GamepadButton::East);  // an unknown pad: ignored
  rig.controls.update();
  EXPECT_EQ(rig.pad_button(0, GamepadButton::South), (ButtonState{true, true, false}));
  ASSERT_TRUE(rig.controls.detect_pressed().has_value());
  // detect_pressed reports the source pressed this frame, naming the pad by index, not by id 1.
  EXPECT_EQ(*rig.controls.detect_pressed(), ButtonSource(ButtonSource::Gamepad{0, GamepadButton::South}));

  rig.controls.end_frame();
  rig.pads->release(1, GamepadButton::South);
  rig.controls.update();
  // After end_frame the release event alone shows: released, not held, not pressed.
  EXPECT_EQ(rig.pad_button(0, GamepadButton::South), (ButtonState{false, false, true}));
  rig.controls.end_frame();
  EXPECT_FALSE(rig.controls.detect_pressed().has_value());

  // Keys come first when waiting for any input to bind.
  rig.controls.handle_key(Key::KeyX, true);
  // Nothing on the pad is pressed in this frame, so the new key press is what detect_pressed
  // returns.
  EXPECT_EQ(*rig.controls.detect_pressed(), ButtonSource(ButtonSource::Key{Key::KeyX}));
}

// The d-pad arrives as two axes and turns into four buttons. A magnitude of 0.5 or more holds the
// matching button, and less releases it. Every step ends with end_frame, so pressed and released
// belong to that step only.
TEST(ControlsPads, DpadAxisThresholds) {
  Rig rig;
  rig.pads->attach(1);
  rig.controls.update();

  struct Step {
    PadAxis axis;
    float value;
    ButtonState down;  // DPadDown, or DPadLeft for the X axis
    ButtonState up;    // DPadUp, or DPadRight
  };
  const Step steps[] = {
      {PadAxis::DPadY, -0.7f, {true, true, false}, {}},
      {PadAxis::DPadY, -0.5f, {true, false, false}, {}},
      {PadAxis::DPadY, -0.49f, {false, false, true}, {}},
      {PadAxis::DPadY, 0.5f, {}, {true, true, false}},
      {PadAxis::DPadY, 0.49f, {}, {false, false, true}},
      {PadAxis::DPadY, 1.0f, {}, {true, true, false}},
      {PadAxis::DPadY, -1.0f, {true, true, false}, {false, false, true}},  // one jump across
      {PadAxis::DPadX, -0.5f, {true, true, false}, {}},
      {PadAxis::DPadX, 0.0f, {false, false, true}, {}},
  };
  for (const auto& s : steps) {
    rig.pads->move_axis(1, s.axis, s.value);
    rig.controls.update();
    // For the X axis the same columns stand for DPadLeft and DPadRight.
    const bool x = s.axis == PadAxis::DPadX;
    EXPECT_EQ(rig.pad_button(0, x ? GamepadButton::DPadLeft : GamepadButton::DPadDown), s.down)
        << (x ? "X " : "Y ") << s.value;
    EXPECT_EQ(rig.pad_button(0, x ? GamepadButton::DPadRight : GamepadButton::DPadUp), s.up)
        << (x ? "X " : "Y ") << s.value;
    rig.controls.end_frame();
  }
}

TEST(ControlsPads, DeadZoneScalesSticksAndAxes) {
  Rig rig(0.15f);
  rig.pads->attach(1);
  rig.controls.update();

  const auto length = [](Vec2 v) { return std::hypot(v.x, v.y); };
  // set_axis takes effect without update(). A value equal to the dead zone, 0.15, still reads as
  // the zero vector.
  rig.pads->set_axis(1, PadAxis::LeftStickX, 0.15f);
  EXPECT_EQ(rig.left_stick(0), Vec2{});
  rig.pads->set_axis(1, PadAxis::LeftStickX, 0.575f);
  // The stick length is rescaled past the dead zone: (0.575 - 0.15) / (1 - 0.15) = 0.425 / 0.85 =
  // 0.5.
  EXPECT_FLOAT_EQ(length(rig.left_stick(0)), 0.5f);
  rig.pads->set_axis(1, PadAxis::LeftStickX, 0.6f);
  rig.pads->set_axis(1, PadAxis::LeftStickY, 0.8f);
  // (0.6, 0.8) has length 1, and (1 - 0.15) / 0.85 keeps it at 1, so a full push stays full.
  EXPECT_FLOAT_EQ(length(rig.left_stick(0)), 1.0f);
  // The layer's Y grows upward; the stick's grows downward.
  EXPECT_LT(rig.left_stick(0).y, 0.0f);

  rig.pads->set_axis(1, PadAxis::RightStickY, -0.575f);
  const float axis = rig.controls.resolve_axis(AxisSource::GamepadAxis{0, AxisKind::RightStickY});
  // Same rescale as the stick, -0.575 becomes -0.5, but a single axis is not flipped.
  EXPECT_FLOAT_EQ(axis, -0.5f);  // the axis keeps the layer's sign
  // Pad index 1 does not exist and reads 0.
  EXPECT_EQ(rig.controls.resolve_axis(AxisSource::GamepadAxis{1, AxisKind::RightStickY}), 0.0f);

  // A pad that reports no trigger reads 0.
  rig.pads->pads[1].axes.erase(PadAxis::LeftTrigger);
  EXPECT_EQ(rig.controls.resolve_axis(AxisSource::GamepadAxis{0, AxisKind::LeftTrigger}), 0.0f);
}

TEST(ControlsPads, ZeroDeadZoneAndButtonSticks) {
  Rig rig(0.0f);
  rig.pads->attach(1);
  rig.controls.update();
  rig.pads->set_axis(1, PadAxis::LeftStickX, 0.3f);
  // With no dead zone the raw value comes through unchanged.
  EXPECT_FLOAT_EQ(rig.left_stick(0).x, 0.3f);

  rig.pads->hold(1, GamepadButton::DPadUp, true);
  rig.pads->hold(1, GamepadButton::DPadRight, true);
  const Vec2 v = rig.controls.resolve_stick(StickSource::GamepadButtons{
      0, GamepadButton::DPadUp, GamepadButton::DPadDown, GamepadButton::DPadLeft, GamepadButton::DPadRight});
  EXPECT_FLOAT_EQ(v.x, 0.70710677f);
  // DPadUp and DPadRight give the same normalised diagonal as the key stick, with negative Y for
  // up.
  EXPECT_FLOAT_EQ(v.y, -0.70710677f);
  // Both sides at once cancel.
  rig.pads->hold(1, GamepadButton::DPadLeft, true);
  EXPECT_EQ(rig.controls.gamepad_button_axis(0, GamepadButton::DPadLeft, GamepadButton::DPadRight), 0.0f);
}

TEST(ControlsRumble, TicksAndMagnitudes) {
  struct Case {
    std::uint64_t seconds;
    std::uint32_t nanoseconds;
    float strong, weak;
    std::uint32_t ticks;
    std::uint16_t strong_magnitude, weak_magnitude;
  };
  // Durations become ticks of 50 ms, rounded up: 1 ms and 50 ms give 1, 51 ms gives 2, and 2 s
  // gives 40. Strengths are clamped to 0..1 and multiplied by 65535, cutting off the fraction: 0.5
  // gives 32767, 0.25 gives 16383, 0.1 gives 6553. In the table 1.5 gives 65535, while -1.0 and
  // NaN give 0.
  const Case cases[] = {
      {0, 0, 1.0f, 0.0f, 0, 65535, 0},
      {0, 1'000'000, 1.5f, -1.0f, 1, 65535, 0},
      {0, 50'000'000, 0.5f, 0.25f, 1, 32767, 16383},
      {0, 51'000'000, 0.0f, 1.0f, 2, 0, 65535},
      {2, 0, NAN, 0.1f, 40, 0, 6553},
  };
  Rig rig;
  rig.pads->attach(5);
  rig.controls.update();
  for (const auto& c : cases) {
    rig.controls.rumble(0, Rumble{c.seconds, c.nanoseconds, c.strong, c.weak});
    const auto& e = rig.pads->effects.back();
    EXPECT_EQ(e.spec.play_ticks, c.ticks) << c.seconds << "s " << c.nanoseconds << "ns";
    EXPECT_EQ(e.spec.repeat_ticks, c.ticks);
    EXPECT_EQ(e.spec.strong, c.strong_magnitude);
    EXPECT_EQ(e.spec.weak, c.weak_magnitude);
    // The effect targets the pad's id 5, not its index 0, and repeat_ticks equals play_ticks.
    EXPECT_EQ(e.spec.pads, std::vector<control_scheme::gamepad::PadId>{5});
    EXPECT_TRUE(e.played);
  }
  // A pad index beyond the pads does nothing.
  rig.controls.rumble(1, Rumble{1, 0, 1.0f, 1.0f});
  // No effect was made for the missing index, so the count still equals the table's length.
  EXPECT_EQ(rig.pads->effects.size(), std::size(cases));
}

TEST(ControlsRumble, ThirtyThirdEffectEndsTheFirst) {
  Rig rig;
  rig.pads->attach(5);
  rig.controls.update();
  for (int i = 0; i < 32; ++i) rig.controls.rumble(0, Rumble{1, 0, 1.0f, 1.0f});
  EXPECT_EQ(rig.controls.effect_count(), 32u);
  EXPECT_FALSE(rig.pads->effects[0].ended);
  rig.controls.rumble(0, Rumble{1, 0, 1.0f, 1.0f});
  // At most 32 effects are kept. The 33rd ends the oldest (effects[0]) and leaves the second one
  // running, so the count stays 32.
  EXPECT_EQ(rig.controls.effect_count(), 32u);
  EXPECT_TRUE(rig.pads->effects[0].ended);
  EXPECT_FALSE(rig.pads->effects[1].ended);
}

TEST(ControlsRumble, FailuresToBuildAndToPlay) {
  Rig rig;
  rig.pads->attach(5);
  rig.controls.update();

  rig.pads->build_error = "no motors";
  testing::internal::CaptureStderr();
  rig.controls.rumble(0, Rumble{1, 0, 1.0f, 1.0f});
  // A build error is printed once with this prefix, and no effect is kept.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to play rumble effect: no motors\n");
  EXPECT_EQ(rig.controls.effect_count(), 0u);

  rig.pads->build_error.reset();
  rig.pads->play_fails = true;
  testing::internal::CaptureStderr();
  rig.controls.rumble(0, Rumble{1, 0, 1.0f, 1.0f});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(rig.controls.effect_count(), 0u);
  // A failed play prints nothing. The built effect is ended and not counted.
  EXPECT_TRUE(rig.pads->effects.back().ended);
}

TEST(ControlsStart, FailuresLeaveTheKeyboardWithOneLine) {
  testing::internal::CaptureStderr();
  auto failed = Controls::with_deadzone(0.0f, [] {
    return control_scheme::gamepad::StartResult(
        std::unexpected(control_scheme::gamepad::Error{"no joystick support"}));
  });
  // The backend's own error is printed after a fixed prefix, and Controls still gets built.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to initialize padkit: no joystick support\n");
  EXPECT_FALSE(failed.has_backend());

  testing::internal::CaptureStderr();
  auto crashed = Controls::with_deadzone(0.0f, []() -> control_scheme::gamepad::StartResult {
    throw std::runtime_error("boom");
  });
  // An exception thrown by the factory is caught and reported in one line instead of escaping
  // with_deadzone.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Gamepad support unavailable (padkit panicked during init)\n");
  EXPECT_FALSE(crashed.has_backend());

  // Keyboard input still works, pads read as nothing.
  crashed.handle_key(Key::Space, true);
  crashed.update();
  EXPECT_TRUE(crashed.resolve_button(ButtonSource::Key{Key::Space}).held);
  // With no backend, pad sources resolve to zeros instead of failing.
  EXPECT_EQ(crashed.resolve_stick(StickSource::GamepadStick{0, StickSide::Left}), Vec2{});
  EXPECT_EQ(crashed.dead_zone(), 0.0f);
}

TEST(ControlsStandard, SumsAndClampsTheAxis) {
  Rig rig;
  rig.pads->attach(1);
  rig.controls.update();
  // Starts from the pad-0 preset and adds a key axis to the same action, so the two axis sources
  // are summed.
  auto b = control_scheme::bindings::Bindings<control_scheme::presets::StandardAction>::gamepad(0);
  b.axis(control_scheme::presets::StandardAction::Axis, AxisSource::Keys{Key::KeyQ, Key::KeyE});
  rig.pads->hold(1, GamepadButton::RightShoulder, true);
  rig.controls.handle_key(Key::KeyE, true);
  rig.pads->hold(1, GamepadButton::South, true);
  rig.pads->hold(1, GamepadButton::DPadDown, true);
  rig.pads->set_axis(1, PadAxis::LeftStickY, -1.0f);  // down, in the layer's terms
  const auto in = rig.controls.standard(b);
  // The shoulder gives +1 and E gives +1. The sum of 2 is clamped to 1.
  EXPECT_EQ(in.axis, 1.0f);
  EXPECT_TRUE(in.button.held);
  // The layer's -1 on LeftStickY becomes +1 downward, DPadDown adds +1, and the sum of 2 is
  // clamped to 1.
  EXPECT_FLOAT_EQ(in.stick.y, 1.0f);  // stick and d-pad add up, then clamp
  EXPECT_FLOAT_EQ(in.stick.x, 0.0f);
}

}  // namespace
