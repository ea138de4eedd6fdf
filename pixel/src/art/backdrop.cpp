/*
 * Paints the scene behind play: backdrop() picks a BackdropStyle from the current look or the
 * world number and grades its colours for the time of day. It also derives a BackdropFrame (pixel
 * unit, horizon row, horizontal scroll) from the canvas size and camera. It then fills the sky
 * with a sheet colour or a dithered six-band gradient, draws the sky objects chosen by the style's
 * kind, and lays ground either from a landscape sheet or from terrain(), whose per-kind height
 * functions feed three_layers. The style's kind is the shared switch key of sky_objects and
 * terrain, so a style's sky and ground always match.
 */
#include "zorv_pixel/art/backdrop.hpp"

#include <cmath>

#include "zorv_pixel/art/landscape.hpp"
#include "zorv_pixel/art/look.hpp"

namespace zorv_pixel::art::backdrop {

using color::rgb;
using look::cell_hash;
using look::seed_key;
using look::value_noise;
using zorv_core::options::TimeOfDay;

namespace {

// Each entry opens with its kind number, which equals its position in the table, followed by four
// colour pairs and a single colour; for_backdrop reduces any index modulo 10, so lookups never
// leave the table.
constexpr BackdropStyle STYLES[10] = {
    {0, {rgb(92, 148, 252), rgb(184, 220, 255)}, {rgb(120, 184, 168), rgb(152, 208, 184)},
     {rgb(24, 128, 48), rgb(72, 184, 72)}, {rgb(16, 96, 32), rgb(64, 192, 64)}, rgb(255, 240, 144)},
    {1, {rgb(12, 10, 44), rgb(74, 76, 156)}, {rgb(48, 56, 128), rgb(208, 220, 255)},
     {rgb(28, 36, 88), rgb(58, 72, 144)}, {rgb(18, 24, 60), rgb(232, 240, 255)}, rgb(240, 240, 224)},
    {2, {rgb(255, 140, 90), rgb(255, 218, 144)}, {rgb(216, 136, 88), rgb(240, 176, 120)},
     {rgb(232, 168, 96), rgb(255, 208, 136)}, {rgb(44, 128, 64), rgb(88, 176, 88)}, rgb(255, 240, 160)},
    {3, {rgb(28, 8, 20), rgb(132, 32, 20)}, {rgb(72, 24, 28), rgb(192, 64, 32)}, {rgb(48, 24, 28), rgb(88, 48, 48)},
     {rgb(28, 16, 20), rgb(60, 36, 40)}, rgb(255, 120, 60)},
    {4, {rgb(120, 164, 224), rgb(224, 240, 255)}, {rgb(136, 168, 216), rgb(240, 248, 255)},
     {rgb(88, 120, 176), rgb(200, 224, 248)}, {rgb(36, 76, 88), rgb(232, 248, 255)}, rgb(255, 255, 240)},
    {5, {rgb(48, 176, 240), rgb(184, 240, 255)}, {rgb(56, 184, 200), rgb(136, 232, 224)},
     {rgb(40, 136, 184), rgb(96, 208, 232)}, {rgb(32, 112, 48), rgb(88, 192, 72)}, rgb(255, 248, 160)},
    {6, {rgb(16, 12, 36), rgb(72, 56, 104)}, {rgb(40, 32, 64), rgb(76, 64, 112)}, {rgb(28, 22, 44), rgb(56, 48, 80)},
     {rgb(16, 12, 24), rgb(44, 40, 60)}, rgb(192, 255, 208)},
    {7, {rgb(32, 104, 80), rgb(152, 216, 144)}, {rgb(32, 112, 72), rgb(72, 168, 96)},
     {rgb(20, 88, 40), rgb(48, 144, 64)}, {rgb(12, 64, 24), rgb(40, 120, 48)}, rgb(224, 255, 144)},
    {8, {rgb(20, 16, 44), rgb(92, 48, 112)}, {rgb(32, 28, 64), rgb(88, 76, 136)}, {rgb(24, 24, 48), rgb(60, 68, 108)},
     {rgb(16, 16, 32), rgb(84, 92, 124)}, rgb(255, 200, 64)},
    {9, {rgb(4, 2, 20), rgb(36, 28, 88)}, {rgb(48, 48, 96), rgb(120, 128, 184)}, {rgb(36, 40, 72), rgb(84, 92, 140)},
     {rgb(20, 22, 44), rgb(60, 64, 92)}, rgb(255, 224, 160)},
};

// Both helpers convert through scalars::saturate, so out-of-range floats clamp instead of
// overflowing; round_i32 rounds first, so a centre of 10.6 lands on pixel 11.
std::int32_t to_i32(float v) { return scalars::saturate<std::int32_t>(v); }
std::int32_t round_i32(float v) { return scalars::saturate<std::int32_t>(scalars::round(v)); }

// The remainder of x by p with the sign of x, moved into 0..|p|.
float wrap(float x, float p) {
  const float r = std::fmod(x, p);
  // A negative remainder is lifted by |p|: wrap(-3, 10) gives fmod -3, then 7; wrap(13, 10) gives
  // 3.
  return r < 0.0f ? r + std::fabs(p) : r;
}

// Blends all four channels, alpha included, by the same fraction f through color::mix_channel.
Rgba toward(Rgba a, Rgba b, float f) {
  return Rgba{color::mix_channel(a.r, b.r, f), color::mix_channel(a.g, b.g, f), color::mix_channel(a.b, b.b, f),
              color::mix_channel(a.a, b.a, f)};
}

// Fills each pixel whose centre (px + 0.5, py + 0.5) lies within radius of (cx, cy). The scan box
// is the rounded centre plus or minus ceil(radius) + 1, clipped to the canvas; 64-bit bounds keep
// x0 - n - 1 from overflowing when saturation has pinned x0. Example: radius 2 at (10.5, 10.5)
// gives x0 = 11, box 8..14, and the row through the centre fills pixels 8..12, since pixel 12's
// centre is exactly 2 away. An empty canvas makes the upper bound -1, so nothing is drawn.
void disc(renderer::Canvas& canvas, float cx, float cy, float radius, Rgba colour) {
  const std::int32_t n = to_i32(std::ceil(radius));
  const std::int32_t x0 = round_i32(cx);
  const std::int32_t y0 = round_i32(cy);
  const std::int64_t w = static_cast<std::int64_t>(canvas.width());
  const std::int64_t h = static_cast<std::int64_t>(canvas.height());
  const std::int64_t ylo = std::max<std::int64_t>(static_cast<std::int64_t>(y0) - n - 1, 0);
  const std::int64_t yhi = std::min<std::int64_t>(static_cast<std::int64_t>(y0) + n + 1, h - 1);
  const std::int64_t xlo = std::max<std::int64_t>(static_cast<std::int64_t>(x0) - n - 1, 0);
  const std::int64_t xhi = std::min<std::int64_t>(static_cast<std::int64_t>(x0) + n + 1, w - 1);
  const float r2 = radius * radius;
  for (std::int64_t py = ylo; py <= yhi; ++py) {
    const float dy = static_cast<float>(py) + 0.5f - cy;
    for (std::int64_t px = xlo; px <= xhi; ++px) {
      const float dx = static_cast<float>(px) + 0.5f - cx;
      if (dx * dx + dy * dy <= r2) canvas.put(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py), colour);
    }
  }
}

Rgba band_colour(const BackdropStyle& style, std::int32_t band) {
  // Bands 0..5 take the mix fractions 0, 0.2, ..., 1 between the two sky colours.
  return toward(style.sky[0], style.sky[1], static_cast<float>(band) / 5.0f);
}

// Spreads rows 0..horizon over six bands, and every row at or below the horizon takes band 5. The
// first 0.18 of each band after the first is a checkerboard with the previous band's colour.
// Example: horizon 100, row 17 gives t = 1.02, band 1, dithered; row 20 gives t = 1.2, solid band
// 1. span is at least 1, so a zero or negative horizon never divides by zero.
void sky_gradient(renderer::Canvas& canvas, const BackdropFrame& frame, const BackdropStyle& style) {
  const float span = static_cast<float>(std::max(frame.horizon, 1));
  for (std::int32_t r = 0; r < frame.height; ++r) {
    const float t = std::min(static_cast<float>(r) / span, 1.0f) * 6.0f;
    const std::int32_t band = std::min(to_i32(std::floor(t)), 5);
    const Rgba colour = band_colour(style, band);
    if (band > 0 && t - static_cast<float>(band) < 0.18f) {
      const Rgba before = band_colour(style, band - 1);
      for (std::int32_t x = 0; x < frame.width; ++x) canvas.put(x, r, ((x + r) & 1) != 0 ? colour : before);
    } else if (frame.width > 0) {
      canvas.fill_rect(0, r, static_cast<std::uint32_t>(frame.width), 1, colour);
    }
  }
}

// Each of 24 embers takes a fraction g from look::thousandths of its hash. Its height above the
// horizon grows with time at speed (10g + 8) * u and wraps within hz, so embers climb from the
// horizon to the top and start again. x sways by up to 4u around g * width.
void embers(renderer::Canvas& canvas, float width, float hz, float u, float time, Rgba light) {
  for (std::int32_t i = 0; i < 24; ++i) {
    const float g = look::thousandths(cell_hash(i, 0, 0x7E2BC2C5u));
    const float rise = wrap(g * hz + (10.0f * g + 8.0f) * time * u, hz);
    const float x = wrap(g * width + std::sin(time + 6.0f * g) * 4.0f * u, width);
    canvas.put(to_i32(x), to_i32(hz - rise), light);
  }
}

// Six fixed lights placed as fractions of width and horizon height; each shows while sin(1.5 *
// time + phase) is positive, that is, half of every cycle, with phases 1.7 apart so they blink out
// of step.
void beacons(renderer::Canvas& canvas, float width, float hz, float time, Rgba light) {
  struct Beacon {
    float phase, fx, fy;
  };
  static constexpr Beacon BEACONS[6] = {{0.0f, 0.262f, 0.49f},  {1.7f, 0.743f, 0.59f}, {3.4f, 0.069f, 0.465f},
                                        {5.1f, 0.766f, 0.555f}, {6.8f, 0.968f, 0.34f}, {8.5f, 0.134f, 0.365f}};
  for (const auto& b : BEACONS) {
    if (std::sin(1.5f * time + b.phase) > 0.0f) canvas.put(to_i32(b.fx * width), to_i32(b.fy * hz), light);
  }
}

// Positions are fractions of the width and the horizon row, sizes are multiples of frame.unit, and
// the default branch covers kind 9 along with any other kind.
void sky_objects(renderer::Canvas& canvas, const BackdropFrame& frame, const BackdropStyle& style, TimeOfDay tod,
                 float time) {
  const float W = static_cast<float>(frame.width);
  const float hz = static_cast<float>(frame.horizon);
  const float u = frame.unit;
  const Rgba light = style.light;
  // The second sky colour tints the halos of suns and of the glow discs below.
  const Rgba horizon = style.sky[1];
  switch (style.kind) {
    case 0:
      sun(canvas, {0.8f * W, 0.25f * hz}, 7.0f * u, horizon, light);
      clouds(canvas, frame, time, tod, {rgb(200, 224, 255), rgb(252, 252, 255)}, 4);
      break;
    case 1:
      stars(canvas, frame.width, frame.horizon, time, tod, 40, 7);
      disc(canvas, 0.75f * W, 0.22f * hz, 8.0f * u, light);
      // A slightly smaller disc in the first sky colour, shifted right and up, covers most of the
      // light disc and leaves a crescent.
      disc(canvas, 0.75f * W + 3.0f * u, 0.22f * hz - u, 7.0f * u, style.sky[0]);
      break;
    case 2:
      // A wider half-blended disc behind a smaller full one gives the light a one-ring halo.
      disc(canvas, 0.3f * W, 0.55f * hz, 16.0f * u, toward(horizon, light, 0.5f));
      disc(canvas, 0.3f * W, 0.55f * hz, 13.0f * u, light);
      break;
    case 3:
      embers(canvas, W, hz, u, time, light);
      break;
    case 4:
      sun(canvas, {0.2f * W, 0.2f * hz}, 5.0f * u, horizon, light);
      clouds(canvas, frame, time, tod, {rgb(184, 200, 232), rgb(240, 244, 255)}, 5);
      break;
    case 5:
      sun(canvas, {0.78f * W, 0.22f * hz}, 8.0f * u, horizon, light);
      clouds(canvas, frame, time, tod, {rgb(200, 224, 255), rgb(252, 252, 255)}, 3);
      break;
    case 6:
      stars(canvas, frame.width, frame.horizon, time, tod, 18, 19);
      disc(canvas, 0.3f * W, 0.24f * hz, 10.0f * u, toward(horizon, light, 0.3f));
      disc(canvas, 0.3f * W, 0.24f * hz, 8.0f * u, toward(horizon, light, 0.7f));
      break;
    case 7:
      sun(canvas, {0.7f * W, 0.18f * hz}, 6.0f * u, horizon, light);
      clouds(canvas, frame, time, tod, {rgb(144, 192, 168), rgb(208, 240, 216)}, 2);
      break;
    case 8:
      stars(canvas, frame.width, frame.horizon, time, tod, 14, 37);
      beacons(canvas, W, hz, time, light);
      break;
    default:
      stars(canvas, frame.width, frame.horizon, time, tod, 90, 29);
      disc(canvas, 0.25f * W, 0.3f * hz, 14.0f * u, rgb(88, 72, 144));
      disc(canvas, 0.25f * W + 3.0f * u, 0.3f * hz + 2.0f * u, 11.0f * u, rgb(52, 44, 104));
      disc(canvas, 0.8f * W, 0.2f * hz, 4.0f * u, light);
      break;
  }
}

// Each cell c0 - 1 .. c0 + 1 of a profile: its hash fraction and index.
template <class Offer>
float best_of_cells(float x, float p, std::uint32_t key, Offer offer) {
  // A feature centred in a neighbouring cell can still reach x, so cells c0 - 1, c0 and c0 + 1 are
  // all offered; e.g. x = 100, p = 30 tries cells 2, 3 and 4. The loop runs in 64 bits so c0 ± 1
  // cannot overflow, and the cast back wraps to int32 for the hash. best starts at 0, so offers
  // below zero never show.
  const std::int32_t c0 = to_i32(std::floor(x / p));
  float best = 0.0f;
  for (std::int64_t k = static_cast<std::int64_t>(c0) - 1; k <= static_cast<std::int64_t>(c0) + 1; ++k) {
    const auto c = static_cast<std::int32_t>(static_cast<std::uint32_t>(k));
    const float r = look::fraction16(cell_hash(c, 0, key));
    best = std::fmax(best, offer(static_cast<float>(k), r));
  }
  return best;
}

}  // namespace

