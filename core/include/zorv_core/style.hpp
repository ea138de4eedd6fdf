#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace zorv_core::style {

// The landscape look of the fights. Auto keeps each world's own theme;
// Grass to Castle are the four worlds' looks in world order, Snow to Space
// the extra landscape looks in their order.
enum class Style : std::uint8_t {
  Auto,
  Grass,
  NightPeaks,
  Desert,
  Castle,
  Snow,
  Beach,
  Haunted,
  Jungle,
  Factory,
  Space,
};

inline constexpr std::array<std::string_view, 11> STYLE_WORDS{
    "auto", "grass", "night-peaks", "desert", "castle", "snow",
    "beach", "haunted", "jungle", "factory", "space",
};

// The settings words of every value, in index order (the options `Choice`).
constexpr std::span<const std::string_view> choice_words(Style) { return STYLE_WORDS; }
constexpr Style choice_default(Style) { return Style::Auto; }

}  // namespace zorv_core::style
