#pragma once

#include <concepts>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/song/instrument.hpp"
#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/note/note.hpp"
#include "melodrix/song/sound.hpp"
#include "melodrix/song/tuning.hpp"
#include "melodrix/song/wave_point.hpp"
#include "melodrix/song/waves.hpp"
#include "melodrix/track/multisong/reverb.hpp"
#include "melodrix/track/multisong/sections.hpp"
#include "melodrix/track/player/error.hpp"

// The name lookups through which rendering finds what a track document
// defines, and the resolvers that turn a note's names into sounds, wave
// tables and sample paths.
namespace melodrix::track::player {

// A source of named entries. Each lookup compares exactly and takes the
// first entry of that name; an absent name gives null. Lookups only read, so
// one bank may serve several render threads at once.
template <class B>
concept SoundBank = requires(const B& bank, std::string_view name) {
  { bank.reverb_preset(name) } -> std::same_as<const multisong::ReverbPreset*>;
  { bank.wave(name) } -> std::same_as<const std::vector<song::WavePoint>*>;
  { bank.layer(name) } -> std::same_as<const song::note::Layer*>;
  { bank.motif(name) } -> std::same_as<const std::vector<song::note::Note>*>;
  { bank.sound(name) } -> std::same_as<const song::sound::Sound*>;
  { bank.tuning(name) } -> std::same_as<const song::Tuning*>;
};

// The bank over a parsed, import-resolved track document, which it borrows:
// the document must outlive every use of the bank.
struct DocumentBank {
  const multisong::TrackDocument* document;

  explicit DocumentBank(const multisong::TrackDocument& doc) : document(&doc) {}

  const multisong::ReverbPreset* reverb_preset(std::string_view name) const;
  const std::vector<song::WavePoint>* wave(std::string_view name) const;
  const song::note::Layer* layer(std::string_view name) const;
  const std::vector<song::note::Note>* motif(std::string_view name) const;
  const song::sound::Sound* sound(std::string_view name) const;
  const song::Tuning* tuning(std::string_view name) const;
};

static_assert(SoundBank<DocumentBank>);

// The sound a note's name stands for: the bank's sound of that name, else
// the default instrument of a standard waveform name, else UnknownSound. A
// copy the caller may change.
template <SoundBank B>
std::expected<song::sound::Sound, PlayerError> resolve_sound(const B& bank, std::string_view name) {
  if (const song::sound::Sound* sound = bank.sound(name)) return *sound;
  if (auto fallback = song::default_instrument(name)) return std::move(*fallback);
  return std::unexpected(PlayerError{PlayerError::UnknownSound{std::string(name)}});
}

// The 256-entry table of a wave name: the bank's wave of that name, else a
// standard waveform, else UnknownWave.
template <SoundBank B>
std::expected<std::vector<float>, PlayerError> resolve_table(const B& bank, std::string_view name) {
  if (const std::vector<song::WavePoint>* points = bank.wave(name)) {
    return song::sample_wave(*points, song::TABLE_SIZE);
  }
  if (auto table = song::standard_waveform(name, song::TABLE_SIZE)) return std::move(*table);
  return std::unexpected(PlayerError{PlayerError::UnknownWave{std::string(name)}});
}

// Where a sample file is opened: the file itself when absolute or without a
// base folder, else the base folder joined with it.
std::filesystem::path resolve_path(const std::optional<std::filesystem::path>& base, std::string_view file);

}  // namespace melodrix::track::player
