// Drawing a pixel-style match: the world on the processor, the front layer
// of the graphics-card path, the HUD and interface layers and their
// compositing onto a full-size frame.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_pixel/art.hpp"
#include "zorv_pixel/art/backdrop.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/items.hpp"
#include "zorv_pixel/art/look.hpp"
#include "zorv_pixel/art/pose.hpp"
#include "zorv_pixel/art/power_form.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/effects.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/hud.hpp"
#include "zorv_pixel/turn.hpp"
#include "zorv_pixel/view.hpp"
#include "zorv_pixel/weather.hpp"

namespace zorv_pixel::view {

namespace {

using color::Rgba;
using projection::nearest;
using projection::Pixel;
using projection::Projection;
using surface::Layer;
using zorv_core::fight::fighter::Fighter;
using zorv_core::options::Weather;

// The colours with alpha below 255 (the aura, clash and super flash) are blended over what lies
// beneath, while INK, WHITE and TELEGRAPH cover pixels fully and serve as outlines, frames and
// strokes.
constexpr Rgba AURA{255, 224, 96, 112};
constexpr Rgba INK{0, 0, 0, 255};
constexpr Rgba CLASH{255, 210, 230, 176};
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba TELEGRAPH{255, 48, 48, 255};
constexpr Rgba SUPER_FLASH{255, 255, 255, 200};

// Sprites are drawn at a sixteenth of a cell per sprite pixel.
constexpr float SPRITE_UNIT = 0.0625f;

// Pixel sums are computed in 64 bits and clamped back here, so a far-off world point saturates
// instead of wrapping; usat also turns any negative width or height into 0.
std::int32_t sat(std::int64_t v) { return scalars::saturate_int<std::int32_t>(v); }
std::uint32_t usat(std::int64_t v) { return v <= 0 ? 0u : scalars::saturate_int<std::uint32_t>(v); }
float as_float(std::int32_t v) { return static_cast<float>(v); }
art::raster::FPoint point_of(Pixel p) { return {as_float(p.x), as_float(p.y)}; }

// Seconds of match at 60 ticks per second, e.g. 150 ticks give 2.5.
float match_time(const Game& game) { return static_cast<float>(game.ticks) / 60.0f; }

// The weather of the frame: the look's own choice, else the default of the
// world's theme (snow for the snow landscape, fog for the haunted one).
Weather weather_of(std::size_t world) {
  const art::look::Look look = art::look::look();
  // An explicit choice in the look, Clear included, wins over the theme.
  if (look.weather != Weather::Auto) return look.weather;
  switch (look.theme(static_cast<std::uint32_t>(world)).landscape) {
    case 4: return Weather::Snow;
    case 6: return Weather::Fog;
    default: return Weather::Clear;
  }
}

// ---- Painters shared by the canvas and the front layer ----

// A glow around a fighter in its super or charging, centred above its feet
// along its body.
template <surface::SizedSurface S>
void aura(S& surface, const Fighter& f, const Projection& p) {
  const float theta = turn::snapped_angle(f.mover.angle);
  // The glow's radius is half the fighter's height in pixels plus four density-scaled pixels, e.g.
  // half_h 1 at scale 16 and density 1 gives 20.
  const float w = f.mover.half_h * p.scale + 4.0f * p.density;
  const Pixel feet = turn::feet(f, p);
  // Moving the centre w pixels along the body's up direction, turned by the snapped angle, makes
  // the disc reach from the feet to past the head.
  const turn::Point up = turn::turned(0.0f, -w, theta);
  const Pixel centre{sat(std::int64_t{feet.x} + scalars::saturate<std::int32_t>(std::trunc(up.x))),
                     sat(std::int64_t{feet.y} + scalars::saturate<std::int32_t>(std::trunc(up.y)))};
  effects::disc(surface, centre, scalars::max(w, 1.0f), AURA);
}

bool glowing(const Fighter& f) { return f.super_time > 0.0f || f.charging; }

// A beam or spear as an outlined bar along its angle; any other projectile
// as an outlined disc.
template <surface::SizedSurface S>
void projectile_shape(S& surface, const zorv_core::fight::projectile::Projectile& shot, Pixel at, float scale) {
  const float a = shot.half.x;
  const float b = shot.half.y;
  const Rgba colour{shot.colour.r, shot.colour.g, shot.colour.b, 255};
  const auto kind = static_cast<std::uint8_t>(shot.kind);
  if (kind == 1 || kind == 2) {
    // Half-thickness of the bar in pixels, from the smaller half-extent, never below 1; the larger
    // half-extent gives the half-length.
    const auto half = scalars::saturate<std::int32_t>(std::trunc(scalars::max(scalars::min(a, b) * scale, 1.0f)));
    const float length = scalars::max(a, b) * scale;
    const auto [s, c] = scalars::sin_cos(shot.angle);
    // Samples per half-length, taken from the bar's larger pixel extent along x or y, so
    // neighbouring samples are at most a pixel apart on the major axis.
    const std::int32_t n = std::max(
        scalars::saturate<std::int32_t>(std::ceil(scalars::max(std::fabs(length * c), std::fabs(length * s)))), 1);
    // Rows run across the bar along the perpendicular (-sin, cos); the two outermost rows are ink,
    // so only the long sides are outlined. E.g. half (0.5, 0.125), scale 16, angle 0: half 2,
    // length 8, n 8, so 5 rows of 17 pixels from at.x-8 to at.x+8.
    for (std::int32_t g = -half; g <= half; ++g) {
      const Rgba shade = (g == half || g == -half) ? INK : colour;
      const auto across_x = std::int64_t{nearest(-s * static_cast<float>(g))};
      const auto across_y = std::int64_t{nearest(c * static_cast<float>(g))};
      for (std::int32_t k = -n; k <= n; ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(n);
        surface.blend(sat(at.x + across_x + nearest(length * c * u)), sat(at.y + across_y + nearest(length * s * u)),
                      shade);
      }
    }
    return;
  }
  // Other projectiles are a disc of at least 2 pixels; the ink disc drawn first is one pixel
  // larger, so it shows as a one-pixel rim.
  const float r = scalars::max(scalars::max(a, b) * scale, 2.0f);
  effects::disc(surface, at, scalars::max(r + 1.0f, 1.0f), INK);
  effects::disc(surface, at, r, colour);
}

template <surface::SizedSurface S>
void clashes(S& surface, const Game& game, const Projection& p) {
  for (const auto& clash : game.clashes) {
    // The radius pulses between 0.49 and 0.91 of a cell, e.g. 7.84 to 14.56 pixels at scale 16.
    const float r = (std::sin(clash.clock * 30.0f) * 0.3f + 1.0f) * 0.7f * p.scale;
    effects::disc(surface, p.pixel(clash.point.x, clash.point.y), scalars::max(r, 1.0f), CLASH);
  }
}

template <surface::SizedSurface S>
void effects_of(S& surface, const Game& game, const Projection& p) {
  // Each effect draws itself from the projection's origin and scale.
  for (const auto& e : game.effects) e.draw(surface, p.origin.x, p.origin.y, p.scale);
}

// While the boss winds a move up, a frame around its fighter (fighter 1)
// that closes in as the wind-up runs out: white before the beam, red
// before the other moves.
template <surface::SizedSurface S>
void boss_telegraph(S& surface, const Game& game, const Projection& p) {
  namespace boss = zorv_core::fight::boss;
  // The frame is around fighters[1], so it needs a boss and at least two fighters.
  if (!game.boss || game.fighters.size() < 2) return;
  const boss::Boss& b = *game.boss;
  if (b.resting() || b.step != boss::STEP_WINDUP) return;
  const float windup = boss::windup(b.current);
  const std::int64_t unit = std::max(nearest(p.density), 1);
  // The margin shrinks from 8 units at the start of the wind-up to 2 at its end; e.g. move_time
  // 0.5 of a 1.0 wind-up gives trunc(3) + 2 = 5 units.
  const std::int64_t m = (scalars::saturate<std::int32_t>(std::trunc((1.0f - b.move_time / windup) * 6.0f)) + 2) * unit;
  const auto& mover = game.fighters[1].mover;
  // The box edges are rounded in world pixels before the origin is subtracted, then widened by m
  // on every side.
  const std::int64_t x0 = nearest((mover.pos.x - mover.half_w) * p.scale);
  const std::int64_t y0 = nearest((mover.pos.y - mover.half_h) * p.scale);
  const std::int64_t x1 = nearest((mover.pos.x + mover.half_w) * p.scale);
  const std::int64_t y1 = nearest((mover.pos.y + mover.half_h) * p.scale);
  const Rgba colour = b.current == boss::BossMove::Beam ? WHITE : TELEGRAPH;
  surface.outline_rect(sat(x0 - p.origin.x - m), sat(y0 - p.origin.y - m), usat(std::max<std::int64_t>(x1 - x0, 0) + 2 * m),
                       usat(std::max<std::int64_t>(y1 - y0, 0) + 2 * m), colour);
}

// The super cut-in over the whole surface: the dark layer, then the
// stage's white strokes at the cut's point.
template <surface::SizedSurface S>
void super_cut(S& surface, const Game& game, const Projection& p) {
  if (!game.super_cut) return;
  const auto& cut = *game.super_cut;
  const auto w = scalars::saturate_int<std::uint32_t>(surface.width());
  const auto h = scalars::saturate_int<std::uint32_t>(surface.height());
  // The cut's dim share, clamped to 0..1, becomes the alpha of a black layer over the whole
  // surface.
  const auto dark = scalars::saturate<std::uint8_t>(std::trunc(scalars::clamp(cut.dim() * 255.0f, 0.0f, 255.0f)));
  surface.blend_rect(0, 0, w, h, Rgba{0, 0, 0, dark});
  const Pixel at = p.pixel(cut.origin.x, cut.origin.y);
  const std::int64_t unit = std::max(nearest(p.density), 1);
  const auto stage = cut.stage();
  // Strokes grow with the stage's frame: stage 1 is a vertical bar 3 units wide and (frame+1)·h/5
  // tall centred on the point, e.g. h 180 at frame 0 gives 36 pixels from at.y-18. Stage 3 is the
  // same bar laid horizontally using w, stage 2 is a disc of 3 units, and stage 4 is a white flash
  // over the whole surface.
  const std::int64_t grown = std::int64_t{stage.frame} + 1;
  switch (stage.stage) {
    case 1: {
      const std::int64_t b = grown * h;
      // Below 5 the bar would be 0 pixels tall, so nothing is drawn.
      if (b >= 5) surface.fill_rect(sat(at.x - unit), sat(at.y - b / 10), usat(3 * unit), usat(b / 5), WHITE);
      break;
    }
    case 2: effects::disc(surface, at, static_cast<float>(std::max<std::int64_t>(3 * unit, 1)), WHITE); break;
    case 3: {
      const std::int64_t c = grown * w;
      if (c >= 5) surface.fill_rect(sat(at.x - c / 10), sat(at.y - unit), usat(c / 5), usat(3 * unit), WHITE);
      break;
    }
    case 4: surface.blend_rect(0, 0, w, h, SUPER_FLASH); break;
    default: break;
  }
}

// ---- The world's own images ----

void pickups(Canvas& canvas, const Game& game, const Projection& p) {
  // Counted once per frame, so every pickup image sees the same emerald total.
  const std::uint32_t held = emeralds_held(game);
  for (const auto& item : game.pickups.items) {
    const auto image = art::items::pickup_image_held(static_cast<std::uint8_t>(item.kind), game.ticks, held);
    const Pixel at = pickup_pixel(item, p);
    // Pickups are never flipped; each sprite pixel covers a sixteenth of a cell.
    art::raster::blit(canvas, *image.sprite, point_of(at), p.scale * SPRITE_UNIT, false);
  }
}

// Every pixel the image covers becomes opaque white: the image is drawn
// into a cleared scratch frame, whose covered pixels are then written over
// the canvas and cleared again for the next use.
void silhouette(Canvas& canvas, const art::fighter::FighterImage& image, Pixel at, float scale, float theta) {
  // Kept per thread and rebuilt only when the canvas size changes. The loop below clears each
  // pixel it copies, so the scratch frame is left empty for the next silhouette.
  thread_local Canvas scratch;
  if (scratch.width() != canvas.width() || scratch.height() != canvas.height()) {
    scratch = Canvas(canvas.width(), canvas.height());
  }
  art::raster::blit_turned(scratch, *image.sprite, point_of(at), image.scale * scale, image.flip, theta, image.pivot);
  std::uint8_t* s = scratch.bytes_mut().data();
  std::uint8_t* d = canvas.bytes_mut().data();
  const std::size_t n = canvas.width() * canvas.height();
  // Both pointers step one RGBA pixel at a time; the scratch frame matches the canvas size, so the
  // same index is the same pixel.
  for (std::size_t i = 0; i < n; ++i, s += 4, d += 4) {
    if (s[3] == 0) continue;
    // All four bytes set to 255 give opaque white.
    std::memset(d, 255, 4);
    std::memset(s, 0, 4);
  }
}

void fighters(Canvas& canvas, const Game& game, const Projection& p) {
  for (std::size_t i = 0; i < game.fighters.size(); ++i) {
    if (!fighter_shown(game, i)) continue;
    const Fighter& f = game.fighters[i];
    // The aura is drawn first and the cape before the body, so both sit behind the fighter.
    if (glowing(f)) aura(canvas, f, p);
    const art::pose::Pose pose = art::pose::Pose::of(f);
    const Pixel at = p.pixel(f.mover.pos.x, f.mover.pos.y);
    const float theta = turn::snapped_angle(f.mover.angle);
    const bool flip = !f.facing_right;
    // Fighters without a look entry use tick 0 for both the cape and the body animation.
    const std::uint64_t pose_ticks = i < game.looks.size() ? game.looks[i].pose_ticks : 0;
    if (const auto cape = art::power_form::cape_of(f, pose_ticks)) {
      art::raster::blit_turned(canvas, *cape->sprite, point_of(at), p.scale * SPRITE_UNIT, flip, theta, {});
    }
    const std::uint64_t tick = i < game.looks.size() ? game.looks[i].art_tick(f.kind, pose) : 0;
    // A running super selects the super variant of the image.
    const auto image = art::fighter::fighter_image(f.kind, pose, f.super_time > 0.0f, tick, flip);
    const auto formed = art::power_form::formed(f, image).image;
    // A flashing fighter is drawn as the white silhouette of its formed image, with the same
    // position, turn and pivot.
    if (flashing_white(f)) {
      silhouette(canvas, formed, at, p.scale, theta);
    } else {
      art::raster::blit_turned(canvas, *formed.sprite, point_of(at), formed.scale * p.scale, formed.flip, theta,
                               formed.pivot);
    }
  }
}

void projectiles(Canvas& canvas, const Game& game, const Projection& p) {
  for (const auto& shot : game.projectiles) {
    const Pixel at = p.pixel(shot.pos.x, shot.pos.y);
    // The item art returns true when it drew the shot; otherwise the plain shape stands in.
    if (art::items::projectile(canvas, static_cast<std::uint8_t>(shot.kind), point_of(at), shot.angle, p.scale)) {
      continue;
    }
    projectile_shape(canvas, shot, at, p.scale);
  }
}

// The first n characters of a text.
std::string first_chars(std::string_view text, std::size_t n) {
  // Counts code points rather than bytes, e.g. "héllo" with n 2 gives "hé" in 3 bytes; n 0 gives
  // an empty string, and a shorter text is kept whole.
  std::string out;
  std::size_t taken = 0;
  for (const char32_t c : scalars::text::chars(text)) {
    if (taken++ == n) break;
    scalars::text::append_utf8(out, c);
  }
  return out;
}

void boss_line(Canvas& canvas, const Game& game) {
  if (!game.boss || !game.boss->talk) return;
  const auto& talk = *game.boss->talk;
  // Only the characters revealed so far are wrapped, to 296 pixels at size 1, so the line types
  // out over the frames.
  const auto lines = font::wrap(first_chars(talk.line.text, talk.reveal()), 296, 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto n = static_cast<std::int32_t>(scalars::text::char_count(lines[i]));
    // Each line is centred on x 160 with a width of 6n-1 pixels (the last glyph's gap dropped),
    // e.g. 10 characters start at 160 - 29 = 131; lines are 9 pixels apart from y 24.
    const std::int32_t x = n == 0 ? 160 : 160 - (6 * n - 1) / 2;
    const auto y = static_cast<std::int32_t>(24 + 9 * i);
    font::draw_outlined(canvas, {x, y}, lines[i], 1, WHITE, INK);
  }
}

void rush_counters(Canvas& canvas, const Game& game) {
  if (!std::holds_alternative<game::outcome::Rush>(game.outcome)) return;
  // The rusher's count is centred on x 80 and the foe's on x 240.
  const std::pair<std::size_t, std::int32_t> sides[] = {{game.rush.rusher, 80}, {game.rush.foe, 240}};
  for (const auto& [fighter, centre] : sides) {
    const std::string digits = std::to_string(game.rush.presses[fighter % game.rush.presses.size()]);
    const auto n = static_cast<std::int32_t>(digits.size());
    // At size 2 the digits are 2·(6n-1) pixels wide, so the text starts 6n-1 to the left of the
    // centre, e.g. 3 digits at 80 start at 63.
    font::draw_outlined(canvas, {centre - (6 * n - 1), 58}, digits, 2, WHITE, INK);
  }
}

// The left (or top) edge of a layer of `inner` pixels enlarged s times and
// centred in `outer` pixels; negative when it overhangs.
std::int64_t centred(std::size_t outer, std::size_t inner, std::uint32_t s) {
  // E.g. outer 1366, inner 320, s 4 gives 43; outer 300, inner 320, s 1 gives -10.
  return (static_cast<std::int64_t>(outer) - static_cast<std::int64_t>(s) * static_cast<std::int64_t>(inner)) / 2;
}

// Hands every visible pixel of a layer enlarged s times and centred on the
// full canvas to `op`, with the top-left corner of its block.
template <typename Op>
void enlarge_onto(const Canvas& full, const Canvas& layer, std::uint32_t s, Op&& op) {
  const std::int64_t x0 = centred(full.width(), layer.width(), s);
  const std::int64_t y0 = centred(full.height(), layer.height(), s);
  const std::uint8_t* p = layer.bytes().data();
  for (std::size_t y = 0; y < layer.height(); ++y) {
    for (std::size_t x = 0; x < layer.width(); ++x, p += 4) {
      // Fully transparent pixels are skipped, so empty parts of the layer leave the full canvas as
      // it was.
      if (p[3] == 0) continue;
      const Rgba px{p[0], p[1], p[2], p[3]};
      op(sat(x0 + std::int64_t{s} * static_cast<std::int64_t>(x)), sat(y0 + std::int64_t{s} * static_cast<std::int64_t>(y)),
         px);
    }
  }
}

}  // namespace

// ---- Shared rules of the view and the quad plan ----

bool fighter_shown(const Game& game, std::size_t i) {
  if (i >= game.fighters.size()) return false;
  const Fighter& f = game.fighters[i];
  const auto* knockout = std::get_if<game::outcome::Knockout>(&game.outcome);
  // The knockout's loser stays shown even at 0 hp or when eliminated; anyone else needs hp above 0
  // and an elimination entry that is false, so a shorter elimination list hides the rest.
  const bool in = (knockout && knockout->loser == i) ||
                  (f.hp > 0.0f && i < game.eliminated.size() && !game.eliminated[i]);
  if (!in) return false;
  // During grace above 0.2 the fighter is hidden on ticks with bit 1 set, two ticks off and two
  // on; a running star stops the blinking.
  const bool blinking = f.grace > 0.2f && (game.ticks & 2u) != 0 && !(f.star > 0.0f);
  return !blinking;
}

bool flashing_white(const Fighter& f) {
  if (f.hit_flash > 0.0f) return true;
  // A hit flash is always white; a form flash alternates every 1/30 s, white where
  // trunc(form_flash·30) is even, e.g. 0.02 → 0 is white and 0.05 → 1 is not.
  return f.form_flash > 0.0f && scalars::saturate<std::uint32_t>(std::trunc(f.form_flash * 30.0f)) % 2 == 0;
}

std::uint32_t emeralds_held(const Game& game) {
  std::uint32_t n = 0;
  for (const Fighter& f : game.fighters) n += f.emeralds;
  return n;
}

Pixel pickup_pixel(const zorv_core::fight::pickups::Pickup& item, const Projection& p) {
  // The pickup bobs by sin(bob)·0.125 cells, ±2 pixels at scale 16; the position is rounded in
  // world pixels before the origin is subtracted.
  return Pixel{sat(std::int64_t{nearest(item.position.x * p.scale)} - p.origin.x),
               sat(std::int64_t{nearest((item.position.y + std::sin(item.bob) * 0.125f) * p.scale)} - p.origin.y)};
}

// ---- Projection ----

Projection View::projection(const Game& game) { return projection_in(game, UI_WIDTH, UI_HEIGHT); }

Projection View::projection_in(const Game& game, std::uint32_t width, std::uint32_t height) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  // fit is the smaller of the two ratios to the UI size, so the whole view fits; e.g. a frame
  // twice as wide and three times as tall as the UI gives 2.
  const float fit = scalars::min(w / static_cast<float>(UI_WIDTH), h / static_cast<float>(UI_HEIGHT));
  const float scale = game.camera.zoom * 16.0f * fit;
  // Camera plus shake, in pixels, minus half the frame puts the camera at the frame's centre.
  const float left = (game.camera.position.x + game.shake_offset.x) * scale - w * 0.5f;
  const float top = (game.camera.position.y + game.shake_offset.y) * scale - h * 0.5f;
  return Projection{{nearest(left), nearest(top)}, scale, fit};
}

