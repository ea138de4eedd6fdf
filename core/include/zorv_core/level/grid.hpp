#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "hullcast/convex.hpp"
#include "zorv_core/level/piece.hpp"

// A uniform bucket grid over a level's collision pieces, so that a query
// tests only the pieces near a shape.
namespace zorv_core::level::grid {

// An axis-aligned rectangle in world units by its minimum and maximum corner.
struct Box {
  float min_x = 0.0f;
  float min_y = 0.0f;
  float max_x = 0.0f;
  float max_y = 0.0f;
};

// The box of a shape's points grown by its radius on every side; a shape
// without points counts as the point (0, 0).
Box bounding_box(const hullcast::Convex& shape);

// The grid cells a box covers, both ends inclusive; empty when a "to" lies
// before its "from".
struct CellRange {
  std::size_t column_from = 0;
  std::size_t column_to = 0;
  std::size_t row_from = 0;
  std::size_t row_to = 0;
  bool empty = false;
};

struct Grid {
  // Cells of cell_size x cell_size world units, each side at least 1 cell.
  std::size_t width = 1;
  std::size_t height = 1;
  float cell_size = 0.0f;
  // Cell (column, row) holds the piece indices
  // indices[offsets[c] .. offsets[c + 1]) with c = row * width + column,
  // ascending.
  std::vector<std::uint32_t> offsets{0, 0};
  std::vector<std::uint32_t> indices;

  // A grid of 4 x 4 tiles over a level of `size` world units, every piece
  // listed in each cell its grown bounding box covers. Boxes beyond the
  // grid's edge land in the edge cells.
  static Grid build(hullcast::Vec size, float tile, std::span<const Piece> pieces);

  // The covered cells of a box: each side's cell (floor of the coordinate
  // over the cell size) clamped into the grid.
  CellRange cover(const Box& box) const;

  // The piece indices of one cell, ascending.
  std::span<const std::uint32_t> cell(std::size_t column, std::size_t row) const {
    const std::size_t c = row * width + column;
    return std::span<const std::uint32_t>(indices).subspan(offsets[c], offsets[c + 1] - offsets[c]);
  }

  // Appends to `out` the indices of the pieces that may touch the box: the
  // contents of every covered cell, ascending and without repeats. `out`
  // is any list of std::uint32_t with push_back, begin, end and truncate or
  // resize.
  template <typename List>
  void gather_into(const Box& box, List& out) const {
    const CellRange r = cover(box);
    if (r.empty) return;
    const std::size_t first = out.size();
    for (std::size_t row = r.row_from; row <= r.row_to; ++row) {
      for (std::size_t column = r.column_from; column <= r.column_to; ++column) {
        for (const std::uint32_t i : cell(column, row)) out.push_back(i);
      }
    }
    // Each cell's list is already ascending; only several cells need merging.
    if (r.row_from == r.row_to && r.column_from == r.column_to) return;
    // Plain integers: an unstable sort gives the same order as a stable one.
    std::sort(out.begin() + first, out.end());
    const auto last = std::unique(out.begin() + first, out.end());
    shrink(out, static_cast<std::size_t>(last - out.begin()));
  }

  // The same as a new list.
  std::vector<std::uint32_t> gather(const Box& box) const;

 private:
  template <typename List>
  static void shrink(List& out, std::size_t count) {
    if constexpr (requires { out.truncate(count); }) {
      out.truncate(count);
    } else {
      out.resize(count);
    }
  }
};

}  // namespace zorv_core::level::grid
