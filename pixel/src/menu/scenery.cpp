/*
 * Paints an animated landscape into a rectangle, picked from the LOOKS table. The scenery function
 * builds one Frame holding the clipping Area, the look, the time t, the scale s and the horizon
 * row. It then paints back to front: the sky gradient, the sky painter for the look's kind, two
 * ridge layers, the foreground objects, and finally the ground with its bricks and grass tufts.
 * Every position comes from t, s and hash_unit of seeded integers, so equal arguments always give
 * the same picture. Area keeps landscape writes inside the rectangle, while sky_ellipse clips to
 * the canvas only.
 */
#include "zorv_pixel/menu/scenery.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "detail.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace zorv_pixel::menu::scenery {

namespace {

using paint::darken;
using paint::lighten;
using paint::mix;

// Multiplier used by seed_of and by the ridge's per-cell hashes so that consecutive integers land
// far apart before hash_unit mixes them.
constexpr std::uint32_t GOLDEN = 0x9E3779B1u;

// Sky chooses which sky painter scenery calls; Object chooses what objects draws along the
// horizon, with None drawing nothing.
enum class Sky : std::uint8_t { Day, Night, Dusk, Ember };
enum class Object : std::uint8_t { Pine, SnowPine, Cactus, Crag, Palm, None };

// One landscape: its seven colours and its three choices.
struct Look {
  // Colours used by the painters: the sky gradient ends, the far ridge tint, the foreground
  // objects, the grass tufts, the ground band and the soil below it.
  Rgba sky_top, sky_bottom, far, object, accent, ground, soil;
  Sky sky;
  bool linear_ridge;  // the far ridge's shape
  Object object_kind;
  Rgba crag_edge;  // crags only
};

constexpr Rgba rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }

// Indexed by landscape number; scenery clamps out-of-range numbers to the last entry.
constexpr std::array<Look, LANDSCAPE_COUNT> LOOKS{{
    // Grass
    {rgb(92, 148, 252), rgb(196, 228, 255), rgb(120, 168, 200), rgb(44, 120, 72), rgb(128, 208, 88),
     rgb(96, 168, 72), rgb(92, 66, 48), Sky::Day, false, Object::Pine, {}},
    // Night peaks
    {rgb(12, 10, 44), rgb(74, 76, 156), rgb(52, 60, 132), rgb(28, 36, 88), rgb(170, 200, 255),
     rgb(140, 168, 232), rgb(44, 48, 76), Sky::Night, true, Object::SnowPine, {}},
    // Desert
    {rgb(255, 140, 90), rgb(255, 218, 144), rgb(232, 156, 104), rgb(60, 140, 72), rgb(255, 220, 144),
     rgb(246, 196, 120), rgb(196, 130, 80), Sky::Dusk, false, Object::Cactus, {}},
    // Castle
    {rgb(28, 8, 20), rgb(132, 32, 20), rgb(72, 24, 28), rgb(36, 20, 24), rgb(255, 120, 60),
     rgb(214, 92, 44), rgb(44, 32, 36), Sky::Ember, true, Object::Crag, rgb(255, 120, 60)},
    // Snow
    {rgb(120, 164, 224), rgb(224, 240, 255), rgb(168, 200, 232), rgb(44, 96, 104), rgb(240, 248, 255),
     rgb(240, 248, 255), rgb(88, 112, 160), Sky::Day, true, Object::SnowPine, {}},
    // Beach
    {rgb(48, 176, 240), rgb(184, 240, 255), rgb(72, 192, 208), rgb(40, 136, 72), rgb(255, 240, 176),
     rgb(244, 224, 160), rgb(184, 144, 88), Sky::Day, false, Object::Palm, {}},
    // Haunted
    {rgb(16, 12, 36), rgb(72, 56, 104), rgb(48, 40, 72), rgb(28, 22, 44), rgb(160, 255, 192),
     rgb(88, 120, 104), rgb(52, 44, 68), Sky::Night, false, Object::Crag, rgb(160, 255, 192)},
    // Jungle
    {rgb(32, 104, 80), rgb(152, 216, 144), rgb(48, 136, 88), rgb(12, 72, 32), rgb(112, 224, 80),
     rgb(56, 152, 64), rgb(76, 56, 36), Sky::Day, false, Object::Pine, {}},
    // Factory
    {rgb(20, 16, 44), rgb(92, 48, 112), rgb(52, 44, 88), rgb(28, 28, 52), rgb(255, 200, 64),
     rgb(220, 150, 40), rgb(60, 64, 84), Sky::Night, false, Object::Crag, rgb(255, 200, 64)},
    // Space
    {rgb(4, 2, 20), rgb(36, 28, 88), rgb(56, 56, 112), rgb(32, 36, 68), rgb(176, 192, 255),
     rgb(150, 170, 200), rgb(40, 40, 58), Sky::Night, true, Object::None, {}},
}};

