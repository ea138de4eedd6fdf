/*
 * Builds a stage's moving parts from level rows and the tile map, then runs them: each run of lift
 * characters becomes a lift with a rail, each breakable tile a block, and each spring character a
 * cell with a low box shape. `advance` moves lifts back and forth between their rail ends and
 * rebuilds each lift's collision piece, `break_near` clears blocks from the tile map and `reset`
 * puts lifts and blocks back. `Pieces` walks the lifts and then the intact blocks as one sequence
 * of collision pieces.
 */
#include "zorv_core/level/stage.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/level/contact.hpp"
#include "zorv_core/level/text.hpp"
#include "zorv_core/math.hpp"

namespace zorv_core::level::stage {

namespace {

float as_float(std::size_t n) { return static_cast<float>(n); }

// Saturating means a huge index clamps to the int32 range instead of wrapping.
std::int32_t as_i32(std::size_t n) { return scalars::saturate_int<std::int32_t>(n); }

// The lift's collision piece at its current position.
void rebuild(Lift& lift) {
  // The piece is a zero-radius segment along the lift's top, from its left edge to `pos.x +
  // width`; setting `platform_top` makes it a platform piece.
  lift.piece.platform_top = lift.pos.y;
  lift.piece.shape.points.assign({lift.pos, Vec{lift.pos.x + lift.width, lift.pos.y}});
  lift.piece.shape.radius = 0.0f;
}

// Rows can differ in length, so a column past a row's end counts as no rail.
bool is_rail(std::span<const std::u32string> rows, std::size_t row, std::size_t column) {
  return column < rows[row].size() && rows[row][column] == text::RAIL;
}

// The lift whose run of 'M' covers columns j .. f-1 of row u, with the
// rails around it.
Lift lift_at(std::span<const std::u32string> rows, std::size_t u, std::size_t j, std::size_t f,
             float t) {
  // Worked case: row "::MM:" with j=2 and f=4 gives left=0 and right=5, so ends[0].x is 0 and
  // ends[1].x is (5-2)*t, which puts the lift's right edge at column 5. When both rails exist, the
  // ends differ in x and y and the lift runs diagonally.
  const std::u32string& row = rows[u];
  // Horizontal rail: the ':' run ending just left of the lift, and the one
  // starting just right of it.
  std::size_t left = j;
  while (left > 0 && row[left - 1] == text::RAIL) --left;
  std::size_t right = f;
  while (right < row.size() && row[right] == text::RAIL) ++right;
  // Vertical rail: the ':' run above and below the first 'M' only.
  std::size_t top = u;
  while (top > 0 && is_rail(rows, top - 1, j)) --top;
  std::size_t bottom = u;
  while (bottom + 1 < rows.size() && is_rail(rows, bottom + 1, j)) ++bottom;

  Lift lift;
  // Start is the top-left corner of the first lift cell.
  lift.start = Vec{as_float(j) * t, as_float(u) * t};
  lift.pos = lift.start;
  lift.ends = {Vec{as_float(left) * t, as_float(top) * t},
               Vec{as_float(right - (f - j)) * t, as_float(bottom) * t}};
  lift.width = as_float(f - j) * t;
  lift.tile = t;
  rebuild(lift);
  return lift;
}

// A float rounded half away from zero, as a saturated integer.
std::int64_t rounded(float v) { return scalars::saturate<std::int32_t>(scalars::round(v)); }

}  // namespace

// Samples the line from ends[0] to ends[1] in n+1 evenly spaced steps, where n is the larger cell
// distance on either axis. It rounds each sample to a cell and emits `w` cells rightward from it.
// Example: ends at cells (0,0) and (3,1) with w=2 give n=3, rows 0,0,1,1 and x 0..3. Neighbouring
// samples share cells, so the list can hold repeats. When the ends match, n=0 and one sample is
// taken at s=0.
std::vector<Cell> Lift::cells() const {
  const std::int64_t x0 = rounded(ends[0].x / tile);
  const std::int64_t y0 = rounded(ends[0].y / tile);
  const std::int64_t x1 = rounded(ends[1].x / tile);
  const std::int64_t y1 = rounded(ends[1].y / tile);
  const std::int64_t w = rounded(width / tile);
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  const std::int64_t n = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  std::vector<Cell> out;
  for (std::int64_t i = 0; i <= n; ++i) {
    const float s = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
    const std::int64_t cx = x0 + rounded(s * static_cast<float>(dx));
    const std::int64_t cy = y0 + rounded(s * static_cast<float>(dy));
    for (std::int64_t k = 0; k < w; ++k) {
      out.push_back({scalars::saturate_int<std::int32_t>(cx + k), scalars::saturate_int<std::int32_t>(cy)});
    }
  }
  return out;
}

Stage Stage::parse(std::string_view level_text, const TileMap& tiles, float t) {
  return parse(text::rows(level_text), tiles, t);
}

// Three passes: lifts from runs of `text::LIFT`, breakables in `tiles.iter()` order, then springs
// from `text::SPRING` characters. Jumping j to f makes a run of lift characters one lift rather
// than one per cell.
Stage Stage::parse(std::span<const std::u32string> rows, const TileMap& tiles, float t) {
  Stage stage;
  for (std::size_t u = 0; u < rows.size(); ++u) {
    const std::u32string& row = rows[u];
    for (std::size_t j = 0; j < row.size();) {
      if (row[j] != text::LIFT) {
        ++j;
        continue;
      }
      std::size_t f = j;
      while (f < row.size() && row[f] == text::LIFT) ++f;
      stage.lifts.push_back(lift_at(rows, u, j, f, t));
      j = f;
    }
  }
  for (const auto& entry : tiles.iter()) {
    if (entry.tile != Tile::Breakable) continue;
    stage.breakables.push_back(
        Breakable{Piece{std::nullopt, text::cell_square(entry.at.x, entry.at.y, t)}, entry.at, true});
  }
  for (std::size_t u = 0; u < rows.size(); ++u) {
    for (std::size_t j = 0; j < rows[u].size(); ++j) {
      if (rows[u][j] != text::SPRING) continue;
      const Cell cell{as_i32(j), as_i32(u)};
      stage.springs.push_back(cell);
      stage.spring_shapes.push_back(spring_shape(cell, t));
    }
  }
  stage.tile = t;
  stage.springs_live = true;
  return stage;
}

// A box the cell's full width and 0.35 of a tile high, resting on the cell's bottom edge. The
// int64 widening keeps `x + 1` and `y + 1` from overflowing at the int32 maximum.
hullcast::Convex spring_shape(Cell cell, float t) {
  const float left = static_cast<float>(cell.x) * t;
  const float right = static_cast<float>(std::int64_t{cell.x} + 1) * t;
  const float bottom = static_cast<float>(std::int64_t{cell.y} + 1) * t;
  const float top = bottom - 0.35f * t;
  return math::polygon({Vec{left, bottom}, Vec{left, top}, Vec{right, top}, Vec{right, bottom}});
}

// Heading 0 again sends each lift toward ends[1] first. `springs_live` is left as it stands.
void Stage::reset(TileMap& tiles) {
  for (Lift& lift : lifts) {
    lift.pos = lift.start;
    lift.delta = Vec{0.0f, 0.0f};
    lift.heading = 0;
    rebuild(lift);
  }
  for (Breakable& block : breakables) {
    block.intact = true;
    tiles.set(block.cell, Tile::Breakable);
  }
}

// Speed is 150 px/s at 48 px per tile, so at tile 48 and dt 1/60 a lift moves 2.5 px. A step that
// reaches the target snaps to it and flips the heading, and the leftover distance is dropped. When
// both ends are equal, dist is 0, so the lift flips every call and stays put. `delta` holds this
// call's movement.
void Stage::advance(float dt) {
  for (Lift& lift : lifts) {
    const Vec target = lift.ends[lift.heading ^ 1u];
    const float step = lift.tile / 48.0f * 150.0f * dt;
    const Vec d = target - lift.pos;
    const float dist = math::magnitude(d);
    if (step >= dist) {
      lift.pos = target;
      lift.heading ^= 1u;
      lift.delta = d;
    } else {
      const Vec before = lift.pos;
      lift.pos = lift.pos + d * (step / dist);
      lift.delta = lift.pos - before;
    }
    rebuild(lift);
  }
}

std::vector<Cell> Stage::break_near(float x, float y, float radius, TileMap& tiles) {
  std::vector<Cell> broken;
  for (Breakable& block : breakables) {
    if (!block.intact) continue;
    const float cx = (static_cast<float>(block.cell.x) + 0.5f) * tile;
    const float cy = (static_cast<float>(block.cell.y) + 0.5f) * tile;
    // The test is a square of half-size `radius` around the block's centre, with edges inclusive.
    // A NaN coordinate fails both comparisons, so no block breaks.
    if (!(std::fabs(cx - x) <= radius && std::fabs(cy - y) <= radius)) continue;
    block.intact = false;
    tiles.remove(block.cell);
    broken.push_back(block.cell);
  }
  return broken;
}

std::optional<std::size_t> Stage::lift_under(float x, float feet_y, float half_width) const {
  // Example at tile 48 with half_width 10: reach is 14, so a lift at x=100 and 48 wide matches for
  // x strictly between 86 and 162 while the feet are within 6 px of its top. The first match in
  // list order wins.
  const float reach = half_width + tile / 48.0f * 4.0f;
  for (std::size_t i = 0; i < lifts.size(); ++i) {
    const Lift& lift = lifts[i];
    if (x + reach > lift.pos.x && x - reach < lift.pos.x + lift.width &&
        std::fabs(feet_y - lift.pos.y) <= lift.tile / 48.0f * 6.0f) {
      return i;
    }
  }
  return std::nullopt;
}

bool Stage::has_spring(Cell cell) const {
  if (!springs_live) return false;
  for (const Cell& spring : springs) {
    if (spring == cell) return true;
  }
  return false;
}

bool Stage::touches_spring(const hullcast::Convex& shape) const {
  if (!springs_live) return false;
  for (const hullcast::Convex& spring : spring_shapes) {
    if (separation(shape, spring, tile)) return true;
  }
  return false;
}

// The index space is the lifts first, then the breakables. Skipping here makes `begin` land on the
// first intact piece.
Stage::Pieces::Iterator::Iterator(const Stage* stage, std::size_t at) : stage_(stage), at_(at) {
  skip_broken();
}

const Piece& Stage::Pieces::Iterator::operator*() const {
  const std::size_t lifts = stage_->lifts.size();
  if (at_ < lifts) return stage_->lifts[at_].piece;
  return stage_->breakables[at_ - lifts].piece;
}

Stage::Pieces::Iterator& Stage::Pieces::Iterator::operator++() {
  ++at_;
  skip_broken();
  return *this;
}

// Only breakables are skipped; every lift is always yielded.
void Stage::Pieces::Iterator::skip_broken() {
  const std::size_t lifts = stage_->lifts.size();
  const std::size_t total = lifts + stage_->breakables.size();
  while (at_ < total && at_ >= lifts && !stage_->breakables[at_ - lifts].intact) ++at_;
}

Stage::Pieces::Iterator Stage::Pieces::begin() const { return Iterator(stage_, 0); }

Stage::Pieces::Iterator Stage::Pieces::end() const {
  return Iterator(stage_, stage_->lifts.size() + stage_->breakables.size());
}

}  // namespace zorv_core::level::stage
