/*
 * Draws the frame's weather over a canvas or a layer: slanted rain streaks, square snowflakes,
 * swaying fog bands, and for a storm denser rain with a full-surface lightning flash. Rain and
 * snow particles come from core weather by index and time, as shares of the surface's width and
 * height. draw_weather skips empty surfaces, raises the pixel step to at least 1 and picks the
 * painter by weather.
 */
#include "zorv_pixel/weather.hpp"

#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/weather.hpp"
#include "zorv_pixel/renderer.hpp"

namespace zorv_pixel::weather {

namespace {

using color::Rgba;

// Particles per frame; a storm has more drops than plain rain.
constexpr std::uint32_t RAIN_DROPS = 90;
constexpr std::uint32_t STORM_DROPS = 130;
constexpr std::uint32_t SNOW_FLAKES = 70;

// trunc(clamp(v, 0, 255)), the alpha of a share of full opacity.
std::uint8_t alpha_of(float v) { return scalars::saturate<std::uint8_t>(scalars::clamp(v, 0.0f, 255.0f)); }

template <surface::SizedSurface S>
void rain(S& surface, float time, std::int32_t step, std::uint32_t count) {
  const auto w = static_cast<float>(surface.width());
  const auto h = static_cast<float>(surface.height());
  for (std::uint32_t k = 0; k < count; ++k) {
    const auto p = zorv_core::weather::particle(false, k, time);
    const auto x0 = scalars::saturate<std::int32_t>(p.x * w);
    const auto y0 = scalars::saturate<std::int32_t>(p.y * h);
    // A streak is at least 2 pixels long.
    const std::int64_t n = std::max<std::int64_t>(scalars::saturate<std::int32_t>(p.length * h), 2);
    const std::int64_t half = alpha_of(p.alpha * 255.0f) / 2;
    // Drawn upward from the head, a step to the left every three rows,
    // more opaque toward the top.
    for (std::int64_t i = 0; i < n; ++i) {
      const std::int64_t x = std::int64_t{x0} - std::int64_t{step} * (i / 3);
      const std::int64_t y = std::int64_t{y0} - i;
      // Alpha rises from half the particle's alpha at the head to nearly all of it at the tail,
      // e.g. alpha 204 and n 10 go from 102 to 193.
      const auto a = static_cast<std::uint8_t>(std::min<std::int64_t>(half + i * half / n, 255));
      surface.blend(scalars::saturate_int<std::int32_t>(x), scalars::saturate_int<std::int32_t>(y),
                    Rgba{200, 220, 255, a});
    }
  }
}

template <surface::SizedSurface S>
void snow(S& surface, float time, std::int32_t step) {
  const auto w = static_cast<float>(surface.width());
  const auto h = static_cast<float>(surface.height());
  // Flakes are step-sized squares, so they grow with the frame like the rain's slant.
  const auto side = static_cast<std::uint32_t>(step);
  for (std::uint32_t k = 0; k < SNOW_FLAKES; ++k) {
    const auto p = zorv_core::weather::particle(true, k, time);
    surface.blend_rect(scalars::saturate<std::int32_t>(p.x * w), scalars::saturate<std::int32_t>(p.y * h), side, side,
                       Rgba{255, 255, 255, alpha_of(p.alpha * 255.0f)});
  }
}

// A band per row, thin at the top and thickening below 35 % of the height,
// with light streaks on every third row of the lowest two fifths.
template <surface::SizedSurface S>
void fog(S& surface, float time) {
  const std::size_t height = surface.height();
  // The width is capped so that width + 4 cannot overflow.
  const auto width = static_cast<std::uint32_t>(std::min<std::size_t>(surface.width(), UINT32_MAX - 4));
  const auto h = static_cast<float>(height);
  for (std::size_t i = 0; i < height; ++i) {
    const auto row = static_cast<float>(i);
    const auto y = scalars::saturate_int<std::int32_t>(i);
    // The row sways by up to 3 pixels; starting at min(wave, 0) and spanning width + 4 keeps the
    // band over the whole row either way.
    const auto wave = scalars::saturate<std::int32_t>(3.0f * std::sin(0.7f * row + 4.0f * time));
    // Depth is 0.35 down to 35% of the height, then rises to nearly 1.35 at the bottom, so the
    // alpha goes from 14 to about 54.
    const float depth = scalars::max(row / h - 0.35f, 0.0f) / 0.65f + 0.35f;
    surface.blend_rect(std::min(wave, 0), y, width + 4, 1, Rgba{184, 200, 200, alpha_of(depth * 40.0f)});
    // Streaks are half the width and start at the sway offset.
    if (i > 3 * height / 5 && i % 3 == 0) surface.blend_rect(wave, y, width / 2, 1, Rgba{224, 236, 236, 20});
  }
}

}  // namespace

template <surface::SizedSurface S>
void draw_weather(S& surface, Weather weather, float time, std::int32_t step) {
  if (surface.width() == 0 || surface.height() == 0) return;
  step = std::max(step, 1);
  switch (weather) {
    case Weather::Rain: rain(surface, time, step, RAIN_DROPS); break;
    case Weather::Snow: snow(surface, time, step); break;
    case Weather::Fog: fog(surface, time); break;
    case Weather::Storm: {
      rain(surface, time, step, STORM_DROPS);
      // A positive lightning share washes the whole surface pale blue in proportion.
      const float f = zorv_core::weather::lightning(time);
      if (f > 0.0f) {
        surface.blend_rect(0, 0, static_cast<std::uint32_t>(std::min<std::size_t>(surface.width(), UINT32_MAX)),
                           static_cast<std::uint32_t>(std::min<std::size_t>(surface.height(), UINT32_MAX)),
                           Rgba{232, 240, 255, alpha_of(f * 255.0f)});
      }
      break;
    }
    default: break;
  }
}

template void draw_weather(renderer::Canvas&, Weather, float, std::int32_t);
template void draw_weather(surface::Layer&, Weather, float, std::int32_t);

}  // namespace zorv_pixel::weather
