// One fighter's fixed step, and the steps of four fighters, on a big map of
// 640 x 120 tiles: the movement's level queries, the attack clock, the
// effects and the event list, as a match runs them every step.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <limits>
#include <vector>

#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/intent.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_core/world.hpp"
#include "zorv_core/world/levels.hpp"

namespace {

using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::FoeView;
using zorv_core::intent::Intent;
using zorv_core::level::Level;
using zorv_core::roster::CharacterKind;

constexpr float T = 48.0f;
constexpr float DT = 1.0f / 60.0f;
// Steps before the fighters go back to their spawns, so that they keep
// moving through the map's pieces instead of wandering off it.
constexpr int ROUND = 600;

// The first big map of the world table (the forest's).
const Level& big_map() {
  static const Level level = [] {
    for (const auto& world : zorv_core::world::WORLDS) {
      for (const auto& area : world.areas) {
        if (area.kind == zorv_core::world::AreaKind::World) return zorv_core::world::build_level(area, T);
      }
    }
    return Level::parse("", T);
  }();
  return level;
}

// A second of each behaviour in turn: running with jumps, dashes and double
// jumps, the jab chain, wall slides and jumps, a charge, crouched jumps.
Intent script(int tick, int seat) {
  Intent in;
  const int t = tick + seat * 37;
  const int k = t % 60;
  const float toward = seat % 2 == 0 ? 1.0f : -1.0f;
  switch ((t / 60) % 6) {
    case 0:
      in.axis = toward;
      in.jump = k == 10;
      in.jump_held = k >= 10 && k < 20;
      break;
    case 1:
      in.axis = toward;
      in.dash = k == 5;
      in.jump = k == 30 || k == 40;
      in.jump_held = k >= 30 && k < 45;
      break;
    case 2:
      in.attack = k % 14 == 0;
      in.up = k == 42;
      break;
    case 3:
      in.axis = -toward;
      in.slide = true;
      in.jump = k == 0 || k == 40;
      in.jump_held = k < 10 || (k >= 40 && k < 50);
      break;
    case 4:
      in.attack_special = k < 40;
      break;
    default:
      in.axis = toward;
      in.down = k < 30;
      in.jump = k == 20 || k == 35;
      in.jump_held = k >= 20;
      break;
  }
  in.any_strike = in.attack || in.jump;
  return in;
}

struct Match {
  const Level& level = big_map();
  zorv_core::fight::event::Sink events;
  std::vector<zorv_core::fight::projectile::Projectile> projectiles;
  std::vector<Fighter> start;
  std::vector<Fighter> fighters;
  int tick = 0;

  explicit Match(std::size_t count) {
    const CharacterKind kinds[4] = {CharacterKind::Dusko, CharacterKind::Kestri, CharacterKind::Gravok,
                                    CharacterKind::Tamble};
    for (std::size_t i = 0; i < count; ++i) {
      const auto spawn = level.spawns[i % 4];
      start.emplace_back(kinds[i % 4], i, spawn.x, spawn.y, i % 2 == 0, T);
    }
    fighters = start;
    events.events.reserve(256);
    projectiles.reserve(64);
  }

  FoeView foe_of(std::size_t i) const {
    std::size_t best = i;
    float best_d = std::numeric_limits<float>::infinity();
    for (std::size_t j = 0; j < fighters.size(); ++j) {
      if (j == i) continue;
      const auto d = fighters[j].mover.pos - fighters[i].mover.pos;
      const float dd = d.x * d.x + d.y * d.y;
      if (dd < best_d) {
        best_d = dd;
        best = j;
      }
    }
    return FoeView::of(fighters[best]);
  }

  void step() {
    if (++tick % ROUND == 0) {
      for (std::size_t i = 0; i < fighters.size(); ++i) fighters[i] = start[i];
      projectiles.clear();
    }
    events.clear();
    zorv_core::fight::fighter::Context context{level, events, projectiles};
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      fighters[i].update(DT, script(tick, static_cast<int>(i)), foe_of(i), context);
    }
    // The projectiles' own flight belongs to the match step; here they only
    // age, so that the list stays short.
    std::erase_if(projectiles, [](auto& p) {
      p.life -= DT;
      return !p.alive();
    });
  }
};

void FighterStep(benchmark::State& state) {
  Match match(1);
  for (int i = 0; i < ROUND; ++i) match.step();  // warm-up: every list at its size
  for (auto _ : state) {
    match.step();
    benchmark::DoNotOptimize(match.fighters.front().mover.pos);
  }
  state.counters["map_columns"] = match.level.size.x / T;
  state.counters["map_rows"] = match.level.size.y / T;
}
BENCHMARK(FighterStep)->Unit(benchmark::kMicrosecond);

void FourFightersStep(benchmark::State& state) {
  Match match(4);
  for (int i = 0; i < ROUND; ++i) match.step();
  for (auto _ : state) {
    match.step();
    benchmark::DoNotOptimize(match.fighters.front().mover.pos);
  }
}
BENCHMARK(FourFightersStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
