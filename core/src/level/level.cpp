/*
 * Parses a level from its text rows into everything a fight needs. It builds the tile map and a
 * size from the longest row and the row count. It places up to four spawns, with any missing third
 * or fourth spawn set beside the first or second. It then builds the static collision pieces, the
 * broad-phase grid over them, the spike and kill-zone shapes, and the stage elements. Pieces must
 * be built before the grid, because the grid stores indices into level.pieces.
 */
#include "zorv_core/level/level.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "scalars/convert.hpp"

namespace zorv_core::level {

namespace {

// Values beyond the 32-bit range are clamped rather than wrapped.
std::int32_t as_i32(std::int64_t n) { return scalars::saturate_int<std::int32_t>(n); }

float as_float(std::int64_t n) { return static_cast<float>(n); }

// The block rectangles still growing downward while the rows are walked.
struct OpenRect {
  Run run;
  std::int64_t top = 0;
};

struct ClosedRect {
  Run run;
  std::int64_t top = 0;
  std::int64_t bottom = 0;
};

// Appends the static pieces: platform segments row by row, then the block
// runs merged downward into rectangles (in the order they close), then the
// slope triangles in storage order.
void build_pieces(const TileMap& tiles, float t, std::vector<Piece>& pieces) {
  const std::optional<tessary::Bounds> bounds = tiles.bounds();
  if (!bounds) return;
  std::vector<OpenRect> open;
  std::vector<OpenRect> still_open;
  std::vector<ClosedRect> closed;
  std::vector<bool> continued;
  // The loop runs one row past max_y, where no blocks are read, so every rectangle still open is
  // closed there.
  for (std::int64_t y = bounds->min_y; y <= std::int64_t{bounds->max_y} + 1; ++y) {
    std::vector<Run> blocks;
    if (y <= bounds->max_y) blocks = runs(tiles, as_i32(y), bounds->min_x, bounds->max_x, Tile::Block);
    // A rectangle stays open when this row has a run with both of its ends.
    continued.assign(blocks.size(), false);
    still_open.clear();
    for (const OpenRect& rect : open) {
      // This lookup depends on runs() returning runs in ascending start order.
      const auto found = std::lower_bound(blocks.begin(), blocks.end(), rect.run.start,
                                          [](const Run& r, std::int32_t start) { return r.start < start; });
      if (found != blocks.end() && *found == rect.run) {
        continued[static_cast<std::size_t>(found - blocks.begin())] = true;
        still_open.push_back(rect);
      } else {
        // The bottom is the first row that lacks the run. For example, a run [2, 5) on rows 3 and
        // 4 becomes a rectangle with top 3 and bottom 5.
        closed.push_back({rect.run, rect.top, y});
      }
    }
    open.swap(still_open);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      // Each run that continues no open rectangle starts a new one at this row.
      if (!continued[i]) open.push_back({blocks[i], y});
    }
    if (y > bounds->max_y) break;
    const float top = as_float(y) * t;
    for (const Run& run : runs(tiles, as_i32(y), bounds->min_x, bounds->max_x, Tile::Platform)) {
      // A platform is a flat, zero-radius segment along the top of its row, and it carries that
      // top height in the piece.
      pieces.push_back(Piece{top, hullcast::Convex{{Vec{as_float(run.start) * t, top},
                                                     Vec{as_float(run.end) * t, top}},
                                                    0.0f}});
    }
  }
  for (const ClosedRect& rect : closed) {
    pieces.push_back(Piece{std::nullopt, level::rect(rect.run.start, rect.run.end, as_i32(rect.top),
                                                     as_i32(rect.bottom), t)});
  }
  for (const auto& entry : tiles.iter()) {
    const float x0 = as_float(entry.at.x) * t;
    const float y0 = as_float(entry.at.y) * t;
    const float x1 = as_float(std::int64_t{entry.at.x} + 1) * t;
    const float y1 = as_float(std::int64_t{entry.at.y} + 1) * t;
    if (entry.tile == Tile::SlopeUp) {
      // SlopeUp keeps the bottom-left, bottom-right and top-right corners, so it rises toward the
      // right with y growing down; SlopeDown rises toward the left.
      pieces.push_back(Piece{std::nullopt, hullcast::Convex{{Vec{x0, y1}, Vec{x1, y1}, Vec{x1, y0}}, 0.0f}});
    } else if (entry.tile == Tile::SlopeDown) {
      pieces.push_back(Piece{std::nullopt, hullcast::Convex{{Vec{x0, y0}, Vec{x0, y1}, Vec{x1, y1}}, 0.0f}});
    }
  }
}

// Whether a character blocks the room above a spawn: anything solid, a
// platform, a slope, a hazard or a stage element.
bool blocks_headroom(char32_t c) {
  for (const char32_t b : std::u32string_view(U"#=B/\\^v!MS:")) {
    if (c == b) return true;
  }
  return false;
}

// Only solid blocks, platforms and breakable blocks count as ground for a side spawn.
bool stands_on(char32_t c) { return c == text::BLOCK || c == text::PLATFORM || c == text::BREAKABLE; }

}  // namespace

