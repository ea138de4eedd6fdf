/*
 * Produces per-voice random variation pairs and renders a wavetable into a fixed-length sample
 * buffer. Seeds come from one process-wide atomic counter, and each seed is hashed twice to give
 * two values in about -1..1. oscillate steps a wrapping phase through the table and fades both
 * ends of the buffer.
 */
#include "melodrix/track/player/voices.hpp"

#include "melodrix/waveform.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"

namespace melodrix::track::player {

using scalars::consts::f32::TAU;

namespace {

std::atomic<std::uint32_t> seed_counter{0};

std::uint32_t mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x21f0aaadu;
  x ^= x >> 15;
  x *= 0x735a2d97u;
  x ^= x >> 15;
  return x;
}

// Maps h onto -1..1: h * 2^-32 lies in 0..1, which is then doubled and has 1 subtracted.
float unit(std::uint32_t h) { return std::fma(static_cast<float>(h) * 0x1p-32f, 2.0f, -1.0f); }

}  // namespace

Variation variation(std::uint32_t seed) {
  const std::uint32_t first = mix(seed + 0x9e3779b9u);
  // The second hash chains off the first, so one seed yields two different values.
  const std::uint32_t second = mix(first + 0x9e3779b9u);
  return Variation{unit(first), unit(second)};
}

// Successive calls from any thread return 0, 1, 2 and so on, so no two calls share a seed until
// the counter wraps.
std::uint32_t next_variation_seed() { return seed_counter.fetch_add(1, std::memory_order_seq_cst); }

}  // namespace melodrix::track::player

namespace melodrix::track::player::voices {

std::vector<float> oscillate(const std::vector<float>& table, float frequency, Duration duration) {
  const std::uint64_t n = scalars::saturate<std::uint64_t>(
      (static_cast<float>(duration.seconds) + static_cast<float>(duration.nanos) / 1e9f) * 44100.0f);
  std::vector<float> samples(n, 0.0f);
  // An empty table still yields n zero samples instead of failing.
  if (table.empty()) return samples;
  // The fade lasts at most 220 frames and at most half the buffer, so the fade-in and fade-out
  // never overlap. With n = 100 the fade is 50 frames and frame 10 is scaled by 10/50 = 0.2; a
  // one-frame buffer gets no fade.
  const std::uint64_t fade = std::min<std::uint64_t>(n / 2, 220);
  const float step = frequency / 44100.0f;
  float cycle = 0.0f;
  for (std::uint64_t j = 0; j < n; ++j) {
    float value = synth::table_sample(table, cycle * TAU);
    if (fade > 0) {
      const float f = static_cast<float>(fade);
      value *= std::min({static_cast<float>(j) / f, static_cast<float>(n - j) / f, 1.0f});
    }
    samples[j] = value;
    const float next = cycle + step;
    // Keeps only the fractional part of the phase, so cycle does not grow over a long note.
    cycle = next - std::trunc(next);
  }
  return samples;
}

}  // namespace melodrix::track::player::voices
