/*
 * Paints and caches 16 by 16 tile images for each tile kind. TileStyle turns one landscape palette
 * into a full colour set, deriving dark and lit shades and three darker body bands. tile_image is
 * the entry point: tile_key picks a position-based variant for ground and slopes, an animation
 * frame for kill zones and, when sheet art is enabled, a landscape tile, then builds a key that
 * also holds the current look. image_for returns the cached sprite or builds one from the
 * landscape tile, a tilesheet cut or the procedural painters, grades it for time of day and stores
 * it in a per-thread cache.
 */
#include "zorv_pixel/art/tiles.hpp"

#include <cmath>
#include <unordered_map>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_pixel/art/landscape.hpp"
#include "zorv_pixel/art/look.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/art/tilesheet.hpp"

namespace zorv_pixel::art::tiles {

using color::rgb;
using look::cell_hash;
using look::hash_mix;

namespace {

// debug_name indexes this array by the kind's underlying value, so the entries follow TileKind's
// order.
constexpr std::array<std::string_view, TILE_KIND_COUNT> DEBUG_NAMES{
    "Ground", "Platform", "Breakable", "SlopeUp", "SlopeDown", "Spikes", "CeilingSpikes", "KillZone", "Spring", "Lift", "Rail",
};

// A colour mixed toward a target, its alpha kept.
Rgba toward(Rgba c, Rgba target, float t) {
  return Rgba{color::mix_channel(c.r, target.r, t), color::mix_channel(c.g, target.g, t),
              color::mix_channel(c.b, target.b, t), c.a};
}
// Pulling 40% toward near-black gives the dark shade, and 35% toward warm white gives the lit
// shade, for bricks, planks and metal.
Rgba shade(Rgba c) { return toward(c, rgb(8, 4, 20), 0.4f); }
Rgba light(Rgba c) { return toward(c, rgb(255, 255, 244), 0.35f); }

// One landscape's palette as its table lists it.
struct Palette {
  std::array<std::uint8_t, 3> styles;  // ground, masonry, platform
  Rgba top_dark, top_main, top_light, deep_soil, soil, light_soil, brick_face, plank_main, metal_main, fluid_deep,
      fluid_surface, fluid_crest, lift;
  Rgba deep;  // the colour the body bands darken toward
};

// TileStyle::of_theme indexes this by the theme's landscape modulo 10.
const std::array<Palette, 10> PALETTES{{
    {{0, 0, 0}, rgb(28, 108, 44), rgb(96, 168, 72), rgb(168, 232, 112), rgb(90, 58, 34), rgb(184, 116, 56),
     rgb(216, 152, 88), rgb(200, 92, 32), rgb(200, 170, 110), rgb(160, 160, 176), rgb(27, 69, 142), rgb(40, 112, 224),
     rgb(115, 162, 231), rgb(255, 216, 96), rgb(48, 20, 16)},
    {{1, 1, 1}, rgb(136, 168, 224), rgb(208, 228, 255), rgb(252, 252, 255), rgb(44, 48, 76), rgb(62, 68, 104),
     rgb(110, 111, 130), rgb(80, 100, 184), rgb(136, 152, 200), rgb(176, 184, 216), rgb(8, 4, 24), rgb(34, 16, 72),
     rgb(200, 150, 255), rgb(150, 210, 255), rgb(8, 6, 32)},
    {{2, 2, 2}, rgb(151, 119, 80), rgb(246, 196, 120), rgb(249, 217, 163), rgb(150, 90, 56), rgb(196, 130, 80),
     rgb(211, 158, 112), rgb(216, 156, 88), rgb(226, 170, 110), rgb(184, 152, 112), rgb(109, 81, 51), rgb(176, 132, 72),
     rgb(204, 175, 132), rgb(255, 240, 176), rgb(80, 32, 24)},
    {{3, 3, 3}, rgb(124, 32, 20), rgb(214, 92, 44), rgb(255, 168, 80), rgb(28, 20, 24), rgb(92, 82, 90),
     rgb(140, 132, 140), rgb(108, 92, 100), rgb(140, 76, 44), rgb(112, 108, 120), rgb(176, 40, 12), rgb(255, 112, 32),
     rgb(255, 224, 112), rgb(255, 128, 48), rgb(32, 4, 8)},
    {{1, 1, 2}, rgb(168, 200, 240), rgb(236, 246, 255), rgb(255, 255, 255), rgb(70, 84, 120), rgb(96, 112, 150),
     rgb(136, 144, 165), rgb(120, 168, 216), rgb(168, 208, 240), rgb(184, 200, 224), rgb(56, 102, 147),
     rgb(88, 168, 232), rgb(146, 198, 236), rgb(216, 244, 255), rgb(8, 6, 32)},
    {{2, 2, 0}, rgb(150, 136, 104), rgb(244, 224, 160), rgb(248, 235, 189), rgb(176, 140, 84), rgb(208, 176, 112),
     rgb(220, 192, 136), rgb(232, 184, 104), rgb(200, 150, 90), rgb(200, 176, 136), rgb(22, 112, 147), rgb(32, 184, 232),
     rgb(110, 209, 236), rgb(255, 240, 144), rgb(80, 32, 24)},
    {{0, 3, 3}, rgb(40, 64, 56), rgb(110, 150, 120), rgb(160, 216, 176), rgb(52, 44, 64), rgb(74, 64, 92),
     rgb(119, 108, 121), rgb(108, 88, 132), rgb(124, 88, 68), rgb(136, 132, 156), rgb(8, 4, 16), rgb(28, 20, 48),
     rgb(144, 255, 184), rgb(160, 255, 192), rgb(32, 4, 8)},
    {{0, 0, 0}, rgb(12, 88, 32), rgb(40, 140, 50), rgb(144, 224, 80), rgb(58, 44, 30), rgb(80, 60, 40),
     rgb(124, 105, 82), rgb(156, 100, 48), rgb(150, 110, 60), rgb(136, 144, 120), rgb(22, 83, 75), rgb(32, 136, 112),
     rgb(110, 178, 158), rgb(224, 255, 128), rgb(48, 20, 16)},
    {{3, 1, 1}, rgb(136, 80, 16), rgb(220, 150, 40), rgb(255, 208, 96), rgb(60, 64, 76), rgb(84, 90, 106),
     rgb(127, 128, 132), rgb(88, 96, 120), rgb(144, 156, 184), rgb(160, 172, 200), rgb(109, 30, 142), rgb(176, 48, 224),
     rgb(204, 120, 231), rgb(255, 200, 64), rgb(8, 6, 32)},
    {{1, 3, 1}, rgb(88, 104, 144), rgb(150, 170, 200), rgb(224, 240, 255), rgb(40, 40, 58), rgb(62, 62, 88),
     rgb(110, 107, 118), rgb(88, 88, 132), rgb(120, 136, 184), rgb(176, 192, 224), rgb(4, 2, 16), rgb(24, 16, 56),
     rgb(160, 128, 255), rgb(255, 224, 160), rgb(32, 4, 8)},
}};

// Each masonry style gives crack, detail1 and detail2 in that order; every palette's masonry value
// is between 0 and 3.
const std::array<std::array<Rgba, 3>, 4> MASONRY_COLOURS{{
    {rgb(80, 72, 80), rgb(144, 140, 140), rgb(200, 196, 188)},
    {rgb(28, 32, 60), rgb(92, 104, 152), rgb(160, 176, 224)},
    {rgb(124, 64, 36), rgb(184, 108, 60), rgb(232, 176, 120)},
    {rgb(16, 8, 16), rgb(48, 36, 48), rgb(96, 80, 96)},
}};

// Euclidean division keeps patterns continuous across zero: floor_div(-1, 16) is -1 and
// floor_mod(-1, 16) is 15.
std::int32_t floor_div(std::int32_t a, std::int32_t b) { return scalars::div_euclid(a, b); }
std::int32_t floor_mod(std::int32_t a, std::int32_t b) { return scalars::rem_euclid(a, b); }
std::int32_t round_to_int(float v) { return scalars::saturate<std::int32_t>(std::round(v)); }

Tone soil_tone(std::int32_t X, std::int32_t Y, std::int32_t y, std::uint8_t depth) {
  // Pebbles take priority over every other soil mark.
  if (const auto pebble = stone(X, Y, 11, 3, 3, 2)) return *pebble;
  // The strata wave up and down by at most 2 rows along X, and every 21st row is a dark line, with
  // a mostly light line below it.
  const std::int32_t strata = Y + round_to_int(1.6f * std::sin(0.19f * static_cast<float>(X)));
  const std::int32_t band = floor_mod(strata, 21);
  if (band == 0) return Tone::Dark;
  if (band == 1 && cell_hash(X, Y, 0x20602A7Cu) % 3 != 0) return Tone::Light;
  // Only the top body tile (depth 0), rows 5 to 13, can carry a vertical dark streak, in about
  // half of the 16-pixel texture columns.
  if (depth == 0 && y >= 5 && y <= 13) {
    const std::int32_t column = floor_div(X, 16);
    const std::uint32_t m = cell_hash(column, 0, 0xE312D8B1u);
    if (m % 2 == 0) {
      // The streak sits 3 to 12 pixels into its column and wobbles by one pixel per row.
      const std::int32_t c = 16 * column + static_cast<std::int32_t>((m >> 4) % 10) + 3 +
                             round_to_int(1.4f * std::sin(static_cast<float>(m % 7) + 0.7f * static_cast<float>(y)));
      if (X == c) return Tone::Dark;
      // From row 11 a diagonal branch leaves the streak: row 11 at c + 1, row 13 at c + 3.
      if (y >= 11 && X == c + y - 10) return Tone::Dark;
    }
  }
  // Remaining pixels are speckled about 1 in 37 dark and 1 in 37 light.
  const std::uint32_t h = cell_hash(X, Y, 0xA5C586E6u);
  if (h % 37 == 0) return Tone::Dark;
  if (h % 37 == 1) return Tone::Light;
  return Tone::Main;
}

Tone block_tone(std::int32_t X, std::int32_t Y, bool panels) {
  // Blocks are 16 by 8 pixels, and each odd course is shifted 8 pixels so the joints are
  // staggered.
  const std::int32_t R = floor_div(Y, 8);
  const std::int32_t Xs = X + 8 * floor_mod(R, 2);
  const std::int32_t px = floor_mod(Xs, 16);
  const std::int32_t py = floor_mod(Y, 8);
  const std::int32_t block = floor_div(Xs, 16);
  const std::uint32_t h = cell_hash(block, R, panels ? 0x2E9DE67Du : 0xF8A84A59u);
  // Edges are tested first, so block outlines override the scratch and checker marks.
  if (py == 7 || px == 15) return Tone::Dark;
  if (py == 0 || px == 0) return Tone::Light;
  // About one block in four gets a dark diagonal running from (2, 0) to (12, 10), with px = py +
  // 2.
  if (h % 4 == 0 && px <= 12 && py >= 2 && px == py + 2) return Tone::Dark;
  if (h % 5 == 1 && (px + py) % 2 == 0) return Tone::Light;
  if (!panels) return cell_hash(X, Y, 0xBB5AF88Eu) % 29 == 0 ? Tone::Dark : Tone::Main;
  if (cell_hash(block, R, 0xF15094B2u) % 7 == 3) {
    // In panel mode about one block in seven lights a row in the lift colour, stepping to row 4 at
    // every fifth X.
    const std::int32_t lit_row = floor_mod(X, 5) == 0 ? 4 : 3;
    if (py == lit_row) return Tone::Lift;
  }
  return Tone::Main;
}

Tone sediment_tone(std::int32_t X, std::int32_t Y, std::int32_t x, std::int32_t y) {
  if (const auto pebble = stone(X, Y, 31, 5, 2, 1)) return *pebble;
  const float fx = static_cast<float>(X);
  // P is the row bent by two sine waves, so layers 7 rows thick meander across the texture.
  const float P = static_cast<float>(Y) + 2.5f * std::sin(0.09f * fx) + std::sin(0.23f * fx);
  const std::int32_t S = scalars::saturate<std::int32_t>(std::floor(P / 7.0f));
  // P - 7S lies in [0, 7), so the first row of each layer is dark.
  if (P - 7.0f * static_cast<float>(S) < 1.0f) return Tone::Dark;
  switch (floor_mod(S, 3)) {
    case 2: return (x + y) % 2 == 0 ? Tone::Dark : Tone::Main;
    case 1: return Tone::Main;
    default: return cell_hash(X, Y, 0x5655C6A0u) % 4 == 0 ? Tone::Main : Tone::Light;
  }
}

}  // namespace

std::string_view debug_name(TileKind kind) { return DEBUG_NAMES[static_cast<std::size_t>(kind)]; }

// The fluid style comes from the theme's stage style rather than the palette.
TileStyle TileStyle::of_theme(const zorv_core::world::theme::WorldTheme& theme) {
  const Palette& p = PALETTES[theme.landscape % 10];
  TileStyle s;
  s.ground = p.styles[0];
  s.masonry = p.styles[1];
  s.platform = p.styles[2];
  s.fluid = theme.stage_style;
  s.top_dark = p.top_dark;
  s.top_main = p.top_main;
  s.top_light = p.top_light;
  s.deep_soil = p.deep_soil;
  s.soil = p.soil;
  s.light_soil = p.light_soil;
  s.brick_face = p.brick_face;
  s.brick_dark = shade(p.brick_face);
  s.mortar = light(p.brick_face);
  s.plank_main = p.plank_main;
  s.plank_dark = shade(p.plank_main);
  s.plank_light = light(p.plank_main);
  s.metal_main = p.metal_main;
  s.metal_dark = shade(p.metal_main);
  s.metal_light = light(p.metal_main);
  s.fluid_deep = p.fluid_deep;
  s.fluid_surface = p.fluid_surface;
  s.fluid_crest = p.fluid_crest;
  s.lift = p.lift;
  const std::array<Rgba, 3> soils{p.deep_soil, p.soil, p.light_soil};
  const std::array<float, 3> shares{0.16f, 0.32f, 0.48f};
  for (std::size_t k = 0; k < 3; ++k) {
    // body[3k + i] holds soil shade i (deep, main, light) darkened by 16, 32 or 48% toward deep
    // for band k; body[4], for example, is soil 32% toward deep.
    for (std::size_t i = 0; i < 3; ++i) s.body[3 * k + i] = toward(soils[i], p.deep, shares[k]);
  }
  const auto& masonry = MASONRY_COLOURS[s.masonry];
  s.crack = masonry[0];
  s.detail1 = masonry[1];
  s.detail2 = masonry[2];
  return s;
}

// World indices wrap every four landscapes.
TileStyle TileStyle::of(std::uint32_t world) { return of_theme(look::theme_of_landscape(static_cast<std::uint8_t>(world % 4))); }

// 19 named colours, 9 body bands and 3 masonry colours make the 31 entries.
std::array<Rgba, 31> TileStyle::colors() const {
  return {top_dark,   top_main,      top_light,   deep_soil,  soil,       light_soil, brick_dark, brick_face,
          mortar,     plank_dark,    plank_main,  plank_light, metal_dark, metal_main, metal_light, fluid_deep,
          fluid_surface, fluid_crest, lift,       body[0],    body[1],    body[2],    body[3],    body[4],
          body[5],    body[6],       body[7],     body[8],    crack,      detail1,    detail2};
}

std::optional<Tone> stone(std::int32_t X, std::int32_t Y, std::uint32_t salt, std::uint32_t rarity, std::int32_t w,
                          std::int32_t h) {
  // The stone lattice has 12-pixel cells; each cell and its eight neighbours are tested, so stones
  // crossing a cell edge still draw.
  const std::int32_t cx = floor_div(X, 12);
  const std::int32_t cy = floor_div(Y, 12);
  for (std::int32_t row = cy - 1; row <= cy + 1; ++row) {
    for (std::int32_t col = cx - 1; col <= cx + 1; ++col) {
      // Cell coordinates wrap at 10 columns by 5 rows, so the stone layout repeats.
      const std::int32_t c = floor_mod(col, 10);
      const std::int32_t r = floor_mod(row, 5);
      const std::uint32_t E = cell_hash(c, r, salt * 0xC2B2AE35u);
      // About one cell in rarity hosts a stone, and rarity 0 turns stones off; soil passes 3 and
      // sediment 5.
      if (rarity == 0 || E % rarity != 0) continue;
      const std::int32_t centre_x = 12 * c + 4 + static_cast<std::int32_t>((E >> 8) % 5);
      const std::int32_t centre_y = 12 * r + 4 + static_cast<std::int32_t>((E >> 12) % 5);
      // Offsets are wrapped into -63 to 64 across and -31 to 32 down before the ellipse test.
      const std::int32_t ox = floor_mod(X - centre_x + 63, 128) - 63;
      const std::int32_t oy = floor_mod(Y - centre_y + 31, 64) - 31;
      const float dx = static_cast<float>(ox) + 0.5f;
      const float dy = static_cast<float>(oy) + 0.5f;
      // Radii grow by 0 to 2 horizontally and 0 to 1 vertically per stone, so soil's 3 by 2 stones
      // range up to 5 by 3.
      const float W = static_cast<float>(w + static_cast<std::int32_t>((E >> 16) % 3));
      const float H = static_cast<float>(h + static_cast<std::int32_t>((E >> 20) & 1));
      const float d = (dx / W) * (dx / W) + (dy / H) * (dy / H);
      if (d > 1.0f) continue;
      // The outer rim on the lower or right side is cracked, the upper-left part gets the second
      // detail colour, and the rest the first; the first stone found wins.
      if (d > 0.6f && (dx > 0.0f || dy > 0.0f)) return Tone::Crack;
      if (dx < 0.0f && dy < -0.2f * H) return Tone::Detail2;
      return Tone::Detail1;
    }
  }
  return std::nullopt;
}

Rgba body_texel(const TileStyle& style, std::uint32_t variant, std::int32_t x, std::int32_t y, std::uint8_t depth) {
  // Each variant shifts into a 128 by 64 texture in 16-pixel steps; since variant_of uses the cell
  // modulo 8 and 4, neighbouring tiles continue one seamless texture.
  const std::int32_t X = x + 16 * static_cast<std::int32_t>(variant % 8);
  const std::int32_t Y = y + 16 * static_cast<std::int32_t>((variant / 8) % 4);
  Tone tone = Tone::Main;
  switch (style.masonry) {
    case 0: tone = soil_tone(X, Y, y, depth); break;
    case 1: tone = block_tone(X, Y, false); break;
    case 3: tone = block_tone(X, Y, true); break;
    // Masonry style 2 and any unlisted value use sediment.
    default: tone = sediment_tone(X, Y, x, y); break;
  }
  // Marks with fixed colours ignore depth shading.
  switch (tone) {
    case Tone::Crack: return style.crack;
    case Tone::Detail1: return style.detail1;
    case Tone::Detail2: return style.detail2;
    case Tone::Lift: return style.lift;
    default: break;
  }
  // Each depth level, capped at 3, adds 16 rows, and bands are 14 rows deep: depth 0, row 5 is
  // band 0 (plain soil); depth 1, row 0 gives L 16 and band 1.
  const std::int32_t L = y + 16 * std::min<std::int32_t>(depth, 3);
  std::int32_t band = std::min<std::int32_t>(floor_div(L, 14), 3);
  // The first 3 rows of each deeper band drop back one band on checkerboard pixels, dithering the
  // boundary; L 15 with x + y even uses band 0.
  if (L >= 14 && floor_mod(L, 14) < 3 && floor_mod(x + y, 2) == 0) band -= 1;
  const std::size_t shade_index = tone == Tone::Dark ? 0 : tone == Tone::Main ? 1 : 2;
  if (band <= 0) {
    return shade_index == 0 ? style.deep_soil : shade_index == 1 ? style.soil : style.light_soil;
  }
  // Bands 1 to 3 map to body[0..8].
  return style.body[3 * static_cast<std::size_t>(band - 1) + shade_index];
}

std::uint32_t variant_of(Cell cell) {
  // Variants range from 0 to 31, repeating every 8 columns and 4 rows of cells.
  return static_cast<std::uint32_t>(floor_mod(cell.x, 8) + 8 * floor_mod(cell.y, 4));
}

namespace {

void put(Sprite& s, std::int32_t x, std::int32_t y, Rgba c) {
  // Negative coordinates are dropped here.
  if (x >= 0 && y >= 0) s.set(static_cast<std::size_t>(x), static_cast<std::size_t>(y), c);
}

void paint_ground(Sprite& s, const TileStyle& st, Autotile j, std::uint32_t v) {
  for (std::int32_t y = 0; y < 16; ++y) {
    // The whole tile is body texture first; the edges and surface are painted over it.
    for (std::int32_t x = 0; x < 16; ++x) put(s, x, y, body_texel(st, v, x, y, j.depth));
  }
  for (std::int32_t i = 0; i < 16; ++i) {
    // Open sides and an open bottom get a deep-soil outline.
    if (!j.left) put(s, 0, i, st.deep_soil);
    if (!j.right) put(s, 15, i, st.deep_soil);
    if (!j.below) put(s, i, 15, st.deep_soil);
  }
  // Only tiles with nothing above them get a grassy surface.
  if (j.above) return;
  // The surface noise is seeded from the variant, so tiles with different variants get different
  // fringes.
  const std::uint32_t seed = v * 683129967u;
  std::int32_t surface_rows = 0;
  for (std::int32_t x = 0; x < 16; ++x) {
    const std::uint32_t column = seed + static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    const std::uint32_t hc = hash_mix(column ^ 0xCD7D6709u);
    // alt is true on two columns out of every four, giving the 2-pixel steps in style 0's lower
    // fringe.
    const bool alt = ((static_cast<std::uint32_t>(x) + v) & 2u) == 0;
    const auto ht = [&](std::int32_t y) {
      return hash_mix(column ^ (static_cast<std::uint32_t>(y) * 0x85EBCA6Bu) ^ 0x9030153Eu);
    };
    const std::uint32_t xv = static_cast<std::uint32_t>(x) + v;
    // Surface styles 0 to 3 are 6, 5, 4 and 3 rows deep; the largest row any column may write sets
    // surface_rows.
    switch (st.ground) {
      case 0:
        surface_rows = 6;
        put(s, x, 0, st.top_light);
        for (std::int32_t y = 1; y <= 3; ++y) put(s, x, y, st.top_main);
        put(s, x, 4, alt ? st.top_main : st.top_dark);
        if (alt) put(s, x, 5, st.top_dark);
        break;
      case 1:
        surface_rows = 5;
        put(s, x, 0, st.top_light);
        put(s, x, 1, st.top_main);
        put(s, x, 2, st.top_main);
        put(s, x, 3, (hc & 3u) == 0 ? st.top_main : st.top_dark);
        if ((hc & 3u) == 0) put(s, x, 4, st.top_dark);
        break;
      case 2:
        surface_rows = 4;
        put(s, x, 0, st.top_light);
        for (std::int32_t y = 1; y <= 2; ++y) put(s, x, y, ht(y) % 7 == 0 ? st.top_dark : st.top_main);
        put(s, x, 3, xv % 3 == 0 ? st.top_dark : st.top_main);
        break;
      default:
        surface_rows = 3;
        put(s, x, 0, st.top_light);
        put(s, x, 1, st.top_main);
        put(s, x, 2, xv % 5 == 0 ? st.top_main : st.top_dark);
        break;
    }
  }
  // Open sides are repainted dark over the surface rows, replacing the deep-soil outline there.
  for (std::int32_t y = 0; y < surface_rows; ++y) {
    if (!j.left) put(s, 0, y, st.top_dark);
    if (!j.right) put(s, 15, y, st.top_dark);
  }
}

void paint_platform(Sprite& s, const TileStyle& st, Autotile j) {
  // Every style fills rows 0 to 5 only; the rest of the sprite is never written.
  for (std::int32_t x = 0; x < 16; ++x) {
    switch (st.platform) {
      case 0:
        put(s, x, 0, st.plank_light);
        put(s, x, 1, st.plank_main);
        put(s, x, 4, st.plank_main);
        for (std::int32_t y = 2; y <= 3; ++y) put(s, x, y, x % 8 == 3 ? st.plank_dark : st.plank_main);
        put(s, x, 5, st.plank_dark);
        break;
      case 1:
        put(s, x, 0, st.metal_light);
        put(s, x, 5, st.metal_dark);
        for (std::int32_t y = 1; y <= 4; ++y) {
          const bool diagonal = floor_mod(x + y, 5) == 0 || floor_mod(x - y, 5) == 0;
          put(s, x, y, diagonal ? st.metal_dark : st.metal_main);
        }
        break;
      case 2:
        put(s, x, 0, st.plank_light);
        for (std::int32_t y = 1; y <= 3; ++y) put(s, x, y, x % 8 == 0 ? st.plank_dark : st.plank_main);
        put(s, x, 4, st.plank_dark);
        put(s, x, 5, st.plank_dark);
        break;
      default:
        put(s, x, 0, st.plank_light);
        for (std::int32_t y = 1; y <= 2; ++y) put(s, x, y, x % 4 == 3 ? st.plank_dark : st.plank_main);
        put(s, x, 3, st.plank_dark);
        // Style 3 alternates plank and Rgba{} every two columns in rows 4 and 5.
        for (std::int32_t y = 4; y <= 5; ++y) put(s, x, y, (x & 2) == 0 ? st.plank_main : Rgba{});
        break;
    }
  }
  // Open ends get Rgba{} in their top and bottom rows and a dark post between them.
  const auto end = [&](std::int32_t column) {
    put(s, column, 0, Rgba{});
    put(s, column, 5, Rgba{});
    for (std::int32_t y = 1; y <= 4; ++y) put(s, column, y, st.plank_dark);
  };
  if (!j.left) end(0);
  if (!j.right) end(15);
  // Metal platforms get two lit rivets.
  if (st.platform == 1) {
    put(s, 2, 2, st.metal_light);
    put(s, 13, 2, st.metal_light);
  }
}

void paint_breakable(Sprite& s, const TileStyle& st, Autotile j) {
  for (std::int32_t y = 0; y < 16; ++y) {
    // Bricks are 4-row courses: row 3 is shadow, row 0 mortar, and the vertical joint alternates
    // between the middle (7/8) and the edges (15/0) on alternate courses, staggering the bricks.
    const std::int32_t in_course = y % 4;
    const bool middle_joint = (y / 4) % 2 == 0;  // courses starting at rows 0 and 8
    for (std::int32_t x = 0; x < 16; ++x) {
      Rgba c;
      if (in_course == 3) {
        c = st.brick_dark;
      } else if (in_course == 0) {
        c = x == (middle_joint ? 7 : 15) ? st.brick_dark : st.mortar;
      } else if (middle_joint) {
        c = x == 7 ? st.brick_dark : x == 8 ? st.mortar : st.brick_face;
      } else {
        c = x == 0 ? st.mortar : x == 15 ? st.brick_dark : st.brick_face;
      }
      put(s, x, y, c);
    }
  }
  // An open top is repainted as mortar before the sides, so open sides keep dark corners.
  for (std::int32_t i = 0; i < 16; ++i) {
    if (!j.above) put(s, i, 0, st.mortar);
  }
  for (std::int32_t i = 0; i < 16; ++i) {
    if (!j.left) put(s, 0, i, st.brick_dark);
    if (!j.right) put(s, 15, i, st.brick_dark);
  }
  for (std::int32_t i = 0; i < 16; ++i) {
    if (!j.below) put(s, i, 15, st.brick_dark);
  }
}

void paint_kill_zone(Sprite& s, const TileStyle& st, Autotile j, std::uint32_t f) {
  // f is 0 to 3; tile_sprite passes frame % 4.
  const auto fi = static_cast<std::int32_t>(f);
  for (std::int32_t y = 0; y < 16; ++y) {
    for (std::int32_t x = 0; x < 16; ++x) {
      Rgba c;
      switch (st.fluid) {
        case 2:
          // Style 2 draws diagonal streaks that shift two pixels each frame, with every third row
          // left plain.
          c = y % 3 != 0 && floor_mod(2 * fi - y + x, 7) == 0 ? st.fluid_deep : st.fluid_surface;
          break;
        case 1: {
          c = y <= 6 ? st.fluid_surface : st.fluid_deep;
          // Style 1 splits surface and deep at row 6 and scatters crest sparkles about 1 in 37,
          // reseeded each frame.
          const std::uint32_t h = hash_mix((static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^
                                           (static_cast<std::uint32_t>(y) * 0x85EBCA6Bu) ^ (f * 0xC2B2AE35u));
          if (h % 37 == 0) c = st.fluid_crest;
          break;
        }
        default:
          if (y <= 8) {
            c = (2 * fi + 3 * y + x) % 11 == 0 ? st.fluid_crest : st.fluid_surface;
          } else {
            // Below row 8 the default style fades to deep: row 9 mixes 10% and row 15 mixes 70%.
            c = raster::mix(st.fluid_surface, st.fluid_deep, static_cast<float>(y - 8) / 10.0f);
          }
          break;
      }
      put(s, x, y, c);
    }
  }
  // Only an exposed top gets the animated crest.
  if (j.above) return;
  for (std::int32_t x = 0; x < 16; ++x) {
    const std::int32_t pair = (x / 2) % 4;  // 0: cols 0-1/8-9, 1: 2-3/10-11, 2: 4-5/12-13, 3: 6-7/14-15
    bool raised = false;
    switch (pair) {
      // Each pair of columns is raised in two consecutive frames: {0,1} at frame 0, {3,0} at 1,
      // {2,3} at 2, {1,2} at 3, so the crest moves left two pixels per frame within each 8-column
      // span.
      case 0: raised = f < 2; break;
      case 2: raised = f >= 2; break;
      case 1: raised = f == 0 || f == 3; break;
      default: raised = f == 1 || f == 2; break;
    }
    if (raised) {
      put(s, x, 0, st.fluid_crest);
      put(s, x, 1, st.fluid_surface);
    } else {
      put(s, x, 0, Rgba{});
      put(s, x, 1, st.fluid_crest);
    }
  }
}

void paint_spring(Sprite& s, const TileStyle& st) {
  // The spring uses rows 9 to 15 only: a metal plate, a red coil in fixed colours that do not
  // follow the style, and a metal base.
  for (std::int32_t x = 1; x <= 14; ++x) {
    put(s, x, 9, st.metal_light);
    put(s, x, 10, st.metal_main);
    put(s, x, 11, st.metal_dark);
  }
  for (std::int32_t x = 3; x <= 12; ++x) {
    for (std::int32_t y = 12; y <= 13; ++y) {
      Rgba c = rgb(232, 48, 48);
      if (x == 3 || x == 12) {
        c = rgb(140, 16, 24);
      } else if ((y == 12 && (x == 6 || x == 9)) || (y == 13 && (x == 5 || x == 8 || x == 11))) {
        c = rgb(255, 144, 128);
      }
      put(s, x, y, c);
    }
  }
  for (std::int32_t x = 2; x <= 13; ++x) {
    put(s, x, 14, st.metal_main);
    put(s, x, 15, st.metal_dark);
  }
}

void paint_lift(Sprite& s, const TileStyle& st, Autotile j) {
  // The lift mixes the style's lift colour halfway toward orange, then shades and lights it with
  // the same factors as shade and light.
  const Rgba body = toward(st.lift, rgb(224, 128, 48), 0.5f);
  const Rgba dark = toward(body, rgb(8, 4, 20), 0.4f);
  const Rgba lit = toward(body, rgb(255, 255, 244), 0.35f);
  for (std::int32_t x = 0; x < 16; ++x) {
    put(s, x, 0, lit);
    for (std::int32_t y = 1; y <= 3; ++y) put(s, x, y, body);
    put(s, x, 4, dark);
  }
  // Two dark rivets are placed on the middle band.
  put(s, 3, 2, dark);
  put(s, 12, 2, dark);
  for (std::int32_t y = 0; y <= 4; ++y) {
    if (!j.left) put(s, 0, y, dark);
    if (!j.right) put(s, 15, y, dark);
  }
}

void paint_rail(Sprite& s, const TileStyle& st, Autotile j) {
  // A horizontal track is drawn when joined left or right, reaching the tile edge on joined sides
  // and stopping at columns 5 or 10 otherwise, with dark ties on every column where x % 4 is 1.
  if (j.left || j.right) {
    const std::int32_t from = j.left ? 0 : 5;
    const std::int32_t to = j.right ? 15 : 10;
    for (std::int32_t x = from; x <= to; ++x) {
      put(s, x, 5, st.metal_dark);
      put(s, x, 6, st.metal_light);
      put(s, x, 7, st.metal_main);
      put(s, x, 9, st.metal_main);
      put(s, x, 10, st.metal_dark);
    }
    for (std::int32_t x = from; x <= to; ++x) {
      if (x % 4 == 1) {
        for (std::int32_t y = 4; y <= 11; ++y) put(s, x, y, st.metal_dark);
      }
    }
  }
  // The vertical track is drawn when joined above or below, or when the rail joins nothing, so an
  // isolated rail shows a short vertical stub with four corner studs.
  if (j.above || j.below || (!j.left && !j.right)) {
    const std::int32_t from = j.above ? 0 : 5;
    const std::int32_t to = j.below ? 15 : 10;
    for (std::int32_t y = from; y <= to; ++y) {
      put(s, 5, y, st.metal_dark);
      put(s, 6, y, st.metal_light);
      put(s, 7, y, st.metal_main);
      put(s, 9, y, st.metal_main);
      put(s, 10, y, st.metal_dark);
    }
    for (std::int32_t y = from; y <= to; ++y) {
      if (y % 4 == 1) {
        for (std::int32_t x = 4; x <= 11; ++x) put(s, x, y, st.metal_dark);
      }
    }
  }
  if (!j.above && !j.below && !j.left && !j.right) {
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{11, 4}, std::pair{4, 11}, std::pair{11, 11}}) {
      put(s, x, y, st.metal_main);
    }
  }
  // The hub is drawn last, over either track.
  for (std::int32_t y = 6; y <= 9; ++y) {
    for (std::int32_t x = 6; x <= 9; ++x) {
      const bool inner = x >= 7 && x <= 8 && y >= 7 && y <= 8;
      put(s, x, y, inner ? st.metal_light : st.metal_dark);
    }
  }
}

// Per-thread storage means each thread builds its own images without locks; the values are shared
// pointers to const sprites, so images already handed out stay valid after the cache is cleared.
thread_local std::unordered_map<TileImageKey, SharedSprite> TILE_CACHE;

}  // namespace