// Index of the fourth look; ground adds its animated lava row only for this landscape.
constexpr std::uint8_t CASTLE = 3;

// Both clamp to the int32 range through scalars::saturate, nearest rounding first, so huge t or s
// values still give bounded coordinates for the int64 arithmetic that follows.
std::int64_t trunc(float v) { return scalars::saturate<std::int32_t>(v); }
std::int64_t nearest(float v) { return scalars::saturate<std::int32_t>(std::round(v)); }
// Converting k to 32 bits wraps negatives, and the multiply wraps modulo 2^32, so every index,
// even a negative object slot, has a fixed seed.
std::uint32_t seed_of(std::int64_t k) { return static_cast<std::uint32_t>(k) * GOLDEN; }

// The target rectangle: every write of the landscape proper is kept inside
// it (and the canvas).
struct Area {
  Canvas& canvas;
  std::int64_t x0, y0, x1, y1;

  // The far edges are computed in int64, so x + w cannot overflow even for rectangles near the
  // int32 limit.
  Area(Canvas& c, Rect r) : canvas(c), x0(r.x), y0(r.y), x1(std::int64_t{r.x} + r.w), y1(std::int64_t{r.y} + r.h) {}

  // [x, x + w) x [y, y + h) inside the rectangle.
  void rect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, Rgba colour) const {
    // Intersects with the half-open bounds; nothing is drawn when the overlap is empty or w or h
    // is not positive, e.g. rect(-3, 5, 10, 2) with x0 = 0 covers columns 0 to 6.
    const std::int64_t l = std::max(x, x0), t = std::max(y, y0);
    const std::int64_t r = std::min(x + w, x1), b = std::min(y + h, y1);
    if (l < r && t < b) detail::cover(canvas, l, t, r - l, b - t, colour);
  }
  void put(std::int64_t x, std::int64_t y, Rgba colour) const { rect(x, y, 1, 1, colour); }
  // Columns a..b inclusive of one row.
  void row(std::int64_t y, std::int64_t a, std::int64_t b, Rgba colour) const { rect(a, y, b - a + 1, 1, colour); }
  // Rows a..b inclusive of one column.
  void column(std::int64_t x, std::int64_t a, std::int64_t b, Rgba colour) const { rect(x, a, 1, b - a + 1, colour); }
};

// An ellipse of the sky, clipped to the canvas only.
void sky_ellipse(Canvas& canvas, std::int64_t cx, std::int64_t cy, std::int64_t rx, std::int64_t ry, Rgba colour) {
  paint::ellipse(canvas, {static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)},
                 {static_cast<std::int32_t>(rx), static_cast<std::int32_t>(ry)}, colour);
}

// What every part of one painting shares.
struct Frame {
  // Built once per scenery call and passed by reference to each painter; t is seconds driving all
  // motion and s multiplies sizes and distances.
  Area area;
  const Look& look;
  float t;
  float s;
  std::int64_t x, y, w, h;
  std::int64_t sky_height;  // rows of sky
  std::int64_t horizon;     // the first row of ground
};

