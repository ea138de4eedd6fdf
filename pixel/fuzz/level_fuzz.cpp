// Level grids from outside: checked and built, then walked by the tile layer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scalars/stop.hpp"
#include "zorv_pixel/art.hpp"
#include "zorv_pixel/level.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Inputs over 4096 bytes are skipped, which keeps the grid small.
  if (size > 4096) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto level = zorv_pixel::level::Level::parse(text);
  if (!level) {
    if (level.error().message().empty()) scalars::stop("an error without text");
    return 0;
  }
  // An accepted level's text must still hold a 1, its spawn.
  if (level->text().find("1") == std::string::npos) scalars::stop("a level without its spawn");
  const auto copy = level->clone();
  // A clone must keep the width and the height.
  if (copy.width() != level->width() || copy.height() != level->height()) scalars::stop("a clone of another size");
  std::size_t cells = 0;
  // Cell (0, 0) sits 8 pixels up and left of the corner, at 4 pixels per cell, so the 96 x 64 view
  // spans 24 x 16 cells; the sink only counts.
  zorv_pixel::art::level_images(0, level->core_level(), {-8.0f, -8.0f}, 4.0f, 0.25f, zorv_pixel::art::ViewSize{96, 64},
                                [&](const auto&, const auto&, const auto&) { ++cells; });
  (void)cells;
  return 0;
}