// ---- The world ----

void View::draw_world(Canvas& canvas, const Game& game) {
  const auto w = scalars::saturate_int<std::uint32_t>(canvas.width());
  const auto h = scalars::saturate_int<std::uint32_t>(canvas.height());
  // The projection is taken from the canvas's own size, so any canvas gets the same view scaled.
  const Projection p = projection_in(game, w, h);
  const float time = match_time(game);
  const auto world = static_cast<std::uint32_t>(game.world);
  // The camera is handed to the backdrop in cells for its parallax; the level gets the negated
  // pixel origin as its offset.
  const art::raster::FPoint camera{as_float(p.origin.x) / p.scale, as_float(p.origin.y) / p.scale};
  art::backdrop::backdrop(canvas, world, camera, p.scale, time);
  art::level(canvas, world, game.level.core_level(), {-as_float(p.origin.x), -as_float(p.origin.y)}, p.scale, time);
  // The order is back to front: the super cut's darkness covers everything before it, and the
  // weather is drawn last, over the cut as well.
  pickups(canvas, game, p);
  fighters(canvas, game, p);
  projectiles(canvas, game, p);
  clashes(canvas, game, p);
  effects_of(canvas, game, p);
  boss_telegraph(canvas, game, p);
  super_cut(canvas, game, p);
  // Weather pixels grow by whole multiples of the UI width, never below 1.
  weather::draw_weather(canvas, weather_of(game.world), time, std::max<std::int32_t>(1, static_cast<std::int32_t>(w / UI_WIDTH)));
}

