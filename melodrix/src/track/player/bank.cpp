/*
 * Looks up named resources in a loaded document's sections for the player, returning null when a
 * name is not found. Waves and motifs return the point or note list held inside the entry rather
 * than the entry itself. resolve_path joins a relative file name to an optional base directory.
 */
#include "melodrix/track/player/bank.hpp"

namespace melodrix::track::player {

const multisong::ReverbPreset* DocumentBank::reverb_preset(std::string_view name) const {
  return document->sections.reverb.get(name);
}

const std::vector<song::WavePoint>* DocumentBank::wave(std::string_view name) const {
  const multisong::wave::Wave* found = document->sections.waves.get(name);
  return found == nullptr ? nullptr : &found->points;
}

const song::note::Layer* DocumentBank::layer(std::string_view name) const {
  return document->sections.layers.get(name);
}

const std::vector<song::note::Note>* DocumentBank::motif(std::string_view name) const {
  const multisong::motif::Motif* found = document->sections.motifs.get(name);
  return found == nullptr ? nullptr : &found->notes;
}

const song::sound::Sound* DocumentBank::sound(std::string_view name) const {
  return document->sections.sounds.get(name);
}

const song::Tuning* DocumentBank::tuning(std::string_view name) const { return document->sections.tunings.get(name); }

// Absolute paths are returned as written, and so is any path when no base is given. For example,
// base 'songs' and file 'kick.wav' give 'songs/kick.wav'.
std::filesystem::path resolve_path(const std::optional<std::filesystem::path>& base, std::string_view file) {
  std::filesystem::path path{std::string(file)};
  if (path.is_absolute() || !base) return path;
  return *base / path;
}

}  // namespace melodrix::track::player
