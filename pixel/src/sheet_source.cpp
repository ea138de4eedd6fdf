/*
 * Resolves image, fighter sheet, landscape and tile-cut requests against one of two sources:
 * Files, which finds each name under the asset roots and decodes it from disk on every call, and
 * Bytes, which serves sheets and map texts already added to it in memory. Most lookups return an
 * optional around an expected: an empty optional means the name was not found, and an error means
 * it was found but could not be decoded, read, parsed or cut. Each thread keeps its own source in
 * SOURCE. current installs a Files source on first use, and replace swaps in another source, such
 * as a Bytes one, for that thread only. File lookup tries the executable's folder before the
 * build's asset folder.
 */
#include "zorv_pixel/sheet_source.hpp"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "detail/files.hpp"
#include "zorv_pixel/art/tilesheet.hpp"

namespace zorv_pixel::sheet_source {

namespace fs = std::filesystem;
using art::landscape::LandscapeArt;
using art::landscape::LandscapeError;
using art::landscape::LandscapeMap;
using art::sheet::SheetArtError;
using art::sheet::SheetMap;

namespace {

// Per thread, so replacing the source on one thread leaves every other thread's lookups unchanged;
// it stays empty until current or replace first runs on the thread.
thread_local std::unique_ptr<SheetSource> SOURCE;

std::expected<SpriteSheet, SpriteError> decode_file(const fs::path& path) { return SpriteSheet::load(path); }

// Clears the pixels matching any of keys, passing no further option to prepared.
SpriteSheet cleared(const SpriteSheet& sheet, std::span<const Rgb> keys) {
  return art::sheet::prepared(sheet, keys, std::nullopt);
}

}  // namespace

std::optional<std::expected<SpriteSheet, SpriteError>> SheetSource::keyed_image(std::string_view name,
                                                                                std::span<const Rgb> keys) const {
  auto found = image(name);
  // A missing name or a failed decode passes through unchanged; only a decoded sheet is keyed.
  if (!found || !*found) return found;
  return cleared(**found, keys);
}

// ---- Files ----

std::optional<std::expected<FighterSheet, SheetArtError>> Files::sheet(std::string_view sheet_name,
                                                                      std::string_view map_name) const {
  // Both names must resolve before anything is read, and either one missing gives an empty
  // optional rather than an error; after that, failures are checked in order: image decode, map
  // file read, then map parse.
  const auto sheet_path = find_file(sheet_name);
  const auto map_path = find_file(map_name);
  if (!sheet_path || !map_path) return std::nullopt;
  auto image = decode_file(*sheet_path);
  if (!image) return std::unexpected(SheetArtError::of_sheet(image.error()));
  auto text = read_text(*map_path);
  if (!text) return std::unexpected(SheetArtError::of_read(text.error()));
  auto map = SheetMap::parse(*text);
  if (!map) return std::unexpected(SheetArtError::of_map(map.error()));
  return FighterSheet{std::move(*image), std::move(*map)};
}

std::optional<std::expected<SpriteSheet, SpriteError>> Files::image(std::string_view name) const {
  const auto path = find_file(name);
  if (!path) return std::nullopt;
  return decode_file(*path);
}

std::optional<std::expected<SpriteSheet, SpriteError>> Files::keyed_image(std::string_view name,
                                                                          std::span<const Rgb> keys) const {
  auto found = image(name);
  if (!found || !*found) return found;
  return cleared(**found, keys);
}

std::expected<LandscapeArt, LandscapeError> Files::landscape(std::string_view description) const {
  // Missing sheet files are reported by LandscapeArt::load, which resolves each path against
  // sheets_root.
  return LandscapeArt::load(description, sheets_root());
}

bool Files::landscape_ready(std::string_view description) const {
  const auto map = LandscapeMap::parse(description);
  if (!map) return false;
  const fs::path root = sheets_root();
  // Only existence is checked, so a file that exists but would fail to decode still counts as
  // ready; an error while checking counts as missing.
  for (const auto* entry : map->first_sheets()) {
    std::error_code ec;
    if (!fs::exists(root / entry->path, ec)) return false;
  }
  return true;
}

std::optional<std::expected<art::raster::Sprite, TileCutError>> Files::tile_cut(std::string_view name, std::size_t x,
                                                                               std::size_t y, std::span<const Rgb> keys,
                                                                               const KeepTest& keep) const {
  const auto path = find_file(name);
  if (!path) return std::nullopt;
  const auto image = decode_file(*path);
  // Unlike image, a file that is found but fails to decode yields an empty optional, the same as a
  // missing name; only a failed cut becomes a TileCutError.
  if (!image) return std::nullopt;
  auto cell = art::tilesheet::cut_from(*image, x, y, keys, keep);
  if (!cell) return std::unexpected(TileCutError{});
  return std::move(*cell);
}

// ---- Bytes ----

void Bytes::add_image(std::string name, SpriteSheet sheet) {
  // Adding a name again replaces the earlier sheet; sheets are held behind a shared const pointer,
  // and the lookups below copy the sheet out.
  images_.insert_or_assign(std::move(name), std::make_shared<const SpriteSheet>(std::move(sheet)));
}

void Bytes::add_map(std::string name, std::string text) { maps_.insert_or_assign(std::move(name), std::move(text)); }

std::vector<std::string> Bytes::missing_images(std::span<const std::string> names) const {
  std::vector<std::string> missing;
  for (const auto& n : names) {
    if (!images_.contains(n)) missing.push_back(n);
  }
  return missing;
}

std::optional<std::expected<FighterSheet, SheetArtError>> Bytes::sheet(std::string_view sheet_name,
                                                                      std::string_view map_name) const {
  // The maps are keyed by std::string, so each view is copied into a string for the lookup.
  const auto image = images_.find(std::string(sheet_name));
  const auto text = maps_.find(std::string(map_name));
  if (image == images_.end() || text == maps_.end()) return std::nullopt;
  auto map = SheetMap::parse(text->second);
  if (!map) return std::unexpected(SheetArtError::of_map(map.error()));
  // The stored sheet is copied into the FighterSheet, so the stored one stays available for later
  // calls.
  return FighterSheet{*image->second, std::move(*map)};
}

std::optional<std::expected<SpriteSheet, SpriteError>> Bytes::image(std::string_view name) const {
  const auto it = images_.find(std::string(name));
  if (it == images_.end()) return std::nullopt;
  return *it->second;
}

std::expected<LandscapeArt, LandscapeError> Bytes::landscape(std::string_view description) const {
  auto map = LandscapeMap::parse(description);
  if (!map) {
    LandscapeError e;
    e.kind = LandscapeError::Kind::Map;
    e.map = map.error();
    return std::unexpected(e);
  }
  LandscapeArt::Sheets sheets;
  for (const auto* entry : map->first_sheets()) {
    // Entries are matched by the name file_name_of gives for their path, not by the full path, so
    // each image must be added under that name.
    const auto it = images_.find(std::string(art::sheet::file_name_of(entry->path)));
    if (it == images_.end()) {
      LandscapeError e;
      e.kind = LandscapeError::Kind::NotLoaded;
      e.path = entry->path;
      return std::unexpected(e);
    }
    // Each first sheet is copied in under its entry's name; the first entry with no loaded image
    // ends the build with NotLoaded and that entry's path.
    sheets.emplace(entry->name, *it->second);
  }
  return LandscapeArt::create(std::move(*map), std::move(sheets));
}

bool Bytes::landscape_ready(std::string_view description) const {
  const auto map = LandscapeMap::parse(description);
  if (!map) return false;
  for (const auto* entry : map->first_sheets()) {
    // Uses the same file_name_of matching as landscape, so a true here means landscape will find
    // every first sheet.
    if (!images_.contains(std::string(art::sheet::file_name_of(entry->path)))) return false;
  }
  return true;
}

std::optional<std::expected<art::raster::Sprite, TileCutError>> Bytes::tile_cut(std::string_view name, std::size_t x,
                                                                               std::size_t y, std::span<const Rgb> keys,
                                                                               const KeepTest& keep) const {
  const auto it = images_.find(std::string(name));
  if (it == images_.end()) return std::nullopt;
  auto cell = art::tilesheet::cut_from(*it->second, x, y, keys, keep);
  if (!cell) return std::unexpected(TileCutError{});
  return std::move(*cell);
}

// ---- The per-thread source and the lookup ----

const SheetSource& current() {
  // The first call on a thread with no source installs a Files source, so callers never get an
  // empty reference.
  if (!SOURCE) SOURCE = std::make_unique<Files>();
  return *SOURCE;
}

void replace(std::unique_ptr<SheetSource> source) { SOURCE = std::move(source); }

fs::path pixel_dir() { return fs::path(ZORV_PIXEL_ASSET_DIR); }

std::optional<fs::path> exe_dir() {
  std::error_code ec;
  // On Linux this link names the running executable; on failure or an empty result only the asset
  // folder is searched.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  return exe.parent_path();
}

std::vector<fs::path> asset_roots(const std::optional<fs::path>& exe) {
  std::vector<fs::path> roots;
  // The executable's folder comes first, so assets beside the binary take precedence over those in
  // the build's asset folder.
  if (exe) roots.push_back(*exe);
  roots.push_back(pixel_dir());
  return roots;
}

std::optional<fs::path> find_below(const fs::path& start, std::string_view name, std::size_t depth) {
  // Depth-first with an explicit stack of (folder, remaining depth) pairs; the depth counts how
  // many levels of subfolders below start may still be entered.
  std::vector<std::pair<fs::path, std::size_t>> stack{{start, depth}};
  while (!stack.empty()) {
    auto [folder, d] = std::move(stack.back());
    stack.pop_back();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // An unreadable folder is skipped instead of ending the search.
    if (ec) continue;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      // An error while advancing abandons the rest of this folder only.
      if (ec) break;
      const fs::directory_entry& entry = *it;
      // Any entry with a matching name is returned, file or folder; every entry of a folder is
      // compared before any of its subfolders is searched, and among sibling subfolders the last
      // one pushed is searched first.
      if (entry.path().filename().native() == name) return entry.path();
      std::error_code kind;
      // A failed type check leaves the entry unexplored; subfolders get one less depth, so at
      // depth 0 only the folder's own entries are compared.
      if (d > 0 && fs::is_directory(entry.path(), kind)) stack.emplace_back(entry.path(), d - 1);
    }
  }
  return std::nullopt;
}

std::optional<fs::path> find_file(std::string_view name) {
  for (const fs::path& root : asset_roots(exe_dir())) {
    // Per root the order is sheets up to four levels deep, then maps up to two, then the root with
    // one level of subfolders; the first hit ends the search, so a name in a root's sheets folder
    // shadows the same name in its maps folder.
    if (auto hit = find_below(root / "sheets", name, 4)) return hit;
    if (auto hit = find_below(root / "maps", name, 2)) return hit;
    if (auto hit = find_below(root, name, 1)) return hit;
  }
  return std::nullopt;
}

fs::path sheets_root() {
  for (const fs::path& root : asset_roots(exe_dir())) {
    std::error_code ec;
    if (fs::is_directory(root / "sheets", ec)) return root / "sheets";
  }
  // Falls back to the asset folder's sheets path even when that folder does not exist, so callers
  // always get a path.
  return pixel_dir() / "sheets";
}

std::expected<std::string, std::string> read_text(const fs::path& path) { return detail::read_text(path); }

}  // namespace zorv_pixel::sheet_source
