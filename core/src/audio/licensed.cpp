/*
 * Lets themes play recorded music from a music folder instead of generated music. A track map
 * starts from the built-in recordings, may be overridden line by line by a tracks.map file, and is
 * rooted at a folder named by an environment variable or found by walking up from the working
 * directory and the executable. A loader decodes one theme's recording on a detached thread into
 * 16-bit PCM and passes it back through a channel that is read by polling. A failure is reported
 * once and marks the theme so it falls back to generated music. A looping source plays the PCM,
 * ramping its gain toward a shared control object and wrapping to the loop start.
 */
#include "zorv_core/audio/licensed.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <ostream>
#include <system_error>
#include <thread>

#include "melodrix/system/audio_file.hpp"
#include "scalars/convert.hpp"
#include "scalars/file.hpp"
#include "scalars/math.hpp"
#include "scalars/number_text.hpp"
#include "scalars/text.hpp"
#include "thread_name.hpp"
#include "zorv_core/audio/tracks.hpp"

namespace zorv_core::audio::licensed {

namespace {

using library::MusicTheme;

// The fixed messages of a bad map line.
constexpr std::string_view EXPECTED_LINE = "expected '<theme>: <file> <loop start>'";
constexpr std::string_view MISSING_FILE = "missing file name";
constexpr std::string_view MISSING_LOOP_START = "missing loop start";
constexpr std::string_view TEXT_AFTER = "text after the loop start";

// Samples of a decode read at a time.
constexpr std::size_t DECODE_CHUNK = 8192;
// A music map is a line per theme.
constexpr scalars::file::Limit MAP_LIMIT{1};

// Builds an error whose text is one of the fixed messages above, which message() shows unchanged
// after the line prefix.
MapError fixed(std::size_t line, std::string_view message) {
  return MapError{line, MapError::Kind::Fixed, std::string(message)};
}

// "123f" (frames) or "25.5" (seconds, finite and not negative).
std::optional<LoopStart> read_loop_start(std::string_view word) {
  // A trailing 'f' or 'F' marks frames: "1132544f" parses the digits before the suffix as an
  // unsigned 64-bit count. Any other word, including an empty one, is parsed whole as seconds.
  if (!word.empty() && (word.back() == 'f' || word.back() == 'F')) {
    const auto frames = scalars::number_text::parse_int<std::uint64_t>(word.substr(0, word.size() - 1));
    if (!frames) return std::nullopt;
    return Frames{*frames};
  }
  const auto seconds = scalars::number_text::parse_f64(word);
  // NaN, infinities and negative seconds are rejected, so loop_frame only ever sees a finite,
  // non-negative number of seconds.
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0) return std::nullopt;
  return Seconds{*seconds};
}

std::int16_t to_pcm16(float sample) {
  // NaN becomes silence and everything else is clamped to [-1, 1] before scaling. For example, 0.5
  // scales to 16383.5 and rounds to 16384, while 1.5 clamps to 1 and gives 32767.
  const float held = std::isnan(sample) ? 0.0f : scalars::clamp(sample, -1.0f, 1.0f);
  return scalars::saturate<std::int16_t>(std::round(held * 32767.0f));
}

std::uint64_t loop_frame(const LoopStart& start, std::uint32_t sample_rate) {
  if (const auto* frames = std::get_if<Frames>(&start)) return frames->value;
  const double seconds = std::get<Seconds>(start).value;
  // Seconds are converted at the recording's own rate and rounded, saturating rather than
  // overflowing. For example, 25.5 s at 44100 Hz is 1124550 frames.
  return scalars::saturate<std::uint64_t>(std::round(static_cast<double>(sample_rate) * seconds));
}

}  // namespace

