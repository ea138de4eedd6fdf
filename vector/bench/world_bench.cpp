// One frame of a busy match world: four fighters, the full effect list of
// 384, two beams, a clash, rain and the scenery (argument 1: soft, as behind
// the menus; 0: sharp, as in a match), drawn in frame order (a) recorded
// into the canvas's command list only, with the allocations per frame
// counted, (b) end to end on the software renderer at 1280×720 with glFinish
// (run with LP_NUM_THREADS=2 for the two-thread figure).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "support/world_frame.hpp"
#include "scalars/testing/alloc_count.hpp"
#include "vellum_dev/headless.hpp"

namespace {

constexpr std::uint32_t WIDTH = 1280;
constexpr std::uint32_t HEIGHT = 720;

// The screen-sized canvas, or none with the benchmark skipped.
std::optional<vellum::GlCanvas> open_canvas(benchmark::State& state) {
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) {
        state.SkipWithError(("no OpenGL context: " + gl.error()).c_str());
        return std::nullopt;
    }
    auto canvas = (*gl)->canvas(WIDTH, HEIGHT);
    if (!canvas) {
        state.SkipWithError(canvas.error().c_str());
        return std::nullopt;
    }
    return std::move(*canvas);
}

// A frame recorded and flushed, then waited for when `finish` is given.
void frame(vellum::GlCanvas& canvas, const game_fixture::Game& g, bool soft, void (*finish)()) {
    world_frame::draw_world(canvas, g, soft);
    (void)canvas.flush();
    if (finish) finish();
}

void BM_RecordBusyWorld(benchmark::State& state) {
    auto canvas = open_canvas(state);
    if (!canvas) return;
    const auto g = world_frame::busy_game();
    const bool soft = state.range(0) != 0;
    // Warm up: the canvas's lists and caches reach their working sizes.
    for (int k = 0; k < 3; ++k) frame(*canvas, g, soft, nullptr);
    std::uint64_t frames = 0;
    std::uint64_t allocated = 0;
    std::size_t commands = 0;
    for (auto _ : state) {
        const scalars::testing::alloc_count::Scope allocations;
        world_frame::draw_world(*canvas, g, soft);
        allocated += allocations.count();
        ++frames;
        state.PauseTiming();
        commands = canvas->commands().size();
        (void)canvas->flush();
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_RecordBusyWorld)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BusyWorldSoftwareGl(benchmark::State& state) {
    auto canvas = open_canvas(state);
    if (!canvas) return;
    const auto finish = canvas->renderer().gl().Finish;
    const auto g = world_frame::busy_game();
    const bool soft = state.range(0) != 0;
    for (int k = 0; k < 3; ++k) frame(*canvas, g, soft, finish);
    for (auto _ : state) frame(*canvas, g, soft, finish);
}
BENCHMARK(BM_BusyWorldSoftwareGl)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
