/*
 * Tests the pickup system. spawn counts down one timer per kind at the chosen rate and drops an
 * item when a timer runs out. drop places it at a level spot or in a high band across the level,
 * and update makes items fall, land, bob and go to a touching fighter. first_drops replays spawn
 * from a fixed seed and records the step at which each kind first appears, so rate changes show as
 * scaled step numbers. Random draws are checked through copies of Rng, which makes the order and
 * number of draws part of what is tested.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "support/level_fixture.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/pickups.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/options.hpp"

namespace {

using zorv_core::fight::combat::Feedback;
using zorv_core::fight::combat::ScreenFlash;
using zorv_core::fight::event::Sink;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::pickups::Pickup;
using zorv_core::fight::pickups::PickupKind;
using zorv_core::fight::pickups::Pickups;
using zorv_core::level::Level;
using zorv_core::math::Rng;
using zorv_core::options::PickupRate;
using Vec = zorv_core::fight::pickups::Vec;
using zorv_core::roster::CharacterKind;

constexpr float T = fixture::TILE;

// A fighter with its feet on the floor of fixture::room (row `air` + 1).
Fighter on_floor(std::size_t seat, float x, std::size_t air = 6) {
  // With air at 6 the feet rest on row 7, the floor row used by the tests below.
  return Fighter(CharacterKind::Dusko, seat, x, static_cast<float>(air + 1) * T, true, T);
}

// The step (counted from 1, dt 0.25 s) at which each kind first drops at
// the rate, 0 when it never drops within `steps`.
std::array<int, 5> first_drops(PickupRate rate, int steps, std::array<std::uint8_t, 2> emeralds = {0, 0}) {
  const Level level = fixture::room();
  std::vector<Fighter> fighters{on_floor(0, 3.5f * T), on_floor(1, 16.5f * T)};
  fighters[0].emeralds = emeralds[0];
  fighters[1].emeralds = emeralds[1];
  // The positions list is passed beside the fighters; here it holds their starting centres.
  const std::vector<Vec> positions{fighters[0].mover.pos, fighters[1].mover.pos};
  Pickups pickups;
  pickups.rate = rate;
  pickups.reset();
  Rng rng(77);
  // when is indexed by the kind's value, in the order emerald, star, fire, cape, giant.
  std::array<int, 5> when{};
  for (int step = 1; step <= steps; ++step) {
    pickups.spawn(level, fighters, positions, rng, 0.25f);
    for (const Pickup& p : pickups.items) {
      int& w = when[static_cast<std::size_t>(p.kind)];
      if (w == 0) w = step;
    }
  }
  return when;
}

TEST(Pickups, FirstDropsFollowTheRate) {
  // Emerald, star, fire, cape, giant: 4, 16, 18, 22 and 10 s of timer.
  EXPECT_EQ(first_drops(PickupRate::Normal, 100), (std::array<int, 5>{16, 64, 72, 88, 40}));
  // Many halves every timer and Few doubles it, so the steps scale to 8, 32, … and 32, 128, ….
  EXPECT_EQ(first_drops(PickupRate::Many, 100), (std::array<int, 5>{8, 32, 36, 44, 20}));
  EXPECT_EQ(first_drops(PickupRate::Few, 200), (std::array<int, 5>{32, 128, 144, 176, 80}));
  // Off drops nothing, even in 400 steps (100 s).
  EXPECT_EQ(first_drops(PickupRate::Off, 400), (std::array<int, 5>{}));
}

TEST(Pickups, FourteenHeldEmeraldsStopEmeraldDropsOnly) {
  // With 7 + 7 emeralds held, emeralds stop while the other kinds keep their Normal steps. With 7
  // + 6 the first emerald still drops at step 16.
  EXPECT_EQ(first_drops(PickupRate::Normal, 100, {7, 7}), (std::array<int, 5>{0, 64, 72, 88, 40}));
  EXPECT_EQ(first_drops(PickupRate::Normal, 100, {7, 6})[0], 16);
}

TEST(Pickups, OffNeitherCountsNorDraws) {
  const Level level = fixture::room();
  Pickups pickups;
  pickups.rate = PickupRate::Off;
  pickups.reset();
  const Pickups before = pickups;
  Rng rng(5);
  // Off must neither move the timers nor draw: after 100 one-second spawns the Rng still equals a
  // fresh one with the same seed.
  for (int i = 0; i < 100; ++i) pickups.spawn(level, {}, {}, rng, 1.0f);
  EXPECT_EQ(pickups, before);
  EXPECT_EQ(rng, Rng(5));
}

TEST(Pickups, DropsHighUpAcrossALevelWithoutSpotsAndDrawsInOrder) {
  const Level level = fixture::room();  // no spots
  Pickups pickups;
  pickups.reset();
  Rng rng(31);
  // 15 steps of 0.25 s make 3.75 s, just short of the emerald's 4 s, so the 16th step drops it.
  for (int i = 0; i < 15; ++i) pickups.spawn(level, {}, {}, rng, 0.25f);
  ASSERT_TRUE(pickups.items.empty());
  // The copy taken before the drop repeats its draws: first the x, then the next timer. Equality
  // afterwards shows there were exactly these two draws.
  Rng replay = rng;
  pickups.spawn(level, {}, {}, rng, 0.25f);
  ASSERT_EQ(pickups.items.size(), 1u);
  const float w = level.size.x;
  const float x = replay.range(0.1f * w, 0.9f * w);  // the place, then the next timer
  const float timer = replay.range(6.0f, 9.5f);
  EXPECT_EQ(rng, replay);
  const Pickup& p = pickups.items[0];
  EXPECT_EQ(p.kind, PickupKind::Emerald);
  // Without spots the item appears 2.5 tiles down, at an x in the middle 80% of the level width,
  // moving down at 1.25 tiles.
  EXPECT_EQ(p.position, (Vec{x, 2.5f * T}));
  EXPECT_GE(x, 0.1f * w);
  EXPECT_LT(x, 0.9f * w);
  EXPECT_EQ(p.velocity, (Vec{0.0f, 1.25f * T}));
  EXPECT_FALSE(p.landed);
  EXPECT_EQ(pickups.timers[0], timer);

  // The timer runs out while the emerald still lies: the next emerald
  // comes in the first step after it is gone.
  for (int i = 0; i < 40; ++i) pickups.spawn(level, {}, {}, rng, 0.25f);
  // 40 more steps make 10 s, longer than any timer drawn from 6 to 9.5 s, yet no second emerald
  // drops while the first lies. The second item is the giant power from its own 10 s timer.
  EXPECT_LE(pickups.timers[0], 0.0f);
  EXPECT_EQ(pickups.items.size(), 2u);  // the emerald and the giant power
  pickups.items.erase(pickups.items.begin());
  pickups.spawn(level, {}, {}, rng, 0.25f);
  EXPECT_EQ(pickups.items.back().kind, PickupKind::Emerald);
}

// A level 80 tiles wide with a pickup spot on the floor at columns 3 and 77.
Level spotted() {
  const std::string wall(80, '#');
  const std::string air = "#" + std::string(78, '.') + "#";
  std::string spots = air;
  spots[3] = '*';
  spots[77] = '*';
  // The level is 80 by 6 with walls all round, and row 4 holds the two spots.
  return fixture::level({wall, air, air, air, spots, wall});
}

TEST(Pickups, DropsAtASpotNearTheFightersOrAtAnySpot) {
  const Level level = spotted();
  ASSERT_EQ(level.pickup_spots.size(), 2u);
  const auto drops = [&](std::vector<Vec> positions) {
    std::set<float> xs;
    Rng seeds(123);
    for (int i = 0; i < 20; ++i) {
      Pickups pickups;
      Rng rng(seeds.next());
      pickups.drop(PickupKind::Star, level, positions, rng);
      const Vec p = pickups.items.at(0).position;
      xs.insert(p.x);
      const Vec spot = p.x < 40.0f * T ? level.pickup_spots[0] : level.pickup_spots[1];
      const Vec feet = level.free_feet(spot.x, spot.y, 0.33333334f * T, 0.375f * T);
      // The item sits above the spot's free feet for a 0.333 by 0.375 tile box, raised by half a
      // tile plus 0.375 tiles.
      EXPECT_EQ(p, (Vec{feet.x, feet.y - (0.5f * T + 0.375f * T)}));
    }
    return xs;
  };
  const float left = level.pickup_spots[0].x;
  const float right = level.pickup_spots[1].x;
  // Around column 5 only the left spot is within 33.3 tiles.
  EXPECT_EQ(drops({Vec{2.0f * T, 3.0f * T}, Vec{8.0f * T, 3.0f * T}}), (std::set<float>{left}));
  // From the middle neither is: either may be chosen.
  EXPECT_EQ(drops({Vec{40.0f * T, 3.0f * T}}), (std::set<float>{left, right}));
}

TEST(Pickups, ItemsFallLandAndThenStayPut) {
  const Level level = fixture::room();
  Pickups pickups;
  // A star 2.5 tiles down, moving down at 1.25 tiles and not yet landed.
  pickups.items.push_back(Pickup{Vec{10.0f * T, 2.5f * T}, Vec{0.0f, 1.25f * T}, 0.0f, PickupKind::Star, false});
  // A landed item in mid-air never moves again.
  pickups.items.push_back(Pickup{Vec{5.0f * T, 3.0f * T}, Vec{}, 0.0f, PickupKind::Emerald, true});
  Sink events;
  Feedback feedback;
  const float dt = 1.0f / 60.0f;
  int steps = 0;
  // The loop stops on the step the star lands, with 300 steps (5 s) as the bound.
  while (!pickups.items[0].landed && steps < 300) {
    pickups.update(level, {}, {}, events, feedback, dt);
    ++steps;
  }
  ASSERT_TRUE(pickups.items[0].landed);
  EXPECT_EQ(pickups.items[0].velocity, (Vec{}));
  // On landing the velocity is zeroed and the bottom, 0.375 tiles below the centre, rests within
  // half a pixel of the floor on row 7.
  EXPECT_NEAR(pickups.items[0].position.y + 0.375f * T, 7.0f * T, 0.5f);  // on the floor row
  EXPECT_EQ(pickups.items[0].bob, 0.0f);
  pickups.update(level, {}, {}, events, feedback, dt);
  // Bob starts at 0 on landing and grows by 3 per second. The item that was landed from the start
  // bobbed through all steps + 1 updates without moving.
  EXPECT_FLOAT_EQ(pickups.items[0].bob, 3.0f * dt);
  EXPECT_EQ(pickups.items[1].position, (Vec{5.0f * T, 3.0f * T}));
  EXPECT_NEAR(pickups.items[1].bob, 3.0f * dt * static_cast<float>(steps + 1), 1e-4f);
  // Falling, landing and bobbing emit no cues.
  EXPECT_TRUE(events.empty());
}

TEST(Pickups, ATouchedItemGoesToTheNearestFighterThatMayCollect) {
  const Level level = fixture::room();
  const float x = 10.0f * T;
  const float floor_y = 7.0f * T;
  struct Case {
    std::array<bool, 3> may;
    int receiver;  // -1 none
  };
  // Fighter 0 touches from 30 px to the left, fighter 1 from 20 px to the
  // right, fighter 2 stands far away.
  const Case cases[] = {
      {{true, true, true}, 1},
      {{true, false, true}, 0},
      {{false, true, false}, 1},
      {{false, false, true}, -1},
  };
  for (const Case& c : cases) {
    std::vector<Fighter> fighters{Fighter(CharacterKind::Dusko, 0, x - 30.0f, floor_y, true, T),
                                  Fighter(CharacterKind::Dusko, 1, x + 20.0f, floor_y, false, T),
                                  Fighter(CharacterKind::Dusko, 2, 3.0f * T, floor_y, true, T)};
    Pickups pickups;
    pickups.items.push_back(Pickup{Vec{x, floor_y - 0.375f * T}, Vec{}, 0.0f, PickupKind::Star, true});
    pickups.items.push_back(Pickup{Vec{16.0f * T, floor_y - 0.375f * T}, Vec{}, 0.0f, PickupKind::CapePower, true});
    Sink events;
    Feedback feedback;
    // Among the fighters that may collect, the nearest touching one takes the star, so fighter 1
    // at 20 px beats fighter 0 at 30 px. Fighter 2 touches nothing, so when only it may collect,
    // the star stays.
    pickups.update(level, fighters, c.may, events, feedback, 1.0f / 60.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fighters[i].star > 0.0f, i == c.receiver) << i << " of " << c.receiver;
    ASSERT_EQ(pickups.items.size(), c.receiver < 0 ? 2u : 1u);
    EXPECT_EQ(pickups.items.back().kind, PickupKind::CapePower) << "the untouched item stays";
    // Taking a star leaves the feedback at its default.
    EXPECT_EQ(feedback, Feedback{});
  }
}

TEST(Pickups, AnEmeraldThatStartsTheSuperStateFlashesTheScreen) {
  const Level level = fixture::room();
  const float floor_y = 7.0f * T;
  for (const bool already_super : {false, true}) {
    std::vector<Fighter> fighters{Fighter(CharacterKind::Dusko, 0, 10.0f * T, floor_y, true, T)};
    fighters[0].emeralds = 6;
    if (already_super) fighters[0].super_time = 1.0f;
    Pickups pickups;
    pickups.items.push_back(Pickup{Vec{10.0f * T, floor_y - 0.375f * T}, Vec{}, 0.0f, PickupKind::Emerald, true});
    Sink events;
    Feedback feedback;
    const std::array<bool, 1> may{true};
    pickups.update(level, fighters, may, events, feedback, 1.0f / 60.0f);
    EXPECT_TRUE(pickups.items.empty());
    EXPECT_EQ(fighters[0].emeralds, 7);
    // The seventh emerald flashes the screen with ScreenFlash{1, 1} only when the super state was
    // not already running. The emerald is taken and cues are emitted either way.
    EXPECT_EQ(feedback.flash, already_super ? std::nullopt : std::optional(ScreenFlash{1.0f, 1.0f}));
    EXPECT_FALSE(events.empty());
  }
}

}  // namespace
