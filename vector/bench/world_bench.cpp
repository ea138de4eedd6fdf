// One frame of a busy match world: four fighters, the full effect list of
// 384, two beams, a clash, rain and the soft scenery, drawn in frame order
// (a) recorded into the canvas's command list only, with the allocations
// per frame counted, (b) end to end on the software renderer at 1280×720
// with glFinish (run with LP_NUM_THREADS=2 for the two-thread figure).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/world_frame.hpp"
#include "vellum_dev/headless.hpp"

namespace {

std::atomic<std::uint64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr std::uint32_t WIDTH = 1280;
constexpr std::uint32_t HEIGHT = 720;

void BM_RecordBusyWorld(benchmark::State& state) {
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
    const auto g = world_frame::busy_game();
    // Warm up: the canvas's lists and caches reach their working sizes.
    for (int k = 0; k < 3; ++k) {
        world_frame::draw_world(*canvas, g, true);
        (void)canvas->flush();
    }
    std::uint64_t frames = 0;
    std::uint64_t allocated = 0;
    std::size_t commands = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        world_frame::draw_world(*canvas, g, true);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        ++frames;
        state.PauseTiming();
        commands = canvas->commands().size();
        (void)canvas->flush();
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_RecordBusyWorld)->Unit(benchmark::kMicrosecond);

void BM_BusyWorldSoftwareGl(benchmark::State& state) {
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
    const auto g = world_frame::busy_game();
    for (int k = 0; k < 3; ++k) {
        world_frame::draw_world(*canvas, g, true);
        (void)canvas->flush();
        if (finish) finish();
    }
    for (auto _ : state) {
        world_frame::draw_world(*canvas, g, true);
        (void)canvas->flush();
        if (finish) finish();
    }
}
BENCHMARK(BM_BusyWorldSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
