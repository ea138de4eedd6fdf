#pragma once

#include <string>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/spectate.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"

// Watch mode, where the computers fight each other: the bar over a watched
// match and the verdict screen that ends a watched series.
namespace zorv_vector::ui::spectate {

// The bar with the series score, the target, the speed and the camera, over
// the match phases of a watched party; nothing elsewhere (not even paused).
void hud(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// Phase Verdict: the series winner, both fighters' cards, the series'
// numbers and the rematch, change-fighters and menu buttons.
void verdict(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// "First to 3   1x   Both": the target, the speed and the camera.
std::string settings_text(const zorv_core::spectate::Spectate& series);

}  // namespace zorv_vector::ui::spectate