Level Level::parse(std::string_view level_text, float t) {
  Level level;
  level.tiles = TileMap::parse_ascii(level_text, tile_for);

  const std::vector<std::u32string> rows = text::rows(level_text);
  std::size_t columns = 0;
  for (const std::u32string& row : rows) columns = std::max(columns, row.size());
  // Rows shorter than the longest are treated as padded, since the width comes from the widest
  // row.
  level.size = Vec{static_cast<float>(columns) * t, static_cast<float>(rows.size()) * t};

  // Spawns 0 and 1 default to a quarter and three quarters of the width at y = 0, for text that
  // has no spawn markers.
  level.spawns[0] = Vec{level.size.x * 0.25f, 0.0f};
  level.spawns[1] = Vec{level.size.x * 0.75f, 0.0f};
  std::array<bool, 4> given{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const char32_t ch = rows[r][c];
      if (ch == text::PICKUP) {
        level.pickup_spots.push_back(text::bottom_centre(as_i32(static_cast<std::int64_t>(c)),
                                                         as_i32(static_cast<std::int64_t>(r)), t));
      } else if (const std::optional<std::size_t> spawn = text::spawn_index(ch)) {
        level.spawns[*spawn] = text::bottom_centre(as_i32(static_cast<std::int64_t>(c)),
                                                   as_i32(static_cast<std::int64_t>(r)), t);
        given[*spawn] = true;
      }
    }
  }
  const Vec first = level.spawns[0];
  const Vec second = level.spawns[1];
  // A missing third or fourth spawn is placed beside the first or second, and the direction
  // argument points toward the other player.
  if (!given[2]) level.spawns[2] = spawn_beside(rows, first.x, first.y, second.x - first.x, t);
  if (!given[3]) level.spawns[3] = spawn_beside(rows, second.x, second.y, first.x - second.x, t);

  build_pieces(level.tiles, t, level.pieces);
  // The grid stores indices into level.pieces, so the pieces must not change after this point.
  level.grid = grid::Grid::build(level.size, t, level.pieces);

  level.spikes_up = hazard_runs(rows, text::SPIKES_UP, text::SPIKES_UP_BAND, t);
  level.spikes_down = hazard_runs(rows, text::SPIKES_DOWN, text::SPIKES_DOWN_BAND, t);
  level.kill_zones = hazard_runs(rows, text::KILL_ZONE, text::KILL_ZONE_BAND, t);

  level.stage = stage::Stage::parse(rows, level.tiles, t);
  // Every newly parsed level starts with all hazards on.
  level.hazards = options::Hazards::All;
  level.tile_size = t;
  return level;
}

hullcast::Convex rect(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, float t) {
  const float left = as_float(x0) * t;
  const float right = as_float(x1) * t;
  const float top = as_float(y0) * t;
  const float bottom = as_float(y1) * t;
  return hullcast::Convex{{Vec{left, top}, Vec{right, top}, Vec{right, bottom}, Vec{left, bottom}}, 0.0f};
}

std::vector<Run> runs(const TileMap& map, std::int32_t row, std::int32_t first, std::int32_t last,
                      Tile kind) {
  std::vector<Run> out;
  const std::int64_t dy = std::int64_t{row} - map.origin().y;
  // A reversed column range, or a row at or below the map's height, gives no runs.
  if (std::int64_t{last} + 1 < first || dy >= map.height()) return out;
  std::optional<std::int64_t> start;
  // Column last + 1 never matches, so a run that reaches the last column is still closed. With
  // Block at columns 2, 3 and 5, the runs are [2, 4) and [5, 6).
  for (std::int64_t i = first; i <= std::int64_t{last} + 1; ++i) {
    bool matches = false;
    if (i <= last) {
      // Cells outside the map read as empty.
      matches = dy >= 0 && map.get(Cell{as_i32(i), row}) == kind;
    }
    if (matches) {
      if (!start) start = i;
    } else if (start) {
      out.push_back({as_i32(*start), as_i32(i)});
      start.reset();
    }
  }
  return out;
}

