#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/roster.hpp"

// The art pose of a fighter: what every pixel renderer picks an image by,
// computed each frame from the shared fight model's fighter.
namespace zorv_pixel::art::pose {

enum class Phase : std::uint8_t { Windup, Strike, Recover };

enum class Move : std::uint8_t {
  Jab,
  Kick,
  Uppercut,
  FlashKick,
  Hammer,
  MechPunch,
  SkarnKick,
  AirKick,
  Spike,
  Spin,
  Tollspur,
  SkarnControl,
  Tongue,
  Shoulder,
  SpinHammer,
};

inline constexpr std::size_t MOVE_COUNT = 15;

// The move's sheet map key ("jab", "flash-kick", "missile" ...).
std::string_view move_key(Move move);
// The move's display label ("jab", "flash kick", "skarn ctrl" ...).
std::string_view move_label(Move move);
// The debug names: "Jab" ... and "Windup", "Strike", "Recover".
std::string_view move_debug(Move move);
std::string_view phase_debug(Phase phase);

// The 23 pose variants in order; only Strike carries a phase and a move.
enum class PoseKind : std::uint8_t {
  Idle,
  Run,
  Crouch,
  Rise,
  Fall,
  Ball,
  WallRun,
  WallSlide,
  Dash,
  Pursue,
  Teleport,
  Strike,
  Charge,
  Release,
  Block,
  Hurt,
  Crash,
  KnockedDown,
  Grabbed,
  Holding,
  Flutter,
  Bounce,
  Victory,
};

inline constexpr std::size_t POSE_KIND_COUNT = 23;

class Pose {
 public:
  constexpr Pose() = default;
  // A plain pose (a Strike made this way is a windup jab).
  constexpr Pose(PoseKind kind) : kind_(kind) {}  // NOLINT: poses read as their variant
  static constexpr Pose strike(Phase phase, Move move) {
    Pose p(PoseKind::Strike);
    p.phase_ = phase;
    p.move_ = move;
    return p;
  }

  constexpr PoseKind kind() const { return kind_; }
  constexpr bool is_strike() const { return kind_ == PoseKind::Strike; }
  // Meaningful for strikes only.
  constexpr Phase phase() const { return phase_; }
  constexpr Move move() const { return move_; }

  // The art pose of a fighter this frame.
  static Pose of(const zorv_core::fight::fighter::Fighter& fighter);
  // The same mapping from loose values; the phase from the attack's
  // progress 0..1 through its windup, active and recovery times.
  static Pose from_core(zorv_core::roster::CharacterKind kind, std::uint8_t code, std::uint8_t detail,
                        float progress, Move jab_move, bool alive);
  // All 67 poses: the 22 plain ones in order, then each move's three strikes.
  static std::vector<Pose> catalog();
  // "flash kick 2", "idle", "wallrun", "knockeddown".
  std::string name() const;
  // "Idle", "Strike(Windup, Jab)".
  std::string debug() const;

  friend constexpr bool operator==(const Pose&, const Pose&) = default;

 private:
  PoseKind kind_ = PoseKind::Idle;
  Phase phase_ = Phase::Windup;
  Move move_ = Move::Jab;
};

// The debug name of a plain pose kind ("WallRun").
std::string_view kind_debug(PoseKind kind);
// The sheet map key of a plain pose kind ("wall-run"); empty for Strike.
std::string_view kind_key(PoseKind kind);

}  // namespace zorv_pixel::art::pose

template <>
struct std::hash<zorv_pixel::art::pose::Pose> {
  std::size_t operator()(const zorv_pixel::art::pose::Pose& p) const noexcept {
    return static_cast<std::size_t>(p.kind()) | static_cast<std::size_t>(p.phase()) << 8 |
           static_cast<std::size_t>(p.move()) << 16;
  }
};
