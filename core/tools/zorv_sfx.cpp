// zorv-sfx ID... [-o FOLDER]
//
// Renders sound effects by id as the game plays them, centred and at full
// volume without the per-emission spread: every part of the id from the
// embedded effects document, each at its delay, mixed into one 16-bit stereo
// WAV file "sfx-<id>.wav" (by default in the build folder's "sounds"
// folder), so that a person can listen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/synth.hpp"
#include "melodrix/system/audio_file.hpp"
#include "scalars/convert.hpp"
#include "scalars/number_text.hpp"
#include "zorv_core/audio/sfx.hpp"

namespace {

namespace fs = std::filesystem;
using zorv_core::audio::sfx::Part;
using zorv_core::audio::sfx::Sfx;

constexpr std::string_view USAGE =
    "usage: zorv-sfx ID... [-o FOLDER]\n"
    "Renders sound effects 0 to 48 into WAV files sfx-<id>.wav.\n";

std::vector<float> render(std::uint8_t id) {
  std::vector<float> stereo;
  std::uint32_t seed = id;
  for (const Part& part : Sfx{id}.parts()) {
    auto voice = zorv_core::audio::render_part(part, seed++);
    if (!voice) continue;
    std::size_t frame = scalars::saturate<std::size_t>(static_cast<double>(part.delay) * 44100.0);
    while (const auto sample = voice->next()) {
      if (stereo.size() < 2 * frame + 2) stereo.resize(2 * frame + 2, 0.0f);
      stereo[2 * frame] += *sample * part.volume;
      stereo[2 * frame + 1] += *sample * part.volume;
      ++frame;
    }
  }
  return stereo;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path folder = ZORV_SOUNDS_DIR;
  std::vector<std::uint8_t> ids;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(USAGE.data(), stdout);
      return 0;
    }
    if (arg == "-o" && i + 1 < argc) {
      folder = argv[++i];
      continue;
    }
    const auto id = scalars::number_text::parse_int<std::uint8_t>(arg);
    if (!id || *id >= Sfx::COUNT) {
      std::fprintf(stderr, "error: no sound effect '%s'\n", argv[i]);
      std::fputs(USAGE.data(), stderr);
      return 1;
    }
    ids.push_back(*id);
  }
  if (ids.empty()) {
    std::fputs(USAGE.data(), stderr);
    return 1;
  }
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  for (const std::uint8_t id : ids) {
    const std::vector<float> samples = render(id);
    const fs::path out = folder / ("sfx-" + std::to_string(id) + ".wav");
    const auto written = melodrix::system::encode_file(out, samples, 2, 44100, melodrix::system::AudioFormat::Wav16);
    if (!written) {
      std::fprintf(stderr, "error: cannot write %s: %s\n", out.c_str(), written.error().text.c_str());
      return 1;
    }
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    std::printf("wrote %s: %zu frames, peak %s\n", out.c_str(), samples.size() / 2,
                scalars::number_text::format_fixed(peak, 3).c_str());
  }
  return 0;
}
