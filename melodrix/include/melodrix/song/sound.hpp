#pragma once

#include <cstdint>
#include <expected>
#include <limits>
#include <string>
#include <vector>

#include "melodrix/song/arpeggio.hpp"
#include "melodrix/song/wave_point.hpp"
#include "melodrix/track/multisong/rename.hpp"
#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"

// The instrument record of the "# Sounds" section: harmonics summed under an
// envelope with modulation, noise, distortion and a filter, or sample files
// (a sampler sound), or a voice preset (a voice sound).
namespace melodrix::song::sound {

// One partial: a standard wave ("sine", "triangle", "saw", "soft_square",
// "hard_square", "hill") or a "# Waves" entry, at a multiple of the note's
// frequency.
struct Harmonic {
  std::string wave;
  float multiplier = 1.0f;
  float weight = 0.0f;
  float duty = 0.0f;  // pulse width 0..1; 0 means none

  bool operator==(const Harmonic&) const = default;
};

// One sample file serving a pitch range (either order accepted).
struct SampleZone {
  std::string file;  // exactly as written between the quotes
  float low = -std::numeric_limits<float>::infinity();
  float high = std::numeric_limits<float>::infinity();

  static SampleZone full_range(std::string file);
  bool covers_all() const;

  bool operator==(const SampleZone&) const = default;
};

enum class VoiceParameter : std::uint8_t { FormantShift, Tilt, Breathiness, Vibrato };

struct VoiceOverride {
  VoiceParameter parameter = VoiceParameter::FormantShift;
  float value = 0.0f;

  bool operator==(const VoiceOverride&) const = default;
};

// A vibrato or tremolo: a wave shape (empty means "sine"), rate, depth.
struct Lfo {
  std::string shape;
  float rate = 0.0f;
  float depth = 0.0f;

  bool operator==(const Lfo&) const = default;
};

// One stage of the envelope: seconds (any value) and its curve.
struct EnvelopeStage {
  float duration = 0.0f;
  CurveKind curve;

  bool operator==(const EnvelopeStage&) const = default;
};

struct Sound {
  std::vector<Harmonic> harmonics;
  std::vector<SampleZone> samples;
  std::string voice;  // a voice sound when not empty
  std::vector<VoiceOverride> voice_overrides;
  std::uint64_t ensemble = 0;
  Arpeggio arpeggio;
  float distortion = 0.0f;
  float detune = 0.0f;
  float vol_jitter = 0.0f;
  std::uint32_t steps = 0;
  EnvelopeStage attack;
  EnvelopeStage decay;
  EnvelopeStage release;
  float sustain = 1.0f;
  float noise = 0.0f;
  Lfo vibrato;
  Lfo tremolo;
  float slide_amount = 0.0f;
  float slide_time = 0.0f;
  float filter_cutoff = 0.0f;
  float filter_env_amount = 0.0f;
  EnvelopeStage filter_env;
  float duty_sweep = 0.0f;
  float volume = 1.0f;

  // Reads a sound body: harmonic lines and '@' directives. A failure is a
  // SectionAt at the body line (counted from 1, blank lines included) around
  // the track error of that line.
  static std::expected<Sound, quillsheet::ParseError> parse(quillsheet::Lines lines);
  static std::expected<Sound, quillsheet::ParseError> parse_nested(const quillsheet::Instance& instance);

  // Renames the wave of each harmonic.
  void rename_references(const track::multisong::Renames& renames);

  // Appends the written body (track::serialize::format_sound).
  void serialize(std::string& out) const;

  // Ready-made instruments.
  static Sound bass_dirty();
  static Sound bass();
  static Sound guitar();
  static Sound chiptune();

  bool operator==(const Sound&) const = default;
};

}  // namespace melodrix::song::sound