void slope(Sprite& s, const TileStyle& st, bool rising, std::uint32_t variant) {
  for (std::int32_t x = 0; x < 16; ++x) {
    // A rising slope's surface starts at row 15 - x (row 15 at the left, row 0 at the right);
    // pixels above it are never written.
    const std::int32_t first = rising ? 15 - x : x;
    for (std::int32_t y = first; y < 16; ++y) {
      const std::int32_t n = y - first;
      Rgba c;
      // One lit row, two main rows and one dark row edge the surface, with body texture at depth 0
      // below.
      if (n == 0) {
        c = st.top_light;
      } else if (n <= 2) {
        c = st.top_main;
      } else if (n == 3) {
        c = st.top_dark;
      } else {
        c = body_texel(st, variant, x, y, 0);
      }
      put(s, x, y, c);
    }
  }
}

void spikes(Sprite& s, const TileStyle& st, bool ceiling) {
  // The ceiling version mirrors every row through 15 - y.
  const auto at = [&](std::int32_t x, std::int32_t y, Rgba c) { put(s, x, ceiling ? 15 - y : y, c); };
  // Four 4-pixel spikes: 2-pixel tips in rows 8 to 10, 4-pixel bases in rows 11 to 13, and a base
  // plate in rows 14 and 15.
  for (std::int32_t i = 0; i < 4; ++i) {
    for (std::int32_t y = 8; y <= 10; ++y) {
      at(4 * i + 1, y, st.metal_light);
      at(4 * i + 2, y, st.metal_main);
    }
    for (std::int32_t y = 11; y <= 13; ++y) {
      at(4 * i, y, st.metal_light);
      at(4 * i + 1, y, st.metal_light);
      at(4 * i + 2, y, st.metal_main);
      at(4 * i + 3, y, st.metal_main);
    }
  }
  for (std::int32_t x = 0; x < 16; ++x) {
    at(x, 14, st.metal_main);
    at(x, 15, st.metal_dark);
  }
}

