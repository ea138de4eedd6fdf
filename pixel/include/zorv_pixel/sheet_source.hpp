#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zorv_pixel/art/landscape.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/sprite.hpp"

// Where all sheet art comes from: one interface held per thread, answered
// from files found by name below the asset roots (the executable's folder,
// then the project's pixel folder fixed at build time), or from images and
// texts held in memory. "None" means the asset is not there; callers then
// draw code art. Nothing here prints.
namespace zorv_pixel::sheet_source {

using color::Rgb;
using sprite::SpriteError;
using sprite::SpriteSheet;

// A 16 x 16 cell that reaches past its sheet's edge.
struct TileCutError {
  friend constexpr bool operator==(const TileCutError&, const TileCutError&) = default;
};

// A fighter sheet with its parsed sheet map.
struct FighterSheet {
  SpriteSheet sheet;
  art::sheet::SheetMap map;
};

// Whether the pixel at (column, row) of a cell may be kept.
using KeepTest = std::function<bool(std::size_t, std::size_t)>;

class SheetSource {
 public:
  virtual ~SheetSource() = default;

  virtual std::optional<std::expected<FighterSheet, art::sheet::SheetArtError>> sheet(std::string_view sheet_name,
                                                                                      std::string_view map_name) const = 0;
  virtual std::optional<std::expected<SpriteSheet, SpriteError>> image(std::string_view name) const = 0;
  // The image with every pixel of a key colour cleared.
  virtual std::optional<std::expected<SpriteSheet, SpriteError>> keyed_image(std::string_view name,
                                                                             std::span<const Rgb> keys) const;
  virtual std::expected<art::landscape::LandscapeArt, art::landscape::LandscapeError> landscape(
      std::string_view description) const = 0;
  // Whether every sheet the description names is available.
  virtual bool landscape_ready(std::string_view description) const = 0;
  virtual std::optional<std::expected<art::raster::Sprite, TileCutError>> tile_cut(std::string_view name, std::size_t x,
                                                                                  std::size_t y, std::span<const Rgb> keys,
                                                                                  const KeepTest& keep) const = 0;
};

// Files found below the asset roots, read afresh on every call.
class Files final : public SheetSource {
 public:
  std::optional<std::expected<FighterSheet, art::sheet::SheetArtError>> sheet(std::string_view sheet_name,
                                                                              std::string_view map_name) const override;
  std::optional<std::expected<SpriteSheet, SpriteError>> image(std::string_view name) const override;
  std::optional<std::expected<SpriteSheet, SpriteError>> keyed_image(std::string_view name,
                                                                     std::span<const Rgb> keys) const override;
  std::expected<art::landscape::LandscapeArt, art::landscape::LandscapeError> landscape(
      std::string_view description) const override;
  bool landscape_ready(std::string_view description) const override;
  std::optional<std::expected<art::raster::Sprite, TileCutError>> tile_cut(std::string_view name, std::size_t x,
                                                                          std::size_t y, std::span<const Rgb> keys,
                                                                          const KeepTest& keep) const override;
};

// Images and sheet map texts held in memory, looked up by exact name.
class Bytes final : public SheetSource {
 public:
  Bytes() = default;

  void add_image(std::string name, SpriteSheet sheet);
  void add_map(std::string name, std::string text);
  // The names, in the order given, that have no stored image.
  std::vector<std::string> missing_images(std::span<const std::string> names) const;

  std::optional<std::expected<FighterSheet, art::sheet::SheetArtError>> sheet(std::string_view sheet_name,
                                                                              std::string_view map_name) const override;
  std::optional<std::expected<SpriteSheet, SpriteError>> image(std::string_view name) const override;
  std::expected<art::landscape::LandscapeArt, art::landscape::LandscapeError> landscape(
      std::string_view description) const override;
  bool landscape_ready(std::string_view description) const override;
  std::optional<std::expected<art::raster::Sprite, TileCutError>> tile_cut(std::string_view name, std::size_t x,
                                                                          std::size_t y, std::span<const Rgb> keys,
                                                                          const KeepTest& keep) const override;

 private:
  std::unordered_map<std::string, std::shared_ptr<const SpriteSheet>> images_;
  std::unordered_map<std::string, std::string> maps_;
};

// This thread's source (files, until replaced).
const SheetSource& current();
// Replaces this thread's source. Callers clear the caches built on the old
// one (art::sheet::set_sheet_source does both).
void replace(std::unique_ptr<SheetSource> source);

// The project's pixel folder, fixed when the program is built.
std::filesystem::path pixel_dir();
// The running executable's folder, when the system can tell it.
std::optional<std::filesystem::path> exe_dir();
// The executable's folder (when known), then the pixel folder.
std::vector<std::filesystem::path> asset_roots(const std::optional<std::filesystem::path>& exe);
// Depth-limited search for an entry named exactly `name`: a folder's
// entries are all compared before deeper folders are listed, the folder
// listed last searched first.
std::optional<std::filesystem::path> find_below(const std::filesystem::path& start, std::string_view name,
                                                std::size_t depth);
// The first match below each root's "sheets" (depth 4), "maps" (depth 2)
// and the root itself (depth 1).
std::optional<std::filesystem::path> find_file(std::string_view name);
// The folder of the landscape sheets.
std::filesystem::path sheets_root();
// The whole file as UTF-8 text; the system's error text on failure (a
// folder fails as "Is a directory").
std::expected<std::string, std::string> read_text(const std::filesystem::path& path);

}  // namespace zorv_pixel::sheet_source
