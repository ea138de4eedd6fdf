#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/world.hpp"
#include "zorv_vector/game.hpp"

// The frame time of the vector style under a busy fight: a watched match of
// two computers in the largest world area, 600 frames with beams, super cuts
// and teleports forced at fixed intervals. The match step is timed, and with
// a canvas the frame's drawing and flush; the report gives averages,
// percentiles and worst cases against the budget.
namespace zorv_vector::scenes::stress {

using Duration = std::chrono::nanoseconds;
using game::Game;

inline constexpr std::size_t FRAMES = 600;
inline constexpr std::size_t WARM_UP_FRAMES = 8;
// The budget, as averages: milliseconds per match step and per drawn frame.
inline constexpr double STEP_BUDGET_MS = 2.0;
inline constexpr double DRAW_BUDGET_MS = 8.0;

// What a frame leaves out after its step, to see what each part costs.
enum class Strip : std::uint8_t {
  None = 0,         // everything
  Effects = 1,      // the effects emptied
  Projectiles = 2,  // the projectiles and clashes emptied
  Auras = 3,        // every fighter's aura level at 0
};

// A sum of durations with its frame count.
struct Bucket {
  Duration total{};
  std::uint32_t frames = 0;
};

struct Measurement {
  std::vector<Duration> draw_times;  // every drawn frame's, in frame order
  Duration step_total{};
  Duration step_worst{};
  Duration draw_total{};  // drawing and flush
  Duration draw_worst{};
  Duration recording_total{};  // drawing alone, before the flush
  Duration recording_worst{};
  Bucket super_cut;    // frames drawn while a super cut ran
  Bucket plain_fight;  // frames drawn in Fighting
  Bucket other;
  std::uint64_t frames = 0;
  std::uint64_t clash_frames = 0;
  std::uint64_t super_cut_frames = 0;
  std::uint64_t supers_started = 0;
  std::uint64_t projectile_frames = 0;
  std::uint64_t aura_frames = 0;  // some fighter's super aura ran
  std::uint64_t peak_effects = 0;

  double step_average_ms() const;
  double draw_average_ms() const;
  // The drawn frame at share p of the sorted draw times; 0 without any.
  double draw_percentile_ms(double p) const;
  double draw_median_ms() const;
  bool within_budget() const;
  // The report: frames, step and draw figures, draw by state, recording.
  std::string report(std::string_view label) const;

  // Adds a step's time.
  void add_step(Duration step);
  // Adds a drawn frame's recording and whole draw time to the bucket.
  void add_draw(Duration recording, Duration draw, Bucket& bucket);
};

// The largest world area by level width times height, the later one on a
// tie.
zorv_core::world::AreaRef largest_area();

// A watched party of Dusko and Turbo Mecha Kestri fighting in the largest
// world area, 88 ticks in.
Game stress_game();

// The measurement of the busy fight; `canvas` may be none, so that only the
// steps are timed.
Measurement measure(vellum::GlCanvas* canvas, Strip strip);

// The sum of two durations; an overflow stops the program.
Duration add(Duration a, Duration b);

}  // namespace zorv_vector::scenes::stress
