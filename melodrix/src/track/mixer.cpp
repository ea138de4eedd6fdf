/*
 * Real-time stereo mixing. SharedMix holds the state that the control side and the output thread
 * share through relaxed atomics: layer and master volumes, the play position, and peak/RMS meters.
 * MixerLayer plays one interleaved stereo sample buffer, with an optional loop start.
 * MasterMix::next runs on the output thread. It sums the layers at smoothed volumes, adds stingers
 * received over a channel, applies the master volume and soft clipping, and returns the left
 * sample and then the right sample on alternate calls. At a handoff frame it can swap itself with
 * a replacement mix received over a second channel.
 */
#include "melodrix/track/mixer.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "melodrix/track/player/render.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace melodrix::track::mixer {

namespace {

constexpr std::uint64_t U64_MAX = std::numeric_limits<std::uint64_t>::max();

// Converts a frame index to an index into the interleaved buffer (two floats per frame). It
// saturates at U64_MAX instead of wrapping.
std::uint64_t twice(std::uint64_t frame) { return frame > U64_MAX / 2 ? U64_MAX : frame * 2; }

// Both channels go into one sum of squares; publish divides it by 2 * METER_WINDOW, the number of
// samples in a window.
void accumulate(Accumulator& acc, float left, float right) {
  acc.peak = scalars::max(acc.peak, scalars::max(std::fabs(left), std::fabs(right)));
  acc.sum_squares = (acc.sum_squares + left * left) + right * right;
}

// Resets the accumulator after storing, so each window starts from zero.
void publish(Meter& meter, Accumulator& acc) {
  meter.peak.store(acc.peak, std::memory_order_relaxed);
  meter.rms.store(std::sqrt(acc.sum_squares / static_cast<float>(2 * METER_WINDOW)), std::memory_order_relaxed);
  acc = Accumulator{};
}

}  // namespace

std::shared_ptr<SharedMix> SharedMix::create(std::span<const float> volumes, float master_volume) {
  auto shared = std::make_shared<SharedMix>(volumes.size());
  for (std::size_t i = 0; i < volumes.size(); ++i) shared->volumes_[i].store(volumes[i], std::memory_order_relaxed);
  shared->master_volume_.store(master_volume, std::memory_order_relaxed);
  return shared;
}

// An index out of range reads as unity volume; set_layer_volume ignores such an index.
float SharedMix::layer_volume(std::size_t index) const {
  return index < volumes_.size() ? volumes_[index].load(std::memory_order_relaxed) : 1.0f;
}

void SharedMix::set_layer_volume(std::size_t index, float volume) {
  if (index < volumes_.size()) volumes_[index].store(volume, std::memory_order_relaxed);
}

Levels SharedMix::layer_levels(std::size_t index) const {
  if (index >= meters_.size()) return Levels{};
  return Levels{meters_[index].peak.load(std::memory_order_relaxed), meters_[index].rms.load(std::memory_order_relaxed)};
}

Levels SharedMix::master_levels() const {
  return Levels{master_meter_.peak.load(std::memory_order_relaxed), master_meter_.rms.load(std::memory_order_relaxed)};
}

Duration SharedMix::position() const { return frames_to_duration(position_frames()); }

