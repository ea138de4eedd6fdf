#pragma once

#include <string>

#include "melodrix/song/subtitle.hpp"
#include "melodrix/song/tuning.hpp"
#include "melodrix/track/multisong/reverb.hpp"
#include "melodrix/track/multisong/song.hpp"
#include "melodrix/track/multisong/subtitle.hpp"

// The written bodies of songs, tunings, subtitle tracks and reverb presets.
// Each appends to `out`; every line ends with a line feed.
namespace melodrix::track::serialize {

// The tempo first ("@tempo {bpm}[ {end}]", then "@tempo param ..." when the
// song follows a parameter), then signature, seed, parameters, length,
// layers, markers, jumps and positioned jumps. Numbers in the plain form.
void write_song(std::string& out, const multisong::Song& song);

// "period {p}" and the ratio line, or "equal {n}" for an equal division of
// the octave, or the ratio line alone. Numbers in the trimmed form.
void write_tuning(std::string& out, const song::Tuning& tuning);

// "{beat} {text}", or the beat alone for an empty text.
void write_subtitle_line(std::string& out, const song::Subtitle& subtitle);
void write_subtitles(std::string& out, const multisong::subtitle::SubtitleTrack& track);

// The four values, defaults included, in the plain form.
void write_reverb(std::string& out, const multisong::ReverbPreset& preset);

}  // namespace melodrix::track::serialize
