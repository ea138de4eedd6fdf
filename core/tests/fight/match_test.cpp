/*
 * Runs whole matches through the test driver and folds each step's events, then the final state,
 * into one digest, so two runs with the same level, setup and seed must agree bit for bit. play
 * builds a fresh Match per run, steps it a fixed number of times and tallies events by tag and
 * sounds by id. The tests compare digests and sound counts, and one of them drives a rush step by
 * step with hand-made intents.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "support/fighter_fixture.hpp"
#include "support/match_driver.hpp"
#include "zorv_core/world.hpp"
#include "zorv_core/world/levels.hpp"

namespace {

using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::event::CentredSound;
using zorv_core::fight::event::Event;
using zorv_core::fight::event::Sound;
using zorv_core::fight::event::tag;
using zorv_core::roster::CharacterKind;

// What a run of a match leaves behind.
struct Played {
  std::uint64_t digest = 0;
  std::size_t events = 0;
  std::array<std::size_t, 12> tags{};  // events by tag
  std::array<std::size_t, 64> sounds{}; // positioned sounds by id
  std::array<std::size_t, 64> centred{}; // centred sounds by id
  std::uint64_t steps = 0;
};

void add_event(fixture::Digest& d, const Event& e) {
  // Only the tag of each event is hashed, plus the id and x for positioned sounds, so other event
  // data does not reach the digest.
  d.add(static_cast<std::uint64_t>(tag(e)));
  if (const auto* s = std::get_if<Sound>(&e)) {
    d.add(static_cast<std::uint64_t>(s->id));
    d.add(s->x);
  }
}

void add_state(fixture::Digest& d, const driver::Match& m) {
  // The end state covers fighters, projectiles, clashes, pickups with their timers, the random
  // state, the spark state, hit stop and whether a knockout happened.
  for (const auto& f : m.fighters) d.add(f);
  for (const auto& p : m.projectiles) d.add(p);
  for (const auto& c : m.clashes) {
    d.add(c.point);
    d.add(c.clock);
  }
  for (const auto& item : m.pickups.items) {
    d.add(item.position);
    d.add(item.kind);
  }
  for (const float t : m.pickups.timers) d.add(t);
  d.add(static_cast<std::uint64_t>(m.rng.state()));
  d.add(static_cast<std::uint64_t>(m.sparks_state));
  d.add(m.hit_stop);
  d.add(m.knockout.has_value());
}

Played play(const zorv_core::level::Level& level, const driver::Setup& setup, int steps) {
  driver::Match match(level, setup);
  fixture::Digest d;
  Played run;
  for (int step = 0; step < steps; ++step) {
    match.step();
    for (const Event& e : match.events.events) {
      add_event(d, e);
      ++run.tags[tag(e)];
      // Ids past the 64 slots still enter the digest but are not tallied.
      if (const auto* s = std::get_if<Sound>(&e); s && s->id < run.sounds.size()) ++run.sounds[s->id];
      if (const auto* c = std::get_if<CentredSound>(&e); c && c->id < run.centred.size()) ++run.centred[c->id];
    }
    run.events += match.events.size();
  }
  add_state(d, match);
  run.digest = d.value();
  run.steps = match.steps;
  return run;
}

TEST(MatchDriver, TwoComputersFightAndReplayBitForBit) {
  const auto level = zorv_core::world::build_level(zorv_core::world::area({1, 2}), 48.0f);
  driver::Setup setup;
  setup.entries = {{CharacterKind::Dusko, driver::Pilot::Computer, 0.7f},
                   {CharacterKind::Kestri, driver::Pilot::Computer, 0.7f}};
  setup.seed = 20240611;
  const Played first = play(level, setup, 600);
  const Played again = play(level, setup, 600);
  // Equal digests after 600 steps show that the computer pilots and every random draw depend only
  // on the setup and seed.
  EXPECT_EQ(first.digest, again.digest);
  EXPECT_EQ(first.events, again.events);
  EXPECT_GT(first.events, 0u);
  // Landed blows sound 5, 8 or 9.
  EXPECT_GT(first.sounds[5] + first.sounds[8] + first.sounds[9], 0u) << "the computers land blows";
  // With full energy the computers take their super chances: the cut-in
  // starts (27), beats twice (28) and ends in the blast (29).
  EXPECT_GT(first.centred[27], 0u);
  // Each cut-in started within the 600 steps also finishes in them, giving exactly two beats and
  // one blast per start.
  EXPECT_EQ(first.centred[28], 2 * first.centred[27]);
  EXPECT_EQ(first.sounds[29], first.centred[27]);

  setup.seed += 1;
  EXPECT_NE(play(level, setup, 600).digest, first.digest) << "the seed steers the brains";
}

TEST(MatchDriver, ABossFightReplaysBitForBit) {
  const auto level = zorv_core::world::build_level(zorv_core::world::area({3, 2}), 48.0f);
  driver::Setup setup;
  setup.entries = {{CharacterKind::Dusko, driver::Pilot::Computer, 0.9f},
                   {CharacterKind::TurboMechaKestri, driver::Pilot::Computer, 0.9f}};
  // No seed is set, so both runs use the setup's default seed.
  setup.boss = true;
  const Played first = play(level, setup, 600);
  const Played again = play(level, setup, 600);
  EXPECT_EQ(first.digest, again.digest);
  EXPECT_GT(first.sounds[11], 0u) << "the boss starts its moves";
}

TEST(MatchDriver, AChargedLauncherStartsARushThatEndsInOneBlow) {
  driver::Setup setup;
  setup.entries = {{CharacterKind::Dusko, driver::Pilot::Player}, {CharacterKind::Kestri, driver::Pilot::Player}};
  // Pickups are off, so no drops land in the room. Player pilots take their input from the intents
  // passed to step, which lets the loop below mash for fighter 0 alone.
  setup.pickups = zorv_core::options::PickupRate::Off;
  driver::Match m(fixture::room(), setup);
  m.fighters[0].facing_right = true;
  // The foe stands 50 px in front of the attacker at the same height.
  m.fighters[1].mover.pos = m.fighters[0].mover.pos;
  m.fighters[1].mover.pos.x += 50.0f;
  m.fighters[0].heat = 1.2f;  // still charged after this step's cooling
  m.fighters[0].attack = ActiveAttack{zorv_core::fight::attack::row(AttackKind::Uppercut).windup, AttackKind::Uppercut, false};
  m.step();
  // A single step with the charged launcher must start the rush, with fighter 0 rushing fighter 1.
  ASSERT_TRUE(m.rush);
  EXPECT_EQ(m.rush->rusher, 0u);
  EXPECT_EQ(m.rush->foe, 1u);
  const float hp = m.fighters[1].hp;
  // The launcher itself has already taken more than 20 of the foe's 250 health.
  EXPECT_LT(hp, 230.0f);

  // The rusher mashes on every other step, the foe not at all.
  std::vector<zorv_core::intent::Intent> keys(2);
  int steps = 0;
  bool blow = false;
  // The 200-step bound keeps a rush that never ends from hanging the test.
  while (m.rush && steps < 200) {
    keys[0].any_strike = steps % 2 == 0;
    m.step(keys);
    ++steps;
    for (const Event& e : m.events.events) {
      if (const auto* s = std::get_if<Sound>(&e); s && s->id == 33) blow = true;
    }
  }
  // Mashing on half the steps, the rush lasts 120 or 121 steps.
  EXPECT_GE(steps, 120);
  EXPECT_LE(steps, 121);
  EXPECT_TRUE(blow);
  // The foe is still in the launcher's hit stun (nothing else runs during
  // the rush), so the blow's 14 damage counts 0.55.
  EXPECT_FLOAT_EQ(m.fighters[1].hp, hp - 14.0f * 0.55f);
  // The final blow makes the rusher the foe's rival and leaves 0.22 s of hit stop, without ending
  // the match.
  EXPECT_EQ(m.fighters[1].rival, 0u);
  EXPECT_EQ(m.hit_stop, 0.22f);
  EXPECT_FALSE(m.over());
}

}  // namespace
