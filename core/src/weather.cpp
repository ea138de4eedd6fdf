/*
 * Computes rain or snow particles and lightning brightness as pure functions of particle index and
 * elapsed time, so each frame is recomputed with no stored state. Every random value comes from
 * hashing the index with a per-purpose salt through draw and unit.
 */
#include "zorv_core/weather.hpp"

#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"

namespace zorv_core::weather {

using scalars::consts::f32::PI;

namespace {

constexpr std::uint32_t GOLDEN = 2654435769u;

// The fractional part, always in 0 .. 1 (a negative remainder is lifted).
float frac(float v) {
  float r = std::fmod(v, 1.0f);
  if (r < 0.0f) r += 1.0f;
  return r;
}

}  // namespace

// Integer bit mixing; the low 16 bits are scaled, so the result lies in 0 .. 1 inclusive.
float unit(std::uint32_t v) {
  v ^= v >> 15;
  v *= 739982445u;
  v ^= v >> 12;
  v *= 695872825u;
  v ^= v >> 15;
  return static_cast<float>(v & 65535u) / 65535.0f;
}

// Each salt gives its own value per index, so a particle keeps the same traits every frame.
float draw(std::uint32_t index, std::uint32_t salt) { return unit(index * GOLDEN + salt); }

std::vector<Particle> particles(bool snow, std::uint32_t count, float time) {
  std::vector<Particle> out;
  out.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) out.push_back(particle(snow, i, time));
  return out;
}

Particle particle(bool snow, std::uint32_t i, float time) {
  const float r = draw(i, salt::FALL_SPEED);
  float speed, drift, length, sway, alpha_scale, alpha_base;
  if (snow) {
    speed = r * 0.05f + 0.07f;
    drift = 0.0f;
    length = 0.0f;
    sway = std::sin(draw(i, salt::SWAY_PHASE) * 6.0f + (draw(i, salt::SWAY_RATE) + 0.6f) * time) * 0.012f;
    alpha_scale = 0.4f;
    alpha_base = 0.5f;
  } else {
    speed = r * 0.8f + 1.6f;
    drift = -0.18f;
    length = draw(i, salt::STREAK_LENGTH) * 0.03f + 0.03f;
    sway = 0.0f;
    alpha_scale = 0.2f;
    alpha_base = 0.22f;
  }
  // m grows with time and frac wraps it, so each particle loops through 0 .. 1; rain's negative
  // drift slants its path in step with m.
  const float m = time * speed + draw(i, salt::VERTICAL_OFFSET);
  const float y = frac(m);
  const float x = frac(draw(i, salt::HORIZONTAL_OFFSET) + drift * m + sway);
  const float alpha = draw(i, salt::OPACITY) * alpha_scale + alpha_base;
  return {x, y, length, sway, alpha};
}

float lightning(float time) {
  if (time < 0.0f) return 0.0f;
  const float window = std::floor(time * 0.25f);
  const auto n = scalars::saturate<std::uint32_t>(window);
  // One flash per 4 s window, starting 0.4 to 3.25 s in and lasting 0.35 s, so it ends inside its
  // window; sin² peaks at 0.22 halfway.
  const float start = 4.0f * window + 0.4f + unit(n * GOLDEN + salt::LIGHTNING) * 2.85f;
  const float u = (time - start) / 0.35f;
  if (!(u >= 0.0f && u < 1.0f)) return 0.0f;
  const float s = std::sin(u * PI);
  return 0.22f * (s * s);
}

}  // namespace zorv_core::weather
