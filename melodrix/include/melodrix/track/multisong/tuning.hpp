#pragma once

#include <cstdint>
#include <optional>

#include "melodrix/song/tuning.hpp"

namespace melodrix::track::multisong::tuning {

// The number of steps when the tuning divides the octave into n >= 2 equal
// steps (each ratio within a relative 1e-5 of 2^(i/n)), none otherwise.
std::optional<std::uint32_t> equal_steps(const song::Tuning& tuning);

}  // namespace melodrix::track::multisong::tuning
