/*
 * Tests the tutorial's practice arena: its fixed 96-by-30 layout, the Practice starting state, and
 * what each step does around the lessons. That covers the energy floor, full hit points,
 * respawning after a fall, and a dummy that appears, is placed and is taken away with the lesson.
 * at_lesson and settle build a Practice at a lesson and step it with empty intents, so the dummy
 * exists and actors land before the checks. strike_dummy presses attack and collects the
 * LessonEvents that step returns. Later tests check the super's freeze, the Guard partner's
 * swings, and actor boxes as shares of the view.
 */
#include "zorv_core/tutorial/practice.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "scalars/text.hpp"
#include "zorv_core/tutorial/arena.hpp"

namespace {

using zorv_core::intent::Intent;
using zorv_core::roster::CharacterKind;
using zorv_core::tutorial::LessonEvent;
using zorv_core::tutorial::Tutorial;
using zorv_core::tutorial::practice::Practice;
namespace arena = zorv_core::tutorial::arena;
namespace lesson = zorv_core::tutorial::lesson;

// The tile size most tests use; arena positions below are written as tiles times this value.
constexpr float TILE = 48.0f;
// One step of a sixtieth of a second, so 30 steps make half a second.
constexpr float DT = 0.016666668f;

// A practice at a lesson, stepped once so that the lesson's dummy is there.
Practice at_lesson(std::uint8_t id, CharacterKind kind = CharacterKind::Dusko, float tile = TILE) {
  Practice p(kind, tile);
  // The tutorial is set directly; the following step is where Practice reacts to the lesson, which
  // is when the dummy appears.
  p.tutorial = Tutorial::at(id);
  p.step(Intent{}, false, DT);
  return p;
}

// Steps with the same intent until the player stands still on the floor.
void settle(Practice& p, int steps = 30) {
  for (int i = 0; i < steps; ++i) p.step(Intent{}, false, DT);
}

TEST(PracticeArena, LayoutIsThirtyRowsOfNinetySixWithItsWallsAndPlatforms) {
  const std::string text = arena::layout();
  const auto rows = scalars::text::split_lines(text);
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_NE(text.back(), '\n');
  // Rows are joined by newlines with none after the last: 30 rows of 96 cells plus 29 newlines is
  // 30 × 97 − 1 = 2909 characters.
  EXPECT_EQ(text.size(), 30u * 97u - 1u);
  for (const auto row : rows) ASSERT_EQ(row.size(), 96u);

  // Takes the column first, the reverse of the rows[row][col] indexing.
  const auto at = [&](std::size_t col, std::size_t row) { return rows[row][col]; };
  struct Cell {
    std::size_t col, row;
    char want;
  };
  // Spot checks of walls '#', open cells '.', the ends of each '=' run, and the '1' at column 8,
  // row 27, which sits where the player spawns (feet at 8.5, 28 tiles).
  const Cell cells[] = {
      {0, 0, '#'},  {2, 0, '#'},  {3, 0, '.'},  {92, 5, '.'},  {93, 5, '#'},  {95, 29, '#'}, {50, 28, '#'},
      {50, 27, '.'}, {60, 5, '.'}, {60, 6, '#'}, {62, 27, '#'}, {63, 27, '.'}, {59, 10, '.'}, {78, 11, '.'},
      {79, 12, '#'}, {80, 12, '.'}, {78, 27, '#'}, {13, 24, '.'}, {14, 24, '='}, {21, 24, '='}, {22, 24, '.'},
      {24, 19, '='}, {34, 14, '='}, {41, 14, '='}, {44, 24, '='}, {53, 24, '='}, {54, 24, '.'}, {66, 22, '='},
      {73, 22, '='}, {84, 18, '='}, {89, 18, '='}, {90, 18, '.'}, {8, 27, '1'}, {88, 27, '2'},
  };
  for (const auto& c : cells) EXPECT_EQ(at(c.col, c.row), c.want) << c.col << "," << c.row;
  std::size_t platforms = 0;
  for (const auto row : rows) platforms += static_cast<std::size_t>(std::count(row.begin(), row.end(), '='));
  // Six runs of platform cells, matching the runs whose ends are checked above; for example
  // columns 14 to 21 on row 24 is 8 cells, and 44 to 53 is 10.
  EXPECT_EQ(platforms, 8u + 8u + 8u + 10u + 8u + 6u);

  // The level size scales with the tile, so a tile of 1 gives the size in tiles.
  for (const float tile : {1.0f, 48.0f}) {
    const auto level = arena::level(tile);
    EXPECT_EQ(level.size.x, 96.0f * tile);
    EXPECT_EQ(level.size.y, 30.0f * tile);
    EXPECT_EQ(level.tile_size, tile);
  }
}

TEST(Practice, StartsAtTheSpawnOnTheFloorWithTheViewAroundIt) {
  for (const float tile : {1.0f, 48.0f}) {
    const Practice p(CharacterKind::Gravok, tile);
    EXPECT_EQ(p.player.kind, CharacterKind::Gravok);
    EXPECT_EQ(p.player.seat, 0u);
    EXPECT_TRUE(p.player.facing_right);
    EXPECT_EQ(p.player.size, tile);
    EXPECT_NEAR(p.player.feet().x, 8.5f * tile, 0.01f * tile);
    EXPECT_NEAR(p.player.feet().y, 28.0f * tile, 0.01f * tile);
    // The view is 26 by 14.625 tiles, and the camera starts on the focus.
    EXPECT_EQ(p.view.x, 26.0f * tile);
    EXPECT_EQ(p.view.y, 14.625f * tile);
    EXPECT_EQ(p.camera, p.focus());
    // The view is held inside the arena: the spawn lies near its left and
    // bottom edges.
    EXPECT_EQ(p.camera.x, 13.0f * tile);
    // The half view, 13 tiles wide and 7.3125 tall, is kept inside the arena. So the camera x is
    // 13 tiles rather than the spawn's 8.5, and y is 30 − 7.3125 = 22.6875 tiles.
    EXPECT_EQ(p.camera.y, 30.0f * tile - 7.3125f * tile);
    EXPECT_FALSE(p.dummy);
    EXPECT_EQ(p.tutorial, Tutorial::at(0));
    EXPECT_EQ(p.combo_clock, 1.0f);
    EXPECT_EQ(p.swing_timer, 1.3f);
    EXPECT_EQ(p.rng, 0x70757461u);
  }
  // A view larger than the arena (200 by 40 tiles against 96 by 30) puts the focus at the arena's
  // centre, 48 and 15 tiles.
  Practice wide(CharacterKind::Dusko, TILE);
  wide.view = {200.0f * TILE, 40.0f * TILE};
  EXPECT_EQ(wide.focus().x, 48.0f * TILE);
  EXPECT_EQ(wide.focus().y, 15.0f * TILE);
}

TEST(Practice, TheDummyBelongsToItsLessons) {
  for (std::uint8_t id = 0; id < lesson::LESSON_COUNT; ++id) {
    const Practice p = at_lesson(id);
    // Lessons 11 to 19 have a dummy, except 14.
    const bool wanted = id >= 11 && id <= 19 && id != 14;
    EXPECT_EQ(p.dummy.has_value(), wanted) << int(id);
  }
  // Turbo Mecha Kestri trains against Dusko, everyone else against it.
  EXPECT_EQ(at_lesson(11).dummy->kind, CharacterKind::TurboMechaKestri);
  EXPECT_EQ(at_lesson(11, CharacterKind::TurboMechaKestri).dummy->kind, CharacterKind::Dusko);
}

TEST(Practice, TheDummyAppearsFiveTilesInFrontOrBehindNearTheEdge) {
  Practice p = at_lesson(11);
  ASSERT_TRUE(p.dummy);
  EXPECT_EQ(p.dummy->seat, 1u);
  EXPECT_FALSE(p.dummy->facing_right);
  // By default the dummy stands 5 tiles ahead of a right-facing player on the same floor, facing
  // back at it in seat 1.
  EXPECT_NEAR(p.dummy->mover.pos.x - p.player.mover.pos.x, 5.0f * TILE, 0.5f);
  EXPECT_NEAR(p.dummy->feet().y, 28.0f * TILE, 0.5f);

  // Facing left near the left wall, the front spot lies outside the arena.
  Practice q(CharacterKind::Dusko, TILE);
  q.tutorial = Tutorial::at(11);
  q.player.mover.pos.x = 4.0f * TILE;
  q.player.facing_right = false;
  q.step(Intent{}, false, DT);
  ASSERT_TRUE(q.dummy);
  // The spot behind is used instead: 5 tiles to the right of a player at 4 tiles, where the spot
  // ahead would be at −1 tile.
  EXPECT_NEAR(q.dummy->mover.pos.x - q.player.mover.pos.x, 5.0f * TILE, 0.5f);

  // Leaving the dummy's lessons takes it and the shots away.
  q.projectiles.push_back(zorv_core::fight::projectile::Projectile::down_shot(0, 300.0f, 300.0f, 5.0f, TILE));
  // Lesson 14 has no dummy, so the next step removes both the dummy and the queued projectile.
  q.tutorial = Tutorial::at(14);
  q.step(Intent{}, false, DT);
  EXPECT_FALSE(q.dummy);
  EXPECT_TRUE(q.projectiles.empty());
}

// Outside the dummy's lessons, projectiles are not advanced: after 10 steps the shot still equals
// the one pushed.
TEST(Practice, ShotsWithoutADummyStayPut) {
  Practice p(CharacterKind::Dusko, TILE);
  p.tutorial = Tutorial::at(5);
  const auto shot = zorv_core::fight::projectile::Projectile::down_shot(0, 1000.0f, 300.0f, 5.0f, TILE);
  p.projectiles.push_back(shot);
  settle(p, 10);
  ASSERT_EQ(p.projectiles.size(), 1u);
  EXPECT_EQ(p.projectiles[0], shot);
}

TEST(Practice, TheDummyComesBackWhenKnockedFarOrFallenOut) {
  Practice p = at_lesson(11);
  settle(p);
  const float px = p.player.mover.pos.x;
  // Twenty tiles away and not stunned, the dummy is put back 5 tiles from the player within one
  // step.
  p.dummy->mover.pos.x = px + 20.0f * TILE;
  p.step(Intent{}, false, DT);
  EXPECT_NEAR(p.dummy->mover.pos.x - p.player.mover.pos.x, 5.0f * TILE, 1.0f);

  // Still stunned: it stays away until it recovers.
  p.dummy->mover.pos.x = px + 20.0f * TILE;
  // Half a second of stun outlasts one step, so the dummy is still more than 14 tiles away
  // afterwards.
  p.dummy->hit_stun = 0.5f;
  p.step(Intent{}, false, DT);
  EXPECT_GT(p.dummy->mover.pos.x - p.player.mover.pos.x, 14.0f * TILE);

  // Five tiles below the level's bottom brings the dummy back onto the floor, with its feet at 28
  // tiles.
  p.dummy->mover.pos = {px + 3.0f * TILE, p.level.size.y + 5.0f * TILE};
  p.step(Intent{}, false, DT);
  EXPECT_NEAR(p.dummy->feet().y, 28.0f * TILE, 1.0f);
}

TEST(Practice, AFallFarBelowTheBottomRespawnsWithFortyEnergy) {
  Practice p(CharacterKind::Pelton, TILE);
  settle(p);
  const auto spawn = p.player.mover.pos;
  // One pixel past four tiles below the level's bottom is enough to respawn.
  p.player.mover.pos = {40.0f * TILE, p.level.size.y + 4.0f * TILE + 1.0f};
  p.player.energy = 90.0f;
  p.player.hp = 3.0f;
  p.step(Intent{}, false, DT);
  EXPECT_NEAR(p.player.mover.pos.x, spawn.x, 0.5f);
  EXPECT_NEAR(p.player.feet().y, 28.0f * TILE, 0.5f);
  // A respawn sets energy to 40 even from 90, restores the roster's hit points for the kind, and
  // faces right.
  EXPECT_EQ(p.player.energy, 40.0f);
  EXPECT_EQ(p.player.hp, zorv_core::roster::row(CharacterKind::Pelton).hp);
  EXPECT_TRUE(p.player.facing_right);
}

TEST(Practice, HitPointsAreFullEveryStepAndEnergyHasItsFloor) {
  struct Case {
    std::uint8_t lesson;
    float floor;
  };
  // The energy floor each lesson keeps; the lessons with no floor show energy is not raised by it.
  const Case cases[] = {{0, 0.0f}, {11, 60.0f}, {14, 0.0f}, {16, 60.0f}, {17, 100.0f}, {18, 60.0f}, {19, 60.0f}};
  for (const auto& c : cases) {
    Practice p = at_lesson(c.lesson);
    p.player.energy = 10.0f;
    p.player.hp = 1.0f;
    p.step(Intent{}, false, DT);
    // Energy also refills by itself a little each step.
    EXPECT_GE(p.player.energy, c.floor) << int(c.lesson);
    // One step adds less than one unit of refill on top of the larger of the starting 10 and the
    // floor; in lesson 17, 10 is lifted to at least 100 but stays below 101.
    EXPECT_LT(p.player.energy, std::max(10.0f, c.floor) + 1.0f) << int(c.lesson);
    EXPECT_EQ(p.player.hp, zorv_core::roster::row(CharacterKind::Dusko).hp);
  }
}

// Strikes the dummy `presses` times a quarter second apart, standing it
// within reach before each press; returns the lesson events.
std::vector<LessonEvent> strike_dummy(Practice& p, int presses) {
  std::vector<LessonEvent> out;
  settle(p);
  for (int press = 0; press < presses; ++press) {
    // The dummy is put 1.2 tiles ahead and stopped before each press, so every strike meets it at
    // the same reach.
    p.dummy->mover.pos.x = p.player.mover.pos.x + 1.2f * TILE;
    p.dummy->mover.vel = {};
    Intent attack;
    attack.attack = attack.any_strike = true;
    if (auto e = p.step(attack, false, DT)) out.push_back(*e);
    // The press and 14 idle steps make 15 steps of a sixtieth, the quarter second between presses.
    for (int i = 0; i < 14; ++i) {
      if (auto e = p.step(Intent{}, false, DT)) out.push_back(*e);
    }
  }
  return out;
}

TEST(Practice, HitsOnTheDummyCountInARow) {
  Practice p = at_lesson(11);
  const auto events = strike_dummy(p, 1);
  ASSERT_FALSE(events.empty());
  // The first event in lesson 11 completes ATTACK, and that single hit leaves combo_count at 1.
  EXPECT_EQ(events[0], LessonEvent::completed(lesson::ATTACK));
  EXPECT_EQ(p.combo_count, 1u);

  Practice q = at_lesson(12);
  const auto combo = strike_dummy(q, 3);
  ASSERT_FALSE(combo.empty());
  // Three presses in a row complete COMBO in lesson 12.
  EXPECT_EQ(combo[0], LessonEvent::completed(lesson::COMBO));
  EXPECT_GE(q.combo_count, 3u);
}

TEST(Practice, ThePartnerWalksUpAndSwingsEveryOnePointThreeSeconds) {
  Practice p = at_lesson(18);
  ASSERT_TRUE(p.dummy);
  const float start_gap = p.dummy->mover.pos.x - p.player.mover.pos.x;
  std::vector<float> swings;  // clock at the start of each swing
  bool swinging = false;
  for (int i = 0; i < 300; ++i) {
    p.step(Intent{}, false, DT);
    // A swing starts on the step where attack goes from empty to set.
    const bool now = p.dummy->attack.has_value();
    if (now && !swinging) {
      swings.push_back(p.clock);
      // The partner only starts a swing within 2.4 tiles plus 8 pixels of the player.
      EXPECT_LE(std::fabs(p.dummy->mover.pos.x - p.player.mover.pos.x), 2.4f * TILE + 8.0f);
    }
    swinging = now;
  }
  EXPECT_LT(std::fabs(p.dummy->mover.pos.x - p.player.mover.pos.x), start_gap);
  ASSERT_GE(swings.size(), 2u);
  // Successive swing starts are at least 1.3 s apart; the 0.001 allows for float rounding in the
  // clock.
  for (std::size_t i = 1; i < swings.size(); ++i) EXPECT_GE(swings[i] - swings[i - 1], 1.3f - 0.001f);
}

TEST(Practice, GuardCompletesWhenThePartnersSwingIsBlocked) {
  Practice p = at_lesson(18);
  Intent guard;
  guard.defend = true;
  std::optional<LessonEvent> done;
  // Defend is held for up to 400 steps, about 6.7 s; the loop stops at the first event.
  for (int i = 0; i < 400 && !done; ++i) done = p.step(guard, false, DT);
  ASSERT_TRUE(done);
  EXPECT_EQ(*done, LessonEvent::completed(lesson::GUARD));
}

TEST(Practice, SuperStartsOnlyCloseWithFullEnergyAndFreezesTheStep) {
  Practice far = at_lesson(17);
  // Ten tiles away the super is refused even when asked for: no event and no cut.
  far.dummy->mover.pos.x = far.player.mover.pos.x + 10.0f * TILE;
  EXPECT_EQ(far.step(Intent{}, true, DT), std::nullopt);
  EXPECT_FALSE(far.super_cut);

  Practice p = at_lesson(17);
  settle(p);
  // In lesson 17 the energy floor lifts energy to at least 100 while settling.
  ASSERT_GE(p.player.energy, 100.0f);
  const auto event = p.step(Intent{}, true, DT);
  EXPECT_EQ(event, LessonEvent::completed(lesson::SUPER));
  ASSERT_TRUE(p.super_cut);
  EXPECT_TRUE(p.observation.super_started);
  // Starting the super spends all the energy.
  EXPECT_EQ(p.player.energy, 0.0f);

  // While it runs nobody moves and the lessons wait.
  const auto player_at = p.player.mover.pos;
  const auto dummy_at = p.dummy->mover.pos;
  const float dummy_hp = p.dummy->hp;
  int frozen = 0;
  // The dummy's position is only compared while the cut still runs, since the step that ends the
  // cut may already move it.
  while (p.super_cut) {
    EXPECT_EQ(p.step(Intent{}, false, DT), std::nullopt);
    EXPECT_EQ(p.player.mover.pos, player_at);
    if (p.super_cut) {
      EXPECT_EQ(p.dummy->mover.pos, dummy_at);
    }
    ++frozen;
  }
  // The freeze lasts more than 50 steps, over 0.83 s. It ends with the dummy damaged and stunned,
  // and rng no longer holds its starting value.
  EXPECT_GT(frozen, 50);
  EXPECT_LT(p.dummy->hp, dummy_hp);
  EXPECT_GT(p.dummy->hit_stun, 0.0f);
  EXPECT_NE(p.rng, 0x70757461u);
}

TEST(Practice, ActorBoxesAreSharesOfTheView) {
  Practice p = at_lesson(11);
  const auto boxes = p.actor_boxes();
  ASSERT_EQ(boxes.size(), 2u);
  const auto& m = p.player.mover;
  // Each box is left, top, width and height: the actor's corner is offset from the camera centre
  // and divided by the view, plus 0.5, and its size is a share of the view.
  EXPECT_FLOAT_EQ(boxes[0][0], (m.pos.x - m.half_w - p.camera.x) / p.view.x + 0.5f);
  EXPECT_FLOAT_EQ(boxes[0][1], (m.pos.y - m.half_h - p.camera.y) / p.view.y + 0.5f);
  EXPECT_FLOAT_EQ(boxes[0][2], 2.0f * m.half_w / p.view.x);
  EXPECT_FLOAT_EQ(boxes[0][3], 2.0f * m.half_h / p.view.y);
  // Without a dummy only the player's box is returned.
  EXPECT_EQ(at_lesson(0).actor_boxes().size(), 1u);
}

TEST(Practice, FiringASpecialPassesItsLesson) {
  Practice p = at_lesson(16);
  settle(p);
  Intent hold;
  hold.attack_special = true;
  std::optional<LessonEvent> done;
  // Special is held for up to 40 steps, then released for up to 40 more, so the lesson may
  // complete on the press or on the release.
  for (int i = 0; i < 40 && !done; ++i) done = p.step(hold, false, DT);
  for (int i = 0; i < 40 && !done; ++i) done = p.step(Intent{}, false, DT);
  ASSERT_TRUE(done);
  EXPECT_EQ(*done, LessonEvent::completed(lesson::SPECIAL));
}

}  // namespace
