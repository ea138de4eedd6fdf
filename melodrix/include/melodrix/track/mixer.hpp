#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "melodrix/duration.hpp"
#include "melodrix/system/source.hpp"
#include "scalars/channel.hpp"

// The live mix of a song whose layers were rendered ahead of time: an audio
// source that sums the layer buffers with smoothed volumes, adds stingers,
// applies the master volume and a soft clip, meters every layer, follows a
// loop region or hands over to the next song's mix at an exact frame.
// Interleaved stereo 32-bit floats at 44,100 frames per second throughout;
// buffer positions count samples.
namespace melodrix::track::mixer {

inline constexpr std::uint32_t MIX_RATE = 44100;
// Frames of one metering window.
inline constexpr std::uint64_t METER_WINDOW = 1024;
// Share of the distance to the target volume a layer covers each frame.
inline constexpr float VOLUME_SMOOTHING = 0.005f;

// frames / 44,100 seconds.
Duration frames_to_duration(std::uint64_t frames);

struct Levels {
  float peak = 0.0f;
  float rms = 0.0f;

  bool operator==(const Levels&) const = default;
};

struct Meter {
  std::atomic<float> peak{0.0f};
  std::atomic<float> rms{0.0f};
};

// What the song player and the mix share across threads; every field is an
// independent relaxed atomic and nothing here blocks.
class SharedMix {
 public:
  static std::shared_ptr<SharedMix> create(std::span<const float> volumes, float master_volume);

  // The target volume of a mix layer; 1 beyond the list.
  float layer_volume(std::size_t index) const;
  // Ignored beyond the list.
  void set_layer_volume(std::size_t index, float volume);
  float master_volume() const { return master_volume_.load(std::memory_order_relaxed); }
  void set_master_volume(float volume) { master_volume_.store(volume, std::memory_order_relaxed); }
  bool expects_follower() const { return expects_follower_.load(std::memory_order_relaxed); }
  void set_expects_follower(bool expects) { expects_follower_.store(expects, std::memory_order_relaxed); }
  // The last published levels of a mix layer; (0, 0) beyond the list.
  Levels layer_levels(std::size_t index) const;
  Levels master_levels() const;
  std::uint64_t position_frames() const { return position_.load(std::memory_order_relaxed); }
  Duration position() const;
  std::size_t layer_count() const { return volumes_.size(); }

  explicit SharedMix(std::size_t layers) : volumes_(layers), meters_(layers) {}

 private:
  friend class MasterMix;

  std::vector<std::atomic<float>> volumes_;
  std::vector<Meter> meters_;
  Meter master_meter_;
  std::atomic<std::uint64_t> position_{0};
  std::atomic<float> master_volume_{1.0f};
  std::atomic<bool> expects_follower_{false};
};

// One pre-rendered layer of the mix.
class MixerLayer {
 public:
  // Takes the samples; the layer starts at `start_frame` of its own time
  // line, wrapped into its loop when it lies beyond the end of a looping
  // buffer.
  MixerLayer(std::vector<float> samples, std::optional<std::uint64_t> loop_start_frame, std::uint64_t start_frame);

  // Places the next read at a frame, wrapped and clamped as at creation.
  void place(std::uint64_t frame);
  // The next frame, or silence once a layer that does not loop has ended.
  std::pair<float, float> read_frame();
  // The layer still sounds: it loops, or frames remain.
  bool playing() const;

  std::size_t read_position() const { return position_; }
  std::optional<std::size_t> loop_start() const { return loop_start_; }
  std::size_t size() const { return samples_.size(); }

 private:
  std::vector<float> samples_;
  std::optional<std::size_t> loop_start_;
  std::size_t position_ = 0;
};

// A rendered stinger on its way to the mix, to sound from a mix frame on.
struct PendingStinger {
  std::vector<float> samples;
  std::uint64_t start_frame = 0;
};

struct ActiveStinger {
  std::vector<float> samples;
  std::uint64_t delay = 0;
  std::size_t position = 0;
};

struct Accumulator {
  float peak = 0.0f;
  float sum_squares = 0.0f;
};

struct LoopRegion {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

class MasterMix;
using BoxedMix = std::unique_ptr<MasterMix>;

class MasterMix final : public system::Source {
 public:
  MasterMix(std::vector<MixerLayer> layers, std::shared_ptr<SharedMix> shared, std::uint64_t start_frame,
            std::optional<LoopRegion> loop, std::optional<std::uint64_t> handoff_frame,
            scalars::channel::Receiver<PendingStinger> stingers, scalars::channel::Receiver<BoxedMix> replacements);

  std::optional<float> next() override;
  std::uint16_t channels() const override { return 2; }
  std::uint32_t sample_rate() const override { return MIX_RATE; }
  std::optional<Duration> total_duration() const override { return std::nullopt; }
  // Places every layer at the frame of that time; always succeeds.
  bool try_seek(Duration position) override;

  // Adds the due stingers' current frames to (left, right), drops the ended.
  void mix_stingers(float& left, float& right);

  std::uint64_t position_frames() const { return position_; }
  const std::shared_ptr<SharedMix>& shared() const { return shared_; }

 private:
  std::vector<MixerLayer> layers_;
  std::shared_ptr<SharedMix> shared_;
  std::uint64_t position_;
  std::optional<LoopRegion> loop_;
  std::optional<std::uint64_t> handoff_;
  scalars::channel::Receiver<PendingStinger> stingers_in_;
  scalars::channel::Receiver<BoxedMix> replacements_;
  std::vector<float> smoothed_;
  std::vector<Accumulator> accumulators_;
  std::vector<ActiveStinger> stingers_;
  Accumulator master_;
  std::uint64_t window_ = 0;
  std::optional<float> pending_right_;
};

}  // namespace melodrix::track::mixer
