#pragma once

#include <cstdint>

#include "hullcast/convex.hpp"
#include "planar/vector.hpp"
#include "zorv_core/roster.hpp"

// Every melee move of every fighter is one row of one table. Lengths are
// stored in world units (the drawn sizes at size 48 divided by 48) and are
// multiplied by the fighter's size; x is forward, y down.
namespace zorv_core::fight::attack {

using Vec = planar::Vector<float>;

enum class AttackKind : std::uint8_t {
  Jab = 0,
  Uppercut = 1,
  Hammer = 2,
  CoilDash = 3,
  MechPunch = 4,
  AirKick = 5,
  Spike = 6,
  RisingSpin = 7,
  Tollspur = 8,
  FlashKick = 9,
  SkarnKick = 10,
  SkarnControl = 11,
  Tongue = 12,
  HeavyUppercut = 13,
  SpinCharge = 14,
  CapeSpin = 15,
  Shoulder = 16,
  SpinHammer = 17,
};

inline constexpr std::size_t ATTACK_KIND_COUNT = 18;

// One stored row.
struct AttackRow {
  float box_w = 0.0f;  // half extents of the hit box
  float box_h = 0.0f;
  float offset_x = 0.0f;  // hit box centre from the fighter centre
  float offset_y = 0.0f;
  float knock_x = 0.0f;  // speeds given to the victim
  float knock_y = 0.0f;
  float lunge = 0.0f;  // own forward speed in the active phase on the ground
  float windup = 0.0f;
  float active = 0.0f;
  float recovery = 0.0f;
  float damage = 0.0f;
  bool launcher = false;
  bool unblockable = false;
  // The phase boundaries as single-precision sums: windup + active, and
  // (windup + active) + recovery.
  float active_end = 0.0f;
  float total = 0.0f;
};

const AttackRow& row(AttackKind kind);

// A row at a size, for drawing swings.
struct AttackData {
  float knock_x = 0.0f;
  float knock_y = 0.0f;
  float box_w = 0.0f;
  float box_h = 0.0f;
  float windup = 0.0f;
  float active = 0.0f;
  float recovery = 0.0f;
  float damage = 0.0f;
  float offset_x = 0.0f;
  float offset_y = 0.0f;
  float lunge = 0.0f;
  bool launcher = false;
  bool unblockable = false;
};

AttackData data(AttackKind kind, float size);

inline constexpr std::uint8_t PHASE_WINDUP = 0;
inline constexpr std::uint8_t PHASE_ACTIVE = 1;
inline constexpr std::uint8_t PHASE_RECOVERY = 2;
inline constexpr std::uint8_t PHASE_OVER = 3;

// The running attack of a fighter.
struct ActiveAttack {
  float time = 0.0f;  // seconds since it began
  AttackKind kind = AttackKind::Jab;
  bool connected = false;  // it has hit; an attack hits once

  // 0 windup, 1 active, 2 recovery, 3 over.
  std::uint8_t phase() const;

  friend bool operator==(const ActiveAttack&, const ActiveAttack&) = default;
};

// An attack a kind chooses, with the sound it starts with.
struct Choice {
  AttackKind kind;
  std::uint8_t sound;
};

// The kind's forward special (it costs 18 energy) and its launcher.
Choice forward_special(roster::CharacterKind kind);
Choice launcher(roster::CharacterKind kind);

inline constexpr float FORWARD_SPECIAL_COST = 18.0f;

// The hit an attack offers in its active window until it connects.
struct Strike {
  Vec knockback;            // the speed to give the victim
  hullcast::Convex shape;   // the hit box
  float damage = 0.0f;
  bool launcher = false;
  bool unblockable = false;
  bool grab = false;     // the attack is the tongue: it takes hold
  bool charged = false;  // the fighter's heat is 1 or more
};

}  // namespace zorv_core::fight::attack
