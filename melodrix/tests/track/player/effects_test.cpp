/*
 * Tests the layer effect chain. apply_effects runs a list of Effect variants in place over an
 * interleaved two-channel buffer at 44100 Hz. Named parameter values steer the *Param filters.
 * resolve_effects first turns tempo- and document-dependent effects into plain ones, and
 * apply_layer_effects does both steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document_support.hpp"
#include "melodrix/track/player/layer_effects.hpp"
#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::TAU;

using melodrix::song::note::Effect;
using melodrix::track::player::DocumentBank;
using melodrix::track::player::effects::ParamValues;
namespace player = melodrix::track::player;

// The buffer is taken by value, so each call works on its own copy.
std::vector<float> run(std::vector<float> buffer, std::vector<Effect> list, const ParamValues& params = {}) {
  player::effects::apply_effects(buffer, list, 44100, params);
  return buffer;
}

// Deterministic input in [-1, 1): a linear congruential step from seed 1 keeps the bits from 16
// upward. The same length always yields the same samples, so results can be compared exactly.
std::vector<float> noise(std::size_t n) {
  std::vector<float> v(n);
  std::uint32_t s = 1;
  for (float& x : v) {
    s = s * 1103515245u + 12345u;
    x = static_cast<float>(s >> 16) / 32768.0f - 1.0f;
  }
  return v;
}

TEST(LayerEffects, ShortBuffersAreLeftAlone) {
  // None of these effects change a buffer of zero or one value.
  const std::vector<Effect> every{Effect{Effect::Lowpass{500}},
                                  Effect{Effect::Highpass{500}},
                                  Effect{Effect::Echo{0.1f, 0.5f, 0.5f}},
                                  Effect{Effect::Tremolo{3, 1}},
                                  Effect{Effect::Compressor{0.01f, 4, 0.001f, 0.01f}},
                                  Effect{Effect::Eq{6, -6, 300, 3000}},
                                  Effect{Effect::Reverb{0.5f, 0.7f, 0.4f, 0.0f}}};
  EXPECT_TRUE(run({}, every).empty());
  EXPECT_EQ(run({0.3f}, every), std::vector<float>{0.3f});
  // The bitcrusher still quantises a lone value: one bit turns 0.3 into 0.5.
  EXPECT_EQ(run({0.3f}, {Effect{Effect::Bitcrusher{1}}}), std::vector<float>{0.5f});
}

TEST(LayerEffects, EchoDelaysAndClamps) {
  // A zero delay is a one-frame line.
  EXPECT_EQ(run({1, 1, 0, 0, 0, 0}, {Effect{Effect::Echo{0.0f, 0.5f, 0.5f}}}),
            (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f}));
  // With mix 0.5, frame 0 is half the dry 1. The one-frame line returns it at half in frame 1, and
  // feedback 0.5 halves it again on the next pass, giving 0.25.
  const std::vector<float> input = noise(2000);
  // Feedback 2 and mix 1.5 render the same as 0.95 and 1, so the values are held to those bounds.
  EXPECT_EQ(run(input, {Effect{Effect::Echo{0.001f, 2.0f, 1.5f}}}),
            run(input, {Effect{Effect::Echo{0.001f, 0.95f, 1.0f}}}));
  // With mix 1 only the delayed signal is heard: 44 frames late.
  const std::vector<float> wet = run(input, {Effect{Effect::Echo{0.001f, 0.0f, 1.0f}}});
  // 0.001 s at 44100 Hz is 44.1 frames, taken as 44, which is 88 interleaved values. Mix 1 drops
  // the dry signal, so value 87 is still silent.
  EXPECT_EQ(wet[87], 0.0f);
  EXPECT_EQ(wet[88], input[0]);
  // A delay far beyond the buffer neither echoes nor exhausts memory.
  const std::vector<float> far = run(input, {Effect{Effect::Echo{1e30f, 0.5f, 0.25f}}});
  // Only the dry part is left, scaled by 1 - 0.25.
  for (std::size_t i = 0; i < input.size(); ++i) ASSERT_EQ(far[i], input[i] * 0.75f) << i;
}

TEST(LayerEffects, FiltersAndParameters) {
  const std::vector<float> input = noise(400);
  const std::vector<float> low = run(input, {Effect{Effect::Lowpass{1000}}});
  // b is the one-pole coefficient 1 - exp(-2π·1000/44100). From a zero state, the first value of
  // each channel (indices 0 and 1) is b times the input.
  const float b = 1.0f - std::exp(1000.0f * -TAU / 44100.0f);
  EXPECT_EQ(low[0], b * input[0]);
  EXPECT_EQ(low[1], b * input[1]);
  // With no value for "cut" the filter uses its first frequency, and value 1 selects the second.
  EXPECT_EQ(run(input, {Effect{Effect::LowpassParam{1000, 200, "cut"}}}), low);
  EXPECT_EQ(run(input, {Effect{Effect::LowpassParam{1000, 200, "cut"}}}, {{"cut", 1.0f}}),
            run(input, {Effect{Effect::Lowpass{200}}}));
  // 0.5 lies halfway between the two frequencies: from 1000 to 200 gives 600.
  EXPECT_EQ(run(input, {Effect{Effect::HighpassParam{1000, 200, "cut"}}}, {{"cut", 0.5f}}),
            run(input, {Effect{Effect::Highpass{600}}}));
  const std::vector<float> high = run(input, {Effect{Effect::Highpass{1000}}});
  // The highpass's first value is the complement of the lowpass step, (1 - b) times the input.
  EXPECT_EQ(high[0], (1.0f - b) * input[0]);
  // A negative cutoff silences even a constant signal.
  EXPECT_EQ(run({1, 1, 1, 1}, {Effect{Effect::Lowpass{-5}}}), (std::vector<float>(4, 0.0f)));
}

TEST(LayerEffects, GainShapers) {
  const std::vector<float> input = noise(400);
  // Depth 0 leaves the signal as it was. Depth 1 halves frame 0, and both channels of that frame
  // get the same gain: 0.8 gives 0.4 and -0.4 gives -0.2.
  EXPECT_EQ(run(input, {Effect{Effect::Tremolo{5, 0}}}), input);
  EXPECT_EQ(run({0.8f, -0.4f, 0.2f, 0.2f}, {Effect{Effect::Tremolo{5, 1}}})[0], 0.4f);
  EXPECT_EQ(run({0.8f, -0.4f}, {Effect{Effect::Tremolo{5, 1}}})[1], -0.2f);

  // One bit rounds to halves: 0.2 goes to 0 and -0.75 to -1. Zero bits acts as one, and 200 bits
  // behaves as a step of 1/65536.
  EXPECT_EQ(run({0.3f, 0.2f, -0.75f, 0.1f}, {Effect{Effect::Bitcrusher{1}}}), (std::vector<float>{0.5f, 0, -1, 0}));
  EXPECT_EQ(run({0.3f}, {Effect{Effect::Bitcrusher{0}}}), std::vector<float>{0.5f});
  EXPECT_EQ(run({0.30001f}, {Effect{Effect::Bitcrusher{200}}}), std::vector<float>{std::round(0.30001f * 65536.0f) / 65536.0f});

  std::vector<float> quiet = input;
  for (float& x : quiet) x *= 0.1f;
  // Noise scaled by 0.1 never reaches the 0.2 threshold, so it passes unchanged.
  EXPECT_EQ(run(quiet, {Effect{Effect::Compressor{0.2f, 4, 0.005f, 0.1f}}}), quiet);
  // Above the threshold the gain heads for the target: with 5 ms the step
  // is the coefficient itself, so it arrives almost at once.
  const std::vector<float> loud = run(std::vector<float>(20, 1.0f), {Effect{Effect::Compressor{0.5f, 2, 0.005f, 0.1f}}});
  // Level 1 exceeds threshold 0.5 by 0.5, and ratio 2 halves that excess to 0.25, so the output
  // heads for 0.75.
  EXPECT_NEAR(loud[19], 0.75f, 1e-3f);

  EXPECT_EQ(run(input, {Effect{Effect::Eq{0, 0, 300, 3000}}}), input);
  // +20 dB is a gain of 10, so the constant 0.5 settles at 5.
  const std::vector<float> shelf = run(std::vector<float>(2000, 0.5f), {Effect{Effect::Eq{20, 0, 300, 3000}}});
  EXPECT_NEAR(shelf[1999], 5.0f, 1e-3f);  // a constant is all low band: +20 dB
}

TEST(LayerEffects, ReverbNetwork) {
  std::vector<float> impulse(2000, 0.0f);
  impulse[0] = impulse[1] = 1.0f;
  // Both channels of frame 0 carry the impulse. Mix 0 leaves the dry signal exactly, whatever the
  // room, decay and pre-delay.
  EXPECT_EQ(run(impulse, {Effect{Effect::Reverb{0.5f, 0.7f, 0.0f, 0.01f}}}), impulse);
  // Room 0 gives lines of 155 to 161 frames; with decay 0 the first return
  // is the impulse at a quarter.
  const std::vector<float> direct = run(impulse, {Effect{Effect::Reverb{0.0f, 0.0f, 1.0f, 0.0f}}});
  // Index 2·n is the first channel of frame n, so the return arrives on frame 155 and not before.
  EXPECT_EQ(direct[2 * 154], 0.0f);
  EXPECT_EQ(direct[2 * 155], 0.25f);
  EXPECT_EQ(direct[2 * 155 + 1], 0.25f);
  // 0.01 s of pre-delay is 440 values, a delay of 220 frames.
  const std::vector<float> delayed = run(impulse, {Effect{Effect::Reverb{0.0f, 0.0f, 1.0f, 0.01f}}});
  // 375 = 155 + 220: the pre-delay adds to the shortest line's delay.
  EXPECT_EQ(delayed[2 * 374], 0.0f);
  EXPECT_EQ(delayed[2 * 375], 0.25f);
  // The pre-delay pushes every return beyond the buffer, and mix 1 leaves no dry part, so all is
  // silent.
  const std::vector<float> huge = run(impulse, {Effect{Effect::Reverb{0.0f, 0.0f, 1.0f, 1e30f}}});
  EXPECT_EQ(huge, std::vector<float>(2000, 0.0f));
}

// DelaySync 1 at 120 bpm is one beat, 0.5 s, and becomes an Echo with that delay. NamedReverb
// takes the document preset "hall". Tremolo passes through as it is.
TEST(LayerEffects, ResolvesSongDependentEffects) {
  const auto doc = player_test::document("# Reverb\n\n## hall\nroom_size 0\ndecay 0\nmix 1\npredelay 0\n");
  const DocumentBank bank(doc);
  const melodrix::song::Tempo tempo{120.0f, 1.0f, 8.0f};
  const auto resolved = player::resolve_effects(
      {Effect{Effect::DelaySync{1.0f, 0.3f, 0.2f}}, Effect{Effect::NamedReverb{"hall"}}, Effect{Effect::Tremolo{1, 1}}},
      tempo, bank);
  ASSERT_TRUE(resolved);
  EXPECT_EQ((*resolved)[0], (Effect{Effect::Echo{0.5f, 0.3f, 0.2f}}));
  EXPECT_EQ((*resolved)[1], (Effect{Effect::Reverb{0.0f, 0.0f, 1.0f, 0.0f}}));
  EXPECT_EQ((*resolved)[2], (Effect{Effect::Tremolo{1, 1}}));

  // The tremolo comes first, yet the failed reverb lookup leaves the buffer untouched, so every
  // effect is resolved before any is applied.
  std::vector<float> buffer{1, 1};
  const auto missing = player::apply_layer_effects({Effect{Effect::Tremolo{1, 1}}, Effect{Effect::NamedReverb{"cave"}}},
                                                   tempo, bank, {}, buffer);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "unknown reverb 'cave'");
  EXPECT_EQ(buffer, (std::vector<float>{1, 1}));
}

}  // namespace
