/*
 * Mixes any number of sources into one interleaved float buffer on the output thread, while other
 * threads add sources through lock-free stacks. Each Sink, and each one-shot Mixer::add, gets a
 * Track, which fill walks. It also gets a SinkShared of atomics that the controlling side writes.
 * Sources arrive as Queued nodes pushed newest first; fill reverses those stacks into play order.
 * It then plays each track's head source, converting its rate and channels frame by frame. fill
 * only retires finished nodes and tracks. Sink::append and Mixer::add_track free them on their own
 * threads, so fill never frees memory.
 */
#include "melodrix/system/mixer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "scalars/convert.hpp"
#include "scalars/stop.hpp"

namespace melodrix::system {

namespace detail {

// The fastest a sink may play its sources; beyond it the output thread
// would spend its time skipping samples.
constexpr double MAX_SPEED = 256.0;

// Frames pulled from a source at a time: one virtual call per block rather
// than one per sample, at the cost of reading this far ahead.
constexpr std::size_t CHUNK_FRAMES = 128;

// One source on its way through a queue, with the state that converts it to
// the output format: linear interpolation between two held frames.
struct Queued {
  BoxedSource source;
  Queued* next = nullptr;
  std::uint16_t in_channels = 0;
  std::uint32_t in_rate = 0;
  std::vector<float> chunk;  // samples pulled ahead, allocated with the node
  // chunk_at and chunk_end are sample indices into chunk: the next unread sample and the end of
  // what fill returned.
  std::size_t chunk_at = 0;
  std::size_t chunk_end = 0;
  // The frames held for interpolation keep at most MAX_CHANNELS channels; further source channels
  // are dropped.
  std::array<float, Mixer::MAX_CHANNELS> previous{};
  std::array<float, Mixer::MAX_CHANNELS> current{};
  double fraction = 0.0;  // position between previous (0) and current (1)
  // Until set, the next mix_frame first reads the two frames to interpolate between.
  bool started = false;
  bool last = false;  // current repeats previous: the source has ended
  // Set once the source has run out; mix_frame then adds nothing.
  bool ended = false;

  // Channels and rate are read once here. The buffer holds CHUNK_FRAMES frames, and at least 128
  // floats for a source with no channels.
  explicit Queued(BoxedSource s) : source(std::move(s)) {
    in_channels = source->channels();
    in_rate = source->sample_rate();
    chunk.resize(CHUNK_FRAMES * std::max<std::size_t>(in_channels, 1));
  }

  // Reads one frame of the source; false at its end or for a source
  // without channels or rate.
  bool read(std::array<float, Mixer::MAX_CHANNELS>& frame) {
    if (in_channels == 0 || in_rate == 0) return false;
    // Refills when less than a whole frame remains, discarding any leftover partial frame.
    // Example: stereo with chunk_at 254 and chunk_end 255 drops that one sample.
    if (chunk_end - chunk_at < in_channels) {
      chunk_at = 0;
      chunk_end = source->fill(chunk);
      if (chunk_end < in_channels) return false;
    }
    const std::size_t kept = std::min<std::size_t>(in_channels, Mixer::MAX_CHANNELS);
    std::copy_n(chunk.data() + chunk_at, kept, frame.data());
    chunk_at += in_channels;
    return true;
  }

  // Drops pulled-ahead samples and held frames so that the next mix_frame reads afresh from the
  // source's new position after a seek.
  void restart() {
    chunk_at = 0;
    chunk_end = 0;
    started = false;
    last = false;
    ended = false;
    fraction = 0.0;
  }

