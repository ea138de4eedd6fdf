#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zorv_pixel/game.hpp"
#include "zorv_pixel/projection.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/sprite.hpp"
#include "zorv_pixel/state.hpp"
#include "zorv_pixel/surface.hpp"

// The pixel style's view of a match. It holds the two player sprite
// renderers that every start loads (the player's sheet and map from the
// command line, and the fixed second costume) with the warnings their maps
// raised, and draws a match: the whole world on the processor at any size,
// the half-resolution front layer that the graphics card lays over its
// textured quads, the HUD canvas, the 320 x 176 interface layer, and the
// compositing of those layers onto a full-size frame.
namespace zorv_pixel::view {

using game::Game;
using renderer::Canvas;

// The interface frame every menu and overlay is painted on.
inline constexpr std::uint32_t UI_WIDTH = 320;
inline constexpr std::uint32_t UI_HEIGHT = 176;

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

  // ---- Drawing a match ----
  // Every fighter is drawn from the code-drawn or sheet fighter art, not
  // from the two renderers above.

  // The projection of the 320 x 176 frame, and of a frame of any size: the
  // camera centred, a level cell 16 x zoom pixels at the 320 x 176 fit.
  static projection::Projection projection(const Game& game);
  static projection::Projection projection_in(const Game& game, std::uint32_t width, std::uint32_t height);

  // The whole world onto a canvas of the frame's size: backdrop, tiles and
  // lifts, pickups, fighters, projectiles, clashes, effects, the boss's
  // telegraph, the super cut and the weather.
  static void draw_world(Canvas& canvas, const Game& game);
  static Canvas draw_sized_world(const Game& game, std::uint32_t width, std::uint32_t height);
  // What the quad plan does not carry, onto a layer `factor` window pixels
  // per pixel (at least 1): auras, projectiles without an image, clashes,
  // effects, the telegraph, the super cut and the weather.
  static void draw_front(surface::Layer& layer, const Game& game, std::uint32_t width, std::uint32_t height,
                         std::uint32_t factor);
  // The HUD canvas of a window: its size divided by the HUD scale.
  static Canvas draw_hud(const Game& game, std::uint32_t width, std::uint32_t height);
  // The boss's spoken line and the rush counters on the interface canvas.
  static void draw_ui(Canvas& canvas, const Game& game);
  // World, HUD and interface without the menu painter.
  static void draw_into(Canvas& canvas, const Game& game);
  static Canvas draw_sized(const Game& game, std::uint32_t width, std::uint32_t height);
  static Canvas draw(const Game& game);
};

// Whether fighter i is drawn this frame: it has health left and is still
// in the match (or is the loser of a knockout), and it is not blinked out
// by its invulnerability (bit 1 of the tick set, no star running).
bool fighter_shown(const Game& game, std::size_t i);
// A fighter drawn as a white silhouette: hit-flashing, or on the even
// thirtieths of a power change.
bool flashing_white(const zorv_core::fight::fighter::Fighter& fighter);
// The emeralds all fighters hold: the gem the pickups show.
std::uint32_t emeralds_held(const Game& game);
// The pixel a pickup's image is anchored at, bobbing by its phase.
projection::Pixel pickup_pixel(const zorv_core::fight::pickups::Pickup& item, const projection::Projection& p);

// max(1, floor(min(width / 320, height / 176))), saturating.
std::uint32_t ui_scale(std::uint32_t width, std::uint32_t height);
// The full canvas shrunk to the small one by taking the middle pixel of
// each s x s block of the centred area.
void sample_down(const Canvas& full, Canvas& small, std::uint32_t s);
// The interface canvas enlarged by the interface scale and centred: opaque
// pixels copied, translucent ones blended, transparent ones skipped.
void composite_ui(Canvas& full, const Canvas& ui);
// The HUD canvas enlarged by the HUD scale and centred; every visible pixel
// copied as it is.
void composite_hud(Canvas& full, const Canvas& hud);

// The states whose frame list in the renderer's map is not empty, in order.
std::vector<state::FighterState> mapped_states(const renderer::SpriteRenderer& renderer);

}  // namespace zorv_pixel::view
