// Building the sixteen areas' levels, and the level queries a fighter makes
// every step: its contacts, the surfaces it presses and its move.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/world.hpp"
#include "zorv_core/world/levels.hpp"

namespace {

using zorv_core::level::Level;
using zorv_core::level::Touch;
using zorv_core::level::Vec;
using zorv_core::world::WORLDS;

constexpr float T = 48.0f;
// A fighter-sized body.
constexpr float W = 12.0f;
constexpr float H = 24.0f;
constexpr float DT = 1.0f / 60.0f;

// Compiling every layout and building its level, as the vector front-end
// does when it starts.
void BuildAllLevels(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& world : WORLDS) {
      for (const auto& area : world.areas) benchmark::DoNotOptimize(zorv_core::world::build_level(area, T));
    }
  }
}
BENCHMARK(BuildAllLevels)->Unit(benchmark::kMillisecond);

// Level::parse alone, from the compiled texts.
void ParseAllLevels(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const auto& world : WORLDS) {
    for (const auto& area : world.areas) texts.push_back(area.map_or_fallback());
  }
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(Level::parse(text, T));
  }
}
BENCHMARK(ParseAllLevels)->Unit(benchmark::kMillisecond);

const Level& arena() {
  static const Level level = zorv_core::world::build_level(WORLDS[0].areas[0], T);
  return level;
}

// A fighter standing at spawn 1.
Vec standing() { return Vec{arena().spawns[0].x, arena().spawns[0].y - H}; }

void Touches(benchmark::State& state) {
  const Level& level = arena();
  const Vec at = standing();
  for (auto _ : state) benchmark::DoNotOptimize(level.touches(at.x, at.y, W, H, false));
}
BENCHMARK(Touches);

void Surfaces(benchmark::State& state) {
  const Level& level = arena();
  const Vec at = standing();
  std::vector<Touch> out;
  for (auto _ : state) {
    level.surfaces(at.x, at.y, W, H, 0.0f, 1.0f, 2.0f, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(Surfaces);

void Resolve(benchmark::State& state) {
  const Level& level = arena();
  const Vec at = standing();
  // Sunk 2 px into the ground, as after a sub-step of a fall.
  const hullcast::Convex body = zorv_core::math::capsule_along(at.x, at.y + 2.0f, W, H, 0.0f, 1.0f);
  for (auto _ : state) benchmark::DoNotOptimize(level.resolve(body, at.y + H, false));
}
BENCHMARK(Resolve);

// One tick of running along the ground with gravity: one sub-step, one
// push-out.
void MoveAlongRun(benchmark::State& state) {
  const Level& level = arena();
  for (auto _ : state) {
    Vec pos = standing();
    Vec vel{600.0f, 2400.0f * DT};
    benchmark::DoNotOptimize(level.move_along(pos, W, H, 0.0f, 1.0f, vel, DT, false));
  }
}
BENCHMARK(MoveAlongRun);

// One tick of a dash-speed fall through open air: three sub-steps.
void MoveAlongFall(benchmark::State& state) {
  const Level& level = arena();
  for (auto _ : state) {
    Vec pos{standing().x, standing().y - 200.0f};
    Vec vel{300.0f, 1500.0f};
    benchmark::DoNotOptimize(level.move_along(pos, W, H, 0.0f, 1.0f, vel, DT, false));
  }
}
BENCHMARK(MoveAlongFall);

// The level part of one fighter step: contacts, pressed surfaces, the move.
void FighterStep(benchmark::State& state) {
  const Level& level = arena();
  std::vector<Touch> out;
  for (auto _ : state) {
    Vec pos = standing();
    Vec vel{600.0f, 2400.0f * DT};
    benchmark::DoNotOptimize(level.touches(pos.x, pos.y, W, H, false));
    level.surfaces(pos.x, pos.y, W, H, 0.0f, 1.0f, 2.0f, out);
    benchmark::DoNotOptimize(level.move_along(pos, W, H, 0.0f, 1.0f, vel, DT, false));
  }
}
BENCHMARK(FighterStep);

}  // namespace

BENCHMARK_MAIN();
