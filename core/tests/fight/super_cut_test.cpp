/*
 * Tests the SuperCut sequence: its frame clock, stage table and dim curve, the ready check, what
 * start clears, and the blast that ends it. The clock counts 24 frames per unit of time. advance
 * reports Impact on the beat frames and Finished once time reaches LENGTH, and frame, stage and
 * dim are all derived from the stored time. blast is driven with a xorshift state that the test
 * repeats by hand, so its random draws can be counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "support/fighter_fixture.hpp"
#include "zorv_core/fight/super_cut.hpp"

namespace {

using fixture::Arena;
using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::combat::Feedback;
using zorv_core::fight::combat::ScreenFlash;
using zorv_core::fight::event::CentredSound;
using zorv_core::fight::event::tag;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::Grab;
using zorv_core::fight::fighter::Held;
using zorv_core::fight::super_cut::blast;
using zorv_core::fight::super_cut::Finished;
using zorv_core::fight::super_cut::Impact;
using zorv_core::fight::super_cut::StageFrame;
using zorv_core::fight::super_cut::SuperCut;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;

constexpr float T = 48.0f;

// A cut from fighter 0 to fighter 1 at the given time, with the position left as a default Vec.
SuperCut at(float time) { return SuperCut{0, 1, {}, time}; }

TEST(SuperCut, BeatsComeOnceEachAtFramesFourAndEleven) {
  SuperCut cut = at(0.0f);
  std::vector<std::uint32_t> beats;
  int steps = 0;
  // Steps by 1/60 until Finished, recording the frame at each Impact report.
  for (;;) {
    ++steps;
    const auto report = cut.advance(1.0f / 60.0f);
    if (std::holds_alternative<Impact>(report)) beats.push_back(cut.frame());
    if (const auto* end = std::get_if<Finished>(&report)) {
      EXPECT_EQ(*end, (Finished{0, 1}));
      break;
    }
    // Stops the loop if the cut never finishes.
    ASSERT_LT(steps, 100);
  }
  EXPECT_EQ(beats, (std::vector<std::uint32_t>{4, 11}));
  EXPECT_GE(cut.time, SuperCut::LENGTH);
  // The loop breaks at the first Finished, so the 58th step of 1/60 is the first to reach LENGTH.
  EXPECT_EQ(steps, 58);
}

TEST(SuperCut, StagesAndDimFollowTheFrameTable) {
  // Stage 0 covers frames 0-3, stage 1 frames 4-8, stage 2 frames 9-10 and stage 3 frames 11-15,
  // each counting frames from its own start; stage 4 is frame 16, and stage 5 runs from 17 with a
  // number that stops at 22. dim rises from 0.225 to 0.45, then falls by 0.1125 per frame from
  // frame 20 down to 0.1125.
  struct Case {
    std::uint32_t frame;
    StageFrame stage;
    float dim;
  };
  // The late stages carry the absolute frame number.
  const Case cases[] = {
      {0, {0, 0}, 0.225f},  {3, {0, 3}, 0.45f},   {4, {1, 0}, 0.45f},   {8, {1, 4}, 0.45f},
      {9, {2, 0}, 0.45f},   {10, {2, 1}, 0.45f},  {11, {3, 0}, 0.45f},  {15, {3, 4}, 0.45f},
      {16, {4, 16}, 0.45f}, {17, {5, 17}, 0.45f}, {19, {5, 19}, 0.45f}, {20, {5, 20}, 0.3375f},
      {21, {5, 21}, 0.225f}, {22, {5, 22}, 0.1125f}, {30, {5, 22}, 0.1125f},
  };
  for (const Case& c : cases) {
    // The middle of the frame, clear of the rounding at its edges.
    const SuperCut cut = at((static_cast<float>(c.frame) + 0.5f) / 24.0f);
    EXPECT_EQ(cut.frame(), c.frame);
    EXPECT_EQ(cut.stage(), c.stage) << c.frame;
    EXPECT_FLOAT_EQ(cut.dim(), c.dim) << c.frame;
  }
  // Negative and NaN times both give frame 0.
  EXPECT_EQ(at(-1.0f).frame(), 0u);
  EXPECT_EQ(at(std::nanf("")).frame(), 0u);
}

// Fighter 0 ready for a super against fighter 1, 200 px to its right.
Arena ready_pair() {
  Arena a(fixture::room());
  a.place(CharacterKind::Dusko, 5, 7).energy = 100.0f;
  a.place(CharacterKind::Kestri, 5, 7, false).mover.pos.x += 200.0f;
  return a;
}

TEST(SuperCut, ReadyNeedsFullEnergyAFreeAttackerAndARivalInReach) {
  struct Case {
    const char* what;
    void (*change)(Arena&);
    bool ready;
  };
  // Each row breaks one condition of the ready pair; only the unchanged row stays ready.
  const Case cases[] = {
      {"ready", [](Arena&) {}, true},
      {"99.9 energy", [](Arena& a) { a.fighters[0].energy = 99.9f; }, false},
      {"held", [](Arena& a) { a.fighters[0].held = Held{1, 0}; }, false},
      {"stunned", [](Arena& a) { a.fighters[0].hit_stun = 0.1f; }, false},
      {"crashed", [](Arena& a) { a.fighters[0].crash = 0.1f; }, false},
      {"rival out", [](Arena& a) { a.fighters[1].hp = 0.0f; }, false},
      {"attacker out", [](Arena& a) { a.fighters[0].hp = 0.0f; }, false},
  };
  for (const Case& c : cases) {
    Arena a = ready_pair();
    c.change(a);
    EXPECT_EQ(SuperCut::ready(a.fighters[0], a.fighters[1]), c.ready) << c.what;
  }
  // Exactly 7.0833335 sizes away is still in reach.
  Arena far = ready_pair();
  far.fighters[1].mover.pos = far.fighters[0].mover.pos;
  // 7.0833335 * 48 = 340 px apart is the inclusive edge of reach.
  far.fighters[1].mover.pos.x += 7.0833335f * T;
  EXPECT_TRUE(SuperCut::ready(far.fighters[0], far.fighters[1]));
  far.fighters[1].mover.pos.x += 0.01f;
  EXPECT_FALSE(SuperCut::ready(far.fighters[0], far.fighters[1]));
}

TEST(SuperCut, StartClearsEveryFightersActions) {
  Arena a = ready_pair();
  // A third fighter outside the cut, to show that start clears fighters beyond the pair.
  a.place(CharacterKind::Tamble, 12, 7);
  a.fighters[1].attack = ActiveAttack{0.1f, AttackKind::Jab, false};
  a.fighters[1].charging = true;
  a.fighters[1].charge = 0.7f;
  a.fighters[2].grab = Grab{1, 0.5f, 2};
  a.fighters[1].held = Held{2, 3};
  Feedback fb;
  fb.flash = ScreenFlash{0.5f, 1.0f};
  const SuperCut cut = SuperCut::start(a.fighters, 0, 1, a.events, fb);
  // The cut records both indices, the attacker's position and time 0.
  EXPECT_EQ(cut, (SuperCut{0, 1, a.fighters[0].mover.pos, 0.0f}));
  EXPECT_EQ(a.fighters[0].energy, 0.0f);
  for (const Fighter& f : a.fighters) {
    EXPECT_FALSE(f.attack);
    EXPECT_FALSE(f.grab);
    EXPECT_FALSE(f.held);
    EXPECT_FALSE(f.charging);
    EXPECT_EQ(f.charge, 0.0f);
  }
  // The dimmer flash {0.5, 1.0} is replaced whole by {0.7, 0.16}, so its duration falls as well.
  EXPECT_EQ(fb.flash, (ScreenFlash{0.7f, 0.16f}));
  ASSERT_EQ(a.events.size(), 1u);
  EXPECT_EQ(std::get<CentredSound>(a.events.events[0]).id, 27);

  Feedback bright;
  bright.flash = ScreenFlash{0.9f, 0.5f};
  SuperCut::start(a.fighters, 0, 1, a.events, bright);
  // A flash whose first value, 0.9, is already above 0.7 is left as it was.
  EXPECT_EQ(bright.flash, (ScreenFlash{0.9f, 0.5f}));
}

TEST(SuperCut, TheBlastAlwaysLands) {
  struct Case {
    const char* what;
    bool airborne;
    float dx;  // rival x minus attacker x
    bool facing_right;
    float vx;
    float vy;
  };
  // The launch depends on whether the rival is airborne and which side it is on: grounded rivals
  // go far sideways and slightly up, airborne ones less far sideways and downward. At dx 0.9 the
  // side comes from the attacker's facing, not from dx.
  const Case cases[] = {
      {"grounded, to the right", false, 200.0f, false, 47.916668f * T, -5.4166665f * T},
      {"airborne, to the left", true, -200.0f, true, -31.25f * T, 35.416668f * T},
      {"same x, by facing", false, 0.9f, false, -47.916668f * T, -5.4166665f * T},
  };
  for (const Case& c : cases) {
    Arena a = ready_pair();
    Fighter& rival = a.fighters[1];
    a.fighters[0].facing_right = c.facing_right;
    rival.mover.pos.x = a.fighters[0].mover.pos.x + c.dx;
    if (c.airborne) rival.mover.state = MoveState::Air;
    // Star, grace, guard and a stale rival are all set, and the blast still deals its damage and
    // retargets the rival.
    rival.star = 3.0f;
    rival.grace = 1.0f;
    rival.guarding = true;
    rival.rival = 7;
    const auto p = rival.mover.pos;
    Feedback fb;
    std::uint32_t state = 0;  // a state of 0 stays 0: every ray at its slowest
    blast(a.fighters, 0, 1, state, a.events, fb);
    EXPECT_EQ(state, 0u);
    // 230 starting hp minus the blast's 18.
    EXPECT_FLOAT_EQ(rival.hp, 230.0f - 18.0f) << c.what;
    EXPECT_FLOAT_EQ(rival.mover.vel.x, c.vx) << c.what;
    EXPECT_FLOAT_EQ(rival.mover.vel.y, c.vy) << c.what;
    // At least 0.9 of stun, whatever the defences above.
    EXPECT_GE(rival.hit_stun, 0.9f);
    // The rival's rival becomes the attacker, index 0.
    EXPECT_EQ(rival.rival, 0u);
    EXPECT_EQ(a.fighters[0].pursue_window, 0.9f);
    EXPECT_EQ(fb.flash, (ScreenFlash{0.85f, 0.35f}));
    EXPECT_EQ(fb.punch, 28.0f);
    EXPECT_EQ(fb.hit_stop, 0.06f);
    // Burst, flash, 18 rays of a spark and a streak, the sound.
    ASSERT_EQ(a.events.size(), 39u);
    const auto& spark = std::get<zorv_core::fight::event::cue::Spark>(std::get<0>(a.events.events[2]));
    // The first ray starts at the rival's position from before the blast.
    EXPECT_EQ(spark.point, p);
    // 10.416667 * 48 = 500 is that slowest ray speed.
    EXPECT_FLOAT_EQ(spark.velocity.x, 10.416667f * T);
    // The fourth event, the first ray's streak, has tag 4.
    EXPECT_EQ(tag(a.events.events[3]), 4);
  }

  // A live state draws one number per ray.
  Arena a = ready_pair();
  Feedback fb;
  std::uint32_t state = 12345;
  blast(a.fighters, 0, 1, state, a.events, fb);
  // xorshift32 with shifts 13, 17 and 5, run 18 times from the same seed, must reach the state
  // blast left behind.
  std::uint32_t x = 12345;
  for (int n = 0; n < 18; ++n) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
  }
  EXPECT_EQ(state, x);
}

}  // namespace
