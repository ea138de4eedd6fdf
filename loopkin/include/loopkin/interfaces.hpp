#pragma once

#include <concepts>

#include "loopkin/event.hpp"
#include "loopkin/window.hpp"
#include "loopkin_core/interfaces.hpp"

// The two shell operations that need the window: presenting a drawn frame and
// handling a window event.
namespace loopkin {

// Shows the frame just rendered into `renderer` on the window (for the canvas:
// flush, then swap the window's buffers). Called right after render.
template <class T, class R>
concept Present = requires(T& object, R& renderer, WindowData& window) {
    { object.present(renderer, window) } -> std::same_as<void>;
};

// Handles one window event; may ask the loop to exit and may change the
// window map (resize a renderer, go fullscreen).
template <class T, class R>
concept WindowInput = requires(T& object, WindowId id, const WindowEvent& event, ActiveEventLoop& active,
                               UserEvent& context, Windows<R>& windows) {
    { object.input(id, event, active, context, windows) } -> std::same_as<void>;
};

// Everything the shell asks of the object it runs.
template <class T, class R>
concept Application =
    loopkin_core::Update<T> && loopkin_core::Render<T, R> && Present<T, R> && WindowInput<T, R>;

}  // namespace loopkin
