/*
 * Finds a theme's entry in RECORDINGS by linear search, taking the first match, and derives its
 * file and loop start; each lookup gives nothing when no entry has the theme.
 */
#include "zorv_core/audio/tracks.hpp"

namespace zorv_core::audio::tracks {

const Recording* recording(library::MusicTheme theme) {
  for (const Recording& entry : RECORDINGS) {
    if (entry.theme == theme) return &entry;
  }
  return nullptr;
}

std::optional<std::string_view> file(library::MusicTheme theme) {
  const Recording* found = recording(theme);
  if (found == nullptr) return std::nullopt;
  return found->file;
}

std::optional<double> loop_start(library::MusicTheme theme) {
  const Recording* found = recording(theme);
  if (found == nullptr) return std::nullopt;
  // Converts the loop start from samples to seconds: 88200 samples at a rate of 44100 gives 2.0.
  return static_cast<double>(found->loop_start) / static_cast<double>(found->sample_rate);
}

}  // namespace zorv_core::audio::tracks