HazardSet hazard_runs(std::string_view level_text, char32_t marker, text::Band band, float t) {
  return hazard_runs(text::rows(level_text), marker, band, t);
}

HazardSet hazard_runs(std::span<const std::u32string> rows, char32_t marker, text::Band band, float t) {
  HazardSet set;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::u32string& row = rows[r];
    // The band sets which part of the row's height the hazard fills. For example, a band of 0.5 to
    // 1.0 on row 3 spans y = 3.5t to 4t.
    const float y_top = (static_cast<float>(r) + band.top) * t;
    const float y_bottom = (static_cast<float>(r) + band.bottom) * t;
    std::optional<std::size_t> start;
    // i == row.size() acts as a sentinel that closes a run ending at the edge of the row. Markers
    // at columns 4 to 6 become one shape from 4t to 7t, and three entries in cells.
    for (std::size_t i = 0; i <= row.size(); ++i) {
      if (i < row.size() && row[i] == marker) {
        set.cells.push_back({as_i32(static_cast<std::int64_t>(i)), as_i32(static_cast<std::int64_t>(r))});
        if (!start) start = i;
        continue;
      }
      if (!start) continue;
      const float x0 = static_cast<float>(*start) * t;
      const float x1 = static_cast<float>(i) * t;
      set.shapes.push_back(
          hullcast::Convex{{Vec{x0, y_bottom}, Vec{x0, y_top}, Vec{x1, y_top}, Vec{x1, y_bottom}}, 0.0f});
      start.reset();
    }
  }
  return set;
}

Vec spawn_beside(std::span<const std::u32string> rows, float x, float y, float direction, float t) {
  const std::int32_t row = scalars::saturate<std::int32_t>(y / t);
  const std::int32_t col = scalars::saturate<std::int32_t>(x / t);
  // A position whose row falls outside the text is returned unchanged.
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return Vec{x, y};
  const auto at = [&](std::int64_t r, std::int64_t g) -> char32_t {
    // Negative rows and columns past the end of a line read as blank, so checking the room above
    // the top rows needs no separate bounds test.
    if (r < 0) return U' ';
    const std::u32string& line = rows[static_cast<std::size_t>(r)];
    return g < static_cast<std::int64_t>(line.size()) ? line[static_cast<std::size_t>(g)] : U' ';
  };
  // A NaN direction counts as negative.
  const bool left_first = !(direction >= 0.0f);
  // Columns 2, 3, 1 and 4 away are tried on the preferred side first, then the same on the other
  // side. The order is mirrored when the preferred side is left.
  for (std::int64_t d : {2, 3, 1, 4, -2, -3, -1, -4}) {
    if (left_first) d = -d;
    const std::int64_t g = std::int64_t{col} + d;
    if (g < 0 || !stands_on(at(row, g))) continue;
    // The three cells above the ground must all be free, or the column is skipped.
    if (blocks_headroom(at(std::int64_t{row} - 1, g)) || blocks_headroom(at(std::int64_t{row} - 2, g)) ||
        blocks_headroom(at(std::int64_t{row} - 3, g))) {
      continue;
    }
    // The spawn moves to the centre of the chosen column and keeps its height.
    return Vec{t * (static_cast<float>(g) + 0.5f), y};
  }
  // If no column qualifies, the original spot is used.
  return Vec{x, y};
}

void place_capsule(hullcast::Convex& shape, float x, float y, float w, float h, float ax, float ay) {
  // The same branches as math::capsule_along, so a NaN extent gives the
  // same shape.
  Vec d;
  // The segment runs along (ax, ay) when h is the larger extent and across it otherwise, and the
  // smaller extent becomes the radius. With w = 10, h = 30 and axis (0, 1), d = (0, 20) and the
  // radius is 10. The total length is then 2 * 20 + 2 * 10 = 60 = 2h, so w and h act as
  // half-extents.
  if (h >= w) {
    d = Vec{ax, ay} * (h - w);
    shape.radius = w;
  } else {
    d = Vec{-ay, ax} * (w - h);
    shape.radius = h;
  }
  const Vec centre{x, y};
  // The shape is reused and always ends with exactly two points.
  shape.points.resize(2);
  shape.points[0] = centre - d;
  shape.points[1] = centre + d;
}

}  // namespace zorv_core::level
