#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "zorv_core/options.hpp"
#include "zorv_pixel/art/landscape/map.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/art/tiles.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/sprite.hpp"

// Sheet landscapes: tiles and parallax backdrop strips cut from sheet
// images that a landscape description names, loaded on first use and kept
// per thread; missing or broken ones leave the code-drawn art in place.
namespace zorv_pixel::art::landscape {

using map::Element;
using map::Landscape;
using map::LandscapeMap;
using map::LandscapeMapError;
using raster::SharedSprite;
using tiles::Autotile;
using tiles::Cell;
using tiles::TileKind;

enum class Layer : std::uint8_t { Far, Mid, Near };

struct LandscapeError {
  enum class Kind : std::uint8_t { Map, Sheet, NotLoaded, BadElement };
  Kind kind = Kind::Map;
  LandscapeMapError map;      // Map
  std::string path;           // Sheet: the full path; NotLoaded: the path as written
  sprite::SpriteError sheet;  // Sheet
  std::string element;        // BadElement: the element key
  std::string problem;        // BadElement

  std::string message() const;
};

// A cut tile inside one art: the cell's offsets in the element's region,
// the rimmed sides (bit 0 top, 1 bottom, 2 left, 3 right), the element and
// the slope (0 none, 1 rising, 2 falling).
struct TileKey {
  std::uint32_t column = 0;
  std::uint32_t row = 0;
  std::uint8_t rim = 0;
  Element element = Element::Ground;
  std::uint8_t slope = 0;
  friend constexpr bool operator==(const TileKey&, const TileKey&) = default;
};

struct TileKeyHash {
  std::size_t operator()(const TileKey& k) const noexcept {
    return (static_cast<std::size_t>(k.column) << 32) ^ (static_cast<std::size_t>(k.row) << 12) ^
           (static_cast<std::size_t>(k.rim) << 8) ^ (static_cast<std::size_t>(k.element) << 4) ^ k.slope;
  }
};

// The cut identity of a tile: bit 31, the element, slope, rim and the
// offsets in cells, so that callers can key their own caches.
std::uint32_t cut_identity(const TileKey& key);

class LandscapeArt {
 public:
  using Sheets = std::unordered_map<std::string, sprite::SpriteSheet>;

  // Parses the description and decodes every sheet below `base`.
  static std::expected<LandscapeArt, LandscapeError> load(std::string_view text, const std::filesystem::path& base);
  // Checks every element's region against its sheet and size rule.
  static std::expected<LandscapeArt, LandscapeError> create(LandscapeMap map, Sheets sheets);

  const LandscapeMap& map() const { return map_; }
  const Sheets& sheets() const { return sheets_; }

  // The landscape tile of one cell with its cut identity.
  std::optional<std::pair<SharedSprite, std::uint32_t>> tile(TileKind kind, Autotile neighbours, Cell cell) const {
    return tile_and_cut(kind, neighbours, cell);
  }
  std::optional<std::pair<SharedSprite, std::uint32_t>> tile_and_cut(TileKind kind, Autotile neighbours, Cell cell) const;
  // The ungraded image of a layer's region; null when the landscape has none.
  SharedSprite layer(Layer layer) const;
  // The cell's (column, row) offsets in the element's first region.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> pattern(Element element, Cell cell) const;

 private:
  // The sheet pixel at (x, y) of a sheet, transparent outside it, at alpha 0
  // or on a key colour of the sheet's first entry.
  color::Rgba pixel(const std::string& sheet, std::int64_t x, std::int64_t y) const;

  LandscapeMap map_;
  Sheets sheets_;
  // Filled while the art is in use.
  mutable std::unordered_map<TileKey, SharedSprite, TileKeyHash> tile_cache_;
  mutable std::unordered_map<std::uint8_t, SharedSprite> layer_cache_;
};

using SharedArt = std::shared_ptr<const LandscapeArt>;

// One landscape's state in this thread.
struct Slot {
  enum class State : std::uint8_t { Untried, Unavailable, Loaded };
  State state = State::Untried;
  SharedArt art;
};

// Loads one landscape through the sheet source; a failure prints one line.
Slot read(Landscape landscape);
// The loaded art; null when sheet art is off or the landscape is unavailable.
SharedArt landscape_art(Landscape landscape);
// The landscape the current look selects for a world, when it is loaded.
std::optional<Landscape> current_landscape(std::uint32_t world);
// The landscape of a theme's landscape index: 4 snow, 5 beach, 6 haunted,
// 7 jungle, 8 factory, 9 space; none for the four world looks.
std::optional<Landscape> of_landscape_index(std::uint8_t index);
std::optional<std::pair<SharedSprite, std::uint32_t>> world_tile(std::uint32_t world, TileKind kind, Autotile neighbours,
                                                                 Cell cell);
std::optional<std::pair<SharedSprite, std::uint32_t>> landscape_tile(Landscape landscape, TileKind kind,
                                                                     Autotile neighbours, Cell cell);
SharedSprite landscape_layer(Landscape landscape, Layer layer);
// The layer graded for a time of day, cached per (landscape, layer, time).
SharedSprite graded_layer(Landscape landscape, Layer layer, zorv_core::options::TimeOfDay time);

// Where the backdrop strips go on a canvas.
struct BackdropView {
  float scale = 1.0f;          // canvas pixels per layer pixel
  std::int32_t horizon = 0;    // canvas row
  float camera = 0.0f;         // the camera's horizontal position, canvas pixels
  std::array<float, 3> parallax{0.2f, 0.4f, 0.6f};  // far, mid, near
};

// What the backdrop takes from a sheet landscape for one frame.
struct SheetBackdrop {
  std::optional<color::Rgba> sky;  // graded, alpha 255
  zorv_core::options::TimeOfDay time_of_day = zorv_core::options::TimeOfDay::Auto;
  Landscape landscape = Landscape::Haunted;

  // Draws far, mid and near, each repeating sideways and scrolling at its
  // parallax factor, its last row repeated down to the canvas bottom.
  void draw_layers(renderer::Canvas& canvas, const BackdropView& view) const;
};

std::optional<SheetBackdrop> sheet_backdrop(std::uint32_t world);

// Every slot back to untried; the graded layers dropped.
void clear_cache();

}  // namespace zorv_pixel::art::landscape
