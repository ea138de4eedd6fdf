#include "loopkin/event_loop.hpp"

#include <SDL.h>

#include "sdl_events.hpp"

namespace loopkin {

std::expected<EventLoop, EventLoopError> EventLoop::create() {
    // Interrupting the program from its console ends it, as with any other
    // console program, instead of turning into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::unexpected(EventLoopError{sdl_events::error_text()});
    EventLoop loop;
    loop.live_ = true;
    return loop;
}

EventLoop::EventLoop(EventLoop&& other) noexcept
    : live_(other.live_), active_(std::move(other.active_)), redraws_(std::move(other.redraws_)) {
    other.live_ = false;
}

EventLoop::~EventLoop() {
    if (live_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string EventLoop::video_driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::expected<EventLoop::Taken, EventLoopError> EventLoop::take_event(bool wait) {
    SDL_Event event;
    if (wait) {
        if (SDL_WaitEvent(&event) == 0) return std::unexpected(EventLoopError{sdl_events::error_text()});
    } else if (SDL_PollEvent(&event) == 0) {
        return Taken{};
    }
    Taken taken;
    taken.any = true;
    if (auto translated = sdl_events::translate(event)) {
        if (std::holds_alternative<RedrawRequested>(translated->event)) {
            active_.request_redraw(translated->window);
        } else {
            taken.window = translated->window;
            taken.event = translated->event;
        }
    }
    return taken;
}

}  // namespace loopkin
