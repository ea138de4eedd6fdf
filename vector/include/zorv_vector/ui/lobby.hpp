#pragma once

#include "vellum/gl_canvas.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"

// The local party's lobby screen.
namespace zorv_vector::ui::lobby {

// The seat cards of the lobby. Draws nothing yet.
void lobby(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

}  // namespace zorv_vector::ui::lobby
