// What the screens add to every frame: recording the duel HUD, the party
// HUD with the radar and its minimap, the results overlay and the menu and
// story screens into the canvas, with the allocations each recording makes
// (the screens rebuild their texts every frame, so they do allocate).
// Flushing the frame to the software GL is left out of the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "scalars/testing/alloc_count.hpp"
#include "support/game_fixture.hpp"
#include "vellum_dev/headless.hpp"
#include "zorv_core/tutorial/lesson.hpp"
#include "zorv_vector/ui/hud.hpp"
#include "zorv_vector/ui/radar.hpp"
#include "zorv_vector/ui/screen.hpp"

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

// Each recording is flushed to the software GL, untimed but many times
// longer than the recording itself; a fixed count of iterations keeps the
// run short where the timer would otherwise keep adding them.
constexpr benchmark::IterationCount ITERATIONS = 200;

// Records `draw` once per iteration; the flush after it is not timed. The
// first recording warms the glyph atlas.
template <typename Draw>
void record(benchmark::State& state, const Draw& draw) {
    auto screen = open(state);
    if (!screen) return;
    draw(*screen);
    (void)screen->canvas.flush();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const scalars::testing::alloc_count::Scope counted;
        draw(*screen);
        allocations += counted.count();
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
BENCHMARK(BM_DuelHud)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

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
BENCHMARK(BM_PartyHudRadarAndMinimap)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

void BM_ResultsOverlayFourFighters(benchmark::State& state) {
    Game g = Game::silent();
    game_fixture::party_of_computers(g, FOUR);
    g.app.phase = Phase::Results;
    g.app.winner = 2;
    record(state, [&](Screen& s) { zorv_vector::ui::draw_screen(s.canvas, g, s.fonts); });
}
BENCHMARK(BM_ResultsOverlayFourFighters)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

// ---- The menu and story screens ----

// The screen of a phase recorded `seconds` into it.
void phase_screen(benchmark::State& state, Game g, Phase phase, float seconds) {
    g.app.phase = phase;
    g.app.phase_time = seconds;
    g.clock = 3.0f;
    record(state, [&](Screen& s) { zorv_vector::ui::draw_screen(s.canvas, g, s.fonts); });
}

void BM_BootScreen(benchmark::State& state) { phase_screen(state, Game::silent(), Phase::Boot, 1.0f); }
BENCHMARK(BM_BootScreen)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

void BM_TitleScreen(benchmark::State& state) { phase_screen(state, Game::silent(), Phase::Title, 2.0f); }
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

void BM_GagBrandCard(benchmark::State& state) { phase_screen(state, Game::silent(), Phase::Gag, 3.0f); }
BENCHMARK(BM_GagBrandCard)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

void BM_SettingsScreen(benchmark::State& state) { phase_screen(state, Game::silent(), Phase::Settings, 1.0f); }
BENCHMARK(BM_SettingsScreen)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

void BM_CharacterSelect(benchmark::State& state) {
    phase_screen(state, Game::silent(), Phase::CharacterSelect, 1.0f);
}
BENCHMARK(BM_CharacterSelect)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

// Four cards, each with a live thumbnail of scenery and terrain.
void BM_WorldSelect(benchmark::State& state) { phase_screen(state, Game::silent(), Phase::WorldSelect, 1.0f); }
BENCHMARK(BM_WorldSelect)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

void BM_LobbyFourSeats(benchmark::State& state) {
    Game g = Game::silent();
    for (std::size_t i = 0; i < 4; ++i) {
        g.app.lobby.slots.push_back({zorv_core::lobby::Control::human(i), std::nullopt, 2 * i, i % 2 == 0});
    }
    phase_screen(state, std::move(g), Phase::Lobby, 1.0f);
}
BENCHMARK(BM_LobbyFourSeats)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

void BM_TalkInArcadeRun(benchmark::State& state) {
    Game g = Game::silent();
    g.app.mode = zorv_core::flow::Mode::Arcade;
    g.app.arcade_kind = CharacterKind::Dusko;
    g.app.talk = zorv_core::flow::Talk{{"The whole island? Fine. Try to keep up!"}, CharacterKind::Dusko, 0.5f};
    phase_screen(state, std::move(g), Phase::Talk, 0.5f);
}
BENCHMARK(BM_TalkInArcadeRun)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

// A lesson panel with its key hints and the speed bar.
void BM_TutorialLesson(benchmark::State& state) {
    Game g = Game::silent();
    g.app.mode = zorv_core::flow::Mode::HowToPlay;
    g.app.practice.emplace(CharacterKind::Dusko, 48.0f);
    g.app.practice->tutorial = zorv_core::tutorial::Tutorial::at(zorv_core::tutorial::lesson::WALL_RUN.id);
    phase_screen(state, std::move(g), Phase::Tutorial, 1.0f);
}
BENCHMARK(BM_TutorialLesson)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

void BM_EndingTyped(benchmark::State& state) {
    Game g = Game::silent();
    g.app.player_kind = CharacterKind::Gravok;
    phase_screen(state, std::move(g), Phase::Ending, 3.0f);
}
BENCHMARK(BM_EndingTyped)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

void BM_CreditsWithLogo(benchmark::State& state) { phase_screen(state, Game::silent(), Phase::Credits, 4.0f); }
BENCHMARK(BM_CreditsWithLogo)->Unit(benchmark::kMicrosecond)->Iterations(ITERATIONS);

}  // namespace

BENCHMARK_MAIN();