// Any index is reduced modulo 10, so 13 picks style 3.
BackdropStyle BackdropStyle::for_backdrop(std::uint8_t landscape_index) { return STYLES[landscape_index % 10]; }

BackdropStyle BackdropStyle::of(std::uint32_t world) {
  // world % 4 picks one of four landscape themes, whose landscape field then goes through
  // for_backdrop.
  return for_backdrop(look::theme_of_landscape(static_cast<std::uint8_t>(world % 4)).landscape);
}

std::array<Rgba, 9> BackdropStyle::colors() const {
  // Same order as the table entries: the two sky colours, then far, mid and near pairs, then the
  // light.
  return {sky[0], sky[1], far[0], far[1], mid[0], mid[1], near[0], near[1], light};
}

// Returns a copy with all nine colours passed through look::graded for the given time; kind is
// kept.
BackdropStyle BackdropStyle::graded(TimeOfDay time) const {
  BackdropStyle out = *this;
  for (auto* pair : {&out.sky, &out.far, &out.mid, &out.near}) {
    for (auto& c : *pair) c = look::graded(time, c);
  }
  out.light = look::graded(time, out.light);
  return out;
}

// unit is scale / 16 but never below 0.25; scroll is the camera x in pixels. The horizon sits at
// 72% of the height, raised by 8% of the scaled camera y, with that lift clamped to ±20% of the
// height. Example: height 200, scale 16, camera y 10 gives lift 12.8 (bound 40), horizon round(144
// - 12.8) = 131, and unit 1.
BackdropFrame BackdropFrame::of(std::int32_t width, std::int32_t height, raster::FPoint camera, float scale) {
  BackdropFrame frame;
  frame.width = width;
  frame.height = height;
  const float H = static_cast<float>(height);
  frame.unit = std::fmax(scale * 0.0625f, 0.25f);
  frame.scroll = camera.x * scale;
  const float bound = 0.2f * std::fabs(H);
  const float lift = scalars::clamp(0.08f * camera.y * scale, -bound, bound);
  frame.horizon = round_i32(0.72f * H - lift);
  return frame;
}

