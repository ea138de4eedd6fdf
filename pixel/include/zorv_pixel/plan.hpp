#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/items.hpp"
#include "zorv_pixel/art/power_form.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/art/tiles.hpp"
#include "zorv_pixel/game.hpp"
#include "zorv_pixel/projection.hpp"

// The world of a pixel-style match as textured quads for the graphics
// card: every tile, lift piece, pickup, fighter, cape and projectile image
// as one quad that refers to a shared image of the art caches and to the key
// under which the presenter keeps that image as a texture, so the images
// are drawn at the window's full resolution without being painted on the
// processor. Everything else of the world (backdrop, auras, shapes, effects,
// weather, HUD and interface) is painted into layers. The module also holds
// the helpers that place those layers and prepare images for upload.
namespace zorv_pixel::plan {

using art::raster::Bounds;
using art::raster::FPoint;
using art::raster::Mirror;
using art::raster::SharedSprite;
using art::raster::Sprite;

// The key of a texture: the key under which an art cache keeps the image,
// so that equal keys mean equal pixels.
struct TextureKey {
  struct Tile {
    art::tiles::TileImageKey key;
    friend bool operator==(const Tile&, const Tile&) = default;
  };
  // With `white` the texture is the image's white silhouette.
  struct Fighter {
    bool white = false;
    art::fighter::ImageKey key;
    friend bool operator==(const Fighter&, const Fighter&) = default;
  };
  // A pickup or projectile image.
  struct Item {
    art::items::ItemKey key;
    friend bool operator==(const Item&, const Item&) = default;
  };
  // A cape or a power-form image.
  struct Power {
    art::power_form::PowerKey key;
    friend bool operator==(const Power&, const Power&) = default;
  };

  std::variant<Tile, Fighter, Item, Power> value;

  friend bool operator==(const TextureKey&, const TextureKey&) = default;
};

std::size_t hash_of(const TextureKey& key);

// One image stretched onto a window rectangle (right and bottom exclusive)
// and turned by `angle` about `pivot`, a window point.
struct Quad {
  TextureKey key;
  SharedSprite image;
  Bounds rect;
  FPoint pivot;
  float angle = 0.0f;
  Mirror mirror = Mirror::Plain;

  // The window rectangle the turned quad covers.
  Bounds bounds() const;
};

struct WorldPlan {
  std::vector<Quad> quads;  // in drawing order
  projection::Projection projection;
  // The backdrop's inputs: the world, the window's top-left corner in world
  // units, the pixels per world unit and the match time in seconds.
  std::size_t world = 0;
  FPoint camera;
  float scale = 0.0f;
  float time = 0.0f;
};

// The quads of a match for a window of that size: tiles and lifts, pickups,
// then per fighter its cape and itself, then the projectiles that have
// images. Quads outside the window stay in the list.
WorldPlan plan_world(const game::Game& game, std::uint32_t width, std::uint32_t height);

// The enlargement of an image before upload, so that a smoothly filtered
// texture still shows crisp pixels: up to 8, to about 1024 pixels on the
// longer side; 1 for images longer than that.
std::uint32_t prescale_factor(const Sprite& image);

// Pixels in rows of R, G, B, A.
struct PixelBuffer {
  std::vector<std::uint8_t> pixels;
  std::size_t width = 0;
  std::size_t height = 0;
  friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;
};

// The image enlarged f times (0 counts as 1), each pixel an f x f block;
// transparent pixels take the colour of an opaque neighbour (left, right,
// above, below) so that blending texels gives no dark fringes. With `white`
// every colour is white and only the alpha is kept.
PixelBuffer prescale(const Sprite& image, std::uint32_t factor, bool white);
// Each row reversed.
PixelBuffer mirrored(const PixelBuffer& buffer);

// The window rectangle of the 320 x 176 interface layer, enlarged by the
// interface scale and centred.
Bounds ui_rect(std::uint32_t width, std::uint32_t height);
// The window rectangle of the HUD layer, enlarged by the HUD scale and
// centred.
Bounds hud_rect(std::uint32_t width, std::uint32_t height);
// The rectangle of a fighter image placed with its anchor at the point, at
// `scale` pixels per world unit.
Bounds fighter_rect(const art::fighter::FighterImage& image, projection::Pixel point, float scale);

}  // namespace zorv_pixel::plan

template <>
struct std::hash<zorv_pixel::plan::TextureKey> {
  std::size_t operator()(const zorv_pixel::plan::TextureKey& k) const noexcept { return zorv_pixel::plan::hash_of(k); }
};
