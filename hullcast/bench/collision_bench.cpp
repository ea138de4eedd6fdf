// Cost of one contact question for the shapes the game asks about most:
// a fighter's capsule against a tile box and against another capsule.
#include <benchmark/benchmark.h>

#include "hullcast/convex.hpp"

namespace {

using hullcast::Convex;
using hullcast::Vec;

Convex box(float x0, float y0, float x1, float y1) {
  return Convex{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 0.0f};
}

Convex capsule(float x, float y, float half_width, float half_height) {
  const float reach = half_height - half_width;
  return Convex{{{x, y - reach}, {x, y + reach}}, half_width};
}

void run(benchmark::State& state, const Convex& s, const Convex& o) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.collision_info(o));
  }
}

// A 48-unit tile and a fighter-sized capsule (half extents 10 x 24).
const Convex kTile = box(0, 0, 48, 48);

void CapsuleBoxTouching(benchmark::State& state) {
  // Standing on the tile, sunk by 0.5: the rounded end reaches in, the cores stay apart.
  run(state, capsule(20, -23.5f, 10, 24), kTile);
}
BENCHMARK(CapsuleBoxTouching);

void CapsuleBoxCoresOverlap(benchmark::State& state) {
  // Deep inside the tile's corner: EPA finds the way out.
  run(state, capsule(44, 10, 10, 24), kTile);
}
BENCHMARK(CapsuleBoxCoresOverlap);

void CapsuleBoxSeparated(benchmark::State& state) {
  run(state, capsule(70, -40, 10, 24), kTile);
}
BENCHMARK(CapsuleBoxSeparated);

void CapsuleCapsuleTouching(benchmark::State& state) {
  run(state, capsule(0, 0, 10, 24), capsule(17.5f, 6, 10, 24));
}
BENCHMARK(CapsuleCapsuleTouching);

void CapsuleCapsuleSeparated(benchmark::State& state) {
  run(state, capsule(0, 0, 10, 24), capsule(31, -9, 10, 24));
}
BENCHMARK(CapsuleCapsuleSeparated);

}  // namespace

BENCHMARK_MAIN();
