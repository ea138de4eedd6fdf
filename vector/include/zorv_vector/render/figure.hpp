#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "zorv_core/roster.hpp"
#include "zorv_vector/render/figure/paint.hpp"
#include "zorv_vector/render/rig.hpp"

// The code-drawn fighter figures: the palettes, the one entry that draws a
// posed fighter of any kind, and the body parts the figure drawers share.
// Everything draws in figure space (the rig's) under the caller's transform,
// through the paint kit and its flat tint.
namespace zorv_vector::render::figure {

using paint::Color;
using paint::Point;
using rig::Joints;
using rig::Rig;
using zorv_core::roster::CharacterKind;

// The eight colours of a fighter kind. The accent also colours the kind's
// trail ribbon, warp, charge aura and teleport ghost.
struct FigurePalette {
    Color main;
    Color second;
    Color skin;
    Color accent;
    Color ink;  // every outline
    Color shade;
    Color detail;  // hair, eyes, trims
    Color white;

    friend bool operator==(const FigurePalette&, const FigurePalette&) = default;
};

FigurePalette palette(CharacterKind kind);

// What the eyes and brows read of the rig.
struct Face {
    Point gaze;
    float blink = 0.0f;
    std::uint8_t expression = rig::CALM;
};

Face face_of(const Rig& rig);

// Draws the kind's figure from the rig in the current transform; no save,
// restore or transform of its own.
void draw_figure(vellum::GlCanvas& canvas, CharacterKind kind, const Rig& rig);

// The same with the flat tint set to (tint, amount) for the drawing and
// cleared after it: the whole figure takes one tone.
void draw_tinted(vellum::GlCanvas& canvas, CharacterKind kind, const Rig& rig, const Color& tint, float amount);

// ---- Shared parts ----
// Index 0 is the far limb, drawn behind the body and darkened to 0.74; 1 the
// near one. Any other index is a broken invariant.

inline constexpr float FAR_SHADE = 0.74f;
inline constexpr float BAND_SHADE = 0.72f;

// The joints of one side's limbs (far: 7, 8, 3, 4; near: 9, 10, 5, 6).
struct LimbJoints {
    std::size_t elbow;
    std::size_t hand;
    std::size_t knee;
    std::size_t foot;
};
LimbJoints limb_joints(std::size_t index);
// The colour as that side shows it: darkened to FAR_SHADE on the far side.
Color sided(const Color& colour, std::size_t index);

// The torso frame: origin at the neck, y down the spine to the hip, x
// forward across it; (0, −1) as the spine when neck and hip meet.
paint::Frame torso_frame(const Joints& joints);
float torso_length(const Joints& joints);

// Where the arms and legs start.
Point shoulder(const Joints& joints);
Point hip_root(const Joints& joints, std::size_t index);

// One arm from the shoulder through elbow and hand, or one leg from its hip
// root through knee and foot, in `colour` (darkened for the far side).
void arm(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t index,
         const paint::Profile& profile, const Color& colour);
void leg(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t index,
         const paint::Profile& profile, const Color& colour);

// A gloved hand along the forearm, `size` units across, with its cuff.
void glove(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t index,
           float size, const Color& cuff);

// A boot drawn in boot space: origin at the foot, turned with the shin.
struct Boot {
    std::span<const Point> upper;  // 7 points
    std::span<const Point> sole;   // 4 points
    Color upper_colour;
    Color sole_colour;
};

void boot(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t index,
          const Boot& record);

// Boot-space points placed on the indexed foot.
std::vector<Point> on_foot(const Joints& joints, std::size_t index, std::span<const Point> points);

struct Eye {
    Color iris;
    Color white;
    Color lid;
    Point centre;
    Point radii;
    float iris_scale = 1.0f;
};

// An eye as the face shows it: a chevron when hurt, a closed curve while
// blinking, else the white, the iris looking along the gaze, the pupil, a
// glint and a lid lowered by the blink and slanted by the expression.
void eye(vellum::GlCanvas& canvas, const FigurePalette& palette, const Eye& record, const Face& face);

// A brow arched by the expression.
void brow(vellum::GlCanvas& canvas, const Color& colour, Point centre, float width, const Face& face,
          float line_width);

}  // namespace zorv_vector::render::figure
