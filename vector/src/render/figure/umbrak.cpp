/*
 * Draws one figure back to front: four quills swept back from the head, the far arm, both legs on
 * glowing hover shoes, the body with a belt and a fur chest, the head, and the near arm last. Each
 * quill's points come from a fixed row, the head joint and the drape, then curved builds its
 * outline. arm_stripe and hover_shoe are public parts that the side helpers call between the limb
 * tube and the glove or boot.
 */
#include "zorv_vector/render/figure/umbrak.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "scalars/stop.hpp"

#include "zorv_vector/render/figure/shapes.hpp"

namespace zorv_vector::render::figure::umbrak {

namespace {

using paint::PURE_WHITE;
using paint::Knot;
using paint::lightened;
using paint::times;
using shapes::around;
using shapes::inked_loop;
using shapes::minus;
using shapes::plus;
using shapes::toward;

constexpr Color RED = {0.88f, 0.1f, 0.14f, 1.0f};
constexpr Color GOLD = {1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color FUR = {0.97f, 0.96f, 0.95f, 1.0f};
// Float form of rgba(255, 255, 255, 200).
constexpr Color GLINT = {1.0f, 1.0f, 1.0f, 200.0f / 255.0f};
// The outer flare and the brighter inner core of the shoe jet.
constexpr Color JET_FLARE = Color::rgba(255, 90, 50, 120);
constexpr Color JET_CORE = Color::rgba(255, 220, 160, 200);
constexpr Color IRIS = Color::rgb(230, 36, 40);

constexpr Knot ARM[] = {{0.0f, 3.5f}, {0.5f, 3.1f}, {1.0f, 2.9f}, {1.5f, 3.1f}, {2.0f, 2.9f}};
constexpr Knot LEG[] = {{0.0f, 4.4f}, {0.5f, 3.6f}, {1.0f, 3.3f}, {1.5f, 3.5f}, {2.0f, 3.1f}};
constexpr Point SHOE_UPPER[] = {{-7.5f, -9.5f}, {2.0f, -11.0f}, {7.0f, -7.0f}, {15.5f, -5.0f},
                                {18.0f, -1.0f}, {14.0f, 0.5f},  {-8.5f, 0.5f}};
constexpr Point SHOE_SOLE[] = {{-9.5f, -1.5f}, {18.5f, -2.0f}, {18.0f, 3.0f}, {-9.5f, 3.0f}};

// Glove sizes for the far (side 0) and near (side 1) hands.
constexpr float FAR_GLOVE = 6.0f;
constexpr float NEAR_GLOVE = 6.6f;

// Each quill: its base as an offset from the head joint, its length and the
// angle it sweeps back at.
struct QuillRow {
    Point base;
    float length = 0.0f;
    float angle = 0.0f;
};
// Four rows, one per quill. Angles run from −0.95 to 0.36 rad, and the third quill is longest at
// 40.
constexpr std::array<QuillRow, QUILL_COUNT> QUILLS = {{
    {{-2.0f, -14.0f}, 22.0f, -0.95f},
    {{-4.0f, -10.0f}, 36.0f, -0.5f},
    {{-7.0f, -1.0f}, 40.0f, -0.08f},
    {{-6.0f, 8.0f}, 30.0f, 0.36f},
}};

// Head shapes, as offsets from the head joint.
constexpr std::array<Point, 3> EAR = {{{-8, -10}, {-5, -30}, {4, -13}}};
constexpr std::array<Point, 3> INNER_EAR = {{{-5, -13}, {-4, -24}, {0.5f, -14.5f}}};
constexpr std::array<Point, 4> HEAD_SHADE = {{{-16, -2}, {-8, 12.5f}, {2, 15.5f}, {-12, 9.5f}}};
constexpr std::array<Point, 3> CROWN_HIGHLIGHT = {{{-9, -12}, {-1, -15}, {6, -13.5f}}};
constexpr std::array<Point, 3> STREAK = {{{-13, -3}, {-9, -8}, {-3, -12}}};
constexpr std::array<Point, 6> MUZZLE = {{{2, 3.5f}, {10, 1.5f}, {19, 3.5f}, {20, 8.5f}, {13, 14}, {4, 13}}};
constexpr std::array<Point, 5> MUZZLE_SHADE = {{{3, 9.5f}, {11, 11.5f}, {17, 9.5f}, {12, 13.5f}, {4.5f, 12.5f}}};
// The calm mouth smiles; every other expression sets it straight.
constexpr std::array<Point, 3> CALM_MOUTH = {{{10, 10}, {14, 10.5f}, {17.5f, 8.5f}}};
constexpr std::array<Point, 3> SET_MOUTH = {{{9.5f, 11}, {14, 10}, {18, 9.5f}}};
// A white patch behind both eyes, drawn before them.
constexpr std::array<Point, 8> EYE_FIELD = {
    {{1, -8}, {8, -11}, {13, -8.5f}, {17.5f, -9.5f}, {19, -3}, {15, 2}, {4, 2.5f}, {0, -2}}};

// A quill: inked outline, the shade along its lower side, the red stripe and
// a highlight along its upper edge.
void draw_quill(vellum::GlCanvas& canvas, const FigurePalette& palette, const Quill& q) {
    // off moves a point across the quill by k·width. The outline is full width at the base, 0.6
    // and −0.5 at the bend, and meets at the tip.
    const Point n = q.across;
    const float w = q.width;
    const auto off = [&](Point p, float k) { return plus(p, shapes::times(n, k * w)); };
    paint::inked(canvas,
                 shapes::curved({off(q.base, 1.0f), off(q.bend, 0.6f), q.tip, off(q.bend, -0.5f), off(q.base, -1.0f)}),
                 palette.main, palette.ink);
    // The shade covers the lower half, from −1 at the base up to −0.1 and the bend's centre line.
    paint::fill(canvas,
                shapes::curved({off(q.base, -1.0f), off(q.bend, -0.5f), q.tip, q.bend, off(q.base, -0.1f)}),
                times(palette.main, 0.6f));
    // The stripe starts 45% of the way from base to bend and runs from 20% to 80% of the way from
    // bend to tip.
    const std::array<Point, 3> stripe = {toward(q.base, q.bend, 0.45f), toward(q.bend, q.tip, 0.2f),
                                         toward(q.bend, q.tip, 0.8f)};
    paint::stroke(canvas, paint::open_smooth(stripe), RED, 2.6f);
    const std::array<Point, 3> highlight = {off(q.base, 0.6f), off(q.bend, 0.4f), toward(q.bend, q.tip, 0.6f)};
    paint::stroke(canvas, paint::open_smooth(highlight), lightened(palette.main, 0.4f), 1.4f);
}

// Uses the same torso frame and length scaling as the other figures: first coordinate across,
// second along the torso.
void body(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints) {
    const paint::Frame frame = torso_frame(joints);
    const float l = torso_length(joints);
    inked_loop(canvas,
               frame.all(std::array<Point, 7>{
                   {{-9, -6}, {6.5f, -6}, {10, 2}, {9, 0.6f * l}, {6, l + 3}, {-7, l + 3}, {-10, 0.5f * l}}}),
               palette.main, palette.ink);
    paint::fill(canvas,
                paint::closed_smooth(frame.all(std::array<Point, 4>{{{-10, -1}, {-5, -3}, {-4, l + 1}, {-8, l + 2}}})),
                times(palette.main, 0.6f));
    // A red belt band from 0.78·l to 0.9·l down the torso, with straight edges.
    paint::fill(canvas,
                paint::polygon(frame.all(
                    std::array<Point, 4>{{{-9, 0.78f * l}, {9, 0.78f * l}, {8, 0.9f * l}, {-8, 0.9f * l}}})),
                RED);
    // The chest fur is a straight-edged polygon, so its zigzag stays sharp.
    paint::inked(canvas,
                 paint::polygon(frame.all(std::array<Point, 9>{{{0, -2},
                                                                {6, -4.5f},
                                                                {10, 0.5f},
                                                                {7.5f, 0.2f * l},
                                                                {10.5f, 0.34f * l},
                                                                {6, 0.42f * l},
                                                                {7.5f, 0.6f * l},
                                                                {2, 0.5f * l},
                                                                {-1, 0.25f * l}}})),
                 FUR, palette.ink);
    paint::fill(canvas,
                paint::polygon(frame.all(
                    std::array<Point, 4>{{{0, 0.2f * l}, {6, 0.36f * l}, {3, 0.5f * l}, {-0.5f, 0.3f * l}}})),
                times(FUR, 0.82f));
}

// The ear is drawn before the round skull, which covers its base. Shading, the muzzle, the nose,
// the mouth, the eye field, the eyes and the brow follow in overlap order.
void head(vellum::GlCanvas& canvas, const FigurePalette& palette, Point h, const Face& face) {
    const Color& main = palette.main;
    const Color& ink = palette.ink;
    inked_loop(canvas, around(h, EAR), main, ink);
    paint::fill(canvas, paint::closed_smooth(around(h, INNER_EAR)), RED);
    paint::inked(canvas, paint::ellipse_path(h, {16.5f, 16.0f}, 0.0f), main, ink);
    paint::fill(canvas, paint::closed_smooth(around(h, HEAD_SHADE)), times(main, 0.6f));
    paint::stroke(canvas, paint::open_smooth(around(h, CROWN_HIGHLIGHT)), lightened(main, 0.4f), 2.0f);
    paint::stroke(canvas, paint::open_smooth(around(h, STREAK)), RED, 2.4f);
    inked_loop(canvas, around(h, MUZZLE), palette.skin, ink);
    paint::fill(canvas, paint::closed_smooth(around(h, MUZZLE_SHADE)), times(palette.skin, 0.86f));
    // The nose is filled and outlined in ink, with a small glint drawn over it.
    paint::inked(canvas, paint::ellipse_path(plus(h, {19.5f, 3.0f}), {2.8f, 2.2f}, 0.0f), ink, ink);
    paint::fill(canvas, paint::ellipse_path(plus(h, {20.1f, 2.2f}), {0.9f, 0.6f}, 0.0f), GLINT);
    paint::stroke(canvas, paint::open_smooth(around(h, face.expression == rig::CALM ? CALM_MOUTH : SET_MOUTH)), ink,
                  1.6f);
    inked_loop(canvas, around(h, EYE_FIELD), PURE_WHITE, ink);
    eye(canvas, palette, Eye{IRIS, PURE_WHITE, main, plus(h, {8.0f, -3.5f}), {4.2f, 5.4f}, 0.62f}, face);
    eye(canvas, palette, Eye{IRIS, PURE_WHITE, main, plus(h, {15.0f, -3.5f}), {2.6f, 4.8f}, 0.66f}, face);
    // One brow spans both eyes, in the palette's second colour.
    brow(canvas, palette.second, plus(h, {9.0f, -11.0f}), 12.0f, face, 3.4f);
}

// The limbs of one side in drawing order: the arm with its stripe and glove,
// or the leg with its shoe.
void arm_of(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side) {
    arm(canvas, palette, rig.joints, side, paint::Profile{ARM}, palette.main);
    arm_stripe(canvas, rig, side);
    glove(canvas, palette, rig.joints, side, side == 0 ? FAR_GLOVE : NEAR_GLOVE, GOLD);
}

// The leg tube first, then the shoe with its jet, cuff and stripe.
void leg_of(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side) {
    leg(canvas, palette, rig.joints, side, paint::Profile{LEG}, palette.main);
    hover_shoe(canvas, palette, rig, side, Boot{SHOE_UPPER, SHOE_SOLE, palette.detail, palette.shade});
}

}  // namespace

// Stops for any index of QUILL_COUNT or more. Angle 0 points along −x. For row 2 (angle −0.08),
// along ≈ (−0.997, −0.080), so the tip is about base + (−39.9, −3.2) + 1.1·sway.
Quill quill(Point head_joint, const Drape& drape, std::size_t i) {
    if (i >= QUILL_COUNT) scalars::stop("Umbrak has quills 0 to 3, not " + std::to_string(i));
    const QuillRow& row = QUILLS[i];
    const Point base = plus(head_joint, row.base);
    const Point along = {-std::cos(row.angle), std::sin(row.angle)};
    const Point across = {-std::sin(row.angle), -std::cos(row.angle)};
    // The tips sway with the outer drape points, the bends with the first.
    const Point sway = drape[std::min<std::size_t>(i + 1, 3)];
    const Point tip = plus(plus(base, shapes::times(along, row.length)), shapes::times(sway, 1.1f));
    const Point bend = plus(shapes::mid(base, tip), shapes::times(drape[1], 0.5f));
    // Widths are 9, 8.5, 8 and 7.5 for quills 0 to 3.
    return {base, bend, tip, across, 9.0f - 0.5f * static_cast<float>(i)};
}

void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face) {
    const Point h = rig.joints[rig::HEAD];
    // Quills are drawn first so the head and body cover their bases.
    for (std::size_t i = 0; i < QUILL_COUNT; ++i) draw_quill(canvas, palette, quill(h, drape, i));
    arm_of(canvas, palette, rig, 0);
    leg_of(canvas, palette, rig, 0);
    leg_of(canvas, palette, rig, 1);
    body(canvas, palette, rig.joints);
    head(canvas, palette, h, face);
    arm_of(canvas, palette, rig, 1);
}

// A stroke from 15% to 55% of the way from elbow to hand, shaded for the far side.
void arm_stripe(vellum::GlCanvas& canvas, const Rig& rig, std::size_t side) {
    const LimbJoints j = limb_joints(side);
    const Point elbow = rig.joints[j.elbow];
    const Point hand = rig.joints[j.hand];
    const std::array<Point, 2> stripe = {toward(elbow, hand, 0.15f), toward(elbow, hand, 0.55f)};
    paint::stroke(canvas, paint::open_smooth(stripe), sided(RED, side), 2.2f);
}

// The jet is drawn before the shoe so the sole covers it. Unlike the boot, the cuff and stripe are
// placed in unrotated offsets from the foot, not in the boot frame.
void hover_shoe(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side,
                const Boot& shape) {
    const LimbJoints j = limb_joints(side);
    const Point foot = rig.joints[j.foot];
    const Point knee = rig.joints[j.knee];
    // The jet glows under both shoes alike; only the shoe itself is shaded.
    const Point jet = plus(foot, {4.0f, 4.5f});
    paint::fill(canvas, paint::ellipse_path(jet, {12.0f, 3.0f}, 0.0f), JET_FLARE);
    paint::fill(canvas, paint::ellipse_path(jet, {6.0f, 1.6f}, 0.0f), JET_CORE);
    boot(canvas, palette, rig.joints, side, shape);
    // The cuff sits 30% of the way from foot to knee.
    const Point b = toward(foot, knee, 0.3f);
    const std::array<Point, 2> cuff = {plus(b, {-5.5f, 0.0f}), plus(b, {6.0f, -0.5f})};
    const paint::Path cuff_path = paint::open_smooth(cuff);
    // An ink stroke at 5.4, then the gold stroke at 3.2 over it, gives the cuff an outline of 1.1
    // on each side.
    paint::stroke(canvas, cuff_path, palette.ink, 5.4f);
    paint::stroke(canvas, cuff_path, sided(GOLD, side), 3.2f);
    const std::array<Point, 2> stripe = {plus(foot, {-7.0f, -5.0f}), plus(foot, {11.0f, -4.2f})};
    paint::stroke(canvas, paint::open_smooth(stripe), sided(RED, side), 2.4f);
}

}  // namespace zorv_vector::render::figure::umbrak
