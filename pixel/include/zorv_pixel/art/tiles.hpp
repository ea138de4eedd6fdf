#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "zorv_core/world/theme.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/renderer.hpp"

// The 16 x 16 image of every tile cell of the pixel style, taken from the
// current sheet landscape, the classic tile sheets or painted in code from
// the theme's palette, graded for the time of day and cached per thread;
// and the palettes and the ground texture of the code-drawn tiles.
namespace zorv_pixel::art::tiles {

using color::Rgba;
using raster::SharedSprite;
using raster::Sprite;

enum class TileKind : std::uint8_t {
  Ground,
  Platform,
  Breakable,
  SlopeUp,
  SlopeDown,
  Spikes,
  CeilingSpikes,
  KillZone,
  Spring,
  Lift,
  Rail,
};

inline constexpr std::size_t TILE_KIND_COUNT = 11;

// "Ground", "Platform", ... "Rail".
std::string_view debug_name(TileKind kind);

// How a cell joins its neighbours: which sides are joined, and how many
// joined cells lie straight above it (0 to 3).
struct Autotile {
  bool above = false;
  bool below = false;
  bool left = false;
  bool right = false;
  std::uint8_t depth = 0;

  // Bit 0 above, 1 below, 2 left, 3 right, bits 4-5 depth.
  constexpr std::uint8_t packed() const {
    return static_cast<std::uint8_t>((above ? 1u : 0u) | (below ? 2u : 0u) | (left ? 4u : 0u) | (right ? 8u : 0u) |
                                     ((depth & 3u) << 4));
  }
  friend constexpr bool operator==(const Autotile&, const Autotile&) = default;
};

// A tile cell, signed.
struct Cell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// The tile image cache's key: equal keys always mean equal pixels.
struct TileImageKey {
  std::uint8_t world = 0;  // modulo 4
  std::uint32_t variant = 0;  // the position variant, or a landscape tile's cut identity
  std::uint32_t frame = 0;
  std::uint8_t joins = 0;  // Autotile::packed
  TileKind kind = TileKind::Ground;
  std::uint8_t landscape = 0;    // the look's landscape style
  std::uint8_t time_of_day = 0;  // the look's time of day
  std::uint8_t from_sheets = 0;  // 1 when sheet art is on and the tile pack is "sheets"

  friend constexpr bool operator==(const TileImageKey&, const TileImageKey&) = default;
};

// The palette of the code-drawn tiles of one theme.
struct TileStyle {
  std::uint8_t ground = 0;    // pattern of the ground's top surface, 0..3
  std::uint8_t masonry = 0;   // pattern of the ground's body, 0..3
  std::uint8_t platform = 0;  // plank pattern, 0..3
  std::uint8_t fluid = 0;     // kill-zone pattern: the theme's sky style, 0..3
  Rgba top_dark, top_main, top_light;
  Rgba deep_soil, soil, light_soil;
  Rgba brick_dark, brick_face, mortar;
  Rgba plank_dark, plank_main, plank_light;
  Rgba metal_dark, metal_main, metal_light;
  Rgba fluid_deep, fluid_surface, fluid_crest;
  Rgba lift;
  std::array<Rgba, 9> body;  // soil colours mixed toward the landscape's deep colour
  Rgba crack, detail1, detail2;

  static TileStyle of(std::uint32_t world);
  static TileStyle of_theme(const zorv_core::world::theme::WorldTheme& theme);
  // The 31 colours in field order.
  std::array<Rgba, 31> colors() const;

  friend bool operator==(const TileStyle&, const TileStyle&) = default;
};

// The colour a texture pattern picks for a texel.
enum class Tone : std::uint8_t { Dark, Main, Light, Crack, Detail1, Detail2, Lift };

// One texel of the ground's body texture: (x, y) in its cell, the cell's
// variant and ground depth. Neighbouring variants join into one texture
// that repeats every 128 x 64 texels.
Rgba body_texel(const TileStyle& style, std::uint32_t variant, std::int32_t x, std::int32_t y, std::uint8_t depth);
// The tone of the pebble holding texel (X, Y) of the texture, if any.
std::optional<Tone> stone(std::int32_t X, std::int32_t Y, std::uint32_t salt, std::uint32_t rarity, std::int32_t w,
                          std::int32_t h);

// (x mod 8) + 8 * (y mod 4), the moduli non-negative.
std::uint32_t variant_of(Cell cell);

// The key of a cell's image under the current look, and the sheet
// landscape's tile when one applies.
std::pair<TileImageKey, SharedSprite> tile_key(std::uint32_t world, TileKind kind, Autotile joins, Cell cell, float time);
// The cached, graded image of a cell.
SharedSprite tile_image(std::uint32_t world, TileKind kind, Autotile joins, Cell cell, float time);
// The image of tile_key's answer (made on a miss).
SharedSprite image_for(const TileImageKey& key, const SharedSprite& landscape_tile, std::uint32_t world, TileKind kind,
                       Autotile joins);
// tile_image stretched into the rectangle (left, top, right, bottom).
void tile(renderer::Canvas& canvas, std::uint32_t world, TileKind kind, Autotile joins, Cell cell,
          std::array<std::int32_t, 4> rect, float time);
// Paints one tile in code, ungraded.
Sprite tile_sprite(std::uint32_t world, TileKind kind, Autotile joins, std::uint32_t variant, std::uint32_t frame);
// The painters of slopes and spikes into a 16 x 16 sprite.
void slope(Sprite& sprite, const TileStyle& style, bool rising, std::uint32_t variant);
void spikes(Sprite& sprite, const TileStyle& style, bool ceiling);

// Drops every cached tile image (for tests and tools that change sources).
void clear_tile_cache();

}  // namespace zorv_pixel::art::tiles

template <>
struct std::hash<zorv_pixel::art::tiles::TileImageKey> {
  std::size_t operator()(const zorv_pixel::art::tiles::TileImageKey& k) const noexcept {
    std::uint64_t h = k.world;
    h = h * 1000003u ^ k.variant;
    h = h * 1000003u ^ k.frame;
    h = h * 1000003u ^ k.joins;
    h = h * 1000003u ^ static_cast<std::uint64_t>(k.kind);
    h = h * 1000003u ^ k.landscape;
    h = h * 1000003u ^ k.time_of_day;
    h = h * 1000003u ^ k.from_sheets;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};
