/*
 * Procedural ambient textures: each sample is the sum of three stepped-noise layers plus an
 * optional sine hum, scaled by a volume. Each layer averages pseudo-random values over `hold`
 * samples, holds that mean until the next block completes, and scales it by a gain and a slow sine
 * swell. Presets fix all the parameters, while `custom` takes layer settings with fixed phases and
 * seeds. `sample` advances the internal clock, so it is called once per output sample.
 */
#include "melodrix/texture.hpp"

#include <algorithm>
#include <cmath>

#include "melodrix/waveform.hpp"
#include "scalars/consts.hpp"

namespace melodrix::texture {

namespace {

using scalars::consts::f32::TAU;

HeldNoise layer(std::uint64_t hold, float gain, float rate, float depth, float offset, std::uint32_t seed) {
  HeldNoise noise;
  // Clamped to 1 so that the held value updates at least every sample and its averaging divides by
  // a nonzero count.
  noise.hold = std::max<std::uint64_t>(hold, 1);
  noise.gain = gain;
  noise.rate = rate;
  noise.depth = depth;
  noise.offset = offset;
  noise.state = seed;
  return noise;
}

// Each call advances the state by an unsigned multiply-add and maps its upper bits to a value
// around zero, then accumulates it. After `hold` calls, `held` becomes the mean of those values. A
// larger hold gives slower, smoother steps: with hold 30, the value changes every 30 samples.
float layer_sample(HeldNoise& noise, float t) {
  noise.state = noise.state * 1103515245u + 12345u;
  const float r = static_cast<float>(noise.state >> 16) * (1.0f / 32768.0f) - 1.0f;
  noise.accumulator += r;
  noise.counter += 1;
  if (noise.counter >= noise.hold) {
    noise.held = noise.accumulator / static_cast<float>(noise.counter);
    noise.accumulator = 0.0f;
    noise.counter = 0;
  }
  // The swell is a sine at `rate` Hz, with `offset` as a phase in cycles so that the layers don't
  // peak together.
  const float swell = std::sin(TAU * std::fma(t, noise.rate, noise.offset));
  // level = 1 − depth/2 × (swell + 1), which runs from 1 down to 1 − depth. Depth 0.8 swings
  // between 1 and 0.2.
  const float level = std::fma(-(noise.depth * 0.5f), swell + 1.0f, 1.0f);
  return noise.held * noise.gain * level;
}

}  // namespace

Texture::Texture(std::array<HeldNoise, 3> layers, float hum_frequency, float hum_amplitude, float swell_rate)
    : layers_(layers), hum_frequency_(hum_frequency), hum_amplitude_(hum_amplitude), swell_rate_(swell_rate) {}

Texture Texture::cave() {
  return Texture({layer(30, 0.03f, 0.1f, 0.7f, 0.0f, 88888), layer(12, 0.02f, 0.2f, 0.5f, 0.6f, 99999),
                  layer(4, 0.01f, 0.5f, 0.8f, 0.3f, 10101)},
                 65.0f, 0.015f, 0.04f);
}

Texture Texture::lava() {
  return Texture({layer(50, 0.08f, 0.06f, 0.9f, 0.0f, 55555), layer(25, 0.04f, 0.15f, 0.7f, 0.5f, 66666),
                  layer(10, 0.02f, 0.3f, 0.8f, 0.2f, 77777)},
                 40.0f, 0.02f, 0.05f);
}

Texture Texture::rain() {
  return Texture({layer(8, 0.03f, 0.5f, 0.4f, 0.0f, 22222), layer(3, 0.04f, 0.8f, 0.5f, 0.4f, 33333),
                  layer(1, 0.02f, 1.2f, 0.6f, 0.8f, 44444)},
                 80.0f, 0.005f, 0.3f);
}

Texture Texture::wind() {
  return Texture({layer(40, 0.06f, 0.12f, 0.8f, 0.0f, 12345), layer(15, 0.03f, 0.25f, 0.6f, 0.3f, 67890),
                  layer(5, 0.015f, 0.4f, 0.9f, 0.7f, 11111)},
                 55.0f, 0.01f, 0.08f);
}

Texture Texture::electric() {
  return Texture({layer(6, 0.02f, 0.7f, 0.3f, 0.0f, 20202), layer(2, 0.03f, 1.5f, 0.5f, 0.2f, 30303),
                  layer(1, 0.01f, 3.0f, 0.7f, 0.5f, 40404)},
                 120.0f, 0.01f, 0.5f);
}

Texture Texture::custom(float volume, float hum_frequency, float hum_amplitude,
                        const std::array<LayerSettings, 3>& layers) {
  // Fixed offsets and seeds keep custom textures repeatable and their layers out of phase; the hum
  // swell rate is fixed at 0.1 Hz.
  constexpr std::array<float, 3> offsets{0.0f, 0.35f, 0.7f};
  constexpr std::array<std::uint32_t, 3> seeds{12345, 67890, 11111};
  std::array<HeldNoise, 3> built;
  for (std::size_t i = 0; i < 3; ++i) {
    built[i] = layer(layers[i].hold, layers[i].gain, layers[i].rate, layers[i].depth, offsets[i], seeds[i]);
  }
  Texture texture(built, hum_frequency, hum_amplitude, 0.1f);
  texture.volume_ = volume;
  return texture;
}

// `t` is the time in seconds from the sample counter. All three layers advance every call, in
// order, whatever the summing order.
float Texture::sample() {
  const float t = static_cast<float>(counter_) / static_cast<float>(sample_rate_);
  const float first = layer_sample(layers_[0], t);
  const float second = layer_sample(layers_[1], t);
  const float third = layer_sample(layers_[2], t);
  float hum = 0.0f;
  // With no hum frequency, the hum phase does not advance. Otherwise it grows by 2π·f/rate per
  // sample, about 0.00926 rad for 65 Hz at 44100 Hz. Its swell keeps the amplitude between 0.4 and
  // 1.0 of hum_amplitude.
  if (hum_frequency_ > 0.0f) {
    hum_phase_ += hum_frequency_ * TAU / static_cast<float>(sample_rate_);
    const float swell = 0.3f * std::sin(TAU * swell_rate_ * t) + 0.7f;
    hum = std::sin(hum_phase_) * hum_amplitude_ * swell;
  }
  counter_ += 1;
  return (second + first + third + hum) * volume_;
}

}  // namespace melodrix::texture
