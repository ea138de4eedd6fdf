/*
 * Loads character sprite-sheet art and picks a sprite for a pose and tick. `SheetMap::parse` reads
 * a line-based `key: values` map holding key colours, crop, slicing gap and minimum pixels,
 * facing, and lists of component indices per pose key. `prepared` crops the sheet and clears
 * key-coloured pixels; `SheetArt::create` slices it into components, checks the map's indices, and
 * turns each component into a sprite anchored at its feet. `frame` then resolves a pose through
 * `fallback_keys` and steps through the list by tick. `sheet_art` caches one result per kind in a
 * per-thread map filled on demand from the current sheet source, and `clear_sheet_caches`,
 * `set_sheet_source` and `use_sheets` control that cache.
 */
#include "zorv_pixel/art/sheet.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "detail/key_value.hpp"
#include "scalars/number_text.hpp"
#include "scalars/text.hpp"
#include "zorv_pixel/art/item_sheet.hpp"
#include "zorv_pixel/art/landscape.hpp"
#include "zorv_pixel/art/tilesheet.hpp"
#include "zorv_pixel/sheet_source.hpp"

namespace zorv_pixel::art::sheet {

using pose::Move;
using pose::Phase;
using pose::PoseKind;

namespace {

SheetMapError error_at(SheetMapError::Kind kind, std::size_t line, std::string_view text) {
  SheetMapError e;
  e.kind = kind;
  e.line = line;
  e.text = std::string(text);
  return e;
}

// Empty result when the text is not a valid `std::size_t`, which every caller turns into
// InvalidValue.
std::optional<std::size_t> unsigned_of(std::string_view text) { return scalars::number_text::parse_int<std::size_t>(text); }

// Splits on every comma and trims each piece; empty text gives one empty piece and "1,,2" gives
// three, so the count checks in parse catch missing values.
std::vector<std::string_view> split_commas(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    pieces.push_back(scalars::text::trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return pieces;
}

// Linear search over the fixed list from pose_keys; a key must match exactly, including any digit
// suffix.
bool is_pose_key(std::string_view key) {
  const auto& keys = pose_keys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The ticks each component of a pose shows.
std::uint64_t ticks_per_frame(const Pose& p) {
  // Same tick counts as run::ticks_per_frame, so the ticks built by RunCycle::tick map back to the
  // same frame here.
  switch (p.kind()) {
    case PoseKind::Idle: return 10;
    case PoseKind::Run: return 4;
    case PoseKind::Ball: return 2;
    case PoseKind::WallRun:
    case PoseKind::Charge:
    case PoseKind::Flutter: return 3;
    case PoseKind::Strike: return p.move() == Move::Spin ? 2 : 6;
    case PoseKind::Victory: return 14;
    default: return 6;
  }
}

struct DefaultSheet {
  std::string_view name;
  std::string_view sheet;
  std::string_view map;
  bool recolour;
};

// Sheet and map paths per kind number, in roster order, indexed mod 8; Pelton shares Dusko's sheet
// and map with red tones recoloured.
constexpr std::array<DefaultSheet, 8> DEFAULT_SHEETS{{
    {"Dusko", "sheets/dusko/dusko-keyed.png", "maps/dusko-keyed.map", false},
    {"Pelton", "sheets/dusko/dusko-keyed.png", "maps/dusko-keyed.map", true},
    {"Kestri", "sheets/kestri/kestri-keyed.png", "maps/kestri-keyed.map", false},
    {"Umbrak", "sheets/umbrak/umbrak-keyed.png", "maps/umbrak-keyed.map", false},
    {"Tamble", "sheets/tamble/tamble.png", "maps/tamble.map", false},
    {"Turbo Mecha Kestri", "sheets/mecha-kestri.png", "maps/mecha-kestri.map", false},
    {"Gravok", "sheets/gravok/gravok-battle.png", "maps/gravok-battle.map", false},
    {"Vorsk", "sheets/vorsk/vorsk-pack.png", "maps/vorsk-pack.map", false},
}};

// Both the flag and the cache are per thread, so enabling sheets or loading art in one thread has
// no effect in another.
thread_local bool ENABLED = true;
// Kind number to its art; a null entry records a missing or broken sheet.
thread_local std::unordered_map<std::uint8_t, std::shared_ptr<const SheetArt>> LOADED;

}  // namespace

// MissingComponent is reported after parsing, so it names the pose key and the index and count
// instead of a line.
std::string SheetMapError::message() const {
  const std::string n = std::to_string(line);
  switch (kind) {
    case Kind::MissingColon: return "line " + n + ": expected `key: values`";
    case Kind::UnknownKey: return "line " + n + ": unknown key `" + text + "`";
    case Kind::InvalidValue: return "line " + n + ": `" + text + "` is not a valid value";
    case Kind::MissingComponent:
      return "`" + text + "`: component " + std::to_string(index) + " does not exist (the sheet has " +
             std::to_string(count) + ")";
  }
  return {};
}

std::string SheetArtError::message() const {
  switch (kind) {
    case Kind::Sheet: return "sheet: " + sheet.message();
    case Kind::MapRead: return "map: " + read;
    case Kind::Map: return "map: " + map.message();
  }
  return {};
}

// Built once on first call: every pose kind's key except Strike, each move key alone and with -1,
// -2 and -3, and attack-1 to attack-3; these are the only pose keys parse accepts.
const std::vector<std::string>& pose_keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < pose::POSE_KIND_COUNT; ++k) {
      if (static_cast<PoseKind>(k) != PoseKind::Strike) out.emplace_back(pose::kind_key(static_cast<PoseKind>(k)));
    }
    for (std::size_t m = 0; m < pose::MOVE_COUNT; ++m) {
      const std::string key(pose::move_key(static_cast<Move>(m)));
      out.push_back(key);
      for (const char* d : {"-1", "-2", "-3"}) out.push_back(key + d);
    }
    for (const char* k : {"attack-1", "attack-2", "attack-3"}) out.emplace_back(k);
    return out;
  }();
  return keys;
}

