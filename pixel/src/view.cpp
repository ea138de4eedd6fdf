/*
 * Loads sprite sheet and frame map pairs into renderers for the player and the costume. A map that
 * points past its sheet's frames is still installed, and the mismatch becomes a warning text
 * rather than an error. View::load stops at the first pair that fails and collects warnings in
 * player-then-costume order. mapped_states lists the states that have at least one frame.
 */
#include "zorv_pixel/view.hpp"

namespace zorv_pixel::view {

using renderer::SpriteRenderer;
using state::FrameMap;

std::string LoadError::message() const {
  // Prefixes the path of the file that failed; only the error that matches kind is read.
  return path + ": " + (kind == Kind::Sprite ? sprite.message() : map.message());
}

std::expected<LoadedRenderer, LoadError> View::load_renderer(const std::filesystem::path& sheet_path,
                                                             const std::filesystem::path& map_path) {
  const std::string sheet_text = sheet_path.string();
  const std::string map_text = map_path.string();
  auto sheet = sprite::SpriteSheet::load(sheet_path);
  if (!sheet) return std::unexpected(LoadError::of_sprite(sheet_text, sheet.error()));
  SpriteRenderer renderer(std::move(*sheet));
  auto map = FrameMap::load(map_path);
  if (!map) return std::unexpected(LoadError::of_map(map_text, map.error()));
  // The file's map is kept even when it points past the sheet's frames:
  // those states draw as rectangles and the start only warns.
  const auto fits = map->validate(renderer.frames().size());
  renderer.map_mut() = std::move(*map);
  LoadedRenderer out{std::move(renderer), std::nullopt};
  // The warning is prefixed with the map file's path, followed by validate's out-of-range message.
  if (!fits) out.warning = map_text + ": " + fits.error().message();
  return out;
}

std::expected<View, LoadError> View::load(const std::filesystem::path& player_sheet,
                                          const std::filesystem::path& player_map,
                                          const std::filesystem::path& costume_sheet,
                                          const std::filesystem::path& costume_map) {
  // The player pair loads first, so its errors are reported before any costume error.
  auto player = load_renderer(player_sheet, player_map);
  if (!player) return std::unexpected(std::move(player.error()));
  auto costume = load_renderer(costume_sheet, costume_map);
  if (!costume) return std::unexpected(std::move(costume.error()));
  std::vector<std::string> texts;
  for (auto* loaded : {&*player, &*costume}) {
    if (loaded->warning) texts.push_back(std::move(*loaded->warning));
  }
  return View{std::move(player->renderer), std::move(costume->renderer), std::move(texts)};
}

// States are returned in STATES order, and only those whose frame list is non-empty.
std::vector<state::FighterState> mapped_states(const SpriteRenderer& renderer) {
  std::vector<state::FighterState> out;
  for (const state::FighterState s : state::STATES) {
    if (!renderer.map().get(s).empty()) out.push_back(s);
  }
  return out;
}

}  // namespace zorv_pixel::view
