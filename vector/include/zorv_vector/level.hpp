#pragma once

#include <string_view>

#include "zorv_core/level/level.hpp"
#include "zorv_core/world.hpp"

// Levels as the vector style builds them: at the tile size of 48.
namespace zorv_vector::level {

// The level of a level text at tile size 48.
zorv_core::level::Level parse(std::string_view text);

// An area's level at tile size 48; an area whose layout does not compile
// gives the fallback room, with its message on standard error.
struct AreaLevel {
  static zorv_core::level::Level level(const zorv_core::world::AreaDef& area);
};

}  // namespace zorv_vector::level
