#pragma once

#include <chrono>
#include <concepts>

namespace loopkin {

using Instant = std::chrono::steady_clock::time_point;

// Where the shell reads the time and sleeps: the monotonic clock in the
// program, a clock that only moves when told in tests.
template <class C>
concept Clock = requires(C& clock, std::chrono::nanoseconds duration) {
    { clock.now() } -> std::same_as<Instant>;
    clock.sleep_for(duration);
};

struct SteadyClock {
    Instant now() const { return std::chrono::steady_clock::now(); }
    void sleep_for(std::chrono::nanoseconds duration) const;
};

}  // namespace loopkin
