#pragma once

// Tempo rules shared by entering a song and switching to the next one.

#include <optional>
#include <variant>

#include "melodrix/song/tempo.hpp"
#include "melodrix/track/multisong/song.hpp"
#include "scalars/math.hpp"

namespace melodrix::track::player::song_player::tempo {

// The bpm a jump's tempo clause asks for, if it asks for one.
inline std::optional<float> override_of(const multisong::JumpTempo& clause, const song::Tempo& current) {
  if (const auto* absolute = std::get_if<multisong::JumpTempo::Absolute>(&clause.kind)) return absolute->bpm;
  if (const auto* factor = std::get_if<multisong::JumpTempo::Factor>(&clause.kind)) {
    return factor->factor * current.bpm * current.ratio;
  }
  return std::nullopt;
}

// The tempo a song plays at: its own bpm unless overridden, kept above zero.
inline song::Tempo effective(const multisong::Song& song, std::optional<float> tempo_override, float length) {
  return song::Tempo{scalars::max(tempo_override.value_or(song.bpm), 1.0f), scalars::max(song.ratio, 0.001f),
                     scalars::max(length, 1.1920929e-7f)};
}

}  // namespace melodrix::track::player::song_player::tempo
