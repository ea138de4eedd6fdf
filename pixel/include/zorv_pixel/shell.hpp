#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "zorv_core/app.hpp"
#include "zorv_core/input.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/game.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/plan.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/surface.hpp"
#include "zorv_pixel/view.hpp"

// The pixel style's front-end: it owns the App while the pixel style is
// active, runs one step of the App and of the pixel match per fixed step of
// 1/60 s, starts a match when the App asks for one, hands the match's
// sounds to the game's audio, and builds the frame the presenter shows. It
// is the one place that decides which kind of frame a phase gets: the
// fight's phases a world frame of textured quads and layers, the overlays
// of a match a frame painted whole on the processor, everything else a
// 320 x 176 menu frame.
namespace zorv_pixel::shell {

using renderer::Canvas;
using zorv_core::app::App;

// Every menu frame starts filled with this colour.
inline constexpr color::Rgba MENU_COLOUR{24, 20, 48, 255};

// The parts of a world frame, each four bytes per pixel (R, G, B, A).
struct WorldFrame {
  plan::WorldPlan plan;
  Canvas backdrop;       // a quarter of the window each way, rounded up
  surface::Layer front;  // half the window each way, rounded up
  Canvas hud;            // the window divided by the HUD scale
  Canvas ui;             // 320 x 176: interface, phase banner and menu overlay
};

// What the graphics-card presenter is handed for one frame.
struct GpuFrame {
  // A whole frame at the window size, painted on the processor.
  struct Full {
    Canvas canvas;
  };
  // The 320 x 176 interface frame, which the presenter scales to the window.
  struct Menu {
    Canvas canvas;
  };
  struct World {
    std::unique_ptr<WorldFrame> frame;
  };
  std::variant<Full, Menu, World> value;
};

struct Shell {
  App app;
  // The pixel match: none until the first match request, then replaced at
  // every later one and kept through the result phases and menus.
  std::optional<game::Game> game;
  // The training level, played instead of an area that does not parse.
  level::Level level;
  // Seconds since the shell was built: the menus' animation clock.
  float time = 0.0f;

  Shell(App app, level::Level level);

  // Shells for the tools: an App that reads and writes no file and plays
  // no sound, no match, the given level and time 0; input from scripted
  // devices (headless) or from the App's own keyboard (headless_keyboard).
  static Shell headless(level::Level level);
  static Shell headless_keyboard(level::Level level);

  // One fixed step of 1/60 s.
  void step();

  // The frame for the graphics-card presenter at the window size.
  GpuFrame gpu_frame(const view::View& view, std::uint32_t width, std::uint32_t height) const;
  // The whole frame painted on the processor at the window size.
  Canvas draw_sized(const view::View& view, std::uint32_t width, std::uint32_t height) const;
  // draw_sized at 320 x 176.
  Canvas draw(const view::View& view) const;
  // The phase banner of a match phase on the interface canvas: the arcade
  // stage, "TRAINING", or "GET READY" in the intro.
  void draw_phase(Canvas& ui, const game::Game& match) const;
  // Who steers the fighter of a seat in a match about to start: in
  // training every seat but the first is the practice dummy.
  game::Pilot pilot(std::size_t seat) const;

  // For scripted runs: 40 steps in a row; the scripted input devices,
  // created empty when the App has none.
  void settle();
  zorv_core::input::Scripted& devices();
  // Walks boot, title, lobby, world select, a party match, its pause and
  // the settings with the first gamepad, the way a player would, and paints
  // a frame of the given size at each of those seven stops.
  std::vector<std::pair<std::string, Canvas>> walkthrough(const view::View& view, std::uint32_t width,
                                                         std::uint32_t height);

 private:
  void start_match();
  void match_step();
  void play_sounds();
  void take_flash();
  Canvas menu_frame(const view::View& view) const;
};

}  // namespace zorv_pixel::shell
