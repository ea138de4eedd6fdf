// Any bytes must parse into a map whose rectangle, count, bounds and
// iteration agree with each other.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "tessary/tile_map.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto map = tessary::TileMap<char32_t>::parse_ascii(text, [](char32_t c) -> std::optional<char32_t> {
    if (c == U'.' || c == U' ') return std::nullopt;
    return c;
  });
  if (map.cells().size() != static_cast<std::size_t>(map.width()) * static_cast<std::size_t>(map.height())) {
    std::abort();
  }
  std::uint64_t seen = 0;
  const auto bounds = map.bounds();
  for (const auto& entry : map.iter()) {
    ++seen;
    if (!bounds || entry.at.x < bounds->min_x || entry.at.x > bounds->max_x || entry.at.y < bounds->min_y ||
        entry.at.y > bounds->max_y) {
      std::abort();
    }
    if (map.get(entry.at) != entry.tile) std::abort();
  }
  if (seen != map.occupied() || bounds.has_value() != (seen > 0)) std::abort();
  // Growing around the text and clearing a corner keeps the count honest.
  if (bounds) {
    map.set({bounds->min_x - 1, bounds->max_y + 1}, U'#');
    map.remove({bounds->min_x, bounds->min_y});
    std::uint64_t after = 0;
    for (auto it = map.iter().begin(); it != map.iter().end(); ++it) ++after;
    if (after != map.occupied()) std::abort();
  }
  return 0;
}
