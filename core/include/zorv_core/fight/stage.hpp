#pragma once

#include <cstddef>
#include <span>

#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"

// The level's hazards and stage elements during a fight: lifts carry the
// fighters standing on them, spikes hurt, hard crashes break blocks,
// springboards bounce, and fighters lost to a kill zone or fallen out of
// the world come back at their spawn point. A match step calls, in order:
// advance_stage; each fighter's update, its stomp and break_blocks for an
// outcome's impact; apply_spikes for each fighter; then for each fighter
// on_spring / bounce_on_spring and in_kill_zone / respawn.
namespace zorv_core::fight::stage {

using combat::Feedback;
using event::Sink;
using fighter::Fighter;

// Moves the lifts one step and carries every fighter that stood on one
// before they moved (its position only).
void advance_stage(level::Level& level, std::span<Fighter> fighters, float dt);

// Spikes hurt under the All hazards, at most once per 0.5 s of grace:
// 8 damage, unblockable, thrown up off floor spikes and down off ceiling
// spikes. True when the fighter was hit.
bool apply_spikes(Fighter& fighter, const level::Level& level, Sink& events);

// An impact of strength 0.55 or more breaks the intact blocks near its
// point, each with its debris (three draws per piece), a splash and a sound.
void break_blocks(level::Level& level, const fighter::Impact& impact, math::Rng& rng, Sink& events);

// Whether the fighter lands on a live springboard (not while rising).
bool on_spring(const Fighter& fighter, const level::Level& level);

// Throws the fighter high into the air and refills its air moves.
void bounce_on_spring(Fighter& fighter, Sink& events);

// A kill zone touched (unless hazards are Off), or the feet 6 tiles below
// the level's bottom.
bool in_kill_zone(const Fighter& fighter, const level::Level& level);

// Brings the fighter back at its seat's spawn point (seats 0..3), costing
// 20 hp under the All hazards.
void respawn(Fighter& fighter, std::size_t seat, const level::Level& level, Sink& events, Feedback& feedback);

}  // namespace zorv_core::fight::stage
