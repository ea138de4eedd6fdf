#pragma once

#include <cstddef>
#include <string>

#include "zorv_core/level/level.hpp"

// The practice arena of How to Play: one fixed room with thick side walls, a
// floor, a tall and a lower wall for wall runs, and six thin platforms.
namespace zorv_core::tutorial::arena {

inline constexpr std::size_t COLUMNS = 96;
inline constexpr std::size_t ROWS = 30;

// The arena's level text: 30 rows of 96 characters joined by line feeds,
// without a line feed after the last row. The player spawns at "1".
std::string layout();

// The arena built at a tile size.
level::Level level(float tile);

}  // namespace zorv_core::tutorial::arena
