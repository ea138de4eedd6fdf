#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "melodrix/song/note/note.hpp"

// Placements of whole note lists inside a layer: a motif with a sound, or
// another layer.
namespace melodrix::song::note {

// Keep only the placed notes whose index i has from <= i < from + count.
struct Trim {
  std::uint64_t from = 0;
  std::uint64_t count = 0;

  bool operator==(const Trim&) const = default;
};

// "motif <name> <start> <sound> [transpose <steps>] [tuning <name>]".
struct MotifInstance {
  std::string motif;
  float start = 0.0f;  // beats added to every placed note's start
  std::string sound;   // the sound every note of the motif plays
  float transpose = 0.0f;
  std::optional<std::string> tuning;
  std::vector<NoteOverride> overrides;  // for one index, the first is used
  std::optional<Trim> trim;

  bool operator==(const MotifInstance&) const = default;
};

// "subtrack <layer> <start> [<sound>] [transpose <steps>] [tuning <name>]".
struct SubtrackInstance {
  std::string layer;
  float start = 0.0f;
  // Replaces the sound of the placed layer's notes and is handed on to the
  // subtracks inside it that give none; none keeps each note's own.
  std::optional<std::string> sound;
  float transpose = 0.0f;
  std::optional<std::string> tuning;
  std::vector<NoteOverride> overrides;
  std::optional<Trim> trim;

  bool operator==(const SubtrackInstance&) const = default;
};

}  // namespace melodrix::song::note
