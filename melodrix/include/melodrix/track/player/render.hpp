#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "melodrix/duration.hpp"
#include "melodrix/song/instrument.hpp"
#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/note/note.hpp"
#include "melodrix/song/tempo.hpp"
#include "melodrix/song/tuning.hpp"
#include "melodrix/synth.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/error.hpp"
#include "melodrix/track/player/flatten.hpp"
#include "melodrix/track/player/layer_effects.hpp"
#include "melodrix/track/player/samples.hpp"
#include "melodrix/track/player/voices.hpp"
#include "scalars/convert.hpp"

// Rendering one layer of a song ahead of playback into an interleaved
// stereo buffer at 44,100 frames per second: every placed note through its
// sound (recorded, synthesised or both) at its place in time, panned, cut at
// the loop's end, then the layer's effects.
namespace melodrix::track::player {

// The longest a layer renders: 30 minutes. Notes reaching further are cut
// there, so that no document can ask for more memory than that per layer.
inline constexpr std::uint64_t MAX_LAYER_FRAMES = 44100ull * 60 * 30;

// The most times a note's curve is repeated over the note; beyond it the
// repetitions would be faster than the audio itself.
inline constexpr std::uint32_t MAX_CURVE_REPEAT = 1024;

// The engine's saturation: identity up to 0.8 in magnitude, then a tanh knee
// that approaches 1. NaN stays NaN.
float soft_clip(float x);

// The points squeezed into each of `count` equal parts of the note (count
// held to MAX_CURVE_REPEAT); fewer than 2 copies or no points leave them
// unchanged.
std::vector<song::WavePoint> repeat_envelope(std::span<const song::WavePoint> points, std::uint32_t count);

// A note's pitch curve (repeated) as frequencies in Hz: each point's steps
// added to the note's pitch plus `offset`; the note's own frequency alone
// when it has no curve.
std::vector<song::WavePoint> frequency_envelope(const song::note::Note& note, const song::Tuning& tuning, float root,
                                                float offset);

// A note's volume curve (repeated) times its volume and `gain`; their
// product alone when it has no curve.
std::vector<song::WavePoint> volume_envelope(const song::note::Note& note, float gain);

// The variation seed of a note: its pitch and start bits and the hash of its
// sound name, so equal notes vary alike in any layer.
std::uint32_t note_seed(const song::note::Note& note);

// The equal-power gains of a layer's pan (held to -1..1, NaN as 0): cos
// and sin of (pan + 1) π/4.
std::pair<float, float> layer_pan_gains(float pan);

namespace detail {

// Adds mono samples times the gains from `start` frame on, growing the
// buffer as needed and writing nothing at or beyond `limit` frames.
void mix_mono(std::vector<float>& buffer, std::uint64_t start, std::span<const float> mono,
              std::pair<float, float> gains, std::uint64_t limit);

// Asks the system to back the storage with huge pages where it can and to
// make its pages present at once: a layer buffer is tens of megabytes
// written front to back once, and first touching it one small page at a
// time costs more than rendering into it. Changes no value; does nothing
// where the system offers neither.
void advise_huge_pages(std::span<float> storage);

// Pulls the voice to its end (or to `limit` frames) into the buffer from
// `start` frame on.
void mix_voice(std::vector<float>& buffer, std::uint64_t start, synth::Voice& voice, std::pair<float, float> gains,
               std::uint64_t limit);

// The note's length in the tempo as a duration; none when it ends before it
// starts or has no length at all.
std::optional<Duration> note_duration(const song::Tempo& tempo, const song::note::Note& note);

}  // namespace detail

// The state of one layer render, stepped until it has processed every note.
template <SoundBank B>
class LayerRender {
 public:
  LayerRender(const song::note::Layer& layer, const B& bank, std::optional<std::filesystem::path> base,
              song::Tempo tempo)
      : layer_(&layer), bank_(&bank), base_(std::move(base)), tempo_(tempo) {
    gains_ = layer_pan_gains(layer.pan);
    const song::Tuning* named = layer.tuning ? bank.tuning(*layer.tuning) : nullptr;
    tuning_ = named != nullptr ? named : &song::twelve_tone();
    if (layer.loop_length) loop_frames_ = std::min(frame_of(tempo_, *layer.loop_length), MAX_LAYER_FRAMES);
  }

