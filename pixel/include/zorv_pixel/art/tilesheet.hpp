#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/art/tiles.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/sprite.hpp"

// The classic tile sheets: which 16 x 16 cell of which sheet stands for a
// tile of the four world looks, cut once per thread and kept.
namespace zorv_pixel::art::tilesheet {

using color::Rgb;
using raster::Sprite;
using tiles::Autotile;
using tiles::TileKind;

enum class Source : std::uint8_t { BlockSheet, GroundSheet };

// The sheet's path below the pixel asset folder.
std::string_view path(Source source);
// The file name handed to the sheet source ("blocks.png", "ground.png").
std::string_view name(Source source);
std::span<const Rgb> keys(Source source);

struct Cell {
  std::size_t x = 0;
  std::size_t y = 0;
  Source source = Source::BlockSheet;
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// Which pixels of a cell survive: all, those on or below the rising
// diagonal (y >= 15 - x), or on or below the falling one (y >= x).
enum class Mask : std::uint8_t { Full, Rising, Falling };

bool keeps(Mask mask, std::size_t x, std::size_t y);

enum class Loaded : std::uint8_t { Untried, Unavailable, Ready };

// The cell and mask of a tile in one of the world styles 0 to 3; none for
// tiles without a cell.
std::optional<std::pair<Cell, Mask>> cell_for(std::uint8_t style, TileKind kind, Autotile joins);
// The sheet image of a tile under the current look, or none.
std::optional<Sprite> sheet_tile(std::uint32_t world, TileKind kind, Autotile joins);
// Asks the sheet source once for a tile sheet; a broken sheet prints one line.
Loaded read_sheet(Source source);
// One 16 x 16 cell; none when it reaches past the sheet.
std::optional<Sprite> cut_from(const sprite::SpriteSheet& sheet, std::size_t x, std::size_t y, std::span<const Rgb> keys,
                               const std::function<bool(std::size_t, std::size_t)>& keep);
void clear_cache();

}  // namespace zorv_pixel::art::tilesheet
