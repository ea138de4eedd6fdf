/*
 * Turns fight cues into short-lived visual effects, moves them each step and paints them as simple
 * shapes on a canvas or a layer. Effect::from picks a kind, lifetime, colour, size and turn for
 * each cue type. update advances position and age, adding gravity for chips, dust and debris and
 * drag for drops. draw turns the effect's progress into a fade and a growing or shrinking shape.
 * Discs, rings and the flat ellipse limit their loops to the surface through clipped, while
 * strokes and squares pass their coordinates straight to the surface's blend calls.
 */
#include "zorv_pixel/effects.hpp"

#include <cmath>
#include <variant>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_pixel/renderer.hpp"

namespace zorv_pixel::effects {

namespace {

namespace cue = zorv_core::fight::event::cue;

// Falling kinds gain this much downward speed per second.
constexpr float FALL = 18.75f;

// Copies the core colour channel by channel into the pixel library's own Rgba.
Rgba colour_of(zorv_core::fight::event::Rgba c) { return Rgba{c.r, c.g, c.b, c.a}; }

// The lifetime comes from the LIFETIME table indexed by kind, so kind must be a valid index; age
// keeps Effect's default.
Effect made(std::uint8_t kind, Vec position, Vec velocity, Rgba colour, float size, float turn) {
  Effect e;
  e.position = position;
  e.velocity = velocity;
  e.lifetime = LIFETIME[kind];
  e.colour = colour;
  e.size = size;
  e.turn = turn;
  e.kind = kind;
  return e;
}

std::int32_t nearest(float v) { return scalars::saturate<std::int32_t>(scalars::round(v)); }
std::int32_t ceil_int(float v) { return scalars::saturate<std::int32_t>(std::ceil(v)); }

// The offsets in [-reach, reach] that keep centre + offset on the surface's
// axis of `size` pixels; an empty range (lo > hi) when none do.
struct Span {
  // The defaults give hi < lo, so a default Span is an empty range and its loops run zero times.
  std::int64_t lo = 0;
  std::int64_t hi = -1;
};

// Widened to 64 bits so that centre plus offset cannot overflow. A negative reach counts as 0. For
// example, centre 2, reach 5 and size 10 give lo max(-5,-2) = -2 and hi min(5, 7) = 5, which
// covers pixels 0..7. A centre off the surface yields lo > hi.
Span clipped(std::int32_t centre, std::int32_t reach, std::size_t size) {
  const std::int64_t c = centre;
  const std::int64_t r = reach < 0 ? 0 : reach;
  return Span{std::max(-r, -c), std::min(r, static_cast<std::int64_t>(size) - 1 - c)};
}

template <surface::SizedSurface S>
void blend_at(S& surface, Pixel centre, std::int64_t dx, std::int64_t dy, Rgba colour) {
  surface.blend(static_cast<std::int32_t>(centre.x + dx), static_cast<std::int32_t>(centre.y + dy), colour);
}

// A ring of radius r about the centre, 1.5 pixels thick inward.
template <surface::SizedSurface S>
void ring(S& surface, Pixel centre, float r, Rgba colour) {
  // n = ceil(r) bounds the square that is scanned; the distance test below then picks the ring's
  // pixels.
  const std::int32_t n = ceil_int(r);
  const Span xs = clipped(centre.x, n, surface.width());
  const Span ys = clipped(centre.y, n, surface.height());
  for (std::int64_t dy = ys.lo; dy <= ys.hi; ++dy) {
    for (std::int64_t dx = xs.lo; dx <= xs.hi; ++dx) {
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      // Keeps pixels whose distance lies in [r-1.5, r]; with r = 4, distances from 2.5 to 4 are
      // painted.
      if (d >= r - 1.5f && d <= r) blend_at(surface, centre, dx, dy, colour);
    }
  }
}

// A flat ellipse b wide and b / 3 high.
template <surface::SizedSurface S>
void flat_ellipse(S& surface, Pixel centre, float b, Rgba colour) {
  // Each radius is held at a minimum of 1 so the divisions below never divide by zero; b = 12
  // gives rx 6 and ry 2.
  const float rx = scalars::max(b / 2.0f, 1.0f);
  const float ry = scalars::max(b / 6.0f, 1.0f);
  const Span xs = clipped(centre.x, ceil_int(b / 2.0f), surface.width());
  const Span ys = clipped(centre.y, ceil_int(ry), surface.height());
  for (std::int64_t dy = ys.lo; dy <= ys.hi; ++dy) {
    for (std::int64_t dx = xs.lo; dx <= xs.hi; ++dx) {
      const float u = static_cast<float>(dx) / rx;
      const float v = static_cast<float>(dy) / ry;
      if (u * u + v * v <= 1.0f) blend_at(surface, centre, dx, dy, colour);
    }
  }
}

// A square of side s centred on the pixel, blended as one rectangle.
template <surface::SizedSurface S>
void square(S& surface, Pixel centre, float side, Rgba colour) {
  // The side is rounded and held at a minimum of 1 pixel, and half uses integer division. For s =
  // 5, half is 2, so the rectangle starts two pixels left of and above the centre.
  const auto s = scalars::saturate<std::uint32_t>(scalars::round(scalars::max(side, 1.0f)));
  const auto half = static_cast<std::int64_t>(s / 2);
  const auto x = scalars::saturate_int<std::int32_t>(centre.x - half);
  const auto y = scalars::saturate_int<std::int32_t>(centre.y - half);
  surface.blend_rect(x, y, s, s, colour);
}

}  // namespace

// std::visit picks the branch for the cue's type. The last branch's static_assert makes any cue
// type not handled above fail to compile instead of being treated as a droplet.
Effect Effect::from(const zorv_core::fight::event::Cue& c) {
  return std::visit(
      [](const auto& q) -> Effect {
        using T = std::decay_t<decltype(q)>;
        if constexpr (std::is_same_v<T, cue::Burst>) {
          return made(BURST, q.point, {}, colour_of(q.colour), q.radius, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Flash>) {
          return made(RING, q.point, {}, colour_of(q.colour), q.radius, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Slash>) {
          return made(SLASH, q.point, {}, colour_of(q.colour), q.size, q.angle);
        } else if constexpr (std::is_same_v<T, cue::Spark>) {
          return made(CHIP, q.point, q.velocity, colour_of(q.colour), q.width, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Streak>) {
          // The stroke is aimed along the streak's velocity. Sparks get no gravity in update, so
          // this angle stays in line with their motion.
          return made(SPARK, q.point, q.velocity, colour_of(q.colour), q.width,
                      scalars::atan2(q.velocity.y, q.velocity.x));
        } else if constexpr (std::is_same_v<T, cue::Dust>) {
          return made(DUST, q.point, q.velocity, Rgba{220, 220, 200, 200}, 0.2083333f, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Ring>) {
          return made(SCORCH, q.point, {}, Rgba{255, 138, 80, 255}, q.radius, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Debris>) {
          return made(DEBRIS, q.point, q.velocity, Rgba{74, 52, 46, 255}, q.size, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Wings>) {
          // The side is stored in turn; draw takes only its sign to choose which way the swipe
          // stroke leans.
          return made(SWIPE, q.point, {}, Rgba{232, 224, 240, 255}, q.scale, static_cast<float>(q.side));
        } else {
          static_assert(std::is_same_v<T, cue::Droplet>);
          return made(DROP, q.point, q.velocity, Rgba{176, 172, 184, 255}, q.size, 0.0f);
        }
      },
      c);
}

// Position moves with the old velocity before gravity or drag changes it. Drops keep 1 - min(6dt,
// 1) of their speed, which is 0.9 per step at dt 1/60, and they stop dead when dt reaches 1/6.
void Effect::update(float dt) {
  position = position + velocity * dt;
  if (kind == CHIP || kind == DUST || kind == DEBRIS) velocity.y += FALL * dt;
  if (kind == DROP) velocity = velocity * (1.0f - scalars::min(6.0f * dt, 1.0f));
  age += dt;
}

// Gives 0 at birth and 1 once age reaches lifetime, held in that range after that.
float Effect::progress() const { return scalars::clamp(age / lifetime, 0.0f, 1.0f); }

template <surface::SizedSurface S>
void Effect::draw(S& surface, std::int32_t origin_x, std::int32_t origin_y, float scale) const {
  const float p = progress();
  const float fade = 1.0f - p;
  // World position is multiplied by scale, rounded to a pixel, then moved by the origin into
  // surface coordinates.
  const Pixel at{nearest(position.x * scale) - origin_x, nearest(position.y * scale) - origin_y};
  const float b = size * scale;
  // Alpha falls linearly with progress, and scorch marks are drawn at 60%. For example, alpha 255
  // at p 0.5 gives 127.5, or 76.5 for a scorch.
  float alpha = static_cast<float>(colour.a) * fade;
  if (kind == SCORCH) alpha *= 0.6f;
  const Rgba c{colour.r, colour.g, colour.b, scalars::saturate<std::uint8_t>(scalars::clamp(alpha, 0.0f, 255.0f))};
  switch (kind) {
    // A burst grows from half its size to full size; with b 10, the radius goes from 5 to 10.
    case BURST: disc(surface, at, scalars::max(b * (0.5f + 0.5f * p), 1.0f), c); break;
    // A ring grows from 0.2b to b, and its radius never goes below 2.
    case RING: ring(surface, at, scalars::max(b * (0.2f + 0.8f * p), 2.0f), c); break;
    case DUST:
    case DROP: disc(surface, at, scalars::max(b * (0.3f + 0.4f * p), 1.0f), c); break;
    case SPARK: stroke(surface, at, Vec{b * std::cos(turn), b * std::sin(turn)}, c); break;
    case SLASH: stroke(surface, at, Vec{0.5f * b * std::cos(turn), 0.5f * b * std::sin(turn)}, c); break;
    case SCORCH: flat_ellipse(surface, at, b, c); break;
    // The stroke's horizontal half-length takes the sign of turn, which is the swipe's side, so
    // the two sides mirror each other.
    case SWIPE: stroke(surface, at, Vec{std::copysign(0.5f * b, turn), -0.4f * b}, c); break;
    case CHIP:
    // Chips and debris shrink to half their side by the end of their life.
    case DEBRIS: square(surface, at, b * (1.0f - 0.5f * p), c); break;
    default: break;
  }
}

// Fills every on-surface pixel within r of the centre, with r held at a minimum of 1.
template <surface::SizedSurface S>
void disc(S& surface, Pixel centre, float radius, Rgba colour) {
  const float r = scalars::max(radius, 1.0f);
  const std::int32_t n = ceil_int(r);
  const Span xs = clipped(centre.x, n, surface.width());
  const Span ys = clipped(centre.y, n, surface.height());
  for (std::int64_t dy = ys.lo; dy <= ys.hi; ++dy) {
    for (std::int64_t dx = xs.lo; dx <= xs.hi; ++dx) {
      if (static_cast<float>(dx * dx + dy * dy) <= r * r) blend_at(surface, centre, dx, dy, colour);
    }
  }
}

template <surface::SizedSurface S>
void stroke(S& surface, Pixel centre, Vec half, Rgba colour) {
  // n is the longer axis of half, rounded up and at least 1. The 2n+1 samples from t = -1 to 1 are
  // then no more than about a pixel apart along that axis; half (3,1) gives n 3 and seven samples
  // from x -3 to 3.
  const std::int32_t n = std::max(ceil_int(scalars::max(std::fabs(half.x), std::fabs(half.y))), 1);
  for (std::int64_t i = -n; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    surface.blend(scalars::saturate_int<std::int32_t>(std::int64_t{centre.x} + nearest(t * half.x)),
                  scalars::saturate_int<std::int32_t>(std::int64_t{centre.y} + nearest(t * half.y)), colour);
  }
}

// The two surfaces every effect draws on.
template void Effect::draw(renderer::Canvas&, std::int32_t, std::int32_t, float) const;
template void Effect::draw(surface::Layer&, std::int32_t, std::int32_t, float) const;
template void disc(renderer::Canvas&, Pixel, float, Rgba);
template void disc(surface::Layer&, Pixel, float, Rgba);
template void stroke(renderer::Canvas&, Pixel, Vec, Rgba);
template void stroke(surface::Layer&, Pixel, Vec, Rgba);

}  // namespace zorv_pixel::effects
