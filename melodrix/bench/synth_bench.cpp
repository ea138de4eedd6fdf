// The engine's hot paths: one synth voice sample by sample, the output mixer
// filling a device block, and rendering one layer of a song whose sounds
// come from the standard instrument documents.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "melodrix/synth.hpp"
#include "melodrix/system/mixer.hpp"
#include "melodrix/track/format/source.hpp"
#include "melodrix/track/multisong/sections.hpp"
#include "melodrix/track/player/flatten.hpp"
#include "melodrix/track/player/render.hpp"
#include "melodrix/track/player/voices.hpp"

namespace {

namespace multisong = melodrix::track::multisong;
namespace player = melodrix::track::player;

// A song of the standard instruments: a lead with glides and a reverb, four
// bars of bass and a drum pattern, at 120 bpm over 16 beats.
constexpr std::string_view SONG = R"(@import std:instruments

# Songs

## bench
@tempo 120
@layer lead

# Layers

## lead
@effect reverb 0.5 0.6 0.3
@effect lowpass 6000
lead 0 0 1
lead 1 4 1
lead 2 7 1 glide 5
lead 3 12 1
strings 0 -12 8
strings 8 -7 8
pluck 4 0 0.5
pluck 4.5 3 0.5
pluck 5 7 0.5
pluck 5.5 12 0.5
marimba 6 0 1
marimba 7 5 1
lead 8 0 2 vol-ramp 0.3
lead 10 -2 2
lead 12 3 2
lead 14 7 2
)";

multisong::TrackDocument song_document() {
  auto document = multisong::TrackDocument::parse_with(SONG, false);
  if (!document) std::abort();
  const quillsheet::imports::Loader none = [](const std::filesystem::path&) { return std::optional<std::string>(); };
  if (!document->resolve_imports_with_strictness(std::nullopt, none, false)) std::abort();
  return std::move(*document);
}

// One second of a typical sound: the standard "razor" (three harmonics,
// distortion, vibrato) at A4.
void voice_samples(benchmark::State& state) {
  const multisong::TrackDocument document = song_document();
  const player::DocumentBank bank(document);
  auto prototype = player::voices::sound_oneshot(bank, "razor", 0.0f, melodrix::Duration{1, 0}, 0);
  if (!prototype) std::abort();
  std::vector<float> out(44100);
  for (auto _ : state) {
    melodrix::synth::Voice voice = *prototype;
    const std::size_t got = voice.fill(out);
    benchmark::DoNotOptimize(out.data());
    if (got != out.size()) std::abort();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 44100);
}
BENCHMARK(voice_samples)->Unit(benchmark::kMicrosecond);

// An endless source of one value, so the mix is all that is measured.
class Steady final : public melodrix::system::Source {
 public:
  Steady(std::uint16_t channels, std::uint32_t rate) : channels_(channels), rate_(rate) {}
  std::optional<float> next() override { return 0.25f; }
  std::size_t fill(std::span<float> out) override {
    std::fill(out.begin(), out.end(), 0.25f);
    return out.size();
  }
  std::uint16_t channels() const override { return channels_; }
  std::uint32_t sample_rate() const override { return rate_; }
  std::optional<melodrix::Duration> total_duration() const override { return std::nullopt; }

 private:
  std::uint16_t channels_;
  std::uint32_t rate_;
};

// A stereo block of 512 frames from 16 sources (mono and stereo, four of
// them on sinks with a volume), at the engine's rate and at a device
// rate of 48 kHz that makes every source resample.
void mixer_block(benchmark::State& state) {
  const auto output_rate = static_cast<std::uint32_t>(state.range(0));
  melodrix::system::Mixer mixer(2, output_rate);
  for (int i = 0; i < 12; ++i) mixer.add(std::make_unique<Steady>(i % 2 == 0 ? 1 : 2, 44100));
  std::vector<melodrix::system::Sink> sinks;
  for (int i = 0; i < 4; ++i) {
    sinks.push_back(mixer.create_sink());
    sinks.back().set_volume(0.8f);
    sinks.back().append(std::make_unique<Steady>(2, 44100));
  }
  std::vector<float> block(512 * 2);
  mixer.fill(block);
  for (auto _ : state) {
    mixer.fill(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 512);
}
BENCHMARK(mixer_block)->Arg(44100)->Arg(48000)->Unit(benchmark::kMicrosecond);

// The lead layer of the song above, effects included.
void render_layer(benchmark::State& state) {
  const multisong::TrackDocument document = song_document();
  const player::DocumentBank bank(document);
  const auto song = player::resolve_song_layers(bank, "bench");
  if (!song) std::abort();
  for (auto _ : state) {
    auto buffer = player::render_layer_buffer(*song->layers[0], bank, std::nullopt, song->tempo, song->params);
    if (!buffer) std::abort();
    benchmark::DoNotOptimize(buffer->data());
  }
}
BENCHMARK(render_layer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
