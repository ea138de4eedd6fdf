#pragma once

#include <cstdint>
#include <optional>

#include "tessary/tile_map.hpp"

namespace zorv_core::level {

// The tile kinds of a level's tile layer. The numeric order matters: tile
// runs compare the stored value.
enum class Tile : std::uint8_t {
  Block = 0,      // '#': solid block
  Platform = 1,   // '=': one-way platform, solid from above only
  SlopeUp = 2,    // '/': rising to the right, filling the cell's lower right half
  SlopeDown = 3,  // '\': falling to the right, filling the cell's lower left half
  Breakable = 4,  // 'B': breakable block; its collision and state belong to the stage
};

// The tile a level-text character stands for; every character other than
// '#', '=', '/', '\' and 'B' is air for the tile layer.
constexpr std::optional<Tile> tile_for(char32_t c) {
  switch (c) {
    case U'#': return Tile::Block;
    case U'=': return Tile::Platform;
    case U'/': return Tile::SlopeUp;
    case U'\\': return Tile::SlopeDown;
    case U'B': return Tile::Breakable;
    default: return std::nullopt;
  }
}

// The tile layer of a level.
using TileMap = tessary::TileMap<Tile>;

}  // namespace zorv_core::level
