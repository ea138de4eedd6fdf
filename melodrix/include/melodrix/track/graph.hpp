#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "melodrix/track/multisong/sections.hpp"
#include "quillsheet/error.hpp"
#include "quillsheet/section_list.hpp"

// A complete, checked piece of music: a track document with every import
// merged in and the song that playback enters first.
namespace melodrix::track::graph {

class SongProgram {
 public:
  multisong::TrackDocument document;
  // The song playback enters first; a caller may replace it.
  std::string entry;
  // Relative sample files of the document resolve against it; none for
  // programs built from texts in memory.
  std::optional<std::filesystem::path> base;

  // Builds from named texts held in memory: `entry_name` is parsed and its
  // imports are found among the sources by file name alone (standard
  // documents first); an import no source has is skipped. When two sources
  // share a name the later one wins.
  static std::expected<SongProgram, quillsheet::ParseError> from_sources(
      std::string_view entry_name, const std::vector<std::pair<std::string, std::string>>& sources);

  // Checks a resolved document and takes its first song as the entry.
  static std::expected<SongProgram, quillsheet::ParseError> from_document(
      multisong::TrackDocument document, std::optional<std::filesystem::path> base);

  // The first song named exactly like the entry, or none.
  const quillsheet::Named<multisong::Song>* entry_song() const;

  // The song's explicit length, else the largest extent of its layers (in
  // beats); none when no song has that name.
  std::optional<float> song_length(std::string_view name) const;

  // Layers that contain themselves through subtracks, named where each cycle
  // closes: sorted byte-wise, without repeats.
  std::vector<std::string> cyclic_subtracks() const;

  // "song::marker" for each positioned jump at a marker its song lacks.
  std::vector<std::string> unresolved_jump_markers() const;

  // The target of every jump (plain, then positioned) that names no song, in
  // song order, repeats kept.
  std::vector<std::string> unresolved_jump_targets() const;
};

}  // namespace melodrix::track::graph
