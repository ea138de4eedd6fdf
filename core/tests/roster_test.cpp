/*
 * Tests the roster tables and the starting state of a new Fighter: display names, half extents and
 * hit points per character at size 48, how those extents and the movement stats scale with size,
 * and the values a Fighter's constructor sets. The Fighter arguments used here are kind, seat, x,
 * y, facing right, and size.
 */
#include "zorv_core/roster.hpp"

#include <gtest/gtest.h>

#include "zorv_core/fight/fighter.hpp"

namespace {

using zorv_core::fight::fighter::Fighter;
using zorv_core::roster::CharacterKind;

TEST(Roster, DisplayNames) {
  EXPECT_EQ(zorv_core::roster::name(CharacterKind::Dusko), "Dusko");
  EXPECT_EQ(zorv_core::roster::name(CharacterKind::TurboMechaKestri), "Turbo Mecha Kestri");
  EXPECT_EQ(zorv_core::roster::name(CharacterKind::Vorsk), "Vorsk");
}

TEST(Roster, HalfExtentsAtSize48AndInWorldUnits) {
  struct Case {
    CharacterKind kind;
    float half_w;
    float half_h;
    float hp;
  };
  const Case cases[] = {
      {CharacterKind::Dusko, 22, 38, 250},  {CharacterKind::Pelton, 21, 42, 235},
      {CharacterKind::Kestri, 20, 35, 230}, {CharacterKind::Umbrak, 21, 36, 245},
      {CharacterKind::Tamble, 23, 40, 255}, {CharacterKind::TurboMechaKestri, 34, 84, 300},
      {CharacterKind::Gravok, 40, 76, 340}, {CharacterKind::Vorsk, 31, 44, 290},
  };
  for (const Case& c : cases) {
    // The table gives extents at size 48; at size 1 each extent is the table value divided by 48,
    // so extents scale linearly with size.
    const Fighter big(c.kind, 0, 100.0f, 200.0f, true, 48.0f);
    EXPECT_EQ(big.mover.half_w, c.half_w);
    EXPECT_EQ(big.mover.half_h, c.half_h);
    EXPECT_EQ(big.hp, c.hp);
    const Fighter small(c.kind, 0, 1.0f, 2.0f, true, 1.0f);
    EXPECT_FLOAT_EQ(small.mover.half_w, c.half_w / 48.0f);
    EXPECT_FLOAT_EQ(small.mover.half_h, c.half_h / 48.0f);
    // half_in_units gives the same division exactly, with no tolerance.
    const auto [w, h] = zorv_core::roster::half_in_units(c.kind);
    EXPECT_EQ(w, c.half_w / 48.0f);
    EXPECT_EQ(h, c.half_h / 48.0f);
  }
  // Dusko in the pixel style, as stated.
  const Fighter dusko(CharacterKind::Dusko, 0, 0.0f, 0.0f, true, 1.0f);
  // These are 22/48 and 38/48 as floats.
  EXPECT_EQ(dusko.mover.half_w, 0.45833334f);
  EXPECT_EQ(dusko.mover.half_h, 0.7916667f);
  // At size 1 the run speed is Dusko's 600 at size 48 divided by 48.
  EXPECT_EQ(dusko.movement().run, 12.5f);
  EXPECT_EQ(dusko.body_size(), 1.0f);
  EXPECT_EQ(zorv_core::roster::body_scale(CharacterKind::Gravok), 2.0f);
}

TEST(Roster, MovementScalesWithSizeExceptMomentumAndWeight) {
  // Doubling the size from 48 to 96 doubles run (540 to 1080), while momentum and weight are the
  // same at any size.
  const auto base = zorv_core::roster::move_stats(CharacterKind::Pelton, 48.0f);
  const auto twice = zorv_core::roster::move_stats(CharacterKind::Pelton, 96.0f);
  EXPECT_EQ(base.run, 540.0f);
  EXPECT_EQ(twice.run, 1080.0f);
  EXPECT_EQ(twice.top, 3700.0f);
  EXPECT_EQ(twice.dash_speed, 2840.0f);
  EXPECT_EQ(twice.momentum, 0.095f);
  EXPECT_EQ(twice.weight, 0.84f);
  EXPECT_EQ(twice.size, 96.0f);
  EXPECT_EQ(twice.air_jump_count, 1);
  const Fighter dusko(CharacterKind::Dusko, 0, 0.0f, 0.0f, true, 96.0f);
  // Dusko's 22 x 38 extents doubled at size 96.
  EXPECT_EQ(dusko.mover.half_w, 44.0f);
  EXPECT_EQ(dusko.mover.half_h, 76.0f);

  // At half the reference size Gravok's half width 40 halves to 20.
  const auto body = zorv_core::roster::body(CharacterKind::Gravok, 24.0f);
  EXPECT_EQ(body.half_w, 20.0f);
  EXPECT_EQ(body.stats.run, 260.0f);
  EXPECT_EQ(zorv_core::roster::tile(CharacterKind::Vorsk), 7);
}

TEST(Roster, NewFighterStandsOnItsFeetWithItsStartingState) {
  const Fighter first(CharacterKind::Tamble, 0, 100.0f, 300.0f, false, 48.0f);
  // The y passed in is the feet: 300 minus Tamble's half height 40 gives a centre at 260.
  EXPECT_EQ(first.mover.pos, (zorv_core::movement::Vec{100.0f, 260.0f}));
  EXPECT_EQ(first.rival, 1u);
  EXPECT_EQ(first.energy, 40.0f);
  EXPECT_EQ(first.flutter, 0.6f);
  EXPECT_EQ(first.crash_side, 2);
  EXPECT_EQ(first.move_event, 255);
  EXPECT_EQ(first.mover.wall_time, 1.6f);
  EXPECT_EQ(first.mover.air_jumps, 1);
  EXPECT_EQ(first.mover.air_dashes, 2);
  EXPECT_EQ(first.mover.state, zorv_core::movement::MoveState::Ground);
  EXPECT_FALSE(first.facing_right);
  const Fighter fourth(CharacterKind::Tamble, 3, 0.0f, 0.0f, true, 48.0f);
  // Seat 0 gets rival 1 and seat 3 gets rival 0.
  EXPECT_EQ(fourth.rival, 0u);
  EXPECT_EQ(fourth.seat, 3u);
}

}  // namespace
