#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/options.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/renderer.hpp"

// The backdrop of the pixel style: a dithered sky gradient, the sun, moon,
// stars, clouds and other sky objects, and three parallax terrain layers,
// painted afresh every frame from the look, the world, the camera and the
// time. Nothing is loaded or cached; all variation comes from the art hash.
namespace zorv_pixel::art::backdrop {

using color::Rgba;

// The colours of one of the ten backdrop styles (one per landscape index).
struct BackdropStyle {
  std::uint8_t kind = 0;
  std::array<Rgba, 2> sky{};   // top, horizon
  std::array<Rgba, 2> far{};   // body, cap
  std::array<Rgba, 2> mid{};   // body, cap
  std::array<Rgba, 2> near{};  // body, cap
  Rgba light{};                // sun, moon, embers and beacons

  // The style of a landscape index 0..9; larger indices wrap.
  static BackdropStyle for_backdrop(std::uint8_t landscape_index);
  // The style of world (index mod 4)'s own theme.
  static BackdropStyle of(std::uint32_t world);
  // The nine colours in field order.
  std::array<Rgba, 9> colors() const;
  // Every colour tinted for a time of day; the kind unchanged.
  BackdropStyle graded(zorv_core::options::TimeOfDay time) const;

  friend constexpr bool operator==(const BackdropStyle&, const BackdropStyle&) = default;
};

// The values of one backdrop painting, shared by the terrain and the clouds.
struct BackdropFrame {
  std::int32_t width = 0;
  std::int32_t height = 0;
  float unit = 1.0f;  // canvas pixels per art unit (a sixteenth of a tile)
  std::int32_t horizon = 0;
  float scroll = 0.0f;  // camera x in canvas pixels

  // The frame of a canvas: unit max(scale / 16, 0.25); the horizon at 72 %
  // of the height, raised by 8 % of the camera's vertical pixel offset but
  // by at most a fifth of the height either way.
  static BackdropFrame of(std::int32_t width, std::int32_t height, raster::FPoint camera, float scale);
};

// Paints the whole canvas: sky (or a sheet landscape's sky colour), the
// style's sky objects, then the terrain (or the sheet landscape's layers).
// `camera` is the world position of the canvas's top-left corner in tiles,
// `scale` the canvas pixels per tile, `time` the running time in seconds.
void backdrop(renderer::Canvas& canvas, std::uint32_t world, raster::FPoint camera, float scale, float time);

// A disc of radius 1.3 r in the midpoint of the two colours, then a disc of
// radius r in the sun colour.
void sun(renderer::Canvas& canvas, raster::FPoint centre, float r, Rgba sky, Rgba sun_colour);
// Twinkling one-pixel stars placed by the art hash in the upper 80 % of a
// w x h area.
void stars(renderer::Canvas& canvas, std::int32_t w, std::int32_t h, float time, zorv_core::options::TimeOfDay time_of_day,
           std::uint32_t count, std::uint32_t seed);
// Drifting three-disc clouds in a shade pass and a body pass.
void clouds(renderer::Canvas& canvas, const BackdropFrame& frame, float time, zorv_core::options::TimeOfDay time_of_day,
            std::array<Rgba, 2> shade_body, std::uint32_t count);

// Round humps and straight-sided peaks from the art hash, heights in art
// units at art-unit position x (cells p long).
float bump_profile(float x, float p, float a, float b, std::uint32_t key);
float peak_profile(float x, float p, float a, float b, std::uint32_t key);

// The code-drawn terrain of a style 0..9 seeded by world, painted over
// whatever the canvas holds.
void terrain(renderer::Canvas& canvas, const BackdropFrame& frame, const BackdropStyle& style, std::uint32_t world);

// Paints one layer column by column: the height at the art-unit position
// seen through each column (scrolled by the parallax) gives the top; the
// rows from there down get the cap colour for `cap_units` art units (at
// least one pixel), then the body colour. Heights of 0 or less, or not a
// number, leave the column untouched.
template <class Height>
void fill_layer(renderer::Canvas& canvas, const BackdropFrame& frame, Height& height, float parallax,
                std::int32_t cap_units, Rgba body, Rgba cap_colour) {
  const std::int32_t cap =
      std::max(scalars::saturate<std::int32_t>(scalars::round(static_cast<float>(cap_units) * frame.unit)), 1);
  const std::int32_t bottom = std::min(frame.height, scalars::saturate_int<std::int32_t>(canvas.height()));
  const std::int32_t columns = std::min(frame.width, scalars::saturate_int<std::int32_t>(canvas.width()));
  for (std::int32_t i = 0; i < columns; ++i) {
    const float x = std::floor((static_cast<float>(i) + parallax * frame.scroll) / frame.unit);
    const float h = height(x);
    if (!(h > 0.0f)) continue;
    const std::int32_t lift = scalars::saturate<std::int32_t>(scalars::round(h * frame.unit));
    const std::int64_t top = static_cast<std::int64_t>(frame.horizon) - lift;
    // The cap's rows, then the body's down to the bottom, as two runs.
    const std::int64_t first = std::max<std::int64_t>(top, 0);
    if (first >= bottom) continue;
    const std::int64_t cap_end = std::clamp<std::int64_t>(top + cap, first, bottom);
    if (first < cap_end) {
      canvas.fill_rect(i, static_cast<std::int32_t>(first), 1, static_cast<std::uint32_t>(cap_end - first), cap_colour);
    }
    if (cap_end < bottom) {
      canvas.fill_rect(i, static_cast<std::int32_t>(cap_end), 1, static_cast<std::uint32_t>(bottom - cap_end), body);
    }
  }
}

// Far, mid and near with the parallax factors 0.2, 0.4 and 0.6 and the
// style's graded body and cap colours. Nothing happens when the frame is
// narrower than one column.
template <class Far, class Mid, class Near>
void three_layers(renderer::Canvas& canvas, const BackdropFrame& frame, const BackdropStyle& style, Far& far, Mid& mid,
                  Near& near, std::array<std::int32_t, 3> caps) {
  if (frame.width < 1) return;
  fill_layer(canvas, frame, far, 0.2f, caps[0], style.far[0], style.far[1]);
  fill_layer(canvas, frame, mid, 0.4f, caps[1], style.mid[0], style.mid[1]);
  fill_layer(canvas, frame, near, 0.6f, caps[2], style.near[0], style.near[1]);
}

}  // namespace zorv_pixel::art::backdrop
