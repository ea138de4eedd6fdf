/*
 * Gives the embedded library text and picks one of sixteen embedded layouts by world and area.
 */
#include <array>

#include "embedded/compose_dunes_arena.hpp"
#include "embedded/compose_dunes_ramps.hpp"
#include "embedded/compose_dunes_steps.hpp"
#include "embedded/compose_dunes_tunnel.hpp"
#include "embedded/compose_ember_causeway.hpp"
#include "embedded/compose_ember_gate.hpp"
#include "embedded/compose_ember_keep.hpp"
#include "embedded/compose_ember_throne.hpp"
#include "embedded/compose_forest_arena.hpp"
#include "embedded/compose_forest_canopy.hpp"
#include "embedded/compose_forest_island.hpp"
#include "embedded/compose_forest_meadow.hpp"
#include "embedded/compose_library.hpp"
#include "embedded/compose_sky_arena.hpp"
#include "embedded/compose_sky_skyline.hpp"
#include "embedded/compose_sky_summit.hpp"
#include "embedded/compose_sky_tower.hpp"
#include "zorv_core/compose.hpp"

namespace zorv_core::compose {

std::string_view library_text() { return embedded::compose_library(); }

std::string_view area_layout(std::size_t world, std::size_t area) {
  using Text = std::string_view (*)();
  // Worlds forest, sky, dunes, ember; areas arena, big map, boss, run track.
  static constexpr std::array<std::array<Text, 4>, 4> texts{{
      {embedded::compose_forest_arena, embedded::compose_forest_island,
       embedded::compose_forest_canopy, embedded::compose_forest_meadow},
      {embedded::compose_sky_arena, embedded::compose_sky_tower, embedded::compose_sky_summit,
       embedded::compose_sky_skyline},
      {embedded::compose_dunes_arena, embedded::compose_dunes_ramps,
       embedded::compose_dunes_steps, embedded::compose_dunes_tunnel},
      {embedded::compose_ember_gate, embedded::compose_ember_keep,
       embedded::compose_ember_throne, embedded::compose_ember_causeway},
  }};
  // Both indices wrap modulo 4, so any value picks an entry: world 5 and area 6 give row 1, column
  // 2, the sky summit layout.
  return texts[world % 4][area % 4]();
}

}  // namespace zorv_core::compose
