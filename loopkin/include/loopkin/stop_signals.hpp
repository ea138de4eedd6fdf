#pragma once

#include <chrono>

// Requests to stop from outside the window: Ctrl-C in the console that
// started the program (SIGINT) and SIGTERM from `timeout`, a service manager
// or a desktop's logout. The loop takes them between its steps and ends the
// way it does when the window is closed.
namespace loopkin::stop_signals {

// How long the loop has to end the program after a stop signal. The main
// thread can be busy for longer (opening the window or building the first
// frames on a software renderer takes seconds on a loaded machine); the
// program then ends at once, with exit code 0 and one line on standard error.
// Nothing is written on the way out, and the settings file is replaced whole
// or not at all (a save still being written is removed), so ending there
// loses nothing.
inline constexpr std::chrono::milliseconds GRACE{750};

// Catches SIGINT and SIGTERM from now on; each sets the request and starts
// the grace. A signal that was ignored when the program started (a
// background job of a script) stays ignored. The first signal caught gives
// both back to their default action, so a second one ends the program at
// once. Later calls change nothing.
void install();

// Whether a stop signal was caught. Safe to ask from any thread.
bool requested();

}  // namespace loopkin::stop_signals
