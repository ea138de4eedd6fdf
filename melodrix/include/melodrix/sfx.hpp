#pragma once

#include <utility>
#include <vector>

#include "melodrix/duration.hpp"
#include "melodrix/song/sound.hpp"
#include "melodrix/synth.hpp"
#include "melodrix/system/source.hpp"

// Ready-made sound-effect sources that need no track document.
namespace melodrix::sfx {

// The stereo position of a sound `offset` units to the right of the listener
// when `width` units span the distance from the centre to one side:
// offset / width, held to -1 (fully left) .. 1 (fully right). A NaN quotient
// (0 / 0, or a NaN offset) passes through unclamped.
float stereo_pan(float offset, float width);

// The fade time of a per-sample decay factor d: the time in which d per
// sample falls by 60 dB, at most the duration. No decay (0) for d outside
// 0 .. 1 (1 excluded), for NaN and for d = 0.
float decay_time(float factor, Duration duration);

// A decaying sine that may glide.
struct Tone {
  // A one-shot voice of a sine harmonic at `frequency` Hz, gliding linearly
  // by `slope` Hz per second over the duration, peaking at `volume`, faded
  // out (eased) over the decay time of the factor at the end of the note.
  static synth::Voice make(Duration duration, float frequency, float slope, float volume, float decay);
};

// A decaying noise burst; every burst starts with the same noise.
struct Noise {
  static synth::Voice make(Duration duration, float volume, float decay);
};

// Short sine tones one after another in one buffer.
struct Sequence {
  // Each step (frequency in Hz, length in seconds) sounds as a sine of peak
  // 0.25 with a short linear attack and a linear fade over its last third.
  // Lengths must be finite and not negative.
  static system::BufferSource make(const std::vector<std::pair<float, float>>& steps);
};

// One 256-entry table per harmonic from the standard waveforms only; any
// other wave name gets an empty (silent) table and a duty is ignored.
std::vector<synth::Table> resolve_tables(const std::vector<song::sound::Harmonic>& harmonics);

}  // namespace melodrix::sfx
