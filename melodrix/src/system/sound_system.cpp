/*
 * Opens the default audio output through SDL and feeds it from a Mixer, or builds a device-less
 * backend whose mixer is driven by its owner. Backend owns the device, the mixer and an ambient
 * sink made from that mixer, and SDL's callback `pull` hands each device buffer to Mixer::fill.
 * SoundSystem holds an optional Backend. Without one (a failed open in the default constructor, or
 * `silent`), every call does nothing or returns empty. `try_new` reports the open failure instead
 * of hiding it.
 */
#include "melodrix/system/sound_system.hpp"

#include <SDL.h>

#include <utility>

namespace melodrix::system {

// The output stream runs on the output library's own thread, which the
// library sets to time-critical priority; that thread only calls
// Mixer::fill. A manual backend has no device: its owner calls Mixer::fill.
class Backend {
 public:
  // Initializes the audio subsystem and opens the default device. Every failure path releases what
  // it acquired and returns SDL's error text.
  static std::expected<std::unique_ptr<Backend>, std::string> open();
  static std::unique_ptr<Backend> manual(std::uint16_t channels, std::uint32_t sample_rate);

  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  // The device is closed first so that no callback can reach the sink or mixer while they are
  // destroyed. The sink goes before the mixer it was created from. The subsystem is quit only when
  // a device exists, matching the init that only `open` performs.
  ~Backend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    ambient_.reset();
    mixer_.reset();
    if (device_ != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Only `open` stores a device id, and it never stores 0, so 0 marks a backend made by `manual`.
  bool is_manual() const { return device_ == 0; }

  // These accessors dereference without checks; both factories set the mixer and sink before
  // returning the backend.
  Mixer& mixer() { return *mixer_; }
  Sink& ambient() { return *ambient_; }
  const OutputConfig& config() const { return config_; }

 private:
  // Private so that only the two factories construct a Backend, and each leaves it with a mixer
  // and an ambient sink.
  Backend() = default;

  // Runs on SDL's audio thread. The length is in bytes, and the format is 32-bit float, so 4096
  // bytes become a span of 1024 interleaved samples.
  static void SDLCALL pull(void* userdata, Uint8* stream, int length) {
    auto* backend = static_cast<Backend*>(userdata);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
    backend->mixer_->fill(std::span<float>(reinterpret_cast<float*>(stream), count));
  }

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<Mixer> mixer_;
  std::optional<Sink> ambient_;
  OutputConfig config_;
};

std::expected<std::unique_ptr<Backend>, std::string> Backend::open() {
  // SDL would turn SIGINT and SIGTERM into a quit event that nothing here
  // reads; they keep their default action or the program's own handling.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The subsystem did not start, so there is nothing to quit on this path.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::unexpected(std::string(SDL_GetError()));
  // `new` rather than make_unique, because the constructor is private.
  std::unique_ptr<Backend> backend(new Backend);

  // The device's own configuration where the library can tell it; the
  // stream may still change rate, channels and buffer size to what the
  // device wants. Samples are always mixed as 32-bit floats and converted
  // to the device's format by the library.
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.channels = 2;
  char* name = nullptr;
  SDL_AudioSpec preferred{};
  // If the default device can't be queried, the request stays 44100 Hz stereo. A reported channel
  // count above Mixer::MAX_CHANNELS is ignored. Only the spec is used, so the returned name is
  // freed at once.
  if (SDL_GetDefaultAudioInfo(&name, &preferred, 0) == 0) {
    SDL_free(name);
    if (preferred.freq > 0) want.freq = preferred.freq;
    if (preferred.channels > 0 && preferred.channels <= Mixer::MAX_CHANNELS) want.channels = preferred.channels;
  }
  want.format = AUDIO_F32SYS;
  want.samples = 0;  // the library's default for the rate
  want.callback = &Backend::pull;
  // The callback receives the heap address of the Backend, which stays fixed while the unique_ptr
  // itself is moved around.
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // Rate, channel count and buffer size may change to suit the device, so only `have` is
  // authoritative from here on. Format changes are not allowed, which keeps the stream in floats.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                              SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device == 0) {
    std::string text = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::unexpected(std::move(text));
  }
  // Since channel changes were allowed, the device may report more channels than the mixer
  // supports; such a device is closed and refused.
  if (have.channels == 0 || have.channels > Mixer::MAX_CHANNELS || have.freq <= 0) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::unexpected("unsupported output format of " + std::to_string(have.channels) + " channels at " +
                           std::to_string(have.freq) + " Hz");
  }
  backend->device_ = device;
  backend->config_.channels = have.channels;
  backend->config_.sample_rate = static_cast<std::uint32_t>(have.freq);
  // The buffer size in frames is kept so that output_latency can turn it into time.
  backend->config_.buffer_frames = have.samples;
  backend->mixer_ = std::make_unique<Mixer>(have.channels, static_cast<std::uint32_t>(have.freq));
  backend->ambient_.emplace(backend->mixer_->create_sink());
  // Unpausing starts callbacks, so it must come after the mixer exists, because `pull`
  // dereferences it.
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

// No SDL initialization and no device, so `is_manual` is true and `buffer_frames` stays unset. The
// channel count is not checked against MAX_CHANNELS here.
std::unique_ptr<Backend> Backend::manual(std::uint16_t channels, std::uint32_t sample_rate) {
  std::unique_ptr<Backend> backend(new Backend);
  backend->config_.channels = channels;
  backend->config_.sample_rate = sample_rate;
  backend->mixer_ = std::make_unique<Mixer>(channels, sample_rate);
  backend->ambient_.emplace(backend->mixer_->create_sink());
  return backend;
}

std::string SoundSystemError::message() const { return "audio device initialization failed: " + text; }

// The open error is dropped; on failure `backend_` stays empty and the system behaves as silent.
SoundSystem::SoundSystem() {
  if (auto backend = Backend::open()) backend_ = std::move(*backend);
}

std::expected<SoundSystem, SoundSystemError> SoundSystem::try_new() {
  auto backend = Backend::open();
  if (!backend) return std::unexpected(SoundSystemError{std::move(backend.error())});
  // The tag constructor makes an empty system, which then receives the opened backend.
  SoundSystem system{DeviceLess{}};
  system.backend_ = std::move(*backend);
  return system;
}

SoundSystem::SoundSystem(DeviceLess) {}

SoundSystem SoundSystem::silent() { return SoundSystem{DeviceLess{}}; }

SoundSystem SoundSystem::manual(std::uint16_t channels, std::uint32_t sample_rate) {
  SoundSystem system{DeviceLess{}};
  system.backend_ = Backend::manual(channels, sample_rate);
  return system;
}

SoundSystem::SoundSystem(SoundSystem&&) noexcept = default;
SoundSystem& SoundSystem::operator=(SoundSystem&&) noexcept = default;
SoundSystem::~SoundSystem() = default;

std::optional<OutputConfig> SoundSystem::config() const {
  if (!backend_) return std::nullopt;
  return backend_->config();
}

std::optional<Sink> SoundSystem::create_sink() {
  if (!backend_) return std::nullopt;
  return backend_->mixer().create_sink();
}

void SoundSystem::play(BoxedSource source) {
  if (!backend_) return;
  backend_->mixer().add(std::move(source));
}

// A null source is dropped. A zero delay skips the Delayed wrapper.
void SoundSystem::play_delayed(BoxedSource source, Duration delay) {
  if (!backend_ || !source) return;
  if (delay.is_zero()) {
    backend_->mixer().add(std::move(source));
    return;
  }
  backend_->mixer().add(std::make_unique<Delayed>(std::move(source), delay));
}

void SoundSystem::set_ambient_volume(float volume) {
  if (backend_) backend_->ambient().set_volume(volume);
}

void SoundSystem::stop_ambient() {
  if (backend_) backend_->ambient().stop();
}

// The latency is one device buffer: buffer_frames / sample_rate, so 1024 frames at 48000 Hz is
// about 21.3 ms. It is zero without a backend or for a manual one, which has no buffer size.
Duration SoundSystem::output_latency() const {
  if (!backend_) return Duration{};
  const OutputConfig& config = backend_->config();
  if (!config.buffer_frames) return Duration{};
  return Duration::saturating_from_secs_f64(static_cast<double>(*config.buffer_frames) /
                                            static_cast<double>(config.sample_rate));
}

// Only a manual backend is filled here; for a device-backed one `out` is left untouched and the
// SDL thread does the filling.
void SoundSystem::pull(std::span<float> out) {
  if (backend_ && backend_->is_manual()) backend_->mixer().fill(out);
}

// Frees SDL's thread-local storage for the calling thread.
void release_thread_state() { SDL_TLSCleanup(); }

}  // namespace melodrix::system
