/*
 * Builds a uniform broad-phase grid over the level and stores which pieces touch each cell. Cells
 * are four tiles square. Each piece's padded bounding box is mapped to a clamped range of cells.
 * build then packs the lists of every cell into one index array, with an offsets array of size
 * cells + 1 marking where each cell's list starts. gather reads those lists back for a query box.
 */
#include "zorv_core/level/grid.hpp"

#include <cmath>
#include <cstdint>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"

namespace zorv_core::level::grid {

namespace {

// The number of cells of `cell_size` that cover a length, at least 1.
std::size_t cells_over(float length, float cell_size) {
  // With size 1000 and cells of 192 (tile 48), ceil(5.2) gives 6 cells. A zero length still gives
  // 1 cell.
  const std::uint32_t n = scalars::saturate<std::uint32_t>(std::ceil(length / cell_size));
  return n == 0 ? 1 : n;
}

// The cell a coordinate falls in, clamped into 0 .. count - 1.
std::size_t clamped_cell(float v, float cell_size, std::size_t count) {
  // Coordinates below 0 land in cell 0 and those past the end land in the last cell, so shapes
  // outside the level still register in the edge cells.
  const std::int64_t c = scalars::saturate<std::int64_t>(std::floor(v / cell_size));
  if (c <= 0) return 0;
  const auto u = static_cast<std::uint64_t>(c);
  return u >= count ? count - 1 : static_cast<std::size_t>(u);
}

}  // namespace

Box bounding_box(const hullcast::Convex& shape) {
  Box box;
  // With no points the box keeps Box's own starting values, and is then still widened by the
  // radius.
  if (!shape.points.empty()) {
    box = {shape.points[0].x, shape.points[0].y, shape.points[0].x, shape.points[0].y};
    for (const hullcast::Vec& p : shape.points) {
      box.min_x = scalars::min(box.min_x, p.x);
      box.min_y = scalars::min(box.min_y, p.y);
      box.max_x = scalars::max(box.max_x, p.x);
      box.max_y = scalars::max(box.max_y, p.y);
    }
  }
  const float r = shape.radius;
  // The hull's radius pads every side, so rounded shapes are covered too.
  return {box.min_x - r, box.min_y - r, box.max_x + r, box.max_y + r};
}

CellRange Grid::cover(const Box& box) const {
  CellRange r;
  r.column_from = clamped_cell(box.min_x, cell_size, width);
  r.column_to = clamped_cell(box.max_x, cell_size, width);
  r.row_from = clamped_cell(box.min_y, cell_size, height);
  r.row_to = clamped_cell(box.max_y, cell_size, height);
  // The range is empty only when the max side falls in an earlier cell than the min side.
  r.empty = r.column_to < r.column_from || r.row_to < r.row_from;
  return r;
}

Grid Grid::build(hullcast::Vec size, float tile, std::span<const Piece> pieces) {
  Grid grid;
  grid.cell_size = 4.0f * tile;
  grid.width = cells_over(size.x, grid.cell_size);
  grid.height = cells_over(size.y, grid.cell_size);
  const std::size_t cells = grid.width * grid.height;
  if (pieces.size() > UINT32_MAX) scalars::stop("level grid: more pieces than 32-bit indices");

  // Count each cell's pieces, turn the counts into offsets, then fill the
  // cells piece by piece so every list comes out ascending.
  std::vector<CellRange> covered;
  covered.reserve(pieces.size());
  // Counts are stored one slot ahead and held in 64 bits, so the sum below can be checked against
  // the 32-bit limit before narrowing.
  std::vector<std::uint64_t> counts(cells + 1, 0);
  for (const Piece& piece : pieces) {
    covered.push_back(grid.cover(bounding_box(piece.shape)));
    const CellRange& r = covered.back();
    if (r.empty) continue;
    for (std::size_t row = r.row_from; row <= r.row_to; ++row) {
      for (std::size_t column = r.column_from; column <= r.column_to; ++column) {
        ++counts[row * grid.width + column + 1];
      }
    }
  }
  // After the prefix sum, counts[c] is where cell c's list begins. For example, per-cell counts of
  // 2, 0 and 1 are stored as [0, 2, 0, 1] and become [0, 2, 2, 3].
  for (std::size_t c = 1; c <= cells; ++c) counts[c] += counts[c - 1];
  if (counts[cells] > UINT32_MAX) scalars::stop("level grid: more entries than 32-bit offsets");
  grid.offsets.resize(cells + 1);
  for (std::size_t c = 0; c <= cells; ++c) grid.offsets[c] = static_cast<std::uint32_t>(counts[c]);
  grid.indices.resize(counts[cells]);
  for (std::size_t i = 0; i < covered.size(); ++i) {
    const CellRange& r = covered[i];
    if (r.empty) continue;
    for (std::size_t row = r.row_from; row <= r.row_to; ++row) {
      for (std::size_t column = r.column_from; column <= r.column_to; ++column) {
        // counts[c] now serves as a write cursor for cell c. Pieces are visited in index order, so
        // each cell's list is filled in ascending order.
        grid.indices[counts[row * grid.width + column]++] = static_cast<std::uint32_t>(i);
      }
    }
  }
  return grid;
}

std::vector<std::uint32_t> Grid::gather(const Box& box) const {
  std::vector<std::uint32_t> out;
  gather_into(box, out);
  return out;
}

}  // namespace zorv_core::level::grid
