#pragma once

#include <array>

#include "zorv_vector/render/figure.hpp"

// Vorsk: a stocky figure in a yellow shirt and purple overalls with two
// straps and buttons, purple shoes, white gloves, a big bulbous nose, a
// zigzag moustache, a broad chin and a yellow cap with a white emblem.
// Nothing of it sways: it reads no drape.
namespace zorv_vector::render::figure::vorsk {

// The head's outlines around the head joint; the head does not turn with
// the torso.
struct Head {
    std::array<Point, 4> ear;
    std::array<Point, 4> inner_ear;
    std::array<Point, 7> chin;
    std::array<Point, 10> outline;
    std::array<Point, 5> shade;
};

Head head_shapes(Point head_joint);

// The cap around the head joint, and the centre of its emblem.
struct Cap {
    std::array<Point, 6> brim;
    std::array<Point, 7> crown;
    std::array<Point, 4> shade;
    std::array<Point, 3> highlight;
    Point emblem;
};

Cap cap(Point head_joint);

// The whole figure: far limbs, body, head, and the near arm last.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Face& face);

}  // namespace zorv_vector::render::figure::vorsk
