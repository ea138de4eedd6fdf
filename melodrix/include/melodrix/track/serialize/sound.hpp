#pragma once

#include <string>
#include <string_view>

#include "melodrix/song/sound.hpp"

// The written body of a "# Sounds" entry.
namespace melodrix::track::serialize {

// The whole body, every line ending with a line feed: the harmonic lines,
// then the directives in the order the sound reader documents, each only
// when its value is not the default. Empty for a default sound.
std::string format_sound(const song::sound::Sound& sound);

// "attack 0.01 linear": the stage name, the time and the curve word (none
// for "ease").
std::string format_envelope(std::string_view stage, float time, song::CurveKind curve);

// "vibrato 4.5 0.18 triangle": the name, rate and depth, then the shape
// unless it is empty or "sine".
std::string format_modulation(std::string_view name, const song::sound::Lfo& lfo);

// One harmonic line without its line feed.
std::string format_harmonic(const song::sound::Harmonic& harmonic);

}  // namespace melodrix::track::serialize
