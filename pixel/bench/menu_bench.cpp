// The menu painters on the frame path: the full-frame scenery behind every
// page (each landscape), a page's worth of widgets over it, the portraits
// of all eight fighters with warm caches, the title logo, and the menu
// frame's dispatch with a fade's curtain. Warmed-up painting must not
// allocate; each benchmark reports its allocations per frame.
#include <benchmark/benchmark.h>

#include "allocation_count.hpp"
#include "zorv_core/app.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/menu.hpp"
#include "zorv_pixel/menu/logo.hpp"
#include "zorv_pixel/menu/portrait.hpp"
#include "zorv_pixel/menu/scenery.hpp"
#include "zorv_pixel/menu/widgets.hpp"

namespace {

using namespace zorv_pixel::menu;
using zorv_pixel_bench::AllocationCount;

constexpr float STEP = 1.0f / 60.0f;

void MenuScenery(benchmark::State& state) {
  zorv_pixel::renderer::Canvas canvas(320, 176);
  const auto index = static_cast<std::uint8_t>(state.range(0));
  float t = 0.0f;
  AllocationCount count(state);
  for (auto _ : state) {
    scenery::scenery(canvas, {0, 0, 320, 176}, index, t, 1.0f);
    t += STEP;
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(MenuScenery)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// The world-select miniatures: four at 0.4 scale.
void MenuSceneryMiniatures(benchmark::State& state) {
  zorv_pixel::renderer::Canvas canvas(68, 22);
  float t = 0.0f;
  AllocationCount count(state);
  for (auto _ : state) {
    for (std::uint8_t i = 0; i < 4; ++i) scenery::scenery(canvas, {0, 0, 68, 22}, i, t, 0.4f);
    t += STEP;
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(MenuSceneryMiniatures)->Unit(benchmark::kMicrosecond);

// A title-like page: backdrop, dim, heading, seven buttons, a caption and
// the hint bar.
void MenuWidgetsPage(benchmark::State& state) {
  zorv_pixel::renderer::Canvas canvas(320, 176);
  const widgets::HintEntry hints[] = {{widgets::Prompt::Arrows, "Choose"},
                                      {widgets::Prompt::Confirm, "Confirm"},
                                      {widgets::Prompt::Back, "Back"}};
  const std::string_view rows[] = {"ARCADE", "VERSUS", "TRAINING", "HOW TO PLAY", "SETTINGS", "CREDITS", "QUIT"};
  float t = 0.0f;
  AllocationCount count(state);
  for (auto _ : state) {
    scenery::scenery(canvas, {0, 0, 320, 176}, 0, t, 1.0f);
    scenery::dim(canvas, {0, 0, 320, 176}, 90);
    widgets::heading(canvas, "CHOOSE FIGHTER");
    for (std::int32_t i = 0; i < 7; ++i) {
      widgets::ButtonStyle style;
      style.scale = 2;
      style.time = t;
      style.selected = i == 2;
      widgets::button(canvas, {10 + 44 * (i % 7), 60 + 20 * (i % 3), 40, 16}, rows[i], style);
    }
    widgets::caption(canvas, 130, "A ladder of twelve stages", {255, 216, 96, 255});
    widgets::hint_bar(canvas, false, hints);
    t += STEP;
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(MenuWidgetsPage)->Unit(benchmark::kMicrosecond);

void MenuPortraitsWarm(benchmark::State& state) {
  zorv_pixel::art::sheet::use_sheets(false);
  zorv_pixel::renderer::Canvas canvas(320, 176);
  float t = 0.0f;
  const auto all = [&] {
    for (std::int32_t k = 0; k < 8; ++k) {
      portrait::standing(canvas, static_cast<zorv_core::roster::CharacterKind>(k), {20 + 40 * k, 120}, 2, k % 2 == 1,
                         t);
    }
  };
  // Every idle frame of every kind painted once.
  for (int i = 0; i < 120; ++i, t += STEP) all();
  AllocationCount count(state);
  for (auto _ : state) {
    all();
    t += STEP;
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(MenuPortraitsWarm)->Unit(benchmark::kMicrosecond);

void MenuLogo(benchmark::State& state) {
  zorv_pixel::renderer::Canvas canvas(320, 176);
  float t = 0.0f;
  AllocationCount count(state);
  for (auto _ : state) {
    logo::logo(canvas, {160, 30}, 3, t);
    t += STEP;
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(MenuLogo)->Unit(benchmark::kMicrosecond);

// The dispatch of a title frame under a half-closed curtain.
void MenuDrawWithCurtain(benchmark::State& state) {
  auto app = zorv_core::app::App::silent();
  app.phase = zorv_core::flow::Phase::Title;
  app.transition = zorv_core::flow::Transition{0.125f, zorv_core::flow::Phase::Lobby, false};
  const zorv_pixel::view::View view{zorv_pixel::renderer::SpriteRenderer(zorv_pixel::sprite::SpriteSheet{}),
                                    zorv_pixel::renderer::SpriteRenderer(zorv_pixel::sprite::SpriteSheet{}),
                                    {}};
  zorv_pixel::renderer::Canvas canvas(320, 176);
  float t = 0.0f;
  AllocationCount count(state);
  for (auto _ : state) {
    canvas.fill({24, 20, 48, 255});
    draw(canvas, app, view, t);
    t += STEP;
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(MenuDrawWithCurtain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
