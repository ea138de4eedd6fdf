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
#include "tessary/tile_map.hpp"
#include "zorv_core/level/piece.hpp"
#include "zorv_core/level/tile.hpp"

// The moving and interactive parts of a level: lifts that shuttle along
// rails, breakable blocks and springboards. They are read from the same
// level text as the tiles and hand their collision pieces to the level's
// queries. Lengths are world units, y grows downward, and every speed and
// tolerance scales with the tile size / 48.
namespace zorv_core::level::stage {

using Vec = hullcast::Vec;
// A tile cell (column, row).
using Cell = tessary::Coord;

// A moving one-way platform.
struct Lift {
  // Always a one-way platform: its top is the lift's y, its shape the segment
  // from (x, y) to (x + width, y).
  Piece piece;
  // Top-left corner where the text placed it; reset brings it back here.
  Vec start;
  // The two ends of its rail as top-left corners: [0] the left/top end,
  // [1] the right/bottom end.
  std::array<Vec, 2> ends;
  // Current top-left corner.
  Vec pos;
  // How far the last advance moved it; riders are carried by this much.
  Vec delta;
  // Number of 'M' characters times the tile size.
  float width = 0.0f;
  // The tile size it was read with.
  float tile = 0.0f;
  // 0: travelling towards ends[1]; 1: travelling towards ends[0].
  std::uint8_t heading = 0;

  // Every tile cell the lift covers anywhere on its track, position by
  // position from ends[0] to ends[1], each position's cells left to right
  // (cells shared by neighbouring positions are repeated).
  std::vector<Cell> cells() const;
};

// One breakable block of one tile.
struct Breakable {
  // Solid: the tile square, corners clockwise from the top-left.
  Piece piece;
  Cell cell;
  // True while the block stands.
  bool intact = true;
};

struct Stage {
  std::vector<Lift> lifts;            // in the order the text scan finds them
  std::vector<Breakable> breakables;  // in the tile map's storage order
  std::vector<Cell> springs;          // in text order, row by row
  std::vector<hullcast::Convex> spring_shapes;  // one per spring, same order
  float tile = 0.0f;
  // While false every spring query answers no. A match sets it from its
  // hazards setting.
  bool springs_live = true;

  // The lifts then the intact breakable blocks, as collision pieces.
  class Pieces {
   public:
    class Iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Piece;
      using difference_type = std::ptrdiff_t;
      using pointer = const Piece*;
      using reference = const Piece&;

      Iterator() = default;
      const Piece& operator*() const;
      const Piece* operator->() const { return &**this; }
      Iterator& operator++();
      Iterator operator++(int) {
        Iterator before = *this;
        ++*this;
        return before;
      }
      friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

     private:
      friend class Pieces;
      Iterator(const Stage* stage, std::size_t at);
      void skip_broken();

      const Stage* stage_ = nullptr;
      std::size_t at_ = 0;  // lifts first, then breakables
    };

    explicit Pieces(const Stage& stage) : stage_(&stage) {}
    Iterator begin() const;
    Iterator end() const;

   private:
    const Stage* stage_;
  };

  // Reads the lifts ('M' runs on ':' rails), springboards ('S') and the
  // breakable tiles of the map. Never fails.
  static Stage parse(std::string_view text, const TileMap& tiles, float tile);
  // The same over the text's rows (text::rows) when the caller has them.
  static Stage parse(std::span<const std::u32string> rows, const TileMap& tiles, float tile);

  // Every lift back home and every breakable block back up, its tile
  // written back into the map.
  void reset(TileMap& tiles);

  // Moves every lift one step of dt seconds towards its current end; a lift
  // that reaches the end stops there for the rest of the step and turns.
  void advance(float dt);

  Pieces pieces() const { return Pieces(*this); }

  // Breaks the intact blocks whose centre lies within `radius` of (x, y) on
  // both axes, emptying their cells in the map; the cells broken, in order.
  std::vector<Cell> break_near(float x, float y, float radius, TileMap& tiles);

  // The first lift a body of that half width stands on with its feet at
  // feet_y, if any.
  std::optional<std::size_t> lift_under(float x, float feet_y, float half_width) const;

  // Whether the cell holds a live springboard.
  bool has_spring(Cell cell) const;

  // Whether the shape touches a live springboard.
  bool touches_spring(const hullcast::Convex& shape) const;
};

// The collision shape of a springboard: the bottom 35 % of its cell.
hullcast::Convex spring_shape(Cell cell, float tile);

}  // namespace zorv_core::level::stage
