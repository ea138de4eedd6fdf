#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/track/multisong/sections.hpp"
#include "quillsheet/error.hpp"

// Conversion of track documents older than format 0.20, which defined each
// sound on one line before the first "## " entry of "# Sounds" and put the
// song's directives in the document preamble.
namespace melodrix::track::upgrade {

// Rewrites a parsed document in place: every one-line sound becomes a sound
// entry, and song directives in the preamble become a song named
// `song_name` (only when the document has no song yet). True when anything
// was converted. On failure the document may be half converted and is to be
// discarded.
std::expected<bool, quillsheet::ParseError> upgrade_pre_0_20(multisong::TrackDocument& document,
                                                             std::string_view song_name);

// The text after the colon of an old sound line as body lines: cut at every
// comma, trimmed, empty parts dropped, each through sound_entry_line.
std::vector<std::string> upgrade_sound_lines(std::string_view definition);

// One old entry as a body line: a directive word gains its '@'; anything
// else, harmonics included, stays as it is.
std::string sound_entry_line(std::string_view entry);

}  // namespace melodrix::track::upgrade
