/*
 * Run-length encodes a theme list into (theme, count) pairs, merging only adjacent equal themes,
 * so [A, A, B, A] gives [(A,2), (B,1), (A,1)].
 */
#include "zorv_core/trailer.hpp"

namespace zorv_core::trailer {

std::vector<std::pair<audio::library::MusicTheme, std::size_t>> theme_runs(
    std::span<const audio::library::MusicTheme> themes) {
  std::vector<std::pair<audio::library::MusicTheme, std::size_t>> runs;
  for (const auto theme : themes) {
    if (!runs.empty() && runs.back().first == theme) {
      ++runs.back().second;
    } else {
      runs.emplace_back(theme, 1);
    }
  }
  return runs;
}

}  // namespace zorv_core::trailer