// Keys to try in order for a pose, most specific first, each list ending at idle so any map with
// an idle line can still draw the pose.
std::vector<std::string> fallback_keys(const Pose& p) {
  using V = std::vector<std::string>;
  switch (p.kind()) {
    case PoseKind::Idle: return V{"idle"};
    case PoseKind::Run: return V{"run", "idle"};
    case PoseKind::Crouch: return V{"crouch", "block", "idle"};
    case PoseKind::Rise: return V{"rise", "fall", "idle"};
    case PoseKind::Fall: return V{"fall", "rise", "idle"};
    case PoseKind::Ball: return V{"ball", "rise", "idle"};
    case PoseKind::WallRun: return V{"wall-run", "run", "idle"};
    case PoseKind::WallSlide: return V{"wall-slide", "fall", "idle"};
    case PoseKind::Dash: return V{"dash", "run", "idle"};
    case PoseKind::Pursue: return V{"pursue", "dash", "rise", "idle"};
    case PoseKind::Teleport: return V{"teleport", "idle"};
    case PoseKind::Charge: return V{"charge", "release", "idle"};
    case PoseKind::Release: return V{"release", "charge", "idle"};
    case PoseKind::Block: return V{"block", "crouch", "idle"};
    case PoseKind::Hurt: return V{"hurt", "idle"};
    case PoseKind::Crash: return V{"crash", "hurt", "idle"};
    case PoseKind::KnockedDown: return V{"knocked-down", "crash", "hurt", "idle"};
    case PoseKind::Grabbed: return V{"grabbed", "hurt", "idle"};
    case PoseKind::Holding: return V{"holding", "idle"};
    case PoseKind::Flutter: return V{"flutter", "fall", "rise", "idle"};
    case PoseKind::Bounce: return V{"bounce", "rise", "idle"};
    case PoseKind::Victory: return V{"victory", "idle"};
    case PoseKind::Strike: break;
  }
  // Strike keys carry the phase as 1 to 3; e.g. phase 0 of a move tries "<move>-1", then "<move>",
  // then "attack-1", "attack-2" and "idle".
  const std::string digit = std::to_string(static_cast<int>(p.phase()) + 1);
  const std::string key(pose::move_key(p.move()));
  V keys{key + "-" + digit, key};
  if (p.move() == Move::SpinHammer) {
    keys.push_back("hammer-" + digit);
    keys.push_back("hammer");
  }
  // Spin strikes can fall back to the ball art, as the code art does.
  if (p.move() == Move::Spin) keys.push_back("ball");
  keys.push_back("attack-" + digit);
  keys.push_back("attack-2");
  keys.push_back("idle");
  return keys;
}

