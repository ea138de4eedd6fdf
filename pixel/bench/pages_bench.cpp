// One frame of each menu page as the shell paints it: the menu colour, then
// the page through the menu's dispatch, with the running time advancing a
// step per frame. Portraits are warmed up first; each benchmark reports its
// allocations per frame (the pages' wrapped and upper-cased texts and the
// world miniatures allocate a little).
#include <benchmark/benchmark.h>

#include "allocation_count.hpp"
#include "zorv_core/app.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/menu.hpp"

namespace {

using zorv_core::flow::Phase;
using zorv_pixel_bench::AllocationCount;

constexpr float STEP = 1.0f / 60.0f;

zorv_pixel::view::View empty_view() {
  return {zorv_pixel::renderer::SpriteRenderer(zorv_pixel::sprite::SpriteSheet{}),
          zorv_pixel::renderer::SpriteRenderer(zorv_pixel::sprite::SpriteSheet{}),
          {}};
}

void run(benchmark::State& state, const zorv_core::app::App& app) {
  zorv_pixel::art::sheet::use_sheets(false);
  const auto view = empty_view();
  zorv_pixel::renderer::Canvas canvas(320, 176);
  float t = 0.0f;
  const auto frame = [&] {
    canvas.fill({24, 20, 48, 255});
    zorv_pixel::menu::draw(canvas, app, view, t);
    t += STEP;
  };
  // Every idle frame of every portrait measured and painted once.
  for (int i = 0; i < 120; ++i) frame();
  AllocationCount count(state);
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}

zorv_core::app::App in(Phase phase) {
  auto app = zorv_core::app::App::silent();
  app.phase = phase;
  app.phase_time = 2.0f;
  return app;
}

void PageBoot(benchmark::State& state) { run(state, in(Phase::Boot)); }
BENCHMARK(PageBoot)->Unit(benchmark::kMicrosecond);

// The gag's heaviest stage: the biter at its largest.
void PageGagBiter(benchmark::State& state) {
  auto app = in(Phase::Gag);
  app.phase_time = 1.25f;
  run(state, app);
}
BENCHMARK(PageGagBiter)->Unit(benchmark::kMicrosecond);

void PageTitle(benchmark::State& state) { run(state, in(Phase::Title)); }
BENCHMARK(PageTitle)->Unit(benchmark::kMicrosecond);

// Two seats on one tile, one of them ready.
void PageLobby(benchmark::State& state) {
  auto app = in(Phase::Lobby);
  app.lobby.slots = {{zorv_core::lobby::Control::human(0), std::nullopt, 1, true},
                     {zorv_core::lobby::Control::cpu(), 0, 1, false}};
  run(state, app);
}
BENCHMARK(PageLobby)->Unit(benchmark::kMicrosecond);

void PageCharacterSelect(benchmark::State& state) { run(state, in(Phase::CharacterSelect)); }
BENCHMARK(PageCharacterSelect)->Unit(benchmark::kMicrosecond);

// Outside Arcade: four miniatures and the area box.
void PageWorldSelect(benchmark::State& state) {
  auto app = in(Phase::WorldSelect);
  app.mode = zorv_core::flow::Mode::VersusCpu;
  run(state, app);
}
BENCHMARK(PageWorldSelect)->Unit(benchmark::kMicrosecond);

void PageSettings(benchmark::State& state) { run(state, in(Phase::Settings)); }
BENCHMARK(PageSettings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
