#include <gtest/gtest.h>

#include <string>

#include "zorv/cli.hpp"
#include "zorv/frontend.hpp"
#include "zorv/window.hpp"
#include "zorv_core/app.hpp"
#include "zorv_pixel/level.hpp"

namespace {

using zorv::frontend::Frontend;
using zorv::frontend::Swap;
using zorv::window::Host;
using zorv_core::flow::Phase;
using zorv_core::options::Graphics;

constexpr float STEP = 1.0f / 60.0f;

zorv_pixel::level::Level training_level() {
    auto level = zorv_pixel::level::Level::demo();
    EXPECT_TRUE(level);
    return std::move(*level);
}

// The default player art the build draws.
zorv_pixel::view::View player_art() {
    const auto options = zorv::cli::Options::defaults();
    const auto costume = zorv::cli::second_costume();
    auto view = zorv_pixel::view::View::load(options.sheet, options.map, costume.sheet, costume.map);
    EXPECT_TRUE(view) << view.error().message();
    return std::move(*view);
}

Host vector_host() {
    return Host(Frontend::create(Graphics::Vector, zorv_core::app::App::silent(), training_level()), player_art(),
                training_level(), false);
}

loopkin::WindowEvent key(int code, loopkin::ElementState state = loopkin::ElementState::Pressed,
                         bool repeat = false) {
    return loopkin::KeyboardInput{code, state, repeat};
}

struct Window {
    loopkin::ActiveEventLoop active;
    loopkin::UserEvent context;
    loopkin::Windows<vellum::GlCanvas> windows;

    void send(Host& host, const loopkin::WindowEvent& event) { host.input(1, event, active, context, windows); }
};

TEST(SwapRule, RefusedInEveryMatchPhaseAndDuringPractice) {
    auto app = zorv_core::app::App::silent();
    for (int p = 0; p <= static_cast<int>(Phase::Credits); ++p) {
        app.phase = static_cast<Phase>(p);
        const bool match = app.phase >= Phase::Talk && app.phase <= Phase::Continue;
        EXPECT_EQ(zorv::frontend::swap_allowed(app), !match) << p;
    }
    app.phase = Phase::Tutorial;
    EXPECT_TRUE(zorv::frontend::swap_allowed(app));
    app.practice.emplace(zorv_core::roster::CharacterKind::Dusko, 48.0f);
    EXPECT_FALSE(zorv::frontend::swap_allowed(app));
}

TEST(Host, F9DuringAFightIsRefusedOnceAndRepeatsAreSwallowed) {
    Host host = vector_host();
    host.frontend().app().phase = Phase::Fighting;
    Window window;
    window.send(host, key(loopkin::SCANCODE_F9));
    window.send(host, key(loopkin::SCANCODE_F9, loopkin::ElementState::Pressed, true));
    window.send(host, key(loopkin::SCANCODE_F9, loopkin::ElementState::Released));
    EXPECT_EQ(host.pending_style(), Graphics::Pixel);
    testing::internal::CaptureStderr();
    host.update(STEP);
    host.update(STEP);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(zorv::window::SWAP_REFUSED) + "\n");
    EXPECT_EQ(host.frontend().style(), Graphics::Vector);
    EXPECT_FALSE(host.pending_style());
}

TEST(Host, TheAppsOwnRequestWinsOverF9AndTheSameStyleIsSilent) {
    Host host = vector_host();
    host.frontend().app().phase = Phase::Fighting;
    Window window;
    window.send(host, key(loopkin::SCANCODE_F9));
    host.frontend().app().graphics_request = Graphics::Vector;  // the active style: nothing at all
    testing::internal::CaptureStderr();
    host.update(STEP);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(host.pending_style());
    EXPECT_FALSE(host.frontend().app().graphics_request);
}

TEST(Host, TheGlobalKeysNeverReachTheGame) {
    Host host = vector_host();
    Window window;
    window.send(host, key(loopkin::SCANCODE_F11));  // no window in the map: nothing happens
    window.send(host, key(loopkin::SCANCODE_F9, loopkin::ElementState::Released));
    EXPECT_FALSE(host.pending_style());
    // Other keys go on to the game, and a close request ends the loop.
    window.send(host, loopkin::CloseRequested{});
    EXPECT_TRUE(window.active.exiting());
}

}  // namespace
