#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "loopkin/event.hpp"
#include "loopkin/window.hpp"
#include "vellum/gl_canvas.hpp"

// The game's one window: its size and title, and the creation callback that
// the shell calls on its first resume.
namespace zorv::window {

inline constexpr std::string_view TITLE = "ZORV";
inline constexpr std::uint32_t WIDTH = 1280;
inline constexpr std::uint32_t HEIGHT = 704;

// Opens the window with its OpenGL context, builds the canvas on it at
// 1280 × 704 with a pixel ratio of 1 and an identity transform, and returns
// them in a map. After a failure the map is empty and one line saying why has
// gone to standard error.
loopkin::Windows<vellum::GlCanvas> create_windows(loopkin::ActiveEventLoop& active);

// The same, writing its failure line to `diagnostics`.
loopkin::Windows<vellum::GlCanvas> create_windows_logging_to(loopkin::ActiveEventLoop& active,
                                                             std::ostream& diagnostics);

}  // namespace zorv::window
