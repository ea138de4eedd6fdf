#pragma once

// A cautious model of where a fighter can go in a level text, for checking
// that the built-in areas are fair places to fight: the spawns stand on
// ground, every pickup spot can be reached, and nothing that can be reached
// is a trap. It under-estimates a real fighter on purpose: a body is one
// cell wide and two tall; a jump rises straight up at most 7 rows (a jump of
// about 4 and a double jump of about 3), or 15 from a springboard, then
// drifts at most 6 columns at that height, then falls straight down; a body
// beside a wall can run up at most 10 rows of it and step over its top. A
// lift's rail counts as a platform along its whole length (the lift passes
// every cell of it). Breakable blocks never break, and slopes count as
// solid cells.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "scalars/text.hpp"

namespace reach {

inline constexpr int MAX_RISE = 7;
inline constexpr int SPRING_RISE = 15;
inline constexpr int MAX_DRIFT = 6;
inline constexpr int MAX_WALL = 10;

struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Map {
 public:
  explicit Map(std::string_view text) {
    std::vector<std::u32string> rows;
    for (const auto line : scalars::text::split_lines(text)) rows.push_back(scalars::text::chars(line));
    height_ = static_cast<int>(rows.size());
    for (const auto& r : rows) width_ = std::max(width_, static_cast<int>(r.size()));
    cells_.assign(static_cast<std::size_t>(width_ * height_), U'.');
    for (int y = 0; y < height_; ++y) {
      const auto& row = rows[static_cast<std::size_t>(y)];
      for (std::size_t x = 0; x < row.size(); ++x) cells_[index({static_cast<int>(x), y})] = row[x];
    }
    landing_.assign(cells_.size(), kNone);
    for (int x = 0; x < width_; ++x) {
      for (int y = height_ - 1; y >= 0; --y) landing_[index({x, y})] = fall_from({x, y});
    }
  }

  int width() const { return width_; }
  int height() const { return height_; }

  // Outside the map everything is solid.
  char32_t at(Cell c) const { return inside(c) ? cells_[index(c)] : U'#'; }

  static bool solid(char32_t c) { return c == U'#' || c == U'B' || c == U'/' || c == U'\\'; }
  static bool ground(char32_t c) { return solid(c) || c == U'=' || c == U'M' || c == U':'; }

  bool clear(Cell c) const {
    const char32_t ch = at(c);
    return !solid(ch) && ch != U'!';
  }
  // The body with its feet in cell c: that cell and the one above.
  bool body(Cell c) const { return clear(c) && clear({c.x, c.y - 1}); }
  bool stands(Cell c) const { return body(c) && ground(at({c.x, c.y + 1})); }

  // Where a body dropped at c comes to rest, or none when it dies on the
  // way (a kill zone, or out of the map) or c holds no body.
  std::optional<Cell> landing(Cell c) const {
    if (!inside(c)) return std::nullopt;
    const int y = landing_[index(c)];
    if (y == kNone) return std::nullopt;
    return Cell{c.x, y};
  }

  // The cells holding a character, in reading order.
  std::vector<Cell> find(char32_t marker) const {
    std::vector<Cell> out;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (at({x, y}) == marker) out.push_back({x, y});
      }
    }
    return out;
  }

  // Every resting place one move from a standing place; `death` is set when
  // some move ends in a kill zone or out of the map.
  void moves(Cell from, std::vector<Cell>& out, bool& death) const {
    out.clear();
    const auto to = [&](Cell c) {
      const auto l = landing(c);
      if (l) {
        out.push_back(*l);
      } else {
        death = true;
      }
    };
    // Jumps: rise, drift, fall.
    const int rise = at(from) == U'S' ? SPRING_RISE : MAX_RISE;
    for (int k = 0; k <= rise; ++k) {
      const Cell top{from.x, from.y - k};
      if (k > 0 && !body(top)) break;
      to(top);
      for (const int dir : {-1, 1}) {
        for (int j = 1; j <= MAX_DRIFT; ++j) {
          const Cell c{from.x + dir * j, top.y};
          if (!body(c)) break;
          to(c);
        }
      }
    }
    // Dropping through a platform.
    const Cell below{from.x, from.y + 1};
    if (!solid(at(below)) && clear(below)) to(below);
    // Running up a wall and stepping over its top.
    for (const int dir : {-1, 1}) {
      for (int i = 0; i <= MAX_WALL; ++i) {
        const Cell c{from.x, from.y - i};
        if (!body(c)) break;
        if (!solid(at({from.x + dir, c.y}))) {
          if (i > 0 && body({from.x + dir, c.y})) to({from.x + dir, c.y});
          break;
        }
      }
    }
  }

  struct Report {
    std::vector<char> seen;          // per cell: a reachable standing place
    std::vector<Cell> traps;         // reachable places with no way back
    std::vector<Cell> lost_pickups;  // pickup spots whose resting place is out of reach
  };

  // Explores from a standing place; a death returns the fighter to `start`.
  Report explore(Cell start) const {
    const std::size_t n = cells_.size();
    Report report;
    report.seen.assign(n, 0);
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> from_of;  // edge sources, grouped by source
    std::vector<std::uint32_t> to_of;
    std::deque<Cell> queue{start};
    report.seen[index(start)] = 1;
    std::vector<Cell> next;
    std::vector<std::uint32_t> targets;
    while (!queue.empty()) {
      const Cell c = queue.front();
      queue.pop_front();
      order.push_back(static_cast<std::uint32_t>(index(c)));
      bool death = false;
      moves(c, next, death);
      if (death) next.push_back(start);
      targets.clear();
      for (const Cell d : next) targets.push_back(static_cast<std::uint32_t>(index(d)));
      std::sort(targets.begin(), targets.end());
      targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
      for (const std::uint32_t d : targets) {
        from_of.push_back(order.back());
        to_of.push_back(d);
        if (!report.seen[d]) {
          report.seen[d] = 1;
          queue.push_back(cell(d));
        }
      }
    }
    // Backwards from the start: every reached place must lead back to it.
    std::vector<std::uint32_t> first(n + 1, 0);
    for (const std::uint32_t d : to_of) ++first[d + 1];
    for (std::size_t i = 0; i < n; ++i) first[i + 1] += first[i];
    std::vector<std::uint32_t> sources(from_of.size());
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    for (std::size_t e = 0; e < to_of.size(); ++e) sources[fill[to_of[e]]++] = from_of[e];
    std::vector<char> home(n, 0);
    std::vector<std::uint32_t> stack{static_cast<std::uint32_t>(index(start))};
    home[index(start)] = 1;
    while (!stack.empty()) {
      const std::uint32_t i = stack.back();
      stack.pop_back();
      for (std::uint32_t e = first[i]; e < first[i + 1]; ++e) {
        if (!home[sources[e]]) {
          home[sources[e]] = 1;
          stack.push_back(sources[e]);
        }
      }
    }
    for (const std::uint32_t i : order) {
      if (!home[i]) report.traps.push_back(cell(i));
    }
    for (const Cell p : find(U'*')) {
      const auto rest = landing(p);
      if (!rest || !report.seen[index(*rest)]) report.lost_pickups.push_back(p);
    }
    return report;
  }

  bool reached(const Report& r, Cell c) const { return inside(c) && r.seen[index(c)]; }

 private:
  static constexpr int kNone = -1;

  bool inside(Cell c) const { return c.x >= 0 && c.x < width_ && c.y >= 0 && c.y < height_; }
  std::size_t index(Cell c) const { return static_cast<std::size_t>(c.y * width_ + c.x); }
  Cell cell(std::uint32_t i) const {
    return {static_cast<int>(i) % width_, static_cast<int>(i) / width_};
  }

  int fall_from(Cell c) const {
    if (!body(c)) return kNone;
    const Cell below{c.x, c.y + 1};
    if (below.y >= height_) return kNone;
    if (ground(at(below))) return c.y;
    if (!clear(below)) return kNone;  // a kill zone
    return landing_[index(below)];
  }

  std::vector<char32_t> cells_;
  int width_ = 0;
  int height_ = 0;
  std::vector<int> landing_;
};

}  // namespace reach
