#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "loopkin/event.hpp"

namespace loopkin::sdl_events {

struct Translated {
    WindowId window = 0;
    WindowEvent event;
};

// The window event of an SDL event, or none for events the shell does not
// hand on. An exposed window becomes RedrawRequested.
std::optional<Translated> translate(const SDL_Event& event);

// SDL's current error text, never empty.
std::string error_text();

}  // namespace loopkin::sdl_events
