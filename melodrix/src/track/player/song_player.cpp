/*
 * Merges parameter maps, evaluates volume bindings, and passes SongPlayer's transport controls to
 * its sink; each control does nothing while no sink exists. position reads the mix clock less the
 * output latency.
 */
#include "melodrix/track/player/song_player.hpp"

#include "scalars/math.hpp"

namespace melodrix::track::player::song_player {

Params effective_params(const Params& defaults, const Params& values) {
  Params merged = defaults;
  // Values override defaults key by key, and keys present only in defaults are kept.
  for (const auto& [name, value] : values) merged[name] = value;
  return merged;
}

float eval_volume_binding(const song::note::VolumeBinding& binding, const Params& values, const Params& defaults) {
  float value = 0.0f;
  // The lookup falls back from values to defaults and then to 0, and a negative product is raised
  // to 0.
  if (auto found = values.find(binding.param); found != values.end()) {
    value = found->second;
  } else if (auto fallback = defaults.find(binding.param); fallback != defaults.end()) {
    value = fallback->second;
  }
  // fmax ignores the NaN of a NaN product and keeps 0.
  return scalars::max(binding.scale * value, 0.0f);
}

}  // namespace melodrix::track::player::song_player

namespace melodrix::track::player::song_player {

void SongPlayer::stop() {
  // The sink is stopped before it and all the song state are dropped.
  if (sink_) sink_->stop();
  sink_.reset();
  shared_.reset();
  layer_slots_.clear();
  playback_.reset();
  subtitles_.clear();
  stinger_sender_.reset();
  swap_sender_.reset();
  next_song_.reset();
}

void SongPlayer::seek(Duration time) {
  if (sink_) sink_->seek(time);
}

void SongPlayer::pause() {
  if (sink_) sink_->pause();
}

void SongPlayer::resume() {
  if (sink_) sink_->play();
}

bool SongPlayer::is_playing() const { return sink_ && !sink_->empty(); }

bool SongPlayer::is_paused() const { return sink_ && sink_->is_paused(); }

Duration SongPlayer::position() const {
  if (!shared_) return Duration{};
  const Duration at = shared_->position();
  if (at <= latency_) return Duration{};
  // Subtracts with a borrow. For 5.1 s less 0.2 s, the nanoseconds 0.1e9 are below 0.2e9, so one
  // second is borrowed, giving 4 s and 0.9e9 ns. A clock not yet past the latency reads as zero.
  Duration left{at.seconds - latency_.seconds, 0};
  if (at.nanos >= latency_.nanos) {
    left.nanos = at.nanos - latency_.nanos;
  } else {
    left.seconds -= 1;
    left.nanos = at.nanos + 1'000'000'000u - latency_.nanos;
  }
  return left;
}

void SongPlayer::set_speed(float factor) {
  if (sink_) sink_->set_speed(factor);
}

}  // namespace melodrix::track::player::song_player
