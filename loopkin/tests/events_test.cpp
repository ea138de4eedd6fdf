/*
 * Checks sdl_events::translate, which turns one raw SDL_Event into an optional window event tagged
 * with the SDL window id. Small builders fill only the fields each SDL event kind carries, all on
 * window 3. A table pairs each event with the WindowEvent it should yield, or with nothing for
 * events that are dropped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sdl_events.hpp"

namespace {

using namespace loopkin;

// Builds an SDL window event of the given kind; a and b go into data1 and data2, which a size
// change carries as width and height.
SDL_Event window_event(Uint8 kind, Sint32 a = 0, Sint32 b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = 3;
    e.window.event = kind;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// The state follows the type (pressed for SDL_KEYDOWN, released otherwise), so a case cannot pair
// a key-down with a released state; repeat is passed through as given.
SDL_Event key_event(Uint32 type, SDL_Scancode code, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = 3;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    return e;
}

// The state is derived from the type as in key_event, so only the button number varies between
// cases.
SDL_Event button_event(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = 3;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST(PlatformEvents, TranslateIntoWindowEvents) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = 3;
    motion.motion.x = 640;
    motion.motion.y = -7;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = 3;

    struct Case {
        const char* what;
        SDL_Event event;
        std::optional<WindowEvent> expected;
    };
    // Sizes below zero come out as zero (0, -1 gives Resized{0, 0}). Moves and wheel turns give no
    // event, SDL_SCANCODE_UNKNOWN gives a key with no code, and the X1 side button maps to Back.
    const Case cases[] = {
        {"resize", window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080), Resized{1920, 1080}},
        {"resize to nothing", window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 0, -1), Resized{0, 0}},
        {"close", window_event(SDL_WINDOWEVENT_CLOSE), CloseRequested{}},
        {"focus gained", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), Focused{true}},
        {"focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), Focused{false}},
        {"exposed", window_event(SDL_WINDOWEVENT_EXPOSED), RedrawRequested{}},
        {"moved window", window_event(SDL_WINDOWEVENT_MOVED, 5, 5), std::nullopt},
        {"key press", key_event(SDL_KEYDOWN, SDL_SCANCODE_F9, 0),
         KeyboardInput{SCANCODE_F9, ElementState::Pressed, false}},
        {"key repeat", key_event(SDL_KEYDOWN, SDL_SCANCODE_A, 1),
         KeyboardInput{SDL_SCANCODE_A, ElementState::Pressed, true}},
        {"key release", key_event(SDL_KEYUP, SDL_SCANCODE_F11, 0),
         KeyboardInput{SCANCODE_F11, ElementState::Released, false}},
        {"unidentified key", key_event(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN, 0),
         KeyboardInput{std::nullopt, ElementState::Pressed, false}},
        {"pointer", motion, CursorMoved{640.0, -7.0}},
        {"left press", button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
         MouseInput{MouseButton::Left, ElementState::Pressed}},
        {"right release", button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT),
         MouseInput{MouseButton::Right, ElementState::Released}},
        {"side button", button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1),
         MouseInput{MouseButton::Back, ElementState::Pressed}},
        {"wheel", wheel, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = sdl_events::translate(c.event);
        // Checked first, so an event that was dropped or produced against expectation fails here,
        // before the code below dereferences either optional.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (!got) continue;
        // Every builder sets window id 3, so each translated event must carry that id through.
        EXPECT_EQ(got->window, 3u) << c.what;
        EXPECT_EQ(got->event, *c.expected) << c.what;
    }
}

}  // namespace
