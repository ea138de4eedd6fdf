#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "melodrix/song/arpeggio.hpp"
#include "melodrix/song/note/instance.hpp"
#include "melodrix/song/note/note.hpp"
#include "melodrix/song/wave_point.hpp"
#include "melodrix/track/format/values.hpp"

// The lines of music in layer and motif bodies: notes, motif and subtrack
// placements, the overrides under a placement, and the token readers that
// note options share with sound directives. Lines come trimmed; every failure
// is a ParseError::Line with the given (body) line number.
namespace melodrix::track::format::clips {

// Reads "o1 o2 ... rate r": `first` is the token after the "arpeggio"
// keyword; the remaining offsets and the rate come from `tokens`, which is
// left just after the rate.
Result<song::Arpeggio> parse_arpeggio(std::string_view first, Tokens& tokens, std::size_t line);

// Reads a double-quoted text that may span tokens: `first` is the first
// token without its opening quote; tokens are joined by one space until one
// ends with '"', which is dropped. No escapes.
Result<std::string> read_quoted(std::string_view first, Tokens& tokens, std::size_t line);

// The options after a note's positional fields.
struct NoteOptions {
  std::vector<song::WavePoint> pitch_curve;
  std::vector<song::WavePoint> volume_curve;
  std::string text;
  bool text_apostrophe = false;
  song::Arpeggio arpeggio;
  float volume = 1.0f;
  std::uint32_t pitch_repeat = 0;
  std::uint32_t volume_repeat = 0;

  bool operator==(const NoteOptions&) const = default;
};

// Reads every remaining token as an option: a quoted text, "glide <offset>
// [curve]", "volume <factor>", "vol-ramp <factor> [curve]", "arpeggio
// <offsets> rate <rate>", "repeat <count>". A later option replaces an
// earlier one.
Result<NoteOptions> parse_note_options(Tokens& tokens, std::size_t line);

// One line of a layer body that is not a directive: a note, a motif
// placement or a subtrack placement.
using TrackLine = std::variant<song::note::Note, song::note::MotifInstance, song::note::SubtrackInstance>;

// "motif ..." and "subtrack ..." place; anything else is a note line
// "<sound> <start> <pitch> <duration> [options]".
Result<TrackLine> parse_track_line(std::string_view line, std::size_t number);

// A motif body line: "<start> <pitch> <duration> [options]", no sound.
Result<song::note::Note> parse_motif_note(std::string_view line, std::size_t number);

// A whole number within 64 bits, an optional '+' allowed; else
// "invalid index for {field}: '{token}'".
Result<std::uint64_t> parse_index(std::string_view token, std::string_view field, std::size_t line);

// The fields after "note <index>" of an override line (`tokens` positioned
// after the index).
Result<song::note::NoteOverride> parse_note_override(std::uint64_t index, Tokens& tokens, std::size_t line);

// One indented line under a placement: "note <index> <field>..." appends an
// override, "trim <from> <count>" sets the trim. Nothing changes on failure.
Result<void> apply_placement_override(std::vector<song::note::NoteOverride>& overrides,
                                      std::optional<song::note::Trim>& trim, std::string_view line,
                                      std::size_t number);
Result<void> apply_motif_override(song::note::MotifInstance& instance, std::string_view line, std::size_t number);
Result<void> apply_subtrack_override(song::note::SubtrackInstance& instance, std::string_view line,
                                     std::size_t number);

}  // namespace melodrix::track::format::clips