  // Adds one output frame times `volume` into `out`; false once the source
  // has nothing more to give.
  bool mix_frame(float* out, std::uint16_t out_channels, float volume, double step) {
    if (!started) {
      // A source with no frames ends at once and adds nothing.
      if (!read(previous)) {
        ended = true;
        return false;
      }
      // A one-frame source holds that frame as both ends and marks it last.
      if (!read(current)) {
        current = previous;
        last = true;
      }
      started = true;
      fraction = 0.0;
    }
    if (ended) return false;
    const std::uint16_t kept = std::min(in_channels, Mixer::MAX_CHANNELS);
    std::array<float, Mixer::MAX_CHANNELS> mixed;
    const float* value = previous.data();
    // At fraction 0 the previous frame is used as it is, skipping the blend.
    if (fraction != 0.0) {
      const float t = static_cast<float>(fraction);
      for (std::uint16_t c = 0; c < kept; ++c) mixed[c] = previous[c] + (current[c] - previous[c]) * t;
      value = mixed.data();
    }
    // Channel mapping: equal counts copy, mono goes to every output, many channels into mono are
    // averaged, and otherwise outputs wrap round the source channels. Example: stereo into 4
    // outputs gives L, R, L, R.
    if (kept == out_channels) {
      for (std::uint16_t c = 0; c < out_channels; ++c) out[c] += value[c] * volume;
    } else if (kept == 1) {
      for (std::uint16_t c = 0; c < out_channels; ++c) out[c] += value[0] * volume;
    } else if (out_channels == 1) {
      float sum = 0.0f;
      for (std::uint16_t c = 0; c < kept; ++c) sum += value[c];
      out[0] += sum / static_cast<float>(kept) * volume;
    } else {
      for (std::uint16_t c = 0; c < out_channels; ++c) out[c] += value[c % kept] * volume;
    }
    // step is source frames per output frame. Example: 44100 Hz into 48000 Hz at speed 1 gives
    // 0.91875; at speed 2 into the same rate, 2.0 skips a frame each time.
    fraction += step;
    while (fraction >= 1.0) {
      fraction -= 1.0;
      // Once past a last frame the source is ended, so its final frame plays once more and then
      // stops.
      if (last) {
        ended = true;
        break;
      }
      // The window slides: current becomes previous and the next source frame becomes current.
      std::copy_n(current.data(), std::min(in_channels, Mixer::MAX_CHANNELS), previous.data());
      if (!read(current)) {
        current = previous;
        last = true;
      }
    }
    return true;
  }
};

// Shared through shared_ptr by a Sink and its Track. Controls are read relaxed; seek_pending uses
// release and acquire so that fill sees the seek_nanos stored before it.
struct SinkShared {
  std::atomic<float> volume{1.0f};
  std::atomic<float> speed{1.0f};
  std::atomic<bool> paused{false};
  std::atomic<bool> stopped{false};
  std::atomic<bool> seek_pending{false};
  std::atomic<std::uint64_t> seek_nanos{0};
  // Sources appended and not yet popped; append counts one before pushing it, and pop_head takes
  // one off.
  std::atomic<std::size_t> queued{0};
  std::atomic<Queued*> incoming{nullptr};  // pushed by appenders, newest first
  std::atomic<Queued*> retired{nullptr};   // pushed by the output thread

  SinkShared() = default;
  SinkShared(const SinkShared&) = delete;
  SinkShared& operator=(const SinkShared&) = delete;
  // Frees nodes still on either stack once the last owner lets go.
  ~SinkShared() {
    delete_list(incoming.exchange(nullptr));
    delete_list(retired.exchange(nullptr));
  }

  static void delete_list(Queued* node) {
    while (node != nullptr) {
      Queued* next = node->next;
      delete node;
      node = next;
    }
  }

  // A stack push. Release ordering makes the node's construction visible to take_incoming's
  // acquire exchange.
  void push_incoming(Queued* node) {
    node->next = incoming.load(std::memory_order_relaxed);
    while (!incoming.compare_exchange_weak(node->next, node, std::memory_order_release, std::memory_order_relaxed)) {
    }
  }

  // Same push, made by the output thread; Sink::reclaim's acquire exchange takes the nodes back
  // for deletion.
  void retire(Queued* node) {
    node->next = retired.load(std::memory_order_relaxed);
    while (!retired.compare_exchange_weak(node->next, node, std::memory_order_release, std::memory_order_relaxed)) {
    }
  }
};

// A sink as the output thread sees it: its own FIFO of sources.
struct Track {
  std::shared_ptr<SinkShared> shared;
  bool detached = false;  // a one-shot source: the track ends with it
  // head and tail form a FIFO touched only by fill's thread.
  Queued* head = nullptr;
  Queued* tail = nullptr;
  Track* next = nullptr;

  // Moves the newly appended sources, oldest first, behind the queue.
  void take_incoming() {
    // The exchange takes the whole stack at once. Example: appending A, B, C leaves C, B, A, which
    // the loop reverses to A, B, C.
    Queued* node = shared->incoming.exchange(nullptr, std::memory_order_acquire);
    Queued* reversed = nullptr;
    while (node != nullptr) {
      Queued* next = node->next;
      node->next = reversed;
      reversed = node;
      node = next;
    }
    while (reversed != nullptr) {
      Queued* next = reversed->next;
      reversed->next = nullptr;
      if (tail == nullptr) {
        head = reversed;
      } else {
        tail->next = reversed;
      }
      tail = reversed;
      reversed = next;
    }
  }

