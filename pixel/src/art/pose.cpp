/*
 * Maps a fighter's state code and detail to a Pose, and gives poses and moves their keys, labels
 * and debug names. Pose::of reads a live Fighter, while from_core takes the same codes plus a
 * progress value and an alive flag and derives the attack phase from attack timings. Both send
 * codes other than 0, 10 and 15 to plain_of, and send attacks (code 10) through move_of. Each name
 * table is indexed by its enum, and catalog lists every non-strike kind once plus each move in all
 * three phases.
 */
#include "zorv_pixel/art/pose.hpp"

#include <algorithm>

#include "scalars/math.hpp"
#include "scalars/text.hpp"

namespace zorv_pixel::art::pose {

namespace {

// The move tables are indexed by Move, so all three must follow the enum's order.
constexpr std::array<std::string_view, MOVE_COUNT> MOVE_KEYS{
    "jab",  "kick",  "uppercut", "flash-kick",    "hammer", "mech-punch", "skarn-kick",  "air-kick",
    "spike", "spin", "missile",  "skarn-control", "tongue", "shoulder",   "spin-hammer",
};
constexpr std::array<std::string_view, MOVE_COUNT> MOVE_LABELS{
    "jab",   "kick", "uppercut", "flash kick", "hammer", "mech punch", "skarn kick",  "air kick",
    "spike", "spin", "missile",  "skarn ctrl", "tongue", "shoulder",   "spin hammer",
};
constexpr std::array<std::string_view, MOVE_COUNT> MOVE_DEBUG{
    "Jab",   "Kick", "Uppercut", "FlashKick",    "Hammer", "MechPunch", "SkarnKick",  "AirKick",
    "Spike", "Spin", "Tollspur", "SkarnControl", "Tongue", "Shoulder",  "SpinHammer",
};
constexpr std::array<std::string_view, 3> PHASE_DEBUG{"Windup", "Strike", "Recover"};
constexpr std::array<std::string_view, POSE_KIND_COUNT> KIND_DEBUG{
    "Idle",    "Run",    "Crouch", "Rise",  "Fall",  "Ball",        "WallRun", "WallSlide",
    "Dash",    "Pursue", "Teleport", "Strike", "Charge", "Release", "Block",   "Hurt",
    "Crash",   "KnockedDown", "Grabbed", "Holding", "Flutter", "Bounce", "Victory",
};
// Strike has an empty key, because strike poses are named by move and phase instead.
constexpr std::array<std::string_view, POSE_KIND_COUNT> KIND_KEYS{
    "idle",  "run",    "crouch",   "rise", "fall",   "ball",    "wall-run", "wall-slide",
    "dash",  "pursue", "teleport", "",     "charge", "release", "block",    "hurt",
    "crash", "knocked-down", "grabbed", "holding", "flutter", "bounce", "victory",
};

// The move of an attack kind (the fight model's 18 kinds by number).
Move move_of(std::uint8_t attack, Move jab_move) {
  // jab_move lets the caller choose which move attack 0 becomes. Attack 17 and any higher number
  // give SpinHammer.
  switch (attack) {
    case 0: return jab_move;
    case 1: case 13: return Move::Uppercut;
    case 2: return Move::Hammer;
    case 3: case 7: case 14: case 15: return Move::Spin;
    case 4: return Move::MechPunch;
    case 5: return Move::AirKick;
    case 6: return Move::Spike;
    case 8: return Move::Tollspur;
    case 9: return Move::FlashKick;
    case 10: return Move::SkarnKick;
    case 11: return Move::SkarnControl;
    case 12: return Move::Tongue;
    case 16: return Move::Shoulder;
    default: return Move::SpinHammer;
  }
}

bool balls(zorv_core::roster::CharacterKind kind) {
  using zorv_core::roster::CharacterKind;
  return kind == CharacterKind::Kestri || kind == CharacterKind::Umbrak || kind == CharacterKind::TurboMechaKestri;
}

// The shared part of both mappings; codes 0, 10 and 15 are the callers'.
Pose plain_of(zorv_core::roster::CharacterKind kind, std::uint8_t code, std::uint8_t detail) {
  switch (code) {
    case 1: return PoseKind::Run;
    case 2: return PoseKind::Crouch;
    // Rising turns into a rolled ball for the three kinds in balls, but only when the detail is 0,
    // 1 or 3.
    case 3: return (detail == 0 || detail == 1 || detail == 3) && balls(kind) ? PoseKind::Ball : PoseKind::Rise;
    case 4: return PoseKind::Fall;
    case 5: return PoseKind::WallRun;
    case 6: return PoseKind::WallSlide;
    case 7: return PoseKind::Dash;
    case 8: return PoseKind::Pursue;
    case 9: return PoseKind::Teleport;
    case 11: return PoseKind::Holding;
    case 12: return PoseKind::Flutter;
    case 13: return PoseKind::Charge;
    case 14: return PoseKind::Block;
    case 16: return PoseKind::Bounce;
    // Any code not listed, including 0, 10, 15 and anything above 16, gives Crash.
    default: return PoseKind::Crash;
  }
}

}  // namespace

std::string_view move_key(Move move) { return MOVE_KEYS[static_cast<std::size_t>(move)]; }
std::string_view move_label(Move move) { return MOVE_LABELS[static_cast<std::size_t>(move)]; }
std::string_view move_debug(Move move) { return MOVE_DEBUG[static_cast<std::size_t>(move)]; }
std::string_view phase_debug(Phase phase) { return PHASE_DEBUG[static_cast<std::size_t>(phase)]; }
std::string_view kind_debug(PoseKind kind) { return KIND_DEBUG[static_cast<std::size_t>(kind)]; }
std::string_view kind_key(PoseKind kind) { return KIND_KEYS[static_cast<std::size_t>(kind)]; }

Pose Pose::of(const zorv_core::fight::fighter::Fighter& fighter) {
  const auto [code, detail] = fighter.pose();
  switch (code) {
    case 0: return fighter.hp > 0.0f ? PoseKind::Idle : PoseKind::KnockedDown;
    case 10: {
      Phase phase = Phase::Strike;
      if (fighter.attack) {
        const std::uint8_t p = fighter.attack->phase();
        // Phase 0 is the windup, 1 the strike, and anything else the recovery. Without an attack
        // the pose stays in Strike.
        phase = p == 0 ? Phase::Windup : p == 1 ? Phase::Strike : Phase::Recover;
      }
      // A combo count of 2 turns the basic attack into a kick.
      return strike(phase, move_of(detail, fighter.combo == 2 ? Move::Kick : Move::Jab));
    }
    case 15:
      if (fighter.held) return PoseKind::Grabbed;
      // Hurt while in the air or still alive. KnockedDown only on the ground with hp at or below
      // zero.
      if (fighter.mover.state != zorv_core::movement::MoveState::Ground || fighter.hp > 0.0f) return PoseKind::Hurt;
      return PoseKind::KnockedDown;
    default: return plain_of(fighter.kind, code, detail);
  }
}

Pose Pose::from_core(zorv_core::roster::CharacterKind kind, std::uint8_t code, std::uint8_t detail, float progress,
                     Move jab_move, bool alive) {
  switch (code) {
    case 0: return alive ? PoseKind::Idle : PoseKind::KnockedDown;
    case 15: return alive ? PoseKind::Hurt : PoseKind::KnockedDown;
    case 10: {
      // Clamping to 17 keeps the cast inside the attack kinds, while move_of still receives the
      // raw detail.
      const auto attack = static_cast<zorv_core::fight::attack::AttackKind>(std::min<std::uint8_t>(detail, 17));
      const auto data = zorv_core::fight::attack::data(attack, 1.0f);
      // NaN is kept, so both comparisons below fail and the phase is Recover. For example, windup
      // 4, active 4 and recovery 4 with progress 0.5 give t = 6, which is the Strike phase.
      const float p = std::isnan(progress) ? progress : std::clamp(progress, 0.0f, 1.0f);
      const float t = p * (data.windup + data.active + data.recovery);
      const Phase phase = t < data.windup ? Phase::Windup : t < data.windup + data.active ? Phase::Strike : Phase::Recover;
      return strike(phase, move_of(detail, jab_move));
    }
    default: return plain_of(kind, code, detail);
  }
}

std::vector<Pose> Pose::catalog() {
  std::vector<Pose> all;
  for (std::size_t k = 0; k < POSE_KIND_COUNT; ++k) {
    // Strike is skipped here and added once per move and phase below, giving POSE_KIND_COUNT - 1 +
    // 3 * MOVE_COUNT poses.
    if (static_cast<PoseKind>(k) != PoseKind::Strike) all.emplace_back(static_cast<PoseKind>(k));
  }
  for (std::size_t m = 0; m < MOVE_COUNT; ++m) {
    for (Phase phase : {Phase::Windup, Phase::Strike, Phase::Recover}) all.push_back(strike(phase, static_cast<Move>(m)));
  }
  return all;
}

std::string Pose::name() const {
  if (is_strike()) {
    // The phase number is 1-based, so Windup of the jab reads "jab 1".
    return std::string(move_label(move_)) + " " + std::to_string(static_cast<int>(phase_) + 1);
  }
  return scalars::text::to_ascii_lower(kind_debug(kind_));
}

std::string Pose::debug() const {
  if (is_strike()) {
    return "Strike(" + std::string(phase_debug(phase_)) + ", " + std::string(move_debug(move_)) + ")";
  }
  return std::string(kind_debug(kind_));
}

}  // namespace zorv_pixel::art::pose
