/*
 * Builds levels from text or from an area definition, both sized with fighter::SIZE, so the level
 * geometry matches the vector fighters' bodies.
 */
#include "zorv_vector/level.hpp"

#include "zorv_core/world/levels.hpp"
#include "zorv_vector/fighter.hpp"

namespace zorv_vector::level {

zorv_core::level::Level parse(std::string_view text) { return zorv_core::level::Level::parse(text, fighter::SIZE); }

zorv_core::level::Level AreaLevel::level(const zorv_core::world::AreaDef& area) {
  return zorv_core::world::build_level(area, fighter::SIZE);
}

}  // namespace zorv_vector::level