Canvas View::draw_sized_world(const Game& game, std::uint32_t width, std::uint32_t height) {
  Canvas canvas(width, height);
  draw_world(canvas, game);
  return canvas;
}

void View::draw_front(Layer& layer, const Game& game, std::uint32_t width, std::uint32_t height, std::uint32_t factor) {
  const std::uint32_t f = std::max(factor, 1u);
  // The front layer is factor times smaller than the frame, so the full-size projection is reduced
  // by that factor; a factor of 0 counts as 1.
  const Projection p = projection_in(game, width, height).reduced(f);
  for (const Fighter& fighter : game.fighters) {
    if (glowing(fighter)) aura(layer, fighter, p);
  }
  for (const auto& shot : game.projectiles) {
    // Shots that have a projectile image are left out here; only the plain shapes go on this
    // layer.
    if (art::items::projectile_image(static_cast<std::uint8_t>(shot.kind), shot.angle)) continue;
    projectile_shape(layer, shot, p.pixel(shot.pos.x, shot.pos.y), p.scale);
  }
  clashes(layer, game, p);
  effects_of(layer, game, p);
  boss_telegraph(layer, game, p);
  super_cut(layer, game, p);
  // E.g. a width of 4·UI_WIDTH with factor 2 gives weather pixels of 2.
  const auto step = static_cast<std::int32_t>(std::max(1u, width / UI_WIDTH / f));
  weather::draw_weather(layer, weather_of(game.world), match_time(game), step);
}

