/*
 * Draws a level's tiles, lift rails and lift platforms, or hands each piece to a sink, visiting
 * only the grid cells inside the view. walk does the work for both entry points: level blits each
 * image onto a canvas, and level_images passes image, key and screen rectangle to the caller's
 * sink. For each visible cell, walk finds the tile kind, works out which neighbours it joins with
 * autotile_of, and picks an image through tiles::tile_key and tiles::image_for. tile_at checks the
 * level's tiles first and then the spike, kill-zone and spring lists, so a cell holding a tile
 * never reports one of those.
 */
#include <algorithm>
#include <cmath>

#include "scalars/convert.hpp"
#include "zorv_pixel/art.hpp"

namespace zorv_pixel::art {

namespace {

using zorv_core::level::Tile;

std::int32_t to_int(float v) { return scalars::saturate<std::int32_t>(v); }
// Rounds before converting, so 2.6 becomes 3 rather than 2.
std::int32_t round_int(float v) { return to_int(std::round(v)); }

// A linear scan, so each call costs time in proportion to the length of the list.
bool listed(const std::vector<zorv_core::level::Cell>& cells, Cell c) {
  return std::any_of(cells.begin(), cells.end(), [&](const auto& k) { return k.x == c.x && k.y == c.y; });
}

// Row by row, then column by column.
bool before(const zorv_core::level::Cell& a, const zorv_core::level::Cell& b) {
  // The sort and the binary_search below must use this same ordering for the search to be valid.
  return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// The grid's size in cells.
struct Grid {
  std::int32_t columns;
  std::int32_t rows;
};

// For example, a 640 by 480 level with 32-unit tiles gives 20 columns and 15 rows. Rounding
// absorbs float results such as 19.9999.
Grid grid_of(const zorv_core::level::Level& level) {
  const float tile = level.tile_size;
  return Grid{round_int(level.size.x / tile), round_int(level.size.y / tile)};
}

// The kind in the walk: rows outside the grid are empty, columns beside it
// solid ground.
std::optional<TileKind> walk_kind(const zorv_core::level::Level& level, const Grid& grid, Cell c) {
  if (c.y < 0 || c.y >= grid.rows) return std::nullopt;
  // Treating the side columns as ground lets edge tiles join outward and fills the view beyond the
  // level's sides.
  if (c.x < 0 || c.x >= grid.columns) return TileKind::Ground;
  return tile_at(level, c);
}

bool earthy(std::optional<TileKind> k) {
  // Slopes count as earthy when they are the neighbour. However, is_earthy below covers only
  // Ground and Breakable, so a slope itself joins only to neighbours of its own kind.
  return k == TileKind::Ground || k == TileKind::Breakable || k == TileKind::SlopeUp || k == TileKind::SlopeDown;
}

void walk(std::uint32_t world, const zorv_core::level::Level& level, raster::FPoint offset, float scale, float time,
          ViewSize view, const LevelSink& sink) {
  const Grid grid = grid_of(level);
  // The floor of 0.01 keeps the divisions below away from zero or negative scales. rect_of still
  // uses the raw scale.
  const float s = std::fmax(scale, 0.01f);
  const auto rect_of = [&](std::int32_t x, std::int32_t y) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Each edge comes from the cell's own index, so cell x's right edge equals cell x+1's left
    // edge after rounding, and no gaps appear between tiles.
    return std::array<std::int32_t, 4>{round_int(fx * scale + offset.x), round_int(fy * scale + offset.y),
                                       round_int((fx + 1.0f) * scale + offset.x),
                                       round_int((fy + 1.0f) * scale + offset.y)};
  };
  // Columns may go negative or past the grid, since walk_kind turns those into ground. For
  // example, offset.x 40 and scale 16 give floor(-2.5) = -3.
  const std::int32_t first_column = to_int(std::floor(-offset.x / s));
  const std::int32_t last_column = to_int(std::ceil((static_cast<float>(view.width) - offset.x) / s));
  // Rows are clamped to the grid because rows outside it are empty anyway.
  const std::int32_t first_row = std::max(to_int(std::floor(-offset.y / s)), 0);
  const std::int32_t last_row = std::min(grid.rows - 1, to_int(std::ceil((static_cast<float>(view.height) - offset.y) / s)));
  const auto in_view = [&](Cell c) {
    return c.x >= first_column && c.x <= last_column && c.y >= first_row && c.y <= last_row;
  };
  // 64-bit counters keep ++x from overflowing when last_column saturates at the int32 limit.
  for (std::int64_t y = first_row; y <= last_row; ++y) {
    for (std::int64_t x = first_column; x <= last_column; ++x) {
      const Cell cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
      const auto kind = walk_kind(level, grid, cell);
      if (!kind) continue;
      const bool is_earthy = *kind == TileKind::Ground || *kind == TileKind::Breakable;
      const Autotile joins = autotile_of([&](std::int32_t dx, std::int32_t dy) {
        const auto other = walk_kind(level, grid, Cell{cell.x + dx, cell.y + dy});
        // Ground and breakable tiles join any earthy neighbour. Every other kind joins only
        // neighbours of the same kind.
        return is_earthy ? earthy(other) : other == kind;
      });
      const auto [key, landscape_tile] = tiles::tile_key(world, *kind, joins, cell, time);
      sink(tiles::image_for(key, landscape_tile, world, *kind, joins), key, rect_of(cell.x, cell.y));
    }
  }
  // Lifts come after all tiles, so on a canvas their rails and platforms are blitted over the
  // tiles.
  for (const auto& lift : level.stage.lifts) {
    const auto cells = lift.cells();
    // A wide lift on a long rail has many thousand cells, each asking for
    // its eight neighbours: look them up in a sorted copy, not one by one.
    auto sorted = cells;
    std::sort(sorted.begin(), sorted.end(), before);
    for (const auto& c : cells) {
      const Cell cell{c.x, c.y};
      // Pieces beyond the view draw nothing (as cells beyond it are never visited).
      if (!in_view(cell)) continue;
      const Autotile joins = autotile_of([&](std::int32_t dx, std::int32_t dy) {
        // The search covers only this lift's cells, so a rail never joins the rails of another
        // lift.
        return std::binary_search(sorted.begin(), sorted.end(),
                                  zorv_core::level::Cell{cell.x + dx, cell.y + dy}, before);
      });
      const auto [key, landscape_tile] = tiles::tile_key(world, TileKind::Rail, joins, cell, time);
      sink(tiles::image_for(key, landscape_tile, world, TileKind::Rail, joins), key, rect_of(cell.x, cell.y));
    }
    const float tile = level.tile_size;
    // A lift is drawn as n one-cell pieces across its width. For example, width 96 with 32-unit
    // tiles gives 3 pieces: the first joins right, the middle joins both sides, and the last joins
    // left. These pieces are not culled by in_view.
    const std::int32_t n = round_int(lift.width / tile);
    // Dividing by the tile size turns the lift's position from level units into cells before
    // scaling.
    const float corner_x = lift.pos.x * scale / tile + offset.x;
    const float corner_y = lift.pos.y * scale / tile + offset.y;
    for (std::int32_t i = 0; i < n; ++i) {
      Autotile joins;
      joins.left = i > 0;
      joins.right = i + 1 < n;
      const auto fi = static_cast<float>(i);
      const std::array<std::int32_t, 4> rect{round_int(corner_x + fi * scale), round_int(corner_y),
                                             round_int(corner_x + (fi + 1.0f) * scale), round_int(corner_y + scale)};
      // A fixed cell makes the chosen lift image independent of the lift's position.
      const auto [key, landscape_tile] = tiles::tile_key(world, TileKind::Lift, joins, Cell{0, 0}, time);
      sink(tiles::image_for(key, landscape_tile, world, TileKind::Lift, joins), key, rect);
    }
  }
}

}  // namespace

std::optional<TileKind> tile_at(const zorv_core::level::Level& level, Cell cell) {
  const Grid grid = grid_of(level);
  if (cell.x < 0 || cell.y < 0 || cell.x >= grid.columns || cell.y >= grid.rows) return std::nullopt;
  // Tile values not handled by the switch fall through to the list checks below.
  if (const auto t = level.tile(cell.x, cell.y)) {
    switch (*t) {
      case Tile::Block: return TileKind::Ground;
      case Tile::Platform: return TileKind::Platform;
      case Tile::SlopeUp: return TileKind::SlopeUp;
      case Tile::SlopeDown: return TileKind::SlopeDown;
      case Tile::Breakable: return TileKind::Breakable;
    }
  }
  if (listed(level.spikes_up.cells, cell)) return TileKind::Spikes;
  if (listed(level.spikes_down.cells, cell)) return TileKind::CeilingSpikes;
  if (listed(level.kill_zones.cells, cell)) return TileKind::KillZone;
  if (listed(level.stage.springs, cell)) return TileKind::Spring;
  return std::nullopt;
}

void level(renderer::Canvas& canvas, std::uint32_t world, const zorv_core::level::Level& lvl, raster::FPoint offset,
           float scale, float time) {
  walk(world, lvl, offset, scale, time, ViewSize{canvas.width(), canvas.height()},
       [&](const raster::SharedSprite& image, const TileImageKey&, std::array<std::int32_t, 4> rect) {
         // Blits in the order walk produces, so later pieces cover earlier ones.
         raster::blit_rect(canvas, *image, rect);
       });
}

void level_images(std::uint32_t world, const zorv_core::level::Level& lvl, raster::FPoint offset, float scale,
                  float time, ViewSize view, const LevelSink& sink) {
  walk(world, lvl, offset, scale, time, view, sink);
}

}  // namespace zorv_pixel::art
