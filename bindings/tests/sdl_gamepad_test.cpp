#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "control_scheme/controls.hpp"

namespace {

using control_scheme::controls::Controls;
using control_scheme::source::ButtonSource;
using control_scheme::source::GamepadButton;
using control_scheme::source::StickSide;
using control_scheme::source::StickSource;

// What SDL's virtual pad was last told to do with its motors.
struct Motors {
  std::atomic<int> low{-1};
  std::atomic<int> high{-1};
  std::atomic<int> calls{0};
};

int record_rumble(void* userdata, Uint16 low, Uint16 high) {
  auto* m = static_cast<Motors*>(userdata);
  m->low = low;
  m->high = high;
  ++m->calls;
  return 0;
}

// Steps the controls, as the game does once per frame, until the condition
// holds or two seconds have passed.
bool step_until(Controls& c, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    c.update();
    if (done()) return true;
    c.end_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// A virtual SDL game controller stands in for a real pad: the real adapter
// takes it in, reads its buttons and stick, rumbles it and lets it go.
TEST(SdlGamepad, VirtualPadComesReadsRumblesAndGoes) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    GTEST_SKIP() << "SDL game controllers cannot start here: " << SDL_GetError();
  }
  Motors motors;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.button_mask = (1u << (SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1)) - 1;
  desc.name = "zorv test pad";
  desc.userdata = &motors;
  desc.Rumble = record_rumble;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();

  {
    auto controls = Controls::with_deadzone(0.0f);
    ASSERT_TRUE(controls.has_backend());
    ASSERT_TRUE(step_until(controls, [&] { return controls.gamepads().size() == 1; }));

    // SDL's A is the bottom face button; SDL's stick Y grows downward like ours.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX);
    const ButtonSource south = ButtonSource::Gamepad{0, GamepadButton::South};
    const StickSource stick = StickSource::GamepadStick{0, StickSide::Left};
    bool saw_press = false;
    ASSERT_TRUE(step_until(controls, [&] {
      saw_press = saw_press || controls.resolve_button(south).pressed;
      return controls.resolve_button(south).held && controls.resolve_stick(stick).y > 0.99f;
    }));
    EXPECT_TRUE(saw_press);
    EXPECT_EQ(controls.resolve_stick(stick).x, 0.0f);
    EXPECT_FALSE(controls.resolve_button(ButtonSource::Gamepad{0, GamepadButton::East}).held);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    ASSERT_TRUE(step_until(controls, [&] { return controls.resolve_button(south).released; }));
    EXPECT_FALSE(controls.resolve_button(south).held);

    // A rumble of 100 ms (two ticks) starts the motors, then stops them.
    controls.rumble(0, {.seconds = 0, .nanoseconds = 100'000'000, .strong = 1.0f, .weak = 0.5f});
    EXPECT_EQ(controls.effect_count(), 1u);
    ASSERT_TRUE(step_until(controls, [&] { return motors.low == 65535 && motors.high == 32767; }));
    ASSERT_TRUE(step_until(controls, [&] { return motors.low == 0 && motors.high == 0; }));

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    EXPECT_TRUE(step_until(controls, [&] { return controls.gamepads().empty(); }));
    EXPECT_FALSE(controls.resolve_button(south).held);
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
