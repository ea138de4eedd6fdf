/*
 * Drives AppState directly with a fake clock, renderer and application, calling its loop callbacks
 * (resumed, about_to_wait, window_event, stop_requested) by hand and checking what the application
 * was told. FakeApp logs each call as a string, and FakeClock moves only when set or slept on, so
 * timing is exact. FakeRenderer and FakeApp report their destruction into a shared log. AppState
 * runs the window creator on resume, and events before that reach nothing. The tests cover
 * creation, fixed-step pacing, the key block after focus, redraw order, stop handling and release
 * order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "loopkin/shell.hpp"

namespace {

using namespace loopkin;
using namespace std::chrono_literals;
using ns = std::chrono::nanoseconds;

// A clock that moves only when told or when slept on.
struct FakeClock {
    // Starts at Instant's zero; tests add to t to make time pass.
    Instant t{};
    std::vector<ns> sleeps;
    Instant now() const { return t; }
    // Each sleep is recorded and advances t by exactly its length, so after a sleep the shell sees
    // precisely the time it waited for.
    void sleep_for(ns d) {
        sleeps.push_back(d);
        t += d;
    }
};

using Log = std::vector<std::string>;

struct FakeRenderer {
    std::shared_ptr<Log> released;  // told when a live renderer goes
    FakeRenderer() = default;
    explicit FakeRenderer(std::shared_ptr<Log> log) : released(std::move(log)) {}
    // Moving takes the log pointer and leaves the source empty, so only the last owner reports on
    // destruction and moved-from temporaries stay silent.
    FakeRenderer(FakeRenderer&& o) noexcept : released(std::move(o.released)) {}
    ~FakeRenderer() {
        if (released) released->push_back("renderer");
    }
};

std::string kind(const WindowEvent& e) {
    // Indexed by the variant's alternative index, so this order must follow WindowEvent's
    // alternatives, from Resized first to RedrawRequested last.
    static const char* names[] = {"resized", "close", "focus", "key", "pointer", "button", "redraw"};
    return names[e.index()];
}

// Records every call the shell makes.
struct FakeApp {
    Log log;
    std::vector<float> steps;
    std::shared_ptr<Log> released;

    FakeApp() = default;
    // As with FakeRenderer, the moved-from app keeps no log pointer, so moving an app into
    // AppState reports nothing.
    FakeApp(FakeApp&& o) noexcept : log(std::move(o.log)), steps(std::move(o.steps)), released(std::move(o.released)) {}
    ~FakeApp() {
        if (released) released->push_back("app");
    }

    void update(float step) {
        steps.push_back(step);
        log.push_back("update");
    }
    void render(FakeRenderer&) { log.push_back("render"); }
    void present(FakeRenderer&, WindowData& window) { log.push_back("present " + std::to_string(window.id())); }
    void input(WindowId id, const WindowEvent& event, ActiveEventLoop&, UserEvent&, Windows<FakeRenderer>&) {
        log.push_back("input " + std::to_string(id) + " " + kind(event));
    }
};

using State = AppState<FakeApp, FakeRenderer, FakeClock>;

// Windows 7 and 9, each 1280 × 704.
Windows<FakeRenderer> two_windows(ActiveEventLoop&) {
    Windows<FakeRenderer> map;
    map.insert(WindowData::detached(7, {1280, 704}), FakeRenderer{});
    map.insert(WindowData::detached(9, {1280, 704}), FakeRenderer{});
    return map;
}

KeyboardInput key(ElementState state) { return {SCANCODE_F9, state, false}; }

// Events and wake-ups before resumed reach nothing: no calls, no redraws and no key block even
// after Focused. The creator runs on the first resume only, and last_update starts at the clock
// time of that resume, 3 ms here.
TEST(Shell, NothingRunsBeforeTheWindowsExistAndTheyAreMadeOnce) {
    int made = 0;
    State state(FakeApp{}, 60, [&](ActiveEventLoop& a) {
        ++made;
        return two_windows(a);
    });
    ActiveEventLoop active;
    state.window_event(active, 7, Focused{true});
    state.window_event(active, 7, key(ElementState::Pressed));
    state.about_to_wait(active);
    EXPECT_TRUE(state.app().log.empty());
    EXPECT_FALSE(active.redraws_pending());
    EXPECT_FALSE(state.key_block_until());

    state.clock().t += 3ms;
    state.resumed(active);
    state.resumed(active);
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(state.windows());
    EXPECT_EQ(state.windows()->size(), 2u);
    EXPECT_EQ(state.last_update(), Instant{} + 3ms);
    EXPECT_FALSE(active.exiting());
}

TEST(Shell, StepIsOneSecondOverTheRateInWholeNanoseconds) {
    struct Case {
        std::uint64_t rate;
        ns timestep;
        float seconds;
    };
    // 1 s / 60 is 16,666,666.67 ns, truncated to 16,666,666 ns; rates that divide a second evenly
    // give exact steps. The first wake-up right after resume runs one update.
    const Case cases[] = {
        {60, ns(16'666'666), 16'666'666.0f / 1e9f},
        {1, 1s, 1.0f},
        {1000, 1ms, 0.001f},
    };
    for (const auto& c : cases) {
        State state(FakeApp{}, c.rate, two_windows);
        ActiveEventLoop active;
        state.resumed(active);
        state.about_to_wait(active);
        EXPECT_EQ(state.timestep(), c.timestep) << c.rate;
        ASSERT_EQ(state.app().steps.size(), 1u);
        EXPECT_EQ(state.app().steps[0], c.seconds) << c.rate;
    }
    // 60 per second hands over the float just below the one nearest 1/60.
    EXPECT_EQ(seconds_f32(timestep_for(60)), 0.016666666f);
    EXPECT_LT(seconds_f32(timestep_for(60)), 1.0f / 60.0f);
}

TEST(Shell, OneUpdatePerWakeUpSleepingForTheRestWithoutCatchingUp) {
    State state(FakeApp{}, 60, two_windows);
    ActiveEventLoop active;
    state.resumed(active);
    const Instant start = state.clock().now();
    const ns step(16'666'666);
    std::vector<WindowId> redraws;

    // A quick wake-up sleeps for the rest of the step, then asks every window
    // for a redraw.
    state.clock().t += 5ms;
    state.about_to_wait(active);
    EXPECT_EQ(state.app().log, (Log{"update"}));
    // From a start at 0, 5 ms pass, so the sleep is 16,666,666 − 5,000,000 = 11,666,666 ns and
    // last_update lands exactly one step after start.
    EXPECT_EQ(state.clock().sleeps, (std::vector<ns>{step - 5ms}));
    EXPECT_EQ(state.last_update(), start + step);
    active.take_redraws(redraws);
    EXPECT_EQ(redraws, (std::vector<WindowId>{7, 9}));

    // A 40 ms frame still gives one update of one step and no sleep.
    state.clock().t += 40ms;
    state.about_to_wait(active);
    EXPECT_EQ(state.app().steps.size(), 2u);
    EXPECT_EQ(state.app().steps[1], 0.016666666f);
    EXPECT_EQ(state.clock().sleeps.size(), 1u);
    // 40 ms is more than a step, so there is no sleep and last_update jumps to the current time;
    // the missed time is not made up with extra updates.
    EXPECT_EQ(state.last_update(), start + step + 40ms);

    // Wake-ups in a burst are spaced out to one step each.
    const Instant before = state.last_update();
    state.about_to_wait(active);
    state.about_to_wait(active);
    EXPECT_EQ(state.app().steps.size(), 4u);
    // With no time elapsed, each wake-up sleeps a full step and moves last_update on by one step.
    EXPECT_EQ(state.clock().sleeps, (std::vector<ns>{step - 5ms, step, step}));
    EXPECT_EQ(state.last_update(), before + 2 * step);
}

// Focus gained at 10 ms blocks keys until 60 ms. The key at 20 ms and the release 1 ns before 60
// ms are dropped, the pointer at 30 ms passes, and keys from exactly 60 ms on pass again, repeats
// included.
TEST(Shell, KeysAreDroppedForFiftyMillisecondsAfterFocusIsGained) {
    State state(FakeApp{}, 60, two_windows);
    ActiveEventLoop active;
    state.resumed(active);
    auto& log = state.app().log;
    auto at = [&](ns offset, const WindowEvent& event) {
        state.clock().t = Instant{} + offset;
        state.window_event(active, 7, event);
    };

    at(0ms, key(ElementState::Pressed));  // no block before any focus change
    at(10ms, Focused{true});
    at(20ms, key(ElementState::Pressed));
    at(30ms, CursorMoved{1.0, 2.0});
    at(60ms - ns(1), key(ElementState::Released));
    at(60ms, KeyboardInput{SCANCODE_F9, ElementState::Pressed, true});
    at(61ms, key(ElementState::Released));
    EXPECT_EQ(log, (Log{"input 7 key", "input 7 focus", "input 7 pointer", "input 7 key", "input 7 key"}));

    // Losing focus inside the block ends it at once.
    log.clear();
    at(100ms, Focused{true});
    at(110ms, Focused{false});
    EXPECT_FALSE(state.key_block_until());
    at(111ms, key(ElementState::Pressed));
    EXPECT_EQ(log, (Log{"input 7 focus", "input 7 focus", "input 7 key"}));
}

TEST(Shell, RedrawRendersAndPresentsAfterInputAndResizeKeepsTheSurfaceNonZero) {
    State state(FakeApp{}, 60, two_windows);
    ActiveEventLoop active;
    state.resumed(active);
    auto& log = state.app().log;

    // A zero width is raised to 1 for the surface, giving 1 × 300, while window 7 keeps its 1280 ×
    // 704.
    state.window_event(active, 9, Resized{0, 300});
    state.window_event(active, 9, RedrawRequested{});
    // A window that is not in the map still reaches input, but nothing else.
    state.window_event(active, 4, Resized{10, 10});
    state.window_event(active, 4, RedrawRequested{});
    // A redraw on a window in the map goes to input first, then render, then present for that same
    // window.
    EXPECT_EQ(log, (Log{"input 9 resized", "input 9 redraw", "render", "present 9", "input 4 resized",
                        "input 4 redraw"}));
    EXPECT_EQ(state.windows()->find(9)->data.surface_size(), (PhysicalSize{1, 300}));
    EXPECT_EQ(state.windows()->find(7)->data.surface_size(), (PhysicalSize{1280, 704}));
}

TEST(Shell, AStartWithoutAWindowEndsTheLoop) {
    State state(FakeApp{}, 60, [](ActiveEventLoop&) { return Windows<FakeRenderer>{}; });
    ActiveEventLoop active;
    state.resumed(active);
    // With no window to drive, the first resume asks the loop to exit.
    EXPECT_TRUE(active.exiting());
}

TEST(Shell, AStopSignalClosesEveryWindowThenEndsTheLoop) {
    // Before the windows exist there is nothing to close: the loop just ends.
    State early(FakeApp{}, 60, two_windows);
    ActiveEventLoop before;
    early.stop_requested(before);
    EXPECT_TRUE(before.exiting());
    EXPECT_TRUE(early.stopped());
    EXPECT_TRUE(early.app().log.empty());

    // With windows, each gets a close as from its close button, so the
    // application does what it does then; the loop ends even if it ignores them.
    State state(FakeApp{}, 60, two_windows);
    ActiveEventLoop active;
    state.resumed(active);
    EXPECT_FALSE(state.stopped());
    state.stop_requested(active);
    // The log shows a close for 7, then for 9. FakeApp ignores both, yet the loop still exits.
    EXPECT_EQ(state.app().log, (Log{"input 7 close", "input 9 close"}));
    EXPECT_TRUE(active.exiting());
    EXPECT_TRUE(state.stopped());
}

// While the state lives nothing is released; destroying it logs the app before the renderer.
TEST(Shell, ReleasesTheApplicationBeforeTheWindows) {
    auto released = std::make_shared<Log>();
    {
        FakeApp app;
        app.released = released;
        State state(std::move(app), 60, [&](ActiveEventLoop&) {
            Windows<FakeRenderer> map;
            map.insert(WindowData::detached(1, {8, 8}), FakeRenderer(released));
            return map;
        });
        ActiveEventLoop active;
        state.resumed(active);
        EXPECT_TRUE(released->empty());
    }
    EXPECT_EQ(*released, (Log{"app", "renderer"}));
}

// A second insert under id 5 destroys the first renderer, which logs, and keeps the new 16 × 16
// data; swap_buffers reports failure on a detached window.
TEST(Shell, InsertingUnderAnIdInUseReplacesTheWindow) {
    auto released = std::make_shared<Log>();
    Windows<FakeRenderer> map;
    map.insert(WindowData::detached(5, {8, 8}), FakeRenderer(released));
    map.insert(WindowData::detached(5, {16, 16}), FakeRenderer{});
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(*released, Log{"renderer"});
    EXPECT_EQ(map.find(5)->data.surface_size(), (PhysicalSize{16, 16}));
    EXPECT_FALSE(map.find(5)->data.swap_buffers());
}

}  // namespace
