// What the screens add to every match frame: recording the duel HUD, the
// party HUD with the radar and its minimap, and the results overlay into
// the canvas, with the allocations each recording makes. Flushing the frame
// to the software GL is left out of the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

#include "support/game_fixture.hpp"
#include "vellum_dev/headless.hpp"
#include "zorv_vector/ui/hud.hpp"
#include "zorv_vector/ui/radar.hpp"
#include "zorv_vector/ui/screen.hpp"

namespace {
std::atomic<std::size_t> ALLOCATIONS{0};
}  // namespace

// Every allocation of the program is counted, so a benchmark can report how
// many its recording made. (g++ cannot see that this new and delete pair up.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ALLOCATIONS.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using game_fixture::CharacterKind;
using game_fixture::Game;
using game_fixture::Phase;
using zorv_vector::ui::text::Fonts;

constexpr CharacterKind FOUR[] = {CharacterKind::Dusko, CharacterKind::Kestri, CharacterKind::Tamble,
                                  CharacterKind::Gravok};

struct Screen {
    vellum::GlCanvas canvas;
    Fonts fonts;
};

std::optional<Screen> open(benchmark::State& state) {
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) {
        state.SkipWithError(("no OpenGL context: " + gl.error()).c_str());
        return std::nullopt;
    }
    auto canvas = (*gl)->canvas(1280, 720);
    if (!canvas) {
        state.SkipWithError(canvas.error().c_str());
        return std::nullopt;
    }
    auto fonts = Fonts::load(*canvas);
    if (!fonts) {
        state.SkipWithError("no fonts");
        return std::nullopt;
    }
    return Screen{std::move(*canvas), *fonts};
}

// Records `draw` once per iteration; the flush after it is not timed. The
// first recording warms the glyph atlas.
template <typename Draw>
void record(benchmark::State& state, const Draw& draw) {
    auto screen = open(state);
    if (!screen) return;
    draw(*screen);
    (void)screen->canvas.flush();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = ALLOCATIONS.load(std::memory_order_relaxed);
        draw(*screen);
        allocations += ALLOCATIONS.load(std::memory_order_relaxed) - before;
        state.PauseTiming();
        state.counters["commands"] = static_cast<double>(screen->canvas.commands().size());
        (void)screen->canvas.flush();
        state.ResumeTiming();
    }
    state.counters["allocs/iter"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

void BM_DuelHud(benchmark::State& state) {
    Game g = Game::silent();
    game_fixture::versus(g, CharacterKind::Dusko, CharacterKind::Kestri);
    g.fighters[0].energy = 100.0f;
    g.fighters[0].star = 3.0f;
    g.app.combo = {3, 0, 0, 0};
    record(state, [&](Screen& s) { zorv_vector::ui::hud::draw_hud(s.canvas, g, s.fonts); });
}
BENCHMARK(BM_DuelHud)->Unit(benchmark::kMicrosecond);

void BM_PartyHudRadarAndMinimap(benchmark::State& state) {
    Game g = Game::silent();
    game_fixture::party_of_computers(g, FOUR);
    g.app.show_map = true;
    g.fighters[3].mover.pos = {g.camera.x + 2000.0f, g.camera.y};
    record(state, [&](Screen& s) {
        zorv_vector::ui::radar::draw_radar(s.canvas, g, s.fonts);
        zorv_vector::ui::hud::draw_hud(s.canvas, g, s.fonts);
        zorv_vector::ui::draw_match_banner(s.canvas, g, s.fonts);
    });
}
BENCHMARK(BM_PartyHudRadarAndMinimap)->Unit(benchmark::kMicrosecond);

void BM_ResultsOverlayFourFighters(benchmark::State& state) {
    Game g = Game::silent();
    game_fixture::party_of_computers(g, FOUR);
    g.app.phase = Phase::Results;
    g.app.winner = 2;
    record(state, [&](Screen& s) { zorv_vector::ui::draw_screen(s.canvas, g, s.fonts); });
}
BENCHMARK(BM_ResultsOverlayFourFighters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
