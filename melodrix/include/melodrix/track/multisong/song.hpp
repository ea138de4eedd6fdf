#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "melodrix/song/jump_transition.hpp"
#include "melodrix/track/multisong/rename.hpp"
#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"

// The "# Songs" section: each entry is a list of '@' directives giving the
// tempo, signature, seed, length, layers, markers, parameters and the jumps
// to other songs.
namespace melodrix::track::multisong {

// A song's tempo bound to a song parameter, which the player reads.
struct TempoParam {
  std::string param;
  float scale = 1.0f;

  bool operator==(const TempoParam&) const = default;
};

struct Marker {
  std::string name;
  float beat = 0.0f;

  bool operator==(const Marker&) const = default;
};

// The tempo a jump sets: kept, a factor on the current tempo, or absolute.
struct JumpTempo {
  struct Keep {
    bool operator==(const Keep&) const = default;
  };
  struct Factor {
    float factor = 1.0f;
    bool operator==(const Factor&) const = default;
  };
  struct Absolute {
    float bpm = 120.0f;
    bool operator==(const Absolute&) const = default;
  };
  std::variant<Keep, Factor, Absolute> kind;

  bool operator==(const JumpTempo&) const = default;
};

// What a jump condition looks at: how often the song played ("plays"), a
// fresh random number ("random"), or a song parameter.
struct ConditionSource {
  struct Plays {
    bool operator==(const Plays&) const = default;
  };
  struct Random {
    bool operator==(const Random&) const = default;
  };
  struct Param {
    std::string name;
    bool operator==(const Param&) const = default;
  };
  std::variant<Plays, Random, Param> kind;

  bool operator==(const ConditionSource&) const = default;
};

// In this order: "<", "<=", ">", ">=", "==", "!=".
enum class Comparison : std::uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };

// The written form of a comparison.
std::string_view comparison_text(Comparison comparison);

struct JumpCondition {
  ConditionSource source;
  Comparison comparison = Comparison::Less;
  float value = 0.0f;

  bool operator==(const JumpCondition&) const = default;
};

struct Jump {
  std::string target;
  float skip = 0.0f;  // beats into the target song
  JumpTempo tempo;
  std::optional<song::JumpTransition> transition;
  std::optional<JumpCondition> condition;

  bool operator==(const Jump&) const = default;
};

// A beat of the song or the name of one of its markers.
struct SongPosition {
  struct Beat {
    float beat = 0.0f;
    bool operator==(const Beat&) const = default;
  };
  struct Marker {
    std::string name;
    bool operator==(const Marker&) const = default;
  };
  std::variant<Beat, Marker> kind;

  // A number (the track number grammar) is a beat, any other text a marker.
  static SongPosition from(std::string_view text);
  // The beat in the plain number form, or the marker name.
  std::string to_string() const;
  // The beat, or the beat of the first marker of that name.
  std::optional<float> beat_in(const std::vector<multisong::Marker>& markers) const;

  bool operator==(const SongPosition&) const = default;
};

struct JumpAt {
  Jump jump;
  SongPosition at;

  bool operator==(const JumpAt&) const = default;
};

// Appends a jump's clauses to a "@jump" or "@jump-at" text: the skip, the
// tempo, the transition and the condition, each when present.
void append_jump_clauses(std::string& text, const Jump& jump);

struct Song {
  std::vector<std::string> layers;
  std::vector<Jump> jumps;
  std::vector<JumpAt> jump_ats;
  std::vector<Marker> markers;  // sorted by beat, stably, in total order
  float bpm = 120.0f;
  float ratio = 1.0f;  // end tempo / start tempo
  std::optional<TempoParam> tempo_param;
  std::optional<float> length;
  std::optional<std::uint32_t> seed;
  std::uint32_t beats_per_bar = 4;
  std::uint32_t beat_unit = 4;
  std::map<std::string, float> params;  // name (byte order) to default

  // A failure is a Section around the track error: "line {body line}: ...".
  static std::expected<Song, quillsheet::ParseError> parse(quillsheet::Lines lines);
  static std::expected<Song, quillsheet::ParseError> parse_nested(const quillsheet::Instance& instance);

  // Renames the layers, and each jump's target and transition names.
  void rename_references(const Renames& renames);

  // Appends the written body (track::serialize::write_song).
  void serialize(std::string& out) const;

  bool operator==(const Song&) const = default;
};

}  // namespace melodrix::track::multisong
