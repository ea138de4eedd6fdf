#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <variant>

#include "planar/vector.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"

// The super: with full energy, a fighter close to its rival freezes the
// match for a short cut-in, timed in frames of 1/24 s, and at its end a
// blast hits the rival for heavy, unblockable damage. The front-ends keep
// the running cut, advance it instead of the normal match step, draw its
// stage and dim, and call blast when it reports Finished.
namespace zorv_core::fight::super_cut {

using combat::Feedback;
using event::Sink;
using fighter::Fighter;
using Vec = planar::Vector<float>;

// A beat of the cut-in (its first frames of stages 1 and 3).
struct Impact {
  friend bool operator==(const Impact&, const Impact&) = default;
};

// The cut is over: the caller ends it and calls blast with these two.
struct Finished {
  std::size_t attacker = 0;
  std::size_t target = 0;
  friend bool operator==(const Finished&, const Finished&) = default;
};

// What one advance reports: nothing, a beat or the end.
using Report = std::variant<std::monostate, Impact, Finished>;

// The stage drawn and the frame within it. Stages 4 and 5 carry the
// absolute frame number (16, then up to 22) rather than a count from their
// start.
struct StageFrame {
  std::uint8_t stage = 0;
  std::uint32_t frame = 0;
  friend bool operator==(const StageFrame&, const StageFrame&) = default;
};

struct SuperCut {
  static constexpr float FRAME = 1.0f / 24.0f;
  static constexpr float LENGTH = 0.9583334f;  // 23 frames

  std::size_t attacker = 0;
  std::size_t target = 0;
  Vec origin;  // the attacker's position when it started
  float time = 0.0f;

  // Full energy, free to act, both fighters in the match and at most
  // 7.0833335 sizes apart.
  static bool ready(const Fighter& attacker, const Fighter& target);
  // Spends the energy, clears every fighter's actions, flashes the screen
  // and announces the cut.
  static SuperCut start(std::span<Fighter> fighters, std::size_t attacker, std::size_t target, Sink& events,
                        Feedback& feedback);

  // Runs the clock; each beat is reported once, at frames 4 and 11.
  Report advance(float dt);
  // The frame: whole frames of 1/24 s since the start, 0 for negative times.
  std::uint32_t frame() const;
  StageFrame stage() const;
  // The opacity of the dark layer over the fight.
  float dim() const;

  friend bool operator==(const SuperCut&, const SuperCut&) = default;
};

// The blow at the end of the cut: it ignores a star, a guard and grace.
// `rng` is a bare xorshift32 state of the caller's, one draw per ray.
void blast(std::span<Fighter> fighters, std::size_t attacker, std::size_t target, std::uint32_t& rng,
           Sink& events, Feedback& feedback);

}  // namespace zorv_core::fight::super_cut
