/*
 * A second figure built entirely from kestri's helpers, with its own point tables and palette
 * mapping. draw calls kestri's quills, limbs_behind, body, head and near_arm in the same
 * back-to-front order. It draws no straps or belly, and instead paints a chest plate with a
 * glowing core and a belt between the body and the head.
 */
#include "zorv_vector/render/figure/mecha.hpp"

namespace zorv_vector::render::figure::mecha {

namespace {

using kestri::Oval;
using kestri::QuillRow;
using kestri::SpinePoint;
using paint::PURE_WHITE;
using paint::Knot;
using paint::times;

// The visor band, also the lids of the eyes behind it.
constexpr Color VISOR = Color::rgb(30, 22, 48);
// A translucent disc (alpha 90 of 255) painted wider than the core behind it.
constexpr Color CORE_HALO = Color::rgba(140, 232, 255, 90);

// Four rows here: with half_width 7 and narrowing 0.7 the half-widths are 7, 6.3, 5.6 and 4.9. The
// fourth quill reads drape entry 4, or the last entry if the drape is shorter.
constexpr QuillRow QUILLS[] = {{{-2.0f, -12.0f}, 27.0f, -0.42f},
                               {{-5.0f, -4.0f}, 30.0f, -0.08f},
                               {{-6.0f, 4.0f}, 25.0f, 0.26f},
                               {{-4.0f, 10.0f}, 18.0f, 0.6f}};

constexpr Knot ARM[] = {{0.0f, 4.2f}, {0.5f, 3.8f}, {1.0f, 3.6f}, {1.5f, 4.2f}, {2.0f, 3.8f}};
constexpr Knot LEG[] = {{0.0f, 5.6f}, {0.5f, 4.6f}, {1.0f, 4.0f}, {1.4f, 5.0f}, {2.0f, 4.0f}};
constexpr Point SHOE_UPPER[] = {{-7.0f, -9.5f}, {1.0f, -10.5f}, {6.0f, -6.0f}, {14.0f, -5.0f},
                                {16.5f, -1.0f}, {13.0f, 0.5f},  {-8.0f, 0.5f}};
constexpr Point SHOE_SOLE[] = {{-8.5f, -1.5f}, {16.5f, -2.0f}, {16.0f, 2.5f}, {-8.5f, 2.5f}};

constexpr SpinePoint TORSO[] = {{-10, -7, 0}, {7, -7, 0}, {11, 1, 0},    {8, 0, 0.6f},
                                {6, 4, 1},    {-7, 4, 1}, {-11, 0, 0.5f}};
constexpr SpinePoint BACK_SHADE[] = {{-11, -2, 0}, {-5, -4, 0}, {-4, 2, 1}, {-8, 3, 1}};
// The plate is given in the same {x, y, along} torso terms as TORSO and is drawn by chest over the
// body.
constexpr SpinePoint PLATE[] = {{-3, -3, 0}, {8.5f, -3, 0}, {10, 0, 0.5f}, {5, 0, 0.95f}, {-3, 0, 0.8f}};
constexpr SpinePoint PLATE_SHADE[] = {{-3, 0, 0.3f}, {6, 0, 0.6f}, {5, 0, 0.9f}, {-2, 0, 0.78f}};

constexpr Point EAR[] = {{-6.0f, -11.0f}, {-3.0f, -26.0f}, {4.0f, -13.0f}};
constexpr Point INNER_EAR[] = {{-3.5f, -13.0f}, {-2.5f, -22.0f}, {1.5f, -13.5f}};
constexpr Point HEAD_SHADE[] = {{-15.5f, -2.0f}, {-8.0f, 12.0f}, {2.0f, 15.0f}, {-12.0f, 9.0f}};
constexpr Point HEAD_HIGHLIGHT[] = {{-8.0f, -11.0f}, {-1.0f, -14.5f}, {6.0f, -13.0f}};
constexpr Point MUZZLE[] = {{2.0f, 2.0f}, {14.0f, 0.0f}, {25.0f, 3.5f}, {24.0f, 8.0f}, {14.0f, 13.0f}, {3.0f, 12.0f}};
constexpr Point MUZZLE_SHADE[] = {{3.0f, 8.0f}, {14.0f, 10.0f}, {22.0f, 7.5f}, {14.0f, 12.5f}, {4.0f, 11.5f}};
// Only two points, so open_smooth draws the mouth as one straight line.
constexpr Point MOUTH[] = {{11.0f, 9.0f}, {18.0f, 8.5f}};
// Passed as the Look's mask, so head inks it in the VISOR colour under the eyes.
constexpr Point VISOR_BAND[] = {{1.0f, -10.0f}, {12.0f, -11.0f}, {18.0f, -6.0f},
                                {17.0f, 1.0f},  {8.0f, 2.0f},    {1.0f, 0.0f}};

// The chest plate with its glowing core, and the belt line: drawn over the
// body, under the head.
void chest(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints) {
    // The same frame and length that kestri::body used, so the plate leans with the torso.
    const paint::Frame frame = torso_frame(joints);
    const float l = torso_length(joints);
    const Color& ink = palette.ink;
    paint::inked(canvas, paint::closed_smooth(kestri::in_torso(frame, l, PLATE).points()), palette.shade, ink);
    paint::fill(canvas, paint::closed_smooth(kestri::in_torso(frame, l, PLATE_SHADE).points()),
                times(palette.shade, 0.78f));

    // The core stays round however the torso leans, its highlight up and
    // forward in figure space.
    const Point core = frame.at({4.5f, 0.3f * l});
    // Halo radius 6 against core radius 3.6 leaves a ring 2.4 wide around the core.
    paint::fill(canvas, paint::ellipse_path(core, {6.0f, 6.0f}, 0.0f), CORE_HALO);
    paint::inked(canvas, paint::ellipse_path(core, {3.6f, 3.6f}, 0.0f), palette.accent, ink);
    // The highlight offset is added to the core point directly, not passed through the frame.
    paint::fill(canvas, paint::ellipse_path({core.x + 0.8f, core.y - 0.9f}, {1.4f, 1.4f}, 0.0f), PURE_WHITE);

    // The belt runs from x = -10 to 8 at one to two units short of the full torso length.
    const std::array<Point, 2> belt = {frame.at({-10.0f, l - 1.0f}), frame.at({8.0f, l - 2.0f})};
    const paint::Path path = paint::open_smooth(belt);
    // Ink at width 5 under shade at 2.6 leaves a 1.2-wide ink rim on each side.
    paint::stroke(canvas, path, ink, 5.0f);
    paint::stroke(canvas, path, times(palette.shade, 0.85f), 2.6f);
}

}  // namespace

// With no nose highlight and an empty calm_mouth, head skips the highlight and draws no mouth for
// a calm face.
const kestri::Look LOOK = {
    .quills = QUILLS,
    .quill_build = {.half_width = 7.0f,
                    .narrowing = 0.7f,
                    .tip_sway = 0.9f,
                    .middle_at = 0.55f,
                    .middle_sway = 0.4f,
                    .outer_bulge = 0.55f,
                    .inner_bulge = 0.45f,
                    .highlight_in = 0.38f,
                    .shade = 0.66f},
    .arm_profile = ARM,
    .leg_profile = LEG,
    .shoe_upper = SHOE_UPPER,
    .shoe_sole = SHOE_SOLE,
    .far_glove = 6.4f,
    .near_glove = 7.0f,
    .torso = TORSO,
    .back_shade = BACK_SHADE,
    .ear = EAR,
    .inner_ear = INNER_EAR,
    .skull = {16.0f, 15.5f},
    .head_shade = HEAD_SHADE,
    .head_highlight = HEAD_HIGHLIGHT,
    .muzzle = MUZZLE,
    .muzzle_shade = MUZZLE_SHADE,
    .nose = {{24.0f, 3.5f}, {2.6f, 2.2f}, 0.0f},
    .nose_highlight = std::nullopt,
    .calm_mouth = {},
    .mouth = MOUTH,
    .mask = VISOR_BAND,
    .eyes = {{{{8.0f, -4.5f}, {4.2f, 4.6f}, 0.58f}, {{15.0f, -4.5f}, {2.2f, 4.0f}, 0.6f}}},
    .brow = {{9.0f, -11.5f}, 11.0f, 3.6f},
};

// Metal limbs and muzzle in the shade slot, the bright skin slot for the
// eyes' glow.
kestri::Colours colours(const FigurePalette& palette) {
    // lid matches the visor mask colour, and eye_white uses the palette's skin slot.
    return {
        .arms = palette.shade,
        .legs = palette.shade,
        .cuffs = palette.main,
        .shoe = palette.detail,
        .sole = palette.shade,
        .inner_ear = palette.second,
        .muzzle = palette.shade,
        .muzzle_shade = times(palette.shade, 0.78f),
        .mask = VISOR,
        .iris = Color::rgb(255, 60, 40),
        .eye_white = palette.skin,
        .lid = VISOR,
    };
}

void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face) {
    const Joints& j = rig.joints;
    const kestri::Colours c = colours(palette);
    kestri::quills(canvas, LOOK, palette, j[rig::HEAD], drape);
    kestri::limbs_behind(canvas, LOOK, c, palette, j);
    kestri::body(canvas, LOOK, palette, j);
    // The chest goes after body and before head, so the plate covers the torso and the head covers
    // the plate's top.
    chest(canvas, palette, j);
    kestri::head(canvas, LOOK, c, palette, j[rig::HEAD], face);
    kestri::near_arm(canvas, LOOK, c, palette, j);
}

}  // namespace zorv_vector::render::figure::mecha
