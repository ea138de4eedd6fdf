#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>

// How much slower than an idle machine this one runs a busy process right
// now: for process tests that allow a program a time to react, so that they
// allow it more on a machine loaded by other work (a parallel test run,
// another build) instead of failing there.
namespace zorv_testing {

namespace detail {

inline std::chrono::nanoseconds thread_cpu_time() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace detail

// Wall time over processor time of a busy loop that runs for `work` of
// processor time: about 1 on an idle machine, about 2.5 where every core has
// 2.5 busy processes. Never below 1.
inline double slowdown(std::chrono::milliseconds work = std::chrono::milliseconds(100)) {
  const auto wall_start = std::chrono::steady_clock::now();
  const auto cpu_start = detail::thread_cpu_time();
  volatile unsigned long spin = 0;
  while (detail::thread_cpu_time() - cpu_start < work) {
    for (int i = 0; i < 10000; ++i) spin = spin + 1;
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall_start;
  const std::chrono::duration<double> cpu = detail::thread_cpu_time() - cpu_start;
  return std::max(1.0, wall.count() / cpu.count());
}

}  // namespace zorv_testing
