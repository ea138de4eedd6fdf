#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/note/note.hpp"
#include "melodrix/song/sound.hpp"
#include "melodrix/song/subtitle.hpp"
#include "melodrix/song/tuning.hpp"
#include "melodrix/track/multisong/sections.hpp"
#include "quillsheet/error.hpp"

// The checks a resolved track document passes before the engine takes it,
// both about text the parser accepts but nothing reads, and the lookups of
// entries by exact name (the first entry of a name wins).
namespace melodrix::track::multisong {

// The first preamble line that begins with '@' and whose directive word is
// not "import" fails: a Section around a track Line error with the document
// line, "'@{word}' outside a song block does nothing: ...".
std::expected<void, quillsheet::ParseError> check_meta_directives(const TrackDocument& document);

// The first non-blank line standing in a section before its first entry, in
// list order (Songs first), fails: a Section around a track Document error,
// "'{line}' sits before the first block of '# {section}', where nothing reads
// it: {hint}".
std::expected<void, quillsheet::ParseError> check_section_preambles(const TrackDocument& document);

const Song* resolve_song(const TrackSections& sections, std::string_view name);
// The song a jump goes to.
const Song* resolve_jump(const TrackSections& sections, const Jump& jump);
const song::note::Layer* resolve_layer(const TrackSections& sections, std::string_view name);
const song::sound::Sound* resolve_sound(const TrackSections& sections, std::string_view name);
const song::Tuning* resolve_tuning(const TrackSections& sections, std::string_view name);
const wave::Wave* resolve_wave(const TrackSections& sections, std::string_view name);
// The lines of the subtitle track named like the song.
const std::vector<song::Subtitle>* resolve_subtitles(const TrackSections& sections, std::string_view song_name);
// The notes of the motif.
const std::vector<song::note::Note>* resolve_motif(const TrackSections& sections, std::string_view name);
const snapshot::Snapshot* resolve_snapshot(const TrackSections& sections, std::string_view name);
const ReverbPreset* resolve_reverb_preset(const TrackSections& sections, std::string_view name);

}  // namespace melodrix::track::multisong