void sun(renderer::Canvas& canvas, raster::FPoint centre, float r, Rgba sky, Rgba sun_colour) {
  // A halo of 1.3 times the radius in the half-blend colour is drawn first, so the core covers its
  // middle.
  disc(canvas, centre.x, centre.y, 1.3f * r, toward(sky, sun_colour, 0.5f));
  disc(canvas, centre.x, centre.y, r, sun_colour);
}

// Two hash keys from the seed give each star x over the full width and y over the top 80% of h. A
// star is skipped while sin(i + 2 * time) is at most -0.5, which is a third of each cycle, so
// stars twinkle out of step; the negated test also skips a NaN.
void stars(renderer::Canvas& canvas, std::int32_t w, std::int32_t h, float time, TimeOfDay time_of_day,
           std::uint32_t count, std::uint32_t seed) {
  const Rgba colour = look::graded(time_of_day, Rgba{255, 255, 224, 255});
  const std::uint32_t k = seed_key(seed, 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!(std::sin(static_cast<float>(i) + 2.0f * time) > -0.5f)) continue;
    const auto index = static_cast<std::int32_t>(i);
    const float x = look::thousandths(cell_hash(index, 0, k ^ 0x17AF29ACu)) * static_cast<float>(w);
    const float y = look::thousandths(cell_hash(index, 0, k ^ 0x9D9AF417u)) * static_cast<float>(h) * 0.8f;
    canvas.put(to_i32(x), to_i32(y), colour);
  }
}

