#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/level/level.hpp"

// The rush: a short button-mashing duel that a strong launching hit starts.
// The front-end places the two duellists face to face (engage), counts
// their presses for 2.0 s while sparks fly between them (sparks every
// step), and lets the side with more presses land the final blow (finish).
namespace zorv_core::fight::rush {

using combat::Feedback;
using event::Sink;
using fighter::Fighter;

// How long the front-ends run a rush, in seconds.
inline constexpr float LENGTH = 2.0f;

namespace detail {
void engage(std::span<Fighter> fighters, std::size_t rusher, std::size_t foe, const level::Level& level,
            Sink& events);
bool sparks(std::span<const Fighter> fighters, std::size_t rusher, std::size_t foe, float& spark_timer,
            std::uint32_t& rng, Sink& events, float dt);
void finish(std::span<Fighter> fighters, std::size_t winner, std::size_t loser, Sink& events, Feedback& feedback);
}  // namespace detail

// A duel between two fighters, counting the presses of up to N fighter
// indices (the game uses 4); both duellists' indices are below N.
template <std::size_t N = 4>
struct Rush {
  std::size_t rusher = 0;  // the fighter that started it
  std::size_t foe = 0;     // its nearest foe
  std::array<std::uint32_t, N> presses{};
  std::array<float, N> press_carry{};  // fractional presses of computer duellists
  std::size_t tie_winner = 0;          // wins on equal presses: the rusher
  float spark_timer = 0.0f;            // to the next spark pair

  // A rush as the front-end starts it: no presses, the tie to the rusher,
  // the first sparks due at once.
  static Rush begin(std::size_t rusher, std::size_t foe) {
    Rush r;
    r.rusher = rusher;
    r.foe = foe;
    r.tie_winner = rusher;
    return r;
  }

  // Places both face to face about their middle when both fit there, turns
  // them towards each other in any case, and announces the rush.
  void engage(std::span<Fighter> fighters, const level::Level& level, Sink& events) const {
    detail::engage(fighters, rusher, foe, level, events);
  }

  // Every 0.05 s a spark and a slash between the two (three draws from the
  // bare xorshift32 state `rng`); true when a pair was thrown.
  bool sparks(std::span<const Fighter> fighters, std::uint32_t& rng, Sink& events, float dt) {
    return detail::sparks(fighters, rusher, foe, spark_timer, rng, events, dt);
  }

  // The side with more presses (the tie winner on equal presses) lands the
  // final blow on the other.
  std::size_t winner() const {
    if (presses[rusher] > presses[foe]) return rusher;
    if (presses[rusher] < presses[foe]) return foe;
    return tie_winner;
  }

  void finish(std::span<Fighter> fighters, Sink& events, Feedback& feedback) const {
    const std::size_t w = winner();
    detail::finish(fighters, w, w == rusher ? foe : rusher, events, feedback);
  }

  friend bool operator==(const Rush&, const Rush&) = default;
};

}  // namespace zorv_core::fight::rush