// ---- HUD and interface ----

Canvas View::draw_hud(const Game& game, std::uint32_t width, std::uint32_t height) {
  // The HUD is drawn at its own size and later enlarged by composite_hud.
  const auto [w, h] = hud::hud_size(width, height);
  Canvas canvas(w, h);
  hud::draw(canvas, game);
  return canvas;
}

void View::draw_ui(Canvas& canvas, const Game& game) {
  boss_line(canvas, game);
  rush_counters(canvas, game);
}

void View::draw_into(Canvas& canvas, const Game& game) {
  // The world is drawn at full size, then the HUD is enlarged over it, then the fixed UI-size
  // layer is enlarged on top.
  draw_world(canvas, game);
  const auto w = scalars::saturate_int<std::uint32_t>(canvas.width());
  const auto h = scalars::saturate_int<std::uint32_t>(canvas.height());
  composite_hud(canvas, draw_hud(game, w, h));
  Canvas ui(UI_WIDTH, UI_HEIGHT);
  draw_ui(ui, game);
  composite_ui(canvas, ui);
}

Canvas View::draw_sized(const Game& game, std::uint32_t width, std::uint32_t height) {
  Canvas canvas(width, height);
  draw_into(canvas, game);
  return canvas;
}

// At UI size fit is 1, so a cell is zoom·16 pixels.
Canvas View::draw(const Game& game) { return draw_sized(game, UI_WIDTH, UI_HEIGHT); }

