#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/note/note.hpp"
#include "melodrix/track/format/values.hpp"

// The operations the layer reader hands its lines to: '@' directive lines,
// clip lines (notes and placements) and indented note curves. Every failure
// is a ParseError::Line with the given body line number.
namespace melodrix::track::format {

// What a clip line appended.
enum class ClipKind : std::uint8_t { Motif = 0, Note = 1, Subtrack = 2 };

// Cuts a line at every '@' followed by an ASCII letter, anywhere in the line:
// each piece runs to the next such '@' or the end, without its '@', trimmed;
// empty pieces and text before the first such '@' are dropped.
std::vector<std::string_view> split_directives(std::string_view line);

// Applies one directive: "volume <value>" or "volume param <name> [scale]",
// "pan", "root", "mute", "solo", "tuning", "effect", "loop <length> [skip
// <beats>]". `rest` is the trimmed text after the name. A failing directive
// may have changed the layer already (a loop length before its skip).
Result<void> apply_layer_directive(song::note::Layer& layer, std::string_view name, std::string_view rest,
                                   std::size_t line);

// Reads a non-directive line (a note or a placement) and appends it to the
// layer's notes, motifs or subtracks; nothing is appended on failure.
Result<ClipKind> add_clip_line(song::note::Layer& layer, std::string_view line, std::size_t number);

// "pitch <points>" replaces the note's trajectory (the points over its
// current length), "volume <points>" its volume curve. The note is unchanged
// on failure.
Result<void> apply_note_curve(song::note::Note& note, std::string_view line, std::size_t number);

// The first token is exactly "pitch" or "volume".
bool is_note_curve_line(std::string_view line);

}  // namespace melodrix::track::format
