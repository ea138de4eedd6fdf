/*
 * Builds the two default Dusko costumes, plain and fire-recoloured, as sprite sheets with frame
 * maps, writes them, and reloads them to confirm they slice back. shots() lists each state's pose
 * frames. costume() draws them through a look function, packs one state per row into a zeroed RGBA
 * buffer and records each frame's running index in the map. write_costume encodes the PNG and
 * writes it before the map text. check loads all four files through View and compares the sliced
 * frame count with the map's. Both costumes share one layout because they draw the same shots.
 */
#include "zorv_pixel_dev/default_sheets.hpp"

#include <algorithm>
#include <string_view>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "scalars/file.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/power_form.hpp"
#include "zorv_pixel/art/run.hpp"
#include "zorv_pixel/view.hpp"

namespace zorv_pixel_dev::default_sheets {

namespace fs = std::filesystem;
using zorv_core::roster::CharacterKind;
using zorv_pixel::art::pose::Move;
using zorv_pixel::art::pose::Phase;
using zorv_pixel::art::pose::Pose;
using zorv_pixel::art::pose::PoseKind;
using zorv_pixel::art::raster::Sprite;
using zorv_pixel::state::FighterState;

namespace {

// Transparent columns between frames and rows around them: more than the
// one-pixel gap that slicing joins across.
constexpr std::size_t SPACING = 4;

struct Shot {
  Pose pose;
  std::uint32_t frame;
};

// The frames of each state, in the order of the states.
std::vector<std::vector<Shot>> shots() {
  const auto every_frame = [](Pose pose) {
    std::vector<Shot> out;
    for (std::uint32_t f = 0; f < zorv_pixel::art::run::frame_count(pose); ++f) out.push_back({pose, f});
    return out;
  };
  // Jumping is a single Rise frame 0 followed by every Fall frame.
  std::vector<Shot> jumping{{PoseKind::Rise, 0}};
  for (const Shot& s : every_frame(PoseKind::Fall)) jumping.push_back(s);
  std::vector<Shot> attacking;
  // Six attack shots at frame 0: the jab's windup, strike and recover, then the kick's.
  for (const Move move : {Move::Jab, Move::Kick}) {
    for (const Phase phase : {Phase::Windup, Phase::Strike, Phase::Recover}) {
      attacking.push_back({Pose::strike(phase, move), 0});
    }
  }
  // The row order must match zorv_pixel::state::STATES, since costume() assigns row r to
  // STATES[r].
  return {every_frame(PoseKind::Idle), every_frame(PoseKind::Run), jumping, attacking};
}

// Lays the sprites out one state per row, each centred on its row's middle
// so that slicing reads them back row by row, left to right.
Costume costume(const std::function<Sprite(const Sprite&)>& look) {
  std::vector<std::vector<Sprite>> rows;
  // `width` is the widest row with spacing at both ends; `band` is the tallest sprite plus
  // spacing, and every row uses it.
  std::size_t width = 0, band = 0;
  for (const auto& state_shots : shots()) {
    std::vector<Sprite> row;
    std::size_t row_width = SPACING;
    for (const Shot& s : state_shots) {
      row.push_back(look(zorv_pixel::art::fighter::fighter_sprite(CharacterKind::Dusko, s.pose, s.frame, false)));
      // Each row starts at SPACING and adds every sprite's width plus SPACING: sprites 20 and 22
      // wide give 4 + 24 + 26 = 54.
      row_width += row.back().width() + SPACING;
      band = std::max(band, row.back().height() + SPACING);
    }
    width = std::max(width, row_width);
    rows.push_back(std::move(row));
  }
  const std::size_t height = rows.size() * band + SPACING;
  // Zero-filled RGBA, so every pixel between sprites stays fully transparent.
  std::vector<std::uint8_t> pixels(width * height * 4, 0);
  Costume out;
  std::size_t index = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::size_t x = SPACING;
    std::vector<std::size_t> indices;
    for (const Sprite& sprite : rows[r]) {
      // Centres the sprite in its band: with band 44 and a sprite 30 high, (44 - 4 - 30) / 2 = 5,
      // so top = 4 + r x 44 + 5.
      const std::size_t top = SPACING + r * band + (band - SPACING - sprite.height()) / 2;
      for (std::size_t sy = 0; sy < sprite.height(); ++sy) {
        for (std::size_t sx = 0; sx < sprite.width(); ++sx) {
          const auto p = sprite.at(sx, sy);
          std::uint8_t* to = &pixels[((top + sy) * width + x + sx) * 4];
          to[0] = p.r;
          to[1] = p.g;
          to[2] = p.b;
          to[3] = p.a;
        }
      }
      x += sprite.width() + SPACING;
      // The index runs on across rows, so the map lists frames by their position left to right,
      // top to bottom, which is the order slicing returns them.
      indices.push_back(index++);
    }
    out.map.set(zorv_pixel::state::STATES[r], std::move(indices));
  }
  // If from_rgba reports an error, value() throws std::bad_expected_access.
  out.sheet = zorv_pixel::sprite::SpriteSheet::from_rgba(width, height, std::move(pixels)).value();
  return out;
}

std::expected<void, std::string> write_file(const fs::path& path, const void* data, std::size_t size) {
  std::error_code ec;
  // A failure to create the parent folders is reported with the path before any write is tried.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) return std::unexpected(path.string() + ": " + ec.message());
  auto written = scalars::file::replace(path, std::string_view(static_cast<const char*>(data), size),
                                        scalars::file::Durability::Written);
  if (!written) return std::unexpected(written.error().message());
  return {};
}

std::expected<void, std::string> write_costume(const Costume& c, const fs::path& sheet, const fs::path& map,
                                               std::string_view title) {
  const auto png = zorv_pixel::sprite::encode_png(c.sheet.width(), c.sheet.height(), c.sheet.pixels());
  if (!png) return std::unexpected(sheet.string() + ": " + png.error().message());
  // The sheet is written first; if it fails, the map is not written.
  if (auto done = write_file(sheet, png->data(), png->size()); !done) return done;
  // The map text begins with a '#' line naming the title and the sheet's file name, followed by
  // the map's own text.
  const std::string text = "# " + std::string(title) + ": frames of " + sheet.filename().string() + "\n" +
                           c.map.to_text();
  return write_file(map, text.data(), text.size());
}

}  // namespace

