/*
 * Tests of the synth voice: note length and envelope stages, noise, sustained voices steered by a
 * handle, duty sweeps, phase steps, LFOs without tables, arpeggios and the filter envelope. Each
 * voice is built from a Sound and a frequency, given tables through with_tables, and drained
 * through next() until it returns nothing. Flat tables make the output show the gain directly: a
 * weight-1 harmonic over a level-1 table comes out as 0.5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "melodrix/song/waves.hpp"
#include "melodrix/synth.hpp"
#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::TAU;

using melodrix::Duration;
using melodrix::song::CurveKind;
using melodrix::song::sound::EnvelopeStage;
using melodrix::song::sound::Harmonic;
using melodrix::song::sound::Sound;
using melodrix::synth::Table;
using melodrix::synth::Voice;

// A duration that a voice holds for exactly n samples.
Duration samples(std::uint64_t n) { return Duration::from_nanos((n * 1'000'000'000u + 44099u) / 44100u); }

// One harmonic of weight 1 with no envelope at all.
Sound plain() {
  Sound sound;
  sound.harmonics.push_back(Harmonic{"flat", 1.0f, 1.0f, 0.0f});
  sound.attack = EnvelopeStage{0.0f, CurveKind::linear()};
  sound.decay = EnvelopeStage{0.0f, CurveKind::linear()};
  sound.release = EnvelopeStage{0.0f, CurveKind::linear()};
  return sound;
}

// A table that reads `level` at every angle, so the output shows the gain.
std::vector<Table> flat(float level = 1.0f) { return {Table(256, level)}; }

Table sine() { return *melodrix::song::standard_waveform("sine", 256); }

// The limit stops a sustained voice, which never ends on its own, from looping forever; 2^22
// samples is far beyond any note here.
std::vector<float> pull(Voice& voice, std::size_t limit = 1u << 22) {
  std::vector<float> out;
  while (out.size() < limit) {
    const auto sample = voice.next();
    if (!sample) break;
    out.push_back(*sample);
  }
  return out;
}

std::size_t sign_changes(const std::vector<float>& values) {
  std::size_t count = 0;
  // A sine crosses zero twice per cycle, so this count is about twice the number of cycles heard.
  for (std::size_t i = 1; i < values.size(); ++i) count += (values[i - 1] < 0.0f) != (values[i] < 0.0f);
  return count;
}

TEST(Voice, PlainNoteLastsItsHoldLengthAtFullLevel) {
  // samples(100) rounds up to 2,267,574 ns, so the hold comes out as exactly 100 samples and
  // total_duration reports that same figure.
  Voice voice = Voice(plain(), 441.0f, samples(100)).with_tables(flat());
  EXPECT_EQ(voice.hold_length, 100u);
  const std::vector<float> out = pull(voice);
  ASSERT_EQ(out.size(), 100u);
  for (float v : out) EXPECT_EQ(v, 0.5f);
  // After the end next() keeps returning nothing, and the sample counter stays at 100.
  EXPECT_FALSE(voice.next());
  EXPECT_FALSE(voice.next());
  EXPECT_EQ(voice.sample_counter(), 100u);
  EXPECT_EQ(voice.total_duration(), Duration::from_nanos(2'267'574u));
}

TEST(Voice, WithoutTablesOnlyNoiseSounds) {
  // Without tables the harmonics contribute nothing, but noise still sounds.
  Voice silent(plain(), 441.0f, samples(10));
  for (float v : pull(silent)) EXPECT_EQ(v, 0.0f);

  Sound noisy;
  noisy.noise = 1.0f;
  Voice voice(noisy, 440.0f, samples(3));
  const std::vector<float> out = pull(voice);
  ASSERT_EQ(out.size(), 3u);
  std::uint32_t state = 0x12345678u;
  for (float v : out) {
    // The expected noise follows a linear congruential generator: the top 16 bits of the state are
    // scaled to [-1, 1) and then halved by the voice's factor.
    state = state * 1103515245u + 12345u;
    EXPECT_EQ(v, (static_cast<float>(state >> 16) * (1.0f / 32768.0f) - 1.0f) * 0.5f);
  }
}

TEST(Voice, DecayLongerThanTheNoteStartsPartlyFaded) {
  Sound sound = plain();
  sound.decay = EnvelopeStage{0.2f, CurveKind::linear()};  // 8820 samples
  Voice voice = Voice(sound, 441.0f, samples(4410)).with_tables(flat());
  const std::vector<float> out = pull(voice);
  ASSERT_EQ(out.size(), 4410u);
  // The 8820-sample decay ends at the note's end, so the level at sample k is 0.5 × (4410 − k) /
  // 8820: 0.25 at the start and 0.5 / 8820 at the last sample.
  EXPECT_FLOAT_EQ(out[0], 0.25f);  // half the decay already gone
  EXPECT_NEAR(out[4409], 0.5f / 8820.0f, 1e-8f);
}

TEST(Voice, DecayLeavesTheReleaseSilentButTheLengthStays) {
  Sound sound = plain();
  sound.decay = EnvelopeStage{0.01f, CurveKind::linear()};
  sound.release = EnvelopeStage{0.01f, CurveKind::linear()};
  Voice voice = Voice(sound, 441.0f, samples(441)).with_tables(flat());
  const std::vector<float> out = pull(voice);
  // The release adds 441 samples after the 441-sample hold, but the decay has already reached
  // zero, so those samples are silent.
  ASSERT_EQ(out.size(), 882u);
  EXPECT_GT(out[0], 0.49f);
  for (std::size_t i = 441; i < 882; ++i) EXPECT_EQ(out[i], 0.0f) << i;

  // Without a decay the release is heard.
  sound.decay.duration = 0.0f;
  Voice released = Voice(sound, 441.0f, samples(441)).with_tables(flat());
  const std::vector<float> tail = pull(released);
  ASSERT_EQ(tail.size(), 882u);
  EXPECT_EQ(tail[440], 0.5f);
  EXPECT_EQ(tail[441], 0.5f);
  // 220 samples into the 441-sample linear release, the level is 0.5 × (1 − 220/441).
  EXPECT_FLOAT_EQ(tail[661], 0.5f * (1.0f - 220.0f / 441.0f));
}

TEST(Voice, SustainedFadesAfterRelease) {
  Sound sound = plain();
  sound.decay.curve = CurveKind::linear();
  sound.release.curve = CurveKind::ease_in_only();  // unused: the release time is 0
  auto [voice, handle] = Voice::sustained(sound, 441.0f);
  voice = std::move(voice).with_tables(flat());
  // A sustained voice has no known total duration and keeps producing until its handle releases
  // it.
  EXPECT_FALSE(voice.total_duration());
  EXPECT_EQ(pull(voice, 1000).size(), 1000u);
  handle.release();
  const std::vector<float> fade = pull(voice);
  // Even with zero release time, the test expects a 662-sample fade that is halfway down at sample
  // 331.
  ASSERT_EQ(fade.size(), 662u);
  EXPECT_EQ(fade[0], 0.5f);
  EXPECT_FLOAT_EQ(fade[331], 0.25f);  // the decay's linear curve
  EXPECT_FALSE(voice.next());
  handle.set_gain(0.5f);  // harmless after the end
}

TEST(Voice, SustainedPitchAndGainCells) {
  auto [voice, handle] = Voice::sustained(plain(), 441.0f);
  voice = std::move(voice).with_tables({sine()});
  // 44.1 cycles in a tenth of a second, then twice as many.
  EXPECT_NEAR(static_cast<double>(sign_changes(pull(voice, 4410))), 88.0, 1.0);
  // Setting the pitch cell to 2 doubles the frequency for the samples that follow, which doubles
  // the zero crossings.
  handle.set_pitch(2.0f);
  EXPECT_NEAR(static_cast<double>(sign_changes(pull(voice, 4410))), 176.0, 1.0);

  auto [flat_voice, flat_handle] = Voice::sustained(plain(), 441.0f);
  flat_voice = std::move(flat_voice).with_tables(flat());
  EXPECT_EQ(*flat_voice.next(), 0.5f);
  // Gain set through the handle applies from the very next sample: 0.5 becomes 0.25.
  flat_handle.set_gain(0.5f);
  EXPECT_EQ(*flat_voice.next(), 0.25f);
}

TEST(Voice, DutySweepWidensThePulse) {
  Sound sound = plain();
  sound.harmonics[0].duty = 0.25f;
  sound.duty_sweep = 0.5f;
  // At 1 Hz over one second the cycle fraction is n/44100 and the width
  // 0.25 + 0.5 n/44100: high up to the middle, low after it.
  Voice voice = Voice(sound, 1.0f, samples(44100)).with_tables(flat(0.3f));
  const std::vector<float> out = pull(voice);
  ASSERT_EQ(out.size(), 44100u);
  // The width catches up with the cycle fraction where n/44100 = 0.25 + 0.5 n/44100, that is at n
  // = 22050, so sample 22000 is high and 22100 is low; the flat 0.3 table does not show while the
  // sweep runs.
  EXPECT_EQ(out[0], 0.5f);
  EXPECT_EQ(out[22000], 0.5f);
  EXPECT_EQ(out[22100], -0.5f);
  EXPECT_EQ(out[44000], -0.5f);

  sound.duty_sweep = 0.0f;
  Voice table_read = Voice(sound, 1.0f, samples(10)).with_tables(flat(0.3f));
  // With no sweep the duty has no effect and the table is read: 0.3 × 0.5 = 0.15.
  for (float v : pull(table_read)) EXPECT_FLOAT_EQ(v, 0.15f);
}

TEST(Voice, StepsQuantiseThePhase) {
  Sound sound = plain();
  sound.steps = 4;
  // Four steps per cycle read the sine only at quarter positions, so just the halved levels -0.5,
  // 0 and 0.5 may appear, and each must appear at least once.
  Voice voice = Voice(sound, 441.0f, samples(400)).with_tables({sine()});
  int levels[3] = {0, 0, 0};
  for (float v : pull(voice)) {
    if (std::fabs(v) < 1e-6f) ++levels[1];
    else if (std::fabs(v - 0.5f) < 1e-6f) ++levels[2];
    else if (std::fabs(v + 0.5f) < 1e-6f) ++levels[0];
    else ADD_FAILURE() << v;
  }
  EXPECT_GT(levels[0], 0);
  EXPECT_GT(levels[1], 0);
  EXPECT_GT(levels[2], 0);
}

TEST(Voice, LfoWithoutTables) {
  Sound sound = plain();
  sound.vibrato = {"", 5.0f, 2.0f};
  sound.tremolo = {"", 5.0f, 0.5f};
  Voice voice = Voice(sound, 441.0f, samples(50)).with_tables({sine()});
  Sound steady = plain();
  Voice reference = Voice(steady, 441.0f, samples(50)).with_tables({sine()});
  const std::vector<float> a = pull(voice);
  const std::vector<float> b = pull(reference);
  ASSERT_EQ(a.size(), b.size());
  // With empty LFO table names, the vibrato leaves the pitch unchanged and the tremolo of depth
  // 0.5 becomes a steady 0.75 gain.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i] * 0.75f) << i;
}

TEST(Voice, ArpeggioStepsThroughItsOffsets) {
  Sound sound = plain();
  // Offsets 0, 4 and 7 at rate 8 change every 5512.5 samples of the 22050-sample note, so the four
  // probes fall in steps 0, 1, 2 and then wrap back to offset 0.
  sound.arpeggio = {{0.0f, 4.0f, 7.0f}, 8.0f};
  // A saw read at 1 Hz rises by 2 f / 44100 per sample (0.5 after the
  // voice's factor), so the rise shows the frequency.
  Voice voice = Voice(sound, 1.0f, samples(22050)).with_tables({*melodrix::song::standard_waveform("saw", 256)});
  const std::vector<float> out = pull(voice);
  // The rise over 100 samples is 100 f / 44100, so multiplying by 441 recovers f.
  const auto rate = [&](std::size_t i) { return (out[i + 100] - out[i]) * 441.0f; };
  EXPECT_NEAR(rate(100), 1.0f, 1e-3f);
  EXPECT_NEAR(rate(5600), std::exp2(4.0f / 12.0f), 1e-3f);
  EXPECT_NEAR(rate(11100), std::exp2(7.0f / 12.0f), 1e-3f);
  EXPECT_NEAR(rate(16600), 1.0f, 1e-3f);
}

TEST(Voice, FilterEnvelopeFallsToTheCutoff) {
  // Noise is a known input: the filter's step shows its coefficient.
  Sound sound;
  sound.noise = 1.0f;
  sound.filter_cutoff = 1000.0f;
  sound.filter_env_amount = 2000.0f;
  sound.filter_env = EnvelopeStage{0.1f, CurveKind::linear()};
  Voice voice(sound, 440.0f, samples(6000));
  const std::vector<float> out = pull(voice);
  std::vector<float> input;
  std::uint32_t state = 0x12345678u;
  for (std::size_t i = 0; i < out.size(); ++i) {
    state = state * 1103515245u + 12345u;
    input.push_back((static_cast<float>(state >> 16) * (1.0f / 32768.0f) - 1.0f) * 0.5f);
  }
  const auto coefficient = [](float hz) { return 1.0f - std::exp(-TAU * hz / 44100.0f); };
  // At the start the cutoff is 1000 + 2000 Hz and the previous output is 0, so the first sample is
  // the input scaled by the 3000 Hz coefficient.
  EXPECT_FLOAT_EQ(out[0], input[0] * coefficient(3000.0f));
  for (std::size_t n : {4500u, 5000u, 5999u}) {
    // Once the 4410-sample envelope has run out, the one-pole step (out[n] − out[n−1]) / (input[n]
    // − out[n−1]) recovers the plain 1000 Hz coefficient.
    EXPECT_NEAR((out[n] - out[n - 1]) / (input[n] - out[n - 1]), coefficient(1000.0f), 1e-4f) << n;
  }
}

}  // namespace