// Every kind gets the "line N: " prefix. The trailing return covers a kind value outside the
// enumerators.
std::string MapError::message() const {
  const std::string at = "line " + std::to_string(line) + ": ";
  switch (kind) {
    case Kind::Fixed:
      return at + text;
    case Kind::UnknownTheme:
      return at + "unknown music theme '" + text + "'";
    case Kind::BadLoopStart:
      return at + "loop start '" + text + "' is neither seconds (25.681) nor frames (1132544f)";
  }
  return at + text;
}

// Each built-in recording fills its theme's slot with a relative file name and a frame-exact loop
// start. Themes without a recording stay empty, and paths stay relative until rooted() is applied.
TrackMap TrackMap::builtin() {
  TrackMap map;
  for (const tracks::Recording& recording : tracks::RECORDINGS) {
    map.entries[static_cast<std::size_t>(recording.theme)] =
        TrackSpec{fs::path(recording.file), Frames{recording.loop_start}};
  }
  return map;
}

// Lines are applied to a copy, so themes the text does not mention keep their entries, and the
// first bad line fails the whole text while leaving this map unchanged. Line numbers count from 1
// and include blank and comment-only lines.
std::expected<TrackMap, MapError> TrackMap::with_lines(std::string_view text) const {
  TrackMap map = *this;
  std::size_t number = 0;
  for (const std::string_view raw : scalars::text::split_lines(text)) {
    ++number;
    // Everything from '#' on is dropped, so "boss: fight.ogg 12.5 # loud" is read as "boss:
    // fight.ogg 12.5".
    const std::string_view line = scalars::text::trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::unexpected(fixed(number, EXPECTED_LINE));
    const std::string_view name = scalars::text::trim(line.substr(0, colon));
    // Names are matched case-insensitively by lowering them before lookup. The error quotes the
    // name as it was written.
    const std::optional<MusicTheme> theme = library::theme_named(scalars::text::to_ascii_lower(name));
    if (!theme) return std::unexpected(MapError{number, MapError::Kind::UnknownTheme, std::string(name)});
    // Words after the colon are split on white space, so a file name that contains spaces cannot
    // be given.
    const std::vector<std::string_view> words = scalars::text::split_white_space(line.substr(colon + 1));
    std::optional<TrackSpec>& entry = map.entries[static_cast<std::size_t>(*theme)];
    if (words.empty()) return std::unexpected(fixed(number, MISSING_FILE));
    if (words.size() > 2) return std::unexpected(fixed(number, TEXT_AFTER));
    // A lone word is accepted only if it is "none" in any case. That removes the theme's recording
    // so the theme uses generated music. Any other lone word is a file without its loop start.
    if (words.size() == 1) {
      if (scalars::text::to_ascii_lower(words[0]) != "none") return std::unexpected(fixed(number, MISSING_LOOP_START));
      entry.reset();
      continue;
    }
    const std::optional<LoopStart> start = read_loop_start(words[1]);
    if (!start) return std::unexpected(MapError{number, MapError::Kind::BadLoopStart, std::string(words[1])});
    // The file stays relative here, and load() roots it at the folder afterwards.
    entry = TrackSpec{fs::path(std::string(words[0])), *start};
  }
  return map;
}

// A missing tracks.map silently keeps the built-in map. A map file that cannot be read, or has any
// bad line, is reported and the built-in map is used whole, so one bad line discards every other
// line. In every case the paths end up rooted at the folder.
TrackMap TrackMap::load(const fs::path& folder, std::ostream& errors) {
  TrackMap map = builtin();
  const fs::path file = folder / "tracks.map";
  const auto text = scalars::file::read(file, MAP_LIMIT);
  // No map file is the usual case: the built-in mapping, without a word.
  if (!text && text.error().missing()) return map.rooted(folder);
  // When reading failed for a reason other than absence, the built-in map stands in for the parse
  // result and the else branch reports the read error.
  auto parsed = text ? map.with_lines(*text) : std::expected<TrackMap, MapError>(map);
  if (text && parsed) {
    map = std::move(*parsed);
  } else {
    const std::string why = text ? parsed.error().message() : text.error().reason();
    errors << "Error: ignoring " << file.string() << ": " << why << "; using the built-in music mapping\n";
  }
  return map.rooted(folder);
}

