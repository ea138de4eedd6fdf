// One frame of each screen of the match phases, of the ladder's close and of
// How to Play, through the menu frame's dispatch as the shell calls it each
// presented frame, over a fixed picture: talk, pause, results with two and
// four cards, the verdict, the continue countdown, the ending, the credits,
// and the tutorial teaching, reading and paused. Each reports its
// allocations per frame once warmed up.
#include <benchmark/benchmark.h>

#include <functional>

#include "allocation_count.hpp"
#include "zorv_core/app.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/menu.hpp"

namespace {

using zorv_core::app::App;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_pixel_bench::AllocationCount;

constexpr float STEP = 1.0f / 60.0f;

void set_up_arcade(App& app) {
  app.mode = Mode::Arcade;
  app.arcade_kind = CharacterKind::Kestri;
  app.player_kind = CharacterKind::Kestri;
  app.arcade_start = 3;
  app.arcade_stage = 4;
}

// Draws the App's screen once per iteration after a second of warm-up
// frames; `advance` moves the App's clocks by a step.
void frames(benchmark::State& state, App& app, const std::function<void(App&)>& advance = {}) {
  zorv_pixel::art::sheet::use_sheets(false);
  const zorv_pixel::view::View view{zorv_pixel::renderer::SpriteRenderer(zorv_pixel::sprite::SpriteSheet{}),
                                    zorv_pixel::renderer::SpriteRenderer(zorv_pixel::sprite::SpriteSheet{}),
                                    {}};
  zorv_pixel::renderer::Canvas canvas(320, 176);
  float t = 0.0f;
  const auto one = [&] {
    canvas.fill({70, 90, 120, 255});
    zorv_pixel::menu::draw(canvas, app, view, t);
    t += STEP;
    if (advance) advance(app);
  };
  for (int i = 0; i < 60; ++i) one();
  AllocationCount count(state);
  for (auto _ : state) {
    one();
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}

void ScreenTalk(benchmark::State& state) {
  App app = App::silent();
  set_up_arcade(app);
  app.phase = Phase::Talk;
  app.talk = zorv_core::flow::Talk{
      {"Welcome to the Sky Tower! Five matches down and the wind is only getting stronger up here."},
      CharacterKind::Umbrak,
      0.0f};
  // The line types out and starts over every three seconds.
  frames(state, app, [](App& a) { a.talk->time = a.talk->time > 3.0f ? 0.0f : a.talk->time + STEP; });
}
BENCHMARK(ScreenTalk)->Unit(benchmark::kMicrosecond);

void ScreenPaused(benchmark::State& state) {
  App app = App::silent();
  app.phase = Phase::Paused;
  app.menu_row = 1;
  frames(state, app);
}
BENCHMARK(ScreenPaused)->Unit(benchmark::kMicrosecond);

void ScreenResults(benchmark::State& state) {
  App app = App::silent();
  app.phase = Phase::Results;
  app.match_clock = 83.5f;
  app.last_hp = {131.0f, 0.0f, 40.0f, 212.0f};
  if (state.range(0) == 4) {
    app.mode = Mode::LocalParty;
    app.party.count = 4;
  } else {
    set_up_arcade(app);
  }
  frames(state, app);
}
BENCHMARK(ScreenResults)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void ScreenVerdict(benchmark::State& state) {
  App app = App::silent();
  app.phase = Phase::Verdict;
  app.mode = Mode::LocalParty;
  app.party.count = 2;
  app.winner = 1;
  frames(state, app);
}
BENCHMARK(ScreenVerdict)->Unit(benchmark::kMicrosecond);

void ScreenContinue(benchmark::State& state) {
  App app = App::silent();
  set_up_arcade(app);
  app.phase = Phase::Continue;
  frames(state, app, [](App& a) { a.phase_time = a.phase_time > 10.5f ? 0.0f : a.phase_time + STEP; });
}
BENCHMARK(ScreenContinue)->Unit(benchmark::kMicrosecond);

void ScreenEnding(benchmark::State& state) {
  App app = App::silent();
  set_up_arcade(app);
  app.phase = Phase::Ending;
  frames(state, app, [](App& a) { a.phase_time = a.phase_time > 3.0f ? 0.0f : a.phase_time + STEP; });
}
BENCHMARK(ScreenEnding)->Unit(benchmark::kMicrosecond);

void ScreenCredits(benchmark::State& state) {
  App app = App::silent();
  app.phase = Phase::Credits;
  app.phase_time = 6.0f;
  frames(state, app, [](App& a) { a.phase_time = a.phase_time > 14.0f ? 6.0f : a.phase_time + STEP; });
}
BENCHMARK(ScreenCredits)->Unit(benchmark::kMicrosecond);

// The tutorial with a practice in a lesson (1 Run with its speed bar, 12
// Combo with the dummy), on its reading card (20), and paused.
void ScreenTutorial(benchmark::State& state) {
  App app = App::silent();
  app.mode = Mode::HowToPlay;
  app.phase = Phase::Tutorial;
  const auto lesson = static_cast<std::size_t>(state.range(0));
  app.practice.emplace(CharacterKind::Dusko, 1.0f);
  app.practice->tutorial = zorv_core::tutorial::Tutorial::at(lesson == 99 ? 12 : lesson);
  app.tutorial_menu = lesson == 99;
  frames(state, app, [](App& a) { a.practice->step({}, false, STEP); });
}
BENCHMARK(ScreenTutorial)->Arg(1)->Arg(12)->Arg(20)->Arg(99)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
