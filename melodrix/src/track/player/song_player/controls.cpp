// The owner's controls of a playing song: parameters, volumes, stingers and
// the read-back of levels, beat and subtitle.
#include <cmath>
#include <utility>

#include "melodrix/track/multisong/checks.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/render.hpp"
#include "melodrix/track/player/song_player.hpp"
#include "melodrix/track/player/song_render.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace melodrix::track::player::song_player {

// Now keeps the position. NextBar moves to the next bar boundary after the current beat, and any
// other start moves to the next whole beat. At beat 5.3 with 4-beat bars, a bar start goes to beat
// 8 and a beat start to beat 6. A position lying exactly on a boundary moves to the following one.
std::uint64_t stinger_start_frame(const song::Tempo& tempo, float beats_per_bar, std::uint64_t position,
                                  StingerStart start) {
  if (start == StingerStart::Now) return position;
  const float beat = tempo.beat_at(static_cast<float>(static_cast<double>(position) / 44100.0));
  float target = std::floor(beat) + 1.0f;
  if (start == StingerStart::NextBar) {
    // A beats_per_bar below 1 is raised to 1.
    const float bar = scalars::max(beats_per_bar, 1.0f);
    target = (std::floor(beat / bar) + 1.0f) * bar;
  }
  return scalars::saturate<std::uint64_t>(tempo.seconds_at(target) * 44100.0f);
}

bool SongPlayer::apply_snapshot(std::string_view name) {
  if (!playback_) return false;
  const multisong::snapshot::Snapshot* snapshot = multisong::resolve_snapshot(playback_->document->sections, name);
  if (snapshot == nullptr) return false;
  // Only params changes here; the new values take effect where params is read later, such as in
  // update.
  for (const auto& [param, value] : snapshot->values) params[param] = value;
  return true;
}

std::expected<void, PlayerError> SongPlayer::play_stinger(const multisong::TrackDocument& document,
                                                          std::string_view motif, std::string_view sound,
                                                          StingerStart start,
                                                          const std::optional<std::string>& folder) {
  return play_stinger_transposed(document, motif, sound, start, folder, 0.0f);
}

std::expected<void, PlayerError> SongPlayer::play_stinger_transposed(const multisong::TrackDocument& document,
                                                                     std::string_view motif, std::string_view sound,
                                                                     StingerStart start,
                                                                     const std::optional<std::string>& folder,
                                                                     float semitones) {
  // With no mix, this succeeds without making any sound.
  if (!stinger_sender_ || !shared_) return {};
  // A one-motif layer with an empty name is rendered at the current song's tempo.
  song::note::Layer layer{std::string()};
  song::note::MotifInstance instance;
  instance.motif = std::string(motif);
  instance.sound = std::string(sound);
  instance.transpose = semitones;
  layer.motifs.push_back(std::move(instance));
  std::optional<std::filesystem::path> base;
  if (folder) base = std::filesystem::path(*folder);
  auto buffer = render_layer(layer, DocumentBank(document), base, tempo_);
  if (!buffer) return std::unexpected(std::move(buffer.error()));
  // A render that produced no audio sends nothing.
  if (buffer->empty()) return {};

  // The start is computed from the mix's frame clock, not from the latency-corrected position.
  const std::uint64_t start_frame = stinger_start_frame(tempo_, beats_per_bar_, shared_->position_frames(), start);
  // A mix that is gone drops the stinger with the channel.
  stinger_sender_->send(mixer::PendingStinger{std::move(*buffer), start_frame});
  return {};
}

void SongPlayer::set_layer_volume(std::size_t index, float volume) {
  // Layers without a mixer slot are ignored, and a negative volume becomes 0. update overwrites
  // the volume of any layer that has a volume binding.
  if (index >= layer_slots_.size() || !shared_ || !layer_slots_[index]) return;
  const std::size_t slot = *layer_slots_[index];
  if (slot < shared_->layer_count()) shared_->set_layer_volume(slot, scalars::max(volume, 0.0f));
}

void SongPlayer::set_master_volume(float volume) {
  // The volume is stored even without a mix, so the next mix starts at it.
  master_volume_ = scalars::max(volume, 0.0f);
  if (shared_) shared_->set_master_volume(master_volume_);
}

std::vector<mixer::Levels> SongPlayer::layer_levels() const {
  std::vector<mixer::Levels> levels;
  if (!shared_) return levels;
  // Produces one entry per song layer, with empty levels for layers that have no slot.
  for (const std::optional<std::size_t>& slot : layer_slots_) {
    levels.push_back(slot ? shared_->layer_levels(*slot) : mixer::Levels{});
  }
  return levels;
}

mixer::Levels SongPlayer::master_levels() const { return shared_ ? shared_->master_levels() : mixer::Levels{}; }

std::optional<float> SongPlayer::current_song_beat() const {
  if (!playback_) return std::nullopt;
  return tempo_.beat_at(position().as_secs_f32());
}

std::optional<std::string_view> SongPlayer::current_subtitle() const {
  return active_subtitle(subtitles_, tempo_.beat_at(position().as_secs_f32()));
}

}  // namespace melodrix::track::player::song_player
