/*
 * Supplies item and projectile images, either cut from sheets through item_sheet or painted from
 * shapes in code, with painted ones cached per thread by ItemKey. projectile_image and
 * pickup_image_held turn a kind plus an angle or tick into a frame number. sheet_or then picks a
 * sheet key when the sheet can supply that item, or a drawn key otherwise. image resolves either
 * key to a sprite: sheet keys go to item_sheet, and everything else goes to paint_item through the
 * cache. projectile and pickup blit the result at a sixteenth of the given scale.
 */
#include "zorv_pixel/art/items.hpp"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "detail/sprite_cache.hpp"

namespace zorv_pixel::art::items {

using color::rgb;
using color::Rgba;
using raster::Capsule;
using raster::Ellipse;
using raster::IPoint;
using raster::Polygon;
using raster::Shape;
using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;

namespace {

// Ring colour that ringed draws around filled shapes; it is also used for the star's eyes.
constexpr Rgba OUTLINE = rgb(24, 16, 32);

thread_local detail::SpriteCache<ItemKey> ITEM_CACHE;

// A capsule whose two ends meet is a disc of the given radius.
Shape circle(FPoint centre, float radius) { return Shape{Capsule{radius, centre, centre}}; }
Shape polygon(std::initializer_list<FPoint> points) { return Shape{Polygon{std::vector<FPoint>(points)}}; }

// Turns a point about the anchor by `angle` (y down).
FPoint turned(FPoint p, float angle) {
  // Plain rotation; because y points down, a positive angle turns clockwise on screen. For
  // example, (0, 6) turned by π/2 becomes (−6, 0).
  const float c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

void ringed(Sprite& sprite, const Shape& shape, Rgba fill) { sprite.paint_outlined(shape, fill, OUTLINE); }

Sprite gem() {
  // The outlined body is drawn first, then a light facet and a dark facet are painted inside it
  // without outlines.
  Sprite s(12, 14, IPoint{6, 7});
  ringed(s, polygon({{-3, -6}, {3, -6}, {5.5f, -2}, {0, 6.5f}, {-5.5f, -2}}), rgb(32, 200, 104));
  s.paint(polygon({{-3, -5}, {0, -5}, {-1, -2}, {-4.5f, -2}}), rgb(184, 255, 208));
  s.paint(polygon({{0.5f, -1.5f}, {4.5f, -1.5f}, {0, 5.5f}}), rgb(16, 136, 72));
  return s;
}

Sprite star_item(std::uint32_t frame) {
  // Narrowing only x fakes a spin: frame 2 draws the star at 0.35 of its width.
  static constexpr float SQUEEZE[4] = {1.0f, 0.75f, 0.35f, 0.75f};
  const float c = SQUEEZE[frame % 4];
  Sprite s(16, 16, IPoint{8, 8});
  const auto points = star(c);
  ringed(s, Shape{Polygon{std::vector<FPoint>(points.begin(), points.end())}}, rgb(255, 216, 40));
  // Seen edge-on the star shows no face.
  if (c > 0.5f) {
    s.paint(Shape{Ellipse{0.0f, {-1.5f * c, -0.5f}, {0.6f, 1.4f}}}, OUTLINE);
    s.paint(Shape{Ellipse{0.0f, {1.5f * c, -0.5f}, {0.6f, 1.4f}}}, OUTLINE);
  }
  return s;
}

Sprite flower(std::uint32_t frame) {
  Sprite s(16, 18, IPoint{8, 9});
  const Rgba leaf = rgb(48, 168, 48);
  ringed(s, Shape{Capsule{1.0f, {0, 8}, {0, 1}}}, leaf);
  ringed(s, Shape{Ellipse{0.0f, {-3, 5}, {2.6f, 1.4f}}}, leaf);
  ringed(s, Shape{Ellipse{0.0f, {3, 5}, {2.6f, 1.4f}}}, leaf);
  // Even frames use the first petal colour and odd frames the second, so the flower flickers
  // between two frames.
  const Rgba petal = frame % 2 == 0 ? rgb(248, 56, 24) : rgb(255, 128, 32);
  for (int k = 0; k < 5; ++k) {
    const float a = static_cast<float>(k) * TAU / 5.0f;
    // Petal 0 sits straight above the centre at (0, −7.6), and each further petal is 72° round.
    ringed(s, circle({3.6f * std::sin(a), -4.0f - 3.6f * std::cos(a)}, 2.6f), petal);
  }
  // The centre disc is painted last so it covers the inner ends of the petals.
  ringed(s, circle({0, -4}, 2.8f), rgb(255, 224, 88));
  return s;
}

Sprite feather() {
  Sprite s(16, 18, IPoint{8, 9});
  ringed(s, polygon({{-1, 8}, {-4.5f, 1}, {-3, -6.5f}, {2, -8}, {4.5f, -2}, {2.5f, 4}}), rgb(255, 216, 48));
  s.paint(polygon({{-2.5f, -5}, {1, -6.5f}, {1.5f, -2}, {-2, 0}}), rgb(255, 240, 160));
  s.paint(Shape{Capsule{0.5f, {-1, 7.5f}, {1, -4}}}, rgb(200, 128, 16));
  return s;
}

Sprite mushroom() {
  Sprite s(16, 16, IPoint{8, 8});
  ringed(s, circle({0, 4}, 3.6f), rgb(255, 232, 192));
  ringed(s, Shape{Ellipse{0.0f, {0, -1.5f}, {7, 5.5f}}}, rgb(232, 48, 40));
  for (const FPoint spot : {FPoint{-3.5f, -2}, FPoint{3.5f, -2}, FPoint{0, -4.5f}}) {
    s.paint(circle(spot, 1.5f), rgb(255, 255, 255));
  }
  return s;
}

Sprite fireball(std::uint32_t frame) {
  Sprite s(12, 12, IPoint{6, 6});
  // Each frame moves the core a quarter turn round the centre on a radius of 1.2. Frame 0 puts it
  // at (0, 1.2) and frame 1 at (1.2, 0).
  const float theta = static_cast<float>(frame % 4) * FRAC_PI_2;
  s.paint_outlined(circle({0, 0}, 4.5f), rgb(255, 96, 24), rgb(128, 24, 8));
  const FPoint core{1.2f * std::sin(theta), 1.2f * std::cos(theta)};
  s.paint(circle(core, 2.4f), rgb(255, 216, 80));
  s.paint(circle({core.x - 0.8f, core.y - 0.8f}, 1.0f), rgb(255, 255, 224));
  return s;
}

Sprite hammer(std::uint32_t frame) {
  Sprite s(20, 20, IPoint{10, 10});
  // Eight frames of 45° each; the handle and head are turned together about the anchor.
  const float a = static_cast<float>(frame % 8) * PI / 4.0f;
  ringed(s, Shape{Capsule{1.0f, turned({0, 6}, a), turned({0, -4}, a)}}, rgb(140, 80, 40));
  ringed(s, Shape{Capsule{2.6f, turned({4, -4}, a), turned({-4, -4}, a)}}, rgb(168, 168, 192));
  return s;
}

Sprite egg(std::uint32_t frame) {
  Sprite s(14, 14, IPoint{7, 7});
  // The egg's ellipse and both spots are turned by the same angle, so the spots stay on the shell.
  const float a = static_cast<float>(frame % 8) * PI / 4.0f;
  ringed(s, Shape{Ellipse{a, {0, 0}, {3.8f, 4.8f}}}, rgb(250, 250, 242));
  s.paint(circle(turned({1.5f, -1.5f}, a), 1.2f), rgb(64, 184, 64));
  s.paint(circle(turned({-1.8f, 1.2f}, a), 1.2f), rgb(64, 184, 64));
  return s;
}

SharedSprite drawn(const ItemKey& key) {
  // paint_item runs only when the cache has no sprite under this key.
  return detail::cached_sprite(ITEM_CACHE, key, [&] { return paint_item(key); });
}

// The sheet frame under `key` when the sheet has `probe`, else the drawn one.
ItemKey sheet_or(Item item, std::uint32_t frame, std::uint32_t probe, ItemKey drawn_key) {
  // The probe call also loads the sheet and caches that cut, so a later image(key) usually hits
  // the cache.
  return item_sheet::item_sprite(item, probe) ? ItemKey::from_sheet(item, frame) : drawn_key;
}

}  // namespace

// Ten points alternate between outer radius 6.5 and inner radius 2.8 every 36°, with point 0 at
// (0, −6.5). squeeze scales x only.
std::array<FPoint, 10> star(float squeeze) {
  std::array<FPoint, 10> points{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float a = static_cast<float>(i) * PI / 5.0f;
    const float r = i % 2 == 0 ? 6.5f : 2.8f;
    points[i] = {std::sin(a) * r * squeeze, -std::cos(a) * r};
  }
  return points;
}

Sprite paint_item(const ItemKey& key) {
  switch (key.kind) {
    case ItemKind::DrawnStar:
      return star_item(key.frame);
    case ItemKind::DrawnFlower:
      return flower(key.frame);
    case ItemKind::DrawnFeather:
      return feather();
    case ItemKind::DrawnMushroom:
      return mushroom();
    case ItemKind::DrawnFireball:
      return fireball(key.frame);
    case ItemKind::DrawnHammer:
      return hammer(key.frame);
    case ItemKind::DrawnEgg:
      return egg(key.frame);
    case ItemKind::DrawnGem:
    // A FromSheet key reaches here when image could not cut it from a sheet, and it is then
    // painted as the gem.
    case ItemKind::FromSheet:
      break;
  }
  return gem();
}

SharedSprite image(const ItemKey& key) {
  if (key.kind == ItemKind::FromSheet) {
    if (auto cut = item_sheet::item_sprite(Item::numbered(key.item), key.frame)) return cut;
  }
  return drawn(key);
}

std::optional<ItemImage> projectile_image(std::uint8_t kind, float angle) {
  // fmod keeps the sign of the angle, so negative angles are lifted into [0, TAU). For example,
  // −π/2 becomes 3π/2, which gives q = 0.75 and frames(4) = 3.
  float u = std::fmod(angle, TAU);
  if (u < 0.0f) u += TAU;
  const float q = u / TAU;
  const auto frames = [q](float n) { return scalars::saturate<std::uint32_t>(std::trunc(q * n)); };
  ItemKey key;
  switch (kind) {
    case 0:
    case 6: {
      // The modulo keeps f in range even if q * n truncates to n.
      const std::uint32_t f = frames(4.0f) % 4;
      key = sheet_or(Item::numbered(12), f, f, ItemKey::drawn(ItemKind::DrawnFireball, f));
      break;
    }
    case 3:
      key = ItemKey::drawn(ItemKind::DrawnHammer, frames(8.0f) % 8);
      break;
    case 4:
      key = ItemKey::drawn(ItemKind::DrawnEgg, frames(8.0f) % 8);
      break;
    default:
      // Other kinds have no image, so projectile reports false and draws nothing.
      return std::nullopt;
  }
  return ItemImage{key, image(key)};
}

bool projectile(Canvas& canvas, std::uint8_t kind, FPoint position, float angle, float scale) {
  const auto found = projectile_image(kind, angle);
  if (!found) return false;
  // Multiplying by 0.0625 is dividing by 16.
  raster::blit(canvas, *found->sprite, position, scale * 0.0625f, false);
  return true;
}

ItemImage pickup_image_held(std::uint8_t kind, std::uint64_t tick, std::uint32_t held) {
  // Counts whole periods of `ticks` since tick 0, wrapped to 32 bits. For example, tick 100 with
  // period 8 gives frame 12.
  const auto frame_at = [tick](std::uint64_t ticks) { return static_cast<std::uint32_t>(tick / ticks % 0x100000000u); };
  ItemKey key;
  switch (kind) {
    case 1: {
      const std::uint32_t f = frame_at(8);
      // The sheet is probed with the full frame count, which item_sheet masks itself, while the
      // key keeps only four frames.
      key = sheet_or(Item::numbered(7), f % 4, f, ItemKey::drawn(ItemKind::DrawnStar, f % 4));
      break;
    }
    case 2: {
      const std::uint32_t f = frame_at(12);
      key = sheet_or(Item::numbered(8), f % 2, f, ItemKey::drawn(ItemKind::DrawnFlower, f % 2));
      break;
    }
    case 3:
      key = sheet_or(Item::numbered(9), 0, 0, ItemKey::drawn(ItemKind::DrawnFeather));
      break;
    case 4:
      key = sheet_or(Item::numbered(10), 0, 0, ItemKey::drawn(ItemKind::DrawnMushroom));
      break;
    default: {
      // The emerald: the sheet shows one of seven gem colours by the number
      // held; the drawn gem has one colour.
      const Item gem = Item::gem(static_cast<std::uint8_t>(held % 7));
      // Gem cells have mask 0, so the probe cuts the same cell whatever frame_at returns.
      key = sheet_or(gem, 0, frame_at(10), ItemKey::drawn(ItemKind::DrawnGem));
      break;
    }
  }
  return ItemImage{key, image(key)};
}

// With held at 0, the sheet shows the first gem colour.
ItemImage pickup_image(std::uint8_t kind, std::uint64_t tick) { return pickup_image_held(kind, tick, 0); }

void pickup(Canvas& canvas, std::uint8_t kind, FPoint position, std::uint64_t tick, float scale) {
  const ItemImage found = pickup_image(kind, tick);
  // The default case always yields a key, so found.sprite is dereferenced without a check.
  raster::blit(canvas, *found.sprite, position, scale * 0.0625f, false);
}

void clear_item_cache() { ITEM_CACHE.clear(); }

}  // namespace zorv_pixel::art::items