// Prefixes the file of each present entry with the folder and leaves empty entries alone.
TrackMap TrackMap::rooted(const fs::path& folder) const {
  TrackMap map = *this;
  for (std::optional<TrackSpec>& entry : map.entries) {
    if (entry) entry->file = folder / entry->file;
  }
  return map;
}

// A folder counts as a music folder if it holds tracks.map or any built-in recording file.
// Filesystem errors are discarded and count as absent.
bool is_music_directory(const fs::path& folder) {
  std::error_code ignored;
  if (fs::is_regular_file(folder / "tracks.map", ignored)) return true;
  return std::any_of(tracks::RECORDINGS.begin(), tracks::RECORDINGS.end(), [&](const tracks::Recording& recording) {
    return fs::is_regular_file(folder / recording.file, ignored);
  });
}

std::optional<fs::path> find_music_directory(const std::optional<fs::path>& named,
                                             const std::vector<fs::path>& starts) {
  // A named folder is accepted or rejected on its own, with no search. Otherwise each start is
  // tried in order, checking "music" under the start and under each of its ancestors. A start of
  // /a/b checks /a/b/music, then /a/music, then /music.
  if (named) return is_music_directory(*named) ? named : std::nullopt;
  for (const fs::path& start : starts) {
    for (fs::path at = start;; at = at.parent_path()) {
      const fs::path candidate = at / "music";
      if (is_music_directory(candidate)) return candidate;
      // The walk stops at the root, whose parent is itself, or once a relative path has been cut
      // down to empty. "a/b" ends after checking plain "music".
      if (at == at.parent_path() || at.empty()) break;
    }
  }
  return std::nullopt;
}

std::optional<fs::path> music_directory() {
  std::optional<fs::path> named;
  // When ZORV_MUSIC_DIR is set, it replaces the search entirely. If it does not name a music
  // folder, no recorded music is used.
  if (const char* value = std::getenv("ZORV_MUSIC_DIR")) named = fs::path(value);
  std::vector<fs::path> starts;
  std::error_code error;
  // The working directory is searched first, then the executable's path read through
  // /proc/self/exe. Either start is skipped if it cannot be read. The executable path is itself a
  // start, so its first candidate is "<executable>/music", followed by its directory's "music".
  if (fs::path current = fs::current_path(error); !error) starts.push_back(current);
  if (fs::path executable = fs::read_symlink("/proc/self/exe", error); !error) starts.push_back(executable);
  return find_music_directory(named, starts);
}

// Reads interleaved float samples in chunks and converts each one to 16-bit. It stops at the end
// of the stream or after frame_limit frames. samples_of saturates frames × channels at UINT64_MAX,
// so having no limit means reading until the end.
std::expected<Decoded, std::string> decode_vorbis(const fs::path& path, std::optional<std::uint64_t> frame_limit) {
  auto reader = melodrix::system::AudioReader::open(path);
  if (!reader) return std::unexpected(path.string() + ": " + reader.error().text);
  Decoded decoded;
  decoded.channels = reader->channels();
  decoded.sample_rate = reader->sample_rate();
  const std::uint64_t channels = decoded.channels;
  const auto samples_of = [channels](std::uint64_t frames) {
    return frames > UINT64_MAX / channels ? UINT64_MAX : frames * channels;
  };
  std::uint64_t wanted = samples_of(frame_limit.value_or(UINT64_MAX));
  const std::optional<std::uint64_t> frames = reader->frames_hint();
  // The header's length is only a hint: what it may reserve is capped.
  decoded.samples.reserve(melodrix::system::AudioReader::reserve_hint(
      frames ? std::optional<std::uint64_t>(samples_of(*frames)) : std::nullopt, wanted));
  // The chunk holds whole frames: 8192 samples at 2 channels is 4096 frames. When there are more
  // than 8192 channels, it still holds one full frame.
  std::vector<float> chunk(std::max<std::size_t>(DECODE_CHUNK / channels, 1) * channels);
  while (wanted > 0) {
    // ask never exceeds the samples still wanted, so a frame limit is met exactly.
    const std::size_t ask = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, chunk.size()));
    auto got = reader->read(std::span<float>(chunk.data(), ask));
    if (!got) return std::unexpected(path.string() + ": " + got.error().text);
    // A read of zero samples marks the end of the stream.
    if (*got == 0) break;
    for (std::size_t i = 0; i < *got; ++i) decoded.samples.push_back(to_pcm16(chunk[i]));
    wanted -= *got;
  }
  return decoded;
}

