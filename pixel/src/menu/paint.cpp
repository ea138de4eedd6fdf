/*
 * Clips rectangles and single pixels to the canvas and chooses fill, per-pixel blend or table
 * blend by the colour's alpha and the area it covers. The paint functions build on these:
 * rectangles, chamfered rectangles, checkerboard dithers, ellipses cut row by row, banded
 * gradients with dithered seams, and small character-grid sprites with a black outline. The colour
 * helpers clamp their mix amount to 0..1 before blending between two colours.
 */
#include "zorv_pixel/menu/paint.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "detail.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_pixel/font.hpp"

namespace zorv_pixel::menu::detail {

// The result is the corner pair x0,y0 and x1,y1 kept inside the canvas, and it can come out empty.
// Example: x = -3, w = 10 on a 320-wide canvas gives x0 = 0, x1 = 7.
Span clipped(const Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  return {std::max<std::int64_t>(x, 0), std::max<std::int64_t>(y, 0),
          std::min<std::int64_t>(x + w, static_cast<std::int64_t>(canvas.width())),
          std::min<std::int64_t>(y + h, static_cast<std::int64_t>(canvas.height()))};
}

// Fully transparent colours and rectangles clipped to nothing change no pixel.
void cover(Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, Rgba colour) {
  if (colour.a == 0) return;
  const Span s = clipped(canvas, x, y, w, h);
  if (s.empty()) return;
  const auto cx = static_cast<std::int32_t>(s.x0), cy = static_cast<std::int32_t>(s.y0);
  const auto cw = static_cast<std::uint32_t>(s.x1 - s.x0), ch = static_cast<std::uint32_t>(s.y1 - s.y0);
  // An opaque colour is written straight over the pixels, so no blending is done.
  if (colour.a == 255) {
    canvas.fill_rect(cx, cy, cw, ch, colour);
  } else if (std::uint64_t{cw} * ch < 256) {
    // Too few pixels to pay for the rectangle blend's lookup table; the
    // pixel blend computes the same bytes.
    for (std::uint32_t j = 0; j < ch; ++j) {
      for (std::uint32_t i = 0; i < cw; ++i) {
        canvas.blend(cx + static_cast<std::int32_t>(i), cy + static_cast<std::int32_t>(j), colour);
      }
    }
  } else {
    canvas.blend_rect(cx, cy, cw, ch, colour);
  }
}

// Pixels off the canvas are dropped without error, so callers may plot freely past the edges.
void plot(Canvas& canvas, std::int64_t x, std::int64_t y, Rgba colour) {
  if (x < 0 || y < 0 || x >= static_cast<std::int64_t>(canvas.width()) ||
      y >= static_cast<std::int64_t>(canvas.height())) {
    return;
  }
  const auto px = static_cast<std::int32_t>(x), py = static_cast<std::int32_t>(y);
  if (colour.a == 255) {
    canvas.put(px, py, colour);
  } else if (colour.a > 0) {
    canvas.blend(px, py, colour);
  }
}

// Clamps to 0..1. Because fmax returns its other argument when one is NaN, a NaN input gives 0.
float unit(float t) { return std::fmin(std::fmax(t, 0.0f), 1.0f); }

std::int32_t text_w(std::string_view text) { return font::text_width(text, 1); }

void outlined(Canvas& canvas, Point at, std::string_view text, Rgba fill, std::int32_t scale) {
  font::draw_outlined(canvas, at, text, scale, fill, BLACK);
}

// Rounds, then saturates into int32 and clamps into a byte, so 300.4 gives 255 and -2 gives 0.
std::uint8_t channel(float v) {
  return static_cast<std::uint8_t>(scalars::clamp(scalars::saturate<std::int32_t>(scalars::round(v)), 0, 255));
}

}  // namespace zorv_pixel::menu::detail

namespace zorv_pixel::menu::paint {

namespace {

using detail::BLACK;
using detail::clipped;
using detail::cover;
using detail::plot;
using detail::unit;

// Products of two squared 32-bit radii need more than 64 bits.
__extension__ typedef unsigned __int128 Wide;

// The long double square root is only an estimate; the two loops correct it to the largest s with
// s*s <= v. For v = 24 the estimate 4.89 becomes 4.
std::uint64_t isqrt(std::uint64_t v) {
  auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(v)));
  while (s > 0 && s * s > v) --s;
  while ((s + 1) * (s + 1) <= v) ++s;
  return s;
}

// The gradient's colour at t over all four channels.
Rgba along(Rgba top, Rgba bottom, float t) {
  return {color::mix_channel(top.r, bottom.r, t), color::mix_channel(top.g, bottom.g, t),
          color::mix_channel(top.b, bottom.b, t), color::mix_channel(top.a, bottom.a, t)};
}

// A 7 by 7 grid in which '#' is inked and '.' matches no palette entry, so it stays empty.
constexpr std::array<std::string_view, 7> STAR_ROWS{
    "...#...", "..###..", "#######", ".#####.", "..###..", ".##.##.", ".#...#.",
};

}  // namespace

