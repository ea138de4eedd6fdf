// The How to Play screen: the practice arena drawn live from the
// practice's camera, under the lesson overlays.
#include "zorv_pixel/menu/practice.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "overlay_kit.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/level/tile.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/pose.hpp"
#include "zorv_pixel/menu/widgets.hpp"
#include "zorv_pixel/turn.hpp"

namespace zorv_pixel::menu::practice {

namespace {

namespace kit = overlays::kit;
using paint::Canvas;
using paint::Point;
using paint::Rgba;
using zorv_core::fight::fighter::Fighter;
using zorv_core::level::Tile;
using zorv_core::tutorial::practice::Practice;

constexpr std::int32_t TILE_PX = 12;
// The camera centre's pixel.
constexpr float CENTRE_X = 160.0f;
constexpr float CENTRE_Y = 88.0f;

constexpr Rgba LOADING_BACKGROUND{24, 20, 48, 255};
constexpr Rgba SKY_TOP{92, 148, 252, 255};
constexpr Rgba SKY_BOTTOM{196, 228, 255, 255};
constexpr Rgba EARTH{160, 104, 48, 255};
constexpr Rgba EARTH_EDGE{104, 64, 24, 255};
constexpr Rgba GRASS{60, 176, 48, 255};
constexpr Rgba GRASS_LIGHT{138, 208, 131, 255};
constexpr Rgba PLATFORM{232, 192, 96, 255};
constexpr Rgba PLATFORM_LIGHT{244, 224, 176, 255};
constexpr Rgba PLATFORM_SHADE{139, 115, 58, 255};

std::int32_t nearest(float v) { return scalars::saturate<std::int32_t>(scalars::round(v)); }

void loading_card(Canvas& canvas) {
  canvas.fill(LOADING_BACKGROUND);
  widgets::caption(canvas, 84, "Loading...", kit::WHITE);
}

// The tile indices one tile beyond the camera's view on each side, cut to
// those whose pixels can reach a canvas `extent` pixels long (a slope's
// grass reaches one pixel past its tile).
struct Range {
  std::int64_t first = 0;
  std::int64_t last = -1;
};
Range tile_range(float centre, float view, float centre_px, std::int32_t extent) {
  const auto index = [](float v) { return std::int64_t{scalars::saturate<std::int32_t>(v)}; };
  const std::int64_t first = index(std::floor(centre - view / 2.0f)) - 1;
  const std::int64_t last = index(std::ceil(centre + view / 2.0f)) + 1;
  const float px = static_cast<float>(TILE_PX);
  const std::int64_t reach_first = index(std::floor(centre - (centre_px + 2.0f * px) / px));
  const std::int64_t reach_last = index(std::ceil(centre + (static_cast<float>(extent) - centre_px + px) / px));
  return {std::max(first, reach_first), std::min(last, reach_last)};
}

// A solid or breakable tile gets a grass cap under open sky or a platform.
bool capped(const Practice& p, std::int32_t col, std::int32_t row) {
  const auto above = row == INT32_MIN ? std::nullopt : p.level.tile(col, row - 1);
  return !above || *above == Tile::Platform;
}

void paint_tile(Canvas& canvas, Tile tile, Point at, bool cap) {
  const auto [x, y] = at;
  switch (tile) {
    case Tile::Block:
    case Tile::Breakable:
      paint::fill(canvas, {x, y, 12, 12}, EARTH);
      paint::fill(canvas, {x + 11, y, 1, 12}, EARTH_EDGE);
      paint::fill(canvas, {x, y + 11, 12, 1}, EARTH_EDGE);
      if (tile == Tile::Breakable) {
        paint::fill(canvas, {x, y + 6, 12, 1}, EARTH_EDGE);
        paint::fill(canvas, {x + 6, y, 1, 6}, EARTH_EDGE);
      }
      if (cap) {
        paint::fill(canvas, {x, y, 12, 1}, GRASS_LIGHT);
        paint::fill(canvas, {x, y + 1, 12, 2}, GRASS);
      }
      return;
    case Tile::Platform:
      // The rows below the plank stay open, so the sky shows through.
      paint::fill(canvas, {x, y, 12, 1}, PLATFORM_LIGHT);
      paint::fill(canvas, {x, y + 1, 12, 3}, PLATFORM);
      paint::fill(canvas, {x, y + 4, 12, 1}, PLATFORM_SHADE);
      return;
    case Tile::SlopeUp:
    case Tile::SlopeDown: {
      const bool up = tile == Tile::SlopeUp;
      // Earth under the diagonal: row j holds j - 1 pixels of it.
      for (std::int32_t j = 2; j < 12; ++j) paint::fill(canvas, {up ? x + 13 - j : x, y + j, j - 1, 1}, EARTH);
      // A two-pixel grass line along the diagonal; its last pixel lies on
      // the row below, where a tile drawn later covers it.
      for (std::int32_t k = 0; k < 12; ++k) {
        paint::fill(canvas, {up ? x + 11 - k : x + k, y + k, 1, 2}, GRASS);
      }
      return;
    }
  }
}

void tiles(Canvas& canvas, const Practice& p) {
  const Range cols = tile_range(p.camera.x, p.view.x, CENTRE_X, static_cast<std::int32_t>(canvas.width()));
  const Range rows = tile_range(p.camera.y, p.view.y, CENTRE_Y, static_cast<std::int32_t>(canvas.height()));
  for (std::int64_t row = rows.first; row <= rows.last; ++row) {
    for (std::int64_t col = cols.first; col <= cols.last; ++col) {
      const auto c = static_cast<std::int32_t>(std::clamp<std::int64_t>(col, INT32_MIN, INT32_MAX));
      const auto r = static_cast<std::int32_t>(std::clamp<std::int64_t>(row, INT32_MIN, INT32_MAX));
      const auto tile = p.level.tile(c, r);
      if (!tile) continue;
      const Point at = screen_point(static_cast<float>(c), static_cast<float>(r), p.camera.x, p.camera.y);
      paint_tile(canvas, *tile, at, (*tile == Tile::Block || *tile == Tile::Breakable) && capped(p, c, r));
    }
  }
}

// Round shots as discs in a black ring; the smallest still show as radius 2.
void projectiles(Canvas& canvas, const Practice& p) {
  for (const auto& shot : p.projectiles) {
    if (!shot.alive()) continue;
    const Point at = screen_point(shot.pos.x, shot.pos.y, p.camera.x, p.camera.y);
    std::int32_t r = scalars::saturate<std::int32_t>(scalars::max(shot.half.x, shot.half.y) * 12.0f);
    if (r < 3) r = 2;
    paint::ellipse(canvas, at, {r + 1, r + 1}, kit::BLACK);
    paint::ellipse(canvas, at, {r, r}, {shot.colour.r, shot.colour.g, shot.colour.b, 255});
  }
}

void fighter(Canvas& canvas, const Fighter& f, const Practice& p, std::uint64_t tick) {
  const Point centre = screen_point(f.mover.pos.x, f.mover.pos.y, p.camera.x, p.camera.y);
  const std::int32_t feet = nearest((f.mover.pos.y + f.mover.half_h - p.camera.y) * 12.0f + CENTRE_Y);
  paint::ellipse(canvas, {centre.x, feet}, {9, 2}, kit::black(80));
  art::fighter::fighter_turned(canvas, f.kind, art::pose::Pose::of(f), f.super_time > 0.0f, tick, !f.facing_right,
                               {static_cast<float>(centre.x), static_cast<float>(centre.y)}, 12.0f,
                               turn::snapped_angle(f.mover.angle));
}

}  // namespace

Point screen_point(float x, float y, float camera_x, float camera_y) {
  return {nearest((x - camera_x) * 12.0f + CENTRE_X), nearest((y - camera_y) * 12.0f + CENTRE_Y)};
}

void tutorial(renderer::Canvas& canvas, const MenuContext& context) {
  const auto& app = context.app;
  if (!app.practice) return loading_card(canvas);
  const Practice& p = *app.practice;
  const zorv_core::tutorial::View view = p.tutorial.view(app.last_poll.pad_active);

  paint::gradient(canvas, {0, 0, FRAME_WIDTH, FRAME_HEIGHT}, SKY_TOP, SKY_BOTTOM, 8);
  tiles(canvas, p);
  projectiles(canvas, p);
  // One animation tick for both fighters, from the practice clock.
  const auto tick = scalars::saturate<std::uint64_t>(scalars::max(p.clock, 0.0f) * 60.0f);
  if (p.dummy) fighter(canvas, *p.dummy, p, tick);
  fighter(canvas, p.player, p, tick);

  if (app.tutorial_menu) {
    pause_menu(canvas, context);
  } else {
    lesson_overlays(canvas, context, view);
  }
}

}  // namespace zorv_pixel::menu::practice
