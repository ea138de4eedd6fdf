#include "loopkin/stop_signals.hpp"

#include <signal.h>

#include <atomic>

namespace loopkin::stop_signals {

namespace {

// Set inside the signal handler, which may run on any thread: a lock-free
// atomic is safe there and seen by the main thread.
std::atomic<bool> caught{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM};

void set_action(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts on other threads carry on.
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

// Only async-signal-safe work here: an atomic store and sigaction.
void on_stop_signal(int) {
    caught.store(true);
    for (const int s : STOP_SIGNALS) set_action(s, SIG_DFL);
}

}  // namespace

void install() {
    for (const int s : STOP_SIGNALS) {
        struct sigaction current {};
        if (sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        set_action(s, on_stop_signal);
    }
}

bool requested() { return caught.load(); }

}  // namespace loopkin::stop_signals
