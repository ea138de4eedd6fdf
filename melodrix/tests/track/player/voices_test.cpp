/*
 * Checks how voices are built from a document's sounds. A seed draws a Variation of detune and
 * gain, which one-shot voices scale by the sound's @detune and @vol-jitter, while sustained voices
 * draw none. Each test wraps a parsed document in a DocumentBank and asks the voices functions for
 * a voice by sound name, pitch, length and seed, then inspects its curves and tables or pulls its
 * samples. Sample counts follow 44100 samples per second, as the one-second oscillation shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "document_support.hpp"
#include "melodrix/song/instrument.hpp"
#include "melodrix/track/player/voices.hpp"

namespace {

using melodrix::Duration;
using melodrix::track::player::DocumentBank;
using melodrix::track::player::PlayerError;
namespace player = melodrix::track::player;
namespace voices = melodrix::track::player::voices;

// Each sound isolates one case: lead has detune and volume jitter, steady has neither, hiss is
// noise alone, hollow has a volume but no oscillator or noise, pulse sets a duty, and calm and
// shaky name a vibrato shape the document lacks, at depths 0 and 0.5.
constexpr std::string_view TEXT = R"(# Sounds

## lead
sine 1
@detune 0.5
@vol-jitter 0.2

## steady
sine 1

## hiss
@noise 1

## hollow
@volume 0.3

## pulse
saw 1 duty 0.5

## calm
sine 1
@vibrato 5 0 nowhere

## shaky
sine 1
@vibrato 5 0.5 nowhere
)";

// Exact equality pins the generator: any change to how a seed becomes a Variation changes these
// values.
TEST(Variation, DrawsFromTheSeed) {
  const player::Variation zero = player::variation(0);
  EXPECT_EQ(zero.detune, -0.21574974f);
  EXPECT_EQ(zero.gain, 0.5765562f);
  const player::Variation one = player::variation(1);
  EXPECT_EQ(one.detune, -0.2642489f);
  EXPECT_EQ(one.gain, 0.77488434f);
}

TEST(Voices, OneShotVariationFollowsTheSeed) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  const Duration length = Duration::from_millis(100);
  // Seed 7 twice must agree and seed 8 must differ; 100 ms gives a hold of 0.1 × 44100 = 4410
  // samples.
  const auto a = voices::sound_oneshot(bank, "lead", 3.0f, length, 7);
  const auto b = voices::sound_oneshot(bank, "lead", 3.0f, length, 7);
  const auto c = voices::sound_oneshot(bank, "lead", 3.0f, length, 8);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->pitch_curve, b->pitch_curve);
  EXPECT_EQ(a->volume_curve, b->volume_curve);
  EXPECT_NE(a->pitch_curve[0].y, c->pitch_curve[0].y);
  EXPECT_EQ(a->hold_length, 4410u);

  const player::Variation drawn = player::variation(0);
  const auto seeded = voices::sound_oneshot(bank, "lead", 3.0f, length, 0);
  // Seed 0 detunes by -0.2157 scaled by @detune 0.5, so pitch 3 sounds at about 2.892, and the
  // volume is 1 + 0.5766 × 0.2 (the @vol-jitter), about 1.115.
  EXPECT_EQ(seeded->pitch_curve[0].y,
            melodrix::song::pitch_to_frequency_in(melodrix::song::twelve_tone(), 3.0f + drawn.detune * 0.5f, 440.0f));
  EXPECT_EQ(seeded->volume_curve[0].y, std::fma(drawn.gain, 0.2f, 1.0f));

  // Without @detune or @vol-jitter the seed changes nothing: the plain frequency and volume 1.
  for (std::uint32_t seed : {0u, 1u}) {
    const auto steady = voices::sound_oneshot(bank, "steady", 12.0f, length, seed);
    EXPECT_EQ(steady->pitch_curve[0].y, melodrix::song::pitch_to_frequency_in(melodrix::song::twelve_tone(), 12.0f, 440.0f));
    EXPECT_EQ(steady->volume_curve[0].y, 1.0f);
  }
}

TEST(Voices, WhichSoundsMakeVoices) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  const Duration length = Duration::from_millis(10);

  // A name the document lacks falls back to the default instrument, whose first table is the
  // standard 256-point waveform.
  const auto triangle = voices::sound_oneshot(bank, "triangle", 0.0f, length, 0);
  ASSERT_TRUE(triangle);
  EXPECT_EQ(triangle->sound, *melodrix::song::default_instrument("triangle"));
  EXPECT_EQ((*triangle->tables)[0], *melodrix::song::standard_waveform("triangle", 256));

  auto hiss = voices::sound_oneshot(bank, "hiss", 0.0f, length, 0);
  ASSERT_TRUE(hiss);
  float loudest = 0.0f;
  while (auto s = hiss->next()) loudest = std::max(loudest, std::fabs(*s));
  EXPECT_GT(loudest, 0.1f);

  // A sound with neither oscillator nor noise is reported as an unknown sound, in the same words
  // as a missing name.
  EXPECT_EQ(voices::sound_oneshot(bank, "hollow", 0.0f, length, 0).error(),
            (PlayerError{PlayerError::UnknownSound{"hollow"}}));
  EXPECT_EQ(voices::sound_oneshot(bank, "nothing", 0.0f, length, 0).error().message(), "unknown sound 'nothing'");
  EXPECT_EQ(voices::sound_sustained(bank, "hollow", 0.0f).error().message(), "unknown sound 'hollow'");

  const auto pulse = voices::sound_oneshot(bank, "pulse", 0.0f, length, 0);
  ASSERT_TRUE(pulse);
  EXPECT_EQ((*pulse->tables)[0], player::pulse_table(0.5f, 256));

  // A vibrato without depth never looks its shape up.
  EXPECT_TRUE(voices::sound_oneshot(bank, "calm", 0.0f, length, 0));
  // Once the vibrato has depth its shape is looked up, and the unknown wave fails the whole voice.
  EXPECT_EQ(voices::sound_oneshot(bank, "shaky", 0.0f, length, 0).error().message(), "unknown wave 'nowhere'");
}

TEST(Voices, SustainedAndGivenSounds) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  // Sustained voices take no seed; pitch 12 is an octave over 440 Hz. The voice has no total
  // duration until the handle releases it, after which it yields 662 more samples.
  auto held = voices::sound_sustained(bank, "lead", 12.0f);
  ASSERT_TRUE(held);
  auto& [voice, handle] = *held;
  EXPECT_FALSE(voice.total_duration());
  EXPECT_FLOAT_EQ(voice.pitch_curve[0].y, 880.0f);  // no variation drawn
  handle.release();
  std::size_t count = 0;
  while (voice.next()) ++count;
  EXPECT_EQ(count, 662u);

  const auto sound = *melodrix::song::default_instrument("saw");
  // A sound passed in skips the bank lookup and its frequency is taken in hertz; 20 ms gives 882
  // samples.
  const auto plain = voices::voice(bank, sound, 220.0f, Duration::from_millis(20));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->pitch_curve[0].y, 220.0f);
  EXPECT_EQ(plain->volume_curve[0].y, 1.0f);
  EXPECT_EQ(plain->hold_length, 882u);
  EXPECT_TRUE(voices::voice_sustained(bank, sound, 220.0f));
}

// 4000 distinct seeds from two threads of 2000 means no seed repeats within or across threads.
TEST(Voices, VariedSeedsDifferAcrossThreads) {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> second;
  std::thread a([&] {
    for (int i = 0; i < 2000; ++i) first.push_back(player::next_variation_seed());
  });
  std::thread b([&] {
    for (int i = 0; i < 2000; ++i) second.push_back(player::next_variation_seed());
  });
  a.join();
  b.join();
  std::set<std::uint32_t> all(first.begin(), first.end());
  all.insert(second.begin(), second.end());
  EXPECT_EQ(all.size(), 4000u);
}

TEST(Voices, WaveOscillatorFadesItsEnds) {
  const auto doc = player_test::document("# Waves\n\n## flat\n0 1\n");
  const DocumentBank bank(doc);
  const auto short_one = voices::wave_oscillator(bank, "flat", 100.0f, Duration::from_millis(1));
  ASSERT_TRUE(short_one);
  const std::vector<float>& s = short_one->samples();
  // The flat wave is a constant 1; 1 ms gives 44 samples, rising linearly to full at sample 22 and
  // falling again.
  ASSERT_EQ(s.size(), 44u);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_EQ(s[11], 0.5f);
  EXPECT_EQ(s[22], 1.0f);
  EXPECT_EQ(s[33], 0.5f);

  // At one second the fades span 220 samples at each end.
  const std::vector<float> long_one = voices::oscillate(std::vector<float>(256, 1.0f), 100.0f, Duration{1, 0});
  ASSERT_EQ(long_one.size(), 44100u);
  EXPECT_EQ(long_one[110], 0.5f);
  EXPECT_EQ(long_one[220], 1.0f);
  EXPECT_EQ(long_one[44100 - 110], 0.5f);

  // 22,676 ns is just over one sample period, so a single sample, left unfaded; the sine table
  // starts at phase 0.
  const auto one = voices::wave_oscillator(bank, "flat", 100.0f, Duration::from_nanos(22'676));
  ASSERT_TRUE(one);
  EXPECT_EQ(one->samples(), std::vector<float>{1.0f});  // unfaded
  EXPECT_EQ(voices::wave_oscillator(bank, "sine", 100.0f, Duration::from_nanos(22'676))->samples(),
            std::vector<float>{0.0f});  // phase 0
  EXPECT_EQ(voices::oscillate({}, 100.0f, Duration::from_millis(1)), std::vector<float>(44, 0.0f));
  EXPECT_EQ(voices::wave_oscillator(bank, "none", 1.0f, Duration{}).error().message(), "unknown wave 'none'");
}

}  // namespace
