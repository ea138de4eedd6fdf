/*
 * Times game steps and, when given a canvas, drawing, over FRAMES frames of a two-computer
 * spectated match on the largest world map. Each frame first restores the fighters so the match
 * keeps going, and forces beams, a super cut or teleports at fixed points of a 150-frame cycle. It
 * then times one tick, optionally strips one kind of content, and counts what the frame held.
 * Last, it times recording and flushing the draw into a bucket chosen by game state. Measurement
 * gathers totals, worst times and each draw time, from which averages, percentiles, a budget check
 * and a text report follow.
 */
#include "zorv_vector/scenes/stress.hpp"

#include <algorithm>
#include <compare>
#include <limits>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/number_text.hpp"
#include "scalars/stop.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_core/world/levels.hpp"
#include "zorv_vector/render/fighter_view.hpp"
#include "zorv_vector/render/frame.hpp"
#include "zorv_vector/scenes.hpp"

namespace zorv_vector::scenes::stress {

namespace {

using Clock = std::chrono::steady_clock;
using zorv_core::flow::Phase;
using zorv_core::fight::fighter::Fighter;

// The forced events of each cycle of frames.
constexpr std::size_t CYCLE = 150;
// Frame offsets within each cycle: beams at 0, 150, 300…; a super at 70, 220…; teleports at 130,
// 280….
constexpr std::size_t BEAMS_AT = 0;
constexpr std::size_t SUPER_AT = 70;
constexpr std::size_t TELEPORT_AT = 130;

double ms(Duration d) { return static_cast<double>(d.count()) / 1.0e6; }

// total / max(count, 1), in milliseconds.
double average_ms(Duration total, std::uint64_t count) {
  // A zero count divides by one, so an empty bucket with a zero total reads 0 rather than NaN.
  return ms(total) / static_cast<double>(std::max<std::uint64_t>(count, 1));
}

std::string fixed(double value) { return scalars::number_text::format_fixed(value, 3); }

// For example, "1.250 ms over 40".
std::string bucket_text(const Bucket& b) {
  return fixed(average_ms(b.total, b.frames)) + " ms over " + std::to_string(b.frames);
}

Duration since(Clock::time_point start) { return std::chrono::duration_cast<Duration>(Clock::now() - start); }

// Full life, energy of at least 50 and the super aura for everyone; the
// second fighter takes no damage, so the fight never ends.
void keep_fighting(Game& game) {
  for (Fighter& f : game.fighters) {
    // hp goes back to the roster value every frame, before events and the tick.
    f.hp = zorv_core::roster::row(f.kind).hp;
    f.energy = scalars::max(f.energy, 50.0f);
    f.super_time = scalars::max(f.super_time, 1.0f);
  }
  Fighter& b = second(game);
  b.star = scalars::max(b.star, 1.0f);
}

// The forced event of frame e of a cycle; true when a super cut started.
bool force_events(Game& game, std::size_t e) {
  switch (e % CYCLE) {
    case BEAMS_AT:
      face_off(game, 560.0f);
      clash_beams(game);
      return false;
    case SUPER_AT: {
      // Stuns, crash, grabs and holds are cleared on both fighters, and the first gets full
      // energy, before try_super_cut is called.
      face_off(game, 110.0f);
      for (Fighter& f : game.fighters) {
        f.hit_stun = 0.0f;
        f.guard_stun = 0.0f;
        f.crash = 0.0f;
        f.grab.reset();
        f.held.reset();
      }
      first(game).energy = 100.0f;
      // A cut already running blocks a new try, so only newly started cuts count.
      return !game.super_cut && game.try_super_cut(0);
    }
    case TELEPORT_AT:
      first(game).teleport = 0.3f;
      second(game).teleport = 0.3f;
      return false;
    default:
      return false;
  }
}

// Runs after the tick and before counting and drawing, so the removed content is neither counted
// nor drawn that frame.
void strip_frame(Game& game, Strip strip) {
  switch (strip) {
    case Strip::None: break;
    case Strip::Effects: game.effects.clear(); break;
    case Strip::Projectiles:
      game.projectiles.clear();
      game.clashes.clear();
      break;
    case Strip::Auras:
      for (Fighter& f : game.fighters) f.aura = 0.0f;
      break;
  }
}

void count_frame(Measurement& m, const Game& game) {
  if (!game.clashes.empty()) ++m.clash_frames;
  if (game.super_cut) ++m.super_cut_frames;
  if (!game.projectiles.empty()) ++m.projectile_frames;
  // Aura frames are judged by super_time, so Strip::Auras, which zeroes aura only, does not change
  // this count.
  const bool aura = std::any_of(game.fighters.begin(), game.fighters.end(),
                                [](const Fighter& f) { return f.super_time > 0.0f; });
  if (aura) ++m.aura_frames;
  m.peak_effects = std::max<std::uint64_t>(m.peak_effects, game.effects.size());
}

// Used only for warm-up frames, which are neither timed nor counted.
void draw_frame(Game& game, vellum::GlCanvas& canvas) {
  render::draw(game, canvas);
  (void)canvas.flush();
}

}  // namespace

// ---- Measurement ----

Duration add(Duration a, Duration b) {
  Duration::rep sum = 0;
  // Stops the program on overflow of the count type instead of letting the sum wrap.
  if (__builtin_add_overflow(a.count(), b.count(), &sum)) scalars::stop("overflow when adding durations");
  return Duration{sum};
}

void Measurement::add_step(Duration step) {
  step_total = add(step_total, step);
  step_worst = std::max(step_worst, step);
}

void Measurement::add_draw(Duration recording, Duration draw, Bucket& bucket) {
  recording_total = add(recording_total, recording);
  recording_worst = std::max(recording_worst, recording);
  bucket.total = add(bucket.total, draw);
  ++bucket.frames;
  // draw spans recording plus flush, as both are timed from the same start.
  draw_total = add(draw_total, draw);
  draw_worst = std::max(draw_worst, draw);
  draw_times.push_back(draw);
}

double Measurement::step_average_ms() const { return average_ms(step_total, frames); }

double Measurement::draw_average_ms() const { return average_ms(draw_total, frames); }

double Measurement::draw_percentile_ms(double p) const {
  if (draw_times.empty()) return 0.0;
  // Sorts a copy, so draw_times keeps frame order and each call sorts again.
  std::vector<Duration> sorted = draw_times;
  std::stable_sort(sorted.begin(), sorted.end());
  const double at = p * static_cast<double>(sorted.size());
  // The index is p × size, made a size_t by saturate and clamped to the last entry. With 20 times,
  // p 0.95 gives index 19 and p 0.5 gives index 10, the upper of the two middle values.
  const auto index = std::min(scalars::saturate<std::size_t>(at), sorted.size() - 1);
  return ms(sorted[index]);
}

double Measurement::draw_median_ms() const { return draw_percentile_ms(0.5); }

bool Measurement::within_budget() const {
  // Both the step and the draw averages must be within their budgets.
  return step_average_ms() <= STEP_BUDGET_MS && draw_average_ms() <= DRAW_BUDGET_MS;
}

std::string Measurement::report(std::string_view label) const {
  std::string out;
  out += std::string(label) + ": " + std::to_string(frames) + " frames, step avg " + fixed(step_average_ms()) +
         " ms worst " + fixed(ms(step_worst)) + " ms, draw avg " + fixed(draw_average_ms()) + " ms median " +
         fixed(draw_median_ms()) + " ms p95 " + fixed(draw_percentile_ms(0.95)) + " ms worst " +
         fixed(ms(draw_worst)) + " ms\n";
  out += "    draw by state: super cut " + bucket_text(super_cut) + ", plain fight " + bucket_text(plain_fight) +
         ", other " + bucket_text(other) + "\n";
  out += "    recording before flush: avg " + fixed(average_ms(recording_total, frames)) + " ms worst " +
         fixed(ms(recording_worst)) + " ms";
  return out;
}

// ---- The run ----

zorv_core::world::AreaRef largest_area() {
  zorv_core::world::AreaRef best{0, 0};
  bool found = false;
  float best_size = 0.0f;
  for (std::size_t w = 0; w < zorv_core::world::WORLDS.size(); ++w) {
    for (std::size_t a = 0; a < zorv_core::world::WORLDS[w].areas.size(); ++a) {
      const auto& def = zorv_core::world::WORLDS[w].areas[a];
      if (def.kind != zorv_core::world::AreaKind::World) continue;
      const auto level = zorv_core::world::build_level(def, game::TILE);
      const float size = level.size.x * level.size.y;
      // Areas are ranked by width × height. Ties go to the later area, since an equal size
      // compares as 0 and is accepted. With no World area, {0, 0} is returned.
      if (!found || std::strong_order(size, best_size) >= 0) {
        best = {w, a};
        best_size = size;
        found = true;
      }
    }
  }
  return best;
}

Game stress_game() {
  Game game = Game::silent();
  const auto area = largest_area();
  // Packs the area as world * 4 + area, which start_spectating splits back.
  start_spectating(game, area.world * 4 + area.area);
  // Stops the program unless the spectated match is in the Fighting phase after start.
  if (game.app.phase != Phase::Fighting) {
    scalars::stop("vector/src/scenes/stress: the stress match is not fighting after its start");
  }
  return game;
}

Measurement measure(vellum::GlCanvas* canvas, Strip strip) {
  Game game = stress_game();
  // Two ticks run before any warm-up drawing or timing.
  run_frames(game, 2);
  if (canvas) {
    for (std::size_t i = 0; i < WARM_UP_FRAMES; ++i) draw_frame(game, *canvas);
  }

  Measurement m;
  m.draw_times.reserve(FRAMES);
  for (std::size_t e = 0; e < FRAMES; ++e) {
    keep_fighting(game);
    if (force_events(game, e)) ++m.supers_started;

    const auto step_start = Clock::now();
    game.tick(zorv_core::app::STEP);
    // The step time covers game.tick alone, not the fighter_view report that follows.
    m.add_step(since(step_start));
    render::fighter_view::observe(game.fighters, game.clock);

    strip_frame(game, strip);
    count_frame(m, game);

    if (canvas) {
      // The bucket follows the state after this frame's tick: super cut first, then plain
      // fighting, then anything else.
      Bucket& bucket = game.super_cut                       ? m.super_cut
                       : game.app.phase == Phase::Fighting ? m.plain_fight
                                                           : m.other;
      const auto draw_start = Clock::now();
      render::draw(game, *canvas);
      // Recording is the time before flush. The draw time passed next also includes the flush.
      const Duration recording = since(draw_start);
      (void)canvas->flush();
      m.add_draw(recording, since(draw_start), bucket);
    }
    ++m.frames;
  }
  return m;
}

}  // namespace zorv_vector::scenes::stress