void day_sky(Canvas& canvas, const Frame& f) {
  // The sun sits four fifths across and a fifth down, radius 10·s but at least 2, with a
  // translucent halo 3 wider and a paler core offset up and left at half the radius.
  const std::int64_t sx = f.x + (4 * f.w) / 5, sy = f.y + trunc(0.2f * static_cast<float>(f.h));
  const std::int64_t r = std::max<std::int64_t>(trunc(10.0f * f.s), 2);
  sky_ellipse(canvas, sx, sy, r + 3, r + 3, {255, 240, 144, 70});
  sky_ellipse(canvas, sx, sy, r, r, rgb(255, 232, 96));
  sky_ellipse(canvas, sx - 1, sy - 1, r >> 1, r >> 1, rgb(255, 250, 192));

  // Three clouds drifting left at 3, 4.5 and 6 pixels a second over a strip
  // 80 pixels wider than the rectangle.
  constexpr std::int64_t SIZES[] = {7, 5, 8};
  // Cloud x wraps over [x - 40, x + w + 40), so a cloud leaves fully past the left edge before
  // reappearing at the right; rem_euclid keeps the position non-negative as drift grows without
  // bound.
  const std::int64_t period = f.w + 80;
  for (std::int64_t k = 0; k < 3; ++k) {
    const std::uint32_t seed = seed_of(k);
    const std::int64_t drift = trunc((1.5f * static_cast<float>(k) + 3.0f) * f.t);
    const std::int64_t start = trunc(hash_unit(seed ^ 0x9D9AF417u) * static_cast<float>(period));
    const std::int64_t cx = f.x - 40 + scalars::rem_euclid(start - drift, period);
    // Each cloud keeps a fixed height between 12 and 38 scaled rows below the top, chosen by its
    // seed.
    const std::int64_t cy = f.y + trunc((hash_unit(seed ^ 0x2386BE82u) * 26.0f + 12.0f) * f.s);
    const std::int64_t big = std::max<std::int64_t>(trunc(static_cast<float>(SIZES[k]) * f.s), 2);
    // A main puff plus two flatter side puffs two thirds of its radius away: for big 7, side is 4,
    // the main puff's vertical radius 4 and the sides' 3.
    const std::int64_t side = (2 * big) / 3;
    const struct {
      std::int64_t x, y, rx, ry;
    } puffs[] = {{cx, cy, big, (big >> 1) + 1}, {cx - side, cy + 1, side, big / 3 + 1}, {cx + side, cy + 1, side, big / 3 + 1}};
    for (const auto& p : puffs) {
      // Only horizontal overlap is tested; puffs wholly left or right of the rectangle are
      // skipped.
      if (p.x + p.rx < f.x || p.x - p.rx > f.x + f.w - 1) continue;
      sky_ellipse(canvas, p.x, p.y, p.rx, p.ry, rgb(248, 248, 255));
    }
  }
}

void night_sky(Canvas& canvas, const Frame& f) {
  // Twenty-eight stars at seeded spots in the top 80 percent of the sky; each twinkles on its own
  // phase, hidden while the sine is at or below -0.4 and gaining two dim side pixels above 0.85.
  for (std::int64_t i = 0; i < 28; ++i) {
    const std::uint32_t seed = seed_of(i);
    const std::int64_t sx = f.x + trunc(hash_unit(seed ^ 0xFC579AC7u) * static_cast<float>(f.w));
    const std::int64_t sy = f.y + trunc(hash_unit(seed ^ 0x82436532u) * static_cast<float>(f.sky_height) * 0.8f);
    const float q = std::sin(hash_unit(seed ^ 0x082F2F9Du) * 6.0f + 2.0f * f.t);
    if (q > -0.4f) detail::plot(canvas, sx, sy, rgb(255, 255, 224));
    if (q > 0.85f) {
      detail::plot(canvas, sx - 1, sy, rgb(176, 176, 208));
      detail::plot(canvas, sx + 1, sy, rgb(176, 176, 208));
    }
  }
  // The moon sits three quarters across and a fifth down, radius 9·s but at least 2, with a
  // translucent halo 2 wider.
  const std::int64_t mx = f.x + (3 * f.w) / 4, my = f.y + trunc(0.2f * static_cast<float>(f.h));
  const std::int64_t r = std::max<std::int64_t>(trunc(9.0f * f.s), 2);
  sky_ellipse(canvas, mx, my, r + 2, r + 2, {192, 200, 255, 60});
  sky_ellipse(canvas, mx, my, r, r, rgb(240, 240, 224));
  // A darker disc bites the moon down to a crescent.
  sky_ellipse(canvas, mx + r / 3 + 1, my - 1, (4 * r) / 5, (4 * r) / 5, rgb(44, 46, 112));
}

