#pragma once

#include "zorv_vector/render/figure/dusko.hpp"

// Pelton: built like Dusko and wearing Dusko's shirt and overalls, but
// slimmer in the limbs, with a taller head set lower on the neck, a smaller
// moustache, its own cap and its own colours. The hair wisps start lower and
// sway less.
namespace zorv_vector::render::figure::pelton {

using rig::Drape;

// Every shape and number of the figure, drawn by Dusko's steps.
extern const dusko::Look LOOK;

// The whole figure, far limbs first and the near arm last; the body is
// dusko::torso in Pelton's palette.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape, const Face& face);

// The head around the head joint: wisps, hair, face and cap.
void head(vellum::GlCanvas& canvas, Point head_joint, const Drape& drape, const FigurePalette& palette,
          const Face& face);

}  // namespace zorv_vector::render::figure::pelton
