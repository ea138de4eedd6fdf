/*
 * Checks the level text layer: which characters become tiles, how text is split into rows of
 * character columns, how spawn markers and hazard bands are defined, and how cell geometry scales
 * with the tile size.
 */
#include "zorv_core/level/tile.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "zorv_core/level/piece.hpp"
#include "zorv_core/level/text.hpp"

namespace {

using zorv_core::level::Tile;
using zorv_core::level::tile_for;
namespace text = zorv_core::level::text;

TEST(LevelTile, MapsTheFiveTileCharactersInValueOrder) {
  const char32_t tiles[] = {U'#', U'=', U'/', U'\\', U'B'};
  // Each of the five tile characters maps to the Tile whose underlying value is its index in the
  // array, so the array's order is the enum order.
  for (std::uint8_t value = 0; value < 5; ++value) {
    const std::optional<Tile> tile = tile_for(tiles[value]);
    ASSERT_TRUE(tile) << int(value);
    EXPECT_EQ(static_cast<std::uint8_t>(*tile), value);
  }
  // Markers and every other character, including digits and a lowercase b, give no tile and read
  // as air.
  for (char32_t air : {U'.', U'~', U'S', U'M', U':', U'^', U'v', U'!', U'*', U' ', U'0', U'1', U'4', U'9',
                       U'b', U'\u00D7'}) {
    EXPECT_FALSE(tile_for(air)) << static_cast<std::uint32_t>(air);
  }
}

TEST(LevelTile, TileLayerReadsRowsAndCharacterColumns) {
  // CRLF lines, an empty row, a multi-byte character and markers that are air.
  const auto map = zorv_core::level::TileMap::parse_ascii("*1#\r\n\r\n\xC3\x97=B\r\n", tile_for);
  std::vector<std::pair<tessary::Coord, Tile>> got;
  // Only occupied cells are listed; the empty row still advances the row index, and the two-byte
  // character takes one column, which puts '=' at column 1 of row 2.
  for (const auto& e : map.iter()) got.emplace_back(e.at, e.tile);
  const std::vector<std::pair<tessary::Coord, Tile>> want{
      {{2, 0}, Tile::Block}, {{1, 2}, Tile::Platform}, {{2, 2}, Tile::Breakable}};
  EXPECT_EQ(got, want);
  // CRLF and LF line endings parse to the same map.
  EXPECT_EQ(map, zorv_core::level::TileMap::parse_ascii("*1#\n\n\xC3\x97=B\n", tile_for));
}

TEST(LevelText, RowsAreLinesOfCharacters) {
  const std::vector<std::u32string> want{U"a\u00D7", U"", U"\u2192!"};
  EXPECT_EQ(text::rows("a\xC3\x97\r\n\n\xE2\x86\x92!\n"), want);
  EXPECT_TRUE(text::rows("").empty());
  EXPECT_EQ(text::rows("\n"), std::vector<std::u32string>{U""});
}

TEST(LevelText, MarkersAndBands) {
  EXPECT_EQ(text::spawn_index(U'1'), 0u);
  EXPECT_EQ(text::spawn_index(U'4'), 3u);
  EXPECT_FALSE(text::spawn_index(U'0'));
  EXPECT_FALSE(text::spawn_index(U'5'));
  EXPECT_EQ(text::KILL_ZONE_BAND.top, 1.0f - 0.6f);
  EXPECT_EQ(text::SPIKES_UP_BAND.top, 0.55f);
  EXPECT_EQ(text::SPIKES_DOWN_BAND.bottom, 0.45f);
}

TEST(LevelText, CellGeometryScalesWithTheTile) {
  // Bottom centre of cell (4, 2) at 48 per tile: x = 4.5 * 48 = 216 and y = 3 * 48 = 144.
  EXPECT_EQ(text::bottom_centre(4, 2, 48.0f), (hullcast::Vec{216.0f, 144.0f}));
  EXPECT_EQ(text::bottom_centre(-1, -1, 1.0f), (hullcast::Vec{-0.5f, 0.0f}));
  const hullcast::Convex square = text::cell_square(3, 5, 48.0f);
  const std::vector<hullcast::Vec> corners{{144, 240}, {192, 240}, {192, 288}, {144, 288}};
  EXPECT_EQ(square.points, corners);
  EXPECT_EQ(square.radius, 0.0f);
}

TEST(LevelPiece, SolidUnlessItHasAPlatformTop) {
  const zorv_core::level::Piece block{std::nullopt, text::cell_square(0, 0, 1.0f)};
  const zorv_core::level::Piece ledge{96.0f, {{{0, 96}, {144, 96}}, 0.0f}};
  EXPECT_TRUE(block.is_solid());
  EXPECT_FALSE(ledge.is_solid());
  EXPECT_EQ(ledge.platform_top, 96.0f);
}

}  // namespace