  // Renders notes from where the last step stopped, at most `budget` of
  // them (notes set aside do not count); true once every note is done.
  std::expected<bool, PlayerError> step(std::size_t budget) {
    std::vector<PlacedNote> placed;
    std::vector<std::string> expanding;
    auto flattened = flatten_into(*layer_, 0.0f, 0.0f, std::nullopt, *tuning_, layer_->root, nullptr, *bank_,
                                  expanding, placed);
    if (!flattened) return std::unexpected(std::move(flattened.error()));
    if (!reserved_) reserve_for(placed);
    std::size_t rendered = 0;
    while (next_note < placed.size()) {
      const std::size_t index = next_note++;
      auto done = render_note(placed[index], index);
      if (!done) return std::unexpected(std::move(done.error()));
      if (*done && ++rendered >= budget) return false;
    }
    if (!voice_check_done) {
      if (!voice_notes.empty()) {
        return std::unexpected(PlayerError{PlayerError::SpeechDisabled{placed[voice_notes.front()].note.sound}});
      }
      voice_check_done = true;
    }
    if (loop_frames_ && buffer.size() < 2 * *loop_frames_) buffer.resize(2 * *loop_frames_, 0.0f);
    return true;
  }

  std::vector<float> buffer;
  std::size_t next_note = 0;
  std::vector<std::size_t> voice_notes;
  SampleCache sample_cache;
  std::unordered_map<std::string, synth::SharedTables> table_cache;
  bool voice_check_done = false;

 private:
  std::uint64_t limit() const { return loop_frames_ ? *loop_frames_ : MAX_LAYER_FRAMES; }

  // Sizes the buffer's storage once for the whole layer, so that writing
  // the notes never moves it: the loop's length, or the end of the last note
  // with its sound's release. The buffer itself still grows note by note.
  // Notes of recorded samples may run longer; the buffer then grows as usual.
  void reserve_for(const std::vector<PlacedNote>& placed) {
    reserved_ = true;
    std::uint64_t frames = 0;
    if (loop_frames_) {
      frames = *loop_frames_;
    } else {
      for (const PlacedNote& p : placed) {
        if (frame_of(tempo_, p.note.start) >= MAX_LAYER_FRAMES) continue;  // writes nothing
        const song::sound::Sound* own = bank_->sound(p.note.sound);
        const float release = own != nullptr ? own->release.duration : 0.0f;
        const float end = tempo_.seconds_at(p.note.start + p.note.duration()) + release;
        frames = std::max(frames, scalars::saturate<std::uint64_t>(end * 44100.0f) + 1);
      }
    }
    buffer.reserve(static_cast<std::size_t>(2 * std::min(frames, MAX_LAYER_FRAMES)));
    detail::advise_huge_pages(std::span(buffer.data(), buffer.capacity()));
  }

