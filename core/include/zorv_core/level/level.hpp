#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hullcast/convex.hpp"
#include "hullcast/small_list.hpp"
#include "zorv_core/level/contact.hpp"
#include "zorv_core/level/grid.hpp"
#include "zorv_core/level/piece.hpp"
#include "zorv_core/level/stage.hpp"
#include "zorv_core/level/text.hpp"
#include "zorv_core/level/tile.hpp"
#include "zorv_core/options.hpp"

// One playable tile level and everything the match rules derive from it
// once: the tile layer, the collision pieces with their bucket grid, the
// hazard areas, the stage elements, the spawn points and the pickup spots.
// Built from a level text at a tile size in world units (48 for the vector
// style, 1 for the pixel style); every length here scales with it.
//
// Distances in comments are written for 48 units per tile ("3 px") and
// scale with tile / 48.
namespace zorv_core::level {

using Vec = hullcast::Vec;
// A tile cell (column, row).
using Cell = tessary::Coord;

// The areas of one hazard character: one rectangle per horizontal run, and
// every cell that holds the character, in reading order.
struct HazardSet {
  std::vector<hullcast::Convex> shapes;
  std::vector<Cell> cells;
};

// One contact with the level's surface.
struct Touch {
  // Unit normal out of the surface towards the body.
  Vec normal;
  // Whether the touched piece is a one-way platform.
  bool platform = false;

  friend bool operator==(const Touch&, const Touch&) = default;
};

// What a body stands on, leans on and presses.
struct Contacts {
  std::optional<Touch> ground;
  std::optional<Touch> wall;
  std::optional<Touch> ceiling;
};

// The hardest impact per side of one move: the velocity removed along the
// contact normal (positive, world units per second); none where that side
// was not hit while the velocity drove into it.
struct Impacts {
  std::optional<float> ground;
  std::optional<float> ceiling;
  std::optional<float> wall_left;   // a wall on the body's left (normal x > 0)
  std::optional<float> wall_right;  // a wall on the body's right

  friend bool operator==(const Impacts&, const Impacts&) = default;
};

// The answer of Level::wall_left_of.
struct WallLeft {
  bool found = false;
  // Where a body's centre goes to rest its left side against the wall.
  float x = 0.0f;
};

// The first piece a capsule sinks into: the push-out and its unit normal.
struct Resolution {
  Vec push;
  Vec normal;
};

// A maximal run of one tile kind in a row: columns [start, end).
struct Run {
  std::int32_t start = 0;
  std::int32_t end = 0;

  friend bool operator==(const Run&, const Run&) = default;
};

// The most sub-steps one move is cut into, so no finite motion can keep a
// move busy for long. At 256 a move still keeps quarter-tile sub-steps up
// to 64 tiles per tick, far beyond any speed of the game.
inline constexpr std::uint32_t MAX_SUB_STEPS = 256;

// The number of sub-steps a move of `motion` world units is cut into, so
// that none moves a body more than a quarter tile: at least 1, at most
// MAX_SUB_STEPS; 0 for a motion that is not finite (such a move does not
// happen).
std::uint32_t sub_steps(Vec motion, float tile);

struct Level;

// A sequence of collision pieces: some of the level's own pieces, then the
// piece of every lift, then the piece of every intact breakable block.
class PieceRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Piece;
    using difference_type = std::ptrdiff_t;
    using pointer = const Piece*;
    using reference = const Piece&;

    Iterator() = default;
    const Piece& operator*() const {
      if (at_ < range_->static_count()) return range_->static_piece(at_);
      return *tail_;
    }
    const Piece* operator->() const { return &**this; }
    Iterator& operator++() {
      if (at_ < range_->static_count()) {
        ++at_;
        skip_missing();
      } else {
        ++tail_;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) {
      return a.at_ == b.at_ && a.tail_ == b.tail_;
    }

   private:
    friend class PieceRange;
    Iterator(const PieceRange* range, std::size_t at, stage::Stage::Pieces::Iterator tail)
        : range_(range), at_(at), tail_(tail) {
      skip_missing();
    }
    // An index beyond the level's piece list is skipped.
    void skip_missing() {
      while (at_ < range_->static_count() && !range_->has_static(at_)) ++at_;
    }

    const PieceRange* range_ = nullptr;
    std::size_t at_ = 0;
    stage::Stage::Pieces::Iterator tail_;
  };

