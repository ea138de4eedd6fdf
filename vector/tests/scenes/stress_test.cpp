// The stress benchmark: its figures, its report and its run.

#include "zorv_vector/scenes/stress.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "support/picture.hpp"
#include "zorv_core/world.hpp"
#include "zorv_core/world/levels.hpp"

namespace {

namespace stress = zorv_vector::scenes::stress;
using stress::Duration;
using stress::Measurement;
using stress::Strip;
using namespace std::chrono_literals;

// Builds a Measurement from draw times alone. Each draw records half its time as recording, goes
// to the plain-fight bucket and adds one frame.
Measurement drawn(std::initializer_list<Duration> draws) {
  Measurement m;
  for (const Duration d : draws) {
    m.add_draw(d / 2, d, m.plain_fight);
    ++m.frames;
  }
  return m;
}

// The times are sorted for percentiles but stored in draw order. With three times, p 0.95 lands on
// index 2 (0.95 × 3 = 2.85 rounded down). With four, the median takes index 2, the upper of the
// middle pair. Negative and NaN p give the smallest time, p above 1 gives the largest, and no
// draws give 0.
TEST(StressFigures, PercentilesPickFromTheSortedDrawTimes) {
  const Measurement m = drawn({3ms, 1ms, 2ms});
  EXPECT_DOUBLE_EQ(m.draw_median_ms(), 2.0);  // index 1
  EXPECT_DOUBLE_EQ(m.draw_percentile_ms(0.95), 3.0);  // index 2
  EXPECT_DOUBLE_EQ(m.draw_percentile_ms(0.0), 1.0);
  EXPECT_DOUBLE_EQ(m.draw_percentile_ms(-1.0), 1.0);
  EXPECT_DOUBLE_EQ(m.draw_percentile_ms(7.0), 3.0);
  EXPECT_DOUBLE_EQ(m.draw_percentile_ms(std::numeric_limits<double>::quiet_NaN()), 1.0);
  // The draw order is kept.
  EXPECT_EQ(m.draw_times, (std::vector<Duration>{3ms, 1ms, 2ms}));

  const Measurement even = drawn({4ms, 1ms, 3ms, 2ms});
  EXPECT_DOUBLE_EQ(even.draw_median_ms(), 3.0);  // index 2 of four

  const Measurement none;
  EXPECT_DOUBLE_EQ(none.draw_median_ms(), 0.0);
  EXPECT_DOUBLE_EQ(none.draw_percentile_ms(0.95), 0.0);
}

// Averages divide by frames, or by one while frames is 0, so a lone 3 ms step reads 3 ms and is
// over budget. Four steps of 5, 1, 1 and 1 ms average 2 ms and pass despite the 5 ms worst. Two 8
// ms draws pass, while 9 ms and 8 ms fail.
TEST(StressFigures, AveragesDivideByAtLeastOneFrameAndMeetTheBudget) {
  Measurement m;
  EXPECT_DOUBLE_EQ(m.step_average_ms(), 0.0);
  m.add_step(3ms);  // no frame counted yet: divided by one
  EXPECT_DOUBLE_EQ(m.step_average_ms(), 3.0);
  EXPECT_FALSE(m.within_budget());

  // Steps alone, without a canvas: only the step average decides.
  Measurement steps;
  for (int i = 0; i < 4; ++i) {
    steps.add_step(i == 0 ? 5ms : 1ms);
    ++steps.frames;
  }
  EXPECT_DOUBLE_EQ(steps.step_average_ms(), 2.0);
  EXPECT_EQ(steps.step_worst, 5ms);
  EXPECT_TRUE(steps.within_budget());

  Measurement slow = drawn({9ms, 8ms});
  EXPECT_FALSE(slow.within_budget());
  Measurement fast = drawn({8ms, 8ms});
  EXPECT_TRUE(fast.within_budget());
}

// add ends the process with this message rather than returning a sum beyond Duration::max.
TEST(StressFiguresDeathTest, AddingDurationsThatOverflowStops) {
  EXPECT_EQ(stress::add(2ms, 3ms), 5ms);
  EXPECT_DEATH(stress::add(Duration::max(), 1ns), "overflow when adding durations");
}

TEST(StressReport, ReadsAsItsTemplate) {
  Measurement m;
  m.frames = 4;
  m.add_step(1500us);
  m.add_step(500us);
  m.add_step(2500us);
  m.add_step(1500us);
  m.add_draw(1ms, 6ms, m.super_cut);
  m.add_draw(2ms, 4ms, m.plain_fight);
  m.add_draw(1ms, 5ms, m.plain_fight);
  m.add_draw(3ms, 9ms, m.plain_fight);
  // Worked figures: the step average is (1.5 + 0.5 + 2.5 + 1.5) / 4 = 1.5 ms. The draw average is
  // (6 + 4 + 5 + 9) / 4 = 6 ms, the median is index 2 of the sorted 4, 5, 6, 9, which is 6 ms, and
  // p95 is index 3, which is 9 ms. Plain fight is 18 / 3 = 6 ms. Recording is 7 / 4 = 1.75 ms with
  // a worst of 3 ms.
  EXPECT_EQ(m.report("canvas, strip 0"),
            "canvas, strip 0: 4 frames, step avg 1.500 ms worst 2.500 ms, draw avg 6.000 ms median 6.000 ms "
            "p95 9.000 ms worst 9.000 ms\n"
            "    draw by state: super cut 6.000 ms over 1, plain fight 6.000 ms over 3, other 0.000 ms over 0\n"
            "    recording before flush: avg 1.750 ms worst 3.000 ms");

  // An empty Measurement reports zeros everywhere, with no division by zero frames.
  EXPECT_EQ(Measurement{}.report("empty"),
            "empty: 0 frames, step avg 0.000 ms worst 0.000 ms, draw avg 0.000 ms median 0.000 ms p95 0.000 ms "
            "worst 0.000 ms\n"
            "    draw by state: super cut 0.000 ms over 0, plain fight 0.000 ms over 0, other 0.000 ms over 0\n"
            "    recording before flush: avg 0.000 ms worst 0.000 ms");
}

TEST(StressRun, FightsInTheLargestWorldArea) {
  // largest_area must be a World area whose level, built with 48 px tiles, has the greatest width
  // × height of all World areas. Ties are allowed.
  const auto largest = stress::largest_area();
  const auto& def = zorv_core::world::area(largest);
  EXPECT_EQ(def.kind, zorv_core::world::AreaKind::World);
  const auto size = zorv_core::world::build_level(def, 48.0f).size;
  for (const auto& world : zorv_core::world::WORLDS) {
    for (const auto& other : world.areas) {
      if (other.kind != zorv_core::world::AreaKind::World) continue;
      const auto s = zorv_core::world::build_level(other, 48.0f).size;
      EXPECT_LE(s.x * s.y, size.x * size.y) << other.name;
    }
  }

  const auto game = stress::stress_game();
  EXPECT_EQ(game.app.phase, zorv_core::flow::Phase::Fighting);
  EXPECT_EQ(game.app.area, largest);
  EXPECT_TRUE(game.app.spectating());
}

// With no canvas nothing is drawn and only steps are timed. aura_frames equals FRAMES for every
// strip, Auras included. Strip::Effects leaves the effect peak at 0, and Strip::Projectiles leaves
// the projectile and clash frames at 0. The forced events start between one and four supers on
// every strip.
TEST(StressRun, WithoutACanvasTimesStepsAndCountsTheForcedEvents) {
  for (const Strip strip : {Strip::None, Strip::Effects, Strip::Projectiles, Strip::Auras}) {
    const Measurement m = stress::measure(nullptr, strip);
    const int s = static_cast<int>(strip);
    EXPECT_EQ(m.frames, stress::FRAMES) << s;
    EXPECT_TRUE(m.draw_times.empty()) << s;
    EXPECT_EQ(m.draw_total, Duration{}) << s;
    EXPECT_GT(m.step_total, Duration{}) << s;
    EXPECT_EQ(m.aura_frames, stress::FRAMES) << s;
    EXPECT_GE(m.supers_started, 1u) << s;
    EXPECT_LE(m.supers_started, 4u) << s;
    EXPECT_GT(m.super_cut_frames, 0u) << s;
    if (strip == Strip::Effects) {
      EXPECT_EQ(m.peak_effects, 0u);
    } else {
      EXPECT_GT(m.peak_effects, 0u) << s;
    }
    if (strip == Strip::Projectiles) {
      EXPECT_EQ(m.projectile_frames, 0u);
      EXPECT_EQ(m.clash_frames, 0u);
    } else {
      EXPECT_GT(m.projectile_frames, 0u) << s;
    }
  }
}

// Each frame is drawn and timed once and falls into exactly one of the three state buckets.
// Recording is part of a draw, so its total and worst never exceed the draw's.
TEST(StressRun, WithACanvasTimesEveryDrawnFrame) {
  NEED_GL(gl);
  auto canvas = (*gl)->canvas(320, 180);
  ASSERT_TRUE(canvas) << canvas.error();
  const Measurement m = stress::measure(&*canvas, Strip::None);
  EXPECT_EQ(m.draw_times.size(), stress::FRAMES);
  EXPECT_EQ(m.super_cut.frames + m.plain_fight.frames + m.other.frames, stress::FRAMES);
  EXPECT_GT(m.super_cut.frames, 0u);
  EXPECT_GE(m.draw_total, m.recording_total);
  EXPECT_GE(m.draw_worst, m.recording_worst);
  EXPECT_GT(m.draw_median_ms(), 0.0);
}

}  // namespace
