#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "melodrix/song/arpeggio.hpp"
#include "melodrix/track/format/values.hpp"

// Token readers shared by note options and sound directives.
namespace melodrix::track::format::clips {

// Reads "o1 o2 ... rate r": `first` is the token after the "arpeggio"
// keyword; the remaining offsets and the rate come from `tokens`, which is
// left just after the rate.
Result<song::Arpeggio> parse_arpeggio(std::string_view first, Tokens& tokens, std::size_t line);

// Reads a double-quoted text that may span tokens: `first` is the first
// token without its opening quote; tokens are joined by one space until one
// ends with '"', which is dropped. No escapes.
Result<std::string> read_quoted(std::string_view first, Tokens& tokens, std::size_t line);

}  // namespace melodrix::track::format::clips
