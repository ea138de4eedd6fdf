/*
 * Defines the four worlds, each with four areas, and turns an area's layout into map text. Areas
 * are found through an AreaRef. Their text is composed on demand from the shared chunk library,
 * and a failed compose falls back to a fixed map after one stderr line.
 */
#include <cstdio>
#include <utility>

#include "zorv_core/world.hpp"

namespace zorv_core::world {

namespace {

AreaDef def(std::string_view name, std::string_view path, std::size_t world, std::size_t area,
            AreaKind kind) {
  return {name, path, compose::area_layout(world, area), kind};
}

// Every world lists its areas in the same order of kinds, Arena, World, Boss, Run, and each area's
// layout index matches its position.
std::array<AreaDef, 4> areas_of(std::size_t world, std::array<std::string_view, 4> names,
                                 std::array<std::string_view, 4> paths) {
  return {
      def(names[0], paths[0], world, 0, AreaKind::Arena),
      def(names[1], paths[1], world, 1, AreaKind::World),
      def(names[2], paths[2], world, 2, AreaKind::Boss),
      def(names[3], paths[3], world, 3, AreaKind::Run),
  };
}

}  // namespace

std::string_view label(AreaKind kind) {
  switch (kind) {
    case AreaKind::Arena:
      return "Fight zone";
    case AreaKind::World:
      return "Big map";
    case AreaKind::Boss:
      return "Boss arena";
    case AreaKind::Run:
      return "Run track";
  }
  // Reached only for a value outside the four kinds.
  return "";
}

std::expected<std::string, compose::WorldError> AreaDef::map() const {
  return compose::compose(SHARED_CHUNKS, layout);
}

// Callers always get map text: on a compose error one line naming the path and the error goes to
// stderr, and the fixed fallback map is returned instead.
std::string AreaDef::map_or_fallback() const {
  auto text = map();
  if (text) return std::move(*text);
  std::string line = "Error: cannot build ";
  line.append(path);
  line += ": ";
  line += text.error().message();
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  return std::string(FALLBACK_MAP);
}

std::string AreaRef::debug() const {
  return "AreaRef { world: " + std::to_string(world) + ", area: " + std::to_string(area) + " }";
}

const std::string_view SHARED_CHUNKS = compose::library_text();

// World index, areas_of's world argument and the theme index agree for each entry.
const std::array<World, 4> WORLDS{{
    {areas_of(0, {"Island Arena", "Forest Island", "Canopy Clearing", "Meadow Mile"},
              {"assets/worlds/forest/arena.txt", "assets/worlds/forest/island.txt",
               "assets/worlds/forest/canopy.txt", "assets/worlds/forest/meadow.txt"}),
     "forest", "Forest Island", "Green hills, palm groves and a sky route between two shafts",
     theme::WORLD_THEMES[0]},
    {areas_of(1, {"Tower Arena", "Sky Tower", "Summit", "Skyline Run"},
              {"assets/worlds/sky/arena.txt", "assets/worlds/sky/tower.txt",
               "assets/worlds/sky/summit.txt", "assets/worlds/sky/skyline.txt"}),
     "sky", "Sky Tower", "Night peaks and tall walls to run up and fight around",
     theme::WORLD_THEMES[1]},
    {areas_of(2, {"Ramp Arena", "Dune Ramps", "Pyramid Steps", "Sandstone Tunnel"},
              {"assets/worlds/dunes/arena.txt", "assets/worlds/dunes/ramps.txt",
               "assets/worlds/dunes/steps.txt", "assets/worlds/dunes/tunnel.txt"}),
     "dunes", "Dune Ramps", "A sunset desert of slopes and ramps that reward speed",
     theme::WORLD_THEMES[2]},
    {areas_of(3, {"Ember Gate", "Lava Keep", "Magma Throne", "Basalt Causeway"},
              {"assets/worlds/ember/gate.txt", "assets/worlds/ember/keep.txt",
               "assets/worlds/ember/throne.txt", "assets/worlds/ember/causeway.txt"}),
     "ember", "Ember Fortress", "A volcanic keep where the floor burns, so the fight moves up",
     theme::WORLD_THEMES[3]},
}};

// Out-of-range refs wrap rather than fail: {5, 6} reads world 1, area 2, Summit.
const AreaDef& area(AreaRef ref) { return WORLDS[ref.world % 4].areas[ref.area % 4]; }

}  // namespace zorv_core::world