void dusk_sky(Canvas& canvas, const Frame& f) {
  // A large sun, radius 16·s but at least 3, centred 6·s rows above the horizon so the ridges
  // drawn later hide its lower part.
  const std::int64_t sx = f.x + f.w / 3, sy = f.horizon - trunc(6.0f * f.s);
  const std::int64_t r = std::max<std::int64_t>(trunc(16.0f * f.s), 3);
  sky_ellipse(canvas, sx, sy, r + 5, r + 5, {255, 240, 176, 60});
  sky_ellipse(canvas, sx, sy, r, r, rgb(255, 240, 160));
  const std::int64_t rows = trunc(14.0f * f.s);
  // Dithers the 14·s rows above the horizon with every other pixel; the start column alternates
  // with the parity of x + row, e.g. with x = 0 row 100 starts at column 0 and row 101 at column
  // 1.
  for (std::int64_t row = f.horizon - rows; row < f.horizon; ++row) {
    for (std::int64_t col = f.x + ((f.x + row) & 1); col < f.x + f.w; col += 2) f.area.put(col, row, rgb(255, 176, 112));
  }
}

void ember_sky(Canvas& canvas, const Frame& f) {
  const std::int64_t gx = f.x + f.w / 2;
  const std::int64_t r = std::max<std::int64_t>(trunc(40.0f * f.s), 6);
  // Two translucent ellipses centred on the horizon, the outer twice as wide as it is tall, form a
  // glow behind the ridges.
  sky_ellipse(canvas, gx, f.horizon, 2 * r, r, {255, 80, 32, 60});
  sky_ellipse(canvas, gx, f.horizon, r, r >> 1, {255, 144, 48, 80});
  for (std::int64_t i = 0; i < 18; ++i) {
    // Each of the 18 embers blinks by its own phase, drawn only while sin(i + 9t) is above -0.5.
    if (!(std::sin(static_cast<float>(i) + 9.0f * f.t) > -0.5f)) continue;
    const std::uint32_t seed = seed_of(i);
    // Climbs at a seeded 6 to 16 pixels a second from a seeded start; the remainder by sky_height
    // makes each ember rise from the horizon to the top of the sky and restart.
    const float climb = (10.0f * hash_unit(seed ^ 0x378D82F5u) + 6.0f) * f.t + 200.0f * hash_unit(seed ^ 0xBD794D60u);
    const float rise = scalars::rem_euclid(climb, static_cast<float>(f.sky_height));
    // The ember sways up to 4 pixels around a seeded column, the sway depending on its height and
    // on time.
    const std::int64_t ex =
        f.x + trunc(std::sin(rise * 0.2f + 3.0f * f.t) * 4.0f + hash_unit(seed ^ 0x436517CBu) * static_cast<float>(f.w));
    detail::plot(canvas, ex, f.horizon - trunc(rise), rgb(255, 160, 64));
  }
}

void cactus(const Area& area, std::int64_t bx, std::int64_t base, std::int64_t size, Rgba colour) {
  // The trunk is 2 wide and k tall with k = max(size, 5) / 2 + 2; for size 10, k is 7, the left
  // arm leaves at base - 4 and the right at base - 3, each rising 4 rows at 3 pixels out.
  const std::int64_t k = (std::max<std::int64_t>(size, 5) >> 1) + 2;
  area.rect(bx, base - k, 2, k, colour);
  const std::int64_t left = base - (2 * k) / 3;
  area.row(left, bx - 3, bx - 1, colour);
  area.column(bx - 3, left - 3, left, colour);
  const std::int64_t right = base - (k >> 1);
  area.row(right, bx + 2, bx + 4, colour);
  area.column(bx + 4, right - 3, right, colour);
  // A lighter stripe on the trunk's left column, drawn last so it stays on top.
  area.column(bx, base - k, base - 1, lighten(colour, 0.2f));
}

