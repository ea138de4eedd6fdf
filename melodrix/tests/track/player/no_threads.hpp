#pragma once

// Threads that cannot start, for tests: a death-test child whose address
// space has no room left for another thread's stack.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace player_test {

// Call at the start of a test whose death-test child must be unable to start
// threads: the child runs as a fresh process that keeps no stacks of ended
// threads for reuse, so every new thread needs fresh address space.
inline void fresh_children_without_stack_cache() {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("GLIBC_TUNABLES", "glibc.pthread.stack_cache_size=0", 1);
}

// In the child: from here on a new thread's stack does not fit, while the
// calling thread keeps a little room for its own allocations.
inline void leave_no_room_for_threads() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 20);
  setrlimit(RLIMIT_AS, &limit);
}

}  // namespace player_test
