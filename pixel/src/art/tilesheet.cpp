/*
 * Picks a 16×16 tile sprite for a world's landscape style and tile kind by cutting it out of one
 * of two sheet images, and caches the result. `sheet_tile` checks the look settings, then
 * `cell_for` maps style, kind and neighbour joins to a sheet cell and a mask. It returns a cached
 * cut if one exists; otherwise it loads the sheet's state lazily through `read_sheet` and asks the
 * sheet source to cut the tile, using the key colours and a `keeps` predicate. Load state and cuts
 * are per thread, and `clear_cache` resets both so the sheets are read again. `cut_from` copies a
 * cell's pixels, skipping masked and key-coloured ones.
 */
#include "zorv_pixel/art/tilesheet.hpp"

#include <array>
#include <iostream>
#include <unordered_map>

#include "zorv_pixel/art/look.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/sheet_source.hpp"

namespace zorv_pixel::art::tilesheet {

namespace {

// Colours treated as see-through when cutting from the ground sheet; the block sheet has none.
constexpr std::array<Rgb, 2> GROUND_KEYS{Rgb{53, 171, 253}, Rgb{255, 0, 255}};

// The same cell cut with two different masks gives two different sprites, so the mask is part of
// both equality and hash.
struct CutKey {
  Cell cell;
  Mask mask;
  friend constexpr bool operator==(const CutKey&, const CutKey&) = default;
};

// A collision only lengthens a bucket, because equality still compares every field.
struct CutKeyHash {
  std::size_t operator()(const CutKey& k) const noexcept {
    return k.cell.x * 1000003u ^ k.cell.y * 7919u ^ static_cast<std::size_t>(k.cell.source) << 1 ^
           static_cast<std::size_t>(k.mask) << 3;
  }
};

// Load state for each source, indexed by the value of `Source`; thread_local, so each thread loads
// on its own.
thread_local std::array<Loaded, 2> SHEETS{Loaded::Untried, Loaded::Untried};
// Filled by `sheet_tile` on a successful cut and emptied by `clear_cache`.
thread_local std::unordered_map<CutKey, Sprite, CutKeyHash> CUT;

// Left end, right end or middle of a row of end cells.
std::size_t end_cell(const Autotile& j, std::size_t left_end, std::size_t right_end, std::size_t middle) {
  // A tile joined only on its right side starts a row, so it takes left_end; one joined only on
  // its left ends a row. Joined on both sides or on neither gives middle.
  if (j.right && !j.left) return left_end;
  if (j.left && !j.right) return right_end;
  return middle;
}

}  // namespace

// Every source other than BlockSheet maps to the ground sheet.
std::string_view path(Source source) {
  return source == Source::BlockSheet ? "sheets/tiles/classic/blocks.png" : "sheets/tiles/classic/ground.png";
}

// The bare file name is what the sheet source is asked for.
std::string_view name(Source source) { return sheet::file_name_of(path(source)); }

// An empty span means only the mask removes pixels from block-sheet cuts.
std::span<const Rgb> keys(Source source) {
  if (source == Source::BlockSheet) return {};
  return GROUND_KEYS;
}

// Coordinates are within the cell, with y counted down from the top row. Rising keeps x=0 only at
// y=15 and x=15 at every row; Falling keeps all of column 0 and only y=15 in column 15.
bool keeps(Mask mask, std::size_t x, std::size_t y) {
  switch (mask) {
    case Mask::Rising: return y + x >= 15;
    case Mask::Falling: return y >= x;
    default: return true;
  }
}

// Returns nullopt for styles above 3 and for kinds with no case, such as KillZone in styles 1 and
// 2. Slopes reuse one of the style's cells, cut with a triangular mask. B and G tag a cell with
// its sheet, and the mask defaults to Full.
std::optional<std::pair<Cell, Mask>> cell_for(std::uint8_t style, TileKind kind, Autotile j) {
  const auto B = [](std::size_t x, std::size_t y, Mask m = Mask::Full) {
    return std::pair{Cell{x, y, Source::BlockSheet}, m};
  };
  const auto G = [](std::size_t x, std::size_t y, Mask m = Mask::Full) {
    return std::pair{Cell{x, y, Source::GroundSheet}, m};
  };
  // Computed for every kind but read only when is_slope holds.
  const Mask slope = kind == TileKind::SlopeUp ? Mask::Rising : Mask::Falling;
  const bool is_slope = kind == TileKind::SlopeUp || kind == TileKind::SlopeDown;
  switch (style) {
    case 0:
      switch (kind) {
        case TileKind::Ground: return B(17, 0);
        case TileKind::Platform: return B(end_cell(j, 51, 85, 68), 51);
        case TileKind::Breakable: return B(102, 0);
        case TileKind::KillZone: return j.above ? B(204, 85) : B(323, 68);
        case TileKind::Lift: return B(end_cell(j, 323, 357, 340), 0);
        default: break;
      }
      if (is_slope) return B(17, 0, slope);
      return std::nullopt;
    case 1:
      switch (kind) {
        // x comes from the row ends and y from whether a tile sits above: 400 with one, 384
        // without.
        case TileKind::Ground: return G(end_cell(j, 560, 592, 576), j.above ? 400 : 384);
        case TileKind::Platform: return B(end_cell(j, 0, 34, 17), 68);
        case TileKind::Breakable: return B(102, 17);
        case TileKind::Lift: return B(end_cell(j, 323, 357, 340), 0);
        default: break;
      }
      if (is_slope) return G(576, 400, slope);
      return std::nullopt;
    case 2:
      switch (kind) {
        case TileKind::Ground: return G(end_cell(j, 16, 48, 32), j.above ? 400 : 384);
        case TileKind::Platform: return B(end_cell(j, 323, 357, 340), 0);
        case TileKind::Breakable: return B(102, 0);
        case TileKind::Lift: return B(end_cell(j, 51, 85, 68), 51);
        default: break;
      }
      if (is_slope) return G(32, 400, slope);
      return std::nullopt;
    case 3:
      switch (kind) {
        case TileKind::Ground: return B(51, 68);
        case TileKind::Platform: return B(357, 68);
        case TileKind::Breakable: return B(136, 51);
        case TileKind::KillZone: return j.above ? B(153, 85) : B(306, 68);
        case TileKind::Lift: return B(end_cell(j, 323, 357, 340), 0);
        default: break;
      }
      if (is_slope) return B(51, 68, slope);
      return std::nullopt;
    default: return std::nullopt;
  }
}

// nullopt whenever sheets are off, the drawn tile pack is chosen, the style has no cell, the sheet
// is unavailable or the cut fails.
std::optional<Sprite> sheet_tile(std::uint32_t world, TileKind kind, Autotile joins) {
  const look::Look current = look::look();
  if (!sheet::sheets_enabled() || current.tile_pack == zorv_core::options::TilePack::Drawn) return std::nullopt;
  const std::uint8_t style = current.theme(world).landscape;
  // Checked before the lookup so styles with no cells skip it.
  if (style > 3) return std::nullopt;
  const auto chosen = cell_for(style, kind, joins);
  if (!chosen) return std::nullopt;
  const CutKey key{chosen->first, chosen->second};
  // A hit skips both loading and cutting.
  if (const auto hit = CUT.find(key); hit != CUT.end()) return hit->second;
  Loaded& state = SHEETS[static_cast<std::size_t>(key.cell.source)];
  // The sheet is read only on the first miss for that source; Unavailable then sticks until
  // clear_cache, so a missing sheet is not read again for every tile.
  if (state == Loaded::Untried) state = read_sheet(key.cell.source);
  if (state != Loaded::Ready) return std::nullopt;
  const Mask mask = key.mask;
  auto cut = sheet_source::current().tile_cut(name(key.cell.source), key.cell.x, key.cell.y, keys(key.cell.source),
                                              [mask](std::size_t x, std::size_t y) { return keeps(mask, x, y); });
  // Both an empty result and a failed one return without caching, so the next call tries the cut
  // again.
  if (!cut || !*cut) return std::nullopt;
  // The copy must go into the cache before the sprite is moved out to the caller.
  CUT.emplace(key, **cut);
  return std::move(**cut);
}

// An empty result gives Unavailable silently; an error is logged once here, and the sticky state
// keeps it from repeating.
Loaded read_sheet(Source source) {
  const auto image = sheet_source::current().keyed_image(name(source), keys(source));
  if (!image) return Loaded::Unavailable;
  if (!*image) {
    std::cerr << "Error: the tile sheet " << name(source) << " falls back to code art: " << image->error().message()
              << "\n";
    return Loaded::Unavailable;
  }
  return Loaded::Ready;
}

std::optional<Sprite> cut_from(const sprite::SpriteSheet& sheet, std::size_t x, std::size_t y, std::span<const Rgb> key_colours,
                               const std::function<bool(std::size_t, std::size_t)>& keep) {
  // Comparing x with the width first keeps the subtraction from wrapping. Example: width 32, x 20
  // leaves 12 < 16, so nullopt.
  if (x > sheet.width() || sheet.width() - x < 16 || y > sheet.height() || sheet.height() - y < 16) return std::nullopt;
  Sprite cell(16, 16, raster::IPoint{0, 0});
  const auto& px = sheet.pixels();
  for (std::size_t r = 0; r < 16; ++r) {
    for (std::size_t c = 0; c < 16; ++c) {
      // An empty keep function keeps every pixel.
      if (keep && !keep(c, r)) continue;
      // Four bytes per pixel, row-major. Example: width 64, x 16, y 0, r 1, c 2 gives (64 + 18) ×
      // 4 = 328.
      const std::size_t at = ((y + r) * sheet.width() + x + c) * 4;
      const color::Rgba p{px[at], px[at + 1], px[at + 2], px[at + 3]};
      bool keyed = false;
      // A pixel matching any key colour is skipped, like a masked one.
      for (const Rgb& k : key_colours) keyed = keyed || k.matches(p);
      if (!keyed) cell.set(c, r, p);
    }
  }
  return cell;
}

// Affects only the calling thread's state.
void clear_cache() {
  SHEETS = {Loaded::Untried, Loaded::Untried};
  CUT.clear();
}

}  // namespace zorv_pixel::art::tilesheet
