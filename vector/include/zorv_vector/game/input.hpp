#pragma once

#include "loopkin/event.hpp"
#include "loopkin/window.hpp"
#include "planar/vector.hpp"
#include "vellum/gl_canvas.hpp"

// How window events reach the vector front-end: keys and focus to the App's
// key state, the pointer mapped into the 1280 x 720 virtual screen, left
// clicks, the canvas kept at the window's size, and the App's quit flag and
// fullscreen request carried out.
namespace zorv_vector::game {

struct Game;

// The virtual-screen position of a pointer at (px, py) physical pixels in a
// window of w x h, letterboxed as the frame is drawn. Never divides by zero:
// the scale is at least 0.001. Positions over the bars fall outside the
// screen and are not clamped.
planar::Vector<float> pointer_in_screen(float w, float h, float px, float py);

// One window event for the game (the window host keeps F9 and F11 for
// itself and hands every other event here unchanged).
void window_input(Game& game, loopkin::WindowId id, const loopkin::WindowEvent& event,
                  loopkin::ActiveEventLoop& active, loopkin::Windows<vellum::GlCanvas>& windows);

// What a window layer does after each event: ends the loop when the App
// asks to quit, then carries out (and clears) the App's fullscreen request
// on the window, if the window is in the map.
template <class App>
void apply_app_requests(App& app, loopkin::WindowId id, loopkin::ActiveEventLoop& active,
                        loopkin::Windows<vellum::GlCanvas>& windows) {
    if (app.quit) active.exit();
    const auto request = app.fullscreen_request;
    app.fullscreen_request.reset();
    if (!request) return;
    auto* entry = windows.find(id);
    if (entry == nullptr) return;
    if (*request) {
        entry->data.set_borderless_fullscreen();
    } else {
        entry->data.set_windowed();
    }
}

}  // namespace zorv_vector::game
