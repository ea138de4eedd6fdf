// One Game::tick of the Fighting phase: four computer fighters on the area
// with the most room, the whole vector frame step around the match rules
// (App input and timers, the match step, camera, effects, music).
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "support/game_fixture.hpp"

namespace {

using game_fixture::CharacterKind;
using game_fixture::Game;
using game_fixture::Phase;

// Ticks before the match starts over, so that the fighters keep meeting
// near their spawns instead of scattering over the map.
constexpr int ROUND = 1200;

constexpr std::array<CharacterKind, 4> FOUR{CharacterKind::Dusko, CharacterKind::Kestri, CharacterKind::Tamble,
                                             CharacterKind::Gravok};

void start(Game& g, std::size_t largest) {
  g.app.save.settings.pickups = zorv_core::options::PickupRate::Many;
  game_fixture::party_of_computers(g, FOUR, largest / 4, largest % 4);
}

void BM_FightingTickFourFighters(benchmark::State& state) {
  Game g = Game::silent();
  std::size_t largest = 0;
  for (std::size_t i = 0; i < g.levels.size(); ++i) {
    const auto& l = g.levels[i];
    const auto& best = g.levels[largest];
    if (l.size.x * l.size.y > best.size.x * best.size.y) largest = i;
  }
  start(g, largest);
  // Warm up: the lists reach their working sizes.
  for (int k = 0; k < 120; ++k) g.tick(game_fixture::STEP);
  int ticks = 0;
  for (auto _ : state) {
    g.tick(game_fixture::STEP);
    if (++ticks == ROUND || g.app.phase != Phase::Fighting) {
      state.PauseTiming();
      start(g, largest);
      ticks = 0;
      state.ResumeTiming();
    }
  }
  state.counters["effects"] = static_cast<double>(g.effects.size());
}
BENCHMARK(BM_FightingTickFourFighters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
