/*
 * Tests Host and Frontend without a real window. Hosts are built from a silent App, the training
 * level and the test player art. Events go in through a Window holding a default loop, a context
 * and an empty window map, always with window id 1. The tests cover the phases in which a swap is
 * allowed and the handling of F9 and F11. They also cover which request wins between the App and
 * F9, a pixel start, swaps both ways with retired presenters and the saved setting, refused swaps,
 * and pixel input reaching the App.
 */
#include <gtest/gtest.h>

#include <string>

#include "control_scheme/key.hpp"
#include "zorv/cli.hpp"
#include "zorv/frontend.hpp"
#include "zorv/window.hpp"
#include "zorv_core/app.hpp"
#include "start_art.hpp"
#include "zorv_pixel/level.hpp"

namespace {

using zorv::frontend::Frontend;
using zorv::frontend::Swap;
using zorv::window::Host;
using zorv_core::flow::Phase;
using zorv_core::options::Graphics;

// One update of 1/60 s, the same step the pixel front-end uses itself.
constexpr float STEP = 1.0f / 60.0f;

using zorv_test::player_art;
using zorv_test::training_level;

// The CPU flag is always false here; nothing in these tests draws.
Host host_of(Graphics style) {
    return Host(Frontend::create(style, zorv_core::app::App::silent(), training_level()), player_art(),
                training_level(), false);
}

Host vector_host() { return host_of(Graphics::Vector); }

// Defaults to a fresh press that is not a repeat.
loopkin::WindowEvent key(int code, loopkin::ElementState state = loopkin::ElementState::Pressed,
                         bool repeat = false) {
    return loopkin::KeyboardInput{code, state, repeat};
}

// The window map stays empty, so F11 and resizes find no entry to act on.
struct Window {
    loopkin::ActiveEventLoop active;
    loopkin::UserEvent context;
    loopkin::Windows<vellum::GlCanvas> windows;

    void send(Host& host, const loopkin::WindowEvent& event) { host.input(1, event, active, context, windows); }
};

TEST(SwapRule, RefusedInEveryMatchPhaseAndDuringPractice) {
    auto app = zorv_core::app::App::silent();
    // Walks every phase value from 0 up to Credits.
    for (int p = 0; p <= static_cast<int>(Phase::Credits); ++p) {
        app.phase = static_cast<Phase>(p);
        // Swaps are refused for the phases from Talk to Continue, both included.
        const bool match = app.phase >= Phase::Talk && app.phase <= Phase::Continue;
        EXPECT_EQ(zorv::frontend::swap_allowed(app), !match) << p;
    }
    app.phase = Phase::Tutorial;
    EXPECT_TRUE(zorv::frontend::swap_allowed(app));
    // A running practice refuses the swap even in Tutorial, which is otherwise allowed.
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
    // Only the first press recorded anything, since the repeat and the release were swallowed; the
    // target is the other style of Vector.
    EXPECT_EQ(host.pending_style(), Graphics::Pixel);
    testing::internal::CaptureStderr();
    host.update(STEP);
    // The first update clears the pending style, so the refusal is printed once over the two
    // updates.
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
    // This request wins and drops the pending F9 to Pixel; it names the active style, so the swap
    // is Same and prints nothing.
    host.frontend().app().graphics_request = Graphics::Vector;  // the active style: nothing at all
    testing::internal::CaptureStderr();
    host.update(STEP);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(host.pending_style());
    EXPECT_FALSE(host.frontend().app().graphics_request);
}

// Covers F11 with no window, a swallowed F9 release, and a close request passed on to the game.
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

TEST(Frontend, APixelStartBuildsTheShellAroundTheApp) {
    auto app = zorv_core::app::App::silent();
    app.tile_size = 48.0f;
    app.player_kind = zorv_core::roster::CharacterKind::Kestri;
    Frontend frontend = Frontend::create(Graphics::Pixel, std::move(app), training_level());
    EXPECT_EQ(frontend.style(), Graphics::Pixel);
    ASSERT_NE(frontend.pixel(), nullptr);
    EXPECT_EQ(frontend.vector(), nullptr);
    // The pixel front-end sets the App's tile size to 1, from the 48 set above.
    EXPECT_EQ(frontend.app().tile_size, 1.0f);
    EXPECT_EQ(frontend.app().player_kind, zorv_core::roster::CharacterKind::Kestri);
    EXPECT_FALSE(frontend.pixel()->shell.game);
    EXPECT_EQ(frontend.pixel()->shell.time, 0.0f);
    EXPECT_EQ(frontend.pixel()->presenter.image_count(), 0u);
    // The pixel front-end steps by its own 1/60 s.
    frontend.update(1.0f);
    EXPECT_EQ(frontend.pixel()->shell.time, STEP);
    // into_app hands back the App, and what was set on it survives.
    EXPECT_EQ(std::move(frontend).into_app().player_kind, zorv_core::roster::CharacterKind::Kestri);
}

// F9 in a menu swaps both ways after the next update; the pixel presenter
// waits on the retired list and the Graphics setting follows the swap.
TEST(Host, F9InAMenuSwapsBothWaysAndRetiresThePixelPresenter) {
    Host host = host_of(Graphics::Pixel);
    host.frontend().app().phase = Phase::Title;
    Window window;
    window.send(host, key(loopkin::SCANCODE_F9));
    // Both presses record Vector, because the style changes only in update, so this is one swap.
    window.send(host, key(loopkin::SCANCODE_F9));  // twice before the update: one swap
    EXPECT_EQ(host.frontend().style(), Graphics::Pixel);
    testing::internal::CaptureStderr();
    host.update(STEP);
    EXPECT_EQ(host.frontend().style(), Graphics::Vector);
    // The pixel presenter waits here until the next render releases it.
    EXPECT_EQ(host.retired_count(), 1u);
    EXPECT_EQ(host.frontend().app().save.settings.graphics, Graphics::Vector);
    // Back in vector style, the tile size is 48 again, and the phase is unchanged.
    EXPECT_EQ(host.frontend().app().tile_size, 48.0f);
    EXPECT_EQ(host.frontend().app().phase, Phase::Title);

    window.send(host, key(loopkin::SCANCODE_F9));
    host.update(STEP);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(host.frontend().style(), Graphics::Pixel);
    EXPECT_EQ(host.retired_count(), 1u);  // the vector Game retires nothing
    EXPECT_EQ(host.frontend().app().save.settings.graphics, Graphics::Pixel);
    EXPECT_EQ(host.frontend().app().tile_size, 1.0f);
    // A swap back to pixel builds a new shell, with its time starting at 0.
    EXPECT_EQ(host.frontend().pixel()->shell.time, 0.0f);  // a new shell
}

TEST(Host, PixelSwapsAreRefusedInAMatchAndDuringAPractice) {
    Host host = host_of(Graphics::Pixel);
    Window window;
    // Paused lies within the match phases, so F9 is refused.
    host.frontend().app().phase = Phase::Paused;
    window.send(host, key(loopkin::SCANCODE_F9));
    testing::internal::CaptureStderr();
    host.update(STEP);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(zorv::window::SWAP_REFUSED) + "\n");
    EXPECT_EQ(host.frontend().style(), Graphics::Pixel);
    EXPECT_EQ(host.retired_count(), 0u);