  Iterator begin() const { return Iterator(this, 0, stage_->pieces().begin()); }
  Iterator end() const { return Iterator(this, static_count(), stage_->pieces().end()); }

 private:
  friend struct Level;
  PieceRange(const std::vector<Piece>& pieces, const stage::Stage& stage, bool all)
      : pieces_(&pieces), stage_(&stage), all_(all) {}

  std::size_t static_count() const { return all_ ? pieces_->size() : indices_.size(); }
  bool has_static(std::size_t at) const { return all_ || indices_[at] < pieces_->size(); }
  const Piece& static_piece(std::size_t at) const { return (*pieces_)[all_ ? at : indices_[at]]; }

  const std::vector<Piece>* pieces_;
  const stage::Stage* stage_;
  hullcast::SmallList<std::uint32_t, 32> indices_;
  bool all_;
};

struct Level {
  // The tile layer; the stage clears and restores its breakable cells.
  TileMap tiles;
  // The static collision pieces: platform segments row by row, then merged
  // block rectangles, then slope triangles. An index is a piece's identity
  // in `grid`.
  std::vector<Piece> pieces;
  grid::Grid grid;
  HazardSet spikes_up;    // '^'
  HazardSet spikes_down;  // 'v'
  HazardSet kill_zones;   // '!'
  stage::Stage stage;
  // The '*' spots in reading order: the bottom centre of each cell.
  std::vector<Vec> pickup_spots;
  // Spawn points 1 to 4.
  std::array<Vec, 4> spawns{};
  // Width and height in world units.
  Vec size;
  float tile_size = 0.0f;
  // The match's hazard mode: spikes count only under All, kill zones under
  // All and Harmless. All after parsing; a match stores its choice here.
  options::Hazards hazards = options::Hazards::All;

  // Builds a level from a level text at `tile` world units per tile. Never
  // fails: any text gives a level, an empty one for an empty text.
  static Level parse(std::string_view text, float tile);

  // ---- Queries (read only) ----

  // The pieces that may touch the shape: the grid's candidates in index
  // order, then every lift, then every intact breakable block.
  PieceRange near(const hullcast::Convex& shape) const;

  // What an upright body of half extents w, h centred at (x, y) stands on,
  // leans on and presses. The probe reaches 3 px beyond the body; a one-way
  // platform counts (only ever as ground) while the feet are at most 3.5 px
  // below its top and `drop` is clear. A solid contact replaces a platform
  // one in its slot; otherwise the first contact of a slot stays.
  Contacts touches(float x, float y, float w, float h, bool drop) const;

  // Every solid surface a body along the unit axis (ax, ay) presses, its
  // radius grown by `margin` world units, deepest first (a stable sort:
  // equal depths keep the `near` order). Platforms never count.
  std::vector<Touch> surfaces(float x, float y, float w, float h, float ax, float ay,
                              float margin) const;
  // The same into a caller's list (cleared first), so that a caller that
  // asks every tick can keep one list.
  void surfaces(float x, float y, float w, float h, float ax, float ay, float margin,
                std::vector<Touch>& out) const;

  // Whether the shape sinks more than 0.5 px into a solid piece.
  bool overlaps_solid(const hullcast::Convex& shape) const;

  // Where a body of half extents w, h can stand with its feet at (x', y),
  // searching sideways in steps of 4 px, right before left, up to 63 steps
  // each way; (x, y) when nothing is free. y is never changed.
  Vec free_feet(float x, float y, float w, float h) const;

  // The nearest wall to the left of an upright body, searched in steps of
  // 2 px up to 1023 steps.
  WallLeft wall_left_of(float x, float y, float w, float h) const;

