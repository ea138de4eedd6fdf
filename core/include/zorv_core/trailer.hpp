#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "zorv_core/audio/library.hpp"

// Helpers for the capture tools that cut trailers from scripted play.
namespace zorv_core::trailer {

// The music of a capture frame by frame, grouped into runs: each maximal run
// of equal neighbouring themes becomes one (theme, length) pair, in order.
std::vector<std::pair<audio::library::MusicTheme, std::size_t>> theme_runs(
    std::span<const audio::library::MusicTheme> themes);

}  // namespace zorv_core::trailer
