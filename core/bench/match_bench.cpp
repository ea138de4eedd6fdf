// One full match step of four computer fighters on the largest area: the
// brains, the stage, the fighters' updates, melee and grabs, projectiles and
// clashes, pickups and knockouts, as the headless match driver runs them.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "support/match_driver.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_core/world.hpp"
#include "zorv_core/world/levels.hpp"

namespace {

using zorv_core::level::Level;
using zorv_core::roster::CharacterKind;

// Steps before the match starts over, so that the fighters keep meeting
// near their spawns instead of scattering over the map.
constexpr int ROUND = 1200;

// The area with the most room (width times height).
const Level& largest_area() {
  static const Level level = [] {
    const zorv_core::world::AreaDef* best = nullptr;
    float best_room = -1.0f;
    Level best_level = Level::parse("", 48.0f);
    for (const auto& world : zorv_core::world::WORLDS) {
      for (const auto& area : world.areas) {
        Level l = zorv_core::world::build_level(area, 48.0f);
        const float room = l.size.x * l.size.y;
        if (room > best_room) {
          best_room = room;
          best = &area;
          best_level = std::move(l);
        }
      }
    }
    (void)best;
    return best_level;
  }();
  return level;
}

driver::Setup four_computers() {
  driver::Setup setup;
  setup.entries = {{CharacterKind::Dusko, driver::Pilot::Computer, 0.9f},
                   {CharacterKind::Kestri, driver::Pilot::Computer, 0.9f},
                   {CharacterKind::Tamble, driver::Pilot::Computer, 0.9f},
                   {CharacterKind::Gravok, driver::Pilot::Computer, 0.9f}};
  setup.seed = 7;
  setup.pickups = zorv_core::options::PickupRate::Many;
  return setup;
}

void BM_FourComputerMatchStep(benchmark::State& state) {
  const driver::Match start(largest_area(), four_computers());
  driver::Match match = start;
  // Warm up: the lists reach their working sizes.
  for (int k = 0; k < 120; ++k) match.step();
  int steps = 0;
  std::size_t events = 0;
  for (auto _ : state) {
    match.step();
    events += match.events.size();
    if (++steps == ROUND || match.over()) {
      state.PauseTiming();
      match = start;
      steps = 0;
      state.ResumeTiming();
    }
  }
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FourComputerMatchStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
