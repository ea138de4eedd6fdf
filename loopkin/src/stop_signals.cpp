#include "loopkin/stop_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace loopkin::stop_signals {

namespace {

// Set inside the signal handler, which may run on any thread: a lock-free
// atomic is safe there and seen by the main thread.
std::atomic<bool> caught{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The handler wakes the watch through this pipe: a write is one of the few
// calls a signal handler may make.
int wake[2] = {-1, -1};

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM};

void set_action(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts on other threads carry on.
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

// Only async-signal-safe work here: an atomic store, sigaction and write.
void on_stop_signal(int) {
    const int saved_errno = errno;
    caught.store(true);
    for (const int s : STOP_SIGNALS) set_action(s, SIG_DFL);
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(wake[1], &byte, 1);
    errno = saved_errno;
}

// Waits for a stop signal, then gives the loop its grace to end the program;
// when the program still runs, it ends it.
void watch() {
    char byte = 0;
    while (read(wake[0], &byte, 1) < 0 && errno == EINTR) {
    }
    std::this_thread::sleep_for(GRACE);
    constexpr std::string_view line = "stop signal: still busy after 750 ms, ending at once\n";
    static_assert(GRACE.count() == 750);
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
    std::_Exit(0);
}

}  // namespace

void install() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    // Without the pipe the loop still ends the program; only the grace is lost.
    if (pipe2(wake, O_CLOEXEC) == 0) std::thread(watch).detach();
    for (const int s : STOP_SIGNALS) {
        struct sigaction current {};
        if (sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        set_action(s, on_stop_signal);
    }
}

bool requested() { return caught.load(); }

}  // namespace loopkin::stop_signals
