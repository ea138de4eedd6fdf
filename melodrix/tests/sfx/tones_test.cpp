/*
 * Tests the sfx builders and textures: decaying tones, glides, noise bursts, stepped sequences,
 * wave-table lookup and layered textures. Each source is drained with pull, and its level is
 * checked with peak over sample windows at 44100 samples per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "melodrix/sfx.hpp"
#include "melodrix/texture.hpp"
#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::TAU;

using melodrix::Duration;
namespace sfx = melodrix::sfx;

// Reads until the source ends or until limit samples (1 << 22 by default), so an endless source
// still stops.
std::vector<float> pull(melodrix::system::Source& source, std::size_t limit = 1u << 22) {
  std::vector<float> out;
  while (out.size() < limit) {
    const auto sample = source.next();
    if (!sample) break;
    out.push_back(*sample);
  }
  return out;
}

// The largest absolute sample in [from, to).
float peak(const std::vector<float>& v, std::size_t from, std::size_t to) {
  float p = 0.0f;
  for (std::size_t i = from; i < to; ++i) p = std::fmax(p, std::fabs(v[i]));
  return p;
}

TEST(Tone, DecayFadesToSilenceAtTheEnd) {
  EXPECT_NEAR(sfx::decay_time(0.9999f, Duration{2, 0}), 1.5663f, 2e-3f);
  EXPECT_EQ(sfx::decay_time(0.9f, Duration::from_millis(1)), 0.001f);
  // Factors of 1 or more, zero, negative values and NaN all mean no decay.
  for (float none : {1.0f, 1.5f, -0.5f, 0.0f, NAN}) EXPECT_EQ(sfx::decay_time(none, Duration{2, 0}), 0.0f) << none;

  melodrix::synth::Voice tone = sfx::Tone::make(Duration{2, 0}, 440.0f, 0.0f, 0.5f, 0.9999f);
  const std::vector<float> out = pull(tone);
  // 2 s × 44100 = 88200 samples.
  ASSERT_EQ(out.size(), 88200u);
  // Full level until the fade begins about 0.43 s in, silent at the end.
  EXPECT_NEAR(peak(out, 0, 15000), 0.5f, 1e-3f);
  EXPECT_LT(peak(out, 87900, 88200), 1e-3f);
  // Around 1.36 s in, the fade has already pulled the level below 0.45.
  EXPECT_LT(peak(out, 60000, 61000), 0.45f);
}

TEST(Tone, WithoutDecayHoldsAndGlides) {
  melodrix::synth::Voice tone = sfx::Tone::make(Duration{1, 0}, 200.0f, 100.0f, 0.25f, 1.0f);
  ASSERT_EQ(tone.pitch_curve.size(), 2u);
  EXPECT_EQ(tone.pitch_curve[0].y, 200.0f);
  EXPECT_EQ(tone.pitch_curve[1].x, 1.0f);
  // The glide of 100 is added to the start pitch of 200, which gives 300 at the end.
  EXPECT_EQ(tone.pitch_curve[1].y, 300.0f);
  const std::vector<float> out = pull(tone);
  ASSERT_EQ(out.size(), 44100u);
  // With a factor of 1 there is no fade, so the last samples still reach the full 0.25.
  EXPECT_NEAR(peak(out, 43000, 44100), 0.25f, 1e-3f);
}

TEST(Noise, EveryBurstStartsAlike) {
  melodrix::synth::Voice a = sfx::Noise::make(Duration::from_millis(10), 0.5f, 0.999f);
  melodrix::synth::Voice b = sfx::Noise::make(Duration::from_millis(10), 0.5f, 0.999f);
  const std::vector<float> first = pull(a);
  // 10 ms is 441 samples.
  EXPECT_EQ(first.size(), 441u);
  EXPECT_EQ(first, pull(b));
  // One step of the linear congruential generator; its upper 16 bits are scaled to [-1, 1).
  std::uint32_t state = 0x12345678u * 1103515245u + 12345u;
  const float draw = static_cast<float>(state >> 16) * (1.0f / 32768.0f) - 1.0f;
  EXPECT_NEAR(first[0], draw * 0.5f, 1e-3f);  // at the very start the eased fade has barely begun
}

TEST(Sequence, StepsFollowEachOther) {
  melodrix::system::BufferSource sequence = sfx::Sequence::make({{440.0f, 0.1f}, {660.0f, 0.1f}});
  EXPECT_EQ(sequence.channels(), 1u);
  const std::vector<float>& out = sequence.samples();
  // Two steps of 0.1 s are 4410 samples each.
  ASSERT_EQ(out.size(), 8820u);
  for (std::size_t step : {0u, 4410u}) {
    EXPECT_LT(peak(out, step, step + 20), 0.25f * 20.0f / 200.0f + 1e-3f);  // linear attack over 200 samples
    EXPECT_NEAR(peak(out, step + 300, step + 2900), 0.25f, 1e-3f);
    EXPECT_LT(peak(out, step + 4400, step + 4410), 0.25f * 10.0f / 1470.0f + 1e-3f);  // linear fade
  }
  // A step two samples long yields at most two samples, and no steps yield an empty buffer.
  EXPECT_LE(sfx::Sequence::make({{440.0f, 2.0f / 44100.0f}}).samples().size(), 2u);
  EXPECT_TRUE(sfx::Sequence::make({}).samples().empty());
}

TEST(ResolveTables, StandardWavesOnly) {
  const auto tables = sfx::resolve_tables({{"saw", 1.0f, 1.0f, 0.5f}, {"mine", 1.0f, 1.0f, 0.0f}});
  ASSERT_EQ(tables.size(), 2u);
  // A standard wave gives a 256-entry table, and an unknown name gives an empty one.
  EXPECT_EQ(tables[0].size(), 256u);
  EXPECT_EQ(tables[0][0], -1.0f);  // the saw itself, not a pulse
  EXPECT_TRUE(tables[1].empty());
}

TEST(Texture, LayersDrawHoldAndSwell) {
  using melodrix::texture::Texture;
  // One audible layer of hold 0 (= 1): every sample is a fresh draw, shaped
  // by the swell at t = 0 on the first sample.
  Texture texture = Texture::custom(1.0f, 0.0f, 0.0f, {{{0, 1.0f, 0.0f, 0.5f}, {4, 0.0f, 0.0f, 0.0f}, {4, 0.0f, 0.0f, 0.0f}}});
  std::uint32_t state = 12345;
  for (int i = 0; i < 3; ++i) {
    state = state * 1103515245u + 12345u;
    const float draw = static_cast<float>(state >> 16) * (1.0f / 32768.0f) - 1.0f;
    EXPECT_FLOAT_EQ(texture.sample(), draw * 0.75f) << i;
  }

  // The hum alone: its phase is one step on at the first sample.
  Texture hum = Texture::custom(2.0f, 441.0f, 1.0f, {{{1, 0.0f, 0.0f, 0.0f}, {1, 0.0f, 0.0f, 0.0f}, {1, 0.0f, 0.0f, 0.0f}}});
  // The sine after one sample's phase step of 441·TAU/44100, scaled by 0.7 and the gain of 2.
  EXPECT_FLOAT_EQ(hum.sample(), std::sin(441.0f * TAU / 44100.0f) * 0.7f * 2.0f);

  Texture a = Texture::cave();
  Texture b = Texture::cave();
  bool moved = false;
  for (int i = 0; i < 5000; ++i) {
    const float x = a.sample();
    // Two cave textures must give the same stream, and some sample must be nonzero.
    EXPECT_EQ(x, b.sample());
    moved = moved || x != 0.0f;
  }
  EXPECT_TRUE(moved);
  // Each preset must stay below 0.2 over its first 2000 samples.
  for (Texture preset : {Texture::lava(), Texture::rain(), Texture::wind(), Texture::electric()}) {
    EXPECT_LT(peak(pull(preset, 2000), 0, 2000), 0.2f);
  }
}

}  // namespace
