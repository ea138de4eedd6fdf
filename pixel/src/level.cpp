/*
 * Reads a text grid into a level: it validates the grid, then hands a normalised copy to the core
 * parser at one world unit per cell. Trailing whitespace is trimmed and blank lines are dropped.
 * All rows must match the first row's character count, and both spawn markers '1' and '2' must
 * appear, or a LevelError describes the failure. The joined text and the sizes are kept so clone
 * can parse again, and tile answers lookups both inside and outside the grid.
 */
#include "zorv_pixel/level.hpp"

#include "embedded/pixel_training_level.hpp"
#include "scalars/text.hpp"
#include "zorv_core/world.hpp"

namespace zorv_pixel::level {

namespace {

// Cells of the pixel style are one world unit.
constexpr float CELL = 1.0f;

}  // namespace

std::string LevelError::message() const {
  switch (kind) {
    case Kind::Empty: return "level has no rows";
    case Kind::RaggedRow:
      return "line " + std::to_string(line) + ": row has " + std::to_string(found) + " tiles, the first row has " +
             std::to_string(expected);
    case Kind::MissingSpawn: {
      std::string out = "level has no spawn `";
      scalars::text::append_utf8(out, marker);
      return out + "`";
    }
  }
  return {};
}

std::expected<Level, LevelError> Level::parse(std::string_view text) {
  std::vector<std::string_view> rows;
  for (std::string_view line : scalars::text::split_lines(text)) {
    // Blank lines vanish here, so the line reported for a ragged row counts only non-empty rows,
    // not lines of the source.
    line = scalars::text::trim_end(line);
    if (!line.empty()) rows.push_back(line);
  }
  if (rows.empty()) return std::unexpected(LevelError{LevelError::Kind::Empty});
  // Width is counted in characters, not bytes, so multi-byte tiles count once.
  const std::size_t width = scalars::text::char_count(rows[0]);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::size_t found = scalars::text::char_count(rows[i]);
    if (found != width) {
      LevelError e{LevelError::Kind::RaggedRow};
      e.line = i + 1;
      e.expected = width;
      e.found = found;
      return std::unexpected(e);
    }
  }
  for (char32_t marker : {U'1', U'2'}) {
    bool present = false;
    // Both markers are ASCII, so the narrowing cast keeps their value.
    for (std::string_view row : rows) present = present || row.find(static_cast<char>(marker)) != std::string_view::npos;
    if (!present) {
      LevelError e{LevelError::Kind::MissingSpawn};
      e.marker = marker;
      return std::unexpected(e);
    }
  }
  // Rows are joined with '\n' into the trimmed text that the core parser reads and that clone
  // parses again.
  std::string joined;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += rows[i];
  }
  auto core = zorv_core::level::Level::parse(joined, CELL);
  return Level(std::move(core), std::move(joined), width, rows.size());
}

std::string_view Level::training_grid() { return embedded::pixel_training_level(); }

std::expected<Level, LevelError> Level::demo() { return parse(training_grid()); }

std::expected<Level, LevelError> Level::area(std::size_t world, std::size_t area) {
  // World and area are each taken modulo 4.
  const auto& def = zorv_core::world::area(zorv_core::world::AreaRef{world % 4, area % 4});
  return parse(def.map_or_fallback());
}

Level Level::clone() const { return Level(zorv_core::level::Level::parse(text_, CELL), text_, width_, height_); }

std::uint8_t Level::tile(std::int32_t x, std::int32_t y) const {
  // Columns outside the grid report 1 and rows outside report 0. Cells inside are the core tile
  // value plus one, and a cell the core returns nothing for reports 6.
  if (x < 0 || static_cast<std::size_t>(x) >= width_) return 1;
  if (y < 0 || static_cast<std::size_t>(y) >= height_) return 0;
  const auto cell = core_.tile(x, y);
  return static_cast<std::uint8_t>((cell ? static_cast<std::uint8_t>(*cell) : 5) + 1);
}

std::string Level::debug() const {
  return "Level { width: " + std::to_string(width_) + ", height: " + std::to_string(height_) + ", .. }";
}

}  // namespace zorv_pixel::level