// ---- Layers onto the full frame ----

std::uint32_t ui_scale(std::uint32_t width, std::uint32_t height) {
  // A whole-number factor, the floor of the smaller ratio and at least 1, e.g. ratios 2.5 and 3
  // give 2.
  const float fit = std::floor(scalars::min(static_cast<float>(width) / static_cast<float>(UI_WIDTH),
                                            static_cast<float>(height) / static_cast<float>(UI_HEIGHT)));
  return std::max(scalars::saturate<std::uint32_t>(fit), 1u);
}

void sample_down(const Canvas& full, Canvas& small, std::uint32_t s) {
  const auto fw = static_cast<std::int64_t>(full.width());
  const auto fh = static_cast<std::int64_t>(full.height());
  // The counterpart of enlarge_onto: it reads the middle pixel of each s×s block, s/2 in, e.g. 1
  // pixel in for s 3.
  const std::int64_t x0 = centred(full.width(), small.width(), s) + s / 2;
  const std::int64_t y0 = centred(full.height(), small.height(), s) + s / 2;
  const auto src = full.bytes();
  auto dst = small.bytes_mut();
  for (std::size_t y = 0; y < small.height(); ++y) {
    // Blocks above or left of the frame read row or column 0; blocks past its far edge are
    // skipped, which leaves that small pixel unchanged.
    const std::int64_t row = std::max<std::int64_t>(y0 + std::int64_t{s} * static_cast<std::int64_t>(y), 0);
    if (row >= fh) continue;
    for (std::size_t x = 0; x < small.width(); ++x) {
      const std::int64_t column = std::max<std::int64_t>(x0 + std::int64_t{s} * static_cast<std::int64_t>(x), 0);
      if (column >= fw) continue;
      std::memcpy(&dst[(y * small.width() + x) * 4], &src[static_cast<std::size_t>(row * fw + column) * 4], 4);
    }
  }
}

void composite_ui(Canvas& full, const Canvas& ui) {
  const std::uint32_t s = ui_scale(scalars::saturate_int<std::uint32_t>(full.width()),
                                   scalars::saturate_int<std::uint32_t>(full.height()));
  enlarge_onto(full, ui, s, [&full, s](std::int32_t x, std::int32_t y, Rgba px) {
    // Opaque pixels replace their block; translucent ones are blended over the world.
    if (px.a == 255) {
      full.fill_rect(x, y, s, s, px);
    } else {
      full.blend_rect(x, y, s, s, px);
    }
  });
}

void composite_hud(Canvas& full, const Canvas& hud) {
  const std::uint32_t s = hud::hud_scale(scalars::saturate_int<std::uint32_t>(full.width()),
                                         scalars::saturate_int<std::uint32_t>(full.height()));
  enlarge_onto(full, hud, s,
               [&full, s](std::int32_t x, std::int32_t y, Rgba px) { full.fill_rect(x, y, s, s, px); });
}

}  // namespace zorv_pixel::view