// Line numbers start at 1 and count blank lines too, so errors point at the real text line; the
// first bad line stops parsing.
std::expected<SheetMap, SheetMapError> SheetMap::parse(std::string_view text) {
  using K = SheetMapError::Kind;
  SheetMap map;
  std::size_t number = 0;
  for (std::string_view line : scalars::text::split_lines(text)) {
    ++number;
    detail::KeyValue entry;
    const detail::LineShape shape = detail::read_key_value(line, entry);
    if (shape == detail::LineShape::Blank) continue;
    if (shape == detail::LineShape::MissingColon) return std::unexpected(error_at(K::MissingColon, number, {}));
    const std::string_view key = entry.key;
    const std::string_view value = entry.value;
    // Each "key" line adds one RGB colour to clear, so several key lines add up rather than
    // replacing each other.
    if (key == "key") {
      const auto pieces = split_commas(value);
      std::array<std::uint8_t, 3> rgb{};
      bool ok = pieces.size() == 3;
      for (std::size_t i = 0; ok && i < 3; ++i) {
        const auto v = scalars::number_text::parse_int<std::uint8_t>(pieces[i]);
        ok = v.has_value();
        if (ok) rgb[i] = *v;
      }
      if (!ok) return std::unexpected(error_at(K::InvalidValue, number, value));
      map.keys.push_back(Rgb{rgb[0], rgb[1], rgb[2]});
    } else if (key == "gap" || key == "min-pixels") {
      const auto v = unsigned_of(value);
      if (!v) return std::unexpected(error_at(K::InvalidValue, number, value));
      (key == "gap" ? map.gap : map.min_pixels) = *v;
    } else if (key == "crop") {
      const auto pieces = split_commas(value);
      std::array<std::size_t, 4> v{};
      bool ok = pieces.size() == 4;
      for (std::size_t i = 0; ok && i < 4; ++i) {
        const auto n = unsigned_of(pieces[i]);
        ok = n.has_value();
        if (ok) v[i] = *n;
      }
      if (!ok) return std::unexpected(error_at(K::InvalidValue, number, value));
      // Crop numbers are x, y, width and height; prepared clamps them to the sheet later.
      map.crop = Crop{v[0], v[1], v[2], v[3]};
    } else if (key == "facing") {
      if (value == "right") {
        map.facing = Facing::Right;
      } else if (value == "left") {
        map.facing = Facing::Left;
      } else {
        return std::unexpected(error_at(K::InvalidValue, number, value));
      }
    } else {
      // Any other key must be a pose key; a repeated pose key replaces the earlier list, and an
      // empty value stores an empty list that frames and resolve treat as absent.
      if (!is_pose_key(key)) return std::unexpected(error_at(K::UnknownKey, number, key));
      std::vector<std::size_t> list;
      for (std::string_view word : scalars::text::split_white_space(value)) {
        const auto n = unsigned_of(word);
        if (!n) return std::unexpected(error_at(K::InvalidValue, number, word));
        list.push_back(*n);
      }
      map.poses.insert_or_assign(std::string(key), std::move(list));
    }
  }
  return map;
}

// Both a missing key and an empty list give no frames.
std::optional<std::span<const std::size_t>> SheetMap::frames(std::string_view key) const {
  const auto it = poses.find(key);
  if (it == poses.end() || it->second.empty()) return std::nullopt;
  return std::span<const std::size_t>(it->second);
}

// The returned key views the map's own stored string, not the temporary fallback list, so it stays
// valid while the map does.
std::optional<std::pair<std::string_view, std::span<const std::size_t>>> SheetMap::resolve(const Pose& p) const {
  for (const std::string& key : fallback_keys(p)) {
    const auto it = poses.find(key);
    if (it != poses.end() && !it->second.empty()) {
      return std::pair<std::string_view, std::span<const std::size_t>>(it->first, it->second);
    }
  }
  return std::nullopt;
}

// Every listed index must name an existing component; the first one out of range is reported with
// the component count.
std::expected<void, SheetMapError> SheetMap::validate(std::size_t component_count) const {
  for (const auto& [key, list] : poses) {
    for (std::size_t index : list) {
      if (index >= component_count) {
        SheetMapError e = error_at(SheetMapError::Kind::MissingComponent, 0, key);
        e.index = index;
        e.count = component_count;
        return std::unexpected(e);
      }
    }
  }
  return {};
}

