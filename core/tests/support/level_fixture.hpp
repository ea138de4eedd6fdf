#pragma once

// Small levels built from text for tests of anything that moves through a
// level. Include as "support/level_fixture.hpp".

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "zorv_core/level/level.hpp"

namespace fixture {

// The standard tile size of the vector style.
inline constexpr float TILE = 48.0f;

// The rows joined by line feeds, with none at the end.
inline std::string join(std::initializer_list<std::string_view> rows) {
  std::string text;
  bool first = true;
  for (const std::string_view row : rows) {
    if (!first) text += '\n';
    text.append(row);
    first = false;
  }
  return text;
}

// A level from its rows, one string per row.
inline zorv_core::level::Level level(std::initializer_list<std::string_view> rows, float tile = TILE) {
  return zorv_core::level::Level::parse(join(rows), tile);
}

// A closed room `width` columns wide: a ceiling row, `air` rows of air
// between two walls, and a floor row. Spawn 1 stands in column 2 and spawn
// 2 in column width - 3 of the last air row.
inline zorv_core::level::Level room(std::size_t width = 20, std::size_t air = 6, float tile = TILE) {
  const std::string wall(width, '#');
  std::string inside = "#" + std::string(width - 2, '.') + "#";
  std::string bottom = inside;
  bottom[2] = '1';
  bottom[width - 3] = '2';
  std::string text = wall;
  for (std::size_t r = 0; r < air; ++r) text += "\n" + (r + 1 == air ? bottom : inside);
  text += "\n" + wall;
  return zorv_core::level::Level::parse(text, tile);
}

// The centre y of an upright body of half height h whose feet rest on the
// top of row `row`.
inline float standing_y(int row, float h, float tile = TILE) { return static_cast<float>(row) * tile - h; }

}  // namespace fixture
