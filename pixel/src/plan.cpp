/*
 * Turns a game state into a WorldPlan, a flat list of textured quads in window pixels, each naming
 * its texture by a TextureKey. plan_world fixes the projection first, then appends tiles, pickups,
 * each shown fighter (any cape before the body) and projectiles in that order. hash_of gives those
 * keys a hash that keeps the four key kinds apart. prescale and mirrored build texture pixels by
 * block enlargement and horizontal flip. ui_rect and hud_rect centre the fixed-size UI and HUD
 * layers in the window.
 */
#include "zorv_pixel/plan.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_pixel/art.hpp"
#include "zorv_pixel/art/pose.hpp"
#include "zorv_pixel/hud.hpp"
#include "zorv_pixel/turn.hpp"
#include "zorv_pixel/view.hpp"

namespace zorv_pixel::plan {

namespace {

using projection::Pixel;
using projection::Projection;
using zorv_core::fight::fighter::Fighter;

// Window pixels per sprite pixel at one pixel per world unit.
constexpr float SPRITE_UNIT = 0.0625f;
// An image is enlarged to about this many pixels on its longer side.
constexpr std::uint32_t PRESCALE_TARGET = 1024;
// This cap keeps small sprites from growing past 8 times: a 16-pixel sprite would otherwise get
// 64.
constexpr std::uint32_t PRESCALE_MAX = 8;

// A sprite with its anchor at the point, each sprite pixel t window pixels.
Bounds anchored(const Sprite& sprite, bool mirror, Pixel at, float t) {
  // t is the window size of one sprite pixel.
  return turn::anchored_rect(sprite.width(), sprite.height(), sprite.anchor(), mirror, at, t);
}

Mirror mirror_of(bool flipped) { return flipped ? Mirror::Flipped : Mirror::Plain; }

Quad upright(TextureKey key, SharedSprite image, Bounds rect) {
  return Quad{std::move(key), std::move(image), rect, {}, 0.0f, Mirror::Plain};
}

void add_tiles(WorldPlan& plan, const game::Game& game, std::uint32_t w, std::uint32_t h) {
  const Projection& p = plan.projection;
  // The origin is negated into the view offset. The callback turns each tile's four numbers into
  // Bounds as left, top, right and bottom, and appends an upright quad for it.
  art::level_images(static_cast<std::uint32_t>(game.world), game.level.core_level(),
                    {-static_cast<float>(p.origin.x), -static_cast<float>(p.origin.y)}, p.scale, plan.time,
                    art::ViewSize{w, h},
                    [&plan](const SharedSprite& image, const art::tiles::TileImageKey& key, std::array<std::int32_t, 4> r) {
                      plan.quads.push_back(upright(TextureKey{TextureKey::Tile{key}}, image, Bounds{r[0], r[1], r[2], r[3]}));
                    });
}

void add_pickups(WorldPlan& plan, const game::Game& game) {
  // One sprite pixel is one sixteenth of the projection's pixels per world unit.
  const float l = plan.scale * SPRITE_UNIT;
  // The emerald count and the tick are passed along, so a pickup's image can change with both.
  const std::uint32_t held = view::emeralds_held(game);
  for (const auto& item : game.pickups.items) {
    auto image = art::items::pickup_image_held(static_cast<std::uint8_t>(item.kind), game.ticks, held);
    const Bounds rect = anchored(*image.sprite, false, view::pickup_pixel(item, plan.projection), l);
    plan.quads.push_back(upright(TextureKey{TextureKey::Item{image.key}}, std::move(image.sprite), rect));
  }
}

turn::Image placed(const art::fighter::FighterImage& image) {
  const Sprite& s = *image.sprite;
  return turn::Image{s.width(), s.height(), s.anchor().x, s.anchor().y, image.pivot, image.scale, image.flip};
}

void add_fighter(WorldPlan& plan, const game::Game& game, std::size_t i) {
  const Fighter& f = game.fighters[i];
  const Projection& p = plan.projection;
  const art::pose::Pose pose = art::pose::Pose::of(f);
  // A fighter with no look entry is drawn with a default Look.
  const game::Look look = i < game.looks.size() ? game.looks[i] : game::Look{};
  const auto image =
      art::fighter::fighter_image(f.kind, pose, f.super_time > 0.0f, look.art_tick(f.kind, pose), !f.facing_right);
  const float angle = turn::snapped_angle(f.mover.angle);

  // The cape is pushed before the body, so it comes earlier in the list. It turns by the same
  // snapped angle about the fighter's position pixel.
  if (auto cape = art::power_form::cape_of(f, look.pose_ticks)) {
    const Pixel centre = p.pixel(f.mover.pos.x, f.mover.pos.y);
    const Bounds rect = anchored(*cape->sprite, image.flip, centre, plan.scale * SPRITE_UNIT);
    const FPoint pivot{static_cast<float>(centre.x), static_cast<float>(centre.y)};
    plan.quads.push_back(Quad{TextureKey{TextureKey::Power{cape->key}}, std::move(cape->sprite), rect, pivot, angle,
                              mirror_of(image.flip)});
  }

  const auto formed = art::power_form::formed(f, image);
  const turn::Placement at = turn::placement(placed(formed.image), f, p);
  const bool white = view::flashing_white(f);
  // A white flash, or a formed image without a power key, uses the Fighter key built from the
  // unformed image's key; otherwise the power form's key is used.
  TextureKey key = white || !formed.key ? TextureKey{TextureKey::Fighter{white, image.key}}
                                        : TextureKey{TextureKey::Power{*formed.key}};
  plan.quads.push_back(Quad{std::move(key), formed.image.sprite, Bounds{at.left, at.top, at.right, at.bottom},
                            at.pivot, at.angle, mirror_of(formed.image.flip)});
}

void add_projectiles(WorldPlan& plan, const game::Game& game) {
  const float l = plan.scale * SPRITE_UNIT;
  for (const auto& shot : game.projectiles) {
    auto image = art::items::projectile_image(static_cast<std::uint8_t>(shot.kind), shot.angle);
    if (!image) continue;
    const Bounds rect = anchored(*image->sprite, false, plan.projection.pixel(shot.pos.x, shot.pos.y), l);
    plan.quads.push_back(upright(TextureKey{TextureKey::Item{image->key}}, std::move(image->sprite), rect));
  }
}

// The layer's size and scale centred in the window.
Bounds centred(std::uint32_t width, std::uint32_t height, std::uint64_t w, std::uint64_t h, std::uint64_t s) {
  // Worked case: a window 1280 wide with a 320-wide layer at scale 3 gives left (1280−960)/2 = 160
  // and right 1120. A layer wider than the window gives a negative left.
  const std::int64_t left = (static_cast<std::int64_t>(width) - static_cast<std::int64_t>(s * w)) / 2;
  const std::int64_t top = (static_cast<std::int64_t>(height) - static_cast<std::int64_t>(s * h)) / 2;
  return Bounds{scalars::saturate_int<std::int32_t>(left), scalars::saturate_int<std::int32_t>(top),
                scalars::saturate_int<std::int32_t>(left + static_cast<std::int64_t>(s * w)),
                scalars::saturate_int<std::int32_t>(top + static_cast<std::int64_t>(s * h))};
}

}  // namespace

std::size_t hash_of(const TextureKey& key) {
  const std::size_t h = std::visit(
      [](const auto& k) -> std::size_t {
        using T = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<T, TextureKey::Tile>) {
          return std::hash<art::tiles::TileImageKey>{}(k.key);
        } else if constexpr (std::is_same_v<T, TextureKey::Fighter>) {
          // Doubling the hash and adding the white bit keeps a flashing fighter's texture apart
          // from its plain one.
          return std::hash<art::fighter::ImageKey>{}(k.key) * 2u + (k.white ? 1u : 0u);
        } else if constexpr (std::is_same_v<T, TextureKey::Item>) {
          return std::hash<art::items::ItemKey>{}(k.key);
        } else {
          return std::hash<art::power_form::PowerKey>{}(k.key);
        }
      },
      key.value);
  // Multiplying by 4 and adding the alternative's index keeps equal inner hashes of different key
  // kinds apart.
  return h * 4u + key.value.index();
}

