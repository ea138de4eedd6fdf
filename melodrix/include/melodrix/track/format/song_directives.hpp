#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "melodrix/track/format/values.hpp"
#include "melodrix/track/multisong/song.hpp"

// The directives of a song body other than "@layer".
namespace melodrix::track::format {

struct SongDirective {
  struct Tempo {
    float bpm = 120.0f;
    float ratio = 1.0f;
  };
  struct Length {
    float beats = 0.0f;
  };
  struct Signature {
    std::uint32_t beats_per_bar = 4;
    std::uint32_t beat_unit = 4;
  };
  struct Marker {
    std::string name;
    float beat = 0.0f;
  };
  struct Param {
    std::string name;
    float value = 0.0f;
  };
  struct Import {};
  struct Seed {
    std::uint32_t seed = 0;
  };
  using Kind = std::variant<Tempo, multisong::TempoParam, Length, Signature, multisong::Jump, multisong::JumpAt,
                            Marker, Param, Import, Seed>;
  Kind kind;
};

// Reads one directive: `name` without its '@', `rest` the trimmed rest of
// the line.
Result<SongDirective> parse_song_directive(std::string_view name, std::string_view rest, std::size_t line);

// Reads the optional clauses of a jump, in this order: a skip, "tempo <bpm>"
// or "tempo ×<factor>" / "tempo *<factor>", "via <motif> sound <sound>",
// "if <source> <comparison> <value>". `directive` ("jump" or "jump-at")
// names the directive in messages.
Result<multisong::Jump> parse_jump_clauses(Tokens& tokens, std::size_t line, std::string_view directive,
                                           std::string target);

}  // namespace melodrix::track::format