  // Spikes touching the shape while hazards are All: false for floor
  // spikes (tested first), true for ceiling spikes, none otherwise.
  std::optional<bool> hazard_push(const hullcast::Convex& shape) const;
  bool touches_hazard(const hullcast::Convex& shape) const { return hazard_push(shape).has_value(); }
  bool touches_spring(const hullcast::Convex& shape) const { return stage.touches_spring(shape); }
  // Kill zones are deadly unless hazards are Off.
  bool touches_kill_zone(const hullcast::Convex& shape) const;

  // The tile of a cell; none for an empty cell or one outside the map.
  std::optional<Tile> tile(std::int32_t column, std::int32_t row) const {
    return tiles.get(Cell{column, row});
  }

  // Every piece, without the grid: the level's own, then lifts, then intact
  // breakable blocks.
  PieceRange piece_shapes() const { return PieceRange(pieces, stage, true); }

  // ---- Moving bodies ----

  // The first piece the capsule sinks into, in `near` order. A one-way
  // platform takes part only while `drop` is clear and the feet level
  // `feet` is at most 0.5 px below its top, and only holds from above.
  std::optional<Resolution> resolve(const hullcast::Convex& capsule, float feet, bool drop) const;

  // Moves a body (a capsule of half extents w, h whose height lies along
  // the unit axis (ax, ay), its "down") by velocity * dt in sub-steps of at
  // most a quarter tile, pushing it out of every piece it sinks into and
  // removing the velocity that drives into each surface. Position and
  // velocity are updated in place; the result is the hardest impact per
  // side. A motion that is not finite moves nothing and reports nothing.
  Impacts move_along(Vec& position, float w, float h, float ax, float ay, Vec& velocity, float dt,
                     bool drop) const;
  // move_along for an upright body.
  Impacts move_body(Vec& position, float w, float h, Vec& velocity, float dt, bool drop) const {
    return move_along(position, w, h, 0.0f, 1.0f, velocity, dt, drop);
  }

  // ---- The stage ----

  // Lifts home, breakable blocks back (with their tiles). Each match start.
  void reset_stage() { stage.reset(tiles); }
  // Moves the lifts one step.
  void advance_stage(float dt) { stage.advance(dt); }
  // Breaks the blocks near a point; the cells broken.
  std::vector<Cell> break_blocks(float x, float y, float radius) {
    return stage.break_near(x, y, radius, tiles);
  }
};

// ---- The builders of Level::parse ----

// The rectangle of cells x0..x1 by y0..y1 (cell coordinates) at tile size T:
// corners (x0, y0), (x1, y0), (x1, y1), (x0, y1) times T, radius 0.
hullcast::Convex rect(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, float tile);

// The maximal runs of cells holding `kind` in one row of the map, columns
// first..last (both inclusive), left to right.
std::vector<Run> runs(const TileMap& map, std::int32_t row, std::int32_t first, std::int32_t last,
                      Tile kind);

// The hazard areas of one character in the raw text: each horizontal run
// becomes a rectangle over its columns and the band of its row.
HazardSet hazard_runs(std::string_view text, char32_t marker, text::Band band, float tile);
// The same over the text's rows (text::rows) when the caller has them.
HazardSet hazard_runs(std::span<const std::u32string> rows, char32_t marker, text::Band band, float tile);

// A spawn point beside the one at (x, y), on the side of `direction`: the
// first column at offset 2, 3, 1, 4, then -2, -3, -1, -4 (all mirrored for a
// negative or NaN direction) that has something to stand on ('#', '=' or
// 'B') in the spawn's row and three clear cells above; (x, y) when none has.
Vec spawn_beside(std::span<const std::u32string> rows, float x, float y, float direction, float tile);

// Places the body capsule along the unit axis (ax, ay) at (x, y) into
// `shape`, reusing its storage: the same shape as math::capsule_along.
void place_capsule(hullcast::Convex& shape, float x, float y, float w, float h, float ax, float ay);

}  // namespace zorv_core::level
