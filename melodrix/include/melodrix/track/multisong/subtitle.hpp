#pragma once

#include <expected>
#include <vector>

#include "melodrix/song/subtitle.hpp"
#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"

// The "# Subtitles" section: lines of text timed by beat, shown while the
// song of the same name plays.
namespace melodrix::track::multisong::subtitle {

struct SubtitleTrack {
  std::vector<song::Subtitle> lines;  // sorted by beat, stably, in total order

  // A failure is a Section around the track error: "line {body line}: ...".
  static std::expected<SubtitleTrack, quillsheet::ParseError> parse(quillsheet::Lines lines);
  static std::expected<SubtitleTrack, quillsheet::ParseError> parse_nested(const quillsheet::Instance& instance);

  // Appends the written body (track::serialize::write_subtitles).
  void serialize(std::string& out) const;

  bool operator==(const SubtitleTrack&) const = default;
};

}  // namespace melodrix::track::multisong::subtitle
