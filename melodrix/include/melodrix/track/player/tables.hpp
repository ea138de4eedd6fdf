#pragma once

#include <cstddef>
#include <vector>

// The pulse table of harmonics that have a duty.
namespace melodrix::track::player {

// n entries: +1 while i/n is below the width, -1 after.
std::vector<float> pulse_table(float width, std::size_t n);

}  // namespace melodrix::track::player
