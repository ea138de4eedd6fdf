#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "zorv_core/compose.hpp"
#include "zorv_core/world/theme.hpp"

// The world table: four worlds of four areas each, fixed at build time. Each
// area is a layout text that compiles to its level text; an area whose
// layout does not compile is reported and replaced by a small fixed box.
namespace zorv_core::world {

enum class AreaKind : std::uint8_t {
  Arena = 0,  // a compact fight zone at the core of a world-wide map
  World = 1,  // a big traversal map, 120 rows high, with a 320-wide core
  Boss = 2,   // the world's boss area; the boss theme plays here
  Run = 3,    // a running track: a 640-wide core, no wings
};

// The label the menus show for a kind: "Fight zone", "Big map", ...
std::string_view label(AreaKind kind);

// A closed 10 x 4 box with spawn 1 in column 2 and spawn 2 in column 7 of
// the third row: what an area becomes when its layout does not compile.
inline constexpr std::string_view FALLBACK_MAP =
    "##########\n"
    "#........#\n"
    "#.1....2.#\n"
    "##########";

// One area, constant.
struct AreaDef {
  std::string_view name;    // display name
  std::string_view path;    // the layout file's name, for the build message
  std::string_view layout;  // the layout text
  AreaKind kind = AreaKind::Arena;

  // The chunk library and the layout compiled: the level text or the error.
  std::expected<std::string, compose::WorldError> map() const;

  // The compiled level text; on an error, prints "Error: cannot build
  // {path}: {message}" on standard error and gives FALLBACK_MAP.
  std::string map_or_fallback() const;
};

// A reference to one area by indices; each is taken modulo 4 when used.
struct AreaRef {
  std::size_t world = 0;
  std::size_t area = 0;

  // "AreaRef { world: 1, area: 2 }", for diagnostic lines.
  std::string debug() const;

  friend bool operator==(const AreaRef&, const AreaRef&) = default;
};

// One world of the table.
struct World {
  std::array<AreaDef, 4> areas;  // arena, big map, boss area, run track
  std::string_view key;          // the world's word in the progress file
  std::string_view name;
  std::string_view description;
  theme::WorldTheme theme;
};

// The chunk library compiled before every layout.
extern const std::string_view SHARED_CHUNKS;

// The four worlds: forest, sky, dunes, ember. The layout texts are data
// compiled into the program, so the table is set up when the program
// starts; no initialiser of another static object may read it.
extern const std::array<World, 4> WORLDS;

// The area an AreaRef names, each index taken modulo 4.
const AreaDef& area(AreaRef ref);

}  // namespace zorv_core::world
