/*
 * Writes the message and a newline to standard error, flushes, then aborts.
 */
#include "scalars/stop.hpp"

#include <cstdio>
#include <cstdlib>

namespace scalars {

void stop(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
  // Flushed first, since abort need not flush streams before ending.
  std::fflush(stderr);
  std::abort();
}

}  // namespace scalars