Costume player_costume() {
  return costume([](const Sprite& s) { return s; });
}

Costume fire_costume() {
  return costume([](const Sprite& s) { return zorv_pixel::art::power_form::fire_recolor(CharacterKind::Dusko, s); });
}

Paths Paths::below(const fs::path& folder) {
  // Sheets go to a sibling "vector" folder next to the asset folder; the maps go under its "maps"
  // folder.
  const fs::path sheets = folder / ".." / "vector";
  return {sheets / "dusko_sheet.png", folder / "maps" / "dusko.map", sheets / "fire_dusko_sheet.png",
          folder / "maps" / "fire-dusko.map"};
}

std::expected<void, std::string> write(const Paths& paths) {
  if (auto done = write_costume(player_costume(), paths.player_sheet, paths.player_map, "Dusko"); !done) return done;
  // Reached only when the player files were written; a failure there leaves the fire costume
  // unwritten.
  return write_costume(fire_costume(), paths.costume_sheet, paths.costume_map, "Dusko in fire colours");
}

std::expected<void, std::string> check(const Paths& paths) {
  const auto view =
      zorv_pixel::view::View::load(paths.player_sheet, paths.player_map, paths.costume_sheet, paths.costume_map);
  if (!view) return std::unexpected(view.error().message());
  // Any warning text counts as failure, and only the first one is returned.
  if (!view->texts.empty()) return std::unexpected(view->texts.front());
  // Every drawn frame must be sliced back as one frame of its own.
  for (const auto* r : {&view->player, &view->costume}) {
    std::size_t listed = 0;
    for (const FighterState s : zorv_pixel::state::STATES) listed += r->map().get(s).size();
    if (r->frames().size() != listed) {
      return std::unexpected("the sheet slices into " + std::to_string(r->frames().size()) + " frames, the map lists " +
                             std::to_string(listed));
    }
  }
  return {};
}

}  // namespace zorv_pixel_dev::default_sheets
