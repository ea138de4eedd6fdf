/*
 * Turns rendered per-layer sample buffers into mixer inputs, and picks the subtitle shown at a
 * given beat. build_mixer_from pairs each layer with its buffer and moves each non-empty buffer
 * into MixParts. For each such layer it also records the frame where its loop restarts and how
 * loud it plays. active_subtitle scans the subtitle lines from the end.
 */
#include "melodrix/track/player/song_render.hpp"

#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace melodrix::track::player {

MixParts build_mixer_from(const std::vector<const song::note::Layer*>& layers, const ParamValues& defaults,
                          RenderedLayers rendered, const song::Tempo& tempo, std::uint64_t start_frame,
                          const ParamValues& values) {
  MixParts parts;
  // Entries past the shorter of the two lists are dropped. slots gets one entry per pair kept:
  // nullopt for a missing or empty buffer, otherwise the index shared by parts.layers and
  // parts.volumes.
  const std::size_t count = std::min(layers.size(), rendered.size());
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<std::vector<float>>& buffer = rendered[i];
    if (!buffer || buffer->empty()) {
      parts.slots.emplace_back(std::nullopt);
      continue;
    }
    const song::note::Layer& layer = *layers[i];
    parts.slots.emplace_back(parts.layers.size());
    std::optional<std::uint64_t> loop_start;
    if (layer.loop_length) {
      // A NaN or negative loop skip counts as 0, and tempo.seconds_at converts it before scaling
      // to frames at 44100 per second.
      const float skip = std::isnan(layer.loop_skip) ? 0.0f : scalars::max(layer.loop_skip, 0.0f);
      loop_start = scalars::saturate<std::uint64_t>(tempo.seconds_at(skip) * 44100.0f);
    }
    parts.layers.emplace_back(std::move(*buffer), loop_start, start_frame);
    // A volume binding is evaluated against the current values and defaults; a layer without one
    // uses its fixed volume.
    parts.volumes.push_back(layer.volume_binding
                                ? song_player::eval_volume_binding(*layer.volume_binding, values, defaults)
                                : layer.volume);
  }
  return parts;
}

// Returns the last entry in list order whose beat is at or before `beat`. An entry with empty text
// ends the subtitle instead of falling back to an earlier one: lines at beats 0 "a", 4 "" and 8
// "b" give nullopt at beat 5.
std::optional<std::string_view> active_subtitle(const std::vector<song::Subtitle>& lines, float beat) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->beat <= beat) {
      if (line->text.empty()) return std::nullopt;
      return std::string_view(line->text);
    }
  }
  return std::nullopt;
}

}  // namespace melodrix::track::player
