/*
 * Turns song positions in beats into frame counts at 44100 per second through a song::Tempo. It
 * expands a motif's notes into placed notes, applying a placement's trim and per-index overrides.
 * It also resolves a named song into its layers and a tempo whose values are floored above zero.
 */
#include "melodrix/track/player/flatten.hpp"

#include "melodrix/track/multisong/checks.hpp"
#include "scalars/convert.hpp"

namespace melodrix::track::player {

// Multiplies the seconds at the beat by 44100 and saturates the result into the unsigned range, so
// 2.5 seconds gives frame 110250.
std::uint64_t frame_of(const song::Tempo& tempo, float beat) {
  return scalars::saturate<std::uint64_t>(tempo.seconds_at(beat) * 44100.0f);
}

std::uint64_t song_end_frame(const song::Tempo& tempo, float beats) {
  float seconds = tempo.seconds_at(beats);
  // The negated test also catches NaN, so a NaN or negative time ends at frame 0.
  if (!(seconds >= 0.0f)) seconds = 0.0f;
  return scalars::saturate<std::uint64_t>(seconds * 44100.0f);
}

void push_placed_notes(const std::vector<song::note::Note>& notes, float start, float transpose,
                       std::optional<std::string_view> sound, const song::Tuning& tuning, float root,
                       const Placement* placement, std::vector<PlacedNote>& out) {
  // Trim keeps indices from through from+count-1, so from 2 with count 3 keeps notes 2, 3 and 4;
  // testing i - from >= count avoids adding from and count together. The first override whose
  // index matches wins, and one marked skip drops the note. Each placed note keeps the address of
  // tuning, so tuning must outlive out.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const song::note::NoteOverride* change = nullptr;
    if (placement != nullptr) {
      if (placement->trim) {
        const std::uint64_t from = placement->trim->from;
        const std::uint64_t count = placement->trim->count;
        if (i < from || i - from >= count) continue;
      }
      if (placement->overrides != nullptr) {
        for (const song::note::NoteOverride& candidate : *placement->overrides) {
          if (candidate.index == i) {
            change = &candidate;
            break;
          }
        }
      }
      if (change != nullptr && change->skip) continue;
    }
    song::note::Note note = notes[i].apply_override(change);
    if (sound) note.sound = std::string(*sound);
    note.start = note.start + start;
    note.pitch = note.pitch + transpose;
    out.push_back(PlacedNote{std::move(note), Voicing{&tuning, root}});
  }
}

std::expected<SongLayers, PlayerError> resolve_song_layers(const DocumentBank& bank, std::string_view name) {
  const multisong::Song* song = multisong::resolve_song(bank.document->sections, name);
  if (song == nullptr) return std::unexpected(PlayerError{PlayerError::UnknownSong{std::string(name)}});
  auto layers = resolve_layers(bank, song->layers);
  if (!layers) return std::unexpected(std::move(layers.error()));
  const float length = song_length(bank, *song, *layers);
  SongLayers result;
  // The bpm is floored at 1, the ratio at 0.001 and the length at a tiny positive value, so no
  // zero or negative value reaches the tempo.
  result.tempo = song::Tempo{scalars::max(song->bpm, 1.0f), scalars::max(song->ratio, 0.001f),
                             scalars::max(length, 1.1920929e-7f)};
  result.layers = std::move(*layers);
  result.params = song->params;
  return result;
}

}  // namespace melodrix::track::player
