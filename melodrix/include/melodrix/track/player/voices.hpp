#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "melodrix/duration.hpp"
#include "melodrix/song/instrument.hpp"
#include "melodrix/song/sound.hpp"
#include "melodrix/synth.hpp"
#include "melodrix/system/source.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/error.hpp"
#include "melodrix/track/player/samples.hpp"
#include "melodrix/track/player/tables.hpp"
#include "scalars/convert.hpp"

namespace melodrix::track::player {

// The two numbers of a note's variation, each -1 to just below 1: the first
// scales the sound's detune (steps), the second its volume jitter.
struct Variation {
  float detune = 0.0f;
  float gain = 0.0f;
};

// The variation drawn from a seed: two rounds of an integer mixer over the
// seed plus the golden-ratio constant.
Variation variation(std::uint32_t seed);

// The next seed of the process-wide counter shared by the varied builders
// (the first call of a process gets 0).
std::uint32_t next_variation_seed();

// One table per harmonic: the pulse table of its duty when it has one, else
// the bank's table of its wave; the first unknown wave fails.
template <SoundBank B>
std::expected<std::vector<synth::Table>, PlayerError> resolve_waves(const B& bank, const song::sound::Sound& sound) {
  std::vector<synth::Table> tables;
  tables.reserve(sound.harmonics.size());
  for (const song::sound::Harmonic& harmonic : sound.harmonics) {
    if (harmonic.duty > 0.0f) {
      tables.push_back(pulse_table(harmonic.duty, song::TABLE_SIZE));
      continue;
    }
    auto table = resolve_table(bank, harmonic.wave);
    if (!table) return std::unexpected(std::move(table.error()));
    tables.push_back(std::move(*table));
  }
  return tables;
}

}  // namespace melodrix::track::player

