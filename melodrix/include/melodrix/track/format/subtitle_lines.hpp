#pragma once

#include <cstddef>
#include <string_view>

#include "melodrix/song/subtitle.hpp"
#include "melodrix/track/format/values.hpp"

namespace melodrix::track::format {

// "<beat> <text>": the first word is the beat, the trimmed rest the text
// (inner blanks kept; empty for a single word).
Result<song::Subtitle> parse_subtitle_line(std::string_view line, std::size_t number);

}  // namespace melodrix::track::format
