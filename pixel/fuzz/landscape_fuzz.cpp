// Landscape descriptions from outside: parsed, then built against a small
// sheet for every declared name and cut into tiles and layers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scalars/stop.hpp"
#include "zorv_pixel/art/landscape.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorv_pixel::art::landscape;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto map = LandscapeMap::parse(text);
  if (!map) {
    // A rejected description must say why, so a parse failure with an empty message stops the run.
    if (map.error().message().empty()) scalars::stop("an error without text");
    return 0;
  }
  // The sheet is 64 x 64 pixels at four bytes each, 16384 bytes, filled with i * 7 truncated to a
  // byte so neighbouring bytes differ; byte 40, for example, gets 280 mod 256 = 24.
  std::vector<std::uint8_t> px(64 * 64 * 4);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7);
  const auto sheet = zorv_pixel::sprite::SpriteSheet::from_rgba(64, 64, px).value();
  LandscapeArt::Sheets sheets;
  // Each name the map declares gets this same sheet, so a repeated name only replaces it with an
  // equal one.
  for (const auto& entry : map->sheets) sheets.insert_or_assign(entry.name, sheet);
  const auto art = LandscapeArt::create(std::move(*map), std::move(sheets));
  // A build that fails is not checked further.
  if (!art) return 0;
  for (std::uint8_t kind = 0; kind < 11; ++kind) {
    for (std::uint8_t joins = 0; joins < 16; ++joins) {
      // The four low bits of joins set the first four flags, so all 16 combinations are tried;
      // joins 5 sets the first and third, and the last field is 0.
      const Autotile a{(joins & 1) != 0, (joins & 2) != 0, (joins & 4) != 0, (joins & 8) != 0, 0};
      // The column is -joins, so cells from 0 down to -15 on row 3 are asked for.
      const auto tile = art->tile(static_cast<TileKind>(kind), a, Cell{-static_cast<std::int32_t>(joins), 3});
      // Any tile that is handed back must be 16 x 16.
      if (tile && (tile->first->width() != 16 || tile->first->height() != 16)) scalars::stop("a tile not 16 x 16");
    }
  }
  // Each layer is only built; the result is dropped.
  for (Layer layer : {Layer::Far, Layer::Mid, Layer::Near}) (void)art->layer(layer);
  return 0;
}
