#pragma once

#include <optional>
#include <span>

#include "zorv_core/fight/boss.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/world/theme.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/render.hpp"

// The level's interactive elements and the boss's warnings, drawn in level
// pixels under the camera: kill zones in the world's look, breakable brick
// blocks, springboards that squash under a fighter, lifts on their rails;
// and over the boss either its dizzy stars or the warning of its coming
// move.
namespace zorv_vector::render::stage {

// Kill zones (unless the level's hazards are off), breakable blocks, springs
// and lifts, each list in stored order; all but the lifts only inside the
// view.
void draw_stage_elements(vellum::GlCanvas& canvas, const game::Game& game, const ViewRect& view);

// The same from the parts it reads: the level, the world's look, the
// fighters that press the springs and the clock that moves the surfaces.
void draw_stage_elements(vellum::GlCanvas& canvas, const zorv_core::level::Level& level,
                         const zorv_core::world::theme::WorldTheme& theme,
                         std::span<const zorv_core::fight::fighter::Fighter> fighters, float time,
                         const ViewRect& view);

// The boss's dizzy stars or its move warning; nothing without a boss.
void draw_boss_telegraph(vellum::GlCanvas& canvas, const game::Game& game);

// The same from its parts: the boss is fighter 1, the player fighter 0.
void draw_boss_telegraph(vellum::GlCanvas& canvas, const std::optional<zorv_core::fight::boss::Boss>& boss,
                         std::span<const zorv_core::fight::fighter::Fighter> fighters, float time);

}  // namespace zorv_vector::render::stage
