#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zorv_core/roster.hpp"
#include "zorv_pixel/art/pose.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/sprite.hpp"

namespace zorv_pixel::sheet_source {
class SheetSource;
}

// The sheet side of fighter art: the sheet map text stored next to each
// fighter sheet ("key: values" lines), a fighter sheet prepared and cut into
// one sprite per component, the frame chosen for a pose, the per-thread
// cache of loaded sheet art and the switch that turns all sheet art on and
// off.
namespace zorv_pixel::art::sheet {

using color::Rgb;
using pose::Pose;
using raster::Sprite;
using sprite::SpriteSheet;

enum class Facing : std::uint8_t { Right, Left };

// A rectangle of sheet pixels.
struct Crop {
  std::size_t x = 0;
  std::size_t y = 0;
  std::size_t width = 0;
  std::size_t height = 0;
  friend bool operator==(const Crop&, const Crop&) = default;
};

struct SheetMapError {
  enum class Kind : std::uint8_t { MissingColon, UnknownKey, InvalidValue, MissingComponent };
  Kind kind = Kind::MissingColon;
  std::size_t line = 0;   // 1-based, every line counted
  std::string text;       // UnknownKey: the key; InvalidValue: the value; MissingComponent: the pose key
  std::size_t index = 0;  // MissingComponent
  std::size_t count = 0;  // MissingComponent

  std::string message() const;
  friend bool operator==(const SheetMapError&, const SheetMapError&) = default;
};

struct SheetMap {
  std::optional<Crop> crop;
  std::vector<Rgb> keys;
  // Pose key to component indices, kept in ascending key order.
  std::map<std::string, std::vector<std::size_t>, std::less<>> poses;
  std::size_t min_pixels = 20;
  std::size_t gap = 1;
  Facing facing = Facing::Right;

  static std::expected<SheetMap, SheetMapError> parse(std::string_view text);
  // The list under the key; none when absent or empty.
  std::optional<std::span<const std::size_t>> frames(std::string_view key) const;
  // The first fallback key of the pose that has a list, with the list.
  std::optional<std::pair<std::string_view, std::span<const std::size_t>>> resolve(const Pose& pose) const;
  // MissingComponent for the first index not below the count, keys in
  // ascending order.
  std::expected<void, SheetMapError> validate(std::size_t component_count) const;

  friend bool operator==(const SheetMap&, const SheetMap&) = default;
};

// Every pose key a sheet map accepts (85).
const std::vector<std::string>& pose_keys();
// The keys tried for a pose, best first; every list ends with "idle".
std::vector<std::string> fallback_keys(const Pose& pose);

struct SheetArtError {
  enum class Kind : std::uint8_t { Sheet, MapRead, Map };
  Kind kind = Kind::Sheet;
  sprite::SpriteError sheet;  // Sheet
  std::string read;           // MapRead: the system's text
  SheetMapError map;          // Map

  static SheetArtError of_sheet(sprite::SpriteError e) { return {Kind::Sheet, std::move(e), {}, {}}; }
  static SheetArtError of_read(std::string text) { return {Kind::MapRead, {}, std::move(text), {}}; }
  static SheetArtError of_map(SheetMapError e) { return {Kind::Map, {}, {}, std::move(e)}; }
  std::string message() const;
};

// The sheet cropped (clipped to the sheet) with its key colours cleared to
// (0, 0, 0, 0).
SpriteSheet prepared(const SpriteSheet& sheet, std::span<const Rgb> keys, std::optional<Crop> crop);
// One sliced component as a sprite anchored between its feet: x the mean
// column of the bottom quarter's opaque pixels, y its height. `recolour`
// turns strong reds green.
Sprite component(const SpriteSheet& sheet, const sprite::Frame& frame, bool recolour);

class SheetArt {
 public:
  // Slices the prepared sheet by the map's minimum and gap, checks the map
  // against the components, and builds one sprite per component.
  static std::expected<SheetArt, SheetArtError> create(const SpriteSheet& prepared_sheet, SheetMap map, bool recolour);
  // Loads a PNG sheet and a map file from paths.
  static std::expected<SheetArt, SheetArtError> load(const std::filesystem::path& sheet_path,
                                                     const std::filesystem::path& map_path, bool recolour);

  const SheetMap& map() const { return map_; }
  const std::vector<Sprite>& sprites() const { return sprites_; }
  float reference_height() const { return reference_height_; }

  // The component shown for the pose at the animation tick.
  std::optional<std::size_t> frame_index(const Pose& pose, std::uint64_t tick) const;
  const Sprite* frame(const Pose& pose, std::uint64_t tick) const;

 private:
  SheetMap map_;
  std::vector<Sprite> sprites_;
  float reference_height_ = 32.0f;
};

// The cached sheet art of a fighter kind; none when sheet art is off or the
// kind's sheet is missing or broken (reported once on standard error).
std::shared_ptr<const SheetArt> sheet_art(zorv_core::roster::CharacterKind kind);

void use_sheets(bool on);
bool sheets_enabled();
// Replaces this thread's sheet source, clears every sheet cache and turns
// sheet art on.
void set_sheet_source(std::unique_ptr<sheet_source::SheetSource> source);
// Empties the fighter sheet cache and the tile, item and landscape caches.
void clear_sheet_caches();

// The default sheet and sheet map of a kind, below the pixel asset folder.
std::pair<std::filesystem::path, std::filesystem::path> sheet_paths(zorv_core::roster::CharacterKind kind);
// The part after the last "/", or the whole text.
std::string_view file_name_of(std::string_view path);

}  // namespace zorv_pixel::art::sheet
