#pragma once

#include <algorithm>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/song/note/instance.hpp"
#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/note/note.hpp"
#include "melodrix/song/tempo.hpp"
#include "melodrix/song/tuning.hpp"
#include "melodrix/track/multisong/song.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/error.hpp"
#include "scalars/math.hpp"

// A layer with its motif and subtrack placements flattened into one list of
// notes in absolute beats and pitches, and the song-level helpers beside it:
// a song's layers, its length and the output frame of a beat.
namespace melodrix::track::player {

// The tuning a placed note plays in (borrowed from the document or the
// renderer) and the frequency of its pitch 0.
struct Voicing {
  const song::Tuning* tuning = nullptr;
  float root = 440.0f;
};

struct PlacedNote {
  song::note::Note note;
  Voicing voicing;
};

// What a placement does to the note list it places itself.
struct Placement {
  const std::vector<song::note::NoteOverride>* overrides = nullptr;
  std::optional<song::note::Trim> trim;

  static Placement of(const song::note::MotifInstance& instance) { return {&instance.overrides, instance.trim}; }
  static Placement of(const song::note::SubtrackInstance& instance) { return {&instance.overrides, instance.trim}; }
};

// The frame at 44,100 Hz at which a beat starts: seconds x 44,100 in single
// precision, truncated and saturated (negative and NaN give 0).
std::uint64_t frame_of(const song::Tempo& tempo, float beat);

// The output frame of a song's beat; the same rule as frame_of.
std::uint64_t song_end_frame(const song::Tempo& tempo, float beats);

// Appends one placed note per kept note: inside the trim window, not
// skipped by the first override of its index, with that override applied,
// the sound replaced when one is given, moved by `start` beats and
// `transpose` steps.
void push_placed_notes(const std::vector<song::note::Note>& notes, float start, float transpose,
                       std::optional<std::string_view> sound, const song::Tuning& tuning, float root,
                       const Placement* placement, std::vector<PlacedNote>& out);

// Appends the layer's own notes, then its motif instances' notes, then each
// subtrack's, recursively; `expanding` holds the subtrack layers being
// expanded on the way down. Fails on an unknown motif or layer and on a
// subtrack cycle, each named as the instance writes it.
template <SoundBank B>
std::expected<void, PlayerError> flatten_into(const song::note::Layer& layer, float start, float transpose,
                                              std::optional<std::string_view> sound, const song::Tuning& tuning,
                                              float root, const Placement* placement, const B& bank,
                                              std::vector<std::string>& expanding, std::vector<PlacedNote>& out) {
  push_placed_notes(layer.notes, start, transpose, sound, tuning, root, placement, out);
  for (const song::note::MotifInstance& instance : layer.motifs) {
    const std::vector<song::note::Note>* notes = bank.motif(instance.motif);
    if (notes == nullptr) return std::unexpected(PlayerError{PlayerError::UnknownMotif{instance.motif}});
    const song::Tuning* named = instance.tuning ? bank.tuning(*instance.tuning) : nullptr;
    const Placement placed = Placement::of(instance);
    push_placed_notes(*notes, start + instance.start, transpose + instance.transpose,
                      std::string_view(instance.sound), named != nullptr ? *named : tuning,
                      named != nullptr ? layer.root : root, &placed, out);
  }
  for (const song::note::SubtrackInstance& instance : layer.subtracks) {
    if (std::find(expanding.begin(), expanding.end(), instance.layer) != expanding.end()) {
      return std::unexpected(PlayerError{PlayerError::CyclicSubtrack{instance.layer}});
    }
    const song::note::Layer* inner = bank.layer(instance.layer);
    if (inner == nullptr) return std::unexpected(PlayerError{PlayerError::UnknownLayer{instance.layer}});
    const std::optional<std::string_view> inner_sound =
        instance.sound ? std::optional<std::string_view>(*instance.sound) : sound;
    const song::Tuning* named = instance.tuning ? bank.tuning(*instance.tuning) : nullptr;
    const Placement placed = Placement::of(instance);
    expanding.push_back(instance.layer);
    auto flattened = flatten_into(*inner, start + instance.start, transpose + instance.transpose, inner_sound,
                                  named != nullptr ? *named : tuning, named != nullptr ? inner->root : root, &placed,
                                  bank, expanding, out);
    expanding.pop_back();
    if (!flattened) return flattened;
  }
  return {};
}

// The bank's layers of the names, in order; the first absent name fails.
template <SoundBank B>
std::expected<std::vector<const song::note::Layer*>, PlayerError> resolve_layers(
    const B& bank, const std::vector<std::string>& names) {
  std::vector<const song::note::Layer*> layers;
  layers.reserve(names.size());
  for (const std::string& name : names) {
    const song::note::Layer* layer = bank.layer(name);
    if (layer == nullptr) return std::unexpected(PlayerError{PlayerError::UnknownLayer{name}});
    layers.push_back(layer);
  }
  return layers;
}

// How far a layer's content reaches in beats, placements included at their
// full extent; cycling or unknown placements add nothing and NaN ends are
// skipped. Never fails.
template <SoundBank B>
float layer_content_end_recursive(const B& bank, const song::note::Layer& layer, std::vector<std::string>& expanding) {
  float end = 0.0f;
  for (const song::note::Note& note : layer.notes) end = scalars::max(end, note.start + note.duration());
  for (const song::note::MotifInstance& instance : layer.motifs) {
    float extent = 0.0f;
    if (const std::vector<song::note::Note>* notes = bank.motif(instance.motif)) {
      for (const song::note::Note& note : *notes) extent = scalars::max(extent, note.start + note.duration());
    }
    end = scalars::max(end, instance.start + extent);
  }
  for (const song::note::SubtrackInstance& instance : layer.subtracks) {
    if (std::find(expanding.begin(), expanding.end(), instance.layer) != expanding.end()) continue;
    const song::note::Layer* inner = bank.layer(instance.layer);
    if (inner == nullptr) continue;
    expanding.push_back(instance.layer);
    const float inner_end = layer_content_end_recursive(bank, *inner, expanding);
    expanding.pop_back();
    end = scalars::max(end, instance.start + inner_end);
  }
  return end;
}

// The song's explicit length, else the furthest end of its layers (0
// without any).
template <SoundBank B>
float song_length(const B& bank, const multisong::Song& song, const std::vector<const song::note::Layer*>& layers) {
  if (song.length) return *song.length;
  float length = 0.0f;
  for (const song::note::Layer* layer : layers) {
    std::vector<std::string> expanding;
    length = scalars::max(length, layer_content_end_recursive(bank, *layer, expanding));
  }
  return length;
}

struct SongLayers {
  std::vector<const song::note::Layer*> layers;
  song::Tempo tempo;
  std::map<std::string, float> params;  // the song's parameter defaults
};

// A song's layers, its tempo held to at least 1 bpm, a ratio of 0.001 and a
// length of 1.1920929e-7 beats (NaN taking the floor), and its parameter
// defaults.
std::expected<SongLayers, PlayerError> resolve_song_layers(const DocumentBank& bank, std::string_view name);

}  // namespace melodrix::track::player
