#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "zorv_vector/render/figure.hpp"
#include "zorv_vector/render/figure/dusko.hpp"

// Kestri: a slim, long-legged figure with large swept-back quills behind the
// head that sway with the drape, a pointed ear, a big head with a white eye
// patch and one continuous brow, a light muzzle with a dark nose, a light
// belly, bare light arms with gloves, and strapped shoes.
//
// The figure is drawn from a Look, the table of the shapes and numbers its
// machine double shares the plan of (quills, limbs, body, head), and from
// Colours, what the kind's palette makes of them. The steps that draw a Look
// are public so that the double draws its own chest between them.
namespace zorv_vector::render::figure::kestri {

using dusko::BrowSpot;
using dusko::EyeSpot;
using dusko::Oval;
using rig::Drape;

// One quill's place on the head: its base as an offset from the head joint,
// its length, and its angle (0 straight back, positive sweeping down).
struct QuillRow {
    Point base;
    float length = 0.0f;
    float angle = 0.0f;
};

// How a set of quills is built, shaped and shaded.
struct QuillBuild {
    float half_width = 0.0f;    // of the first quill at its base
    float narrowing = 0.0f;     // each later quill is this much narrower
    float tip_sway = 0.0f;      // share of its drape offset a tip takes
    float middle_at = 0.0f;     // where the middle sits between base and tip
    float middle_sway = 0.0f;   // share of drape offset 1 every middle takes
    float outer_bulge = 0.0f;   // the outline's outer control, across the middle
    float inner_bulge = 0.0f;   // the outline's (and shade's) inner control
    float highlight_in = 0.0f;  // the highlight's middle point, inside the outer edge
    float shade = 0.0f;         // the shade's share of the main colour
};

// One quill placed for drawing: base B, tip T, middle M, the direction n
// across it and its half-width at the base.
struct Quill {
    Point base;
    Point tip;
    Point middle;
    Point across;
    float half_width = 0.0f;
};

// Quill `index` of `row` on the head at `head_joint`: the tip sways with
// drape offset index + 1 (the last offset for any quill beyond the third),
// and every middle with offset 1 as well.
Quill quill(Point head_joint, const QuillRow& row, std::size_t index, const Drape& drape, const QuillBuild& build);

// A point of the torso frame whose depth down the spine grows with the torso
// length L: the local point (x, y + along × L).
struct SpinePoint {
    float x = 0.0f;
    float y = 0.0f;
    float along = 0.0f;
};

struct Look {
    std::span<const QuillRow> quills;
    QuillBuild quill_build;

    // Limbs and shoes.
    std::span<const paint::Knot> arm_profile;
    std::span<const paint::Knot> leg_profile;
    std::span<const Point> shoe_upper;  // boot space, 7 points
    std::span<const Point> shoe_sole;   // boot space, 4 points
    float far_glove = 0.0f;
    float near_glove = 0.0f;

    // Body, in the torso frame.
    std::span<const SpinePoint> torso;
    std::span<const SpinePoint> back_shade;

    // Head: every point is an offset from the head joint, neither turned nor
    // scaled with the torso.
    std::span<const Point> ear;
    std::span<const Point> inner_ear;
    Point skull;  // radii of the head around the joint
    std::span<const Point> head_shade;
    std::span<const Point> head_highlight;
    std::span<const Point> muzzle;
    std::span<const Point> muzzle_shade;
    Oval nose;
    std::optional<Oval> nose_highlight;
    std::span<const Point> calm_mouth;  // fewer than two points: no mouth when calm
    std::span<const Point> mouth;       // any other expression
    std::span<const Point> mask;        // the eye patch or visor behind the eyes
    std::array<EyeSpot, 2> eyes;
    BrowSpot brow;
};

// What a palette makes of a Look's parts.
struct Colours {
    Color arms;
    Color legs;
    Color cuffs;
    Color shoe;
    Color sole;
    Color inner_ear;
    Color muzzle;
    Color muzzle_shade;
    Color mask;
    Color iris;
    Color eye_white;
    Color lid;
};

extern const Look LOOK;
Colours colours(const FigurePalette& palette);

// The whole figure: quills, far limbs, shoes and straps, body, belly, head,
// and the near arm last.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape, const Face& face);

// ---- The steps of a Look, in drawing order ----

// Every quill, each whole (outline, shade, highlight) before the next.
void quills(vellum::GlCanvas& canvas, const Look& look, const FigurePalette& palette, Point head_joint,
            const Drape& drape);
// The far arm and glove, then the far leg and shoe, then the near leg and shoe.
void limbs_behind(vellum::GlCanvas& canvas, const Look& look, const Colours& colours, const FigurePalette& palette,
                  const Joints& joints);
// The torso and its back shade.
void body(vellum::GlCanvas& canvas, const Look& look, const FigurePalette& palette, const Joints& joints);
// Ear, head, muzzle and nose, the mouth of the expression, the mask, eyes
// and brow.
void head(vellum::GlCanvas& canvas, const Look& look, const Colours& colours, const FigurePalette& palette,
          Point head_joint, const Face& face);
// The near arm and its glove.
void near_arm(vellum::GlCanvas& canvas, const Look& look, const Colours& colours, const FigurePalette& palette,
              const Joints& joints);

// A shape's points placed for drawing, held on the stack (at most 10).
struct Placed {
    std::array<Point, 10> buffer{};
    std::size_t count = 0;

    std::span<const Point> points() const { return {buffer.data(), count}; }
};

// Head offsets placed around the head joint.
Placed around(Point head_joint, std::span<const Point> offsets);
// Spine points placed in the torso frame of a torso `length` long.
Placed in_torso(const paint::Frame& frame, float length, std::span<const SpinePoint> points);

}  // namespace zorv_vector::render::figure::kestri
