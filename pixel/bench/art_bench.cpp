// The code-drawn art on the frame path: the image lookups every frame makes
// for each fighter, its power form and cape, pickups and projectiles (warm
// caches, which must not allocate), drawing a turned fighter, and the cost of
// painting a new fighter frame the first time it is asked for.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_count.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/items.hpp"
#include "zorv_pixel/art/power_form.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/renderer.hpp"

namespace {

using namespace zorv_pixel::art;
using pose::Pose;
using pose::PoseKind;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::Power;
using zorv_core::fight::fighter::PowerForm;
using zorv_core::roster::CharacterKind;
using zorv_pixel_bench::AllocationCount;

std::vector<Fighter> four_fighters() {
  std::vector<Fighter> out;
  const CharacterKind kinds[] = {CharacterKind::Dusko, CharacterKind::Kestri, CharacterKind::Gravok,
                                 CharacterKind::TurboMechaKestri};
  const PowerForm forms[] = {PowerForm::Fire, PowerForm::Cape, PowerForm::Giant, PowerForm::Fire};
  for (std::size_t i = 0; i < 4; ++i) {
    out.emplace_back(kinds[i], i, 0.0f, 0.0f, i % 2 == 0, 1.0f);
    out.back().power = Power{forms[i], 50.0f};
  }
  return out;
}

// What the view and the quad plan ask for each fighter in one frame.
void FighterImagesWarm(benchmark::State& state) {
  sheet::use_sheets(false);
  const auto fighters = four_fighters();
  const Pose poses[] = {PoseKind::Run, PoseKind::Idle, Pose::strike(pose::Phase::Strike, pose::Move::Jab),
                        PoseKind::Fall};
  std::uint64_t tick = 0;
  const auto frame = [&] {
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      const auto image = fighter::fighter_image(fighters[i].kind, poses[i], i == 3, tick, !fighters[i].facing_right);
      benchmark::DoNotOptimize(power_form::formed(fighters[i], image));
      benchmark::DoNotOptimize(power_form::cape_of(fighters[i], tick));
    }
  };
  for (std::uint64_t t = 0; t < 64; ++t, ++tick) frame();  // warm every frame of the cycle
  tick = 0;
  const AllocationCount count(state);
  for (auto _ : state) {
    frame();
    tick = (tick + 1) % 64;
  }
}
BENCHMARK(FighterImagesWarm);

void ItemImagesWarm(benchmark::State& state) {
  sheet::use_sheets(false);
  std::uint64_t tick = 0;
  const auto frame = [&] {
    for (std::uint8_t kind = 0; kind < 5; ++kind) benchmark::DoNotOptimize(items::pickup_image_held(kind, tick, 3));
    for (const std::uint8_t kind : {0, 3, 4, 6}) {
      benchmark::DoNotOptimize(items::projectile_image(kind, static_cast<float>(tick) * 0.1f));
    }
  };
  for (std::uint64_t t = 0; t < 256; ++t, ++tick) frame();
  tick = 0;
  const AllocationCount count(state);
  for (auto _ : state) {
    frame();
    tick = (tick + 1) % 256;
  }
}
BENCHMARK(ItemImagesWarm);

// One fighter turned and drawn at the window's scale (64 pixels a unit).
void DrawFighterTurned(benchmark::State& state) {
  sheet::use_sheets(false);
  zorv_pixel::renderer::Canvas canvas(1280, 704);
  const AllocationCount count(state);
  for (auto _ : state) {
    fighter::fighter_turned(canvas, CharacterKind::Gravok, PoseKind::Run, false, 8, false, {640.0f, 400.0f}, 64.0f,
                            0.3f);
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(DrawFighterTurned);

// Painting one new frame: what a cache miss costs, for the smallest and the
// largest figure.
void PaintFighterFrame(benchmark::State& state) {
  const auto kind = static_cast<CharacterKind>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(fighter::fighter_sprite(kind, PoseKind::Run, 2, false));
  }
}
BENCHMARK(PaintFighterFrame)->Arg(2)->Arg(5);

}  // namespace

BENCHMARK_MAIN();
