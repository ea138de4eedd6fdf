/*
 * Builds short sound-effect voices: a sine tone that can slide in pitch, a noise burst, and a
 * series of sine steps rendered into one mono buffer. Each one starts from bare(), which sets only
 * the decay and the volume. decay_time turns a decay factor per sample into a time no longer than
 * the note.
 */
#include <algorithm>
#include <cmath>

#include "melodrix/sfx.hpp"
#include "melodrix/song/waves.hpp"

namespace melodrix::sfx {

namespace {

using song::CurveKind;
using song::sound::EnvelopeStage;
using song::sound::Harmonic;
using song::sound::Sound;

// The Sound every tone and burst is made of: only the named fields set.
Sound bare(float decay, float volume) {
  Sound sound;
  sound.attack = EnvelopeStage{0.0f, CurveKind::ease()};
  sound.decay = EnvelopeStage{decay, CurveKind::ease()};
  sound.release = EnvelopeStage{0.0f, CurveKind::ease()};
  sound.filter_env = EnvelopeStage{0.0f, CurveKind::ease()};
  sound.sustain = 1.0f;
  sound.volume = volume;
  return sound;
}

Harmonic sine_harmonic() { return Harmonic{"sine", 1.0f, 1.0f, 0.0f}; }

}  // namespace

float decay_time(float factor, Duration duration) {
  // A factor outside 0 to 1, or NaN, gives no decay. A factor of 0 makes the log minus infinity,
  // so the time is 0. A factor near 1 is capped at the note's length.
  if (!(factor >= 0.0f && factor < 1.0f)) return 0.0f;
  const float t60 = 6.9077554f / (-44100.0f * std::log(factor));
  return std::min(t60, duration.as_secs_f32());
}

synth::Voice Tone::make(Duration duration, float frequency, float slope, float volume, float decay) {
  Sound sound = bare(decay_time(decay, duration), 2.0f * volume);
  sound.harmonics.push_back(sine_harmonic());
  std::vector<synth::Table> tables = resolve_tables(sound.harmonics);
  synth::Voice voice = synth::Voice(std::move(sound), frequency, duration).with_tables(std::move(tables));
  // With a slope, the pitch curve ends at position 1 on frequency plus slope times seconds: 440
  // Hz, slope -100, 0.5 s ends at 390 Hz.
  if (slope != 0.0f) {
    voice.pitch_curve.push_back(
        song::WavePoint{1.0f, frequency + slope * duration.as_secs_f32(), CurveKind::linear()});
  }
  return voice;
}

synth::Voice Noise::make(Duration duration, float volume, float decay) {
  Sound sound = bare(decay_time(decay, duration), 2.0f * volume);
  sound.noise = 1.0f;
  return synth::Voice(std::move(sound), 440.0f, duration);
}

system::BufferSource Sequence::make(const std::vector<std::pair<float, float>>& steps) {
  std::vector<float> samples;
  for (const auto& [frequency, length] : steps) {
    const std::uint64_t n = synth::seconds_to_samples(length);
    // A step of n = 4410 samples decays over 1470/44100 s and attacks over min(1102, 200) = 200
    // samples.
    Sound sound = bare(static_cast<float>(std::max<std::uint64_t>(n / 3, 1)) / 44100.0f, 0.5f);
    sound.attack = EnvelopeStage{static_cast<float>(std::min<std::uint64_t>(n / 4, 200)) / 44100.0f,
                                 CurveKind::linear()};
    sound.decay.curve = CurveKind::linear();
    sound.harmonics.push_back(sine_harmonic());
    std::vector<synth::Table> tables = resolve_tables(sound.harmonics);
    // A negative or NaN length holds for zero time.
    const Duration hold = Duration::from_secs_f32(length).value_or(Duration{});
    synth::Voice voice = synth::Voice(std::move(sound), frequency, hold).with_tables(std::move(tables));
    while (const std::optional<float> sample = voice.next()) samples.push_back(*sample);
  }
  return system::BufferSource(1, synth::SAMPLE_RATE, std::move(samples));
}

std::vector<synth::Table> resolve_tables(const std::vector<song::sound::Harmonic>& harmonics) {
  std::vector<synth::Table> tables;
  tables.reserve(harmonics.size());
  for (const Harmonic& harmonic : harmonics) {
    // An unknown wave name gets an empty table instead of failing.
    tables.push_back(song::standard_waveform(harmonic.wave, song::TABLE_SIZE).value_or(synth::Table{}));
  }
  return tables;
}

}  // namespace melodrix::sfx
