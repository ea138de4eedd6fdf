/*
 * Turns window events into App state: it resizes the canvas, exits on a close request, releases
 * held keys when focus is lost, forwards keys and left-button presses, and maps cursor positions
 * into a 1280x720 screen that is scaled uniformly and centred in the window. Every event except a
 * key with no physical code then ends with apply_app_requests, so the App's pending requests reach
 * the windows.
 */
#include "zorv_vector/game/input.hpp"

#include <algorithm>
#include <variant>

#include "control_scheme/key.hpp"
#include "scalars/math.hpp"
#include "zorv_vector/game.hpp"

namespace zorv_vector::game {
namespace {

// The logical screen size. The window shows it at one uniform scale, with letterbox bars on the
// spare axis.
constexpr float SCREEN_W = 1280.0f;
constexpr float SCREEN_H = 720.0f;
// A floor on the scale, so a 0x0 window never makes pointer_in_screen divide by zero.
constexpr float MIN_SCALE = 0.001f;

void resize_canvas(loopkin::Windows<vellum::GlCanvas>& windows, loopkin::WindowId id, const loopkin::Resized& size) {
    auto* entry = windows.find(id);
    if (entry == nullptr) return;
    // Each side is clamped to at least 1, so a minimised window that reports 0x0 never gives the
    // renderer an empty surface.
    entry->renderer.set_size(std::max<std::uint32_t>(size.width, 1), std::max<std::uint32_t>(size.height, 1), 1.0f);
}

void move_pointer(App& app, const loopkin::Windows<vellum::GlCanvas>& windows, loopkin::WindowId id,
                  const loopkin::CursorMoved& moved) {
    const auto* entry = windows.find(id);
    if (entry == nullptr) return;
    // The window's current inner size is used, not the canvas size, so the mapping follows the
    // window as it is now.
    const loopkin::PhysicalSize inner = entry->data.inner_size();
    const auto at = pointer_in_screen(static_cast<float>(inner.width), static_cast<float>(inner.height),
                                      static_cast<float>(moved.x), static_cast<float>(moved.y));
    app.pointer = std::pair{at.x, at.y};
    app.pointer_moved = true;
}

}  // namespace

planar::Vector<float> pointer_in_screen(float w, float h, float px, float py) {
    // The screen fits the tighter axis. For a 1600x720 window, s = min(1.25, 1) = 1, so 160 px
    // bars sit left and right, and px = 160 maps to x = 0.
    const float s = scalars::max(scalars::min(w / SCREEN_W, h / SCREEN_H), MIN_SCALE);
    return {(px - (w - SCREEN_W * s) / 2.0f) / s, (py - (h - SCREEN_H * s) / 2.0f) / s};
}

void window_input(Game& game, loopkin::WindowId id, const loopkin::WindowEvent& event,
                  loopkin::ActiveEventLoop& active, loopkin::Windows<vellum::GlCanvas>& windows) {
    App& app = game.app;
    if (const auto* size = std::get_if<loopkin::Resized>(&event)) {
        resize_canvas(windows, id, *size);
    } else if (std::holds_alternative<loopkin::CloseRequested>(event)) {
        active.exit();
    } else if (const auto* focus = std::get_if<loopkin::Focused>(&event)) {
        // Releasing on focus loss stops a key that was let go in another window from staying held.
        if (!focus->focused) app.release_keys();
    } else if (const auto* key = std::get_if<loopkin::KeyboardInput>(&event)) {
        // A key the platform could not identify ends the handling at once.
        if (!key->physical_key) return;
        app.handle_key(control_scheme::key::from(*key->physical_key), key->state == loopkin::ElementState::Pressed);
    } else if (const auto* moved = std::get_if<loopkin::CursorMoved>(&event)) {
        move_pointer(app, windows, id, *moved);
    } else if (const auto* button = std::get_if<loopkin::MouseInput>(&event)) {
        if (button->button == loopkin::MouseButton::Left && button->state == loopkin::ElementState::Pressed) {
            app.pointer_clicked = true;
        }
    }
    // The branches above that do not return all fall through to here, so requests made while
    // handling an event take effect straight away.
    apply_app_requests(app, id, active, windows);
}

}  // namespace zorv_vector::game
