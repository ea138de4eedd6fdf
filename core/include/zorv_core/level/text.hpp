#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hullcast/convex.hpp"

// The vocabulary of a level text and the geometry of its cells.
//
// A level text is a grid of characters, one row per line. Cell (column c,
// row r) covers x from c * tile to (c + 1) * tile and y from r * tile to
// (r + 1) * tile, in the caller's world units; y grows downward.
namespace zorv_core::level::text {

// Tile layer characters (see `tile_for`).
inline constexpr char32_t BLOCK = U'#';
inline constexpr char32_t PLATFORM = U'=';
inline constexpr char32_t SLOPE_UP = U'/';
inline constexpr char32_t SLOPE_DOWN = U'\\';
inline constexpr char32_t BREAKABLE = U'B';

// Marker characters: a pickup spot, and spawn points '1' to '4'.
inline constexpr char32_t PICKUP = U'*';

// Hazard characters.
inline constexpr char32_t SPIKES_UP = U'^';    // spikes on the floor
inline constexpr char32_t SPIKES_DOWN = U'v';  // spikes hanging from the ceiling
inline constexpr char32_t KILL_ZONE = U'!';    // lava or void

// Stage characters: springboards, lifts and the rails they run on.
inline constexpr char32_t SPRING = U'S';
inline constexpr char32_t LIFT = U'M';
inline constexpr char32_t RAIL = U':';

// The spawn point a character marks: '1' to '4' give 0 to 3.
constexpr std::optional<std::size_t> spawn_index(char32_t c) {
  if (c >= U'1' && c <= U'4') return static_cast<std::size_t>(c - U'1');
  return std::nullopt;
}

// The part of a cell a hazard fills, as fractions of the cell's height
// measured from its top.
struct Band {
  float top = 0.0f;
  float bottom = 0.0f;
};

inline constexpr Band SPIKES_UP_BAND{0.55f, 1.0f};
inline constexpr Band SPIKES_DOWN_BAND{0.0f, 0.45f};
// The lower 60 %: the top is 1 - 0.6 taken in single precision.
inline constexpr Band KILL_ZONE_BAND{0.39999998f, 1.0f};

// The text's lines, each as its list of characters (Unicode scalar values):
// cut at '\n', one '\r' before it dropped, no empty last line; empty lines
// in between are rows.
std::vector<std::u32string> rows(std::string_view text);

// The bottom centre of a cell, where a pickup or a spawned fighter stands on
// the tile below: ((column + 0.5) * tile, (row + 1) * tile).
hullcast::Vec bottom_centre(std::int32_t column, std::int32_t row, float tile);

// The whole cell as a shape of radius 0 with the corners top-left, top-right,
// bottom-right, bottom-left (clockwise on screen).
hullcast::Convex cell_square(std::int32_t column, std::int32_t row, float tile);

}  // namespace zorv_core::level::text