void pine_in(const Area& area, std::int64_t bx, std::int64_t by, std::int64_t n, Rgba colour, bool snow) {
  // The trunk is n / 8 rows tall, at least 1, in the darkened colour; the n canopy rows sit above
  // it.
  const std::int64_t trunk = std::max<std::int64_t>(n / 8, 1);
  area.column(bx, by - trunk, by - 1, darken(colour, 0.5f));
  const Rgba lit = lighten(colour, 0.2f);
  for (std::int64_t j = 0; j < n; ++j) {
    const std::int64_t row = by - trunk - n + j;
    // Half-width grows as 2j / 5, so the canopy widens downward: for n = 10 the top row is 3
    // pixels wide and the bottom 9.
    const std::int64_t q = (2 * j) / 5;
    area.row(row, bx - q - 1, bx + q + 1, colour);
    area.put(bx - q - 1, row, lit);
    // Snow caps rows j up to n / 4, inset by a pixel each side so the lit left pixel and the right
    // edge stay green.
    if (snow && j <= (n >> 2)) area.row(row, bx - q, bx + q, rgb(255, 255, 255));
  }
}

void crag_in(const Area& area, std::int64_t bx, std::int64_t by, std::int64_t n, Rgba body, Rgba edge) {
  for (std::int64_t i = 0; i < n; ++i) {
    const std::int64_t row = by - n + i;
    // Half-width (n - i) / 3 is largest at the top row: for n = 9 the top row spans 9 pixels and
    // the bottom 3, with the edge colour on each row's left pixel.
    const std::int64_t m = (n - i) / 3;
    area.row(row, bx - m - 1, bx + m + 1, body);
    area.put(bx - m - 1, row, edge);
  }
}

// The foreground row, scrolling left at 14 pixels a second.
void objects(const Frame& f) {
  const Look& look = f.look;
  if (look.object_kind == Object::None) return;
  // Objects sit in slots 22·s wide, at least 6; slot m is drawn at m·slot plus a seeded jitter of
  // up to 0.6 slot, minus 14t.
  const float slot = std::fmax(22.0f * f.s, 6.0f);
  const std::int64_t first = scalars::saturate<std::int32_t>(std::floor(14.0f * f.t / slot));
  const std::int64_t last = first + trunc(static_cast<float>(f.w) / slot) + 2;
  // Starting one slot before the first scrolled slot and ending two past the last one that fits
  // keeps the rectangle covered, including jittered objects straddling the edges.
  for (std::int64_t m = first - 1; m <= last; ++m) {
    const std::uint32_t seed = seed_of(m);
    const std::int64_t bx =
        f.x + trunc(slot * hash_unit(seed ^ 0xC121B299u) * 0.6f + static_cast<float>(m) * slot - 14.0f * f.t);
    // Seeded by slot, so each object keeps its size of 10 to 24 scaled pixels, at least 3, and its
    // chance value as it scrolls.
    const std::int64_t size = trunc(std::fmax((hash_unit(seed ^ 0x470D7D04u) * 14.0f + 10.0f) * f.s, 3.0f));
    const float chance = hash_unit(seed ^ 0xCCF9476Fu);
    switch (look.object_kind) {
      case Object::Pine: pine_in(f.area, bx, f.horizon, size, look.object, false); break;
      // Snow pines are 4 rows taller; palms are drawn as half-height pines in 60 percent of slots,
      // cacti in 55 percent.
      case Object::SnowPine: pine_in(f.area, bx, f.horizon, size + 4, look.object, true); break;
      case Object::Palm:
        if (chance > 0.4f) pine_in(f.area, bx, f.horizon, size / 2 + 4, look.object, false);
        break;
      case Object::Cactus:
        if (chance > 0.45f) cactus(f.area, bx, f.horizon, size, look.object);
        break;
      case Object::Crag: crag_in(f.area, bx, f.horizon, size, look.object, look.crag_edge); break;
      case Object::None: break;
    }
  }
}

