/*
 * Starts the game and runs it until its window closes. It loads the player's art, builds the demo
 * level, and builds the App from the platform save store and audio. It then wraps the App in a
 * Frontend whose style is the one from the command line, or else the saved Graphics setting. A
 * window Host takes all of these, and the event loop drives it at a fixed update rate. Each
 * failure before the loop prints one error line and returns 1.
 */
#include "zorv/play.hpp"

#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "loopkin/event_loop.hpp"
#include "loopkin/shell.hpp"
#include "loopkin/stop_signals.hpp"
#include "zorv/frontend.hpp"
#include "zorv/window.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/audio.hpp"
#include "zorv_core/save.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/view.hpp"

namespace zorv::play {

namespace {

// The fixed rate handed to loopkin::run, in updates per second.
constexpr std::uint64_t UPDATES_PER_SECOND = 60;

}  // namespace

// Loads the command line's sheet and map together with the second costume's pair. A load error is
// printed and gives nullopt, while each text in view->texts is only a warning, and the view is
// still returned.
std::optional<zorv_pixel::view::View> load_player_art(const zorv::cli::Options& options) {
    const auto costume = zorv::cli::second_costume();
    auto view = zorv_pixel::view::View::load(options.sheet, options.map, costume.sheet, costume.map);
    if (!view) {
        std::cerr << "error: " << view.error().message() << '\n';
        return std::nullopt;
    }
    for (const auto& warning : view->texts) {
        std::cerr << "warning: " << warning << "; affected states are drawn as rectangles\n";
    }
    return std::move(*view);
}

int run(const zorv::cli::Options& options) {
    // Ctrl-C and SIGTERM end the game as closing its window does, also when
    // they come during the start.
    loopkin::stop_signals::install();
    auto view = load_player_art(options);
    if (!view) return 1;
    auto level = zorv_pixel::level::Level::demo();
    if (!level) {
        std::cerr << "error: " << level.error().message() << '\n';
        return 1;
    }
    auto store = zorv_core::save::Store::platform();
    zorv_core::audio::Audio audio;
    zorv_core::app::App app(std::move(store), std::move(audio));
    app.enable_gamepads();
    // An explicit --style wins; without one, the saved Graphics setting picks the front-end.
    const auto style = options.style.value_or(app.save.settings.graphics);
    // The App is moved into the frontend here, so from now on it is reached only through the
    // frontend.
    auto frontend = zorv::frontend::Frontend::create(style, std::move(app), *level);
    std::cout << zorv::cli::CONTROLS_SUMMARY << '\n' << std::flush;

    auto event_loop = loopkin::EventLoop::create();
    if (!event_loop) {
        std::cerr << "error: " << event_loop.error().message() << '\n';
        return 1;
    }
    zorv::window::Host host(std::move(frontend), std::move(*view), std::move(*level), options.cpu);
    // The Host, loop and rate go in, together with the function that opens the windows once the
    // loop is active.
    const auto end = loopkin::run(std::move(host), std::move(*event_loop), UPDATES_PER_SECOND,
                                  zorv::window::create_windows);
    // Without a window the game could not be shown: the reason is already
    // on standard error.
    return end == loopkin::RunEnd::Exited ? 0 : 1;
}

}  // namespace zorv::play
