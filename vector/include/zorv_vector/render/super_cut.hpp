#pragma once

#include <array>

#include "zorv_core/fight/super_cut.hpp"
#include "zorv_vector/render.hpp"

// The super cut's look: the dim over the world while it runs, and the
// cut-in marks over the screen, stage by stage, around where it started.
namespace zorv_vector::render::super_cut {

// A spindle's profile: half-length L and width W as shares of the screen,
// a bulge G and a knot K.
using SpindleRow = std::array<float, 4>;

// A spindle lying across the whole screen through `centre` (horizontal) or
// standing up it (vertical), thickened by `outline`, filled in the colour.
void spindle(vellum::GlCanvas& canvas, Point centre, bool horizontal, const SpindleRow& row, float outline,
             const Color& color);

// The dark layer over the view, in level pixels under the camera.
void draw_dim(vellum::GlCanvas& canvas, const zorv_core::fight::super_cut::SuperCut& cut, Point camera, float zoom);

// The speed lines and the cut-in marks of the current stage, in the virtual
// screen, around the attacker's start position seen through the camera.
void draw_overlay(vellum::GlCanvas& canvas, const zorv_core::fight::super_cut::SuperCut& cut, Point camera, float zoom);

}  // namespace zorv_vector::render::super_cut
