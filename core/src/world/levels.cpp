/*
 * Parses an area's map text, or its fallback, into a level at the given tile size.
 */
#include "zorv_core/world/levels.hpp"

#include <string>

namespace zorv_core::world {

level::Level build_level(const AreaDef& area, float tile) {
  const std::string text = area.map_or_fallback();
  return level::Level::parse(text, tile);
}

}  // namespace zorv_core::world
