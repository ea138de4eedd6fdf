#pragma once

#include <array>
#include <span>

#include "zorv_vector/render/figure.hpp"

// Dusko: a stocky figure in a cap with a round emblem, a ball of a nose over
// a wide moustache, a shirt under overalls with two buttons, gloves, boots,
// and two hair wisps behind the head that sway with the drape.
//
// The figure is drawn from a Look, the table of every shape and number of
// it, so that a figure of the same build (a capped, moustached fighter in
// overalls) is another Look drawn by the same steps.
namespace zorv_vector::render::figure::dusko {

using rig::Drape;

// An ellipse of the head, as an offset from the head joint.
struct Oval {
    Point centre;
    Point radii;
    float angle = 0.0f;
};

// One hair wisp: an anchor offset from the head and the widths of its ink
// and hair strokes.
struct Wisp {
    Point anchor;
    float ink_width = 0.0f;
    float hair_width = 0.0f;
};

struct EyeSpot {
    Point centre;
    Point radii;
    float iris_scale = 1.0f;
};

struct BrowSpot {
    Point centre;
    float width = 0.0f;
    float line_width = 0.0f;
};

struct Look {
    // Body.
    std::span<const paint::Knot> arm_profile;
    std::span<const paint::Knot> leg_profile;
    std::span<const Point> boot_upper;  // boot space, 7 points
    std::span<const Point> boot_sole;   // boot space, 4 points
    float far_glove = 0.0f;
    float near_glove = 0.0f;

    // Head: every point is an offset from the head joint, neither turned nor
    // scaled with the torso.
    Color hair;
    std::array<Wisp, 2> wisps;
    float wisp_sway = 0.0f;  // share of each drape offset a wisp point takes
    Point wisp_step;         // each wisp point hangs this much further back
    std::span<const Point> back_hair;
    Oval skull;
    std::span<const Point> jaw_shade;
    std::span<const Point> sideburn;
    Oval ear;
    Oval inner_ear;
    Color iris;
    std::array<EyeSpot, 2> eyes;  // the far eye first
    std::array<BrowSpot, 2> brows;
    Oval nose;
    Oval nose_shade;
    Oval nose_highlight;
    Oval mouth;  // shown only when strained or hurt
    std::span<const Point> moustache;
    std::span<const Point> cap_brim;
    std::span<const Point> cap_crown;
    std::span<const Point> cap_shade;
    std::span<const Point> cap_highlight;
    Oval emblem;
    std::span<const Point> letter;  // one straight polyline
    float letter_width = 0.0f;
};

extern const Look LOOK;

// The whole figure, far limbs first and the near arm last.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face);

// Shirt and overalls in the torso frame; reads only the neck and hip and the
// palette's main, second, accent and ink.
void torso(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig);

// The head around the head joint: wisps, hair, face and cap.
void head(vellum::GlCanvas& canvas, Point head_joint, const Drape& drape, const FigurePalette& palette,
          const Face& face);

// The same steps for any figure of Dusko's build.
void draw_look(vellum::GlCanvas& canvas, const Look& look, const FigurePalette& palette, const Rig& rig,
               const Drape& drape, const Face& face);
void head_look(vellum::GlCanvas& canvas, const Look& look, Point head_joint, const Drape& drape,
               const FigurePalette& palette, const Face& face);

// The five points a wisp's curve runs through: its anchor, then each point a
// step further back, swayed by its share of drape offsets 0 to 3 in turn.
std::array<Point, 5> wisp_points(const Look& look, const Wisp& wisp, Point head_joint, const Drape& drape);

}  // namespace zorv_vector::render::figure::dusko