Sprite tile_sprite(std::uint32_t world, TileKind kind, Autotile joins, std::uint32_t variant, std::uint32_t frame) {
  // Colours come from the look's theme for the world, not from TileStyle::of, and frame only
  // affects kill zones.
  const TileStyle st = TileStyle::of_theme(look::look().theme(world));
  Sprite s(16, 16, raster::IPoint{0, 0});
  switch (kind) {
    case TileKind::Ground: paint_ground(s, st, joins, variant); break;
    case TileKind::Platform: paint_platform(s, st, joins); break;
    case TileKind::Breakable: paint_breakable(s, st, joins); break;
    case TileKind::SlopeUp: slope(s, st, true, variant); break;
    case TileKind::SlopeDown: slope(s, st, false, variant); break;
    case TileKind::Spikes: spikes(s, st, false); break;
    case TileKind::CeilingSpikes: spikes(s, st, true); break;
    case TileKind::KillZone: paint_kill_zone(s, st, joins, frame % 4); break;
    case TileKind::Spring: paint_spring(s, st); break;
    case TileKind::Lift: paint_lift(s, st, joins); break;
    case TileKind::Rail: paint_rail(s, st, joins); break;
  }
  return s;
}

std::pair<TileImageKey, SharedSprite> tile_key(std::uint32_t world, TileKind kind, Autotile joins, Cell cell, float time) {
  // Only ground and slopes vary by cell; every other kind shares variant 0, which limits the
  // number of cache entries.
  const bool varies = kind == TileKind::Ground || kind == TileKind::SlopeUp || kind == TileKind::SlopeDown;
  std::uint32_t variant = varies ? variant_of(cell) : 0;
  std::uint32_t frame = 0;
  if (kind == TileKind::KillZone) {
    // Six frames per second, with negative times held at frame 0: time 0.5 gives frame 3, and time
    // 1.0 gives 6 % 4 = 2.
    frame = static_cast<std::uint32_t>(scalars::saturate<std::uint64_t>(std::floor(std::fmax(time * 6.0f, 0.0f))) % 4);
  }
  const look::Look current = look::look();
  // Landscape tiles are looked up only when sheets are enabled and the sheet tile pack is
  // selected; the variant it returns replaces the cell variant, so the key tells the chosen
  // landscape cells apart.
  const bool from_sheets = sheet::sheets_enabled() && current.tile_pack == zorv_core::options::TilePack::Sheets;
  SharedSprite landscape_tile;
  if (from_sheets) {
    if (auto found = landscape::world_tile(world, kind, joins, cell)) {
      variant = found->second;
      landscape_tile = std::move(found->first);
    }
  }
  // The key holds the look's landscape and time of day and the sheet flag, so a change of look
  // gives new keys instead of reusing stale images.
  TileImageKey key{static_cast<std::uint8_t>(world % 4), variant, frame, joins.packed(), kind,
                   static_cast<std::uint8_t>(current.landscape), static_cast<std::uint8_t>(current.time_of_day),
                   static_cast<std::uint8_t>(from_sheets ? 1 : 0)};
  return {key, std::move(landscape_tile)};
}