// These are the bounds of the rect after turning it by angle about pivot.
Bounds Quad::bounds() const { return turn::turned_bounds(rect, pivot, angle); }

WorldPlan plan_world(const game::Game& game, std::uint32_t width, std::uint32_t height) {
  WorldPlan plan;
  plan.projection = view::View::projection_in(game, width, height);
  const Projection& p = plan.projection;
  plan.world = game.world;
  plan.scale = p.scale;
  // The camera is the pixel origin divided by scale, which puts it in world units.
  plan.camera = FPoint{static_cast<float>(p.origin.x) / p.scale, static_cast<float>(p.origin.y) / p.scale};
  // Time is the tick count divided by 60.
  plan.time = static_cast<float>(game.ticks) / 60.0f;
  add_tiles(plan, game, width, height);
  add_pickups(plan, game);
  for (std::size_t i = 0; i < game.fighters.size(); ++i) {
    if (view::fighter_shown(game, i)) add_fighter(plan, game, i);
  }
  add_projectiles(plan, game);
  return plan;
}

std::uint32_t prescale_factor(const Sprite& image) {
  // The longer side is taken as at least 1, so the division below never divides by zero. A
  // 100-pixel sprite gets 10, a 16-pixel one is clamped to 8, and anything over 1024 gets 1.
  const std::size_t m = std::max<std::size_t>(std::max(image.width(), image.height()), 1);
  if (m > PRESCALE_TARGET) return 1;
  return std::clamp(static_cast<std::uint32_t>(PRESCALE_TARGET / m), 1u, PRESCALE_MAX);
}

