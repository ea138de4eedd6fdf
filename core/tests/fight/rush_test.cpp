/*
 * Tests the button-mash clash Rush<4> between two fighters of a fixture arena. It covers who wins
 * on press counts, what finish does to the winner, the loser, the feedback and the events, how
 * engage lines the pair up, and how often sparks emits effects. duel() always puts the rusher at
 * index 0 in column 8 and the foe at index 1 in column 4, and each case builds a fresh arena so
 * nothing carries over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <variant>

#include "support/fighter_fixture.hpp"
#include "zorv_core/fight/rush.hpp"

namespace {

using fixture::Arena;
using zorv_core::fight::combat::Feedback;
using zorv_core::fight::combat::ScreenFlash;
using zorv_core::fight::event::CentredSound;
using zorv_core::fight::event::Sound;
using zorv_core::fight::event::tag;
using zorv_core::fight::fighter::Fighter;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;
using Rush = zorv_core::fight::rush::Rush<4>;

// Tile size in pixels, used to turn columns into x positions.
constexpr float T = 48.0f;

// Fighter 0 (the rusher) at column 8 and fighter 1 at column 4.
Arena duel() {
  Arena a(fixture::room());
  a.place(CharacterKind::Dusko, 8, 7);
  a.place(CharacterKind::Kestri, 4, 7);
  return a;
}

TEST(Rush, MorePressesWinAndATieGoesToTheRusher) {
  struct Case {
    std::uint32_t rusher;
    std::uint32_t foe;
    std::size_t winner;
  };
  // Ties, 0:0 included, go to index 0; the foe wins only with strictly more presses.
  const Case cases[] = {{0, 0, 0}, {7, 7, 0}, {8, 7, 0}, {6, 7, 1}};
  for (const Case& c : cases) {
    Arena a = duel();
    Rush r = Rush::begin(0, 1);
    r.presses[0] = c.rusher;
    r.presses[1] = c.foe;
    EXPECT_EQ(r.winner(), c.winner) << c.rusher << ":" << c.foe;
    const std::size_t loser = 1 - c.winner;
    a.fighters[loser].grace = 1.0f;  // cleared before the blow
    Feedback fb;
    r.finish(a.fighters, a.events, fb);
    const Fighter& l = a.fighters[loser];
    const Fighter& w = a.fighters[c.winner];
    // Strictly below the roster's starting hp for that kind, despite the grace set above.
    EXPECT_LT(l.hp, zorv_core::roster::row(l.kind).hp);
    EXPECT_EQ(l.rival, c.winner);
    // Thrown away from the winner.
    EXPECT_EQ(l.mover.vel.x > 0.0f, l.mover.pos.x >= w.mover.pos.x);
    EXPECT_EQ(w.heat, 0.3f);
    EXPECT_EQ(w.pursue_window, 0.9f);
    // The same flash, punch and three events whoever wins.
    EXPECT_EQ(fb.flash, (ScreenFlash{0.6f, 0.3f}));
    EXPECT_EQ(fb.punch, 20.0f);
    ASSERT_EQ(a.events.size(), 3u);
    EXPECT_EQ(std::get<Sound>(a.events.events[2]).id, 33);
  }

  // A running star still shrugs off the final blow.
  Arena a = duel();
  // A star on the loser blocks the damage, so hp stays at its starting 230.
  a.fighters[1].star = 2.0f;
  Feedback fb;
  Rush::begin(0, 1).finish(a.fighters, a.events, fb);
  EXPECT_EQ(a.fighters[1].hp, 230.0f);
}

TEST(Rush, EngagePlacesTheDuellistsFaceToFaceWhenThereIsRoom) {
  Arena a = duel();
  // A non-zero velocity shows that engage zeroes it.
  a.fighters[0].mover.vel = {300.0f, -100.0f};
  Rush::begin(0, 1).engage(a.fighters, a.level, a.events);
  const Fighter& left = a.fighters[1];  // the foe stands further left
  const Fighter& right = a.fighters[0];
  // The midpoint of the two column centres: (4.5 + 8.5) / 2 * 48 = 312.
  const float mid = (4.5f * T + 8.5f * T) / 2.0f;
  // Each fighter sits a third of a tile plus both half widths from the midpoint, one on each side.
  const float gap = T * 0.33333334f + left.mover.half_w + right.mover.half_w;
  EXPECT_FLOAT_EQ(left.mover.pos.x, mid - gap);
  EXPECT_FLOAT_EQ(right.mover.pos.x, mid + gap);
  EXPECT_TRUE(left.facing_right);
  EXPECT_FALSE(right.facing_right);
  EXPECT_EQ(right.mover.vel, (zorv_core::fight::fighter::Vec{0.0f, 0.0f}));
  EXPECT_EQ(right.mover.state, MoveState::Air);
  ASSERT_EQ(a.events.size(), 1u);
  EXPECT_EQ(std::get<CentredSound>(a.events.events[0]).id, 32);

  // Against the wall there is no room on the left: nobody moves, but they
  // still turn to face each other.
  Arena b = duel();
  // The pair sits just right of the left wall, 0.1 tile apart, with no room to spread out to the
  // left.
  b.fighters[0].mover.pos.x = 1.6f * T;
  b.fighters[1].mover.pos.x = 1.5f * T;
  b.fighters[0].facing_right = true;
  b.fighters[1].facing_right = false;
  const auto before0 = b.fighters[0].mover.pos;
  const auto before1 = b.fighters[1].mover.pos;
  Rush::begin(0, 1).engage(b.fighters, b.level, b.events);
  EXPECT_EQ(b.fighters[0].mover.pos, before0);
  EXPECT_EQ(b.fighters[1].mover.pos, before1);
  // Fighter 0 is right of fighter 1, so it turns left and fighter 1 turns right.
  EXPECT_FALSE(b.fighters[0].facing_right);
  EXPECT_TRUE(b.fighters[1].facing_right);
}

TEST(Rush, SparksFlyEveryTwentiethOfASecondFromTheFirstStep) {
  Arena a = duel();
  Rush r = Rush::begin(0, 1);
  std::uint32_t state = 99;
  int pairs = 0;
  for (int step = 0; step < 60; ++step) {
    // Each call advances by 1/60; a true return means two events were pushed.
    const bool thrown = r.sparks(a.fighters, state, a.events, 1.0f / 60.0f);
    if (step == 0) {
      // The first step emits at once instead of waiting for the first 1/20.
      EXPECT_TRUE(thrown);
    }
    pairs += thrown ? 1 : 0;
  }
  EXPECT_EQ(pairs, 20);  // every third step of 1/60 s
  EXPECT_EQ(a.events.size(), 40u);
  EXPECT_EQ(tag(a.events.events[0]), 3);
  // Each pair is a tag 3 event followed by a tag 2 event.
  EXPECT_EQ(tag(a.events.events[1]), 2);

  // Three draws per pair; a state of 0 stays 0 and gives the slowest spark.
  Rush z = Rush::begin(0, 1);
  std::uint32_t zero = 0;
  a.events.clear();
  ASSERT_TRUE(z.sparks(a.fighters, zero, a.events, 1.0f / 60.0f));
  EXPECT_EQ(zero, 0u);
  const auto& spark = std::get<zorv_core::fight::event::cue::Spark>(std::get<0>(a.events.events[0]));
  // The slowest spark moves at 4.1666665 * 48 = 200 along x.
  EXPECT_FLOAT_EQ(spark.velocity.x, 4.1666665f * T);
  const auto& slash = std::get<zorv_core::fight::event::cue::Slash>(std::get<0>(a.events.events[1]));
  // A zero draw gives the slash angle -0.6.
  EXPECT_FLOAT_EQ(slash.angle, -0.6f);
}

}  // namespace
