#pragma once

#include <array>

#include "zorv_vector/render/figure.hpp"

// Tamble: a green upright figure with a thick swaying tail, a white belly, a
// white saddle with a red seat on its back, orange boots, three red spikes
// behind a long rounded head with a white muzzle, two tall eyes and a pink
// cheek.
namespace zorv_vector::render::figure::tamble {

using rig::Drape;

// The tail in figure space: it hangs from the hip joint and does not turn
// with the torso; its tip sways with the last drape point, its middle with
// the second.
struct Tail {
    std::array<Point, 5> outline;  // upper root, upper side, tip, lower side, lower root
    std::array<Point, 3> shade;
};

Tail tail(Point hip, const Drape& drape);

// The whole figure: the tail behind everything, far limbs, body, head, and
// the near arm last.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face);

}  // namespace zorv_vector::render::figure::tamble
