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
#include "four_layer_song.hpp"

namespace {

namespace multisong = melodrix::track::multisong;
namespace player = melodrix::track::player;


// One second of a typical sound: the standard "razor" (three harmonics,
// distortion, vibrato) at A4.
void voice_samples(benchmark::State& state) {
  const multisong::TrackDocument document = sample_test::four_layer_song();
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
  const multisong::TrackDocument document = sample_test::four_layer_song();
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
  const multisong::TrackDocument document = sample_test::four_layer_song();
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
