/*
 * Opens the one OpenGL game window and hosts the running game in it. create_windows builds the
 * window, then a GL renderer that gets its functions from that window, then a canvas. If any step
 * fails it logs one line and returns an empty window set. Host owns the Frontend, the player art,
 * the level and the CPU flag. The event loop calls input for each window event, update for each
 * step, and render then present for each frame. F9 only records a pending style; the swap happens
 * in the next update, and presenters retired by a swap are released in the following render while
 * the GL context is current.
 */
#include "zorv/window.hpp"

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <variant>

#include "control_scheme/key.hpp"
#include "zorv_vector/game/input.hpp"
#include "zorv_vector/render/frame.hpp"

namespace zorv::window {

// Each step needs the one before it, so the window set gets an entry only when window, renderer
// and canvas all exist.
loopkin::Windows<vellum::GlCanvas> create_windows_logging_to(loopkin::ActiveEventLoop& active,
                                                             std::ostream& diagnostics) {
    loopkin::Windows<vellum::GlCanvas> windows;
    auto data = loopkin::WindowData::new_opengl(active, {std::string(TITLE), WIDTH, HEIGHT});
    if (!data) {
        diagnostics << "Cannot create window: " << data.error().message() << '\n';
        return windows;
    }
    const loopkin::WindowData& window = *data;
    // The renderer looks up every GL function through this window's get_proc_address, which is why
    // the window is created first.
    auto renderer = vellum::renderer::opengl::OpenGl::new_from_function_cstr(
        [&window](const char* name) { return window.get_proc_address(name); });
    if (!renderer) {
        diagnostics << "Cannot create renderer: " << renderer.error().message() << '\n';
        return windows;
    }
    auto canvas = vellum::GlCanvas::create(std::move(*renderer));
    if (!canvas) {
        diagnostics << "Cannot create canvas: " << canvas.error().message() << '\n';
        return windows;
    }
    // The requested size, not a measured one: the first resize event brings
    // the real one.
    canvas->set_size(WIDTH, HEIGHT, 1.0f);
    canvas->reset_transform();
    // This is the only insert, so the returned set is either empty or holds exactly this one
    // window.
    windows.insert(std::move(*data), std::move(*canvas));
    return windows;
}

// Sends the diagnostics to standard error; the _logging_to form lets a caller choose another
// stream.
loopkin::Windows<vellum::GlCanvas> create_windows(loopkin::ActiveEventLoop& active) {
    return create_windows_logging_to(active, std::cerr);
}

}  // namespace zorv::window

