/*
 * Measures each character's idle pose over eight animation frames, caches the result, and from it
 * derives one scale per character. Dusko's idle height sets the common size, and each other
 * character is shrunk if it would stand taller than the cap. The extent functions use the same
 * scale to size a box, and standing draws a foot shadow and the idle sprite with it.
 */
#include "zorv_pixel/menu/portrait.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "scalars/convert.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/sheet.hpp"

namespace zorv_pixel::menu::portrait {

namespace {

using art::pose::Pose;
using art::pose::PoseKind;

// Dusko's idle height in pixels at scale 1. Every character gets the factor that brings Dusko to
// this height, unless MOST_HEIGHT cuts it lower.
constexpr float FIRST_HEIGHT = 27.0f;
constexpr float MOST_HEIGHT = 31.0f;
// A floor for height(), so scale_of never divides by zero or by a negative height, including when
// no frame had opaque pixels.
constexpr float LEAST_HEIGHT = 0x1p-23f;

// Keyed by the kind's tile and whether sheet art is on, so sheet and
// code-drawn measurements never mix.
thread_local std::map<std::pair<std::uint8_t, bool>, Bounds> BOUNDS;

Bounds measure(CharacterKind kind) {
  Bounds b;
  // Samples ticks 0, 10, ..., 70. Frames with no sprite or no opaque pixels are skipped, and the
  // kept bounds are multiplied by the image's scale.
  for (std::uint64_t i = 0; i < 8; ++i) {
    const auto image = art::fighter::fighter_image(kind, Pose{PoseKind::Idle}, false, 10 * i, false);
    const auto opaque = image.sprite ? image.sprite->bounds() : std::nullopt;
    if (!opaque) continue;
    const float s = image.scale;
    b.min_x = std::fmin(b.min_x, static_cast<float>(opaque->left) * s);
    b.min_y = std::fmin(b.min_y, static_cast<float>(opaque->top) * s);
    b.max_x = std::fmax(b.max_x, static_cast<float>(opaque->right) * s);
    b.max_y = std::fmax(b.max_y, static_cast<float>(opaque->bottom) * s);
  }
  return b;
}

std::uint32_t ceil_u32(float v) { return scalars::saturate<std::uint32_t>(std::ceil(v)); }

}  // namespace

float Bounds::height() const { return std::fmax(max_y - min_y, LEAST_HEIGHT); }

Bounds idle_bounds(CharacterKind kind) {
  const std::pair key{zorv_core::roster::tile(kind), art::sheet::sheets_enabled()};
  // The cache is thread_local, so each thread measures separately and forget_bounds clears only
  // the calling thread's entries.
  if (const auto found = BOUNDS.find(key); found != BOUNDS.end()) return found->second;
  const Bounds b = measure(kind);
  BOUNDS.emplace(key, b);
  return b;
}

void forget_bounds() { BOUNDS.clear(); }

// Example: with Dusko 27 tall and own 40 tall, fit = min(1, 31/40) = 0.775. A scale of 0 counts as
// 1.
float scale_of(const Bounds& first, const Bounds& own, std::uint32_t scale) {
  const float fit = std::fmin(FIRST_HEIGHT / first.height(), MOST_HEIGHT / own.height());
  return fit * static_cast<float>(std::max<std::uint32_t>(scale, 1));
}

namespace {

std::uint32_t half_width(const Bounds& own, float m) {
  // Takes the wider side, so the box is symmetric around the foot column.
  return ceil_u32(std::fmax(std::fabs(own.min_x), std::fabs(own.max_x)) * m);
}

}  // namespace

Extent extent_of(const Bounds& own, float m) {
  // The + 1s add the centre column and a bottom row: a half width of 10 gives a width of 21.
  return {2 * half_width(own, m) + 1, ceil_u32(own.height() * m) + 1};
}

Extent extent(CharacterKind kind, std::uint32_t scale) {
  const Bounds own = idle_bounds(kind);
  return extent_of(own, scale_of(idle_bounds(CharacterKind::Dusko), own, scale));
}

void standing(Canvas& canvas, CharacterKind kind, Point foot, std::uint32_t scale, bool mirrored, float time) {
  const Bounds own = idle_bounds(kind);
  const float m = scale_of(idle_bounds(CharacterKind::Dusko), own, scale);
  const auto r = static_cast<std::int64_t>(half_width(own, m));
  // The shadow is 1.25 times the sprite's half width, rounded: r = 8 gives (80 + 5) / 8 = 10.
  const auto shade_x = static_cast<std::int32_t>(std::min<std::int64_t>((10 * r + 5) / 8, INT32_MAX));
  const auto shade_y = static_cast<std::int32_t>(std::min<std::uint32_t>(std::max<std::uint32_t>(scale, 1), INT32_MAX - 1) + 1);
  paint::ellipse(canvas, foot, {shade_x, shade_y}, {0, 0, 0, 80});

  // Seconds become 60 animation ticks each; negative time counts as tick 0.
  const auto tick = scalars::saturate<std::uint64_t>(std::fmax(time, 0.0f) * 60.0f);
  const auto image = art::fighter::fighter_image(kind, Pose{PoseKind::Idle}, false, tick, mirrored);
  // The shadow is already painted, so a kind with no sprite still shows it.
  if (!image.sprite) return;
  art::raster::blit(canvas, *image.sprite, {static_cast<float>(foot.x), static_cast<float>(foot.y)},
                    m * image.scale, image.flip);
}

// Phase 0 covers every other pixel in a checkerboard, leaving half of the rectangle visible.
void locked_veil(Canvas& canvas, Rect rect) { paint::dither(canvas, rect, {10, 8, 24, 255}, 0); }

}  // namespace zorv_pixel::menu::portrait