// Mortar lines of a running-bond brick pattern scrolling left at 30 pixels
// a second, odd bands offset by half a brick.
void bricks(const Frame& f, std::int64_t first_row) {
  // Bricks are 12·s long, at least 4, and bands half that tall; with s = 1 and t = 1 the scroll is
  // 30 mod 12, so 6.
  const std::int64_t b = std::max<std::int64_t>(trunc(12.0f * f.s), 4);
  const std::int64_t band = b >> 1;
  const std::int64_t scroll = scalars::rem_euclid(trunc(30.0f * f.t), b);
  const Rgba mortar = lighten(f.look.soil, 0.12f);
  for (std::int64_t n = 0, top = first_row; top < f.y + f.h; ++n, top += band) {
    const std::int64_t shift = scroll + ((n & 1) != 0 ? band : 0);
    // Each band draws its top mortar line up to one pixel short of the next brick, whose edge
    // column fills that pixel.
    for (std::int64_t edge = f.x - shift; edge < f.x + f.w; edge += b) {
      f.area.row(top, edge, edge + b - 2, mortar);
      f.area.column(edge, top, top + band - 1, mortar);
    }
  }
}

void ground(const Frame& f, std::uint8_t landscape) {
  const Look& look = f.look;
  // The grass band is 3·s rows, at least 1, on top of soil filling the ground; a darker line
  // follows and bricks start two rows further down, leaving one soil row in between.
  const std::int64_t g = std::max<std::int64_t>(trunc(3.0f * f.s), 1);
  const std::int64_t y_end = f.y + f.h;
  f.area.rect(f.x, f.horizon, f.w, y_end - f.horizon, look.soil);
  f.area.rect(f.x, f.horizon, f.w, g, look.ground);
  f.area.rect(f.x, f.horizon + g, f.w, 1, darken(look.ground, 0.45f));
  bricks(f, f.horizon + g + 2);

  // On the castle that soil row becomes lava whose hot stretches, where the sine exceeds 0.3, move
  // with 20t.
  if (landscape == CASTLE) {
    const std::int64_t flow = trunc(20.0f * f.t);
    for (std::int64_t i = 0; i < f.w; ++i) {
      const bool hot = std::sin(static_cast<float>(i + flow) * 0.35f) > 0.3f;
      f.area.put(f.x + i, f.horizon + g + 1, hot ? rgb(255, 200, 80) : rgb(255, 120, 48));
    }
  }

  // Tufts of grass standing on the ground line, moving left at 36 pixels a
  // second.
  const std::int64_t d = std::max<std::int64_t>(trunc(9.0f * f.s), 3);
  const std::int64_t scroll = trunc(36.0f * f.t);
  for (std::int64_t k = scroll / d - 1; k <= scroll / d + f.w / d + 1; ++k) {
    const std::int64_t e =
        f.x - scroll + k * d + trunc(hash_unit(seed_of(k) ^ 0x72C36B23u) * static_cast<float>(d));
    // Each tuft is two columns, g rows tall and then g / 2 + 1 rows tall.
    f.area.column(e, f.horizon - g, f.horizon - 1, look.accent);
    f.area.column(e + 1, f.horizon - (g >> 1) - 1, f.horizon - 1, look.accent);
  }
}

}  // namespace

// Mixes the bits with shifts and a multiply, then keeps the low 16 bits over 65535, so results lie
// in [0, 1] with both ends reachable.
float hash_unit(std::uint32_t v) {
  v ^= v >> 15;
  v *= 0x2C1B3C6Du;
  v ^= v >> 12;
  return static_cast<float>(v & 0xFFFFu) / 65535.0f;
}

void ridge(Canvas& canvas, Rect rect, std::int32_t base, const RidgeParams& p) {
  const Area area(canvas, rect);
  const std::uint32_t salt = static_cast<std::uint32_t>(p.salt) * 0x85EBCA6Bu;
  const Rgba crest = lighten(p.colour, 0.25f);
  const Rgba shoulder = lighten(p.colour, 0.12f);
  for (std::int64_t i = 0; i < rect.w; ++i) {
    // Splits the column's position into a cell and a fraction; with period 38 and phase 0, column
    // 57 gives cell 1 at fraction 0.5.
    const float k = (static_cast<float>(i) + p.phase) / p.period;
    const float cell = std::floor(k);
    const float f = k - cell;
    // Linear ridges interpolate straight, the rest use (3 - 2f)f², which flattens at cell ends; at
    // f = 0.5 both give the midpoint.
    const float weight = p.linear ? f : (3.0f - 2.0f * f) * (f * f);
    // The cell is clamped to int32, then wrapped to 32 bits, so cells left of zero hash as large
    // unsigned values.
    const auto c = static_cast<std::uint32_t>(scalars::saturate<std::int32_t>(cell));
    const float a = hash_unit((c * GOLDEN) ^ salt);
    const float b = hash_unit(((c + 1u) * GOLDEN) ^ salt);
    // Heights of neighbouring cells come from their hashes with the salt, so different salts give
    // different ridges with the same parameters.
    const std::int64_t top = base - nearest((a + (b - a) * weight) * p.amplitude + p.offset);
    const std::int64_t x = rect.x + i;
    // The column is filled from its top down to base - 1, with a lighter crest pixel and a
    // shoulder pixel below it on alternate checkerboard pixels.
    area.column(x, top, std::int64_t{base} - 1, p.colour);
    area.put(x, top, crest);
    if (((i + top) & 1) == 0) area.put(x, top + 1, shoulder);
  }
}