namespace zorv::window {
namespace {

using zorv_core::options::Graphics;

// With two styles, the other one is a plain flip: Vector gives Pixel and anything else gives
// Vector.
Graphics other_style(Graphics style) { return style == Graphics::Vector ? Graphics::Pixel : Graphics::Vector; }

// Flips between windowed and borderless fullscreen, based on the window's current state.
void toggle_fullscreen(loopkin::WindowData& window) {
    if (window.is_fullscreen()) {
        window.set_windowed();
    } else {
        window.set_borderless_fullscreen();
    }
}

}  // namespace

Host::Host(frontend::Frontend frontend, zorv_pixel::view::View view, zorv_pixel::level::Level level, bool cpu)
    : frontend_(std::move(frontend)), view_(std::move(view)), level_(std::move(level)), cpu_(cpu) {}

void Host::update(float step) {
    frontend_.update(step);
    // The App's own request wins over an F9 press of the same step.
    std::optional<Graphics> request = frontend_.app().graphics_request;
    // Cleared at once, so a request is applied in one step only and never again on a later step.
    frontend_.app().graphics_request.reset();
    // When the App asked, a pending F9 is dropped too, so it cannot fire on a later step.
    if (request) {
        pending_style_.reset();
    } else {
        request = pending_style_;
        pending_style_.reset();
    }
    // Example: F9 pressed twice before this step stores the same other style twice, so there is
    // one swap here.
    if (request) swap_to(*request);
}

// Done stores the new style in the save settings and writes them through the store. Refused prints
// SWAP_REFUSED, and Same stays silent.
void Host::swap_to(Graphics style) {
    // The frontend may hand presenters it swapped out to retired_; render releases them later.
    switch (frontend_.switch_style(style, level_, retired_)) {
        case frontend::Swap::Done: {
            auto& app = frontend_.app();
            app.save.settings.graphics = style;
            app.store.save(app.save);
            break;
        }
        case frontend::Swap::Refused:
            std::cerr << SWAP_REFUSED << '\n';
            break;
        case frontend::Swap::Same:
            break;
    }
}

void Host::render(vellum::GlCanvas& canvas) {
    // The context is current while drawing: the images of swapped-out
    // presenters go now, before the frame.
    for (auto& presenter : retired_) presenter.release(canvas);
    // Cleared after release, so each retired presenter is released exactly once.
    retired_.clear();
    // The frontend holds one front-end at a time; the pixel one is checked first and the vector
    // one otherwise.
    if (auto* pixel = frontend_.pixel()) {
        pixel->presenter.render(canvas, pixel->shell, view_, cpu_);
    } else if (auto* game = frontend_.vector()) {
        zorv_vector::render::draw(*game, canvas);
    }
}

void Host::present(vellum::GlCanvas& canvas, loopkin::WindowData& window) {
    // A frame that failed to draw shows what it could; the next one starts afresh.
    (void)canvas.flush();
    if (auto swapped = window.swap_buffers(); !swapped) {
        std::cerr << "swap_buffers failed: " << swapped.error().message() << '\n';
    }
}

// Returns true when the event is consumed. F9 and F11 never reach the game, whether pressed,
// repeated or released.
bool Host::global_key(loopkin::WindowId id, const loopkin::WindowEvent& event,
                      loopkin::Windows<vellum::GlCanvas>& windows) {
    const auto* key = std::get_if<loopkin::KeyboardInput>(&event);
    if (key == nullptr || !key->physical_key) return false;
    const int code = *key->physical_key;
    if (code != loopkin::SCANCODE_F9 && code != loopkin::SCANCODE_F11) return false;
    // Releases and repeats of the two keys are swallowed.
    if (key->state != loopkin::ElementState::Pressed || key->repeat) return true;
    if (code == loopkin::SCANCODE_F9) {
        // Only recorded here: style() stays the old one until update, so repeated presses before
        // it all record the same target.
        pending_style_ = other_style(frontend_.style());
    } else if (auto* entry = windows.find(id)) {
        toggle_fullscreen(entry->data);
    }
    return true;
}

void Host::input(loopkin::WindowId id, const loopkin::WindowEvent& event, loopkin::ActiveEventLoop& active,
                 loopkin::UserEvent& context, loopkin::Windows<vellum::GlCanvas>& windows) {
    (void)context;
    if (global_key(id, event, windows)) return;
    // The vector game handles every other event itself, including resizes and close requests.
    if (auto* game = frontend_.vector()) {
        zorv_vector::game::window_input(*game, id, event, active, windows);
        return;
    }
    pixel_input(id, event, active, windows);
}

// Translates window events for the pixel front-end into App calls.
void Host::pixel_input(loopkin::WindowId id, const loopkin::WindowEvent& event, loopkin::ActiveEventLoop& active,
                       loopkin::Windows<vellum::GlCanvas>& windows) {
    auto& app = frontend_.app();
    if (const auto* size = std::get_if<loopkin::Resized>(&event)) {
        if (auto* entry = windows.find(id)) {
            // Each side is clamped to at least 1, so a window reporting 0x0, for example, gives a
            // 1x1 canvas.
            entry->renderer.set_size(std::max<std::uint32_t>(size->width, 1), std::max<std::uint32_t>(size->height, 1),
                                     1.0f);
        }
    } else if (std::holds_alternative<loopkin::CloseRequested>(event)) {
        active.exit();
    } else if (const auto* focus = std::get_if<loopkin::Focused>(&event)) {
        // Letting go of every key on focus loss keeps a key held during the switch from staying
        // down.
        if (!focus->focused) app.release_keys();
    } else if (const auto* key = std::get_if<loopkin::KeyboardInput>(&event)) {
        // Repeats pass as presses; a key the platform could not name is ignored.
        if (key->physical_key) {
            // A key counts as down exactly when its state is Pressed, so a repeat, which arrives
            // as Pressed, reads as a press.
            app.handle_key(control_scheme::key::from(*key->physical_key), key->state == loopkin::ElementState::Pressed);
        }
    }
    // The pixel front-end takes no pointer input.
    zorv_vector::game::apply_app_requests(app, id, active, windows);
}

}  // namespace zorv::window
