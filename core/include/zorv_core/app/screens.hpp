#pragma once

#include <cstdint>
#include <vector>

#include "zorv_core/options.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_core/world.hpp"

// What stands between the menus and the match rules: the set-up of the next
// match, and what a front-end reports of each fighter for the statistics.
namespace zorv_core::app::screens {

// Who fights where, and under which rules, in the next match.
struct MatchSetup {
  // One per fighter in seat order: two outside a local party, up to four in
  // one.
  std::vector<roster::CharacterKind> kinds;
  world::AreaRef area;
  options::Hazards hazards = options::Hazards::All;
  options::PickupRate pickups = options::PickupRate::Normal;
  // The computer level 1..5; the front-ends turn it into the brains' skill
  // with arcade::brain_difficulty.
  std::uint8_t level = 3;

  friend bool operator==(const MatchSetup&, const MatchSetup&) = default;
};

// The opponent when none was chosen, or when the choice is the player's own
// fighter: Turbo Mecha Kestri, or Dusko against a Turbo Mecha Kestri player.
constexpr roster::CharacterKind stand_in(roster::CharacterKind player) {
  return player == roster::CharacterKind::TurboMechaKestri ? roster::CharacterKind::Dusko
                                                           : roster::CharacterKind::TurboMechaKestri;
}

// One fighter as the statistics see it in a step.
struct Vitals {
  // The fighter credited with the damage this one takes.
  std::size_t rival = 0;
  float hp = 0.0f;
  // Neither held, nor in hit stun, nor crashed against a wall: a combo on
  // this fighter ends when it is free again.
  bool free = true;
};

}  // namespace zorv_core::app::screens
