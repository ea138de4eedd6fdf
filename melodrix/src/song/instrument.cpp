/*
 * Builds a one-harmonic default Sound for any standard waveform name, turns a tuning step into a
 * frequency, hands out one shared twelve-step equal tuning and recognises audio files by their
 * extension.
 */
#include "melodrix/song/instrument.hpp"

#include <string>

#include "melodrix/song/waves.hpp"
#include "scalars/text.hpp"

namespace melodrix::song {

std::optional<sound::Sound> default_instrument(std::string_view name) {
  if (!is_standard_waveform(name)) return std::nullopt;
  sound::Sound sound;
  sound.harmonics.push_back(sound::Harmonic{std::string(name), 1.0f, 1.0f, 0.0f});
  sound.attack = sound::EnvelopeStage{0.004f, CurveKind::linear()};
  sound.decay = sound::EnvelopeStage{0.04f, CurveKind::ease()};
  sound.release = sound::EnvelopeStage{0.0f, CurveKind::ease()};
  sound.filter_env = sound::EnvelopeStage{0.0f, CurveKind::ease()};
  sound.sustain = 1.0f;
  sound.volume = 0.4f;
  return sound;
}

float pitch_to_frequency_in(const Tuning& tuning, float pitch, float reference) {
  // The tuning's ratio scales the reference: with twelve_tone(), pitch 12 gives ratio 2, so
  // reference 440 yields 880.
  return reference * tuning.ratio(pitch);
}

const Tuning& twelve_tone() {
  // Built on the first call only; every later call returns the same object.
  static const Tuning tuning = Tuning::equal(12);
  return tuning;
}

bool is_audio_filename(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string extension = scalars::text::to_ascii_lower(name.substr(dot + 1));
  return extension == "wav" || extension == "ogg" || extension == "mp3" || extension == "flac";
}

}  // namespace melodrix::song