// Decodes the whole file, then validates it through create. Decoder errors already name the file,
// so only errors from create get the file name added here.
std::expected<Pcm, std::string> Pcm::load(const TrackSpec& spec) {
  auto decoded = decode_vorbis(spec.file, std::nullopt);
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  auto pcm = create(std::move(decoded->samples), decoded->sample_rate, decoded->channels, spec);
  if (!pcm) return std::unexpected(spec.file.string() + ": " + pcm.error());
  return pcm;
}

// At least one whole frame is required, and the loop start must lie inside the decoded frames. For
// example, 10 samples at 2 channels make 5 frames, so loop start frame 4 is accepted and frame 5
// fails.
std::expected<Pcm, std::string> Pcm::create(std::vector<std::int16_t> samples, std::uint32_t sample_rate,
                                            std::uint16_t channels, const TrackSpec& spec) {
  const std::size_t n = samples.size();
  if (channels == 0 || n < channels || n % channels != 0) {
    return std::unexpected(std::to_string(n) + " samples do not form frames of " + std::to_string(channels) +
                           " channels");
  }
  const std::uint64_t frames = n / channels;
  const std::uint64_t start = loop_frame(spec.loop_start, sample_rate);
  if (start >= frames) {
    return std::unexpected("loop start frame " + std::to_string(start) + " is not inside the " +
                           std::to_string(frames) + " decoded frames");
  }
  return Pcm{std::move(samples), start, sample_rate, channels};
}

std::shared_ptr<Controls> Controls::create(float gain) { return std::make_shared<Controls>(gain); }

// step_ is the gain change per frame that makes a full ramp between 0 and 1 take 20 ms. At 48000
// Hz, that is 1/(48000 × 0.02) = 1/960 per frame.
LoopingSource::LoopingSource(std::shared_ptr<const Pcm> pcm, std::shared_ptr<Controls> controls)
    : pcm_(std::move(pcm)),
      controls_(std::move(controls)),
      step_(1.0f / (static_cast<float>(pcm_->sample_rate) * 0.02f)) {}

// Yields interleaved samples one channel at a time. Gain moves toward its target only at the start
// of a frame, so all channels in a frame share the same gain. Once stopping has been requested and
// the gain has reached 0, it returns nullopt to end the source.
std::optional<float> LoopingSource::next() {
  if (channel_ == 0) {
    const bool stopping = controls_->stopping();
    if (stopping && gain_ <= 0.0f) return std::nullopt;
    const float target = stopping ? 0.0f : controls_->gain();
    gain_ = gain_ < target ? scalars::min(gain_ + step_, target) : scalars::max(gain_ - step_, target);
  }
  const std::uint64_t index = frame_ * pcm_->channels + channel_;
  // Samples are scaled by 1/32768, so -32768 maps to exactly -1. An index past the data reads as
  // silence.
  const float sample = index < pcm_->samples.size() ? static_cast<float>(pcm_->samples[index]) * (1.0f / 32768.0f)
                                                    : 0.0f;
  if (++channel_ == pcm_->channels) {
    channel_ = 0;
    // After the last frame, playback wraps to loop_start rather than 0, so the opening plays only
    // once. With 5 frames and a loop start of 2, the frames play 0,1,2,3,4,2,3,4 and so on.
    if (++frame_ >= pcm_->frames()) frame_ = pcm_->loop_start;
  }
  return sample * gain_;
}

