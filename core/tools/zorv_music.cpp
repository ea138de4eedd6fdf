// zorv-music THEME... [--export | --stems] [--intensity X] [-o FOLDER]
//
// Renders music themes into 16-bit stereo WAV files "<theme>.wav" (by
// default in the build folder's "sounds" folder) and prints each file's
// length, peak and RMS, so that a person can listen and compare levels.
// By default a theme is rendered as the music thread plays it: one pass of
// its song through the live mix, looping layers repeating, the fight songs'
// bound layers at the given intensity. With --export it is the offline
// stereo export instead: every layer once at its plain volume. With --stems
// each layer of the export goes to its own file "<theme>-<layer>.wav".
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/system/audio_file.hpp"
#include "melodrix/track/export.hpp"
#include "scalars/number_text.hpp"
#include "zorv_core/audio.hpp"
#include "zorv_core/audio/library.hpp"
#include "zorv_core/audio/music.hpp"

namespace {

namespace fs = std::filesystem;
namespace library = zorv_core::audio::library;

// Printed to stdout for a lone -h or --help, and otherwise to stderr after an argument error.
constexpr std::string_view USAGE =
    "usage: zorv-music THEME... [--export | --stems] [--intensity X] [-o FOLDER]\n"
    "Renders music themes into 16-bit stereo WAV files <theme>.wav and prints\n"
    "their length, peak and RMS. THEME is one of boot title menu forest tower\n"
    "dunes forge boss win lose ending credits, or all.\n"
    "  --export        the offline export (every layer once) instead of one pass\n"
    "                  of the song as the game plays it\n"
    "  --stems         every layer of the export in its own file <theme>-<layer>.wav\n"
    "  --intensity X   the fight intensity 0..1 the fight songs play at (0)\n"
    "  -o FOLDER       where the files go\n";

// The parsed command line; the folder defaults to the build-time ZORV_SOUNDS_DIR.
struct Options {
  std::vector<library::MusicTheme> themes;
  bool export_only = false;
  bool stems = false;
  float intensity = 0.0f;
  fs::path folder = ZORV_SOUNDS_DIR;
};

// Reads the arguments left to right, and flags may come anywhere among the themes. A repeated flag
// is accepted, and for --intensity and -o the later value wins. On failure it returns nullopt and
// puts a one-line reason in error.
std::optional<Options> parse_arguments(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--export") {
      options.export_only = true;
    } else if (arg == "--stems") {
      options.stems = true;
    } else if (arg == "--intensity" || arg == "-o") {
      if (i + 1 >= argc) {
        error = "missing value after " + std::string(arg);
        return std::nullopt;
      }
      const std::string value = argv[++i];
      if (arg == "-o") {
        // The folder is taken as given, even if it starts with a dash.
        options.folder = value;
        continue;
      }
      const auto number = scalars::number_text::parse_f32(value);
      // The negated range test also rejects NaN, which fails both comparisons.
      if (!number || !(*number >= 0.0f && *number <= 1.0f)) {
        error = "the intensity must be a number from 0 to 1, not '" + value + "'";
        return std::nullopt;
      }
      options.intensity = *number;
    } else if (arg == "all") {
      // "all" appends every theme. Themes may repeat, and a repeated theme is rendered again into
      // the same file.
      options.themes.insert(options.themes.end(), library::ALL_THEMES.begin(), library::ALL_THEMES.end());
    } else if (const auto theme = library::theme_named(arg)) {
      options.themes.push_back(*theme);
    } else {
      error = "no music theme '" + std::string(arg) + "'";
      return std::nullopt;
    }
  }
  // At least one theme is required, so flags alone are an error.
  if (options.themes.empty()) {
    error = "no theme given";
    return std::nullopt;
  }
  return options;
}

std::expected<std::vector<float>, std::string> render(library::MusicTheme theme, const Options& options) {
  // Export mode returns render_theme's every-layer mix directly, and the intensity plays no part.
  if (options.export_only) return zorv_core::audio::render_theme(theme);
  auto program = library::program(theme);
  if (!program) return std::unexpected(program.error().message());
  // Plays the theme's song once through the live mix, with the fight intensity turned into mix
  // parameters.
  auto played = melodrix::track::export_::render_song_as_played(
      program->document, library::song(theme), std::nullopt, zorv_core::audio::music::intensity_params(options.intensity));
  if (!played) return std::unexpected(played.error().message());
  return std::move(*played);
}

