#pragma once

#include <concepts>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "loopkin/event.hpp"
#include "loopkin/stop_signals.hpp"

namespace loopkin {

struct EventLoopError {
    std::string detail;
    std::string message() const { return detail; }
};

// What the loop calls, all on the main thread: `resumed` once when the loop
// starts, `window_event` for each window event, `about_to_wait` when the
// pending events are handled and the loop would wait for more, and
// `stop_requested` once, as the last call, when a stop signal came.
template <class H>
concept LoopHandler = requires(H& handler, ActiveEventLoop& active, WindowId id, const WindowEvent& event) {
    handler.resumed(active);
    handler.window_event(active, id, event);
    handler.about_to_wait(active);
    handler.stop_requested(active);
};

// The platform's event loop (SDL's video and event layer). One per process.
class EventLoop {
public:
    // Starts the platform's video and event layer; fails with its message.
    static std::expected<EventLoop, EventLoopError> create();

    EventLoop(EventLoop&& other) noexcept;
    EventLoop& operator=(EventLoop&&) = delete;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    ~EventLoop();

    // The name of the platform's video back end ("x11", "wayland", "offscreen", …).
    std::string video_driver() const;

    // Runs until a handler asks the active loop to exit or a stop signal
    // comes. Each pass: wait for an event unless a redraw is pending (the
    // first pass does not wait), hand over every queued window event, then
    // one RedrawRequested per requested window, then `about_to_wait`. No
    // timed wake-up reaches the handler. A stop signal is seen at the start
    // of the next pass, or during a wait: the handler's `stop_requested` is
    // called and the loop ends. One that came during the program's start
    // ends the loop before `resumed`, so no window opens.
    template <LoopHandler H>
    std::expected<void, EventLoopError> run(H& handler) {
        if (!stop_signals::requested()) handler.resumed(active_);
        bool may_wait = false;
        while (!active_.exiting()) {
            if (stop_signals::requested()) {
                handler.stop_requested(active_);
                return {};
            }
            bool wait = may_wait && !active_.redraws_pending();
            for (;;) {
                auto taken = take_event(wait);
                if (!taken) return std::unexpected(taken.error());
                if (!taken->any) break;
                wait = false;
                if (taken->event) handler.window_event(active_, taken->window, *taken->event);
                if (active_.exiting()) return {};
            }
            if (stop_signals::requested()) continue;
            active_.take_redraws(redraws_);
            for (const WindowId id : redraws_) {
                handler.window_event(active_, id, WindowEvent{RedrawRequested{}});
            }
            if (active_.exiting()) return {};
            handler.about_to_wait(active_);
            may_wait = true;
        }
        return {};
    }

private:
    EventLoop() = default;

    struct Taken {
        bool any = false;                  // an event was taken from the queue
        WindowId window = 0;
        std::optional<WindowEvent> event;  // set for events handed to the handler
    };
    // Takes one event from the platform's queue, waiting for one when `wait`
    // until one comes or a stop signal is caught (then no event).
    // Exposure becomes a redraw request instead of an event.
    std::expected<Taken, EventLoopError> take_event(bool wait);

    bool live_ = false;
    ActiveEventLoop active_;
    std::vector<WindowId> redraws_;
};

}  // namespace loopkin
