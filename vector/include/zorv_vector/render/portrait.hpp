#pragma once

#include "vellum/gl_canvas.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_vector::render {

// A fighter kind standing at the canvas origin for the menus and the HUD
// (feet 37 figure units below it), facing 1 as drawn or −1 mirrored,
// breathing and blinking with `time`.
void portrait(vellum::GlCanvas& canvas, zorv_core::roster::CharacterKind kind, float facing, float time);

}  // namespace zorv_vector::render