  // Needs a non-empty queue; the node is handed to the retired stack rather than deleted.
  void pop_head() {
    Queued* done = head;
    head = head->next;
    if (head == nullptr) tail = nullptr;
    shared->retire(done);
    shared->queued.fetch_sub(1, std::memory_order_relaxed);
  }

  void drop_all() {
    // Incoming nodes are taken first, so none stay unaccounted in queued.
    take_incoming();
    while (head != nullptr) pop_head();
  }
};

}  // namespace detail

using detail::Queued;
using detail::SinkShared;
using detail::Track;

Sink::Sink(std::shared_ptr<SinkShared> shared) : shared_(std::move(shared)) {}

// The sink being replaced is stopped first, so its track is dropped on the next fill.
Sink& Sink::operator=(Sink&& other) noexcept {
  if (this != &other) {
    if (shared_) stop();
    shared_ = std::move(other.shared_);
  }
  return *this;
}

Sink::~Sink() {
  // A moved-from sink has no shared state and stops nothing.
  if (shared_) stop();
}

// Frees, on the caller's thread, the nodes the output thread has retired.
void Sink::reclaim() const { SinkShared::delete_list(shared_->retired.exchange(nullptr, std::memory_order_acquire)); }

void Sink::append(BoxedSource source) {
  reclaim();
  // A stopped sink drops new sources.
  if (!source || shared_->stopped.load(std::memory_order_relaxed)) return;
  auto* node = new Queued(std::move(source));
  // Counted before the push, so len already includes the source when fill can see it.
  shared_->queued.fetch_add(1, std::memory_order_relaxed);
  shared_->push_incoming(node);
}

void Sink::play() { shared_->paused.store(false, std::memory_order_relaxed); }
void Sink::pause() { shared_->paused.store(true, std::memory_order_relaxed); }
bool Sink::is_paused() const { return shared_->paused.load(std::memory_order_relaxed); }
void Sink::stop() { shared_->stopped.store(true, std::memory_order_relaxed); }
bool Sink::is_stopped() const { return shared_->stopped.load(std::memory_order_relaxed); }
void Sink::set_volume(float volume) { shared_->volume.store(volume, std::memory_order_relaxed); }
float Sink::volume() const { return shared_->volume.load(std::memory_order_relaxed); }
void Sink::set_speed(float speed) { shared_->speed.store(speed, std::memory_order_relaxed); }
float Sink::speed() const { return shared_->speed.load(std::memory_order_relaxed); }

void Sink::seek(Duration position) {
  // The position is scaled by the current speed and saturated into nanoseconds. Example: 2 s at
  // speed 1.5 stores 3e9.
  const double nanos = position.as_secs_f64() * static_cast<double>(speed()) * 1e9;
  shared_->seek_nanos.store(scalars::saturate<std::uint64_t>(nanos), std::memory_order_relaxed);
  // Stored last with release, so fill's acquire exchange of the flag sees the new position.
  shared_->seek_pending.store(true, std::memory_order_release);
}

std::size_t Sink::len() const { return shared_->queued.load(std::memory_order_relaxed); }

Mixer::Mixer(std::uint16_t channels, std::uint32_t sample_rate) : channels_(channels), sample_rate_(sample_rate) {
  // A zero rate or an unusable channel count stops the program here rather than dividing by zero
  // in fill.
  if (channels == 0 || channels > MAX_CHANNELS || sample_rate == 0) {
    scalars::stop("Mixer: unusable output format of " + std::to_string(channels) + " channels at " +
                  std::to_string(sample_rate) + " Hz");
  }
}

Mixer::~Mixer() {
  // Tracks not yet taken by fill and tracks already retired are both drained; drop_all retires
  // their nodes to SinkShared, which frees them.
  for (std::atomic<Track*>* list : {&incoming_, &retired_}) {
    Track* track = list->exchange(nullptr);
    while (track != nullptr) {
      Track* next = track->next;
      track->drop_all();
      delete track;
      track = next;
    }
  }
  while (active_ != nullptr) {
    Track* next = active_->next;
    active_->drop_all();
    delete active_;
    active_ = next;
  }
}

// Deletes tracks retired by fill; their SinkShared lives on while a Sink still holds it.
void Mixer::reclaim() {
  Track* track = retired_.exchange(nullptr, std::memory_order_acquire);
  while (track != nullptr) {
    Track* next = track->next;
    delete track;
    track = next;
  }
}

void Mixer::add_track(Track* track) {
  reclaim();
  track->next = incoming_.load(std::memory_order_relaxed);
  // The same release push as the node stacks; fill's acquire exchange takes the whole stack at
  // once.
  while (!incoming_.compare_exchange_weak(track->next, track, std::memory_order_release, std::memory_order_relaxed)) {
  }
}

void Mixer::add(BoxedSource source) {
  if (!source) return;
  auto* track = new Track;
  track->shared = std::make_shared<SinkShared>();
  // A detached track is retired once its one source ends.
  track->detached = true;
  // queued starts at 1 for the single source pushed directly below.
  track->shared->queued.store(1, std::memory_order_relaxed);
  track->shared->push_incoming(new Queued(std::move(source)));
  add_track(track);
}

Sink Mixer::create_sink() {
  auto* track = new Track;
  track->shared = std::make_shared<SinkShared>();
  // The Sink and the Track share one SinkShared; the track reaches fill through add_track.
  Sink sink(track->shared);
  add_track(track);
  return sink;
}

void Mixer::fill(std::span<float> out) {
  // The buffer starts silent and each track adds into it. A trailing partial frame past frames
  // stays zero.
  std::fill(out.begin(), out.end(), 0.0f);
  const std::size_t frames = out.size() / channels_;

  // New tracks join the end of the list, oldest first.
  Track* fresh = incoming_.exchange(nullptr, std::memory_order_acquire);
  Track* ordered = nullptr;
  while (fresh != nullptr) {
    Track* next = fresh->next;
    fresh->next = ordered;
    ordered = fresh;
    fresh = next;
  }
  // New tracks go after the existing ones, so tracks are visited in the order they were added.
  Track** end = &active_;
  while (*end != nullptr) end = &(*end)->next;
  *end = ordered;

  // Walking with a pointer to the link lets a finished track be unlinked without keeping its
  // predecessor.
  Track** link = &active_;
  while (*link != nullptr) {
    Track* track = *link;
    SinkShared& shared = *track->shared;
    bool finished = false;
    // A stopped sink loses all its sources and its track is retired, whether detached or not.
    if (shared.stopped.load(std::memory_order_relaxed)) {
      track->drop_all();
      finished = true;
    } else {
      track->take_incoming();
      // Only the head source seeks. With an empty queue the cleared flag drops the request.
      if (shared.seek_pending.exchange(false, std::memory_order_acquire) && track->head != nullptr) {
        track->head->source->try_seek(Duration::from_nanos(shared.seek_nanos.load(std::memory_order_relaxed)));
        track->head->restart();
      }
      const float speed = shared.speed.load(std::memory_order_relaxed);
      // Paused tracks and speeds of 0 or below add nothing, and their sources keep their place.
      if (!shared.paused.load(std::memory_order_relaxed) && speed > 0.0f) {
        const float volume = shared.volume.load(std::memory_order_relaxed);
        // Speed is capped at MAX_SPEED.
        const double factor = std::min(static_cast<double>(speed), detail::MAX_SPEED);
        std::size_t frame = 0;
        while (frame < frames && track->head != nullptr) {
          Queued& node = *track->head;
          const double step = static_cast<double>(node.in_rate) * factor / static_cast<double>(sample_rate_);
          while (frame < frames && node.mix_frame(out.data() + frame * channels_, channels_, volume, step)) ++frame;
          // A source that stopped short of the buffer's end, or ended on its last frame, is
          // popped. The next one continues from the same output frame.
          if (frame < frames || node.ended) track->pop_head();
        }
      }
      // Only detached tracks finish by running empty; a sink's track stays for later appends until
      // stopped.
      finished = track->detached && track->head == nullptr &&
                 shared.incoming.load(std::memory_order_relaxed) == nullptr;
    }
    if (finished) {
      *link = track->next;
      // Retired with a release push for Mixer::reclaim.
      track->next = retired_.load(std::memory_order_relaxed);
      while (!retired_.compare_exchange_weak(track->next, track, std::memory_order_release,
                                             std::memory_order_relaxed)) {
      }
    } else {
      link = &track->next;
    }
  }

  // The device conversion turns a non-finite sample into noise or a
  // full-scale click; such a sample leaves the mix as silence.
  for (float& sample : out) {
    if (!std::isfinite(sample)) sample = 0.0f;
  }
}

}  // namespace melodrix::system
