/*
 * Builds a square-wave table of n samples: 1 while i/n is below width and -1 after it, so width
 * 0.5 with n 4 gives 1, 1, -1, -1.
 */
#include "melodrix/track/player/tables.hpp"

namespace melodrix::track::player {

std::vector<float> pulse_table(float width, std::size_t n) {
  std::vector<float> table(n);
  for (std::size_t i = 0; i < n; ++i) {
    table[i] = static_cast<float>(i) / static_cast<float>(n) < width ? 1.0f : -1.0f;
  }
  return table;
}

}  // namespace melodrix::track::player
