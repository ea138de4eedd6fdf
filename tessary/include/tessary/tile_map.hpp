#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scalars/stop.hpp"
#include "scalars/text.hpp"

// A dense rectangle of optional tiles addressed by signed cell coordinates.
// The rectangle grows exactly as far as needed whenever a tile is stored
// outside it and never shrinks. x grows to the right and y downward, as the
// rows of a text.
namespace tessary {

// One cell coordinate.
struct Coord {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend constexpr bool operator==(Coord, Coord) = default;
};

// The inclusive box of the occupied cells.
struct Bounds {
  std::int32_t min_x = 0;
  std::int32_t min_y = 0;
  std::int32_t max_x = 0;
  std::int32_t max_y = 0;

  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

template <typename T>
class TileMap {
 public:
  // One occupied cell as the iteration yields it.
  struct Entry {
    Coord at;
    T tile;
  };

  // Walks the occupied cells in storage order: top row first, each row from
  // left to right.
  class Iterator {
   public:
    // Entries are yielded by value, so the classic category is input.
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Entry;

    Iterator() = default;

    Entry operator*() const { return {map_->coord_of(index_), *map_->cells_[index_]}; }
    Iterator& operator++() {
      ++index_;
      skip_empty();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

   private:
    friend class TileMap;
    Iterator(const TileMap* map, std::size_t index) : map_(map), index_(index) { skip_empty(); }
    void skip_empty() {
      while (index_ < map_->cells_.size() && !map_->cells_[index_]) ++index_;
    }

    const TileMap* map_ = nullptr;
    std::size_t index_ = 0;
  };

  class Range {
   public:
    Iterator begin() const { return Iterator(map_, 0); }
    Iterator end() const { return Iterator(map_, map_->cells_.size()); }

   private:
    friend class TileMap;
    explicit Range(const TileMap* map) : map_(map) {}
    const TileMap* map_;
  };

  TileMap() = default;

  // Builds a map from a text: rows are lines (cut at '\n', one '\r' before it
  // dropped, no empty last line), columns are characters. `map` turns one
  // character (char32_t) into an optional tile; characters it maps to nothing
  // neither create a cell nor widen the map. Never fails.
  template <typename F>
  static TileMap parse_ascii(std::string_view text, F&& map) {
    // Gathering first and placing once gives the same map as storing the
    // tiles one by one, without regrowing for every new row or column.
    struct Found {
      Coord at;
      T tile;
    };
    std::vector<Found> found;
    const auto lines = scalars::text::split_lines(text);
    for (std::size_t row = 0; row < lines.size(); ++row) {
      const std::string_view line = lines[row];
      std::size_t column = 0;
      for (std::size_t at = 0; at < line.size(); ++column) {
        const scalars::text::Decoded decoded = scalars::text::decode(line, at);
        at += decoded.length;
        std::optional<T> tile = map(decoded.value);
        if (tile) found.push_back({{coordinate(column), coordinate(row)}, std::move(*tile)});
      }
    }

    TileMap result;
    if (found.empty()) return result;
    std::int32_t min_x = found.front().at.x, max_x = min_x;
    const std::int32_t min_y = found.front().at.y, max_y = found.back().at.y;
    for (const Found& f : found) {
      if (f.at.x < min_x) min_x = f.at.x;
      if (f.at.x > max_x) max_x = f.at.x;
    }
    result.origin_ = {min_x, min_y};
    result.width_ = max_x - min_x + 1;
    result.height_ = max_y - min_y + 1;
    result.cells_.resize(static_cast<std::size_t>(result.width_) * static_cast<std::size_t>(result.height_));
    for (Found& f : found) result.cells_[*result.index_of(f.at)] = std::move(f.tile);
    result.occupied_ = found.size();
    return result;
  }

  // The tile at a cell; none when the cell is empty or outside the rectangle.
  std::optional<T> get(Coord at) const {
    const std::optional<std::size_t> index = index_of(at);
    if (!index) return std::nullopt;
    return cells_[*index];
  }

  // Stores a tile, growing the rectangle first when the cell lies outside it;
  // an existing tile at that cell is replaced.
  void set(Coord at, T tile) {
    if (width_ == 0) {
      origin_ = at;
      width_ = 1;
      height_ = 1;
      cells_.assign(1, std::nullopt);
    } else {
      grow_to_fit(at);
    }
    std::optional<T>& cell = cells_[*index_of(at)];
    if (!cell) ++occupied_;
    cell = std::move(tile);
  }

