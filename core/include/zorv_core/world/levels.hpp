#pragma once

#include "zorv_core/level/level.hpp"
#include "zorv_core/world.hpp"

// Turning the areas of the world table into playable levels.
namespace zorv_core::world {

// The area's level at `tile` world units per tile (48 for the vector style):
// its compiled layout, or the fallback box after the build error has been
// printed once on standard error. Never fails.
level::Level build_level(const AreaDef& area, float tile);

}  // namespace zorv_core::world
