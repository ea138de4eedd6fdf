#pragma once

#include <expected>
#include <span>
#include <string>
#include <vector>

#include "melodrix/song/note/effect.hpp"
#include "melodrix/song/tempo.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/effects.hpp"
#include "melodrix/track/player/error.hpp"

namespace melodrix::track::player {

using effects::ParamValues;

// The effects as they run in a song: a delay sync becomes an echo of its
// beats in the song's tempo (measured from the song's start), a named reverb
// the preset's reverb; the first unknown preset fails with UnknownReverb.
template <SoundBank B>
std::expected<std::vector<song::note::Effect>, PlayerError> resolve_effects(
    const std::vector<song::note::Effect>& list, const song::Tempo& tempo, const B& bank) {
  using song::note::Effect;
  std::vector<Effect> resolved;
  resolved.reserve(list.size());
  for (const Effect& effect : list) {
    if (const auto* sync = std::get_if<Effect::DelaySync>(&effect.kind)) {
      resolved.push_back(Effect{Effect::Echo{tempo.seconds_at(sync->beats), sync->feedback, sync->mix}});
    } else if (const auto* named = std::get_if<Effect::NamedReverb>(&effect.kind)) {
      const multisong::ReverbPreset* preset = bank.reverb_preset(named->preset);
      if (preset == nullptr) return std::unexpected(PlayerError{PlayerError::UnknownReverb{named->preset}});
      resolved.push_back(Effect{Effect::Reverb{preset->room_size, preset->decay, preset->mix, preset->predelay}});
    } else {
      resolved.push_back(effect);
    }
  }
  return resolved;
}

// Resolves the effects and runs them over the buffer at 44,100 Hz.
template <SoundBank B>
std::expected<void, PlayerError> apply_layer_effects(const std::vector<song::note::Effect>& list,
                                                     const song::Tempo& tempo, const B& bank,
                                                     const ParamValues& params, std::span<float> buffer) {
  if (list.empty()) return {};
  auto resolved = resolve_effects(list, tempo, bank);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  effects::apply_effects(buffer, *resolved, 44100, params);
  return {};
}

}  // namespace melodrix::track::player
