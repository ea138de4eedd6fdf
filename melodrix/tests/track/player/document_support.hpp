#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "melodrix/track/multisong/sections.hpp"

namespace player_test {

// A track document parsed from test text; a parse failure ends the test
// program with its message, since every fixture text is meant to parse.
inline melodrix::track::multisong::TrackDocument document(std::string_view text) {
  auto parsed = melodrix::track::multisong::TrackDocument::parse_with(text, false);
  if (!parsed) {
    std::cerr << "fixture does not parse: " << parsed.error().message() << "\n";
    std::abort();
  }
  return std::move(*parsed);
}

}  // namespace player_test
