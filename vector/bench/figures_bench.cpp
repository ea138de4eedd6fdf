// One frame of four vector fighters: the pose rig and secondary motion of
// each, and the recording of each whole fighter view (figure, effects around
// it) into the canvas. The recorded frame is flushed outside the timing, so
// the figure is what is measured, not the renderer. Allocations inside the
// timed part are counted per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <type_traits>

#include "scalars/testing/alloc_count.hpp"
#include "support/posed_fighter.hpp"
#include "vellum_dev/headless.hpp"
#include "zorv_vector/render/fighter_view.hpp"
#include "zorv_vector/render/rig.hpp"

namespace {

using posed_fighter::CharacterKind;
using posed_fighter::Fighter;
using zorv_core::fight::attack::AttackKind;
namespace fighter_view = zorv_vector::render::fighter_view;

constexpr float STEP = 1.0f / 60.0f;

// Four fighters of different kinds in busy poses: running, attacking,
// charging with an aura, and tumbling through the air.
std::array<Fighter, 4> line_up() {
    std::array<Fighter, 4> f = {
        posed_fighter::in_pose(CharacterKind::Dusko, 0, 1, 300, 500),
        posed_fighter::attacking(CharacterKind::Kestri, 1, AttackKind::Jab, 1, 0.3f, 500, 500),
        posed_fighter::in_pose(CharacterKind::Tamble, 2, 13, 700, 500),
        posed_fighter::in_pose(CharacterKind::Gravok, 3, 15, 900, 400),
    };
    f[2].aura = 0.7f;
    f[3].mover.state = posed_fighter::MoveState::Air;
    return f;
}

// The fighters drift a little every frame so that their motion advances.
void drift(std::array<Fighter, 4>& fighters, float t) {
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        fighters[i].mover.pos.x += 3.0f * std::sin(t + static_cast<float>(i));
    }
}

// Runs `frame` once per iteration on four drifting fighters, counting the
// allocations inside it; `after` (unless null) runs outside the timing.
template <class Frame, class After>
void frames(benchmark::State& state, Frame frame, After after) {
    fighter_view::forget_motion();
    auto fighters = line_up();
    float t = 0.0f;
    std::uint64_t counted = 0;
    for (auto _ : state) {
        t += STEP;
        drift(fighters, t);
        const scalars::testing::alloc_count::Scope allocations;
        for (const Fighter& f : fighters) frame(f, t);
        counted += allocations.count();
        if constexpr (!std::is_same_v<After, std::nullptr_t>) {
            state.PauseTiming();
            after();
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}

void BM_RigAndMotionFourFighters(benchmark::State& state) {
    frames(
        state, [](const Fighter& f, float t) { benchmark::DoNotOptimize(zorv_vector::render::rig::rig(f, t)); },
        nullptr);
}
BENCHMARK(BM_RigAndMotionFourFighters)->Unit(benchmark::kMicrosecond);

void BM_FourFighterViews(benchmark::State& state) {
    auto gl = vellum_dev::HeadlessGl::shared();
    auto canvas = gl ? (*gl)->canvas(1280, 720) : std::unexpected(gl.error());
    if (!canvas) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    std::size_t draws = 0;
    frames(
        state, [&](const Fighter& f, float t) { fighter_view::draw_fighter(*canvas, f, t); },
        [&] {
            draws += canvas->commands().size();
            (void)canvas->flush();
        });
    state.counters["draws/frame"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FourFighterViews)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
