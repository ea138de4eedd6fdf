#pragma once

#include "zorv_vector/render/figure/kestri.hpp"

// Turbo Mecha Kestri: Kestri's machine double. Four narrower swept-back
// quills that sway with the drape, metal arms and legs, a metal chest plate
// with a glowing round core and a belt line, a metal muzzle, a dark visor
// across glowing eyes, and gloves cuffed in the body colour. Drawn by
// Kestri's plan with its own Look and its own chest.
namespace zorv_vector::render::figure::mecha {

using rig::Drape;

extern const kestri::Look LOOK;
kestri::Colours colours(const FigurePalette& palette);

// The whole figure: quills, far limbs and shoes, body, chest, head, and the
// near arm last.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape, const Face& face);

}  // namespace zorv_vector::render::figure::mecha
