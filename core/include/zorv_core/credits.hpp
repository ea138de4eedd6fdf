#pragma once

#include <array>
#include <string_view>

// The rolling credits both graphics styles show under the title logo.
namespace zorv_core::credits {

// One credit line; an empty text is a gap, headings stand out.
struct Line {
  std::string_view text;
  bool heading = false;
};

inline constexpr std::array<Line, 13> LINES{{
    {""},
    {"A fan homage to Brastovy"},
    {""},
    {"Design and code", true},
    {"Velmaro"},
    {""},
    {"Engine", true},
    {"loopkin, vellum, hullcast"},
    {"tessary, melodrix, glimmer"},
    {""},
    {"Fonts", true},
    {"Titan One, Varela Round, Comic Neue (SIL OFL 1.1)"},
    {"Thanks for playing"},
}};

}  // namespace zorv_core::credits
