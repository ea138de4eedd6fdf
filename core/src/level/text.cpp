/*
 * Splits level text into rows of code points and maps grid cells to world coordinates, where cell
 * (column, row) spans column*tile..(column+1)*tile across and row*tile..(row+1)*tile down.
 */
#include "zorv_core/level/text.hpp"

#include "scalars/text.hpp"

namespace zorv_core::level::text {

std::vector<std::u32string> rows(std::string_view text) {
  std::vector<std::u32string> out;
  for (const std::string_view line : scalars::text::split_lines(text)) out.push_back(scalars::text::chars(line));
  return out;
}

hullcast::Vec bottom_centre(std::int32_t column, std::int32_t row, float tile) {
  // The bottom edge is at (row+1)*tile, widened to int64 so row + 1 cannot overflow.
  return {(static_cast<float>(column) + 0.5f) * tile, static_cast<float>(std::int64_t{row} + 1) * tile};
}

hullcast::Convex cell_square(std::int32_t column, std::int32_t row, float tile) {
  const float x0 = static_cast<float>(column) * tile;
  const float y0 = static_cast<float>(row) * tile;
  const float x1 = static_cast<float>(std::int64_t{column} + 1) * tile;
  const float y1 = static_cast<float>(std::int64_t{row} + 1) * tile;
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 0.0f};
}

}  // namespace zorv_core::level::text
