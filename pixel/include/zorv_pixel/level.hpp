#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "zorv_core/level/level.hpp"

// The pixel style's level: a tile level of the shared model built from a
// validated character grid, with the grid's text and size. The built-in
// training grid is the fallback whenever an area cannot be used.
namespace zorv_pixel::level {

struct LevelError {
  enum class Kind : std::uint8_t { Empty, RaggedRow, MissingSpawn };
  Kind kind = Kind::Empty;
  std::size_t line = 0;      // RaggedRow: 1-based among the kept rows
  std::size_t expected = 0;  // RaggedRow: the first row's length
  std::size_t found = 0;     // RaggedRow: this row's length
  char32_t marker = U'1';    // MissingSpawn

  std::string message() const;
  friend bool operator==(const LevelError&, const LevelError&) = default;
};

class Level {
 public:
  // Keeps the non-blank rows (trailing white space removed); they must be
  // equally long and hold both spawn markers "1" and "2".
  static std::expected<Level, LevelError> parse(std::string_view text);
  // The training level.
  static std::expected<Level, LevelError> demo();
  // The built-in area (world and area each modulo 4).
  static std::expected<Level, LevelError> area(std::size_t world, std::size_t area);
  // The training grid as compiled in.
  static std::string_view training_grid();

  // A copy with a fresh core level built from the stored text.
  Level clone() const;

  const zorv_core::level::Level& core_level() const { return core_; }
  zorv_core::level::Level& core_level_mut() { return core_; }
  const std::string& text() const { return text_; }
  std::size_t width() const { return width_; }
  std::size_t height() const { return height_; }

  // Spawn point min(i, 3).
  zorv_core::level::Vec spawn(std::size_t i) const { return core_.spawns[std::min<std::size_t>(i, 3)]; }
  zorv_core::level::Vec player_spawn() const { return spawn(0); }
  zorv_core::level::Vec dummy_spawn() const { return spawn(1); }
  // 1 left or right of the grid (walls), 0 above or below it, else the
  // core cell plus one (solid 1, platform 2, slopes 3 and 4, breakable 5,
  // empty 6).
  std::uint8_t tile(std::int32_t x, std::int32_t y) const;

  // "Level { width: 102, height: 11, .. }".
  std::string debug() const;

 private:
  Level(zorv_core::level::Level core, std::string text, std::size_t width, std::size_t height)
      : core_(std::move(core)), text_(std::move(text)), width_(width), height_(height) {}

  zorv_core::level::Level core_;
  std::string text_;
  std::size_t width_ = 0;
  std::size_t height_ = 0;
};

}  // namespace zorv_pixel::level
