#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/level/level.hpp"

// How fighters, their strikes, their grabs and their projectiles meet in a
// fight step, and the screen feedback the step asks the front-ends for.
// The front-ends call, after every fighter's update, the stage hazards and
// the boss: resolve_melee, resolve_grabs, each projectile's advance and the
// removal of shots buried in the level, lock_beam_clashes, update_clashes,
// resolve_projectiles.
namespace zorv_core::fight::combat {

using event::Sink;
using fighter::Fighter;
using projectile::Clash;
using projectile::Projectile;

// A full-screen flash request.
struct ScreenFlash {
  float strength = 0.0f;
  float duration = 0.0f;  // seconds

  friend bool operator==(const ScreenFlash&, const ScreenFlash&) = default;
};

// The screen feedback of one fight step. resolve_melee makes a fresh one;
// every other rule raises the values of the one it is handed.
struct Feedback {
  // The attacker whose hit this step may start a rush; the front-end starts it.
  std::optional<std::size_t> rush;
  std::optional<ScreenFlash> flash;
  float punch = 0.0f;     // camera punch in pixels
  float hit_stop = 0.0f;  // seconds the front-end freezes the fight

  // Punch and hit-stop combine by maximum; a NaN candidate leaves the old value.
  void raise_punch(float value);
  void raise_hit_stop(float value);
  // Sets the flash unless one of at least this strength is already set.
  void raise_flash(float strength, float duration);

  friend bool operator==(const Feedback&, const Feedback&) = default;
};

// Which strikes connect with which fighters this step: attackers in index
// order, each against the targets in index order whose hp is above 0. An
// attack hits at most one target per step; a landed hit ends the target's
// own attack, so two attacks that meet do not trade blows.
Feedback resolve_melee(std::span<Fighter> fighters, Sink& events);

// Carries every held fighter towards its holder, lets it struggle free
// after five presses, performs the throws, and clears grab links that no
// longer hold on either side.
void resolve_grabs(std::span<Fighter> fighters, const level::Level& level, Sink& events,
                   Feedback& feedback);

// Reflects projectiles off capes (first pass), then applies their hits to
// the fighters (second pass), and removes the spent ones. A knocked-out
// fighter (hp 0 or less) neither reflects nor takes projectile hits.
void resolve_projectiles(std::span<Fighter> fighters, std::vector<Projectile>& projectiles, Sink& events,
                         Feedback& feedback);

// Locks every touching pair of live beams of different owners into a clash
// (lowest indices first, each beam at most once), then removes every
// projectile whose life is over.
void lock_beam_clashes(std::vector<Projectile>& projectiles, std::vector<Clash>& clashes, Sink& events,
                       Feedback& feedback);

// Advances the running clashes and resolves those whose time is up: the
// stronger side's beam joins the projectiles, or both fizzle out.
void update_clashes(std::vector<Clash>& clashes, std::vector<Projectile>& projectiles, Sink& events,
                    Feedback& feedback, float dt);

}  // namespace zorv_core::fight::combat
