// One Game::tick of the Fighting phase: four computer fighters on the area
// with the most room, the whole vector frame step around the match rules
// (App input and timers, the match step, camera, effects, music), with the
// heap allocations of a warm tick; and a whole match frame on the software
// renderer: the tick and as much of the match drawing as exists (the
// landscape backdrop, the tiles and hazards under the camera, a HUD line per
// fighter), flushed with glFinish.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

#include "scalars/testing/alloc_count.hpp"
#include "support/game_fixture.hpp"
#include "vellum_dev/headless.hpp"
#include "zorv_vector/game/camera.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/ui/forest.hpp"
#include "zorv_vector/ui/text.hpp"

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

std::size_t largest_area(const Game& g) {
  std::size_t largest = 0;
  for (std::size_t i = 0; i < g.levels.size(); ++i) {
    const auto& l = g.levels[i];
    const auto& best = g.levels[largest];
    if (l.size.x * l.size.y > best.size.x * best.size.y) largest = i;
  }
  return largest;
}

void BM_FightingTickFourFighters(benchmark::State& state) {
  Game g = Game::silent();
  const std::size_t largest = largest_area(g);
  start(g, largest);
  // Warm up: the lists reach their working sizes.
  for (int k = 0; k < 120; ++k) g.tick(game_fixture::STEP);
  int ticks = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const scalars::testing::alloc_count::Scope tick;
    g.tick(game_fixture::STEP);
    allocations += tick.count();
    if (++ticks == ROUND || g.app.phase != Phase::Fighting) {
      state.PauseTiming();
      start(g, largest);
      ticks = 0;
      state.ResumeTiming();
    }
  }
  state.counters["effects"] = static_cast<double>(g.effects.size());
  state.counters["allocs/tick"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FightingTickFourFighters)->Unit(benchmark::kMicrosecond);

namespace camera = zorv_vector::game::camera;
namespace render = zorv_vector::render;
namespace text = zorv_vector::ui::text;

// The drawing of one match frame as far as the vector style draws it yet.
void draw_match(vellum::GlCanvas& canvas, const Game& g, const text::Fonts& fonts) {
  const auto theme = g.theme();
  canvas.clear_rect(0, 0, camera::SCREEN_W, camera::SCREEN_H, render::Color::black());
  zorv_vector::ui::forest::draw_scenery(canvas, theme.landscape, {g.camera.x, 0.0f, g.clock, false});
  canvas.save();
  canvas.translate(camera::SCREEN_W * 0.5f, camera::SCREEN_H * 0.5f);
  canvas.scale(g.zoom, g.zoom);
  canvas.translate(-g.camera.x - g.shake_offset.x, -g.camera.y - g.shake_offset.y);
  const float half_w = camera::SCREEN_W * 0.5f / g.zoom;
  const float half_h = camera::SCREEN_H * 0.5f / g.zoom;
  const render::ViewRect view{g.camera.x - half_w, g.camera.y - half_h, g.camera.x + half_w, g.camera.y + half_h};
  render::draw_tiles(canvas, g.level, render::ThemeColors::of(theme), view);
  render::draw_hazard_cells(canvas, g.level, theme.castle_look != 0, view, g.clock);
  canvas.restore();
  static const std::array<std::string, 4> names{"Dusko", "Kestri", "Tamble", "Gravok"};
  for (std::size_t i = 0; i < g.fighters.size() && i < names.size(); ++i) {
    const float x = 60.0f + 300.0f * static_cast<float>(i);
    text::outlined(canvas, fonts, {render::Color::white(), 22.0f, 0, 0}, {x, 660.0f}, names[i]);
    text::draw_text(canvas, fonts, {render::Color::white(), 16.0f, 1, 0}, {x, 690.0f}, "HP 250");
  }
}

void BM_MatchFrameSoftwareGl(benchmark::State& state) {
  auto gl = vellum_dev::HeadlessGl::shared();
  if (!gl) {
    state.SkipWithError(("no OpenGL context: " + gl.error()).c_str());
    return;
  }
  auto canvas = (*gl)->canvas(static_cast<std::uint32_t>(camera::SCREEN_W), static_cast<std::uint32_t>(camera::SCREEN_H));
  if (!canvas) {
    state.SkipWithError(canvas.error().c_str());
    return;
  }
  const auto fonts = text::Fonts::load(*canvas);
  if (!fonts) {
    state.SkipWithError("no fonts");
    return;
  }
  const auto finish = canvas->renderer().gl().Finish;
  Game g = Game::silent();
  const std::size_t largest = largest_area(g);
  start(g, largest);
  auto frame = [&] {
    g.tick(game_fixture::STEP);
    draw_match(*canvas, g, *fonts);
    (void)canvas->flush();
    if (finish) finish();
  };
  for (int k = 0; k < 120; ++k) frame();
  int ticks = 0;
  for (auto _ : state) {
    frame();
    if (++ticks == ROUND || g.app.phase != Phase::Fighting) {
      state.PauseTiming();
      start(g, largest);
      ticks = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MatchFrameSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
