/*
 * Sleeps the calling thread for the given duration, for SteadyClock.
 */
#include "loopkin/clock.hpp"

#include <thread>

namespace loopkin {

void SteadyClock::sleep_for(std::chrono::nanoseconds duration) const { std::this_thread::sleep_for(duration); }

}  // namespace loopkin
