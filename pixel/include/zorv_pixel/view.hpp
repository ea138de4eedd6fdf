#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/sprite.hpp"
#include "zorv_pixel/state.hpp"

// The pixel style's view of a match. It holds the two player sprite
// renderers that every start loads (the player's sheet and map from the
// command line, and the fixed second costume) with the warnings their maps
// raised.
namespace zorv_pixel::view {

// Why a sheet or its map could not be loaded: the file's path as shown to
// the user and the cause.
struct LoadError {
  enum class Kind : std::uint8_t { Sprite, Map };
  Kind kind = Kind::Sprite;
  std::string path;
  sprite::SpriteError sprite;  // Sprite
  state::MapError map;         // Map

  static LoadError of_sprite(std::string path, sprite::SpriteError e) {
    return {Kind::Sprite, std::move(path), std::move(e), {}};
  }
  static LoadError of_map(std::string path, state::MapError e) { return {Kind::Map, std::move(path), {}, std::move(e)}; }

  // "<path>: <cause>".
  std::string message() const;
};

// A renderer with the warning its map raised, if any.
struct LoadedRenderer {
  renderer::SpriteRenderer renderer;
  std::optional<std::string> warning;
};

struct View {
  renderer::SpriteRenderer player;
  renderer::SpriteRenderer costume;
  // The load warnings, player first; each concerns states that are drawn as
  // rectangles.
  std::vector<std::string> texts;

  // Loads the player's sheet and map, then the second costume's; the first
  // error ends the load.
  static std::expected<View, LoadError> load(const std::filesystem::path& player_sheet,
                                             const std::filesystem::path& player_map,
                                             const std::filesystem::path& costume_sheet,
                                             const std::filesystem::path& costume_map);
  // The sheet cut into frames with the guessed map, which the map file then
  // replaces; a map index past the frames is only a warning.
  static std::expected<LoadedRenderer, LoadError> load_renderer(const std::filesystem::path& sheet,
                                                                const std::filesystem::path& map);
};

// The states whose frame list in the renderer's map is not empty, in order.
std::vector<state::FighterState> mapped_states(const renderer::SpriteRenderer& renderer);

}  // namespace zorv_pixel::view
