/*
 * Tests TileMap<char> through its public members only: parse_ascii with a mapping function, set,
 * remove, get, bounds and iteration. Each test checks the stored rectangle (origin, width, height,
 * cell count) apart from the occupied count and the bounds of the tiles, because the rectangle
 * never shrinks while the other two do. Iteration is read through entries, which keeps storage
 * order, so the expected vectors list the top row first.
 */
#include "tessary/tile_map.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <ranges>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using tessary::Bounds;
using tessary::Coord;
using Map = tessary::TileMap<char>;
// Holds even though operator* returns an Entry by value, since iterator_concept claims forward.
static_assert(std::forward_iterator<Map::Iterator>);
static_assert(std::ranges::forward_range<Map::Range>);

// Maps '#' and letters to themselves, everything else to nothing.
std::optional<char> hashes_and_letters(char32_t c) {
  // Only ASCII values pass, so the narrowing cast to char keeps each value unchanged.
  if (c == U'#' || (c >= U'a' && c <= U'z')) return static_cast<char>(c);
  return std::nullopt;
}

std::vector<std::pair<Coord, char>> entries(const Map& map) {
  std::vector<std::pair<Coord, char>> out;
  for (const auto& e : map.iter()) out.emplace_back(e.at, e.tile);
  return out;
}

using Entries = std::vector<std::pair<Coord, char>>;

TEST(TileMap, EmptyOrUnmappedTextGivesAnEmptyMap) {
  // The mapper here knows only '#', so the 'x' in the third text adds no cell and no width.
  for (std::string_view text : {"", "\n\n", "..x..\n  .", "...\r\n"}) {
    const Map map = Map::parse_ascii(text, [](char32_t c) -> std::optional<char> {
      if (c == U'#') return '#';
      return std::nullopt;
    });
    EXPECT_EQ(map.width(), 0) << text;
    EXPECT_EQ(map.height(), 0) << text;
    EXPECT_EQ(map.occupied(), 0u) << text;
    EXPECT_FALSE(map.bounds()) << text;
    EXPECT_FALSE(map.get({0, 0})) << text;
    EXPECT_TRUE(entries(map).empty()) << text;
  }
}

TEST(TileMap, RectangleIsTheBoxOfMappedCharactersOnly) {
  // The tiles sit at (2,0) and (1,1), so the box is x 1..2 and y 0..1; (0,1) lies outside the
  // rectangle, while (1,0) is inside but empty.
  const Map map = Map::parse_ascii("..#\n.#", hashes_and_letters);
  EXPECT_EQ(map.origin(), (Coord{1, 0}));
  EXPECT_EQ(map.width(), 2);
  EXPECT_EQ(map.height(), 2);
  EXPECT_EQ(map.cells().size(), 4u);
  EXPECT_EQ(map.occupied(), 2u);
  EXPECT_EQ(map.bounds(), (Bounds{1, 0, 2, 1}));
  EXPECT_EQ(map.get({2, 0}), '#');
  EXPECT_EQ(map.get({1, 1}), '#');
  EXPECT_FALSE(map.get({1, 0}));
  EXPECT_FALSE(map.get({0, 1}));
  EXPECT_EQ(entries(map), (Entries{{{2, 0}, '#'}, {{1, 1}, '#'}}));
}

TEST(TileMap, RowsAreLinesAndColumnsAreCharacters) {
  const Map lf = Map::parse_ascii("a.b\n\n.c\n", hashes_and_letters);
  // One '\r' before each '\n' is dropped, so the CRLF text gives the same map.
  EXPECT_EQ(Map::parse_ascii("a.b\r\n\r\n.c\r\n", hashes_and_letters), lf);
  // The empty line is row 1; the trailing line feed adds no row.
  EXPECT_EQ(entries(lf), (Entries{{{0, 0}, 'a'}, {{2, 0}, 'b'}, {{1, 2}, 'c'}}));
  EXPECT_EQ(lf.height(), 3);
  // "é" and "→" are one column each, not two and three.
  const Map wide = Map::parse_ascii("\xC3\xA9#\n\xE2\x86\x92.#", hashes_and_letters);
  // In row 1 the arrow is column 0 and '.' column 1, so '#' lands at column 2.
  EXPECT_EQ(entries(wide), (Entries{{{1, 0}, '#'}, {{2, 1}, '#'}}));
}

