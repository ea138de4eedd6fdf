/*
 * Tests for the song helpers: named waveform tables and instruments, custom waves built from
 * vertices, curve shaping, envelopes, ramps, tunings and audio file names, plus the synth's
 * periodic table read. The table-read tests check the wrap to one cycle against std::fmod bit for
 * bit. They also check that the eight-lane harmonic path adds the same bits as the one-at-a-time
 * path. Expected values come from traced arithmetic, so each case notes the numbers it relies on.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "melodrix/song/instrument.hpp"
#include "melodrix/song/waves.hpp"
#include "melodrix/synth.hpp"
#include "melodrix/track/player/tables.hpp"
#include "melodrix/waveform.hpp"
#include "scalars/consts.hpp"

namespace {

using melodrix::song::CurveKind;
using melodrix::song::WavePoint;
namespace song = melodrix::song;
using melodrix::synth::table_sample;
using scalars::consts::f32::TAU;

TEST(StandardWaveform, TablesHaveTheirShapes) {
  // A 256-entry saw starts at -1 and reaches 0 at index 128, half a cycle in, matching 2 × 0.5 −
  // 1.
  const auto saw = song::standard_waveform("saw", 256);
  ASSERT_TRUE(saw);
  ASSERT_EQ(saw->size(), 256u);
  EXPECT_EQ((*saw)[0], -1.0f);
  EXPECT_NEAR((*saw)[128], 0.0f, 1e-6f);

  const auto square = song::standard_waveform("hard_square", 256);
  ASSERT_TRUE(square);
  // The hard square is +1 for the first half of the cycle and -1 for the second, with no
  // transition samples between them.
  for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ((*square)[i], i < 128 ? 1.0f : -1.0f) << i;

  const auto soft = song::standard_waveform("soft_square", 256);
  ASSERT_TRUE(soft);
  // The soft square's largest magnitude must fall in (0.49, 0.5], so it peaks near half the hard
  // square's level.
  float peak = 0.0f;
  for (float v : *soft) peak = std::fmax(peak, std::fabs(v));
  EXPECT_LE(peak, 0.5f);
  EXPECT_GT(peak, 0.49f);

  // Index 64 is a quarter cycle, where the sine and the triangle peak, while hill runs from -1 at
  // the start to 1 at the middle.
  EXPECT_NEAR((*song::standard_waveform("sine", 256))[64], 1.0f, 1e-6f);
  EXPECT_EQ((*song::standard_waveform("triangle", 256))[64], 1.0f);
  EXPECT_EQ((*song::standard_waveform("hill", 256))[0], -1.0f);
  EXPECT_NEAR((*song::standard_waveform("hill", 256))[128], 1.0f, 1e-6f);

  // A negative angle gives a negative cycle fraction.
  EXPECT_EQ(melodrix::waveform::saw(-TAU / 4.0f), -1.5f);
  // With the same fraction of -0.25 the saw gives 2 × -0.25 − 1 = -1.5, and the square treats it
  // as the high half.
  EXPECT_EQ(melodrix::waveform::hard_square(-TAU / 4.0f), 1.0f);
}

TEST(StandardWaveform, NamesMatchExactly) {
  // Lookup is exact: a different case, a trailing space and the empty name all fail, for waveform
  // tables and default instruments alike.
  for (std::string_view name : {"Sine", "square", "sine ", ""}) {
    EXPECT_FALSE(song::standard_waveform(name, 256)) << name;
    EXPECT_FALSE(song::default_instrument(name)) << name;
  }
}

TEST(CustomWave, TablesAndPeriodicReads) {
  // Empty input yields an empty table, and reads from an empty table or an empty vertex list give
  // 0.
  EXPECT_TRUE(song::sample_wave({}, 256).empty());
  EXPECT_EQ(table_sample({}, 1.0f), 0.0f);
  EXPECT_EQ(song::sample_wave_at({}, 0.3f), 0.0f);

  const std::vector<WavePoint> one{{0.4f, 0.7f, CurveKind::linear()}};
  // A single vertex makes a constant wave at its value, whatever its position.
  EXPECT_EQ(song::sample_wave(one, 4), (std::vector<float>{0.7f, 0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(song::sample_wave_at(one, 0.9f), 0.7f);

  // Vertices at 0.25 and 0.75: positions before the first one interpolate
  // from the last vertex to the first one a cycle later.
  const std::vector<WavePoint> two{{0.25f, 1.0f, CurveKind::linear()}, {0.75f, -1.0f, CurveKind::linear()}};
  struct Case {
    float x;
    float y;
  };
  // Traced over the wrapped segment from 0.75 (-1) to 1.25 (1): 0.0 is halfway, so 0; 0.875 is a
  // quarter in, so -0.5; 0.125 is three quarters in, so 0.5. Position 0.5 is halfway between the
  // two vertices inside the cycle.
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 0.0f}, Case{0.875f, -0.5f}, Case{0.125f, 0.5f},
                       Case{0.25f, 1.0f}, Case{0.75f, -1.0f}}) {
    EXPECT_FLOAT_EQ(song::sample_wave_at(two, c.x), c.y) << c.x;
  }
  // An 8-entry table samples positions i/8, so entries 0, 1, 2 and 7 match the reads at 0, 0.125,
  // 0.25 and 0.875.
  const std::vector<float> table = song::sample_wave(two, 8);
  EXPECT_FLOAT_EQ(table[0], 0.0f);
  EXPECT_FLOAT_EQ(table[2], 1.0f);
  EXPECT_FLOAT_EQ(table[7], -0.5f);
  EXPECT_FLOAT_EQ(table[1], 0.5f);

  // The segment's own curve shapes it: ease-out at the middle is sin(π/4).
  const std::vector<WavePoint> eased{{0.0f, 0.0f, CurveKind::ease_out_only()}, {1.0f, 1.0f, CurveKind::linear()}};
  // The segment takes its curve from its starting vertex; the end vertex's linear kind does not
  // change the result here.
  EXPECT_FLOAT_EQ(song::sample_wave_at(eased, 0.5f), std::sin(0.7853982f));
}

TEST(CurveShaping, FourKinds) {
  EXPECT_EQ(song::shape_curve(CurveKind::linear(), 0.3f), 0.3f);
  // At t = 0.5 ease-in gives 1 − cos(π/4), ease-out gives sin(π/4), ease gives exactly 0.5, and
  // linear returns t unchanged.
  EXPECT_FLOAT_EQ(song::shape_curve(CurveKind::ease_in_only(), 0.5f), 1.0f - std::cos(0.7853982f));
  EXPECT_FLOAT_EQ(song::shape_curve(CurveKind::ease_out_only(), 0.5f), std::sin(0.7853982f));
  EXPECT_FLOAT_EQ(song::shape_curve(CurveKind::ease(), 0.5f), 0.5f);
  // Every kind must keep both endpoints, 0 at 0 and 1 at 1, so shaped segments join without jumps.
  for (CurveKind kind : {CurveKind::linear(), CurveKind::ease_in_only(), CurveKind::ease_out_only(), CurveKind::ease()}) {
    EXPECT_EQ(song::shape_curve(kind, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(song::shape_curve(kind, 1.0f), 1.0f);
  }
}

TEST(Envelope, ClampsOutsideItsPoints) {
  const std::vector<WavePoint> points{{0.0f, 0.0f, CurveKind::ease()}, {0.5f, 1.0f, CurveKind::linear()}};
  // Past the last vertex the value holds at 1 and before the first it holds at 0; 0.25 lies
  // halfway through an ease segment, which is expected to give 0.5.
  EXPECT_EQ(song::sample_envelope(points, 0.75f), 1.0f);
  EXPECT_EQ(song::sample_envelope(points, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(song::sample_envelope(points, 0.25f), 0.5f);
  // No vertices give 0; a single vertex gives its value at any time, before or after its position.
  EXPECT_EQ(song::sample_envelope({}, 0.5f), 0.0f);
  const std::vector<WavePoint> one{{0.5f, 0.3f, CurveKind::ease()}};
  EXPECT_EQ(song::sample_envelope(one, 0.0f), 0.3f);
  EXPECT_EQ(song::sample_envelope(one, 2.0f), 0.3f);
}

TEST(TableRead, WrapsAndInterpolates) {
  std::vector<float> table(256, 0.0f);
  // Index 255 (value 1) and the wrapped index 0 (value 3) straddle the angle at 255.5/256 of a
  // cycle, so linear interpolation gives 2.
  table[255] = 1.0f;
  table[0] = 3.0f;
  EXPECT_NEAR(table_sample(table, TAU * 255.5f / 256.0f), 2.0f, 1e-4f);
  table[1] = 5.0f;
  const float angle = TAU * 0.5f / 256.0f;
  // Half a step past index 0 lies between 3 and 5, giving 4; shifting the angle by whole turns in
  // either direction must read the same value.
  EXPECT_NEAR(table_sample(table, angle), 4.0f, 1e-4f);
  EXPECT_NEAR(table_sample(table, angle - TAU), table_sample(table, angle), 1e-5f);
  EXPECT_NEAR(table_sample(table, angle + 3.0f * TAU), 4.0f, 1e-4f);
}

// The wrap every table read starts with must be fmod itself, bit for bit,
// or voices would drift from what they sounded like: the edges (zeros,
// multiples of TAU and their neighbours, the end of the fast range,
// subnormals, infinities, NaN) and a sweep over bit patterns of every
// exponent.
TEST(TableRead, WrapIsFmodBitForBit) {
  // Comparing bit patterns rather than values tells +0 from -0 and requires NaN results to match
  // exactly.
  const auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
  std::vector<float> cases{0.0f, TAU, 2.0f * TAU, 3.0f * TAU, 1000.0f * TAU, 268435456.0f, 1e30f,
                           std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  // The loop walks a copy, because pushing the neighbours onto cases while iterating it would
  // invalidate the iterators.
  for (const float x : std::vector<float>(cases)) {
    cases.push_back(std::nextafter(x, 0.0f));
    cases.push_back(std::nextafter(x, std::numeric_limits<float>::infinity()));
  }
  // Stepping the 32-bit patterns by 7919 visits about 542,000 floats spread over every exponent,
  // and each is tested below with both signs.
  for (std::uint64_t pattern = 0; pattern < (1ull << 32); pattern += 7919) {
    cases.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(pattern)));
  }
  for (const float x : cases) {
    for (const float signed_x : {x, -x}) {
      ASSERT_EQ(bits(melodrix::synth::wrap_tau(signed_x)), bits(std::fmod(signed_x, TAU))) << std::hexfloat << signed_x;
    }
  }
  std::vector<float> table(256, 1.0f);
  // NaN and infinite angles must come out as NaN rather than reading some table entry.
  EXPECT_TRUE(std::isnan(table_sample(table, std::numeric_limits<float>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(table_sample(table, std::numeric_limits<float>::infinity())));
}

// Harmonic reads go eight at a time where the processor can; every lane
// must add what one read at a time adds, including phases that need the
// library (huge, infinite, NaN), negative ones, odd table sizes and a
// count that leaves a tail.
TEST(TableRead, EightAtOnceAddsWhatOneByOneAdds) {
  const auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
  std::vector<float> phases;
  // The phases start at -3 and grow by uneven steps of 0.7306 × (i mod 13); 997 entries leave a
  // tail of five past the last full group of eight.
  float phase = -3.0f;
  for (int i = 0; i < 997; ++i) {
    phases.push_back(phase);
    phase = phase + 0.7306f * static_cast<float>(i % 13);
  }
  for (const float odd : {3e9f, -1e12f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(), 268435456.0f, -TAU, 0.0f, -0.0f}) {
    // Each special phase lands at an index derived from its own bit pattern, so its position is
    // fixed but scattered across the batch.
    phases[static_cast<std::size_t>(bits(odd) % 900)] = odd;
  }
  // Sizes 7 and 1 are not powers of two, and the multipliers include a non-integer one and a
  // negative one.
  for (const std::size_t size : {256u, 7u, 1u}) {
    std::vector<float> table(size);
    for (std::size_t i = 0; i < size; ++i) table[i] = std::sin(static_cast<float>(i) * 2.3f) - 0.1f;
    for (const float multiplier : {1.0f, 1.006f, -0.5f, 3.0f}) {
      // Both outputs start at 0.25, so the check also shows that the reads are added to what is
      // already there rather than written over it.
      std::vector<float> wide(phases.size(), 0.25f);
      std::vector<float> narrow = wide;
      melodrix::synth::detail::add_table_reads(table, multiplier, 0, 0.7f, phases, wide, true);
      melodrix::synth::detail::add_table_reads(table, multiplier, 0, 0.7f, phases, narrow, false);
      for (std::size_t k = 0; k < phases.size(); ++k) {
        ASSERT_EQ(bits(wide[k]), bits(narrow[k])) << size << " " << multiplier << " " << phases[k];
        // Each lane must equal the existing 0.25 plus 0.7 times a single table read at multiplier
        // × phase.
        ASSERT_EQ(bits(narrow[k]), bits(0.25f + 0.7f * table_sample(table, multiplier * phases[k])));
      }
    }
  }
}

TEST(PulseTable, PositiveBelowTheWidth) {
  // A width of 0.25 over 8 entries makes the first 2 positive; width 0 leaves every entry at -1.
  EXPECT_EQ(melodrix::track::player::pulse_table(0.25f, 8),
            (std::vector<float>{1.0f, 1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f}));
  EXPECT_EQ(melodrix::track::player::pulse_table(0.0f, 2), (std::vector<float>{-1.0f, -1.0f}));
}

TEST(Ramps, ZeroChangeGivesNoPoints) {
  EXPECT_TRUE(song::ramp_curve(0.0f, CurveKind::ease()).empty());
  EXPECT_TRUE(song::volume_ramp(1.0f, CurveKind::ease()).empty());
  // A nonzero ramp runs from 0 at time 0 to the change at time 1, with the requested curve on the
  // first vertex and linear on the last; a volume ramp starts from 1 instead.
  EXPECT_EQ(song::ramp_curve(3.0f, CurveKind::ease_in_only()),
            (std::vector<WavePoint>{{0.0f, 0.0f, CurveKind::ease_in_only()}, {1.0f, 3.0f, CurveKind::linear()}}));
  EXPECT_EQ(song::volume_ramp(0.5f, CurveKind::linear()),
            (std::vector<WavePoint>{{0.0f, 1.0f, CurveKind::linear()}, {1.0f, 0.5f, CurveKind::linear()}}));
}

TEST(DefaultInstrument, OneWaveWithAShortEnvelope) {
  // The default instrument has one harmonic of the named waveform, a 4 ms linear attack, a 40 ms
  // eased decay, no release, volume 0.4 and full sustain.
  const auto sound = song::default_instrument("triangle");
  ASSERT_TRUE(sound);
  ASSERT_EQ(sound->harmonics.size(), 1u);
  EXPECT_EQ(sound->harmonics[0], (melodrix::song::sound::Harmonic{"triangle", 1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(sound->attack.duration, 0.004f);
  EXPECT_EQ(sound->attack.curve, CurveKind::linear());
  EXPECT_EQ(sound->decay.duration, 0.04f);
  EXPECT_EQ(sound->decay.curve, CurveKind::ease());
  EXPECT_EQ(sound->release.duration, 0.0f);
  EXPECT_EQ(sound->volume, 0.4f);
  EXPECT_EQ(sound->sustain, 1.0f);
  EXPECT_EQ(sound->noise, 0.0f);
  EXPECT_TRUE(sound->samples.empty());
  EXPECT_TRUE(sound->voice.empty());
}

TEST(PitchToFrequency, StepsAndPeriods) {
  const song::Tuning& twelve = song::twelve_tone();
  // Twelve steps double the frequency and minus twelve halve it.
  EXPECT_EQ(song::pitch_to_frequency_in(twelve, 0.0f, 440.0f), 440.0f);
  EXPECT_FLOAT_EQ(song::pitch_to_frequency_in(twelve, 12.0f, 440.0f), 880.0f);
  EXPECT_FLOAT_EQ(song::pitch_to_frequency_in(twelve, -12.0f, 440.0f), 220.0f);
  EXPECT_FLOAT_EQ(song::pitch_to_frequency_in(twelve, 7.0f, 440.0f), 440.0f * 1.4983071f);
  // Half a step lies geometrically between its neighbours.
  EXPECT_FLOAT_EQ(song::pitch_to_frequency_in(twelve, 0.5f, 440.0f), 440.0f * std::sqrt(1.0594631f));
  // Without ratios every whole step is a period.
  const song::Tuning none(3.0f, {});
  // Two steps from 100 give 100 × 3 × 3 = 900, and one step down from 90 gives 90 / 3 = 30.
  EXPECT_FLOAT_EQ(song::pitch_to_frequency_in(none, 2.0f, 100.0f), 900.0f);
  EXPECT_FLOAT_EQ(song::pitch_to_frequency_in(none, -1.0f, 90.0f), 30.0f);
}

TEST(AudioFileName, ExtensionAfterTheLastDot) {
  // Only the text after the last dot counts and case is ignored, so "a.b.Flac" passes, "kick." has
  // an empty extension and "ogg.txt" ends in txt.
  for (std::string_view yes : {"kick.WAV", "a.b.Flac", "x.ogg", "loop.mp3"}) EXPECT_TRUE(song::is_audio_filename(yes)) << yes;
  for (std::string_view no : {"wav", "kick.wave", "kick.mp4", "kick.", "ogg.txt"}) EXPECT_FALSE(song::is_audio_filename(no)) << no;
}

}  // namespace
