/*
 * Describes one figure entirely as data: limb profiles, boot outlines, hair, skull, face parts and
 * a cap with a letter emblem, all gathered in one Look record. Both public calls hand that record
 * to the shared dusko drawers, so changing the figure's appearance means editing only these
 * constants.
 */
#include "zorv_vector/render/figure/pelton.hpp"

namespace zorv_vector::render::figure::pelton {

namespace {

using paint::Knot;

// Five knots for the arm tube, their first values running 0 to 2; the leg table below has the same
// shape.
constexpr Knot ARM[] = {{0.0f, 4.4f}, {0.6f, 4.0f}, {1.0f, 3.5f}, {1.6f, 3.3f}, {2.0f, 3.0f}};
constexpr Knot LEG[] = {{0.0f, 6.6f}, {0.5f, 6.0f}, {1.0f, 5.0f}, {1.5f, 4.8f}, {2.0f, 4.1f}};
// Boot points are local to the foot joint and are rotated with the shin by BootSpace; the sole
// runs from x −7.5 to 14.
constexpr Point BOOT_UPPER[] = {{-6.5f, -9.0f}, {2.5f, -9.5f}, {5.0f, -5.5f}, {11.5f, -5.0f},
                                {14.0f, -1.0f}, {11.5f, 0.5f}, {-7.0f, 0.5f}};
constexpr Point BOOT_SOLE[] = {{-7.5f, -1.0f}, {14.0f, -1.5f}, {13.5f, 2.0f}, {-7.5f, 2.0f}};

// Hair, jaw, sideburn, moustache and cap outlines follow as point lists for the look record.
constexpr Point BACK_HAIR[] = {{-16.0f, -4.0f}, {-10.0f, -6.0f}, {-6.0f, 9.0f}, {-12.0f, 13.0f}, {-16.5f, 6.0f}};
constexpr Point JAW_SHADE[] = {{-14.0f, 3.0f}, {-6.0f, 15.0f}, {4.0f, 18.0f}, {-10.0f, 14.0f}};
constexpr Point SIDEBURN[] = {{-9.0f, -6.0f}, {-3.0f, -6.0f}, {-2.0f, 7.0f}, {-6.0f, 4.0f}};
constexpr Point MOUSTACHE[] = {{4.0f, 9.0f},   {10.0f, 8.5f},  {16.0f, 10.0f}, {20.5f, 12.0f}, {18.5f, 14.0f},
                               {14.5f, 13.0f}, {11.0f, 15.0f}, {7.5f, 13.5f},  {3.5f, 14.5f},  {2.5f, 11.5f}};
constexpr Point CAP_BRIM[] = {{6.0f, -13.0f}, {19.5f, -13.5f}, {26.0f, -10.5f},
                              {24.0f, -8.0f}, {14.0f, -8.5f},  {4.0f, -9.5f}};
constexpr Point CAP_CROWN[] = {{-17.5f, -2.0f}, {-18.0f, -18.0f}, {-4.0f, -29.5f}, {13.0f, -24.5f},
                               {18.0f, -12.0f}, {8.0f, -11.0f},   {-8.0f, -9.0f}};
constexpr Point CAP_SHADE[] = {{-17.0f, -3.0f}, {-16.5f, -14.0f}, {-10.0f, -11.5f}, {-9.0f, -8.0f}};
constexpr Point CAP_HIGHLIGHT[] = {{-8.0f, -22.0f}, {0.0f, -25.5f}, {8.0f, -23.0f}};
// A "P" of straight strokes in the emblem's box, x 1.7..6.5 and y −21.2..−15.2.
constexpr Point LETTER_P[] = {{2.3f, -15.8f}, {2.3f, -20.6f}, {4.6f, -20.6f}, {5.9f, -19.8f},
                              {5.9f, -18.4f}, {4.6f, -17.6f}, {2.3f, -17.6f}};

}  // namespace

// Designated initializers must follow the member declaration order of dusko::Look. Members left
// out take their defaults.
const dusko::Look LOOK = {
    .arm_profile = ARM,
    .leg_profile = LEG,
    .boot_upper = BOOT_UPPER,
    .boot_sole = BOOT_SOLE,
    .far_glove = 5.4f,
    .near_glove = 6.0f,
    .hair = {0.22f, 0.12f, 0.07f, 1.0f},
    .wisps = {{{{-12.0f, -0.5f}, 5.6f, 3.0f}, {{-12.0f, 3.0f}, 5.0f, 2.4f}}},
    .wisp_sway = 0.5f,
    .wisp_step = {-1.2f, 1.2f},
    .back_hair = BACK_HAIR,
    .skull = {{0.0f, 1.8f}, {15.5f, 18.0f}, 0.0f},
    .jaw_shade = JAW_SHADE,
    .sideburn = SIDEBURN,
    .ear = {{-5.5f, 3.0f}, {2.8f, 4.4f}, 0.0f},
    .inner_ear = {{-5.0f, 3.5f}, {1.2f, 2.4f}, 0.0f},
    .iris = Color::rgb(60, 130, 220),
    .eyes = {{{{12.5f, -1.5f}, {2.2f, 5.4f}, 0.7f}, {{6.0f, -1.0f}, {3.0f, 6.0f}, 0.62f}}},
    .brows = {{{{6.0f, -9.5f}, 6.5f, 2.2f}, {{12.5f, -9.5f}, 4.0f, 2.0f}}},
    .nose = {{16.0f, 5.5f}, {6.0f, 5.8f}, 0.1f},
    .nose_shade = {{17.0f, 7.3f}, {4.2f, 3.4f}, 0.1f},
    .nose_highlight = {{17.5f, 3.3f}, {2.0f, 1.2f}, -0.2f},
    .mouth = {{8.0f, 15.5f}, {3.0f, 2.4f}, 0.0f},
    .moustache = MOUSTACHE,
    .cap_brim = CAP_BRIM,
    .cap_crown = CAP_CROWN,
    .cap_shade = CAP_SHADE,
    .cap_highlight = CAP_HIGHLIGHT,
    .emblem = {{3.5f, -18.0f}, {5.8f, 5.6f}, 0.0f},
    .letter = LETTER_P,
    .letter_width = 2.2f,
};

// Draws the whole figure through the shared look drawer.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face) {
    dusko::draw_look(canvas, LOOK, palette, rig, drape, face);
}

// Draws only the head at the given joint, using the same look.
void head(vellum::GlCanvas& canvas, Point head_joint, const Drape& drape, const FigurePalette& palette,
          const Face& face) {
    dusko::head_look(canvas, LOOK, head_joint, drape, palette, face);
}

}  // namespace zorv_vector::render::figure::pelton