void pine(Canvas& canvas, Rect rect, Point base, std::int32_t size, Rgba colour, bool snow) {
  pine_in(Area(canvas, rect), base.x, base.y, size, colour, snow);
}

void crag(Canvas& canvas, Rect rect, Point base, std::int32_t size, Rgba body, Rgba edge) {
  crag_in(Area(canvas, rect), base.x, base.y, size, body, edge);
}

void dim(Canvas& canvas, Rect rect, std::uint8_t alpha) { paint::blend_rect(canvas, rect, {0, 0, 0, alpha}); }

void scenery(Canvas& canvas, Rect rect, std::uint8_t landscape, float t, float s) {
  // An empty rectangle has nothing to paint, and its strip of cloud travel
  // could be empty.
  if (rect.w <= 0 || rect.h <= 0) return;
  // Numbers past the end reuse the last look rather than reading beyond the table.
  const std::uint8_t index = std::min<std::uint8_t>(landscape, LANDSCAPE_COUNT - 1);
  const Look& look = LOOKS[index];
  // The sky takes three quarters of the rectangle's height, and the horizon is the first row below
  // it.
  const auto sky_height = static_cast<std::int32_t>(trunc(0.75f * static_cast<float>(rect.h)));
  const Frame f{Area(canvas, rect), look, t, s, rect.x, rect.y, rect.w, rect.h, sky_height,
                std::int64_t{rect.y} + sky_height};

  paint::gradient(canvas, {rect.x, rect.y, rect.w, sky_height}, look.sky_top, look.sky_bottom, 8);
  switch (look.sky) {
    case Sky::Day: day_sky(canvas, f); break;
    case Sky::Night: night_sky(canvas, f); break;
    case Sky::Dusk: dusk_sky(canvas, f); break;
    case Sky::Ember: ember_sky(canvas, f); break;
  }

  const auto base = static_cast<std::int32_t>(f.horizon);
  // The far ridge uses the look's ridge shape and drifts at 3t, the near one is always smooth and
  // drifts at 7t plus a fixed offset, so the near layer moves faster.
  ridge(canvas, rect, base,
        {6.0f * s, 34.0f * s, std::fmax(38.0f * s, 8.0f), 3.0f * t, 1, mix(look.sky_bottom, look.far, 0.7f),
         look.linear_ridge});
  ridge(canvas, rect, base,
        {2.0f * s, 16.0f * s, std::fmax(26.0f * s, 6.0f), 7.0f * t + 90.0f, 2, darken(look.far, 0.18f), false});
  // Objects before ground, so the ground band covers anything drawn below the horizon.
  objects(f);
  ground(f, index);
}

std::uint8_t backdrop_landscape(const zorv_core::app::App& app) {
  // Outside world selection the backdrop is always landscape 0; during it, the highlighted row's
  // theme previews its landscape, with rows taken modulo 4.
  if (app.phase != zorv_core::flow::Phase::WorldSelect) return 0;
  return app.theme_for(app.menu_row % 4).landscape;
}

void menu_backdrop(Canvas& canvas, const zorv_core::app::App& app, float time) {
  scenery(canvas, {0, 0, 320, 176}, backdrop_landscape(app), time, 1.0f);
}

}  // namespace zorv_pixel::menu::scenery
