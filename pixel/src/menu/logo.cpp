/*
 * Paints the title logo and the pieces of the opening gag. The logo's letters are drawn one by one
 * in two groups, with a gold coin between them, a red Z after them and a small SUPER plate above.
 * chomp, chain, flash and shell_sprite draw the biter, its chain, a white flash and a small shell.
 * Animation comes only from each call's time argument, and nothing is kept between frames.
 * letter_jitter and speckle hash a seed or an offset through avalanche, so a letter's baseline
 * offset and the biter's speckles stay the same from frame to frame.
 */
#include "zorv_pixel/menu/logo.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "detail.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/menu/widgets.hpp"

namespace zorv_pixel::menu::logo {

namespace {

using paint::Rgba;
using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;

using detail::BLACK;
using detail::WHITE;

constexpr std::string_view FIRST = "BRAST";
constexpr std::string_view SECOND = "VY.";
constexpr std::string_view SUPER = "SUPER";

// The shared tail of both hashes.
std::uint32_t avalanche(std::uint32_t h) {
  // Xor-shift, multiply, then xor-shift again, spreading the input bits over the output so that
  // neighbouring seeds give unrelated values.
  h ^= h >> 15;
  h *= 739982445u;  // 0x2C1B3C6D
  h ^= h >> 12;
  return h;
}

// A letter group from column xs: each letter alone in the logo's grey
// gradient, off the baseline by its jitter and hopping now and then.
void letters(Canvas& canvas, std::string_view group, std::int32_t xs, std::int32_t top, std::uint32_t base,
             std::int32_t b, float time) {
  for (std::size_t k = 0; k < group.size(); ++k) {
    const std::uint32_t seed = base + static_cast<std::uint32_t>(k);
    // A letter hops one pixel while its sine is above 0.85; the seed shifts the phase, so the
    // letters hop at different moments.
    const std::int32_t hop = std::sin(0.9f * static_cast<float>(seed) + 1.3f * time) > 0.85f ? 1 : 0;
    // Letters sit 6b apart. At b = 1 the factor b/2 is 0, so the jitter only shows from scale 2.
    const Point at{xs + 6 * b * static_cast<std::int32_t>(k), top + (b / 2) * letter_jitter(seed) + hop};
    widgets::fancy_text(canvas, at, group.substr(k, 1), b, {250, 250, 252, 255}, {140, 142, 158, 255});
  }
}

// The gold coin that stands for the O, with its highlight and sparkle.
void coin(Canvas& canvas, Point o, std::int32_t b, float time) {
  // The rings, from the outside, are a black outline, a pale rim, dark gold, and bright gold
  // shifted up-left so the dark gold reads as shading on the lower right. At b = 2 the radii are
  // 7, 6, 4 and 3.
  paint::disc(canvas, o, 3 * b + 1, BLACK);
  paint::disc(canvas, o, 3 * b, {228, 228, 236, 255});
  paint::disc(canvas, o, 3 * b - 2, {214, 160, 20, 255});
  paint::disc(canvas, {o.x - 1, o.y - 1}, 3 * b - 3, {255, 220, 88, 255});
  const std::int32_t q = (3 * b - 2) / 2;
  paint::fill(canvas, {o.x - q, o.y - q, 2, 1}, {255, 255, 220, 255});
  // A plus-shaped sparkle, 5 wide and 3 tall, appears at the upper right while this sine is above
  // 0.6.
  if (std::sin(2.4f * time) > 0.6f) {
    const std::int32_t c = 3 * b / 2;
    paint::fill(canvas, {o.x + c - 2, o.y - c, 5, 1}, WHITE);
    paint::fill(canvas, {o.x + c, o.y - c - 1, 1, 1}, WHITE);
    paint::fill(canvas, {o.x + c, o.y - c + 1, 1, 1}, WHITE);
  }
}

void super_plate(Canvas& canvas, std::int32_t x1, std::int32_t top, std::int32_t b) {
  // The plate goes 8 rows above the letters at scale 1 and 16 rows from scale 2 up.
  const std::int32_t g = top - 8 * std::min(b, 2);
  const std::int32_t w = detail::text_w(SUPER);
  paint::fill(canvas, {x1 - 2, g - 1, w + 8, 11}, BLACK);
  paint::fill(canvas, {x1 - 1, g, w + 6, 9}, {32, 32, 40, 255});
  font::draw_text(canvas, {x1 + 2, g + 1}, SUPER, 1, {255, 224, 96, 255});
}

}  // namespace

std::int32_t letter_jitter(std::uint32_t seed) {
  const std::uint32_t h = avalanche((seed * 2654435761u) ^ 2842855661u);
  // The low 16 bits are mapped to -1..1. Rounding gives -1 for about the lowest quarter, +1 for
  // the highest quarter and 0 in between.
  const float v = static_cast<float>(h & 65535u) / 65535.0f * 2.0f - 1.0f;
  return scalars::saturate<std::int32_t>(std::round(v));
}

bool speckle(std::int32_t dx, std::int32_t dy) {
  const std::uint32_t seed = static_cast<std::uint32_t>(dy) * 2654435761u + static_cast<std::uint32_t>(dx) * 683129967u;
  // Keyed by the pixel's offset from the biter's centre, so the speckles move with it; about one
  // offset in eleven returns true.
  return avalanche(seed ^ 2445500225u) % 11u == 0;
}

void logo(Canvas& canvas, Point centre, std::int32_t scale, float time) {
  const std::int32_t b = std::max(scale, 1);
  const std::int32_t w1 = detail::text_w(FIRST), w2 = detail::text_w(SECOND);
  // 14b of room between the groups holds the coin, and total/2 centres the whole logo on centre.x.
  const std::int32_t total = b * w1 + 14 * b + b * w2;
  const std::int32_t x1 = centre.x - total / 2;
  const std::int32_t top = centre.y - 7 * b / 2;

  letters(canvas, FIRST, x1, top, 0, b, time);
  const std::int32_t m = x1 + b * w1 + 3 * b;
  // With radius 3b+1, the coin's outline spans from m-2 to m+6b, which is x2.
  coin(canvas, {m + 3 * b - 1, top + 3 * b + 1}, b, time);
  const std::int32_t x2 = m + 6 * b;
  // Seeds 5 to 7 follow the first group's 0 to 4, so no two letters share a seed.
  letters(canvas, SECOND, x2, top, 5, b, time);
  widgets::fancy_text(canvas, {x2 + 2 * b + b * w2, top - b}, "Z", b + 1, {255, 120, 100, 255}, {150, 10, 20, 255});
  // Painted last, so it covers any letters it overlaps.
  super_plate(canvas, x1, top, b);
}

void chain(Canvas& canvas, Point from, Point to, std::int32_t links) {
  // With no links nothing is drawn, which also keeps the division below off zero.
  if (links <= 0) return;
  const auto n = static_cast<float>(links);
  for (std::int32_t i = 0; i < links; ++i) {
    // f runs 0, 1/n, ... (n-1)/n, so a link sits on from but none sits on to.
    const float f = static_cast<float>(i) / n;
    const std::int32_t x = from.x + scalars::saturate<std::int32_t>(f * static_cast<float>(to.x - from.x));
    const std::int32_t y = from.y + scalars::saturate<std::int32_t>(f * static_cast<float>(to.y - from.y)) +
                           scalars::saturate<std::int32_t>(8.0f * std::sin(PI * f));
    paint::fill(canvas, {x - 3, y - 2, 7, 5}, BLACK);
    paint::fill(canvas, {x - 2, y - 1, 5, 3}, {150, 150, 160, 255});
    paint::fill(canvas, {x - 1, y, 3, 1}, {48, 48, 56, 255});
  }
}

void chomp(Canvas& canvas, Point centre, std::int32_t radius, float opening, std::int32_t facing) {
  const std::int32_t r = radius;
  const std::int32_t side = facing > 0 ? 1 : -1;
  // a is the mouth's half-angle in radians: 0.08 at opening 0 and 0.63 at opening 1.
  const float a = detail::unit(opening) * 0.55f + 0.08f;
  const float theta0 = facing > 0 ? 0.0f : PI;
  const auto rf = static_cast<float>(r);
  // Only the rows and columns that exist on the canvas are visited.
  const std::int64_t height = static_cast<std::int64_t>(canvas.height()), width = static_cast<std::int64_t>(canvas.width());
  // Offsets are clamped to the canvas in 64 bits. A centre at x = -5 with r = 10 starts dx at 5,
  // which is column 0.
  const auto dy0 = static_cast<std::int32_t>(std::max<std::int64_t>(-r, -std::int64_t{centre.y}));
  const auto dy1 = static_cast<std::int32_t>(std::min<std::int64_t>(r, height - 1 - centre.y));
  const auto dx0 = static_cast<std::int32_t>(std::max<std::int64_t>(-r, -std::int64_t{centre.x}));
  const auto dx1 = static_cast<std::int32_t>(std::min<std::int64_t>(r, width - 1 - centre.x));
  for (std::int32_t dy = dy0; dy <= dy1; ++dy) {
    for (std::int32_t dx = dx0; dx <= dx1; ++dx) {
      if (std::int64_t{dx} * dx + std::int64_t{dy} * dy > std::int64_t{r} * r) continue;
      // The centre is the mouth's apex whichever way the biter faces.
      if (dx == 0 && dy == 0) continue;
      const float theta = std::atan2(static_cast<float>(dy), static_cast<float>(dx));
      // Rotates the angle so the facing direction lands on PI. Facing right, a pixel straight
      // right has theta 0 and u = PI, so it always falls inside the mouth.
      const float u = scalars::rem_euclid(theta - theta0 + PI, TAU);
      if (std::fabs(u - PI) < a) continue;
      Rgba colour{16, 16, 22, 255};
      // Pixels up and to the left, weighted toward up, that lie past 0.35 of the radius get the
      // sheen.
      if ((-0.4f * static_cast<float>(dy) - 0.35f * static_cast<float>(dx)) / rf > 0.35f) {
        colour = {70, 70, 84, 255};  // the sheen on the upper left
      } else if (speckle(dx, dy)) {
        colour = {32, 32, 40, 255};
      }
      detail::plot(canvas, std::int64_t{centre.x} + dx, std::int64_t{centre.y} + dy, colour);
    }
  }

  // The eye sits a fifth of the radius toward the facing side and 45% of it above the centre; the
  // pupil is one pixel further toward that side.
  const Point eye{centre.x + side * (r / 5), centre.y - 45 * r / 100};
  paint::disc(canvas, eye, r / 4 < 2 ? 1 : r / 4, WHITE);
  paint::disc(canvas, {eye.x + side, eye.y}, r / 9 < 2 ? 1 : r / 9, BLACK);

  for (std::int32_t j = 1; j <= 5; ++j) {
    const std::int32_t k = j * r / 6;
    // k times a is the small-angle height of the mouth edge at distance k. This puts a grey tooth
    // on each lip at five points along the mouth.
    const std::int32_t v = scalars::saturate<std::int32_t>(std::round(static_cast<float>(k) * a));
    paint::fill(canvas, {centre.x + side * k, centre.y - v, 1, 1}, {126, 126, 135, 255});
    paint::fill(canvas, {centre.x + side * k, centre.y + v, 1, 1}, {126, 126, 135, 255});
  }
}

void flash(Canvas& canvas, float amount) {
  // Rejects zero, negative and NaN; amounts over 1 give full white.
  if (!(amount > 0.0f)) return;
  const auto alpha = scalars::saturate<std::uint8_t>(std::fmin(amount, 1.0f) * 255.0f);
  paint::blend_rect(canvas,
                    {0, 0, scalars::saturate_int<std::int32_t>(canvas.width()),
                     scalars::saturate_int<std::int32_t>(canvas.height())},
                    {255, 255, 255, alpha});
}

void shell_sprite(Canvas& canvas, Point centre) {
  paint::disc(canvas, centre, 6, BLACK);
  paint::disc(canvas, centre, 5, {60, 80, 220, 255});
  // A half-transparent highlight up and to the left.
  paint::disc(canvas, {centre.x - 2, centre.y - 2}, 2, {255, 255, 255, 200});
}

}  // namespace zorv_pixel::menu::logo