SharedSprite image_for(const TileImageKey& key, const SharedSprite& landscape_tile, std::uint32_t world, TileKind kind,
                       Autotile joins) {
  // On a hit, the passed landscape tile, world and joins are not used; everything that matters
  // must be in the key.
  if (const auto hit = TILE_CACHE.find(key); hit != TILE_CACHE.end()) return hit->second;
  Sprite image;
  // Fallback order is landscape tile, then a tilesheet cut, then the procedural painters.
  if (landscape_tile) {
    image = *landscape_tile;
  } else if (auto cut = tilesheet::sheet_tile(world, kind, joins)) {
    image = std::move(*cut);
  } else {
    image = tile_sprite(world, kind, joins, key.variant, key.frame);
  }
  // Each pixel is graded once at build time, so cached images already carry the time-of-day grade.
  const auto time = static_cast<zorv_core::options::TimeOfDay>(key.time_of_day);
  for (std::size_t y = 0; y < image.height(); ++y) {
    for (std::size_t x = 0; x < image.width(); ++x) image.set(x, y, look::graded(time, image.at(x, y)));
  }
  auto shared = std::make_shared<const Sprite>(std::move(image));
  TILE_CACHE.emplace(key, shared);
  return shared;
}

SharedSprite tile_image(std::uint32_t world, TileKind kind, Autotile joins, Cell cell, float time) {
  // Building the key first means a cache hit costs only the lookup.
  const auto [key, landscape_tile] = tile_key(world, kind, joins, cell, time);
  return image_for(key, landscape_tile, world, kind, joins);
}

void tile(renderer::Canvas& canvas, std::uint32_t world, TileKind kind, Autotile joins, Cell cell,
          std::array<std::int32_t, 4> rect, float time) {
  // The 16 by 16 image is drawn into the given rectangle, scaled as blit_rect does.
  raster::blit_rect(canvas, *tile_image(world, kind, joins, cell, time), rect);
}

// Callers that still hold an image keep it, because the cache stores shared pointers.
void clear_tile_cache() { TILE_CACHE.clear(); }

}  // namespace zorv_pixel::art::tiles
