// Rendering every music theme offline, as the music thread renders a song's
// layers before it plays: each layer on its own worker. The counter
// "audio_per_cpu" is seconds of audio per second of processor time summed
// over every thread; run it on two cores to see the figure the game gets on
// a small machine:
//   taskset -c 0,1 build/rel/bench/zorv_core_music_bench
#include <benchmark/benchmark.h>

#include "zorv_core/audio.hpp"
#include "zorv_core/audio/library.hpp"

namespace {

namespace library = zorv_core::audio::library;

void render_theme(benchmark::State& state) {
  const auto theme = library::ALL_THEMES[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(library::name(theme)));
  double seconds = 0.0;
  for (auto _ : state) {
    auto samples = zorv_core::audio::render_theme(theme);
    if (!samples) {
      state.SkipWithError(samples.error().c_str());
      return;
    }
    seconds += static_cast<double>(samples->size() / 2) / 44100.0;
    benchmark::DoNotOptimize(samples->data());
  }
  state.counters["audio_per_cpu"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

void render_every_theme(benchmark::State& state) {
  double seconds = 0.0;
  for (auto _ : state) {
    for (const auto theme : library::ALL_THEMES) {
      auto samples = zorv_core::audio::render_theme(theme);
      if (!samples) {
        state.SkipWithError(samples.error().c_str());
        return;
      }
      seconds += static_cast<double>(samples->size() / 2) / 44100.0;
    }
  }
  state.counters["audio_per_cpu"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

BENCHMARK(render_theme)->DenseRange(0, static_cast<int>(library::THEME_COUNT) - 1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(render_every_theme)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
