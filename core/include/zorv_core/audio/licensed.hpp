#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "melodrix/system/source.hpp"
#include "scalars/channel.hpp"
#include "zorv_core/audio/library.hpp"

// Recorded music that replaces the synthesised themes: a music folder of
// Ogg Vorbis files, a "tracks.map" that says which file plays which theme
// and where its loop starts, the decoding of a file on a thread of its own,
// and the endless loop that plays it with a click-free gain.
namespace zorv_core::audio::licensed {

namespace fs = std::filesystem;

// A loop start as a frame number ("1132544f" in a map) or in seconds
// ("25.681").
struct Frames {
  std::uint64_t value = 0;
  friend bool operator==(const Frames&, const Frames&) = default;
};
struct Seconds {
  double value = 0.0;
  friend bool operator==(const Seconds&, const Seconds&) = default;
};
using LoopStart = std::variant<Frames, Seconds>;

// One mapped theme.
struct TrackSpec {
  fs::path file;
  LoopStart loop_start;
  friend bool operator==(const TrackSpec&, const TrackSpec&) = default;
};

// An error in a "tracks.map" line.
struct MapError {
  enum class Kind : std::uint8_t {
    Fixed,         // `text` is one of the fixed messages
    UnknownTheme,  // `text` is the trimmed theme name
    BadLoopStart,  // `text` is the loop start as written
  };
  std::size_t line = 0;  // 1-based; blank and comment lines count
  Kind kind = Kind::Fixed;
  std::string text;

  std::string message() const;
  friend bool operator==(const MapError&, const MapError&) = default;
};

// One optional recording per theme, indexed by theme number.
struct TrackMap {
  std::array<std::optional<TrackSpec>, library::THEME_COUNT> entries;

  // Title to boss mapped to the game's own recordings by bare file name.
  static TrackMap builtin();
  // The map with the lines of a "tracks.map" text applied on top: each line
  // sets or clears one theme's entry. The first bad line fails the whole
  // text.
  std::expected<TrackMap, MapError> with_lines(std::string_view text) const;
  // The built-in map, changed by folder/"tracks.map" when that file exists,
  // rooted in the folder. A file that cannot be read or parsed prints one
  // line to `errors` and leaves the built-in map.
  static TrackMap load(const fs::path& folder, std::ostream& errors);
  // Every file joined to the folder (an absolute file stays as it is).
  TrackMap rooted(const fs::path& folder) const;

  const std::optional<TrackSpec>& entry(library::MusicTheme theme) const {
    return entries[static_cast<std::size_t>(theme)];
  }
  friend bool operator==(const TrackMap&, const TrackMap&) = default;
};

// The music folder: the one ZORV_MUSIC_DIR names when it holds music (and
// no search then), else the first "music" folder that holds music beside
// the current folder, the executable or one of their ancestors.
std::optional<fs::path> music_directory();
// The same search over given starting paths (each walked up to the root).
std::optional<fs::path> find_music_directory(const std::optional<fs::path>& named, const std::vector<fs::path>& starts);
// The folder has a "tracks.map" file or one of the game's recordings.
bool is_music_directory(const fs::path& folder);

// Decoded samples as signed 16-bit values, interleaved by channel.
struct Decoded {
  std::vector<std::int16_t> samples;
  std::uint32_t sample_rate = 0;
  std::uint16_t channels = 0;
};

// Decodes a whole file (at most `frame_limit` frames when given): each
// sample held to -1..1, times 32767, rounded. Errors read "{path}: {why}".
std::expected<Decoded, std::string> decode_vorbis(const fs::path& path, std::optional<std::uint64_t> frame_limit);

// A decoded recording ready to loop, shared read-only.
struct Pcm {
  std::vector<std::int16_t> samples;  // a whole number of frames, at least one
  std::uint64_t loop_start = 0;       // the frame after the last frame; below the frame count
  std::uint32_t sample_rate = 0;
  std::uint16_t channels = 0;  // at least 1

  std::uint64_t frames() const { return samples.size() / channels; }

  // Decodes the track's file; a bad count or loop start reads "{path}: {why}".
  static std::expected<Pcm, std::string> load(const TrackSpec& spec);
  // Checks the samples form frames and places the loop start inside them.
  static std::expected<Pcm, std::string> create(std::vector<std::int16_t> samples, std::uint32_t sample_rate,
                                                std::uint16_t channels, const TrackSpec& spec);
};

// The loop's gain and stop flag, shared by the music thread and the playing
// source (relaxed atomics: a few frames of delay are harmless as the gain
// is ramped).
class Controls {
 public:
  static std::shared_ptr<Controls> create(float gain);
  explicit Controls(float gain) : gain_(gain) {}

  void stop() { stop_.store(true, std::memory_order_relaxed); }
  bool stopping() const { return stop_.load(std::memory_order_relaxed); }
  void set_gain(float gain) { gain_.store(gain, std::memory_order_relaxed); }
  float gain() const { return gain_.load(std::memory_order_relaxed); }

 private:
  std::atomic<float> gain_;
  std::atomic<bool> stop_{false};
};

// A recording played round and round: after the last frame it goes on at
// the loop start. The gain moves toward the controls' gain by at most
// 1 / (rate x 0.02) per frame, so a full change takes 20 ms; once stopped it
// fades to 0 and ends.
class LoopingSource final : public melodrix::system::Source {
 public:
  LoopingSource(std::shared_ptr<const Pcm> pcm, std::shared_ptr<Controls> controls);

  std::optional<float> next() override;
  std::uint16_t channels() const override { return pcm_->channels; }
  std::uint32_t sample_rate() const override { return pcm_->sample_rate; }
  std::optional<melodrix::Duration> total_duration() const override { return std::nullopt; }

 private:
  std::shared_ptr<const Pcm> pcm_;
  std::shared_ptr<Controls> controls_;
  std::uint64_t frame_ = 0;
  std::uint16_t channel_ = 0;
  float gain_ = 0.0f;
  float step_;
};

// The music thread's loader: decodes the wanted theme's recording on a
// thread named "zorv-music-load-<theme>", one recording at a time, and
// remembers the themes whose recording failed for the rest of the run.
class Loader {
 public:
  using Result = std::expected<std::shared_ptr<const Pcm>, std::string>;

  explicit Loader(TrackMap map, std::ostream& errors);

  // Starts decoding the theme's recording, unless it failed before, is not
  // mapped, or is being decoded or held already.
  void request(library::MusicTheme theme);
  // Looks, without waiting, for the decoder's result.
  void poll();
  // Prints the failure once, marks the theme failed and drops what is held.
  void fail(library::MusicTheme theme, std::string_view message);

  bool wants_licensed(library::MusicTheme theme) const;
  bool has_failed(library::MusicTheme theme) const;
  bool is_loading(library::MusicTheme theme) const;
  // The decoded recording of the theme, when it is ready.
  std::shared_ptr<const Pcm> ready(library::MusicTheme theme) const;
  const TrackMap& map() const { return map_; }

 private:
  struct Idle {};
  struct Loading {
    scalars::channel::Receiver<Result> result;
    library::MusicTheme theme;
  };
  struct Ready {
    std::shared_ptr<const Pcm> pcm;
    library::MusicTheme theme;
  };

  TrackMap map_;
  std::variant<Idle, Loading, Ready> state_;
  std::array<bool, library::THEME_COUNT> failed_{};
  std::ostream* errors_;
};

}  // namespace zorv_core::audio::licensed
