/*
 * Draws one cartoon figure from constant outlines, given as offsets from a joint and placed on the
 * canvas by around, plus or the torso frame. draw paints back to front: arm 0, legs 0 and 1, body,
 * head, then arm 1, so arm 1 lies over the torso and arm 0 lies behind it. head stacks ear, chin,
 * outline, shading, eyes, brows, nose, mouth, moustache and cap, each part covering the ones
 * before it. head_shapes and cap are public and return the placed outlines, and draw_cap builds
 * its shapes with cap. Colours come from the FigurePalette, plus a few fixed colours that ignore
 * it.
 */
#include "zorv_vector/render/figure/vorsk.hpp"

#include "zorv_vector/render/figure/shapes.hpp"

namespace zorv_vector::render::figure::vorsk {

namespace {

using paint::PURE_WHITE;
using paint::Knot;
using paint::lightened;
using paint::times;
using shapes::around;
using shapes::inked_loop;
using shapes::plus;

// Fixed colours that stay the same in every palette: BROWN for brows and moustache, MOUTH for the
// inside of the open mouth.
constexpr Color BROWN = {0.2f, 0.1f, 0.06f, 1.0f};
constexpr Color MOUTH = {0.42f, 0.07f, 0.1f, 1.0f};
// The alpha of 190/255 lets the nose colour show through the glint.
constexpr Color NOSE_GLINT = {1.0f, 1.0f, 1.0f, 190.0f / 255.0f};
// Never drawn as it is: nose blends 45% of it into the palette's skin.
constexpr Color NOSE_TINT = Color::rgb(236, 110, 96);
// Shared by both eyes, together with PURE_WHITE for the white.
constexpr Color IRIS = Color::rgb(30, 30, 40);

// Profile knots handed to arm and leg. The arm's second values fall steadily from 8.6 to 6.6,
// while the leg's rise to 9.8 before falling to 6.6.
constexpr Knot ARM[] = {{0.0f, 8.6f}, {0.6f, 8.2f}, {1.0f, 7.6f}, {1.6f, 7.2f}, {2.0f, 6.6f}};
constexpr Knot LEG[] = {{0.0f, 9.4f}, {0.5f, 9.8f}, {1.0f, 8.6f}, {1.5f, 7.4f}, {2.0f, 6.6f}};
// Upper and sole share the corner (23, −1.5), and the upper reaches down to y 1.5, below the
// sole's top edge at −1, so the two overlap and leave no gap.
constexpr Point BOOT_UPPER[] = {{-9.0f, -11.0f}, {3.0f, -12.5f}, {9.5f, -8.0f}, {19.0f, -7.0f},
                                {23.0f, -1.5f},  {18.0f, 1.5f},  {-10.0f, 1.5f}};
constexpr Point BOOT_SOLE[] = {{-10.5f, -1.0f}, {23.0f, -1.5f}, {22.5f, 3.0f}, {-10.5f, 3.0f}};

// Glove size by side: side 0 gets 7.4 and side 1 gets 8.2.
constexpr float FAR_GLOVE = 7.4f;
constexpr float NEAR_GLOVE = 8.2f;
// The ink stroke is 3.0 wider than the band, so 1.5 of ink shows on each side of it.
constexpr float STRAP_INK = 7.4f;
constexpr float STRAP = 4.4f;
// Radius of each overall button, used for both axes of its ellipse.
constexpr float BUTTON = 3.0f;

// Head and cap shapes, as offsets from the head joint.
constexpr Head HEAD = {
    {{{-14, -4}, {-27, -9}, {-22, 8}, {-12, 8}}},
    {{{-15, -2}, {-23, -5}, {-19, 5}, {-14, 5}}},
    {{{-2, 8}, {12, 6}, {24, 9}, {24, 17}, {14, 23}, {2, 22}, {-4, 15}}},
    {{{-17, -4}, {-13, -15}, {0, -18}, {14, -15}, {22, -6}, {24, 5}, {19, 14}, {6, 18}, {-8, 15}, {-16, 7}}},
    {{{-16, 4}, {-14, -6}, {-7, 8}, {-2, 16}, {-8, 14}}},
};
// Fields in the order cap() reads them: brim, crown, shade, highlight, and the emblem's centre as
// one offset point.
constexpr Cap CAP = {
    {{{8, -15}, {22, -16}, {34, -11.5f}, {31, -7.5f}, {17, -8.5f}, {6, -10}}},
    {{{-20, -3}, {-21, -19}, {-6, -32}, {14, -28}, {23, -13}, {9, -12}, {-9, -9}}},
    {{{-19.5f, -4}, {-19, -16}, {-11, -13}, {-10, -8.5f}}},
    {{{-10, -25}, {0, -29}, {10, -26}}},
    {4, -21},
};
// A "V" of straight strokes across the emblem, from x −4.4 to 4.4 and y −3.2
// to 3.4 about its centre.
constexpr std::array<Point, 3> LETTER_V = {{{-4.4f, -3.2f}, {0.0f, 3.4f}, {4.4f, -3.2f}}};

// Mouth shapes relative to the head joint. CALM_MOUTH is stroked as an open curve, while
// OPEN_MOUTH and TEETH are filled as closed loops, with the teeth inside the open mouth.
constexpr std::array<Point, 3> CALM_MOUTH = {{{4, 17}, {13, 18.5f}, {22, 16}}};
constexpr std::array<Point, 6> OPEN_MOUTH = {{{2, 15}, {13, 14}, {24, 14.5f}, {22, 23}, {12, 26}, {3, 22}}};
constexpr std::array<Point, 4> TEETH = {{{4, 15.5f}, {13, 15}, {22, 15.5f}, {13, 19.5f}}};
// The moustache in two halves meeting under the nose, each with a highlight.
constexpr std::array<Point, 7> MOUSTACHE_BACK = {
    {{14, 10}, {8, 8.5f}, {-1, 10.5f}, {-5, 8}, {-3, 14.5f}, {5, 15}, {13, 14.5f}}};
// Starts at (14, 10) and ends at (13, 14.5), the same first and last points as MOUSTACHE_BACK, so
// the two halves join.
constexpr std::array<Point, 8> MOUSTACHE_FRONT = {
    {{14, 10}, {21, 8}, {28, 9}, {34, 4}, {33.5f, 12.5f}, {27, 16.5f}, {19, 15}, {13, 14.5f}}};
// One two-point stroke per half: the first lies over the back half, the second over the front
// half.
constexpr std::array<std::array<Point, 2>, 2> MOUSTACHE_HIGHLIGHTS = {
    {{{{4, 11}, {-1, 11.5f}}}, {{{20, 11}, {29, 10.5f}}}}};

// A strap: a straight band in the overalls' colour over an ink edge.
void strap(vellum::GlCanvas& canvas, const FigurePalette& palette, Point from, Point to) {
    // A two-point open_smooth gives a straight band. Ink goes down first and the narrower colour
    // stroke is laid on top, leaving an ink edge.
    const std::array<Point, 2> segment = {from, to};
    const paint::Path path = paint::open_smooth(segment);
    paint::stroke(canvas, path, palette.ink, STRAP_INK);
    paint::stroke(canvas, path, palette.second, STRAP);
}

// The centre arrives already placed by frame.at, and the glint offset is added in canvas
// coordinates without the frame's rotation.
void button(vellum::GlCanvas& canvas, const FigurePalette& palette, Point centre) {
    paint::inked(canvas, paint::ellipse_path(centre, {BUTTON, BUTTON}, 0.0f), palette.main, palette.ink);
    // The glint keeps its upper-forward place whatever the lean.
    paint::fill(canvas, paint::ellipse_path(plus(centre, {0.9f, -0.9f}), {1.0f, 1.0f}, 0.0f), PURE_WHITE);
}

// Outlines are in the torso frame and are scaled along y by l, the torso length. Points at fixed y
// values (−10, l + 8) keep the ends in place, while points at fractions of l stretch with the
// torso. Paint order is the main loop, its shade, the second-colour loop, its shade, the bib, two
// strokes, then straps and buttons on top.
void body(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints) {
    const paint::Frame frame = torso_frame(joints);
    const float l = torso_length(joints);
    const Color& main = palette.main;
    const Color& second = palette.second;
    const Color& ink = palette.ink;
    // The main-colour loop. With l = 40, its fourth point sits at (23, 20) and its fifth at (19,
    // 47).
    inked_loop(canvas,
               frame.all(std::array<Point, 7>{
                   {{-18, -9}, {8, -10}, {19, -2}, {23, 0.5f * l}, {19, l + 7}, {-12, l + 8}, {-22, 0.45f * l}}}),
               main, ink);
    // A shade on the back edge (x −20 to −8), in the main colour darkened to 72%.
    paint::fill(canvas,
                paint::closed_smooth(
                    frame.all(std::array<Point, 4>{{{-20, -4}, {-8, -6}, {-8, 0.4f * l}, {-21, 0.4f * l}}})),
                times(main, 0.72f));
    // The second-colour loop starts lower than the main one, at 0.22·l, so the upper torso keeps
    // the main colour.
    inked_loop(canvas,
               frame.all(std::array<Point, 8>{{{-21, 0.22f * l},
                                               {-6, 0.08f * l},
                                               {14, 0.1f * l},
                                               {24, 0.5f * l},
                                               {20, l + 8},
                                               {4, l + 11},
                                               {-12, l + 9},
                                               {-22, 0.55f * l}}}),
               second, ink);
    // Shade for the second-colour loop, on the same back side as the main shade.
    paint::fill(canvas,
                paint::closed_smooth(frame.all(std::array<Point, 5>{
                    {{-21, 0.35f * l}, {-9, 0.3f * l}, {-6, l + 8}, {-12, l + 8}, {-22, 0.55f * l}}})),
                times(second, 0.7f));
    // A patch in the second colour from y −3 down to 0.3·l, drawn over the upper part of the loop.
    inked_loop(canvas, frame.all(std::array<Point, 4>{{{-6, -2}, {10, -3}, {14, 0.3f * l}, {-7, 0.3f * l}}}), second,
               ink);
    paint::stroke(canvas,
                  paint::open_smooth(frame.all(std::array<Point, 3>{{{10, 0.45f * l}, {20, 0.7f * l}, {17, l}}})),
                  lightened(second, 0.45f), 2.2f);
    paint::stroke(canvas,
                  paint::open_smooth(frame.all(std::array<Point, 3>{{{-20, 0.85f * l}, {3, l + 5}, {18, l + 3}}})),
                  times(second, 0.55f), 2.0f);
    // Each strap ends next to a button: (−5, 0) by (−5, 0.5) and (8, −1) by (8, −0.5). The buttons
    // are drawn last, so they cover the strap ends.
    strap(canvas, palette, frame.at({-10, -8}), frame.at({-5, 0}));
    strap(canvas, palette, frame.at({7, -9}), frame.at({8, -1}));
    button(canvas, palette, frame.at({-5, 0.5f}));
    button(canvas, palette, frame.at({8, -0.5f}));
}

void nose(vellum::GlCanvas& canvas, const FigurePalette& palette, Point h) {
    const Color& skin = palette.skin;
    // Each channel moves 45% of the way from skin to NOSE_TINT, and the alpha stays the skin's.
    // For example, skin r 0.90 and tint r 236/255 ≈ 0.925 give 0.90 + 0.45·0.025 ≈ 0.911.
    const Color colour = {skin.r + 0.45f * (NOSE_TINT.r - skin.r), skin.g + 0.45f * (NOSE_TINT.g - skin.g),
                          skin.b + 0.45f * (NOSE_TINT.b - skin.b), skin.a};
    // An inked ellipse, then a darker lower ellipse at 84%, then a glint tilted by −0.3.
    paint::inked(canvas, paint::ellipse_path(plus(h, {22.0f, 4.5f}), {9.0f, 8.0f}, 0.0f), colour, palette.ink);
    paint::fill(canvas, paint::ellipse_path(plus(h, {23.5f, 7.0f}), {6.5f, 4.6f}, 0.0f), times(colour, 0.84f));
    paint::fill(canvas, paint::ellipse_path(plus(h, {24.5f, 1.0f}), {3.0f, 1.8f}, -0.3f), NOSE_GLINT);
}

// The calm face keeps its mouth shut; every other expression opens it on a
// row of teeth.
void mouth(vellum::GlCanvas& canvas, const FigurePalette& palette, Point h, const Face& face) {
    if (face.expression == rig::CALM) {
        paint::stroke(canvas, paint::open_smooth(around(h, CALM_MOUTH)), palette.ink, 1.8f);
        return;
    }
    inked_loop(canvas, around(h, OPEN_MOUTH), MOUTH, palette.ink);
    paint::fill(canvas, paint::closed_smooth(around(h, TEETH)), palette.white);
}

void moustache(vellum::GlCanvas& canvas, const FigurePalette& palette, Point h) {
    // The back half is drawn first, so the front loop covers their shared ends.
    inked_loop(canvas, around(h, MOUSTACHE_BACK), BROWN, palette.ink);
    inked_loop(canvas, around(h, MOUSTACHE_FRONT), BROWN, palette.ink);
    for (const auto& line : MOUSTACHE_HIGHLIGHTS) {
        paint::stroke(canvas, paint::open_smooth(around(h, line)), lightened(BROWN, 0.3f), 1.4f);
    }
}

// The brim, darkened to 80%, goes down before the crown so the crown overlaps it. Shade,
// highlight, the white emblem and the V follow in that order.
void draw_cap(vellum::GlCanvas& canvas, const FigurePalette& palette, Point h) {
    const Cap c = cap(h);
    const Color& main = palette.main;
    inked_loop(canvas, c.brim, times(main, 0.8f), palette.ink);
    inked_loop(canvas, c.crown, main, palette.ink);
    paint::fill(canvas, paint::closed_smooth(c.shade), times(main, 0.72f));
    paint::stroke(canvas, paint::open_smooth(c.highlight), lightened(main, 0.5f), 2.4f);
    paint::inked(canvas, paint::ellipse_path(c.emblem, {7.2f, 6.7999997f}, 0.0f), PURE_WHITE, palette.ink);
    const std::array<Point, 3> letter = around(c.emblem, LETTER_V);
    // Built with move_to and line_to only, so the three letter points are joined by straight
    // strokes.
    paint::Path path;
    path.move_to(letter[0].x, letter[0].y);
    for (std::size_t i = 1; i < letter.size(); ++i) path.line_to(letter[i].x, letter[i].y);
    paint::stroke(canvas, path, palette.second, 2.4f);
}

// The ear comes first so the outline covers its inner edge. The eyes sit at x 6 and 15 with
// slightly different radii, each with its brow 7.5 above it (9 and 7 long). The cap is drawn last,
// over the head.
void head(vellum::GlCanvas& canvas, const FigurePalette& palette, Point h, const Face& face) {
    const Head parts = head_shapes(h);
    const Color& skin = palette.skin;
    const Color& ink = palette.ink;
    inked_loop(canvas, parts.ear, skin, ink);
    paint::fill(canvas, paint::closed_smooth(parts.inner_ear), times(skin, 0.72f));
    inked_loop(canvas, parts.chin, skin, ink);
    inked_loop(canvas, parts.outline, skin, ink);
    paint::fill(canvas, paint::closed_smooth(parts.shade), times(skin, 0.84f));
    eye(canvas, palette, Eye{IRIS, PURE_WHITE, skin, plus(h, {6.0f, -3.0f}), {3.8f, 4.4f}, 0.5f}, face);
    eye(canvas, palette, Eye{IRIS, PURE_WHITE, skin, plus(h, {15.0f, -3.0f}), {3.2f, 4.0f}, 0.5f}, face);
    brow(canvas, BROWN, plus(h, {6.0f, -10.5f}), 9.0f, face, 3.6f);
    brow(canvas, BROWN, plus(h, {15.5f, -10.5f}), 7.0f, face, 3.4f);
    nose(canvas, palette, h);
    mouth(canvas, palette, h, face);
    moustache(canvas, palette, h);
    draw_cap(canvas, palette, h);
}

// arm and glove both take the same side index, so the glove follows that arm.
void arm_of(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t side) {
    arm(canvas, palette, joints, side, paint::Profile{ARM}, palette.main);
    glove(canvas, palette, joints, side, side == 0 ? FAR_GLOVE : NEAR_GLOVE, palette.white);
}

void leg_of(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t side) {
    leg(canvas, palette, joints, side, paint::Profile{LEG}, palette.second);
    // The boot's second colour is palette.detail darkened to half.
    boot(canvas, palette, joints, side, Boot{BOOT_UPPER, BOOT_SOLE, palette.detail, times(palette.detail, 0.5f)});
}

}  // namespace

// Moves each HEAD outline by h, keeping the field order of Head.
Head head_shapes(Point h) {
    return {around(h, HEAD.ear), around(h, HEAD.inner_ear), around(h, HEAD.chin), around(h, HEAD.outline),
            around(h, HEAD.shade)};
}

// The outlines are moved by around, and the single emblem point by plus.
Cap cap(Point h) {
    return {around(h, CAP.brim), around(h, CAP.crown), around(h, CAP.shade), around(h, CAP.highlight),
            plus(h, CAP.emblem)};
}

// Side 0 is drawn before the body and side 1 after the head, so only arm 1 shows over the torso.
// Both legs go in before the body, so the body covers their tops.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Face& face) {
    const Joints& j = rig.joints;
    arm_of(canvas, palette, j, 0);
    leg_of(canvas, palette, j, 0);
    leg_of(canvas, palette, j, 1);
    body(canvas, palette, j);
    head(canvas, palette, j[rig::HEAD], face);
    arm_of(canvas, palette, j, 1);
}

}  // namespace zorv_vector::render::figure::vorsk
