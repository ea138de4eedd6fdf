/*
 * Turns SDL events into the shell's plain window events. Window sub-events, keys, pointer motion
 * and mouse buttons each become one WindowEvent tagged with SDL's window id; everything else gives
 * none. error_text is the message source for the loop and window code.
 */
#include "sdl_events.hpp"

#include <string>

namespace loopkin::sdl_events {

namespace {

// Physical keys pass SDL's scancode through unchanged, so the build fails if the public constants
// stop matching SDL's.
static_assert(SCANCODE_F9 == SDL_SCANCODE_F9 && SCANCODE_F11 == SDL_SCANCODE_F11);

// SDL reports sizes as signed values, and a negative one becomes 0 instead of wrapping to a huge
// unsigned size.
std::uint32_t size_value(Sint32 v) { return v < 0 ? 0u : static_cast<std::uint32_t>(v); }

ElementState state_of(Uint8 state) { return state == SDL_PRESSED ? ElementState::Pressed : ElementState::Released; }

MouseButton button_of(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_X1: return MouseButton::Back;
        case SDL_BUTTON_X2: return MouseButton::Forward;
        default: return MouseButton::Other;
    }
}

std::optional<WindowEvent> window_event(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Resized{size_value(w.data1), size_value(w.data2)};
        case SDL_WINDOWEVENT_CLOSE: return CloseRequested{};
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Focused{true};
        case SDL_WINDOWEVENT_FOCUS_LOST: return Focused{false};
        // Exposure comes out as RedrawRequested; the loop turns it into a redraw request instead
        // of handing it on.
        case SDL_WINDOWEVENT_EXPOSED: return RedrawRequested{};
        // Other sub-events, such as moves or minimising, give no event.
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<Translated> translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: {
            auto translated = window_event(event.window);
            if (!translated) return std::nullopt;
            return Translated{event.window.windowID, *translated};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode code = event.key.keysym.scancode;
            KeyboardInput key;
            // An unidentified key leaves physical_key empty instead of carrying SDL's unknown
            // code.
            if (code != SDL_SCANCODE_UNKNOWN) key.physical_key = static_cast<int>(code);
            key.state = state_of(event.key.state);
            key.repeat = event.key.repeat != 0;
            return Translated{event.key.windowID, key};
        }
        case SDL_MOUSEMOTION:
            return Translated{event.motion.windowID,
                              CursorMoved{static_cast<double>(event.motion.x), static_cast<double>(event.motion.y)}};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return Translated{event.button.windowID,
                              MouseInput{button_of(event.button.button), state_of(event.button.state)}};
        default: return std::nullopt;
    }
}

std::string error_text() {
    const char* text = SDL_GetError();
    // A null or empty SDL error becomes fixed text, so callers always get a message.
    if (text == nullptr || *text == '\0') return "unknown platform error";
    return text;
}

}  // namespace loopkin::sdl_events