// Each cloud takes a hash fraction m that sets its height (0.15 to 0.45 of the horizon), size ((4m
// + 5) units) and drift speed ((m + 2) units per time), plus a 5% parallax on scroll. x wraps over
// the width plus 80 units and is shifted back 40, so a cloud whose puffs reach at most 1.6R (under
// 15 units) leaves the canvas fully before reappearing on the other side.
void clouds(renderer::Canvas& canvas, const BackdropFrame& frame, float time, TimeOfDay time_of_day,
            std::array<Rgba, 2> shade_body, std::uint32_t count) {
  const Rgba shade = look::graded(time_of_day, shade_body[0]);
  const Rgba body = look::graded(time_of_day, shade_body[1]);
  const float unit = frame.unit;
  const float span = 80.0f * unit + static_cast<float>(frame.width);
  for (std::uint32_t i = 0; i < count; ++i) {
    const float m = look::byte_fraction(cell_hash(static_cast<std::int32_t>(i), 0, 0x498B409Cu));
    const float x = wrap(span * m - (m + 2.0f) * time * unit - 0.05f * frame.scroll, span) - 40.0f * unit;
    const float y = (0.3f * m + 0.15f) * static_cast<float>(frame.horizon);
    const float R = (4.0f * m + 5.0f) * unit;
    // The shade pass is drawn one pixel lower first, and the body pass then covers all but a
    // one-pixel shaded lower rim.
    for (int pass = 0; pass < 2; ++pass) {
      const float dy = pass == 0 ? 1.0f : 0.0f;
      const Rgba colour = pass == 0 ? shade : body;
      disc(canvas, x, y + dy, R, colour);
      disc(canvas, x - 0.9f * R, y + 0.35f * R + dy, 0.7f * R, colour);
      disc(canvas, x + 0.9f * R, y + 0.35f * R + dy, 0.7f * R, colour);
    }
  }
}

