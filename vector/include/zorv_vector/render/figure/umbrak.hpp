#pragma once

#include <array>
#include <cstddef>

#include "zorv_vector/render/figure.hpp"

// Umbrak: a slim dark figure with four long swept-back head quills, each with
// a red stripe, thin limbs with red forearm stripes and gold-cuffed gloves,
// hover shoes on a bright jet, a red waist band, a light chest tuft, a pointed
// ear, a light muzzle and a white eye field. The quills sway with the drape.
namespace zorv_vector::render::figure::umbrak {

using rig::Drape;

inline constexpr std::size_t QUILL_COUNT = 4;

// One quill's spine: its base on the head, the point its sides bend
// toward, its tip, the unit vector across it and its half-width at the base.
struct Quill {
    Point base;
    Point bend;
    Point tip;
    Point across;
    float width = 0.0f;
};

// Quill i (0 to 3, the topmost first) of a head at `head_joint`.
Quill quill(Point head_joint, const Drape& drape, std::size_t i);

// The whole figure: quills behind everything, far limbs, body, head, and the
// near arm last.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face);

// The red stripe along the forearm of one side (0 far, 1 near).
void arm_stripe(vellum::GlCanvas& canvas, const Rig& rig, std::size_t side);

// A shoe over its jet, with its gold cuff and red stripe, on one side's foot.
void hover_shoe(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side,
                const Boot& shape);

}  // namespace zorv_vector::render::figure::umbrak
