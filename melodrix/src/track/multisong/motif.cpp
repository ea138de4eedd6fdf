/*
 * Parses a motif body into a list of notes. Each unindented non-blank line becomes one note, and
 * each indented line must be a curve line (as format::is_note_curve_line decides) that is applied
 * to the most recently parsed note. Blank or all-white-space lines are skipped wherever they
 * appear. Parsing stops at the first bad line and reports its 1-based body line number. Nested
 * instances go through the shared quillsheet nested parser.
 */
#include "melodrix/track/multisong/motif.hpp"

#include "melodrix/track/format/clips.hpp"
#include "melodrix/track/format/layer_directives.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::multisong::motif {

std::string MotifBodyError::message() const {
  switch (kind) {
    case Kind::NonCurveIndent: return "indented motif line must be a 'pitch'/'volume' curve";
    case Kind::CurveWithoutNote: return "indented curve without a preceding motif note";
  }
  // Reached only if kind holds a value outside the enumerators, and then yields an empty message.
  return {};
}

std::expected<Motif, quillsheet::ParseError> Motif::parse(quillsheet::Lines lines) {
  Motif motif;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t number = i + 1;
    // Indentation is read before trimming, because trim removes the leading blank that marks a
    // curve line. Only a space or tab in the first position counts.
    const bool indented = !lines[i].empty() && (lines[i].front() == ' ' || lines[i].front() == '\t');
    const std::string_view line = scalars::text::trim(lines[i]);
    if (line.empty()) continue;
    const auto fail = [&](auto error) {
      return std::unexpected(quillsheet::ParseError::section_at(number, std::move(error)));
    };
    if (!indented) {
      auto note = format::clips::parse_motif_note(line, number);
      if (!note) return fail(std::move(note.error()));
      motif.notes.push_back(std::move(*note));
    } else if (format::is_note_curve_line(line)) {
      // A curve line that comes before any note has nothing to attach to.
      if (motif.notes.empty()) return fail(MotifBodyError(MotifBodyError::Kind::CurveWithoutNote));
      // A curve always modifies the last note pushed, so it belongs to the nearest unindented note
      // above it.
      if (auto applied = format::apply_note_curve(motif.notes.back(), line, number); !applied) {
        return fail(std::move(applied.error()));
      }
    } else {
      return fail(MotifBodyError(MotifBodyError::Kind::NonCurveIndent));
    }
  }
  return motif;
}

std::expected<Motif, quillsheet::ParseError> Motif::parse_nested(const quillsheet::Instance& instance) {
  return quillsheet::parse_nested<Motif>(instance);
}

}  // namespace melodrix::track::multisong::motif