  // Renders one note; false when it was set aside.
  std::expected<bool, PlayerError> render_note(const PlacedNote& placed, std::size_t index) {
    const song::note::Note& note = placed.note;
    const song::sound::Sound* own = bank_->sound(note.sound);
    if (own != nullptr && !own->voice.empty()) {
      voice_notes.push_back(index);
      return false;
    }
    auto resolved = resolve_sound(*bank_, note.sound);
    if (!resolved) return std::unexpected(std::move(resolved.error()));
    song::sound::Sound sound = std::move(*resolved);
    if (!note.arpeggio.offsets.empty()) sound.arpeggio = note.arpeggio;
    const Variation drawn = variation(note_seed(note));
    const float offset = drawn.detune * sound.detune;
    const float gain = std::fma(drawn.gain, sound.vol_jitter, 1.0f);
    const std::uint64_t start = frame_of(tempo_, note.start);
    const song::Tuning& tuning = *placed.voicing.tuning;
    const float root = placed.voicing.root;

    if (!sound.samples.empty()) {
      const song::sound::SampleZone& zone = sound.samples[*choose_zone(sound.samples, note.pitch)];
      auto sample = load_sample(resolve_path(base_, zone.file), sample_cache);
      if (!sample) return std::unexpected(std::move(sample.error()));
      const float rate = song::pitch_to_frequency_in(tuning, note.pitch + offset, root) /
                         song::pitch_to_frequency_in(tuning, 0.0f, root);
      // A rate that is not a number (a root of 0 or infinity) leaves the
      // note silent, like a rate of 0.
      if (rate > 0.0f && !(*sample)->empty() && start < limit()) {
        const std::uint64_t wanted =
            std::max<std::uint64_t>(1, scalars::saturate<std::uint64_t>(static_cast<float>((*sample)->size()) / rate));
        const std::size_t n = static_cast<std::size_t>(std::min(wanted, limit() - start));
        const std::vector<song::WavePoint> curve = volume_envelope(note, gain);
        const std::vector<float> mono = resample_with_volume(**sample, rate, curve, n, sound.volume);
        detail::mix_mono(buffer, start, mono, gains_, limit());
      }
    }

    if (!sound.harmonics.empty() || sound.noise != 0.0f) {
      synth::SharedTables tables;
      if (const auto cached = table_cache.find(note.sound); cached != table_cache.end()) {
        tables = cached->second;
      } else {
        auto built = resolve_waves(*bank_, sound);
        if (!built) return std::unexpected(std::move(built.error()));
        tables = std::make_shared<const std::vector<synth::Table>>(std::move(*built));
        table_cache.emplace(note.sound, tables);
      }
      auto lfo = voices::lfo_tables(*bank_, sound);
      if (!lfo) return std::unexpected(std::move(lfo.error()));
      // A note without a length a voice can hold is left out.
      const std::optional<Duration> length = detail::note_duration(tempo_, note);
      if (length && start < limit()) {
        std::vector<song::WavePoint> pitch = frequency_envelope(note, tuning, root, offset);
        std::vector<song::WavePoint> volume = volume_envelope(note, gain);
        synth::Voice voice = synth::Voice(std::move(sound), 0.0f, *length)
                                 .with_shared_tables(std::move(tables))
                                 .with_lfo_tables(std::move(lfo->vibrato), std::move(lfo->tremolo));
        voice.pitch_curve = std::move(pitch);
        voice.volume_curve = std::move(volume);
        detail::mix_voice(buffer, start, voice, gains_, limit());
      }
    }
    return true;
  }

  const song::note::Layer* layer_;
  const B* bank_;
  std::optional<std::filesystem::path> base_;
  song::Tempo tempo_;
  std::pair<float, float> gains_;
  const song::Tuning* tuning_;
  std::optional<std::uint64_t> loop_frames_;
  bool reserved_ = false;
};

// The layer's buffer without its effects: every note rendered in one step.
template <SoundBank B>
std::expected<std::vector<float>, PlayerError> render_layer(const song::note::Layer& layer, const B& bank,
                                                            const std::optional<std::filesystem::path>& base,
                                                            const song::Tempo& tempo) {
  LayerRender<B> render(layer, bank, base, tempo);
  while (true) {
    auto done = render.step(std::numeric_limits<std::size_t>::max());
    if (!done) return std::unexpected(std::move(done.error()));
    if (*done) return std::move(render.buffer);
  }
}

// The layer's buffer with its effects applied, parameter-bound effects
// reading `params`.
template <SoundBank B>
std::expected<std::vector<float>, PlayerError> render_layer_buffer(const song::note::Layer& layer, const B& bank,
                                                                   const std::optional<std::filesystem::path>& base,
                                                                   const song::Tempo& tempo,
                                                                   const ParamValues& params) {
  auto buffer = render_layer(layer, bank, base, tempo);
  if (!buffer) return buffer;
  auto applied = apply_layer_effects(layer.effects, tempo, bank, params, *buffer);
  if (!applied) return std::unexpected(std::move(applied.error()));
  return buffer;
}

}  // namespace melodrix::track::player
