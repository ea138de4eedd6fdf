/*
 * Drives a headless shell through the menus with scripted pad presses and captures a picture at
 * each named stop, from boot to the settings screen. Each press and settle must land on the
 * expected menu, so the sequence depends on the menu layout.
 */
#include <utility>

#include "zorv_core/flow.hpp"
#include "zorv_pixel/shell.hpp"

namespace zorv_pixel::shell {

namespace {

using control_scheme::source::GamepadButton;

// Steps of the match before its picture: the intro is over and the
// fighters have met.
constexpr int MATCH_STEPS = 150;

// Pad 0 holds the button for one step and lets go of it for one.
void press(Shell& shell, GamepadButton button) {
  // One step with the button held and one with it released make a single press.
  auto& held = shell.devices().buttons;
  held.insert({0, button});
  shell.step();
  held.erase({0, button});
  shell.step();
}

}  // namespace

Shell Shell::headless(level::Level level) {
  Shell shell = headless_keyboard(std::move(level));
  // Creates the scripted devices, which headless_keyboard leaves absent.
  shell.devices();
  return shell;
}

Shell Shell::headless_keyboard(level::Level level) { return Shell(App::silent(), std::move(level)); }

std::vector<std::pair<std::string, Canvas>> Shell::walkthrough(const view::View& view, std::uint32_t width,
                                                               std::uint32_t height) {
  using B = GamepadButton;
  std::vector<std::pair<std::string, Canvas>> stops;
  const auto stop = [&](const char* name) { stops.emplace_back(name, draw_sized(view, width, height)); };
  stop("boot");
  press(*this, B::South);
  press(*this, B::South);
  settle();
  stop("title");
  press(*this, B::DPadRight);
  press(*this, B::South);
  settle();
  press(*this, B::South);
  press(*this, B::LeftShoulder);
  stop("lobby");
  press(*this, B::South);
  press(*this, B::South);
  settle();
  stop("world-select");
  press(*this, B::South);
  settle();
  for (int i = 0; i < MATCH_STEPS; ++i) step();
  stop("match");
  press(*this, B::Start);
  stop("pause");
  // The pause row and the title's Settings row are set directly rather than reached by navigation;
  // if there is no Settings row, row 0 is used.
  app.menu_row = 2;
  press(*this, B::South);
  settle();
  app.menu_row = zorv_core::flow::title_row("Settings").value_or(0);
  press(*this, B::South);
  settle();
  stop("settings");
  return stops;
}

}  // namespace zorv_pixel::shell
