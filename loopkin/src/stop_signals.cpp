#include "loopkin/stop_signals.hpp"

#include <unistd.h>

#include <string_view>

#include "scalars/stop_signals.hpp"

namespace loopkin::stop_signals {

namespace {

// Closing the window ends the game with 0; a stop signal ends it the same.
int still_busy(int) {
    constexpr std::string_view line = "stop signal: still busy after 750 ms, ending at once\n";
    static_assert(GRACE.count() == 750);
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
    return 0;
}

}  // namespace

void install() { scalars::stop_signals::install(GRACE, still_busy); }

bool requested() { return scalars::stop_signals::requested(); }

}  // namespace loopkin::stop_signals