// The layers of the theme's song with their stems.
std::expected<std::vector<std::pair<std::string, std::vector<float>>>, std::string> render_stems(
    library::MusicTheme theme) {
  auto program = library::program(theme);
  if (!program) return std::unexpected(program.error().message());
  // The entry song supplies the layer names, and the stems are paired with them by position.
  const auto* song = program->entry_song();
  if (song == nullptr) return std::unexpected("no song " + std::string(library::song(theme)));
  auto stems = melodrix::track::export_::render_song_stems(program->document, library::song(theme), std::nullopt);
  if (!stems) return std::unexpected(stems.error().message());
  std::vector<std::pair<std::string, std::vector<float>>> named;
  for (std::size_t i = 0; i < stems->size(); ++i) named.emplace_back(song->value.layers[i], std::move((*stems)[i]));
  return named;
}

// Three decimals, used for seconds, peak and RMS.
std::string level(double value) { return scalars::number_text::format_fixed(value, 3); }

void report(const fs::path& out, const std::vector<float>& samples) {
  double peak = 0.0;
  double squares = 0.0;
  std::size_t nan = 0;
  // Peak and the sum of squares skip NaN samples, which are counted instead. RMS still divides by
  // the full sample count.
  for (const float s : samples) {
    if (std::isnan(s)) {
      ++nan;
      continue;
    }
    peak = std::max(peak, static_cast<double>(std::fabs(s)));
    squares += static_cast<double>(s) * static_cast<double>(s);
  }
  const double rms = samples.empty() ? 0.0 : std::sqrt(squares / static_cast<double>(samples.size()));
  // Samples are interleaved stereo, so frames are half the count at 44100 per second; for example,
  // 88200 samples is 1.000 s.
  const double seconds = static_cast<double>(samples.size() / 2) / 44100.0;
  // dBFS is 20 log10 of the RMS, so an RMS of 0.1 prints -20.0; silence prints -999.0.
  std::printf("wrote %s: %s s, peak %s, rms %s (%s dBFS)%s\n", out.c_str(), level(seconds).c_str(),
              level(peak).c_str(), level(rms).c_str(),
              scalars::number_text::format_fixed(rms > 0.0 ? 20.0 * std::log10(rms) : -999.0, 1).c_str(),
              nan == 0 ? "" : (", " + std::to_string(nan) + " NaN samples").c_str());
}

bool write(const fs::path& out, const std::vector<float>& samples) {
  // Two channels at 44100 Hz in 16-bit WAV. The report is printed only after a successful write.
  const auto written = melodrix::system::encode_file(out, samples, 2, 44100, melodrix::system::AudioFormat::Wav16);
  if (!written) {
    std::fprintf(stderr, "error: cannot write %s: %s\n", out.c_str(), written.error().text.c_str());
    return false;
  }
  report(out, samples);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is recognised only as the sole argument; among other arguments, -h is parsed like any
  // other word.
  if (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
    std::fputs(USAGE.data(), stdout);
    return 0;
  }
  std::string error;
  const auto options = parse_arguments(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    std::fputs(USAGE.data(), stderr);
    return 1;
  }
  std::error_code ignored;
  // A failure to create the folder is ignored here and shows up as a write error later.
  fs::create_directories(options->folder, ignored);
  for (const library::MusicTheme theme : options->themes) {
    std::vector<std::pair<std::string, std::vector<float>>> outputs;
    // --stems takes precedence over --export and ignores the intensity.
    if (options->stems) {
      auto stems = render_stems(theme);
      if (!stems) {
        std::fprintf(stderr, "error: %s: %s\n", std::string(library::name(theme)).c_str(), stems.error().c_str());
        return 1;
      }
      for (auto& [layer, samples] : *stems) {
        // Each stem goes to its own file, named <theme>-<layer>.wav.
        outputs.emplace_back(std::string(library::name(theme)) + "-" + layer, std::move(samples));
      }
    } else {
      auto samples = render(theme, *options);
      if (!samples) {
        std::fprintf(stderr, "error: %s: %s\n", std::string(library::name(theme)).c_str(), samples.error().c_str());
        return 1;
      }
      outputs.emplace_back(std::string(library::name(theme)), std::move(*samples));
    }
    for (const auto& [name, samples] : outputs) {
      // The first render or write failure stops the run with exit code 1, and files already
      // written stay in place.
      if (!write(options->folder / (name + ".wav"), samples)) return 1;
    }
  }
  return 0;
}