    host.frontend().app().phase = Phase::Tutorial;
    host.frontend().app().practice.emplace(zorv_core::roster::CharacterKind::Dusko, 1.0f);
    // Even the App's own request is refused during a practice, and the refusal is printed.
    host.frontend().app().graphics_request = Graphics::Vector;  // the Graphics setting's own request
    testing::internal::CaptureStderr();
    host.update(STEP);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(zorv::window::SWAP_REFUSED) + "\n");
    EXPECT_EQ(host.frontend().style(), Graphics::Pixel);
}

TEST(Host, PixelWindowEventsReachTheApp) {
    Host host = host_of(Graphics::Pixel);
    Window window;
    auto& app = host.frontend().app();
    // Scancode 13 is the J key, which attacks.
    const int j = 13;  // the J key: attack
    const auto attack = control_scheme::key::from(j);
    window.send(host, key(j));
    EXPECT_TRUE(app.hardware.key(attack));
    window.send(host, key(j, loopkin::ElementState::Released));
    EXPECT_FALSE(app.hardware.key(attack));
    // A held key's repeats pass as presses.
    window.send(host, key(j, loopkin::ElementState::Pressed, true));
    // Repeats arrive as Pressed, so the key reads as held.
    EXPECT_TRUE(app.hardware.key(attack));
    // Losing the focus lets go of every key; a key without a code and the
    // pointer do nothing.
    window.send(host, loopkin::Focused{false});
    // Focus loss lets go of every held key through release_keys.
    EXPECT_FALSE(app.hardware.key(attack));
    window.send(host, loopkin::KeyboardInput{std::nullopt, loopkin::ElementState::Pressed, false});
    window.send(host, loopkin::MouseInput{loopkin::MouseButton::Left, loopkin::ElementState::Pressed});
    // Pointer input never reaches the pixel App.
    EXPECT_FALSE(app.pointer_clicked);
    EXPECT_FALSE(window.active.exiting());
    // The App's quit ends the loop after the next event.
    app.quit = true;
    window.send(host, loopkin::Focused{true});
    // Quit is applied after the focus event, and the loop is asked to exit.
    EXPECT_TRUE(window.active.exiting());
}

}  // namespace
