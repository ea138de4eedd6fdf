#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "loopkin/event.hpp"
#include "loopkin/window.hpp"
#include "vellum/gl_canvas.hpp"
#include "zorv/frontend.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/view.hpp"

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

// The refusal printed when a style swap is asked for during a match.
inline constexpr std::string_view SWAP_REFUSED = "The graphics can only be swapped in a menu, not during a match.";

// The application object the shell runs: the active front-end and what it
// takes to build another. Each update steps the front-end, then carries out
// a requested style swap; each redraw releases the images of retired pixel
// presenters and draws the active front-end; each present flushes and
// swaps; each window event is first checked for F9 (swap styles) and F11
// (fullscreen), then handled here for the pixel front-end or handed to the
// vector one.
class Host {
public:
    Host(frontend::Frontend frontend, zorv_pixel::view::View view, zorv_pixel::level::Level level, bool cpu);

    void update(float step);
    void render(vellum::GlCanvas& canvas);
    void present(vellum::GlCanvas& canvas, loopkin::WindowData& window);
    void input(loopkin::WindowId id, const loopkin::WindowEvent& event, loopkin::ActiveEventLoop& active,
               loopkin::UserEvent& context, loopkin::Windows<vellum::GlCanvas>& windows);

    frontend::Frontend& frontend() { return frontend_; }
    std::optional<zorv_core::options::Graphics> pending_style() const { return pending_style_; }
    // Presenters swapped out since the last redraw.
    std::size_t retired_count() const { return retired_.size(); }

private:
    // F9 and F11; true when the event was one of them (used up here).
    bool global_key(loopkin::WindowId id, const loopkin::WindowEvent& event,
                    loopkin::Windows<vellum::GlCanvas>& windows);
    void swap_to(zorv_core::options::Graphics style);
    // A window event for the pixel front-end.
    void pixel_input(loopkin::WindowId id, const loopkin::WindowEvent& event, loopkin::ActiveEventLoop& active,
                     loopkin::Windows<vellum::GlCanvas>& windows);

    frontend::Frontend frontend_;
    // The player art loaded at start, read by every pixel frame.
    zorv_pixel::view::View view_;
    zorv_pixel::level::Level level_;
    frontend::Retired retired_;
    bool cpu_ = false;
    std::optional<zorv_core::options::Graphics> pending_style_;
};

}  // namespace zorv::window
