#pragma once

#include <chrono>

// Requests to stop from outside the program: Ctrl-C in the console that
// started it (SIGINT) and SIGTERM from `timeout`, a service manager or a
// desktop's logout. The program takes them between its steps and ends in its
// own way; when it is busy for longer than its grace, a watch thread ends it.
namespace scalars::stop_signals {

// What a program says and returns when it is still busy at the end of the
// grace: called on the watch thread with the signal's number, after every
// unfinished file replacement was removed (scalars::file); the program then
// ends at once with the exit code it returns.
using Late = int (*)(int signal_number);

// Catches SIGINT and SIGTERM from now on; each sets the request and starts
// the grace. A signal that was ignored when the program started (a
// background job of a script) stays ignored. The first signal caught gives
// both back to their default action, so a second one ends the program at
// once. Later calls change nothing.
void install(std::chrono::milliseconds grace, Late late);

// Whether a stop signal was caught. Safe to ask from any thread.
bool requested();

// For a program that writes pictures one by one (a capture tool): a stop
// signal ends it between two pictures, or after the grace, with "stopped by
// SIGINT: N pictures written" on standard error and exit code
// 128 + the signal's number (130 for SIGINT, 143 for SIGTERM, as a shell
// reports it); a picture being written at that moment is left out
// whole.
namespace pictures {

inline constexpr std::chrono::milliseconds GRACE{750};

// Installs the stop signals with this ending.
void install();
// One more picture written.
void count_one();
// Says the line and gives the exit code, for a program that saw
// requested() between two pictures.
int finish();

}  // namespace pictures

}  // namespace scalars::stop_signals