PixelBuffer prescale(const Sprite& image, std::uint32_t factor, bool white) {
  // A factor of 0 is treated as 1.
  const std::size_t f = factor == 0 ? 1 : factor;
  const std::size_t w = image.width();
  const std::size_t h = image.height();
  // The colour each source pixel gives its block.
  std::vector<color::Rgba> source(w * h);
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      const color::Rgba p = image.at(x, y);
      color::Rgba out = p;
      // A transparent pixel takes the colour of its first opaque neighbour, checked left, right,
      // up, then down, but keeps alpha 0.
      if (p.a == 0) {
        const color::Rgba around[] = {x > 0 ? image.at(x - 1, y) : color::Rgba{}, image.at(x + 1, y),
                                      y > 0 ? image.at(x, y - 1) : color::Rgba{}, image.at(x, y + 1)};
        for (const color::Rgba& n : around) {
          if (n.a > 0) {
            out = n;
            break;
          }
        }
        out.a = 0;
      }
      // The flash variant turns every pixel white and keeps its alpha.
      if (white) out = color::Rgba{255, 255, 255, out.a};
      source[y * w + x] = out;
    }
  }
  // Each source pixel becomes an f-by-f block of 4-byte RGBA in the buffer.
  PixelBuffer buffer{std::vector<std::uint8_t>(w * f * h * f * 4), w * f, h * f};
  for (std::size_t Y = 0; Y < buffer.height; ++Y) {
    std::uint8_t* row = &buffer.pixels[Y * buffer.width * 4];
    for (std::size_t X = 0; X < buffer.width; ++X) {
      const color::Rgba p = source[(Y / f) * w + X / f];
      const std::uint8_t bytes[4] = {p.r, p.g, p.b, p.a};
      std::memcpy(row + X * 4, bytes, 4);
    }
  }
  return buffer;
}

PixelBuffer mirrored(const PixelBuffer& buffer) {
  // The copy has the same size, with each row reversed.
  PixelBuffer out{std::vector<std::uint8_t>(buffer.pixels.size()), buffer.width, buffer.height};
  for (std::size_t y = 0; y < buffer.height; ++y) {
    for (std::size_t x = 0; x < buffer.width; ++x) {
      std::memcpy(&out.pixels[(y * buffer.width + x) * 4],
                  &buffer.pixels[(y * buffer.width + (buffer.width - 1 - x)) * 4], 4);
    }
  }
  return out;
}

Bounds ui_rect(std::uint32_t width, std::uint32_t height) {
  return centred(width, height, view::UI_WIDTH, view::UI_HEIGHT, view::ui_scale(width, height));
}

Bounds hud_rect(std::uint32_t width, std::uint32_t height) {
  const auto [w, h] = hud::hud_size(width, height);
  return centred(width, height, w, h, hud::hud_scale(width, height));
}

Bounds fighter_rect(const art::fighter::FighterImage& image, Pixel point, float scale) {
  // The image's own scale is multiplied with the scale passed in.
  return anchored(*image.sprite, image.flip, point, image.scale * scale);
}

}  // namespace zorv_pixel::plan
