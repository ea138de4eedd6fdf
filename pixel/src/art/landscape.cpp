/*
 * Builds tile and backdrop images for a landscape from a text map and the sheet images it names.
 * load parses the map and reads its sheets. create then checks that every element's region fits
 * its sheet and obeys the size rules for its element. tile_and_cut picks an element, rim and
 * pattern offset from the tile kind and its neighbours, then cuts a 16 × 16 tile with keyed pixels
 * cleared and exposed edges darkened, caching it on the object. Per-thread slots load each
 * landscape once. graded_layer tints whole layers by time of day, and draw_layers repeats them
 * across the canvas with parallax.
 */
#include "zorv_pixel/art/landscape.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <tuple>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_pixel/art/look.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/sheet_source.hpp"

namespace zorv_pixel::art::landscape {

using color::Rgba;
using map::Region;
using raster::Sprite;

namespace {

// Bit flags for the sides of a tile that have no neighbour and so get a darkened rim.
constexpr std::uint8_t RIM_TOP = 1, RIM_BOTTOM = 2, RIM_LEFT = 4, RIM_RIGHT = 8;

LandscapeError bad_element(Element element, std::string problem) {
  LandscapeError e;
  e.kind = LandscapeError::Kind::BadElement;
  e.element = std::string(map::key(element));
  e.problem = std::move(problem);
  return e;
}

bool multiple_of_16(std::size_t v) { return v % 16 == 0; }

// One slot per Landscape value, filled by read on first use.
thread_local std::array<Slot, 7> LOADED{};
// Graded layers keyed by landscape, layer and time of day. Only non-null results are stored.
thread_local std::map<std::tuple<Landscape, Layer, zorv_core::options::TimeOfDay>, SharedSprite> GRADED;

Element element_of(Layer layer) {
  switch (layer) {
    case Layer::Far: return Element::Far;
    case Layer::Mid: return Element::Mid;
    // Every layer other than Far and Mid maps to Near.
    default: return Element::Near;
  }
}

}  // namespace

std::string LandscapeError::message() const {
  switch (kind) {
    case Kind::Map: return "map: " + map.message();
    case Kind::Sheet: return "sheet " + path + ": " + sheet.message();
    case Kind::NotLoaded: return "sheet " + path + ": not loaded";
    case Kind::BadElement: return "`" + element + "`: " + problem;
  }
  return {};
}

std::uint32_t cut_identity(const TileKey& key) {
  // Packs the key into 32 bits with the top bit always set: 4 bits of element, 2 of slope, 4 of
  // rim, then 6 bits each of column and row counted in cells. Element 2, rim 5, column 32 and row
  // 16 give 0x80000000 | 2 | 320 | 2048 | 65536. Offsets of 1024 or more wrap in their 6 bits.
  return 0x80000000u | (static_cast<std::uint32_t>(key.element) & 0xFu) | ((key.slope & 3u) << 4) |
         ((key.rim & 0xFu) << 6) | (((key.column / 16) & 0x3Fu) << 10) | (((key.row / 16) & 0x3Fu) << 16);
}

// Sheet paths are joined to `base`, and the first sheet that fails to load ends the whole load
// with a Sheet error.
std::expected<LandscapeArt, LandscapeError> LandscapeArt::load(std::string_view text, const std::filesystem::path& base) {
  auto parsed = LandscapeMap::parse(text);
  if (!parsed) {
    LandscapeError e;
    e.kind = LandscapeError::Kind::Map;
    e.map = parsed.error();
    return std::unexpected(e);
  }
  Sheets sheets;
  for (const auto* entry : parsed->first_sheets()) {
    const std::filesystem::path path = base / entry->path;
    auto image = sprite::SpriteSheet::load(path);
    if (!image) {
      LandscapeError e;
      e.kind = LandscapeError::Kind::Sheet;
      e.path = path.string();
      e.sheet = image.error();
      return std::unexpected(e);
    }
    sheets.emplace(entry->name, std::move(*image));
  }
  return create(std::move(*parsed), std::move(sheets));
}

std::expected<LandscapeArt, LandscapeError> LandscapeArt::create(LandscapeMap map, Sheets sheets) {
  for (const auto& [element, region] : map.elements) {
    const auto it = sheets.find(region.sheet);
    if (it == sheets.end()) return std::unexpected(bad_element(element, "its sheet is not loaded"));
    const auto& image = it->second;
    // The bounds are compared by subtraction so that x + width cannot overflow. With a sheet 256
    // wide, x = 240 and width = 32 fail because 32 > 16.
    if (region.x > image.width() || region.width > image.width() - region.x || region.y > image.height() ||
        region.height > image.height() - region.y) {
      return std::unexpected(bad_element(element, "it reaches past the sheet's edge"));
    }
    const std::size_t w = region.width, h = region.height;
    switch (element) {
      case Element::Ground:
      case Element::Brick:
      case Element::Kill:
        if (!multiple_of_16(w) || !multiple_of_16(h) || w > 1024 || h > 1024) {
          return std::unexpected(
              bad_element(element, "a fill must be whole 16 × 16 cells, at most 1024 across and down"));
        }
        break;
      case Element::GroundTop:
      case Element::KillTop:
        if (h != 16 || !multiple_of_16(w) || w > 1024) {
          return std::unexpected(bad_element(element, "a top row must be 16 high and whole cells wide, at most 1024"));
        }
        break;
      case Element::Platform:
      case Element::Lift:
        // At 48 wide, the left end, middle and right end columns (0, 16 and width − 16) are three
        // distinct cells.
        if (w < 48 || w > 1024 || h > 16) {
          return std::unexpected(bad_element(element, "a platform must be 48 to 1024 wide and at most 16 high"));
        }
        break;
      // Other elements, such as the layers, only have to fit inside their sheet.
      default: break;
    }
  }
  LandscapeArt art;
  art.map_ = std::move(map);
  art.sheets_ = std::move(sheets);
  return art;
}

// A cell's position wraps round the region in whole cells, and rem_euclid keeps negative cells
// positive. In a region 64 wide (4 across), cell x = −1 gives 3, which is offset 48. The floor of
// 1 avoids a zero divisor for regions smaller than one cell.
std::optional<std::pair<std::uint32_t, std::uint32_t>> LandscapeArt::pattern(Element element, Cell cell) const {
  const auto region = map_.region(element);
  if (!region) return std::nullopt;
  const auto across = static_cast<std::int64_t>(std::max<std::size_t>(region->width / 16, 1));
  const auto down = static_cast<std::int64_t>(std::max<std::size_t>(region->height / 16, 1));
  return std::pair{static_cast<std::uint32_t>(16 * scalars::rem_euclid<std::int64_t>(cell.x, across)),
                   static_cast<std::uint32_t>(16 * scalars::rem_euclid<std::int64_t>(cell.y, down))};
}

// Returns transparent for an unknown sheet, a point outside it, a zero alpha or a colour matching
// one of that sheet's keys.
Rgba LandscapeArt::pixel(const std::string& sheet, std::int64_t x, std::int64_t y) const {
  const auto it = sheets_.find(sheet);
  if (it == sheets_.end()) return Rgba{};
  const auto& image = it->second;
  if (x < 0 || y < 0 || static_cast<std::size_t>(x) >= image.width() || static_cast<std::size_t>(y) >= image.height()) {
    return Rgba{};
  }
  const std::size_t at = (static_cast<std::size_t>(y) * image.width() + static_cast<std::size_t>(x)) * 4;
  const auto& px = image.pixels();
  const Rgba p{px[at], px[at + 1], px[at + 2], px[at + 3]};
  if (p.a == 0) return Rgba{};
  if (const auto* entry = map_.sheet(sheet)) {
    for (const auto& k : entry->keys) {
      if (k.matches(p)) return Rgba{};
    }
  }
  return p;
}

std::optional<std::pair<SharedSprite, std::uint32_t>> LandscapeArt::tile_and_cut(TileKind kind, Autotile nb,
                                                                                 Cell cell) const {
  // One bit for each side without a neighbour. With only below and left present, the rim is TOP |
  // RIGHT = 9.
  const std::uint8_t full_rim = static_cast<std::uint8_t>((nb.above ? 0 : RIM_TOP) | (nb.below ? 0 : RIM_BOTTOM) |
                                                          (nb.left ? 0 : RIM_LEFT) | (nb.right ? 0 : RIM_RIGHT));
  TileKey key;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> offsets;
  const auto has = [&](Element e) { return map_.region(e).has_value(); };
  const auto choose = [&](Element e, std::uint8_t rim) {
    key.element = e;
    key.rim = rim;
    offsets = pattern(e, cell);
  };
  // A covered tile uses the plain fill. An exposed top uses GroundTop when the map has it, without
  // the top rim bit.
  const auto ground = [&] {
    if (nb.above) {
      choose(Element::Ground, full_rim);
    } else if (has(Element::GroundTop)) {
      choose(Element::GroundTop, static_cast<std::uint8_t>(full_rim & ~RIM_TOP));
    } else {
      choose(Element::Ground, full_rim);
    }
  };
  switch (kind) {
    case TileKind::Ground: ground(); break;
    case TileKind::Breakable:
      if (has(Element::Brick)) {
        choose(Element::Brick, full_rim);
      } else {
        ground();
      }
      break;
    case TileKind::SlopeUp:
    case TileKind::SlopeDown:
      choose(has(Element::GroundTop) ? Element::GroundTop : Element::Ground, 0);
      // Slopes never get a rim. Slope 1 and slope 2 choose which triangle of the cell is kept
      // below.
      key.slope = kind == TileKind::SlopeUp ? 1 : 2;
      break;
    case TileKind::KillZone:
      if (nb.above) {
        choose(Element::Kill, 0);
      } else {
        choose(Element::KillTop, 0);
        // A kill top row is one cell high (create enforces 16), so its row offset is always 0.
        if (offsets) offsets->second = 0;
      }
      break;
    case TileKind::Platform:
    case TileKind::Lift: {
      // A lift falls back to the Platform region when the map has no Lift element.
      const Element e = kind == TileKind::Lift && has(Element::Lift) ? Element::Lift : Element::Platform;
      const auto region = map_.region(e);
      if (!region) return std::nullopt;
      key.element = e;
      key.rim = 0;
      const auto width = static_cast<std::uint32_t>(region->width);
      std::uint32_t column = 0;
      // With both neighbours the tile takes column 16, with only a left neighbour the right end,
      // and with only a right neighbour the left end. A lone tile takes 16 when the region is
      // under 64 wide, otherwise the middle cell: width 96 gives 40.
      if (nb.left && nb.right) {
        column = 16;
      } else if (nb.left) {
        column = width - 16;
      } else if (nb.right) {
        column = 0;
      } else {
        column = width < 64 ? 16 : width / 2 - 8;
      }
      offsets = std::pair{column, 0u};
      break;
    }
    default: return std::nullopt;
  }
  if (!offsets) return std::nullopt;
  key.column = offsets->first;
  key.row = offsets->second;
  // The identity is recomputed from the key, so a cached tile and a new cut report the same
  // number.
  if (const auto hit = tile_cache_.find(key); hit != tile_cache_.end()) return std::pair{hit->second, cut_identity(key)};

  const Region region = *map_.region(key.element);
  Sprite image(16, 16, raster::IPoint{0, 0});
  for (std::uint32_t r = 0; r < 16; ++r) {
    for (std::uint32_t c = 0; c < 16; ++c) {
      // Slope 1 keeps pixels with r + c ≥ 15, the lower-right triangle, so row 0 keeps only column
      // 15. Slope 2 keeps r ≥ c, the lower-left triangle, so row 0 keeps only column 0.
      if (key.slope == 1 && r + c < 15) continue;
      if (key.slope == 2 && r < c) continue;
      // Rows below a short region, such as a platform under 16 high, stay transparent.
      if (key.row + r >= region.height) continue;
      image.set(c, r,
                pixel(region.sheet, static_cast<std::int64_t>(region.x + key.column + c),
                      static_cast<std::int64_t>(region.y + key.row + r)));
    }
  }
  if (key.rim != 0 && image.opaque_count() > 0) {
    Rgba darkest{};
    std::uint32_t best = 0xFFFFFFFFu;
    for (std::size_t y = 0; y < 16; ++y) {
      for (std::size_t x = 0; x < 16; ++x) {
        const Rgba p = image.at(x, y);
        if (p.a == 0) continue;
        // Weighted brightness. For example, (40, 30, 20) weighs 120 + 180 + 20 = 320. On a tie the
        // first pixel in row order is kept.
        const std::uint32_t weight = 3u * p.r + 6u * p.g + p.b;
        if (weight < best) {
          best = weight;
          darkest = p;
        }
      }
    }
    const auto rim_pixel = [&](std::size_t x, std::size_t y) {
      // Only opaque pixels on a rim edge are recoloured, so transparent gaps in the edge stay
      // open.
      if (image.at(x, y).a > 0) image.set(x, y, darkest);
    };
    for (std::size_t i = 0; i < 16; ++i) {
      if (key.rim & RIM_TOP) rim_pixel(i, 0);
      if (key.rim & RIM_BOTTOM) rim_pixel(i, 15);
      if (key.rim & RIM_LEFT) rim_pixel(0, i);
      if (key.rim & RIM_RIGHT) rim_pixel(15, i);
    }
  }
  auto shared = std::make_shared<const Sprite>(std::move(image));
  tile_cache_.emplace(key, shared);
  return std::pair{shared, cut_identity(key)};
}

SharedSprite LandscapeArt::layer(Layer layer) const {
  const Element element = element_of(layer);
  const auto slot = static_cast<std::uint8_t>(element);
  // A layer is copied whole from its region once and then cached by element number on this object.
  if (const auto hit = layer_cache_.find(slot); hit != layer_cache_.end()) return hit->second;
  const auto region = map_.region(element);
  if (!region) return nullptr;
  Sprite image(region->width, region->height, raster::IPoint{0, 0});
  for (std::size_t y = 0; y < region->height; ++y) {
    for (std::size_t x = 0; x < region->width; ++x) {
      image.set(x, y, pixel(region->sheet, static_cast<std::int64_t>(region->x + x), static_cast<std::int64_t>(region->y + y)));
    }
  }
  auto shared = std::make_shared<const Sprite>(std::move(image));
  layer_cache_.emplace(slot, shared);
  return shared;
}

Slot read(Landscape landscape) {
  const auto& source = sheet_source::current();
  const std::string_view text = map::description(landscape);
  // A landscape the source is not ready for falls back quietly; only a failed load is logged.
  if (!source.landscape_ready(text)) return Slot{Slot::State::Unavailable, nullptr};
  auto art = source.landscape(text);
  if (!art) {
    std::cerr << "Error: the " << map::name(landscape) << " landscape falls back to code art: " << art.error().message()
              << "\n";
    return Slot{Slot::State::Unavailable, nullptr};
  }
  return Slot{Slot::State::Loaded, std::make_shared<const LandscapeArt>(std::move(*art))};
}

SharedArt landscape_art(Landscape landscape) {
  if (!sheet::sheets_enabled()) return nullptr;
  Slot& slot = LOADED[static_cast<std::size_t>(landscape)];
  // The slot is read only while Untried, so a failed landscape keeps returning nullptr until
  // clear_cache.
  if (slot.state == Slot::State::Untried) slot = read(landscape);
  return slot.art;
}

std::optional<Landscape> of_landscape_index(std::uint8_t index) {
  // Only theme landscape indices 4 to 9 have sheet art. Any other index draws with code art.
  switch (index) {
    case 4: return Landscape::Snow;
    case 5: return Landscape::Beach;
    case 6: return Landscape::Haunted;
    case 7: return Landscape::Jungle;
    case 8: return Landscape::Factory;
    case 9: return Landscape::Space;
    default: return std::nullopt;
  }
}

std::optional<Landscape> current_landscape(std::uint32_t world) {
  const look::Look current = look::look();
  // A landscape is used only when the Sheets tile pack is chosen, the theme maps to a landscape,
  // sheets are enabled and its art loaded.
  if (current.tile_pack != zorv_core::options::TilePack::Sheets) return std::nullopt;
  const auto landscape = of_landscape_index(current.theme(world).landscape);
  if (!landscape || !sheet::sheets_enabled()) return std::nullopt;
  if (!landscape_art(*landscape)) return std::nullopt;
  return landscape;
}

std::optional<std::pair<SharedSprite, std::uint32_t>> world_tile(std::uint32_t world, TileKind kind, Autotile neighbours,
                                                                 Cell cell) {
  const auto landscape = current_landscape(world);
  if (!landscape) return std::nullopt;
  return landscape_tile(*landscape, kind, neighbours, cell);
}

std::optional<std::pair<SharedSprite, std::uint32_t>> landscape_tile(Landscape landscape, TileKind kind,
                                                                     Autotile neighbours, Cell cell) {
  const auto art = landscape_art(landscape);
  if (!art) return std::nullopt;
  return art->tile(kind, neighbours, cell);
}

SharedSprite landscape_layer(Landscape landscape, Layer layer) {
  const auto art = landscape_art(landscape);
  if (!art) return nullptr;
  return art->layer(layer);
}

SharedSprite graded_layer(Landscape landscape, Layer layer, zorv_core::options::TimeOfDay time) {
  const auto key = std::tuple{landscape, layer, time};
  if (const auto hit = GRADED.find(key); hit != GRADED.end()) return hit->second;
  const SharedSprite plain = landscape_layer(landscape, layer);
  if (!plain) return nullptr;
  // Grades a copy pixel by pixel, so the cached plain layer stays unchanged for other times of
  // day.
  Sprite copy = *plain;
  for (std::size_t y = 0; y < copy.height(); ++y) {
    for (std::size_t x = 0; x < copy.width(); ++x) copy.set(x, y, look::graded(time, copy.at(x, y)));
  }
  auto shared = std::make_shared<const Sprite>(std::move(copy));
  GRADED.emplace(key, shared);
  return shared;
}

std::optional<SheetBackdrop> sheet_backdrop(std::uint32_t world) {
  const auto landscape = current_landscape(world);
  if (!landscape) return std::nullopt;
  const auto art = landscape_art(*landscape);
  if (!art) return std::nullopt;
  // At least one layer must exist, and a sky colour is set only when the map gives one.
  if (!art->layer(Layer::Far) && !art->layer(Layer::Mid) && !art->layer(Layer::Near)) return std::nullopt;
  const auto time = look::look().time_of_day;
  SheetBackdrop backdrop;
  backdrop.time_of_day = time;
  backdrop.landscape = *landscape;
  if (const auto sky = art->map().sky) backdrop.sky = look::graded(time, color::rgb(sky->r, sky->g, sky->b));
  return backdrop;
}

void SheetBackdrop::draw_layers(renderer::Canvas& canvas, const BackdropView& view) const {
  const auto height = static_cast<std::int64_t>(canvas.height());
  const auto width = static_cast<std::int64_t>(canvas.width());
  const std::int64_t horizon = view.horizon;
  // The far layer ends at the horizon, the mid layer halfway between the horizon and the bottom,
  // and the near layer at the bottom. With height 240 and horizon 120 these are 120, 180 and 240.
  const std::array<std::int64_t, 3> bottoms{horizon, horizon + (height - horizon) / 2, height};
  const std::array<Layer, 3> layers{Layer::Far, Layer::Mid, Layer::Near};
  for (std::size_t n = 0; n < 3; ++n) {
    const SharedSprite image = graded_layer(landscape, layers[n], time_of_day);
    if (!image || image->width() == 0 || image->height() == 0 || !(view.scale > 0.0f)) continue;
    const float shift = view.parallax[n] * view.camera;
    const auto ih = static_cast<std::int64_t>(image->height());
    const auto iw = static_cast<std::int64_t>(image->width());
    const std::int64_t top =
        bottoms[n] - scalars::saturate<std::int32_t>(std::round(static_cast<float>(ih) * view.scale));
    // Rows above the canvas are skipped. Rows past the image's bottom repeat its last row through
    // the min with ih − 1.
    const std::int64_t start = std::max<std::int64_t>(top, 0);
    if (start >= height) continue;
    for (std::int64_t k = start; k < height; ++k) {
      const std::int64_t row =
          std::min<std::int64_t>(ih - 1, scalars::saturate<std::int32_t>(std::floor(static_cast<float>(k - top) / view.scale)));
      for (std::int64_t i = 0; i < width; ++i) {
        // The camera shift is scaled by each layer's parallax, then wrapped so the layer repeats
        // sideways. With iw = 256, raw = −3 gives column 253.
        const std::int64_t raw = scalars::saturate<std::int32_t>(std::floor((static_cast<float>(i) + shift) / view.scale));
        const std::int64_t column = scalars::rem_euclid<std::int64_t>(raw, iw);
        const Rgba p = image->at(static_cast<std::size_t>(column), static_cast<std::size_t>(row));
        // Transparent pixels leave whatever an earlier layer drew.
        if (p.a != 0) canvas.put(static_cast<std::int32_t>(i), static_cast<std::int32_t>(k), p);
      }
    }
  }
}

// Tiles and layers cut earlier stay cached inside each LandscapeArt. Only the slots and graded
// layers are reset here.
void clear_cache() {
  LOADED = {};
  GRADED.clear();
}

}  // namespace zorv_pixel::art::landscape