// Returns a copy of the sheet cropped and with key-coloured pixels left fully zero, i.e.
// transparent.
SpriteSheet prepared(const SpriteSheet& sheet, std::span<const Rgb> keys, std::optional<Crop> crop) {
  const std::size_t W = sheet.width(), H = sheet.height();
  std::size_t x0 = 0, y0 = 0, w = W, h = H;
  if (crop) {
    x0 = crop->x;
    y0 = crop->y;
    // The crop is clamped to the sheet; e.g. sheet width 100 with crop x 90, width 20 gives w =
    // 10, and x beyond the sheet gives 0.
    w = std::min(W > x0 ? W - x0 : 0, crop->width);
    h = std::min(H > y0 ? H - y0 : 0, crop->height);
  }
  // Starts all zero, so only pixels not matched by a key are copied in.
  std::vector<std::uint8_t> out(w * h * 4);
  const auto& src = sheet.pixels();
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t s = ((y0 + y) * W + x0 + x) * 4;
      const color::Rgba p{src[s], src[s + 1], src[s + 2], src[s + 3]};
      const bool keyed = std::any_of(keys.begin(), keys.end(), [&](const Rgb& k) { return k.matches(p); });
      if (!keyed) std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(s), 4, out.begin() + static_cast<std::ptrdiff_t>((y * w + x) * 4));
    }
  }
  return SpriteSheet::from_rgba(w, h, std::move(out)).value();
}

// Copies one sliced frame into its own sprite, skipping transparent pixels and any part outside
// the sheet, and sets the anchor at the feet.
Sprite component(const SpriteSheet& sheet, const sprite::Frame& frame, bool recolour) {
  const std::size_t w = frame.width, h = frame.height;
  Sprite out(w, h, raster::IPoint{0, 0});
  const auto& src = sheet.pixels();
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t sx = frame.x + x, sy = frame.y + y;
      if (sx >= sheet.width() || sy >= sheet.height()) continue;
      const std::size_t s = (sy * sheet.width() + sx) * 4;
      color::Rgba p{src[s], src[s + 1], src[s + 2], src[s + 3]};
      if (p.a == 0) continue;
      // Recolour swaps red and green on strongly red pixels only: (200, 60, 50) becomes (60, 200,
      // 50), while (140, 20, 20) stays as is because red is under 152.
      if (recolour && p.r >= 152 && p.r > 2 * p.g && p.r > 2 * p.b) std::swap(p.r, p.g);
      out.set(x, y, p);
    }
  }
  // Anchor x defaults to the middle when no opaque pixel is found in the bottom band.
  std::int32_t anchor_x = static_cast<std::int32_t>(w / 2);
  if (w > 0 && h > 0) {
    // The band is the bottom quarter of rows, at least one; e.g. h = 10 gives rows 8 and 9.
    const std::size_t band = std::max<std::size_t>(1, h / 4);
    std::size_t sum = 0, count = 0;
    for (std::size_t y = h - band; y < h; ++y) {
      for (std::size_t x = 0; x < w; ++x) {
        if (out.at(x, y).a > 0) {
          sum += x;
          ++count;
        }
      }
    }
    if (count > 0) {
      // Anchor x is the rounded mean column of the band's opaque pixels, so the sprite stands on
      // its feet even if its arms stick out to one side.
      anchor_x = static_cast<std::int32_t>(std::round(static_cast<double>(sum) / static_cast<double>(count)));
    }
  }
  // Anchor y is the height, the line just below the bottom row.
  out.set_anchor(raster::IPoint{anchor_x, static_cast<std::int32_t>(h)});
  return out;
}

std::expected<SheetArt, SheetArtError> SheetArt::create(const SpriteSheet& prepared_sheet, SheetMap map,
                                                        bool recolour) {
  // Components come from the prepared sheet using the map's min-pixels and gap; the map is checked
  // against their count before any sprite is built.
  const auto frames = prepared_sheet.slice_joined(map.min_pixels, map.gap);
  if (auto ok = map.validate(frames.size()); !ok) return std::unexpected(SheetArtError::of_map(ok.error()));
  SheetArt art;
  art.sprites_.reserve(frames.size());
  for (const auto& f : frames) art.sprites_.push_back(component(prepared_sheet, f, recolour));
  // The first idle frame's sprite height becomes the reference height; without an idle entry it
  // keeps its default.
  if (const auto idle = map.frames("idle"); idle && (*idle)[0] < art.sprites_.size()) {
    art.reference_height_ = static_cast<float>(art.sprites_[(*idle)[0]].height());
  }
  art.map_ = std::move(map);
  return art;
}

