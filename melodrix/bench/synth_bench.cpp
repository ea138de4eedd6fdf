// The engine's hot paths: one synth voice sample by sample, the output mixer
// filling a device block, rendering one layer of a song whose sounds come
// from the standard instrument documents, and rendering all four layers of
// that song in parallel as a song starts.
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
#include "melodrix/track/player/song_render.hpp"
#include "melodrix/track/player/voices.hpp"

namespace {

namespace multisong = melodrix::track::multisong;
namespace player = melodrix::track::player;

// A song of the standard instruments at 120 bpm over 16 beats (8 seconds):
// a lead with glides, a reverb and a filter, a panned bass line, a looping
// drum pattern through a compressor, and pads with an echo.
constexpr std::string_view SONG = R"(@import std:instruments

# Songs

## bench
@tempo 120
@layer lead
@layer bass
@layer drums
@layer pad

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

## bass
@pan -0.3
bass 0 -24 2
bass 2 -17 2
bass 4 -19 2
bass 6 -24 2
bass 8 -24 2
bass 10 -17 2
bass 12 -19 2
bass 14 -22 2

## drums
@loop 16
@effect compressor 0.3 4
kick 0 0 0.5
hihat 0.5 0 0.25
snare 1 0 0.5
hihat 1.5 0 0.25
kick 2 0 0.5
hihat 2.5 0 0.25
snare 3 0 0.5
openhat 3.5 0 0.5
kick 4 0 0.5
hihat 4.5 0 0.25
snare 5 0 0.5
hihat 5.5 0 0.25
kick 6 0 0.5
kick 6.5 0 0.5
snare 7 0 0.5
clap 7.5 0 0.5
kick 8 0 0.5
hihat 8.5 0 0.25
snare 9 0 0.5
hihat 9.5 0 0.25
kick 10 0 0.5
hihat 10.5 0 0.25
snare 11 0 0.5
openhat 11.5 0 0.5
kick 12 0 0.5
hihat 12.5 0 0.25
snare 13 0 0.5
tom 14 0 0.5
tom 14.5 -5 0.5
tom 15 -9 0.5
clap 15.5 0 0.5

## pad
@pan 0.3
@effect echo 0.25 0.4 0.3
pad 0 0 4
pad 4 4 4
pad 8 5 4
pad 12 7 4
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

// Every layer of the song, one worker each, effects included, as the song
// player renders a song before it sounds; "realtime" is seconds of song
// rendered per second of wall time.
void render_song(benchmark::State& state) {
  const multisong::TrackDocument document = song_document();
  const player::DocumentBank bank(document);
  const auto song = player::resolve_song_layers(bank, "bench");
  if (!song || song->layers.size() != 4) std::abort();
  const float seconds = song->tempo.seconds_at(16.0f);
  for (auto _ : state) {
    auto rendered = player::render_layers_threaded(song->layers, bank, std::nullopt, song->tempo, song->params, false);
    if (!rendered) std::abort();
    benchmark::DoNotOptimize(rendered->data());
  }
  state.counters["realtime"] =
      benchmark::Counter(static_cast<double>(seconds) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(render_song)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
