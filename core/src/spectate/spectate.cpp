/*
 * Keeps a running tally of watched rounds. Each recorded round adds a win to one side and adds
 * that round's clock to the total time. It also keeps each side's best combo, and it reports when
 * that side reaches the target win count. The target cycles through 1..MAX_TARGET, and clearing
 * resets the tallies and the camera but keeps the target and rounds_watched.
 */
#include "zorv_core/spectate.hpp"

#include <algorithm>

#include "scalars/math.hpp"

namespace zorv_core::spectate {

bool Spectate::record_round(const Round& round, bool other) {
  const std::size_t side = other ? 1 : 0;
  // The counters saturate instead of wrapping, so a long session never resets a side to zero wins.
  if (wins[side] < UINT8_MAX) ++wins[side];
  if (rounds_watched < UINT32_MAX) ++rounds_watched;
  time += round.match_clock;
  for (std::size_t k = 0; k < 2; ++k) best_combo[k] = std::max(best_combo[k], round.best_combo[k]);
  return wins[side] >= target;
}

void Spectate::cycle_rounds(int delta) {
  // Wraps to a non-negative index whatever the sign of the step.
  const int index = scalars::rem_euclid(static_cast<int>(target) - 1 + delta % MAX_TARGET, int{MAX_TARGET});
  // With MAX_TARGET of 5, a target of 1 and a delta of -1 give index 4, so the target becomes 5.
  target = static_cast<std::uint8_t>(index + 1);
}

void Spectate::clear_rounds() {
  best_combo = {};
  time = 0.0f;
  wins = {};
  camera = 0;
}

}  // namespace zorv_core::spectate