// Each cell holds one round hill with centre jittered within ±p/4 of the cell middle and radius a
// * r + b; the height at x is the semicircle sqrt(radius² - d²). Example: p = 70, a = 18, b = 26,
// r = 0.5 gives a hill of radius 35 centred mid-cell.
float bump_profile(float x, float p, float a, float b, std::uint32_t key) {
  return best_of_cells(x, p, key, [&](float c, float r) {
    const float centre = (c + 0.5f) * p + (r - 0.5f) * p * 0.5f;
    const float radius = a * r + b;
    const float d = x - centre;
    return std::fabs(d) < radius ? std::sqrt(radius * radius - d * d) : 0.0f;
  });
}

// Each cell holds a peak of height a * r + b with slopes of 1.1 per pixel, centre jittered within
// ±0.2p; the negative values far from a peak are floored to 0 by best_of_cells.
float peak_profile(float x, float p, float a, float b, std::uint32_t key) {
  return best_of_cells(x, p, key, [&](float c, float r) {
    const float centre = (c + 0.5f) * p + (r - 0.5f) * p * 0.4f;
    return a * r + b - 1.1f * std::fabs(x - centre);
  });
}

// s = world * 17 seeds the per-layer keys K(n), and N is value noise of period p. Each case builds
// far, mid and near height functions of x and hands them, with a triple of integers, to
// three_layers.
void terrain(renderer::Canvas& canvas, const BackdropFrame& frame, const BackdropStyle& style, std::uint32_t world) {
  const std::uint32_t s = world * 17u;
  const auto K = [s](std::uint32_t n) { return seed_key(s, n); };
  const auto N = [](float x, float p, std::uint32_t k) { return value_noise(x, p, k); };
  constexpr std::uint32_t BUMP = 0x85EBCA6Bu;
  constexpr std::uint32_t PEAK = 0x0BD794D6u;
  switch (style.kind) {
    case 0: {
      auto far = [&](float x) { return bump_profile(x, 70, 18, 26, K(0) ^ BUMP); };
      auto mid = [&](float x) { return 4.0f + bump_profile(x, 46, 12, 14, K(1) ^ BUMP); };
      auto near = [&](float x) { return std::fmax(2.0f, bump_profile(x, 22, 4, 5, K(2) ^ BUMP)); };
      three_layers(canvas, frame, style, far, mid, near, {2, 2, 1});
      break;
    }
    case 1: {
      auto far = [&](float x) { return peak_profile(x, 60, 30, 30, K(0) ^ PEAK); };
      auto mid = [&](float x) { return 14.0f * N(x, 30, K(1)) + 6.0f; };
      auto near = [&](float x) {
        const float m = wrap(x, 26);
        // The near layer is a triangle per 26-wide cell whose height comes from noise sampled at
        // the cell start.
        const float t = 10.0f * N(x - m, 26, K(3)) + 14.0f - 2.2f * std::fabs(m - 13.0f);
        // Subtracting 0.6 of t's remainder by 5 cuts the slope into terraces: t = 17 gives 17 -
        // 1.2 = 15.8. The result is never below 3.
        return std::fmax(t - 0.6f * wrap(t, 5), 3.0f);
      };
      three_layers(canvas, frame, style, far, mid, near, {6, 1, 2});
      break;
    }
    case 2: {
      auto far = [&](float x) {
        // A triangle 34 high repeats every 120, rising out of a noise floor between 4 and 10.
        return std::fmax(34.0f - std::fabs(wrap(x, 120) - 60.0f), 6.0f * N(x, 40, K(0)) + 4.0f);
      };
      auto mid = [&](float x) { return 12.0f * N(x, 34, K(1)) + 4.0f; };
      auto near = [&](float x) {
        const float m = wrap(x, 52);
        if (m >= 20.0f && m < 23.0f) return 16.0f;
        // The 3-wide step at m 17..20 shows only in the first half of each 104-period, so it
        // appears in every other 52-wide repeat.
        if (m >= 17.0f && m < 20.0f && wrap(x, 104) < 52.0f) return 10.0f;
        if (m >= 23.0f && m < 26.0f) return 8.0f;
        return 0.0f;
      };
      three_layers(canvas, frame, style, far, mid, near, {1, 1, 1});
      break;
    }
    case 3: {
      auto far = [&](float x) { return std::fmin(peak_profile(x, 110, 20, 36, K(0) ^ PEAK), 50.0f); };
      auto mid = [&](float x) {
        // Bars 3 high on a 6-pixel cycle sit on a base that is 34 high for the first 14 of every
        // 64 and 18 elsewhere.
        return (wrap(x, 6) < 3.0f ? 3.0f : 0.0f) + (wrap(x, 64) < 14.0f ? 34.0f : 18.0f);
      };
      auto near = [&](float x) { return 5.0f * N(x, 18, K(2)) + 3.0f; };
      three_layers(canvas, frame, style, far, mid, near, {1, 1, 1});
      break;
    }
    case 4: {
      auto far = [&](float x) { return peak_profile(x, 80, 30, 34, K(0) ^ PEAK); };
      auto mid = [&](float x) { return 18.0f * N(x, 40, K(1)) + 8.0f; };
      auto near = [&](float x) {
        const float m = wrap(x, 24);
        return std::fmax(8.0f * N(x - m, 24, K(3)) + 12.0f - 2.0f * std::fabs(m - 12.0f), 2.0f);
      };
      three_layers(canvas, frame, style, far, mid, near, {5, 3, 2});
      break;
    }
    case 5: {
      auto far = [&](float x) { return 8.0f * N(x, 90, K(0)) + 5.0f; };
      auto mid = [&](float x) { return 4.0f * N(x, 30, K(1)) + 2.0f; };
      auto near = [&](float x) {
        const float m = wrap(x, 60);
        if (m >= 28.0f && m < 30.0f) return 22.0f;
        // In each 60-wide repeat, 20..25 and 33..38 slope down from 24 toward 21.5, a 22-high post
        // fills 28..30, and everything else is 2.
        if (m < 20.0f || m >= 38.0f || std::fabs(m - 29.0f) <= 4.0f) return 2.0f;
        return 24.0f - 0.5f * std::fabs(m - 29.0f);
      };
      three_layers(canvas, frame, style, far, mid, near, {1, 1, 1});
      break;
    }
    case 6: {
      auto far = [&](float x) {
        const float m = wrap(x, 96);
        // Inside 30..54 of each 96 a flat top of 44 spans 36..48 and falls 3 per pixel on either
        // side; elsewhere noise from 6 to 14.
        if (m >= 30.0f && m < 54.0f) return 44.0f - 3.0f * std::fmax(std::fabs(m - 42.0f) - 6.0f, 0.0f);
        return 8.0f * N(x, 50, K(0)) + 6.0f;
      };
      auto mid = [&](float x) { return 12.0f * N(x, 26, K(1)) + 6.0f; };
      auto near = [&](float x) {
        const float m = wrap(x, 34);
        const float a = m >= 8.0f && m < 26.0f && wrap(x, 68) < 34.0f ? 16.0f : 0.0f;
        const float b = m >= 15.0f && m < 19.0f ? 22.0f : 3.0f;
        return std::fmax(a, b);
      };
      three_layers(canvas, frame, style, far, mid, near, {1, 1, 1});
      break;
    }
    case 7: {
      auto far = [&](float x) { return bump_profile(x, 60, 16, 24, K(0) ^ BUMP); };
      auto mid = [&](float x) { return 6.0f + bump_profile(x, 34, 12, 16, K(1) ^ BUMP); };
      auto near = [&](float x) {
        if (wrap(x, 18) < 3.0f) return 10.0f * N(x, 54, K(2)) + 34.0f;
        return std::fmax(2.0f, bump_profile(x, 16, 5, 5, K(3) ^ BUMP));
      };
      three_layers(canvas, frame, style, far, mid, near, {2, 2, 1});
      break;
    }
    case 8: {
      auto far = [](float x) {
        if (!(wrap(x, 48) < 36.0f)) return 0.0f;
        // Each 48-wide cell keeps a 36-wide block whose height, 20 to under 46, is chosen by the
        // cell's hash.
        const std::uint32_t q = cell_hash(to_i32(std::floor(x / 48.0f)), 0, 0x585BEBCEu) % 100u;
        return static_cast<float>(q) / 100.0f * 26.0f + 20.0f;
      };
      auto mid = [](float x) {
        const float m = wrap(x, 140);
        if (m >= 10.0f && m < 16.0f) return 40.0f;
        // Within the first 40 of each 70, heights step 14, 18, 22 as floor(x / 7) cycles through
        // 0, 1, 2.
        if (wrap(x, 70) < 40.0f) return wrap(std::floor(x / 7.0f), 3) * 4.0f + 14.0f;
        return 6.0f;
      };
      auto near = [](float x) {
        const float m = wrap(x, 30);
        if (m < 3.0f) return 22.0f;
        return m < 27.0f ? 4.0f : 3.0f;
      };
      three_layers(canvas, frame, style, far, mid, near, {1, 1, 1});
      break;
    }
    default: {
      auto far = [&](float x) {
        const float v = N(x, 70, K(0));
        // Squaring the noise pushes most far hills low and leaves a few tall ones.
        return 18.0f * v * v + 4.0f;
      };
      auto mid = [&](float x) { return 8.0f * N(x, 30, K(1)) + 3.0f; };
      auto near = [&](float x) {
        const float m = wrap(x, 80);
        if (m >= 36.0f && m < 40.0f) return 26.0f;
        return 2.0f * N(x, 12, K(2)) + 3.0f;
      };
      three_layers(canvas, frame, style, far, mid, near, {1, 1, 1});
      break;
    }
  }
}