namespace {

// A recording too long to hold in memory fails as any recording that cannot
// be loaded: an exception escaping the decoding thread would end the game.
std::expected<Pcm, std::string> load_or_say_why(const TrackSpec& spec) {
  try {
    return Pcm::load(spec);
  } catch (const std::bad_alloc&) {
    return std::unexpected(spec.file.string() + ": not enough memory for its samples");
  }
}

}  // namespace

// The error stream is kept by pointer, so it must outlive the loader.
Loader::Loader(TrackMap map, std::ostream& errors) : map_(std::move(map)), errors_(&errors) {}

// Does nothing for a theme that has no recording, has already failed, or is already loading or
// ready. Starting a decode replaces the state, so any recording held for another theme is released
// and any earlier decode's receiver is dropped.
void Loader::request(MusicTheme theme) {
  if (!wants_licensed(theme)) return;
  if (is_loading(theme) || ready(theme)) return;
  // wants_licensed has already checked that the entry is present.
  const TrackSpec spec = *map_.entry(theme);
  auto [sender, receiver] = scalars::channel::unbounded<Result>();
  try {
    // The spec and theme name are copied into the thread, so the thread refers to nothing owned by
    // the loader.
    std::thread decoder([spec, sender = std::move(sender), name = std::string(library::name(theme))] {
      name_this_thread("zorv-music-load-" + name);
      auto pcm = load_or_say_why(spec);
      if (pcm) {
        sender.send(std::shared_ptr<const Pcm>(std::make_shared<Pcm>(std::move(*pcm))));
      } else {
        sender.send(std::unexpected(std::move(pcm.error())));
      }
    });
    decoder.detach();
  } catch (const std::system_error& error) {
    fail(theme, error.code().message());
    return;
  }
  state_ = Loading{std::move(receiver), theme};
}

// Never blocks. A received result moves the loader to Ready or marks a failure. An empty channel
// leaves it loading. A disconnected channel with no result means the thread ended without sending
// anything.
void Loader::poll() {
  auto* loading = std::get_if<Loading>(&state_);
  if (loading == nullptr) return;
  auto result = loading->result.try_recv();
  const MusicTheme theme = loading->theme;
  if (result) {
    if (*result) {
      state_ = Ready{std::move(**result), theme};
    } else {
      fail(theme, result->error());
    }
  } else if (result.error() == scalars::channel::RecvError::Disconnected) {
    fail(theme, "decoder thread ended early");
  }
}

// The failed flag is never cleared, so a theme is requested at most until its first failure and
// its error is printed once.
void Loader::fail(MusicTheme theme, std::string_view message) {
  *errors_ << "Error: cannot play licensed music for '" << library::name(theme) << "': " << message
           << "; using the generated theme\n";
  failed_[static_cast<std::size_t>(theme)] = true;
  state_ = Idle{};
}

bool Loader::wants_licensed(MusicTheme theme) const { return !has_failed(theme) && map_.entry(theme).has_value(); }

bool Loader::has_failed(MusicTheme theme) const { return failed_[static_cast<std::size_t>(theme)]; }

bool Loader::is_loading(MusicTheme theme) const {
  const auto* loading = std::get_if<Loading>(&state_);
  return loading != nullptr && loading->theme == theme;
}

// Only the most recently completed theme is held. Asking for any other theme returns nullptr.
std::shared_ptr<const Pcm> Loader::ready(MusicTheme theme) const {
  const auto* held = std::get_if<Ready>(&state_);
  if (held == nullptr || held->theme != theme) return nullptr;
  return held->pcm;
}

}  // namespace zorv_core::audio::licensed
