#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "loopkin/clock.hpp"
#include "loopkin/event.hpp"
#include "loopkin/event_loop.hpp"
#include "loopkin/interfaces.hpp"
#include "loopkin/window.hpp"
#include "scalars/stop.hpp"

// The fixed-step game loop over the platform's event loop: one update per
// wake-up, paced to the step, a redraw after each update, and keys held back
// for a moment after the window gains focus.
namespace loopkin {

// Keyboard events are dropped for this long after the window gains focus, so
// that the key press that switched to the window does not reach the game.
inline constexpr std::chrono::milliseconds KEY_BLOCK_AFTER_FOCUS{50};

// One second divided by `updates_per_second`, rounded down to whole
// nanoseconds. Zero updates per second is a broken invariant.
constexpr std::chrono::nanoseconds timestep_for(std::uint64_t updates_per_second) {
    if (updates_per_second == 0) scalars::stop("loopkin: updates per second must be at least 1");
    return std::chrono::nanoseconds(static_cast<std::int64_t>(1'000'000'000ULL / updates_per_second));
}

// A duration in seconds as a 32-bit float: the whole seconds plus the
// nanoseconds divided by 10^9, both in float (so 16 666 666 ns gives
// 0.016666666, just below the float nearest to 1/60).
inline float seconds_f32(std::chrono::nanoseconds duration) {
    const auto count = static_cast<std::uint64_t>(duration.count());
    return static_cast<float>(count / 1'000'000'000ULL) +
           static_cast<float>(count % 1'000'000'000ULL) / 1'000'000'000.0f;
}

// The loop handler around one application object.
template <class A, class R, Clock C = SteadyClock>
    requires Application<A, R>
class AppState {
public:
    using CreateWindows = std::function<Windows<R>(ActiveEventLoop&)>;

    AppState(A app, std::uint64_t updates_per_second, CreateWindows create_windows, C clock = C{})
        : create_windows_(std::move(create_windows)),
          clock_(std::move(clock)),
          timestep_(timestep_for(updates_per_second)),
          last_update_(clock_.now()),
          app_(std::move(app)) {}

    // Creates the windows on the first resume only. A creation that yields no
    // window ends the loop: nothing could be shown and nothing could close it.
    void resumed(ActiveEventLoop& active) {
        if (windows_) return;
        if (!create_windows_) return;
        CreateWindows create = std::move(create_windows_);
        create_windows_ = nullptr;
        windows_.emplace(create(active));
        last_update_ = clock_.now();
        if (windows_->empty()) active.exit();
    }

    void window_event(ActiveEventLoop& active, WindowId id, const WindowEvent& event) {
        if (!windows_) return;
        const Instant now = clock_.now();
        if (const auto* focus = std::get_if<Focused>(&event)) {
            if (focus->focused) {
                key_block_until_ = now + KEY_BLOCK_AFTER_FOCUS;
            } else {
                key_block_until_.reset();
            }
        }
        if (std::holds_alternative<KeyboardInput>(event) && key_block_until_ && now < *key_block_until_) return;
        if (const auto* resized = std::get_if<Resized>(&event)) {
            if (auto* entry = windows_->find(id)) entry->data.resize_surface({resized->width, resized->height});
        }
        app_.input(id, event, active, user_event_, *windows_);
        if (std::holds_alternative<RedrawRequested>(event)) {
            if (auto* entry = windows_->find(id)) {
                app_.render(entry->renderer);
                app_.present(entry->renderer, entry->data);
            }
        }
    }

    // One update with the fixed step, whatever the time since the last one;
    // then sleep for the rest of the step and ask every window for a redraw.
    void about_to_wait(ActiveEventLoop& active) {
        if (!windows_) return;
        app_.update(seconds_f32(timestep_));
        const auto elapsed = clock_.now() - last_update_;
        if (elapsed < timestep_) clock_.sleep_for(timestep_ - elapsed);
        for (const auto& [id, entry] : *windows_) active.request_redraw(id);
        last_update_ = clock_.now();
    }

    // A stop signal closes every window, so the application ends the way it
    // does when its window is closed; the loop ends then, whatever the
    // application made of the close.
    void stop_requested(ActiveEventLoop& active) {
        stopped_ = true;
        if (windows_) {
            std::vector<WindowId> ids;
            for (const auto& [id, entry] : *windows_) ids.push_back(id);
            for (const WindowId id : ids) window_event(active, id, WindowEvent{CloseRequested{}});
        }
        active.exit();
    }

    A& app() { return app_; }
    const A& app() const { return app_; }
    C& clock() { return clock_; }
    std::chrono::nanoseconds timestep() const { return timestep_; }
    Instant last_update() const { return last_update_; }
    std::optional<Instant> key_block_until() const { return key_block_until_; }
    // None until the first resume.
    std::optional<Windows<R>>& windows() { return windows_; }
    // Whether a stop signal ended the loop.
    bool stopped() const { return stopped_; }

private:
    // Members are released in reverse order: the application object first,
    // then an unused creation callback, then the windows with their OpenGL
    // objects and renderers.
    std::optional<Windows<R>> windows_;
    CreateWindows create_windows_;
    UserEvent user_event_;
    C clock_;
    std::chrono::nanoseconds timestep_;
    Instant last_update_;
    std::optional<Instant> key_block_until_;
    bool stopped_ = false;
    A app_;
};

// How a run ended: the application object asked to exit or a stop signal
// came (even before a window opened), or there was never a window to run
// (the creation callback returned an empty map, having reported why).
enum class RunEnd : std::uint8_t { Exited, NoWindow };

// Runs `app` in the event loop at `updates_per_second` (at least 1) until it
// asks the loop to exit. `create_windows` is called once, on the first resume,
// and returns the windows with their renderers. An error with which the
// platform's loop ends is dropped; the handler with the application object and
// the windows is released before `run` returns.
template <class A, class Create>
RunEnd run(A app, EventLoop event_loop, std::uint64_t updates_per_second, Create create_windows) {
    using Map = std::invoke_result_t<Create&, ActiveEventLoop&>;
    using R = typename Map::Renderer;
    bool exited = false;
    {
        AppState<A, R> state(std::move(app), updates_per_second,
                             typename AppState<A, R>::CreateWindows(std::move(create_windows)));
        (void)event_loop.run(state);
        exited = state.stopped() || (state.windows() && !state.windows()->empty());
    }
    return exited ? RunEnd::Exited : RunEnd::NoWindow;
}

}  // namespace loopkin