TEST(TileMap, ParsingMatchesStoringEachTileInReadingOrder) {
  const std::string_view text = "....\n..ab#\n\nq\n.....z\n";
  const Map parsed = Map::parse_ascii(text, hashes_and_letters);
  Map stored;
  stored.set({2, 1}, 'a');
  stored.set({3, 1}, 'b');
  stored.set({4, 1}, '#');
  stored.set({0, 3}, 'q');
  stored.set({5, 4}, 'z');
  // Defaulted == also compares origin, size and count, so growing cell by cell must give exactly
  // the layout built in one pass: x 0..5 gives width 6, and rows 1..4 give height 4.
  EXPECT_EQ(parsed, stored);
  EXPECT_EQ(parsed.origin(), (Coord{0, 1}));
  EXPECT_EQ(parsed.width(), 6);
  EXPECT_EQ(parsed.height(), 4);
}

TEST(TileMap, GrowsExactlyIntoNegativeCoordinatesKeepingTiles) {
  Map map;
  map.set({0, 0}, 'a');
  map.set({1, 0}, 'b');
  // Growth spans x -3..1 and y -2..0, giving 5 by 3 cells.
  map.set({-3, -2}, 'c');
  EXPECT_EQ(map.origin(), (Coord{-3, -2}));
  EXPECT_EQ(map.width(), 5);
  EXPECT_EQ(map.height(), 3);
  EXPECT_EQ(map.cells().size(), 15u);
  EXPECT_EQ(map.occupied(), 3u);
  EXPECT_EQ(entries(map), (Entries{{{-3, -2}, 'c'}, {{0, 0}, 'a'}, {{1, 0}, 'b'}}));
  EXPECT_EQ(map.bounds(), (Bounds{-3, -2, 1, 0}));
  // Storing inside the rectangle does not grow it.
  map.set({-1, -1}, 'd');
  EXPECT_EQ(map.width(), 5);
  EXPECT_EQ(map.height(), 3);
  // Far-away lookups answer none without overflowing.
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // index_of subtracts in 64 bits, so hi minus -3 does not wrap.
  EXPECT_FALSE(map.get({hi, lo}));
  EXPECT_FALSE(map.get({lo, hi}));
  // The four tiles a to d stay counted.
  map.remove({hi, hi});
  EXPECT_EQ(map.occupied(), 4u);
}

TEST(TileMap, ReplaceAndRemoveKeepTheCountAndRectangle) {
  Map map;
  map.set({4, 7}, 'a');
  map.set({4, 7}, 'b');
  EXPECT_EQ(map.occupied(), 1u);
  EXPECT_EQ(map.get({4, 7}), 'b');
  // With a 1 by 1 rectangle at (4,7), dx = 1 is already past the width.
  map.remove({5, 7});  // outside
  map.remove({4, 8});  // outside
  EXPECT_EQ(map.occupied(), 1u);
  map.remove({4, 7});
  map.remove({4, 7});  // already empty
  EXPECT_EQ(map.occupied(), 0u);
  EXPECT_EQ(map.width(), 1);
  EXPECT_EQ(map.height(), 1);
  EXPECT_EQ(map.origin(), (Coord{4, 7}));
  EXPECT_FALSE(map.bounds());
  EXPECT_TRUE(entries(map).empty());
  // Bounds shrink to the remaining tiles while the rectangle stays.
  map.set({0, 0}, 'x');
  map.set({9, 9}, 'y');
  map.remove({9, 9});
  EXPECT_EQ(map.bounds(), (Bounds{0, 0, 0, 0}));
  // Growing from (4,7) to (0,0) and then to (9,9) spans x and y 0..9.
  EXPECT_EQ(map.width(), 10);
  EXPECT_EQ(map.height(), 10);
}

}  // namespace
