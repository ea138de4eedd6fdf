#pragma once

#include <cstddef>
#include <string_view>

#include "melodrix/song/tuning.hpp"
#include "melodrix/track/format/values.hpp"

namespace melodrix::track::format {

// Applies one trimmed line of a tuning entry: "equal n" replaces the whole
// tuning (n at most Tuning::MAX_EQUAL_STEPS), "period r" sets the period,
// any other line appends each of its tokens as a ratio.
Result<void> apply_tuning_line(song::Tuning& tuning, std::string_view line, std::size_t number);

// An empty list becomes the single ratio 1; a first ratio other than 0 and 1
// divides every ratio.
void normalize_tuning(song::Tuning& tuning);

}  // namespace melodrix::track::format
