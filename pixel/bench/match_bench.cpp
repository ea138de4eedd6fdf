// The pixel match's per-step and per-frame paths: one match step of four
// computer fighters, and the painters of a frame (effects, weather and the
// HUD). Allocations are counted (allocation_count.hpp); warmed-up paths
// report how many they make per iteration (they should make none).
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_count.hpp"
#include "zorv_pixel/effects.hpp"
#include "zorv_pixel/game.hpp"
#include "zorv_pixel/hud.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/weather.hpp"

namespace {

using namespace zorv_pixel;
using game::Game;
using zorv_core::roster::CharacterKind;

// Steps before the match starts over, so the fighters keep meeting.
constexpr int ROUND = 1200;

Game four_computers() {
  const std::vector<std::pair<CharacterKind, game::Pilot>> pairs{
      {CharacterKind::Dusko, game::pilot::Cpu{}},
      {CharacterKind::Kestri, game::pilot::Cpu{}},
      {CharacterKind::Tamble, game::pilot::Cpu{}},
      {CharacterKind::Gravok, game::pilot::Cpu{}},
  };
  Game g = Game::party(level::Level::demo().value(), pairs);
  g.pickups.rate = zorv_core::options::PickupRate::Many;
  return std::move(g).with_difficulty(5);
}

// Counts the allocations of the timed part only.
struct AllocationCounter {
  static std::uint64_t now() { return zorv_pixel_bench::allocations(); }
  std::uint64_t paused = 0;
  std::uint64_t start = now();
  std::uint64_t paused_at = 0;
  void pause() { paused_at = now(); }
  void resume() { paused += now() - paused_at; }
  double per_iteration(const benchmark::State& state) const {
    const auto made = static_cast<double>(now() - start - paused);
    return made / static_cast<double>(state.iterations());
  }
};

void PixelMatchStepFourFighters(benchmark::State& state) {
  Game match = four_computers();
  for (int k = 0; k < 600; ++k) match.step({});
  match.sounds.clear();
  int steps = 0;
  AllocationCounter counter;
  for (auto _ : state) {
    match.step({});
    match.sounds.clear();  // the shell drains them every step
    if (++steps == ROUND || std::holds_alternative<game::outcome::Knockout>(match.outcome)) {
      state.PauseTiming();
      counter.pause();
      match = four_computers();
      for (int k = 0; k < 600; ++k) match.step({});
      match.sounds.clear();
      steps = 0;
      counter.resume();
      state.ResumeTiming();
    }
  }
  state.counters["allocs/step"] = counter.per_iteration(state);
}
BENCHMARK(PixelMatchStepFourFighters)->Unit(benchmark::kMicrosecond);

// A full list of effects of every kind on the front layer of a frame.
void EffectsOnLayer(benchmark::State& state) {
  std::vector<effects::Effect> list;
  const zorv_core::fight::event::Rgba c{255, 220, 140, 255};
  for (int i = 0; i < static_cast<int>(game::MAX_EFFECTS); ++i) {
    const float x = 1.0f + static_cast<float>(i % 19), y = 1.0f + static_cast<float>(i % 10);
    const zorv_core::fight::event::Cue cues[] = {
        zorv_core::fight::event::cue::Burst{c, 0.6f, {x, y}},
        zorv_core::fight::event::cue::Flash{c, 0.8f, {x, y}},
        zorv_core::fight::event::cue::Spark{c, 0.1f, {x, y}, {3.0f, -2.0f}},
        zorv_core::fight::event::cue::Streak{c, 0.5f, {x, y}, {3.0f, -2.0f}},
        zorv_core::fight::event::cue::Ring{1.2f, 0.0f, {x, y}},
    };
    effects::Effect e = effects::Effect::from(cues[i % 5]);
    e.age = e.lifetime * 0.4f;
    list.push_back(e);
  }
  surface::Layer layer(640, 352);
  AllocationCounter counter;
  for (auto _ : state) {
    for (const auto& e : list) e.draw(layer, 0, 0, 32.0f);
    benchmark::DoNotOptimize(layer.bytes().data());
  }
  state.counters["allocs/frame"] = counter.per_iteration(state);
}
BENCHMARK(EffectsOnLayer)->Unit(benchmark::kMicrosecond);

void StormOnLayer(benchmark::State& state) {
  surface::Layer layer(640, 352);
  float t = 0.0f;
  AllocationCounter counter;
  for (auto _ : state) {
    weather::draw_weather(layer, zorv_core::options::Weather::Storm, t, 2);
    t += 1.0f / 60.0f;
    benchmark::DoNotOptimize(layer.bytes().data());
  }
  state.counters["allocs/frame"] = counter.per_iteration(state);
}
BENCHMARK(StormOnLayer)->Unit(benchmark::kMicrosecond);

void FourFighterHud(benchmark::State& state) {
  Game match = four_computers();
  for (auto& m : match.meters) m.chain = 3;
  renderer::Canvas canvas(640, 352);
  AllocationCounter counter;
  for (auto _ : state) {
    hud::draw(canvas, match);
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
  state.counters["allocs/frame"] = counter.per_iteration(state);
}
BENCHMARK(FourFighterHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