// Building ready voices from sounds: look the sound up, give every harmonic
// its table, fetch the oscillator tables, draw the per-note variation and
// set the pitch and volume curves.
namespace melodrix::track::player::voices {

struct LfoTables {
  synth::Table vibrato;
  synth::Table tremolo;
};

// The vibrato and tremolo tables of a sound: for a depth above 0 the bank's
// table of the shape ("sine" when the shape is empty), else an empty table.
// The vibrato is looked up first.
template <SoundBank B>
std::expected<LfoTables, PlayerError> lfo_tables(const B& bank, const song::sound::Sound& sound) {
  LfoTables tables;
  for (auto [lfo, table] : {std::pair{&sound.vibrato, &tables.vibrato}, std::pair{&sound.tremolo, &tables.tremolo}}) {
    if (!(lfo->depth > 0.0f)) continue;
    auto found = resolve_table(bank, lfo->shape.empty() ? std::string_view("sine") : std::string_view(lfo->shape));
    if (!found) return std::unexpected(std::move(found.error()));
    *table = std::move(*found);
  }
  return tables;
}

namespace detail {

// A sound that can sound as a voice: some harmonic or some noise.
inline bool synthesisable(const song::sound::Sound& sound) { return !sound.harmonics.empty() || sound.noise != 0.0f; }

template <SoundBank B>
std::expected<synth::Voice, PlayerError> equip(const B& bank, synth::Voice voice) {
  auto tables = resolve_waves(bank, voice.sound);
  if (!tables) return std::unexpected(std::move(tables.error()));
  auto lfo = lfo_tables(bank, voice.sound);
  if (!lfo) return std::unexpected(std::move(lfo.error()));
  return std::move(voice).with_tables(std::move(*tables)).with_lfo_tables(std::move(lfo->vibrato),
                                                                         std::move(lfo->tremolo));
}

template <SoundBank B>
std::expected<song::sound::Sound, PlayerError> synthesisable_sound(const B& bank, std::string_view name) {
  auto sound = resolve_sound(bank, name);
  if (!sound) return sound;
  if (!synthesisable(*sound)) return std::unexpected(PlayerError{PlayerError::UnknownSound{std::string(name)}});
  return sound;
}

}  // namespace detail

// One note of a named sound at `pitch` steps from A4 (twelve-tone, 440 Hz),
// held for the duration, with the variation of the seed. A sound with
// neither harmonics nor noise is refused as unknown.
template <SoundBank B>
std::expected<synth::Voice, PlayerError> sound_oneshot(const B& bank, std::string_view name, float pitch,
                                                       Duration duration, std::uint32_t seed) {
  auto sound = detail::synthesisable_sound(bank, name);
  if (!sound) return std::unexpected(std::move(sound.error()));
  const Variation drawn = variation(seed);
  const float detune = drawn.detune * sound->detune;
  const float gain = std::fma(drawn.gain, sound->vol_jitter, 1.0f);
  const float frequency = song::pitch_to_frequency_in(song::twelve_tone(), pitch + detune, 440.0f);
  synth::Voice voice(std::move(*sound), frequency, duration);
  voice.volume_curve = {song::WavePoint{0.0f, gain, song::CurveKind::linear()}};
  return detail::equip(bank, std::move(voice));
}

// sound_oneshot with the next seed of the process-wide counter.
template <SoundBank B>
std::expected<synth::Voice, PlayerError> sound_oneshot_varied(const B& bank, std::string_view name, float pitch,
                                                              Duration duration) {
  return sound_oneshot(bank, name, pitch, duration, next_variation_seed());
}

// A voice of a named sound that holds until its handle releases it; no
// variation.
template <SoundBank B>
std::expected<std::pair<synth::Voice, synth::VoiceHandle>, PlayerError> sound_sustained(const B& bank,
                                                                                       std::string_view name,
                                                                                       float pitch) {
  auto sound = detail::synthesisable_sound(bank, name);
  if (!sound) return std::unexpected(std::move(sound.error()));
  const float frequency = song::pitch_to_frequency_in(song::twelve_tone(), pitch, 440.0f);
  auto tables = resolve_waves(bank, *sound);
  if (!tables) return std::unexpected(std::move(tables.error()));
  auto lfo = lfo_tables(bank, *sound);
  if (!lfo) return std::unexpected(std::move(lfo.error()));
  auto [voice, handle] = synth::Voice::sustained(std::move(*sound), frequency);
  voice = std::move(voice).with_tables(std::move(*tables)).with_lfo_tables(std::move(lfo->vibrato),
                                                                          std::move(lfo->tremolo));
  return std::pair{std::move(voice), std::move(handle)};
}

// A sustained voice of a given sound at `frequency` Hz, without lookup.
template <SoundBank B>
std::expected<std::pair<synth::Voice, synth::VoiceHandle>, PlayerError> voice_sustained(
    const B& bank, const song::sound::Sound& sound, float frequency) {
  auto tables = resolve_waves(bank, sound);
  if (!tables) return std::unexpected(std::move(tables.error()));
  auto lfo = lfo_tables(bank, sound);
  if (!lfo) return std::unexpected(std::move(lfo.error()));
  auto [voice, handle] = synth::Voice::sustained(sound, frequency);
  voice = std::move(voice).with_tables(std::move(*tables)).with_lfo_tables(std::move(lfo->vibrato),
                                                                          std::move(lfo->tremolo));
  return std::pair{std::move(voice), std::move(handle)};
}

// A one-shot voice of a given sound at `frequency` Hz: its harmonics and
// noise only.
template <SoundBank B>
std::expected<synth::Voice, PlayerError> voice(const B& bank, const song::sound::Sound& sound, float frequency,
                                               Duration duration) {
  return detail::equip(bank, synth::Voice(sound, frequency, duration));
}

// The samples of a plain wave oscillator: the wave's table read at
// `frequency` Hz for the duration, faded in and out over at most 220
// samples.
std::vector<float> oscillate(const std::vector<float>& table, float frequency, Duration duration);

// A mono 44,100 Hz buffer of the bank's wave, as `oscillate` makes it.
template <SoundBank B>
std::expected<system::BufferSource, PlayerError> wave_oscillator(const B& bank, std::string_view wave,
                                                                 float frequency, Duration duration) {
  auto table = resolve_table(bank, wave);
  if (!table) return std::unexpected(std::move(table.error()));
  return system::BufferSource(1, synth::SAMPLE_RATE, oscillate(*table, frequency, duration));
}

// One note of a sampler sound at `pitch` steps from A4, as a mono 44,100 Hz
// buffer: the zone of the pitch, its file (relative to `base` when given)
// decoded afresh, played at the twelve-tone ratio of the pitch plus the
// seed's detune, with the seed's gain and the sound's volume. A sound
// without zones is refused as unknown.
template <SoundBank B>
std::expected<system::BufferSource, PlayerError> sample_oneshot(const B& bank, std::string_view name, float pitch,
                                                                const std::optional<std::filesystem::path>& base,
                                                                std::uint32_t seed) {
  auto sound = resolve_sound(bank, name);
  if (!sound) return std::unexpected(std::move(sound.error()));
  if (sound->samples.empty()) return std::unexpected(PlayerError{PlayerError::UnknownSound{std::string(name)}});
  const Variation drawn = variation(seed);
  const float detune = drawn.detune * sound->detune;
  const float gain = std::fma(drawn.gain, sound->vol_jitter, 1.0f);
  const song::sound::SampleZone& zone = sound->samples[*choose_zone(sound->samples, pitch)];
  SampleCache cache;
  auto sample = load_sample(resolve_path(base, zone.file), cache);
  if (!sample) return std::unexpected(std::move(sample.error()));
  const float rate = song::twelve_tone().ratio(pitch + detune);
  std::vector<float> out;
  if (rate > 0.0f && !(*sample)->empty()) {
    const std::size_t length =
        std::max<std::size_t>(1, scalars::saturate<std::size_t>(static_cast<float>((*sample)->size()) / rate));
    const song::WavePoint level{0.0f, gain, song::CurveKind::linear()};
    out = resample_with_volume(**sample, rate, std::span(&level, 1), length, sound->volume);
  }
  return system::BufferSource(1, synth::SAMPLE_RATE, std::move(out));
}

// sample_oneshot with the next seed of the process-wide counter.
template <SoundBank B>
std::expected<system::BufferSource, PlayerError> sample_oneshot_varied(
    const B& bank, std::string_view name, float pitch, const std::optional<std::filesystem::path>& base) {
  return sample_oneshot(bank, name, pitch, base, next_variation_seed());
}

}  // namespace melodrix::track::player::voices