  // Grows the stored rectangle exactly to the bounding box of itself and `at`,
  // keeping every tile at its coordinate. Does nothing on an empty map.
  void grow_to_fit(Coord at) {
    if (width_ == 0) return;
    const std::int64_t old_max_x = std::int64_t{origin_.x} + width_ - 1;
    const std::int64_t old_max_y = std::int64_t{origin_.y} + height_ - 1;
    const std::int64_t min_x = at.x < origin_.x ? at.x : origin_.x;
    const std::int64_t min_y = at.y < origin_.y ? at.y : origin_.y;
    const std::int64_t max_x = at.x > old_max_x ? at.x : old_max_x;
    const std::int64_t max_y = at.y > old_max_y ? at.y : old_max_y;
    const std::int64_t new_width = max_x - min_x + 1;
    const std::int64_t new_height = max_y - min_y + 1;
    if (new_width == width_ && new_height == height_) return;
    // A rectangle wider or taller than 2^31 - 1 cells cannot be stored; like
    // any failed allocation this ends the program.
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    if (new_width > limit || new_height > limit) {
      scalars::stop("tile map: a rectangle of " + std::to_string(new_width) + " x " +
                    std::to_string(new_height) + " cells is too large");
    }

    TileMap grown;
    grown.origin_ = {static_cast<std::int32_t>(min_x), static_cast<std::int32_t>(min_y)};
    grown.width_ = static_cast<std::int32_t>(new_width);
    grown.height_ = static_cast<std::int32_t>(new_height);
    grown.cells_.resize(static_cast<std::size_t>(new_width) * static_cast<std::size_t>(new_height));
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      if (cells_[i]) grown.cells_[*grown.index_of(coord_of(i))] = std::move(cells_[i]);
    }
    origin_ = grown.origin_;
    width_ = grown.width_;
    height_ = grown.height_;
    cells_ = std::move(grown.cells_);
  }

  // Empties a cell; a cell outside the rectangle is left alone. The rectangle
  // never shrinks.
  void remove(Coord at) {
    const std::optional<std::size_t> index = index_of(at);
    if (!index) return;
    std::optional<T>& cell = cells_[*index];
    if (cell) {
      cell.reset();
      --occupied_;
    }
  }

  // The inclusive box of the cells that hold a tile; none when none does.
  std::optional<Bounds> bounds() const {
    std::optional<Bounds> box;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      if (!cells_[i]) continue;
      const Coord c = coord_of(i);
      if (!box) {
        box = Bounds{c.x, c.y, c.x, c.y};
        continue;
      }
      if (c.x < box->min_x) box->min_x = c.x;
      if (c.y < box->min_y) box->min_y = c.y;
      if (c.x > box->max_x) box->max_x = c.x;
      if (c.y > box->max_y) box->max_y = c.y;
    }
    return box;
  }

  // The occupied cells as (coordinate, tile) entries in storage order.
  Range iter() const { return Range(this); }

  // Cell coordinate of the first stored cell (the rectangle's top-left).
  Coord origin() const { return origin_; }
  // Size of the stored rectangle in cells; both 0 for an empty map.
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  // Number of cells that hold a tile.
  std::uint64_t occupied() const { return occupied_; }
  // The stored rectangle, row by row from the top, each row left to right.
  const std::vector<std::optional<T>>& cells() const { return cells_; }

  friend bool operator==(const TileMap&, const TileMap&) = default;

 private:
  static std::int32_t coordinate(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      scalars::stop("tile map: a text row or column beyond 2^31 - 1");
    }
    return static_cast<std::int32_t>(n);
  }

  // The storage index of a cell, or none outside the rectangle.
  std::optional<std::size_t> index_of(Coord at) const {
    const std::int64_t dx = std::int64_t{at.x} - origin_.x;
    const std::int64_t dy = std::int64_t{at.y} - origin_.y;
    if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return std::nullopt;
    return static_cast<std::size_t>(dx) + static_cast<std::size_t>(dy) * static_cast<std::size_t>(width_);
  }

  Coord coord_of(std::size_t index) const {
    const auto w = static_cast<std::size_t>(width_);
    return {static_cast<std::int32_t>(origin_.x + static_cast<std::int64_t>(index % w)),
            static_cast<std::int32_t>(origin_.y + static_cast<std::int64_t>(index / w))};
  }

  std::vector<std::optional<T>> cells_;
  Coord origin_;
  std::uint64_t occupied_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

}  // namespace tessary
