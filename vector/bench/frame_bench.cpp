// Whole vector frames at 1280 x 720 on the software renderer: recording alone,
// and recording, flush and glFinish. A menu frame (the title's soft scenery)
// and a busy four-fighter match frame, and the floor under the match frame
// (its triangles in one draw call). Run with LP_NUM_THREADS=2 to match a
// two-core machine.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <utility>

#include "support/game_fixture.hpp"
#include "vellum_dev/headless.hpp"
#include "vellum_dev/one_draw.hpp"
#include "zorv_vector/render/frame.hpp"

namespace {

using game_fixture::CharacterKind;
using game_fixture::Game;
using game_fixture::Phase;

constexpr std::array<CharacterKind, 4> FOUR{CharacterKind::Dusko, CharacterKind::Kestri, CharacterKind::Tamble,
                                             CharacterKind::Gravok};

Game busy_match() {
    Game g = Game::silent();
    g.app.save.settings.pickups = zorv_core::options::PickupRate::Many;
    game_fixture::party_of_computers(g, FOUR, 0, 1);
    for (int k = 0; k < 300 && g.app.phase == Phase::Fighting; ++k) g.tick(game_fixture::STEP);
    return g;
}

Game title() {
    Game g = Game::silent();
    g.app.phase = Phase::Title;
    g.app.transition.reset();
    return g;
}

// A 1280 x 720 canvas on the shared headless context that has drawn the
// game's first frames (which also make the images later frames reuse);
// without one the benchmark is skipped with the reason.
std::optional<vellum::GlCanvas> warm_canvas(benchmark::State& state, Game& g) {
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) {
        state.SkipWithError("no OpenGL context");
        return std::nullopt;
    }
    auto canvas = (*gl)->canvas(1280, 720);
    if (!canvas) {
        state.SkipWithError("no canvas");
        return std::nullopt;
    }
    for (int k = 0; k < 3; ++k) {
        zorv_vector::render::draw(g, *canvas);
        (void)canvas->flush();
    }
    return std::move(*canvas);
}

template <Game (*make)()>
void frame(benchmark::State& state, bool flush) {
    Game g = make();
    auto canvas = warm_canvas(state, g);
    if (!canvas) return;
    const auto finish = canvas->renderer().gl().Finish;
    for (auto _ : state) {
        zorv_vector::render::draw(g, *canvas);
        if (flush) {
            (void)canvas->flush();
            finish();
        } else {
            state.PauseTiming();
            (void)canvas->flush();
            finish();
            state.ResumeTiming();
        }
    }
}

// The floor under the match frame: its triangles in one draw call.
void BM_MatchTrianglesInOneDraw(benchmark::State& state) {
    Game g = busy_match();
    auto canvas = warm_canvas(state, g);
    if (!canvas) return;
    zorv_vector::render::draw(g, *canvas);
    auto floor = vellum_dev::OneDrawFrame::take(*canvas);
    if (!floor) {
        state.SkipWithError(floor.error().c_str());
        return;
    }
    for (auto _ : state) (*floor)->draw();
    state.counters["triangles"] = static_cast<double>((*floor)->triangles());
}

void BM_TitleRecord(benchmark::State& s) { frame<title>(s, false); }
void BM_TitleDrawFlush(benchmark::State& s) { frame<title>(s, true); }
void BM_MatchRecord(benchmark::State& s) { frame<busy_match>(s, false); }
void BM_MatchDrawFlush(benchmark::State& s) { frame<busy_match>(s, true); }
BENCHMARK(BM_TitleRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleDrawFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchDrawFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchTrianglesInOneDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
