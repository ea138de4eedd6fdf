/*
 * Builds the tutorial arena as text, one character per tile, with rows joined by newlines. It
 * starts from empty cells, adds side walls WALL tiles thick and a two-row solid floor, and then
 * stamps the fixed blocks. It marks the player spawn '1' and the dummy spawn '2'. level() hands
 * that text to level::Level::parse at the given tile size.
 */
#include <array>
#include <string>

#include "zorv_core/tutorial/arena.hpp"

namespace zorv_core::tutorial::arena {

namespace {

// A filled rectangle whose top-left tile is (col, row), spanning width columns and rows rows of
// cell.
struct Block {
  std::size_t col;
  std::size_t row;
  std::size_t width;
  std::size_t rows;
  char cell;
};

constexpr std::array<Block, 8> BLOCKS{{
    {60, 6, 3, 22, '#'},  // tall wall, for wall runs and wall jumps
    {78, 12, 2, 16, '#'},  // lower wall
    {14, 24, 8, 1, '='},
    {24, 19, 8, 1, '='},
    {34, 14, 8, 1, '='},
    {44, 24, 10, 1, '='},
    {66, 22, 8, 1, '='},
    {84, 18, 6, 1, '='},
}};

constexpr std::size_t WALL = 3;  // tiles of each side wall

}  // namespace

std::string layout() {
  std::array<std::string, ROWS> grid;
  for (auto& row : grid) {
    row.assign(COLUMNS, '.');
    for (std::size_t c = 0; c < WALL; ++c) {
      row[c] = '#';
      row[COLUMNS - 1 - c] = '#';
    }
  }
  grid[ROWS - 2].assign(COLUMNS, '#');
  grid[ROWS - 1].assign(COLUMNS, '#');
  // Blocks are stamped after the walls and floor, so they overwrite them. Each block must lie
  // inside ROWS by COLUMNS, because string indexing here is unchecked.
  for (const auto& b : BLOCKS) {
    for (std::size_t r = b.row; r < b.row + b.rows; ++r) {
      for (std::size_t c = b.col; c < b.col + b.width; ++c) grid[r][c] = b.cell;
    }
  }
  grid[27][8] = '1';
  grid[27][88] = '2';

  std::string text;
  // Reserves ROWS rows of COLUMNS cells plus one separator each, which is one byte more than the
  // joined text needs.
  text.reserve(ROWS * (COLUMNS + 1));
  for (std::size_t r = 0; r < ROWS; ++r) {
    if (r > 0) text.push_back('\n');
    text += grid[r];
  }
  return text;
}

level::Level level(float tile) { return level::Level::parse(layout(), tile); }

}  // namespace zorv_core::tutorial::arena