// Splits a frame count into whole seconds and nanoseconds. For example, 2.5 * MIX_RATE frames
// gives {2, 500000000}.
Duration frames_to_duration(std::uint64_t frames) {
  return Duration{frames / MIX_RATE, static_cast<std::uint32_t>((frames % MIX_RATE) * 1'000'000'000u / MIX_RATE)};
}

MixerLayer::MixerLayer(std::vector<float> samples, std::optional<std::uint64_t> loop_start_frame,
                       std::uint64_t start_frame)
    : samples_(std::move(samples)) {
  // The loop start arrives as a frame and is stored as a sample index, clamped to the buffer size.
  if (loop_start_frame) loop_start_ = static_cast<std::size_t>(std::min<std::uint64_t>(twice(*loop_start_frame), samples_.size()));
  place(start_frame);
}

// With a loop, a frame past the end wraps into the loop region. For example, with 10 samples, a
// loop start of 4 and frame 7, the sample index 14 becomes 4 + (14 - 10) % 6 = 8. Without a loop,
// the index clamps to the end, so the layer is finished. Requiring loop start < n keeps the modulo
// divisor from being zero.
void MixerLayer::place(std::uint64_t frame) {
  const std::uint64_t n = samples_.size();
  std::uint64_t position = twice(frame);
  if (loop_start_ && position >= n && *loop_start_ < n) {
    const std::uint64_t loop = *loop_start_;
    position = loop + (position - n) % (n - loop);
  }
  position_ = static_cast<std::size_t>(std::min(position, n));
}

// Returns one stereo frame per call. At the end it jumps back to the loop start if at least one
// whole frame follows it, and otherwise returns silence. An odd trailing sample is never read.
std::pair<float, float> MixerLayer::read_frame() {
  const std::size_t n = samples_.size();
  if (position_ + 1 < n) {
    const std::pair<float, float> frame{samples_[position_], samples_[position_ + 1]};
    position_ += 2;
    return frame;
  }
  if (loop_start_ && *loop_start_ + 1 < n) {
    position_ = *loop_start_;
    const std::pair<float, float> frame{samples_[position_], samples_[position_ + 1]};
    position_ += 2;
    return frame;
  }
  return {0.0f, 0.0f};
}

// A looping layer with at least one frame after its loop start always counts as playing.
bool MixerLayer::playing() const {
  const std::size_t n = samples_.size();
  return (loop_start_ && *loop_start_ + 1 < n) || position_ + 1 < n;
}

MasterMix::MasterMix(std::vector<MixerLayer> layers, std::shared_ptr<SharedMix> shared, std::uint64_t start_frame,
                     std::optional<LoopRegion> loop, std::optional<std::uint64_t> handoff_frame,
                     scalars::channel::Receiver<PendingStinger> stingers,
                     scalars::channel::Receiver<BoxedMix> replacements)
    : layers_(std::move(layers)),
      shared_(std::move(shared)),
      position_(start_frame),
      loop_(loop),
      handoff_(handoff_frame),
      stingers_in_(std::move(stingers)),
      replacements_(std::move(replacements)),
      accumulators_(layers_.size()) {
  shared_->position_.store(start_frame, std::memory_order_relaxed);
  smoothed_.reserve(layers_.size());
  // Volumes start at their current targets, so playback does not fade in from zero.
  for (std::size_t i = 0; i < layers_.size(); ++i) smoothed_.push_back(shared_->layer_volume(i));
  // Room for a few overlapping stingers, so that receiving one rarely
  // allocates on the output thread.
  stingers_.reserve(8);
}

// Each call returns one sample: the first computes a whole frame and returns its left sample, and
// the next returns the held right sample.
std::optional<float> MasterMix::next() {
  if (pending_right_) {
    const float right = *pending_right_;
    pending_right_.reset();
    return right;
  }
  // When a loop region is set, reaching its end re-places every layer at the loop start. The
  // handoff and end-of-stream checks apply only when no loop is set.
  if (loop_ && position_ >= loop_->end) {
    for (MixerLayer& layer : layers_) layer.place(loop_->start);
    position_ = loop_->start;
  } else if (!loop_) {
    if (handoff_ && position_ >= *handoff_) {
      if (auto replacement = replacements_.try_recv()) {
        // The old mix leaves in the box and is dropped whole at the end of
        // this block, its channels told that their receiver is gone.
        BoxedMix follower = std::move(*replacement);
        // After the swap, this object carries on as the replacement, from that mix's own position,
        // within the same call, so no output sample is skipped.
        std::swap(*this, *follower);
      }
    }
    if (!shared_->expects_follower()) {
      bool playing = false;
      for (const MixerLayer& layer : layers_) playing = playing || layer.playing();
      // The stream ends only if no follower is expected, no layer is playing, and the position is
      // not before a pending handoff.
      if (!playing && !(handoff_ && position_ < *handoff_)) return std::nullopt;
    }
  }

  float left = 0.0f;
  float right = 0.0f;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const float target = shared_->layer_volume(i);
    // One-pole smoothing: each frame closes the VOLUME_SMOOTHING fraction of the gap to the
    // target. The layer meters measure the signal after volume is applied.
    smoothed_[i] = smoothed_[i] + (target - smoothed_[i]) * VOLUME_SMOOTHING;
    auto [l, r] = layers_[i].read_frame();
    l *= smoothed_[i];
    r *= smoothed_[i];
    left += l;
    right += r;
    accumulate(accumulators_[i], l, r);
  }

  // Drains every pending stinger. The delay counts frames from the current position, and a stinger
  // whose start frame has already passed begins at once.
  while (auto pending = stingers_in_.try_recv()) {
    const std::uint64_t delay = pending->start_frame > position_ ? pending->start_frame - position_ : 0;
    stingers_.push_back(ActiveStinger{std::move(pending->samples), delay, 0});
  }
  mix_stingers(left, right);

  const float master = shared_->master_volume();
  const float out_left = player::soft_clip(left * master);
  const float out_right = player::soft_clip(right * master);
  // The master meter measures the signal after the master volume and soft clipping.
  accumulate(master_, out_left, out_right);

  position_ = position_ == U64_MAX ? position_ : position_ + 1;
  shared_->position_.store(position_, std::memory_order_relaxed);

  if (++window_ == METER_WINDOW) {
    // The min guards against the layer count differing from the number of shared meters.
    const std::size_t count = std::min(accumulators_.size(), shared_->meters_.size());
    for (std::size_t i = 0; i < count; ++i) publish(shared_->meters_[i], accumulators_[i]);
    publish(shared_->master_meter_, master_);
    window_ = 0;
  }

  pending_right_ = out_right;
  return out_left;
}

// Compacts in place, keeping order. A stinger that is still delayed counts down without playing,
// and one with no whole frame left is dropped without output.
void MasterMix::mix_stingers(float& left, float& right) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < stingers_.size(); ++i) {
    ActiveStinger& stinger = stingers_[i];
    if (stinger.delay > 0) {
      --stinger.delay;
    } else if (stinger.position + 1 < stinger.samples.size()) {
      left += stinger.samples[stinger.position];
      right += stinger.samples[stinger.position + 1];
      stinger.position += 2;
    } else {
      continue;
    }
    if (kept != i) stingers_[kept] = std::move(stinger);
    ++kept;
  }
  stingers_.resize(kept);
}

// Uses a fixed 44100 frames per second and saturates the frame count. Seeking re-places every
// layer (looping layers wrap), stores the new position, and drops the held right sample so the
// next call starts a new frame. Stingers in progress keep playing.
bool MasterMix::try_seek(Duration position) {
  const double seconds = static_cast<double>(position.seconds) + static_cast<double>(position.nanos) / 1e9;
  const std::uint64_t frame = scalars::saturate<std::uint64_t>(seconds * 44100.0);
  for (MixerLayer& layer : layers_) layer.place(frame);
  position_ = frame;
  shared_->position_.store(frame, std::memory_order_relaxed);
  pending_right_.reset();
  return true;
}

}  // namespace melodrix::track::mixer
