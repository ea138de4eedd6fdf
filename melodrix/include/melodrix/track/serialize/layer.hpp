#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/song/arpeggio.hpp"
#include "melodrix/song/note/effect.hpp"
#include "melodrix/song/note/instance.hpp"
#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/note/note.hpp"
#include "melodrix/song/wave_point.hpp"
#include "melodrix/track/multisong/motif.hpp"

// The written lines of layers and motifs: directives, notes with their
// options and curve lines, placements and their overrides. Numbers are in
// the trimmed form.
namespace melodrix::track::serialize {

// The layer's directives on one line, joined by blanks; empty when every
// directive has its default.
std::string layer_directives(const song::note::Layer& layer);

// The text after "@effect": every value, defaults included.
std::string format_effect(const song::note::Effect& effect);

// "<sound> <start> <pitch> <duration>" and the options; curve lines follow
// on indented lines of their own.
std::string format_note(const song::note::Note& note);
// The same without the sound, for a motif.
std::string format_motif_note(const song::note::Note& note);

// Appends a note's options (text, glide, volume, vol-ramp, arpeggio,
// repeat) and then its indented "pitch" and "volume" curve lines.
void append_note_options(std::string& text, const std::vector<song::WavePoint>& pitch_curve, float volume,
                         const std::vector<song::WavePoint>& volume_curve, std::string_view note_text,
                         bool apostrophe, const song::Arpeggio& arpeggio, std::uint32_t repeat);

std::string format_motif_instance(const song::note::MotifInstance& instance);
std::string format_subtrack_instance(const song::note::SubtrackInstance& instance);

// "note <index>" and the fields it sets; the layer writer indents it.
std::string format_note_override(const song::note::NoteOverride& change);

// A layer body: the directive line, the notes sorted stably by start, then
// each motif and each subtrack placement with its overrides and trim.
void write_layer(std::string& out, const song::note::Layer& layer);

// A motif body: its notes in stored order.
void write_motif(std::string& out, const track::multisong::motif::Motif& motif);

}  // namespace melodrix::track::serialize
