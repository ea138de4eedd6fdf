#pragma once

// Requests to stop from outside the window: Ctrl-C in the console that
// started the program (SIGINT) and SIGTERM from `timeout`, a service manager
// or a desktop's logout. The loop takes them between its steps and ends the
// way it does when the window is closed.
namespace loopkin::stop_signals {

// Catches SIGINT and SIGTERM from now on; each sets the request. A signal
// that was ignored when the program started (a background job of a script)
// stays ignored. The first signal caught gives both back to their default
// action, so a second one ends a program whose way out hangs.
void install();

// Whether a stop signal was caught. Safe to ask from any thread.
bool requested();

}  // namespace loopkin::stop_signals
