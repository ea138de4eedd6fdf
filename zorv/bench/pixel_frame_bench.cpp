// A pixel-style match frame at 1280 x 704 on Mesa's software renderer, end
// to end (the shell's frame, the presenter's uploads and draws, the canvas
// flush and glFinish): once on the graphics-card path and once painted on
// the processor, in one program so the two compare on a noisy machine. The
// match is stepped between frames, four computers fighting on the training
// level. The allocations per frame are counted (each frame's layers are
// fresh buffers by design).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "scalars/testing/alloc_count.hpp"
#include "vellum_dev/headless.hpp"
#include "zorv/pixel_gpu.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/shell.hpp"

namespace {

using zorv_core::roster::CharacterKind;
using zorv_pixel::shell::Shell;

constexpr std::uint32_t WIDTH = 1280;
constexpr std::uint32_t HEIGHT = 704;

// A view of two tiny sheets: the match drawing does not read them.
zorv_pixel::view::View tiny_view() {
  auto sheet = [] { return zorv_pixel::sprite::SpriteSheet::from_rgba(4, 4, std::vector<std::uint8_t>(64, 255)).value(); };
  return zorv_pixel::view::View{zorv_pixel::renderer::SpriteRenderer(sheet()),
                                zorv_pixel::renderer::SpriteRenderer(sheet()), {}};
}

Shell fighting_shell() {
  Shell shell(zorv_core::app::App::silent(), zorv_pixel::level::Level::demo().value());
  const std::vector<std::pair<CharacterKind, zorv_pixel::game::Pilot>> pairs{
      {CharacterKind::Dusko, zorv_pixel::game::pilot::Cpu{}},
      {CharacterKind::Kestri, zorv_pixel::game::pilot::Cpu{}},
      {CharacterKind::Tamble, zorv_pixel::game::pilot::Cpu{}},
      {CharacterKind::Gravok, zorv_pixel::game::pilot::Cpu{}},
  };
  shell.game = zorv_pixel::game::Game::party(zorv_pixel::level::Level::demo().value(), pairs).with_difficulty(5);
  shell.game->pickups.rate = zorv_core::options::PickupRate::Many;
  for (int i = 0; i < 600; ++i) shell.game->step({});
  shell.app.phase = zorv_core::flow::Phase::Fighting;
  return shell;
}

void frame(benchmark::State& state, bool cpu) {
  auto gl = vellum_dev::HeadlessGl::shared();
  if (!gl) {
    state.SkipWithError(("no OpenGL context: " + gl.error()).c_str());
    return;
  }
  auto canvas = (*gl)->canvas(WIDTH, HEIGHT);
  if (!canvas) {
    state.SkipWithError(canvas.error().c_str());
    return;
  }
  const auto finish = canvas->renderer().gl().Finish;
  const auto view = tiny_view();
  Shell shell = fighting_shell();
  zorv::pixel_gpu::Presenter presenter;
  // Warm up: textures made, slots sized, shader variants compiled.
  for (int i = 0; i < 10; ++i) {
    presenter.render(*canvas, shell, view, cpu);
    (void)canvas->flush();
  }
  std::uint64_t counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    shell.game->step({});
    shell.game->sounds.clear();
    if (!std::holds_alternative<zorv_pixel::game::outcome::None>(shell.game->outcome)) shell = fighting_shell();
    state.ResumeTiming();
    const scalars::testing::alloc_count::Scope allocations;
    presenter.render(*canvas, shell, view, cpu);
    (void)canvas->flush();
    if (finish) finish();
    counted += allocations.count();
  }
  state.counters["allocations"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
  state.counters["failed"] = presenter.failed() ? 1.0 : 0.0;
  presenter.release(*canvas);
}

void PixelFrameGpu(benchmark::State& state) { frame(state, false); }
void PixelFrameCpu(benchmark::State& state) { frame(state, true); }

BENCHMARK(PixelFrameGpu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PixelFrameCpu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