// Landscape values 1..10 in the current look pick style landscape - 1, and any other value falls
// back to the world's style. A sheet's sky colour replaces the gradient, and the gradient is
// skipped for an empty canvas. Sky objects are drawn in every case, even over a sheet sky. The
// ground comes from the sheet's own layers when a sheet exists, using the frame's unit, horizon
// and scroll.
void backdrop(renderer::Canvas& canvas, std::uint32_t world, raster::FPoint camera, float scale, float time) {
  const look::Look current = look::look();
  const auto landscape = static_cast<std::uint8_t>(current.landscape);
  const BackdropStyle base = landscape >= 1 && landscape <= 10
                                 ? BackdropStyle::for_backdrop(static_cast<std::uint8_t>(landscape - 1))
                                 : BackdropStyle::of(world);
  const BackdropStyle style = base.graded(current.time_of_day);

  const BackdropFrame frame = BackdropFrame::of(scalars::saturate_int<std::int32_t>(canvas.width()),
                                                scalars::saturate_int<std::int32_t>(canvas.height()), camera, scale);

  const auto sheet = landscape::sheet_backdrop(world);
  if (sheet && sheet->sky) {
    canvas.fill(*sheet->sky);
  } else if (frame.width >= 1 && frame.height >= 1) {
    sky_gradient(canvas, frame, style);
  }
  sky_objects(canvas, frame, style, current.time_of_day, time);
  if (sheet) {
    landscape::BackdropView view;
    view.scale = frame.unit;
    view.horizon = frame.horizon;
    view.camera = frame.scroll;
    sheet->draw_layers(canvas, view);
  } else {
    terrain(canvas, frame, style, world);
  }
}

}  // namespace zorv_pixel::art::backdrop
