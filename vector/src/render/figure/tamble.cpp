/*
 * Draws one figure back to front: a tail shaped by the drape, the far arm, both legs, a torso with
 * belly and saddle, the head, and finally the near arm over the body. Torso shapes are placed in
 * the torso frame and scaled along its length, and head shapes are fixed offsets from the head
 * joint. tail() is public, so its points can be computed apart from drawing.
 */
#include "zorv_vector/render/figure/tamble.hpp"

#include "zorv_vector/render/figure/shapes.hpp"

namespace zorv_vector::render::figure::tamble {

namespace {

using paint::PURE_WHITE;
using paint::Knot;
using paint::lightened;
using paint::times;
using shapes::around;
using shapes::inked_loop;
using shapes::plus;

// Shared by the back spikes and the saddle seat.
constexpr Color RED = {0.86f, 0.12f, 0.14f, 1.0f};
// Filled only for the strained and hurt faces.
constexpr Color OPEN_MOUTH = Color::rgb(170, 40, 50);
constexpr Color IRIS = Color::rgb(30, 30, 40);
// A translucent blush laid over the cheek.
constexpr Color CHEEK = Color::rgba(255, 150, 150, 110);

constexpr Knot ARM[] = {{0.0f, 4.2f}, {0.6f, 3.8f}, {1.0f, 3.4f}, {1.6f, 3.2f}, {2.0f, 3.0f}};
constexpr Knot LEG[] = {{0.0f, 7.0f}, {0.5f, 6.4f}, {1.0f, 5.2f}, {1.5f, 4.8f}, {2.0f, 4.4f}};
// Boot outlines in the boot frame of BootSpace, passed to boot through a Boot record.
constexpr Point BOOT_UPPER[] = {{-7.5f, -10.0f}, {3.0f, -11.0f}, {7.0f, -6.5f}, {14.5f, -5.5f},
                                {17.0f, -1.0f},  {13.5f, 0.5f},  {-8.0f, 0.5f}};
constexpr Point BOOT_SOLE[] = {{-8.5f, -1.0f}, {17.0f, -1.5f}, {16.5f, 2.5f}, {-8.5f, 2.5f}};

// Glove sizes for the far (side 0) and near (side 1) hands.
constexpr float FAR_GLOVE = 5.2f;
constexpr float NEAR_GLOVE = 5.8f;

// Head shapes, as offsets from the head joint.
constexpr std::array<std::array<Point, 3>, 3> BACK_SPIKES = {{
    {{{-8, -16}, {-18, -11}, {-8, -7}}},
    {{{-12.5f, -7.5f}, {-22.5f, -2.5f}, {-12.5f, 1.5f}}},
    {{{-12, 2}, {-22, 7}, {-12, 11}}},
}};
// Reaches furthest along +x (33) at the snout; the nostrils sit near that end.
constexpr std::array<Point, 11> SKULL = {{{-15, 6},
                                          {-14, -10},
                                          {-5, -18},
                                          {7, -13},
                                          {14, -8},
                                          {25, -9},
                                          {33, -1},
                                          {30, 9},
                                          {18, 13},
                                          {4, 15},
                                          {-9, 14}}};
constexpr std::array<Point, 5> HEAD_SHADE = {{{-14, 4}, {-12, -6}, {-7, 6}, {-2, 13}, {-9, 13}}};
constexpr std::array<Point, 6> MUZZLE = {{{-3, 8}, {12, 7}, {27, 8}, {24, 13}, {10, 15.5f}, {-2, 14}}};
// The calm mouth curves up at its front; any other expression sets it level.
constexpr std::array<Point, 3> CALM_MOUTH = {{{-1, 8.5f}, {13, 10.5f}, {27, 7}}};
constexpr std::array<Point, 3> SET_MOUTH = {{{-1, 9.5f}, {13, 9}, {27, 8.5f}}};
// The snout highlight is stroked in a lighter main colour.
constexpr std::array<Point, 3> SNOUT_HIGHLIGHT = {{{16, -6.5f}, {24, -7.5f}, {30, -3}}};

// The outline is filled and inked first, then the shade is filled over it without ink.
void draw_tail(vellum::GlCanvas& canvas, const FigurePalette& palette, const Tail& t) {
    inked_loop(canvas, t.outline, palette.main, palette.ink);
    paint::fill(canvas, paint::closed_smooth(t.shade), times(palette.main, 0.72f));
}

// Shapes use the torso frame, with the first coordinate across and the second along it. Values
// with l stretch with the torso; for l = 30, {13, 0.65·l} becomes {13, 19.5}.
void body(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints) {
    const paint::Frame frame = torso_frame(joints);
    const float l = torso_length(joints);
    const Color& main = palette.main;
    const Color& skin = palette.skin;
    inked_loop(canvas,
               frame.all(std::array<Point, 7>{
                   {{-10, -5}, {7, -6}, {12, 3}, {13, 0.65f * l}, {8, l + 4}, {-9, l + 4}, {-13, 0.5f * l}}}),
               main, palette.ink);
    // Back shade over the torso fill, drawn before the belly so the belly covers its edge.
    paint::fill(canvas,
                paint::closed_smooth(frame.all(std::array<Point, 4>{{{-12, 0}, {-6, -3}, {-5, l + 2}, {-10, l + 2}}})),
                times(main, 0.72f));
    // The skin belly panel on the front side of the torso, with its own shade below.
    inked_loop(canvas,
               frame.all(std::array<Point, 6>{
                   {{1, -1}, {8, -3}, {12, 0.4f * l}, {9.5f, l + 2}, {1.5f, l + 1.5f}, {-1, 0.5f * l}}}),
               skin, palette.ink);
    paint::fill(canvas,
                paint::closed_smooth(frame.all(
                    std::array<Point, 4>{{{1, 0.55f * l}, {8, 0.75f * l}, {5, l + 1}, {1.5f, 0.85f * l}}})),
                times(skin, 0.86f));
    // The saddle on the back, its red seat and the seat's highlight.
    inked_loop(canvas,
               frame.all(std::array<Point, 5>{
                   {{-15, 0.1f * l}, {-6, 0.05f * l}, {-5, 0.5f * l}, {-12, 0.62f * l}, {-17, 0.4f * l}}}),
               skin, palette.ink);
    // The red seat sits inside the saddle outline.
    paint::fill(canvas,
                paint::closed_smooth(frame.all(std::array<Point, 5>{
                    {{-14, 0.15f * l}, {-7.5f, 0.12f * l}, {-7, 0.45f * l}, {-12, 0.53f * l}, {-15.5f, 0.38f * l}}})),
                RED);
    // A short lighter stroke across the seat.
    paint::stroke(canvas, paint::open_smooth(frame.all(std::array<Point, 2>{{{-13, 0.2f * l}, {-9, 0.18f * l}}})),
                  lightened(RED, 0.45f), 1.6f);
}

// Spikes come first so the skull covers their bases. The muzzle, mouth, nostrils, eyes and cheek
// follow in overlap order.
void head(vellum::GlCanvas& canvas, const FigurePalette& palette, Point h, const Face& face) {
    const Color& main = palette.main;
    const Color& ink = palette.ink;
    for (const auto& spike : BACK_SPIKES) inked_loop(canvas, around(h, spike), RED, ink);
    inked_loop(canvas, around(h, SKULL), main, ink);
    paint::fill(canvas, paint::closed_smooth(around(h, HEAD_SHADE)), times(main, 0.72f));
    inked_loop(canvas, around(h, MUZZLE), palette.skin, ink);
    // Only the calm face gets the curved mouth; every other expression gets the level one.
    paint::stroke(canvas, paint::open_smooth(around(h, face.expression == rig::CALM ? CALM_MOUTH : SET_MOUTH)), ink,
                  1.8f);
    // The open mouth is drawn over the set mouth line.
    if (face.expression == rig::STRAINED || face.expression == rig::HURT) {
        paint::inked(canvas, paint::ellipse_path(plus(h, {10.0f, 12.0f}), {4.0f, 2.4f}, 0.0f), OPEN_MOUTH, ink);
    }
    paint::stroke(canvas, paint::open_smooth(around(h, SNOUT_HIGHLIGHT)), lightened(main, 0.5f), 2.2f);
    // Two nostrils near the snout tip.
    paint::fill(canvas, paint::ellipse_path(plus(h, {29.0f, 0.5f}), {1.3f, 2.0f}, 0.3f), ink);
    paint::fill(canvas, paint::ellipse_path(plus(h, {24.5f, -0.5f}), {1.3f, 2.0f}, 0.3f), ink);
    // Both eyes go through the shared eye(), so blink and expression choose chevron, shut line or
    // open eye.
    eye(canvas, palette, Eye{IRIS, PURE_WHITE, main, plus(h, {-1.0f, -15.0f}), {4.6f, 7.6f}, 0.56f}, face);
    eye(canvas, palette, Eye{IRIS, PURE_WHITE, main, plus(h, {7.5f, -14.0f}), {5.2f, 8.4f}, 0.52f}, face);
    paint::fill(canvas, paint::ellipse_path(plus(h, {-8.0f, 6.0f}), {3.4f, 2.4f}, 0.0f), CHEEK);
}

// Side 0 is far. The glove cuff uses the main colour, and sided shades it for the far side.
void arm_of(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t side) {
    arm(canvas, palette, joints, side, paint::Profile{ARM}, palette.main);
    glove(canvas, palette, joints, side, side == 0 ? FAR_GLOVE : NEAR_GLOVE, palette.main);
}

// The leg tube comes first, then the boot over its end.
void leg_of(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t side) {
    leg(canvas, palette, joints, side, paint::Profile{LEG}, palette.main);
    boot(canvas, palette, joints, side, Boot{BOOT_UPPER, BOOT_SOLE, palette.detail, times(palette.detail, 0.62f)});
}

}  // namespace

// The base sits behind the hip. The tip is 20 back and 10 along +y, plus 0.6 of drape[3]; the
// middle is the base-tip midpoint plus 0.4 of drape[1]. With a zero drape the tip is hip + (−24,
// 8). It returns a five-point outline and a three-point shade.
Tail tail(Point hip, const Drape& drape) {
    const Point base = plus(hip, {-4.0f, -2.0f});
    const Point tip = plus(plus(base, {-20.0f, 10.0f}), shapes::times(drape[3], 0.6f));
    const Point middle = plus(shapes::mid(base, tip), shapes::times(drape[1], 0.4f));
    return {
        {plus(base, {3.0f, -8.0f}), plus(middle, {-2.0f, -6.0f}), tip, plus(middle, {2.0f, 5.0f}),
         plus(base, {4.0f, 7.0f})},
        {plus(middle, {1.0f, 3.0f}), shapes::toward(middle, tip, 0.6f), plus(hip, {-1.0f, 4.0f})},
    };
}

// Draw order sets overlap: the tail is behind everything and the near arm is on top of the body
// and head.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face) {
    const Joints& j = rig.joints;
    draw_tail(canvas, palette, tail(j[rig::HIP], drape));
    arm_of(canvas, palette, j, 0);
    leg_of(canvas, palette, j, 0);
    leg_of(canvas, palette, j, 1);
    body(canvas, palette, j);
    head(canvas, palette, j[rig::HEAD], face);
    arm_of(canvas, palette, j, 1);
}

}  // namespace zorv_vector::render::figure::tamble
