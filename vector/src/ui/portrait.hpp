#pragma once

#include "vellum/gl_canvas.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_vector::ui {

// A fighter kind standing at the canvas origin in figure space (feet 37
// units below it), facing 1 as drawn or -1 mirrored, animated by `time`.
// The one door through which the screens and the HUD draw fighters.
void draw_portrait(vellum::GlCanvas& canvas, zorv_core::roster::CharacterKind kind, float facing, float time);

}  // namespace zorv_vector::ui