void blend_rect(Canvas& canvas, Rect rect, Rgba colour) {
  if (rect.w <= 0 || rect.h <= 0 || colour.a == 0) return;
  cover(canvas, rect.x, rect.y, rect.w, rect.h, colour);
}

// Goes through the same path as blend_rect, so a translucent colour is blended here too.
void fill(Canvas& canvas, Rect rect, Rgba colour) { blend_rect(canvas, rect, colour); }

// Fills the rectangle except its four corner pixels: a full-height middle block plus side columns
// that are one pixel shorter at each end. Example: 5 by 4 gives a 3 by 4 middle and two 1 by 2
// sides. When h <= 2 only the middle block is drawn.
void chamfer(Canvas& canvas, Rect rect, Rgba colour) {
  const std::int64_t x = rect.x, y = rect.y, w = rect.w, h = rect.h;
  if (colour.a == 0) return;
  if (w - 2 > 0 && h > 0) cover(canvas, x + 1, y, w - 2, h, colour);
  if (w > 0 && h - 2 > 0) {
    cover(canvas, x, y + 1, 1, h - 2, colour);
    // A one-pixel-wide rectangle's two side columns are the same column.
    if (w > 1) cover(canvas, x + w - 1, y + 1, 1, h - 2, colour);
  }
}

// Paints a checkerboard in which only pixels with x + y + phase even are touched, so phase 0 and
// phase 1 cover opposite halves.
void dither(Canvas& canvas, Rect rect, Rgba colour, std::int32_t phase) {
  if (rect.w <= 0 || rect.h <= 0 || colour.a == 0) return;
  const detail::Span s = clipped(canvas, rect.x, rect.y, rect.w, rect.h);
  if (s.empty()) return;
  // Many translucent pixels blend faster through a table of the colour.
  std::optional<renderer::BlendTable> table;
  // The table is used only for translucent colours over at least 1024 clipped pixels; opaque or
  // smaller areas go through plot.
  if (colour.a < 255 && (s.x1 - s.x0) * (s.y1 - s.y0) >= 1024) table.emplace(colour);
  std::uint8_t* bytes = canvas.bytes_mut().data();
  const auto width = static_cast<std::int64_t>(canvas.width());
  for (std::int64_t y = s.y0; y < s.y1; ++y) {
    // The first column of the row whose x + y + phase is even.
    const std::int64_t first = s.x0 + ((s.x0 + y + phase) & 1);
    for (std::int64_t x = first; x < s.x1; x += 2) {
      if (table) {
        // Addresses the pixel as 4 bytes at 4 * (y * width + x), the layout this raw pointer
        // access relies on.
        table->apply(bytes + 4 * (y * width + x));
      } else {
        plot(canvas, x, y, colour);
      }
    }
  }
}

// Each row from -ry to ry, cut to the canvas height, becomes one horizontal span. Example rx = 9,
// ry = 2: row 0 has half width 9 (19 pixels); rows ±1 get isqrt(81 * 3 / 4) = isqrt(60) = 7 (15
// pixels); rows ±2 get 0 (one pixel).
void ellipse(Canvas& canvas, Point centre, std::pair<std::int32_t, std::int32_t> radii, Rgba colour) {
  const auto [rx, ry] = radii;
  if (rx < 0 || ry < 0 || colour.a == 0) return;
  const std::int64_t cx = centre.x, cy = centre.y;
  const std::int64_t dy0 = std::max<std::int64_t>(-ry, -cy);
  const std::int64_t dy1 = std::min<std::int64_t>(ry, static_cast<std::int64_t>(canvas.height()) - 1 - cy);
  const auto rx2 = static_cast<std::uint64_t>(rx) * static_cast<std::uint64_t>(rx);
  const auto ry2 = static_cast<std::uint64_t>(ry) * static_cast<std::uint64_t>(ry);
  for (std::int64_t dy = dy0; dy <= dy1; ++dy) {
    // The row's half width: the largest dx with ry^2 dx^2 <= rx^2 (ry^2 - dy^2).
    std::int64_t half = rx;
    // With ry = 0 the ellipse is one row of half width rx, and this branch is skipped to avoid
    // dividing by ry2 = 0.
    if (ry > 0) {
      const auto rest = ry2 - static_cast<std::uint64_t>(dy * dy);
      // The product is formed in 128 bits because rx^2 times (ry^2 - dy^2) can pass 64 bits for
      // large radii. It is divided by ry2 before the square root is taken, so the half width
      // rounds down.
      const Wide rhs = static_cast<Wide>(rx2) * rest;
      half = std::min<std::int64_t>(static_cast<std::int64_t>(isqrt(static_cast<std::uint64_t>(rhs / ry2))), rx);
    }
    cover(canvas, cx - half, cy + dy, 2 * half + 1, 1, colour);
  }
}

void disc(Canvas& canvas, Point centre, std::int32_t radius, Rgba colour) {
  ellipse(canvas, centre, {radius, radius}, colour);
}

