#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// Window events as the shell hands them on: the platform's events translated
// into plain values, so that application objects never see the platform
// library's types.
namespace loopkin {

// The platform's id of a window.
using WindowId = std::uint32_t;

// Physical key codes are the platform's scancodes: the key's place on the
// keyboard, whatever the layout makes of it.
inline constexpr int SCANCODE_F9 = 66;
inline constexpr int SCANCODE_F11 = 68;

enum class ElementState : std::uint8_t { Pressed, Released };

// The window's inner size changed (physical pixels).
struct Resized {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const Resized&, const Resized&) = default;
};

// The user asked to close the window (close button, Alt+F4 and the like).
struct CloseRequested {
    friend bool operator==(const CloseRequested&, const CloseRequested&) = default;
};

// The window gained (true) or lost (false) the keyboard focus.
struct Focused {
    bool focused = false;
    friend bool operator==(const Focused&, const Focused&) = default;
};

// A key went down, came up or repeated while held.
struct KeyboardInput {
    std::optional<int> physical_key;  // the scancode; none when the platform could not identify the key
    ElementState state = ElementState::Pressed;
    bool repeat = false;  // an automatic repeat of a held key (always Pressed)
    friend bool operator==(const KeyboardInput&, const KeyboardInput&) = default;
};

// The pointer moved to (x, y), physical pixels from the inner area's top left.
struct CursorMoved {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const CursorMoved&, const CursorMoved&) = default;
};

enum class MouseButton : std::uint8_t { Left, Right, Middle, Back, Forward, Other };

// A mouse button went down or up; the position is the last CursorMoved one.
struct MouseInput {
    MouseButton button = MouseButton::Left;
    ElementState state = ElementState::Pressed;
    friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

// The window should be drawn again.
struct RedrawRequested {
    friend bool operator==(const RedrawRequested&, const RedrawRequested&) = default;
};

using WindowEvent =
    std::variant<Resized, CloseRequested, Focused, KeyboardInput, CursorMoved, MouseInput, RedrawRequested>;

// What the loop offers inside its handlers: the exit request and the redraw
// requests. Plain state without the platform, so handlers can be driven
// without a display.
class ActiveEventLoop {
public:
    // Ends the loop once the events of the current pass are handled.
    void exit() { exiting_ = true; }
    bool exiting() const { return exiting_; }

    // Asks for one RedrawRequested event of that window in the next pass;
    // several requests before it give one event.
    void request_redraw(WindowId window) {
        for (const WindowId pending : redraws_) {
            if (pending == window) return;
        }
        redraws_.push_back(window);
    }
    bool redraws_pending() const { return !redraws_.empty(); }
    // Moves the pending requests, in request order, into `out` (emptied
    // first); both buffers keep their storage.
    void take_redraws(std::vector<WindowId>& out) {
        out.clear();
        out.swap(redraws_);
    }

private:
    bool exiting_ = false;
    std::vector<WindowId> redraws_;
};

// The loop's user-event context: this loop carries no user events.
struct UserEvent {};

}  // namespace loopkin
