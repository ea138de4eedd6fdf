#include "loopkin/event_loop.hpp"

#include <SDL.h>

#include "sdl_events.hpp"

namespace loopkin {

namespace {

// A signal does not end the platform's wait for events, so a wait looks at
// the stop request this often.
constexpr int WAIT_SLICE_MS = 100;

}  // namespace

std::expected<EventLoop, EventLoopError> EventLoop::create() {
    // SDL would turn SIGINT and SIGTERM into a quit event; the program
    // handles them itself (stop_signals), or leaves them their default action.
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
        // The end of a slice and a failed wait look alike; either way the
        // wait goes on unless a stop was asked for.
        while (SDL_WaitEventTimeout(&event, WAIT_SLICE_MS) == 0) {
            if (stop_signals::requested()) return Taken{};
        }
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