// Splits the rectangle into n bands, each coloured at its band centre; steps below 2 give one band
// at the midpoint colour. Rows write through put and fill_rect, the calls cover and plot use only
// for opaque colours.
void gradient(Canvas& canvas, Rect rect, Rgba top, Rgba bottom, std::int32_t steps) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const std::int32_t n = steps < 2 ? 1 : steps;
  const auto nf = static_cast<float>(n);
  const detail::Span s = clipped(canvas, rect.x, rect.y, rect.w, rect.h);
  if (s.empty()) return;
  const auto cw = static_cast<std::uint32_t>(s.x1 - s.x0);
  for (std::int64_t row = s.y0; row < s.y1; ++row) {
    const std::int64_t i = row - rect.y;
    // Example: h = 80, n = 8. Row i = 10 gives d = 1.05 and row 11 gives 1.15, so both are seam
    // rows of band 1. Row 12 gives 1.25 and is plain.
    const float d = (static_cast<float>(i) + 0.5f) / static_cast<float>(rect.h) * nf;
    const std::int32_t f = scalars::clamp(scalars::saturate<std::int32_t>(std::floor(d)), 0, n - 1);
    const auto ff = static_cast<float>(f);
    const Rgba band = along(top, bottom, std::fmin(1.0f, (ff + 0.5f) / nf));
    const auto y = static_cast<std::int32_t>(row);
    if (f >= 1 && d - ff < 0.22f) {
      // A seam row: the band where i + j is odd, the band above where even.
      const Rgba above = along(top, bottom, unit((ff - 0.5f) / nf));
      for (std::int64_t x = s.x0; x < s.x1; ++x) {
        // i and j are measured from the rectangle's own corner, not the clipped one, so the seam
        // checkerboard does not shift when the rectangle is partly off the canvas.
        const std::int64_t j = x - rect.x;
        canvas.put(static_cast<std::int32_t>(x), y, ((i + j) & 1) != 0 ? band : above);
      }
    } else {
      canvas.fill_rect(static_cast<std::int32_t>(s.x0), y, cw, 1, band);
    }
  }
}

// The grid is as wide as its longest row. Characters not in the palette count as empty, and for a
// symbol listed more than once the first palette entry wins.
void sprite_outlined(Canvas& canvas, std::span<const std::string_view> rows, std::span<const Ink> palette,
                     Point at) {
  std::int64_t width = 0;
  for (const auto row : rows) width = std::max<std::int64_t>(width, static_cast<std::int64_t>(row.size()));
  const auto height = static_cast<std::int64_t>(rows.size());
  const auto ink = [&](std::int64_t r, std::int64_t c) -> const Ink* {
    if (r < 0 || c < 0 || r >= height) return nullptr;
    const std::string_view row = rows[static_cast<std::size_t>(r)];
    if (c >= static_cast<std::int64_t>(row.size())) return nullptr;
    for (const Ink& i : palette) {
      if (i.symbol == row[static_cast<std::size_t>(c)]) return &i;
    }
    return nullptr;
  };
  // The outline pass also walks a one-cell border around the grid. Every empty cell with an inked
  // cell directly beside it turns black; diagonal neighbours do not count, so outer corners stay
  // open.
  for (std::int64_t r = -1; r <= height; ++r) {
    for (std::int64_t c = -1; c <= width; ++c) {
      if (ink(r, c) != nullptr) continue;
      if (ink(r, c + 1) || ink(r + 1, c) || ink(r, c - 1) || ink(r - 1, c)) plot(canvas, at.x + c, at.y + r, BLACK);
    }
  }
  for (std::int64_t r = 0; r < height; ++r) {
    for (std::int64_t c = 0; c < width; ++c) {
      if (const Ink* i = ink(r, c)) plot(canvas, at.x + c, at.y + r, i->colour);
    }
  }
}

// The offset of 3 puts the grid's middle cell (3,3) on the centre point.
void star(Canvas& canvas, Point centre, Rgba colour) {
  const Ink palette[] = {{'#', colour}};
  sprite_outlined(canvas, STAR_ROWS, palette, {centre.x - 3, centre.y - 3});
}

Rgba mix(Rgba a, Rgba b, float t) { return along(a, b, unit(t)); }

// Alpha is mixed toward 255 as well, so lightening a translucent colour also makes it more opaque.
Rgba lighten(Rgba colour, float t) { return along(colour, Rgba{255, 255, 255, 255}, unit(t)); }

Rgba darken(Rgba colour, float t) { return along(colour, Rgba{0, 0, 0, 255}, unit(t)); }

// Smoothstep, 3u^2 - 2u^3: 0.5 maps to 0.5 and 0.25 to 0.15625.
float ease(float x) {
  const float u = unit(x);
  return u * u * (3.0f - 2.0f * u);
}

// Maps low..high onto 0..1 and clamps outside it: window(5, 4, 8) is 0.25.
float window(float value, float low, float high) { return unit((value - low) / (high - low)); }

}  // namespace zorv_pixel::menu::paint
