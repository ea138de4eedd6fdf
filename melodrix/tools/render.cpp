// melodrix-render layer FILE LAYER [--song SONG] [-o OUT]
// melodrix-render sound FILE SOUND [--pitch STEPS] [--length SECONDS] [-o OUT]
//
// Renders one layer of a track document, with its effects, in the tempo and
// parameters of the song that lists it (or of SONG), or one note of a sound,
// into a 16-bit stereo WAV file at 44,100 Hz, so that a person can listen.
// FILE is a path or a standard document name such as "std:instruments".
// Without -o the file is written to the build folder's "sounds" folder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/song/tempo.hpp"
#include "melodrix/system/audio_file.hpp"
#include "melodrix/track.hpp"
#include "melodrix/track/format/source.hpp"
#include "melodrix/track/multisong/checks.hpp"
#include "melodrix/track/multisong/sections.hpp"
#include "melodrix/track/player/flatten.hpp"
#include "melodrix/track/player/render.hpp"
#include "melodrix/track/player/voices.hpp"
#include "scalars/number_text.hpp"

namespace {

namespace fs = std::filesystem;
namespace multisong = melodrix::track::multisong;
namespace player = melodrix::track::player;

// Printed to standard output for -h or --help, and to standard error after an argument error.
constexpr std::string_view USAGE =
    "usage: melodrix-render layer FILE LAYER [--song SONG] [-o OUT]\n"
    "       melodrix-render sound FILE SOUND [--pitch STEPS] [--length SECONDS] [-o OUT]\n"
    "Renders one layer of a track document (with its effects, in the tempo of the song\n"
    "that lists it) or one note of a sound to a 16-bit stereo WAV file.\n"
    "FILE is a path or a standard document name such as std:instruments.\n";

// Mode is "layer" or "sound", and name is the layer or sound to render. Song is read only in layer
// mode, pitch and length only in sound mode. Length is in seconds. With no out, main picks a path
// in the sounds folder.
struct Options {
  std::string mode;
  std::string file;
  std::string name;
  std::optional<std::string> song;
  float pitch = 0.0f;
  float length = 1.0f;
  std::optional<fs::path> out;
};

std::optional<Options> parse_arguments(int argc, char** argv, std::string& error) {
  // Too few arguments and an unknown mode return without an error text, so main prints only the
  // usage.
  if (argc < 4) return std::nullopt;
  Options options{argv[1], argv[2], argv[3]};
  if (options.mode != "layer" && options.mode != "sound") return std::nullopt;
  for (int i = 4; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Every flag takes a value, so a flag given as the last argument fails.
    if (i + 1 >= argc) {
      error = "missing value after " + std::string(flag);
      return std::nullopt;
    }
    // Advancing i consumes the value, so the loop's own increment moves on to the next flag.
    const std::string value = argv[++i];
    if (flag == "-o") {
      options.out = fs::path(value);
    } else if (flag == "--song" && options.mode == "layer") {
      options.song = value;
    } else if ((flag == "--pitch" || flag == "--length") && options.mode == "sound") {
      const auto number = scalars::number_text::parse_f32(value);
      if (!number) {
        error = "invalid number for " + std::string(flag) + ": '" + value + "'";
        return std::nullopt;
      }
      (flag == "--pitch" ? options.pitch : options.length) = *number;
    } else {
      error = "unknown option " + std::string(flag);
      return std::nullopt;
    }
  }
  return options;
}

// The document with its imports, read as the engine reads it.
std::optional<multisong::TrackDocument> load(const std::string& file, std::string& error) {
  auto text = melodrix::track::read_source(fs::path(file));
  if (!text) {
    error = text.error().message();
    return std::nullopt;
  }
  auto document = multisong::TrackDocument::parse_with(*text, false);
  if (!document) {
    error = document.error().message();
    return std::nullopt;
  }
  // An unreadable import becomes nullopt, and its error text is not kept.
  const quillsheet::imports::Loader loader = [](const fs::path& path) -> std::optional<std::string> {
    auto imported = melodrix::track::read_source(path);
    if (!imported) return std::nullopt;
    return std::move(*imported);
  };
  const fs::path folder = fs::path(file).parent_path();
  // A bare file name has an empty folder, so no base is passed and imports resolve without one.
  const std::optional<fs::path> base = folder.empty() ? std::nullopt : std::optional<fs::path>(folder);
  if (auto resolved = document->resolve_imports_with_strictness(base, loader, false); !resolved) {
    error = resolved.error().message();
    return std::nullopt;
  }
  return std::move(*document);
}

// The tempo and parameters a layer plays in: those of the named song, else
// of the first song listing the layer, else 120 bpm over the layer's length.
std::optional<player::SongLayers> song_for(const player::DocumentBank& bank, const Options& options,
                                           std::string& error) {
  // An explicit --song wins even when that song does not list the layer. Otherwise the first song,
  // in document order, that lists the layer is used.
  std::optional<std::string> song = options.song;
  if (!song) {
    for (const auto& entry : bank.document->sections.songs.entries) {
      const auto& layers = entry.value.layers;
      if (std::find(layers.begin(), layers.end(), options.name) != layers.end()) {
        song = entry.name;
        break;
      }
    }
  }
  if (song) {
    auto found = player::resolve_song_layers(bank, *song);
    if (!found) {
      error = found.error().message();
      return std::nullopt;
    }
    return std::move(*found);
  }
  // No song lists the layer: tempo 120 with both other fields 1, and no parameters.
  return player::SongLayers{{}, melodrix::song::Tempo{120.0f, 1.0f, 1.0f}, {}};
}

std::optional<std::vector<float>> render(const Options& options, const multisong::TrackDocument& document,
                                         std::string& error) {
  const player::DocumentBank bank(document);
  const fs::path folder = fs::path(options.file).parent_path();
  // The base folder for sample files the render reads.
  const std::optional<fs::path> base = folder.empty() ? std::nullopt : std::optional<fs::path>(folder);
  if (options.mode == "layer") {
    const auto* layer = bank.layer(options.name);
    if (layer == nullptr) {
      error = player::PlayerError{player::PlayerError::UnknownLayer{options.name}}.message();
      return std::nullopt;
    }
    const auto song = song_for(bank, options, error);
    if (!song) return std::nullopt;
    // Only the chosen song's tempo and parameters reach the layer render.
    auto buffer = player::render_layer_buffer(*layer, bank, base, song->tempo, song->params);
    if (!buffer) {
      error = buffer.error().message();
      return std::nullopt;
    }
    // The layer's volume scales every sample after rendering.
    for (float& sample : *buffer) sample *= layer->volume;
    return std::move(*buffer);
  }
  std::vector<float> mono;
  const auto* sound = bank.sound(options.name);
  // A sound with samples plays a sample one-shot, and --length is ignored. Any other sound is
  // synthesized for the requested seconds.
  if (sound != nullptr && !sound->samples.empty()) {
    auto sample = player::voices::sample_oneshot(bank, options.name, options.pitch, base, 0);
    if (!sample) {
      error = sample.error().message();
      return std::nullopt;
    }
    mono = sample->samples();
  } else {
    const auto length = melodrix::Duration::from_secs_f32(options.length);
    // Per the error text, from_secs_f32 refuses lengths below 0 or not a number.
    if (!length) {
      error = "the length must be a number of seconds, at least 0";
      return std::nullopt;
    }
    auto voice = player::voices::sound_oneshot(bank, options.name, options.pitch, *length, 0);
    if (!voice) {
      error = voice.error().message();
      return std::nullopt;
    }
    while (const auto s = voice->next()) mono.push_back(*s);
  }
  // Each mono sample is written twice into interleaved stereo, so a 1 s note at 44,100 Hz gives
  // 88,200 floats. The layer buffer is returned unchanged, and main writes every buffer as two
  // channels.
  std::vector<float> stereo;
  stereo.reserve(2 * mono.size());
  for (float s : mono) {
    stereo.push_back(s);
    stereo.push_back(s);
  }
  return stereo;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is recognized only as the single argument. Elsewhere "-h" is an unknown option.
  if (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
    std::fputs(USAGE.data(), stdout);
    return 0;
  }
  std::string error;
  const auto options = parse_arguments(argc, argv, error);
  if (!options) {
    // An empty error means too few arguments or an unknown mode.
    if (!error.empty()) std::fprintf(stderr, "error: %s\n", error.c_str());
    std::fputs(USAGE.data(), stderr);
    return 1;
  }
  const auto document = load(options->file, error);
  if (!document) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  const auto samples = render(*options, *document, error);
  if (!samples) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  // With no -o, e.g. "layer-drums.wav" inside MELODRIX_SOUNDS_DIR.
  fs::path out = options->out.value_or(fs::path(MELODRIX_SOUNDS_DIR) / (options->mode + "-" + options->name + ".wav"));
  if (out.has_parent_path()) {
    // A folder that cannot be created is ignored here, and the failure then shows up when
    // encode_file tries to write.
    std::error_code ignored;
    fs::create_directories(out.parent_path(), ignored);
  }
  // Two interleaved channels at 44,100 Hz, 16-bit WAV.
  const auto written = melodrix::system::encode_file(out, *samples, 2, 44100, melodrix::system::AudioFormat::Wav16);
  if (!written) {
    std::fprintf(stderr, "error: cannot write %s: %s\n", out.c_str(), written.error().text.c_str());
    return 1;
  }
  // The peak is the largest absolute sample. The frame count is the number of floats divided by 2.
  float peak = 0.0f;
  for (float s : *samples) peak = std::max(peak, std::fabs(s));
  std::printf("wrote %s: %zu frames, peak %s\n", out.c_str(), samples->size() / 2,
              scalars::number_text::format_fixed(peak, 3).c_str());
  return 0;
}
