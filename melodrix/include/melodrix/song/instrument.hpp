#pragma once

#include <optional>
#include <string_view>

#include "melodrix/song/sound.hpp"
#include "melodrix/song/tuning.hpp"

// What a bare name stands for when no sound of that name exists, the pitch
// of a step in a tuning, and the test that recognises an audio file name.
namespace melodrix::song {

// For a standard waveform name, a plain instrument of that one wave: a 4 ms
// linear attack, a 40 ms eased fade at the end of the note, volume 0.4;
// none for any other name.
std::optional<sound::Sound> default_instrument(std::string_view name);

// The frequency of `pitch` steps above `reference` Hz in the tuning: whole
// periods and steps multiply by their ratios, a fractional step moves
// geometrically towards the next step.
float pitch_to_frequency_in(const Tuning& tuning, float pitch, float reference);

// The twelve equal steps of the octave every sound falls back to.
const Tuning& twelve_tone();

// The text after the last '.' is "wav", "ogg", "mp3" or "flac" in any ASCII
// case.
bool is_audio_filename(std::string_view name);

}  // namespace melodrix::song
