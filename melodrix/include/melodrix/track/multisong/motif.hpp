#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "melodrix/song/note/note.hpp"
#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"

// The "# Motifs" section: reusable note patterns that layers place with a
// sound.
namespace melodrix::track::multisong::motif {

class MotifBodyError final : public quillsheet::ErrorObject {
 public:
  enum class Kind : std::uint8_t {
    NonCurveIndent,    // "indented motif line must be a 'pitch'/'volume' curve"
    CurveWithoutNote,  // "indented curve without a preceding motif note"
  };
  Kind kind;

  explicit MotifBodyError(Kind k) : kind(k) {}
  std::string message() const override;
};

struct Motif {
  // In line order, unsorted: a note's position is the index that a
  // placement's overrides and trim refer to. Every sound is empty.
  std::vector<song::note::Note> notes;

  // Note lines "<start> <pitch> <duration> [options]" and indented "pitch" /
  // "volume" curve lines for the note above. A failure is a SectionAt at the
  // body line around the track error or a MotifBodyError.
  static std::expected<Motif, quillsheet::ParseError> parse(quillsheet::Lines lines);
  static std::expected<Motif, quillsheet::ParseError> parse_nested(const quillsheet::Instance& instance);

  // Appends the written body (track::serialize::write_motif).
  void serialize(std::string& out) const;

  bool operator==(const Motif&) const = default;
};

}  // namespace melodrix::track::multisong::motif
