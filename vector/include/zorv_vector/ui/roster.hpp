#pragma once

#include "vellum/gl_canvas.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"

// The fighter roster as the menus show it.
namespace zorv_vector::ui::roster {

// The character select: the fighter grid and its side panel. Draws nothing
// yet.
void grid(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

}  // namespace zorv_vector::ui::roster
