#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "zorv_pixel/art/item_sheet.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/renderer.hpp"

// The images of pickups and projectiles: an item-sheet frame when one is
// available, otherwise a small code-drawn sprite; each cached per key.
namespace zorv_pixel::art::items {

using item_sheet::Item;
using raster::FPoint;
using raster::SharedSprite;
using raster::Sprite;
using renderer::Canvas;

enum class ItemKind : std::uint8_t {
  DrawnGem,
  DrawnStar,      // frame 0..3
  DrawnFlower,    // frame 0..1
  DrawnFeather,
  DrawnMushroom,
  DrawnFireball,  // frame 0..3
  DrawnHammer,    // frame 0..7
  DrawnEgg,       // frame 0..7
  FromSheet,      // an item-sheet item and frame
};

// Equal keys always mean equal pixels.
struct ItemKey {
  ItemKind kind = ItemKind::DrawnGem;
  std::uint8_t item = 0;  // FromSheet: the item's number
  std::uint32_t frame = 0;

  static constexpr ItemKey drawn(ItemKind kind, std::uint32_t frame = 0) { return {kind, 0, frame}; }
  static constexpr ItemKey from_sheet(Item item, std::uint32_t frame) { return {ItemKind::FromSheet, item.number(), frame}; }
  friend constexpr bool operator==(const ItemKey&, const ItemKey&) = default;
};

struct ItemImage {
  ItemKey key;
  SharedSprite sprite;
};

// The image of a key: item-sheet frames straight from the item sheets (a
// missing one drawn as the gem), drawn items from this thread's cache.
SharedSprite image(const ItemKey& key);

// The image of a projectile kind spinning at `angle` radians: fireballs
// (kinds 0 and 6) in four frames, hammers (3) and eggs (4) in eight; none
// for the kinds the caller draws itself.
std::optional<ItemImage> projectile_image(std::uint8_t kind, float angle);
// Blits the projectile's image at scale x 1/16; whether there was one.
bool projectile(Canvas& canvas, std::uint8_t kind, FPoint position, float angle, float scale);

// The image of a pickup kind (0 emerald, 1 star, 2 flower, 3 feather,
// 4 mushroom) at an animation tick; `held` picks the sheet gem (the emeralds
// held by all fighters).
ItemImage pickup_image_held(std::uint8_t kind, std::uint64_t tick, std::uint32_t held);
ItemImage pickup_image(std::uint8_t kind, std::uint64_t tick);
void pickup(Canvas& canvas, std::uint8_t kind, FPoint position, std::uint64_t tick, float scale);

// The ten points of the star, tips first, its width narrowed by `squeeze`
// as it turns.
std::array<FPoint, 10> star(float squeeze);

// Paints a drawn item (FromSheet keys paint the gem).
Sprite paint_item(const ItemKey& key);

// Empties this thread's item cache (for tools that switch sheet art).
void clear_item_cache();

}  // namespace zorv_pixel::art::items

template <>
struct std::hash<zorv_pixel::art::items::ItemKey> {
  std::size_t operator()(const zorv_pixel::art::items::ItemKey& k) const noexcept {
    return static_cast<std::size_t>(k.kind) | static_cast<std::size_t>(k.item) << 8 |
           static_cast<std::size_t>(k.frame) << 16;
  }
};