// Loads from explicit files: sheet image, then map text, parse, prepare, create; the first failure
// is returned in its SheetArtError form.
std::expected<SheetArt, SheetArtError> SheetArt::load(const std::filesystem::path& sheet_path,
                                                      const std::filesystem::path& map_path, bool recolour) {
  auto sheet = SpriteSheet::load(sheet_path);
  if (!sheet) return std::unexpected(SheetArtError::of_sheet(sheet.error()));
  auto text = sheet_source::read_text(map_path);
  if (!text) return std::unexpected(SheetArtError::of_read(text.error()));
  auto map = SheetMap::parse(*text);
  if (!map) return std::unexpected(SheetArtError::of_map(map.error()));
  const SpriteSheet ready = prepared(*sheet, map->keys, map->crop);
  return create(ready, std::move(*map), recolour);
}

std::optional<std::size_t> SheetArt::frame_index(const Pose& p, std::uint64_t tick) const {
  const auto found = map_.resolve(p);
  if (!found) return std::nullopt;
  const auto& list = found->second;
  // Steps through the resolved list every ticks-per-frame ticks and wraps; e.g. Idle (10 ticks)
  // with list [4, 5, 6] at tick 25 gives step 2, so component 6.
  return list[static_cast<std::size_t>((tick / ticks_per_frame(p)) % list.size())];
}

// Null when no fallback key resolves or the index has no sprite.
const Sprite* SheetArt::frame(const Pose& p, std::uint64_t tick) const {
  const auto i = frame_index(p, tick);
  if (!i || *i >= sprites_.size()) return nullptr;
  return &sprites_[*i];
}

// Returns this thread's cached art for the kind, loading it on first request. A failed load is
// cached as null too, so it is neither retried nor reported again until the caches are cleared.
std::shared_ptr<const SheetArt> sheet_art(zorv_core::roster::CharacterKind kind) {
  // While disabled, returns null without looking at or filling the cache.
  if (!ENABLED) return nullptr;
  const auto number = static_cast<std::uint8_t>(kind);
  if (const auto it = LOADED.find(number); it != LOADED.end()) return it->second;
  const DefaultSheet& row = DEFAULT_SHEETS[number % 8];
  std::shared_ptr<const SheetArt> art;
  // The source is asked by bare file names, with the folders in the table stripped.
  auto answer = sheet_source::current().sheet(file_name_of(row.sheet), file_name_of(row.map));
  if (answer) {
    std::expected<SheetArt, SheetArtError> built = [&]() -> std::expected<SheetArt, SheetArtError> {
      // A source that answered with an error is reported and cached as null, just like a sheet
      // that fails to build.
      if (!*answer) return std::unexpected(answer->error());
      auto& [raw, map] = **answer;
      const SpriteSheet ready = prepared(raw, map.keys, map.crop);
      return SheetArt::create(ready, std::move(map), row.recolour);
    }();
    if (built) {
      art = std::make_shared<const SheetArt>(std::move(*built));
    } else {
      // Failures are reported once on the error stream; callers then draw the figure with code
      // art.
      std::cerr << "Error: " << row.name << " sheet art falls back to code art: " << built.error().message() << "\n";
    }
  }
  // Stores null as well as loaded art, which records the failure for this kind.
  LOADED.emplace(number, art);
  return art;
}

// Does not clear the cache, so art loaded earlier is served again once sheets are turned back on.
void use_sheets(bool on) { ENABLED = on; }
bool sheets_enabled() { return ENABLED; }

// Clears the caches after replacing the source so no art from the old source is served, and turns
// sheets back on.
void set_sheet_source(std::unique_ptr<sheet_source::SheetSource> source) {
  sheet_source::replace(std::move(source));
  clear_sheet_caches();
  ENABLED = true;
}

// Clears only this thread's character cache along with the tile, item and landscape caches.
void clear_sheet_caches() {
  LOADED.clear();
  tilesheet::clear_cache();
  item_sheet::clear_cache();
  landscape::clear_cache();
}

// Full paths under the pixel directory for the kind's table row, as used for loading from disk
// rather than through the source.
std::pair<std::filesystem::path, std::filesystem::path> sheet_paths(zorv_core::roster::CharacterKind kind) {
  const DefaultSheet& row = DEFAULT_SHEETS[static_cast<std::size_t>(kind) % 8];
  const auto root = sheet_source::pixel_dir();
  return {root / row.sheet, root / row.map};
}

// Text after the last slash, or the whole path when there is none; e.g. "sheets/tamble/tamble.png"
// gives "tamble.png".
std::string_view file_name_of(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace zorv_pixel::art::sheet
