#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "melodrix/duration.hpp"
#include "melodrix/system/mixer.hpp"
#include "melodrix/system/source.hpp"

// The engine's handle on the audio output: one output stream on the default
// device, fed by a mixer. A system without a device accepts every call and
// stays silent.
namespace melodrix::system {

struct SoundSystemError {
  std::string text;  // the output library's own description
  // "audio device initialization failed: {text}"
  std::string message() const;
};

// The format the output stream runs in, as the device chose it.
struct OutputConfig {
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  // The fixed number of frames per device buffer; none when the device
  // decides on its own.
  std::optional<std::uint32_t> buffer_frames;
};

// The open output stream with its mixer and the ambient player.
class Backend;

class SoundSystem {
 public:
  // Opens the default output device; when that fails the system is
  // device-less, without any message.
  SoundSystem();
  // Opens the default output device or reports why it could not.
  static std::expected<SoundSystem, SoundSystemError> try_new();
  // A device-less system, without trying any device.
  static SoundSystem silent();
  // A system without a device whose output runs only when its owner pulls
  // it (`pull`), in the given format: for tests and offline recording,
  // where the clock is the caller's. Channels 1 to Mixer::MAX_CHANNELS and a
  // rate above 0, else a broken invariant.
  static SoundSystem manual(std::uint16_t channels, std::uint32_t sample_rate);

  SoundSystem(SoundSystem&&) noexcept;
  SoundSystem& operator=(SoundSystem&&) noexcept;
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;
  // Closes the output stream; everything still playing stops.
  ~SoundSystem();

  bool has_output() const { return backend_ != nullptr; }
  std::optional<OutputConfig> config() const;

  // A new queue player on the output mixer; none without a device.
  std::optional<Sink> create_sink();
  // Plays the source once, converted to the output format, mixed with
  // everything else until it ends. Without a device it is dropped at once.
  void play(BoxedSource source);
  // As play, after `delay` of silence.
  void play_delayed(BoxedSource source, Duration delay);
  void set_ambient_volume(float volume);
  void stop_ambient();
  // The device buffer's frames / the output rate; zero without a device or
  // when the device decides its buffer size.
  Duration output_latency() const;
  // A manual system: overwrites `out` with the next frames of its mix, as a
  // device would take them. Any other system leaves `out` untouched, since
  // a device pulls its mix on its own thread.
  void pull(std::span<float> out);

 private:
  struct DeviceLess {};
  explicit SoundSystem(DeviceLess);

  std::unique_ptr<Backend> backend_;
};

// Frees what the audio output library keeps for the calling thread, such as
// its last error text. A thread of its own that opened a sound system calls
// this last, once the system is gone, or that memory outlives the thread.
void release_thread_state();

}  // namespace melodrix::system
