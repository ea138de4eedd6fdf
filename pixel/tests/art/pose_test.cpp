/*
 * Tests for fighter poses: the catalogue of poses with their names and debug texts, the mapping
 * from the core's state code and detail byte to a pose, and how a Fighter's state is read into a
 * pose. A strike pose pairs a phase with a move. Its phase follows the attack's progress through
 * windup, active and recovery time. A fighter's state covers hp, attack, combo, hit stun and being
 * held.
 */
#include "zorv_pixel/art/pose.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using zorv_core::fight::fighter::Fighter;
using zorv_core::roster::CharacterKind;
using namespace zorv_pixel::art::pose;

TEST(Pose, CatalogNamesAndDebugTexts) {
  const auto all = Pose::catalog();
  // The catalogue has 67 poses, and hashing and equality tell every one apart. Index 22 is the
  // Windup Jab strike.
  ASSERT_EQ(all.size(), 67u);
  EXPECT_EQ(std::unordered_set<Pose>(all.begin(), all.end()).size(), 67u);
  EXPECT_EQ(all[0].name(), "idle");
  EXPECT_EQ(Pose(PoseKind::WallRun).name(), "wallrun");
  EXPECT_EQ(Pose(PoseKind::KnockedDown).name(), "knockeddown");
  // Strike names end in the phase's number, 2 for Strike and 3 for Recover, and a move's name may
  // be shortened, as in "skarn ctrl".
  EXPECT_EQ(Pose::strike(Phase::Strike, Move::FlashKick).name(), "flash kick 2");
  EXPECT_EQ(Pose::strike(Phase::Recover, Move::SkarnControl).name(), "skarn ctrl 3");
  EXPECT_EQ(Pose::strike(Phase::Windup, Move::Jab).debug(), "Strike(Windup, Jab)");
  EXPECT_EQ(Pose(PoseKind::Victory).debug(), "Victory");
  EXPECT_EQ(all[22], Pose::strike(Phase::Windup, Move::Jab));
  EXPECT_NE(Pose::strike(Phase::Windup, Move::Jab), Pose::strike(Phase::Strike, Move::Jab));
}

TEST(Pose, FromCoreMapsCodesKindsAndAttacks) {
  struct Case {
    CharacterKind kind;
    std::uint8_t code, detail;
    bool alive;
    Pose expected;
  };
  // Each row is kind, code, detail and alive. A dead fighter under code 0 or 15 shows KnockedDown
  // instead. Code 3 rolls as Ball for Kestri with detail 1 and for the mecha with detail 3, and
  // rises for other pairs tried here.
  const Case cases[] = {
      {CharacterKind::Dusko, 0, 0, true, PoseKind::Idle},
      {CharacterKind::Dusko, 0, 0, false, PoseKind::KnockedDown},
      {CharacterKind::Kestri, 3, 1, true, PoseKind::Ball},
      {CharacterKind::TurboMechaKestri, 3, 3, true, PoseKind::Ball},
      {CharacterKind::Kestri, 3, 2, true, PoseKind::Rise},
      {CharacterKind::Dusko, 3, 0, true, PoseKind::Rise},
      {CharacterKind::Dusko, 15, 0, true, PoseKind::Hurt},
      {CharacterKind::Dusko, 15, 0, false, PoseKind::KnockedDown},
      {CharacterKind::Dusko, 17, 0, true, PoseKind::Crash},
      {CharacterKind::Dusko, 12, 0, true, PoseKind::Flutter},
      // Attacks without a windup are in their strike from the start.
      {CharacterKind::Dusko, 10, 7, true, Pose::strike(Phase::Strike, Move::Spin)},
      {CharacterKind::Dusko, 10, 13, true, Pose::strike(Phase::Windup, Move::Uppercut)},
      {CharacterKind::Dusko, 10, 8, true, Pose::strike(Phase::Strike, Move::Tollspur)},
      {CharacterKind::Dusko, 10, 0, true, Pose::strike(Phase::Windup, Move::Kick)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pose::from_core(c.kind, c.code, c.detail, 0.0f, Move::Kick, c.alive), c.expected)
        << int(c.code) << " " << int(c.detail);
  }
  // The phase follows the progress through windup, active and recovery.
  const auto data = zorv_core::fight::attack::data(zorv_core::fight::attack::AttackKind::Hammer, 1.0f);
  // total is Hammer's whole attack time for the argument 1.0, so t / total is the progress
  // from_core takes.
  const float total = data.windup + data.active + data.recovery;
  // Progress 0 reads Windup, the middle of the active span reads Strike, and 1 reads Recover. A
  // progress of 7, far past 1, still reads Recover.
  const auto at = [&](float t) { return Pose::from_core(CharacterKind::Dusko, 10, 2, t / total, Move::Jab, true).phase(); };
  EXPECT_EQ(at(0.0f), Phase::Windup);
  EXPECT_EQ(at(data.windup + data.active * 0.5f), Phase::Strike);
  EXPECT_EQ(at(total), Phase::Recover);
  EXPECT_EQ(Pose::from_core(CharacterKind::Dusko, 10, 2, 7.0f, Move::Jab, true).phase(), Phase::Recover);
}

TEST(Pose, OfAFighterReadsItsState) {
  Fighter f(CharacterKind::Dusko, 0, 0.0f, 0.0f, true, 1.0f);
  EXPECT_EQ(Pose::of(f), Pose(PoseKind::Idle));
  f.hp = 0.0f;
  EXPECT_EQ(Pose::of(f), Pose(PoseKind::KnockedDown));
  f.hp = 10.0f;
  f.attack = zorv_core::fight::attack::ActiveAttack{0.0f, zorv_core::fight::attack::AttackKind::Jab, false};
  f.combo = 2;
  // At attack time 0 the pose is in Windup, and combo 2 shows Kick rather than the attack's own
  // Jab.
  EXPECT_EQ(Pose::of(f), Pose::strike(Phase::Windup, Move::Kick));
  f.combo = 0;
  // Time 100 is past the Jab's whole length, so it reads Recover, and with combo 0 the Jab itself
  // shows.
  f.attack->time = 100.0f;
  EXPECT_EQ(Pose::of(f), Pose::strike(Phase::Recover, Move::Jab));
  f.attack.reset();
  // Hit stun alone gives Hurt. Once the fighter is also held, Grabbed wins over the still-set hit
  // stun.
  f.hit_stun = 1.0f;
  EXPECT_EQ(Pose::of(f), Pose(PoseKind::Hurt));
  f.held = zorv_core::fight::fighter::Held{1, 0};
  EXPECT_EQ(Pose::of(f), Pose(PoseKind::Grabbed));
}

}  // namespace
