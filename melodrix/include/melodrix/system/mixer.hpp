#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "melodrix/duration.hpp"
#include "melodrix/system/source.hpp"

// The output mixer of a sound system: it sums every source handed to it,
// each converted to the output's channel count and sample rate, and plays
// the queues of its sinks one source after the other under their volume,
// speed and pause controls.
//
// One thread, the output thread, pulls the mix with `fill`; any thread may
// add sources and create and steer sinks. They meet only through atomics and
// lock-free lists: nothing on the mixing path waits or allocates, and
// sources are destroyed on the adding threads, not on the output thread.
namespace melodrix::system {

namespace detail {
struct Queued;
struct SinkShared;
struct Track;
}  // namespace detail

// A queue player on a mixer. Sources appended to it play one after the
// other. Dropping the handle stops it.
class Sink {
 public:
  Sink(Sink&& other) noexcept = default;
  Sink& operator=(Sink&& other) noexcept;
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  ~Sink();

  // Queues a source behind the others; a stopped sink drops it.
  void append(BoxedSource source);
  void play();
  void pause();
  bool is_paused() const;
  // Ends every queued source; the sink plays nothing from then on.
  void stop();
  bool is_stopped() const;
  void set_volume(float volume);
  float volume() const;
  // Plays the sources at speed x their own rate, so pitch and tempo change
  // together. A speed that is not above 0 holds the output silent.
  void set_speed(float speed);
  float speed() const;
  // Asks the source playing now to move to `position`, scaled by the speed
  // factor; it takes effect before the next block the output pulls.
  void seek(Duration position);
  // The number of sources queued or playing.
  std::size_t len() const;
  bool empty() const { return len() == 0; }

 private:
  friend class Mixer;
  explicit Sink(std::shared_ptr<detail::SinkShared> shared);
  void reclaim() const;

  std::shared_ptr<detail::SinkShared> shared_;
};

class Mixer {
 public:
  // The most channels an output or a source frame may have; extra channels
  // of a source are read and dropped.
  static constexpr std::uint16_t MAX_CHANNELS = 8;

  // Channels 1 to MAX_CHANNELS and a sample rate above 0; anything else is a
  // broken invariant.
  Mixer(std::uint16_t channels, std::uint32_t sample_rate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer();

  std::uint16_t channels() const { return channels_; }
  std::uint32_t sample_rate() const { return sample_rate_; }

  // Plays the source once, mixed with everything else, until it ends.
  void add(BoxedSource source);
  // A new, empty, playing sink connected to this mixer.
  Sink create_sink();

  // Overwrites `out` with the next frames of the mix, interleaved by
  // channel (out.size() / channels frames; a trailing partial frame is
  // left silent); a sample that is not finite comes out as 0. Only the
  // output thread calls this.
  void fill(std::span<float> out);

 private:
  void add_track(detail::Track* track);
  void reclaim();

  std::uint16_t channels_;
  std::uint32_t sample_rate_;
  std::atomic<detail::Track*> incoming_{nullptr};
  std::atomic<detail::Track*> retired_{nullptr};
  detail::Track* active_ = nullptr;  // output thread only
};

}  // namespace melodrix::system
