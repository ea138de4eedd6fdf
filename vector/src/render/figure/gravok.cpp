/*
 * Paints a horned, shelled, clawed figure from the rig's joints, with colours from a palette.
 * `draw` sets the back-to-front order: tail, shell, far arm, both legs, body, head, near arm.
 * Geometry and painting are split. `tail`, `shell` and `head_shapes` compute point sets in torso
 * space or from the head joint, and the matching `draw_*` or `head` routines paint them. Drape
 * points sway the tail and mane, and the face's expression picks the jaw drop, the mouth and the
 * brow. Arms and legs reuse shared `arm`, `leg` and `boot` calls and add bracers and claws built
 * in a forearm frame.
 */
#include "zorv_vector/render/figure/gravok.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scalars/consts.hpp"
#include "zorv_vector/render/figure/shapes.hpp"

namespace zorv_vector::render::figure::gravok {

namespace {

using paint::Knot;
using paint::lightened;
using paint::times;
using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;
using shapes::around;
using shapes::inked_loop;
using shapes::cone;
using shapes::mid;
using shapes::minus;
using shapes::plus;
using shapes::toward;

// Fixed colours for mouth, tongue, eyes and bracer band. These stay the same whatever the palette.
constexpr Color MOUTH = {0.47f, 0.09f, 0.12f, 1.0f};
constexpr Color TONGUE = Color::rgb(220, 90, 100);
constexpr Color IRIS = Color::rgb(214, 36, 30);
constexpr Color EYE_WHITE = Color::rgb(255, 248, 210);
constexpr Color BAND = {0.24f, 0.19f, 0.18f, 1.0f};

constexpr Knot ARM[] = {{0.0f, 7.2f}, {0.6f, 6.8f}, {1.0f, 6.2f}, {1.6f, 6.0f}, {2.0f, 5.6f}};
constexpr Knot LEG[] = {{0.0f, 8.4f}, {0.5f, 7.8f}, {1.0f, 7.0f}, {1.5f, 6.8f}, {2.0f, 6.4f}};
constexpr Point BOOT_UPPER[] = {{-9.0f, -12.0f}, {3.0f, -13.0f}, {9.0f, -7.5f}, {15.0f, -6.5f},
                                {18.5f, -2.0f},  {16.0f, 1.0f},  {-9.5f, 1.0f}};
constexpr Point BOOT_SOLE[] = {{-10.0f, -1.0f}, {18.5f, -1.5f}, {17.5f, 2.5f}, {-10.0f, 2.5f}};

// Claw-hand scale `z` for side 0 and for the other side. Every claw and palm size in `claw_hand`
// is a multiple of it.
constexpr float FAR_CLAWS = 7.4f;
constexpr float NEAR_CLAWS = 8.2f;

// The shell: an ellipse behind the spine, its centre at (−3, 0.4 L).
constexpr float SHELL_RX = 13.0f;
constexpr float SHELL_RY = 17.0f;

// Horns: base and tip as offsets from the head joint, width and bend.
struct HornRow {
    Point base;
    Point tip;
    float width = 0.0f;
    float bend = 0.0f;
};
// Both horns are offsets from the head joint. The first bends −2 and the second +2.
constexpr std::array<HornRow, 2> HORNS = {{{{-5, -15}, {-13, -30}, 4.6f, -2.0f}, {{6, -17}, {4, -31}, 5.0f, 2.0f}}};
constexpr std::array<Point, 4> MANE_BASES = {{{-12, -10}, {-15, -3}, {-15, 4}, {-11, 10}}};
// Head shapes as offsets from the head joint, moved onto it by `around`.
constexpr std::array<Point, 11> HEAD_OUTLINE = {
    {{-15, 4}, {-15, -9}, {-7, -17}, {5, -18}, {13, -13}, {21, -11}, {26, -5}, {25, 3}, {20, 6}, {8, 8}, {-6, 12}}};
constexpr std::array<Point, 6> JAW = {{{-4, 8}, {10, 7}, {24, 8}, {25, 13}, {12, 19}, {-2, 17}}};
constexpr std::array<Point, 5> HEAD_SHADE = {{{-14, 4}, {-13, -6}, {-7, 6}, {-2, 12}, {-8, 11}}};
constexpr std::array<Point, 3> SNOUT_RIDGE = {{{14, -9.5f}, {22, -8}, {27, -3.5f}}};
constexpr std::array<Point, 6> HAIR_TUFT = {{{-15, -7}, {-11, -17}, {-2, -20.5f}, {10, -19.5f}, {3, -13.5f}, {-6, -9}}};
// Upper fangs hang from the snout; lower ones stand on the jaw.
constexpr std::array<std::array<Point, 2>, 3> UPPER_FANGS = {
    {{{{11, 7.6f}, {11.5f, 12.1f}}}, {{{19, 6.4f}, {19.5f, 10.9f}}}, {{{25, 5.4f}, {25.5f, 9.9f}}}}};
constexpr std::array<std::array<Point, 2>, 2> LOWER_FANGS = {{{{{15, 7.5f}, {15, 3}}}, {{{22.5f, 7.5f}, {22.5f, 3}}}}};
// The brow frowns; only pain lifts it at the front.
constexpr std::array<Point, 3> BROW = {{{2, -15}, {12, -12.5f}, {22, -9}}};
constexpr std::array<Point, 3> HURT_BROW = {{{2, -10}, {12, -13}, {22, -14}}};

// Foot claws in boot space: base and tip of each.
constexpr std::array<Point, 6> FOOT_CLAWS = {
    {{16, -5.5f}, {21.5f, -7}, {17.5f, -2}, {23.5f, -2}, {16, 0.5f}, {21.5f, 3}}};

// Expression values past the end of `JAW_DROP` reuse its last entry, so the read never goes out of
// range.
float jaw_drop(std::uint8_t expression) {
    return JAW_DROP[std::min<std::size_t>(expression, JAW_DROP.size() - 1)];
}

// Fills a three-point polygon and outlines it in ink.
void inked_cone(vellum::GlCanvas& canvas, const std::array<Point, 3>& spike, const Color& fill, const Color& ink) {
    paint::inked(canvas, paint::polygon(spike), fill, ink);
}

// Expects the five points from `tail`: p[0] and p[4] on the body, p[1] to p[3] along the outer
// curve.
void draw_tail(vellum::GlCanvas& canvas, const FigurePalette& palette, const std::array<Point, 5>& p) {
    inked_loop(canvas, p, palette.main, palette.ink);
    // The shaded underside spans from the middle of p[2]–p[3] through p[3] and p[4] back to the
    // middle of p[2]–p[4].
    const std::array<Point, 4> underside = {mid(p[3], p[2]), p[3], p[4], mid(p[2], p[4])};
    paint::fill(canvas, paint::closed_smooth(underside), times(palette.main, 0.72f));
    // Two spikes along the upper side, pointing away from it.
    const Point u = paint::unit(minus(p[1], mid(p[0], p[2])));
    const Point first = toward(p[0], p[1], 0.6f);
    const Point second = mid(p[1], p[2]);
    // The first spike sits 60% of the way from p[0] to p[1] and is 8 long. The second sits between
    // p[1] and p[2] and is 6.4 long. Both are 3.2 wide.
    inked_cone(canvas, cone(first, plus(first, shapes::times(u, 8.0f)), 3.2f), palette.white, palette.ink);
    inked_cone(canvas, cone(second, plus(second, shapes::times(u, 6.4f)), 3.2f), palette.white, palette.ink);
}

void body(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints) {
    const paint::Frame frame = torso_frame(joints);
    const float l = torso_length(joints);
    const Color& main = palette.main;
    const Color& skin = palette.skin;
    // The main-colour body loop reaches l + 9 at the bottom, past the torso's length.
    inked_loop(canvas,
               frame.all(std::array<Point, 7>{
                   {{-11, -9}, {7, -12}, {15, -4}, {18, 0.5f * l}, {14, l + 8}, {-8, l + 9}, {-14, 0.45f * l}}}),
               main, palette.ink);
    paint::fill(canvas,
                paint::closed_smooth(frame.all(
                    std::array<Point, 5>{{{-13, -4}, {-5, -7}, {-3, l + 6}, {-9, l + 8}, {-14, 0.4f * l}}})),
                times(main, 0.72f));
    // The skin-coloured front panel, drawn over the body.
    inked_loop(canvas,
               frame.all(std::array<Point, 7>{
                   {{1, -7}, {10, -9}, {15, 0.3f * l}, {14.5f, 0.7f * l}, {11, l + 6}, {3, l + 6}, {0, 0.4f * l}}}),
               skin, palette.ink);
    paint::fill(canvas,
                paint::closed_smooth(
                    frame.all(std::array<Point, 4>{{{1, 0.6f * l}, {12, 0.85f * l}, {8, l + 5}, {2, 0.95f * l}}})),
                times(skin, 0.84f));
    // Three belly lines at fractions 0.25, 0.5 and 0.75 of `belly`, each moved up 4. With l = 30,
    // belly is 38 and the lines sit at y = 5.5, 15 and 24.5.
    const float belly = l + 8.0f;
    for (const float k : {0.25f, 0.5f, 0.75f}) {
        const float y = k * belly - 4.0f;
        const auto line = frame.all(std::array<Point, 3>{{{1.5f, y}, {8, y + 2}, {14, y + 0.5f}}});
        paint::stroke(canvas, paint::open_smooth(line), times(skin, 0.62f), 1.8f);
    }
    paint::stroke(canvas, paint::open_smooth(frame.all(std::array<Point, 3>{{{7, -6}, {11.5f, -2}, {13, 0.2f * l}}})),
                  lightened(skin, 0.6f), 1.8f);
}

// The jaw is drawn before the head outline, so the outline covers the jaw's top edge. Both the jaw
// and the lower fangs move down by the same drop `j`.
void head(vellum::GlCanvas& canvas, const FigurePalette& palette, Point h, const Drape& drape, const Face& face) {
    const Head parts = head_shapes(h, face.expression, drape);
    const float j = jaw_drop(face.expression);
    const Color& ink = palette.ink;
    const Color& white = palette.white;

    // Mane spikes are drawn first, at 82% of the accent colour, so the head covers their bases.
    for (const auto& spike : parts.mane) paint::inked(canvas, shapes::curved(spike), times(palette.accent, 0.82f), ink);
    // A single white spike from the back of the head, from (−14, 3) to (−25, 1).
    inked_cone(canvas, cone(plus(h, {-14, 3}), plus(h, {-25, 1}), 3.6f), white, ink);
    inked_loop(canvas, parts.jaw, palette.skin, ink);
    // For any expression but `CALM`, the mouth is drawn. Its lower edge and the tongue move down
    // by `j`, while the upper edge stays under the snout.
    if (face.expression != rig::CALM) {
        const std::array<Point, 6> mouth =
            around(h, std::array<Point, 6>{{{-2, 8}, {12, 7}, {27, 5}, {26, 8 + j}, {12, 8 + j}, {-2, 9 + j}}});
        inked_loop(canvas, mouth, MOUTH, ink);
        paint::fill(canvas, paint::ellipse_path(plus(h, {10, 10 + j}), {6.0f, 1.6f}, 0.0f), TONGUE);
    }
    inked_loop(canvas, parts.outline, palette.main, ink);
    paint::fill(canvas, paint::closed_smooth(around(h, HEAD_SHADE)), times(palette.main, 0.72f));
    paint::stroke(canvas, paint::open_smooth(around(h, SNOUT_RIDGE)), lightened(palette.main, 0.45f), 2.2f);
    // Upper fangs stay fixed to the head. Lower fangs are moved by `j` so they ride on the jaw.
    for (const auto& fang : UPPER_FANGS) inked_cone(canvas, cone(plus(h, fang[0]), plus(h, fang[1]), 2.0f), white, ink);
    for (const auto& fang : LOWER_FANGS) {
        inked_cone(canvas, cone(plus(h, {fang[0].x, fang[0].y + j}), plus(h, {fang[1].x, fang[1].y + j}), 1.9f), white,
                   ink);
    }
    // Two small ink ovals near the front of the snout, tilted 0.4.
    paint::fill(canvas, paint::ellipse_path(plus(h, {26, -6.5f}), {1.4f, 1.9f}, 0.4f), ink);
    paint::fill(canvas, paint::ellipse_path(plus(h, {21.5f, -7.5f}), {1.4f, 1.9f}, 0.4f), ink);
    for (const auto& p : parts.horns) {
        paint::inked(canvas, shapes::curved(p), white, ink);
        // A shaded patch over the trailing part of each horn, built from horn points 2 to 4.
        const std::array<Point, 4> trailing = {mid(p[2], p[3]), p[3], p[4], mid(p[4], p[2])};
        paint::fill(canvas, paint::closed_smooth(trailing), times(white, 0.78f));
    }
    inked_loop(canvas, around(h, HAIR_TUFT), palette.accent, ink);
    // The first eye is larger, at 3.6 × 4.2, and the second smaller, at 2.7 × 3.6. The main colour
    // is given as the third colour.
    eye(canvas, palette, Eye{IRIS, EYE_WHITE, palette.main, plus(h, {8, -7.5f}), {3.6f, 4.2f}, 0.62f}, face);
    eye(canvas, palette, Eye{IRIS, EYE_WHITE, palette.main, plus(h, {17, -6.5f}), {2.7f, 3.6f}, 0.6f}, face);
    // Only `HURT` switches to the raised brow. The ink stroke of 7.4 under the accent stroke of
    // 4.4 leaves a 1.5 ink border on each side.
    const paint::Path brow = paint::open_smooth(around(h, face.expression == rig::HURT ? HURT_BROW : BROW));
    paint::stroke(canvas, brow, ink, 7.4f);
    paint::stroke(canvas, brow, palette.accent, 4.4f);
}

// One side's forearm: elbow, hand, the unit vector along it and its normal.
struct Forearm {
    Point elbow;
    Point hand;
    Point along;
    Point across;
};

// Reads the elbow and hand joints for the side. `along` is the unit vector from elbow to hand and
// `across` is its normal.
Forearm forearm(const Rig& rig, std::size_t side) {
    const LimbJoints j = limb_joints(side);
    const Point elbow = rig.joints[j.elbow];
    const Point hand = rig.joints[j.hand];
    const Point e = paint::unit(minus(hand, elbow));
    return {elbow, hand, e, shapes::normal(e)};
}

void arm_of(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side) {
    arm(canvas, palette, rig.joints, side, paint::Profile{ARM}, palette.main);
    bracer(canvas, palette, rig, side);
    // Only side 0 gets `FAR_CLAWS`; any other side gets `NEAR_CLAWS`.
    claw_hand(canvas, palette, rig, side, side == 0 ? FAR_CLAWS : NEAR_CLAWS);
}

void leg_of(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side) {
    leg(canvas, palette, rig.joints, side, paint::Profile{LEG}, palette.main);
    // Boots are drawn in the main colour, with a 0.55 darker copy, and the claws come after so
    // they sit on the boot.
    boot(canvas, palette, rig.joints, side, Boot{BOOT_UPPER, BOOT_SOLE, palette.main, times(palette.main, 0.55f)});
    foot_claws(canvas, palette, rig, side);
}

}  // namespace

// Five tail points in torso space. p[0] and p[4] are fixed to the body. p[1] and p[3] move by half
// of `drape[1]`, and the tip p[2] moves by 0.8 of `drape[3]`.
std::array<Point, 5> tail(const paint::Frame& torso, float l, const Drape& drape) {
    const Point side_sway = shapes::times(drape[1], 0.5f);
    return {
        torso.at({-10, 0.85f * l - 7}),
        plus(torso.at({-19, l - 4}), side_sway),
        plus(torso.at({-21, l + 5}), shapes::times(drape[3], 0.8f)),
        plus(torso.at({-19, l + 7}), side_sway),
        torso.at({-8, 0.85f * l + 8}),
    };
}

Shell shell(const paint::Frame& torso, float l) {
    const Point c = {-3.0f, 0.4f * l};
    // Gives the point at angle `t` on the shell ellipse, scaled by `k` toward the centre. k = 1 is
    // the rim itself.
    const auto on_rim = [&](float t, float k) {
        return Point{c.x + k * SHELL_RX * std::cos(t), c.y + k * SHELL_RY * std::sin(t)};
    };
    Shell s{};
    // The back half of the ellipse, from its top through its rearmost point
    // to its bottom.
    for (std::size_t i = 0; i < s.rim.size(); ++i) {
        // Angles step by π/12. i = 0 gives −π/2, the top at c.y − 17. i = 6 gives −π, the rearmost
        // point at c.x − 13. i = 12 gives −3π/2, the bottom.
        s.rim[i] = torso.at(on_rim(-static_cast<float>(i) * PI / 12.0f - FRAC_PI_2, 1.0f));
        s.outline[i] = s.rim[i];
    }
    // The last two outline points close the loop across the front at x = 7, 11.9 either side of
    // the centre.
    s.outline[13] = torso.at({7.0f, c.y + 11.9f});
    s.outline[14] = torso.at({7.0f, c.y - 11.9f});
    for (std::size_t i = 0; i < s.plate.size(); ++i) {
        const float t = 2.0f * PI * static_cast<float>(i) / 12.0f;
        // A smaller ellipse centred 3 further back, with radii 6.5 and 9.86.
        s.plate[i] = torso.at({c.x - 3.0f + 6.5f * std::cos(t), c.y + 9.86f * std::sin(t)});
    }
    const std::array<float, 3> seams = {0.2f, 0.5f, 0.8f};
    // Seams sit at 20%, 50% and 80% of the back half and run from 0.55 to 0.98 of the rim. At 0.5
    // the angle is −π, so the seam runs from c.x − 7.15 to c.x − 12.74.
    for (std::size_t i = 0; i < seams.size(); ++i) {
        const float t = -PI * seams[i] - FRAC_PI_2;
        s.seams[i] = {torso.at(on_rim(t, 0.55f)), torso.at(on_rim(t, 0.98f))};
    }
    for (std::size_t i = 0; i < s.spikes.size(); ++i) {
        // Spikes sit halfway between rim steps of π/6, so the first is at −7π/12.
        const float t = -(static_cast<float>(i) + 0.5f) * PI / 6.0f - FRAC_PI_2;
        const Point at = on_rim(t, 1.0f);
        // Out of the rim along the ellipse's normal there.
        const Point u = paint::unit({std::cos(t) / SHELL_RX, std::sin(t) / SHELL_RY});
        // Each spike's base starts 1.5 inside the rim and its tip ends 9 outside, with width 4.6.
        // The cone is built in local space and then each corner is mapped through the torso frame.
        const auto local = cone(minus(at, shapes::times(u, 1.5f)), plus(at, shapes::times(u, 9.0f)), 4.6f);
        s.spikes[i] = {torso.at(local[0]), torso.at(local[1]), torso.at(local[2])};
    }
    s.centre = torso.at(c);
    return s;
}

void draw_shell(vellum::GlCanvas& canvas, const FigurePalette& palette, const Shell& s) {
    const Color& second = palette.second;
    const Color& white = palette.white;
    inked_loop(canvas, s.outline, second, palette.ink);
    // The lower band: the rim's lower half and the same points drawn in
    // toward the centre, back the other way.
    std::array<Point, 12> band;
    // The band runs along rim[7] to rim[12], then back along the same points pulled 32% toward the
    // centre, making one closed strip.
    for (std::size_t i = 0; i < 6; ++i) {
        band[i] = s.rim[7 + i];
        band[11 - i] = toward(s.rim[7 + i], s.centre, 0.32f);
    }
    paint::fill(canvas, paint::closed_smooth(band), times(second, 0.72f));
    const paint::Path plate = paint::closed_smooth(s.plate);
    // The plate is stroked before it is filled, so the fill covers the inner half of its outline.
    paint::stroke(canvas, plate, times(second, 0.55f), paint::INK_WIDTH);
    paint::fill(canvas, plate, lightened(second, 0.22f));
    for (const auto& seam : s.seams) paint::stroke(canvas, paint::open_smooth(seam), times(second, 0.55f), 2.0f);
    const paint::Path rim = paint::open_smooth(s.rim);
    // The rim is drawn as ink 7 under white 4.2, after the seams so it covers their outer ends.
    paint::stroke(canvas, rim, palette.ink, 7.0f);
    paint::stroke(canvas, rim, white, 4.2f);
    for (const auto& spike : s.spikes) {
        inked_cone(canvas, spike, white, palette.ink);
        // Shades the triangle from the tip along one side to the middle of the base.
        const std::array<Point, 3> shade = {spike[1], spike[2], mid(spike[0], spike[2])};
        paint::fill(canvas, paint::polygon(shade), times(white, 0.78f));
    }
}

Head head_shapes(Point h, std::uint8_t expression, const Drape& drape) {
    const float j = jaw_drop(expression);
    Head out{};
    out.outline = around(h, HEAD_OUTLINE);
    out.jaw = around(h, JAW);
    // Only the jaw drops by the expression's amount; the outline and horns stay in place.
    for (Point& p : out.jaw) p.y += j;
    for (std::size_t i = 0; i < HORNS.size(); ++i) {
        const HornRow& r = HORNS[i];
        out.horns[i] = shapes::horn(plus(h, r.base), plus(h, r.tip), r.width, r.bend);
    }
    // Each mane spike reaches further back and lower than the one above it,
    // its tip swaying with its own drape point.
    for (std::size_t i = 0; i < MANE_BASES.size(); ++i) {
        const float k = static_cast<float>(i);
        const Point base = plus(h, MANE_BASES[i]);
        // Tip offset is (−15 − 2k, 4k − 4) plus 1.1 × `drape[i]`. With no drape, k = 0 gives (−15,
        // −4) and k = 3 gives (−21, 8).
        const Point tip = plus(plus(base, {-15.0f - 2.0f * k, 4.0f * k - 4.0f}), shapes::times(drape[i], 1.1f));
        out.mane[i] = shapes::horn(base, tip, 5.2f, 2.0f);
    }
    return out;
}

void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face) {
    const Joints& j = rig.joints;
    const paint::Frame torso = torso_frame(j);
    const float l = torso_length(j);
    // Tail and shell come first, so every later part covers them.
    draw_tail(canvas, palette, tail(torso, l, drape));
    draw_shell(canvas, palette, shell(torso, l));
    arm_of(canvas, palette, rig, 0);
    leg_of(canvas, palette, rig, 0);
    leg_of(canvas, palette, rig, 1);
    body(canvas, palette, j);
    head(canvas, palette, j[rig::HEAD], drape, face);
    arm_of(canvas, palette, rig, 1);
}

void bracer(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side) {
    const Forearm f = forearm(rig, side);
    const Point e = f.along;
    const Point n = f.across;
    // The bracer is centred 60% of the way from elbow to hand. `at` places points in that forearm
    // frame by distance along and across it.
    const Point c = toward(f.elbow, f.hand, 0.6f);
    const auto at = [&](float along, float across) {
        return plus(c, plus(shapes::times(e, along), shapes::times(n, across)));
    };
    const Color stud = sided(palette.white, side);
    const Color band = sided(BAND, side);
    // Two studs on the upper edge, one on the lower, leaning toward the hand.
    const std::array<std::array<Point, 2>, 3> studs = {{
        {at(-2.2f, 6.4f), at(-0.2f, 13.4f)},
        {at(2.2f, 6.4f), at(4.2f, 13.4f)},
        {at(0.0f, -6.4f), at(2.0f, -13.4f)},
    }};
    for (const auto& s : studs) inked_cone(canvas, cone(s[0], s[1], 2.6f), stud, palette.ink);
    // The band is 5.6 along the forearm and 14 across it. It is drawn after the studs, so it
    // covers their bases. Its first edge gets a lighter line.
    const std::array<Point, 4> corners = {at(-2.8f, 7.0f), at(2.8f, 7.0f), at(2.8f, -7.0f), at(-2.8f, -7.0f)};
    paint::inked(canvas, paint::polygon(corners), band, palette.ink);
    const std::array<Point, 2> edge = {corners[0], corners[1]};
    paint::stroke(canvas, paint::open_smooth(edge), lightened(band, 0.35f), 1.4f);
}

void claw_hand(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side, float z) {
    const Forearm f = forearm(rig, side);
    const Point e = f.along;
    const Point n = f.across;
    // The knuckle point sits 0.3·z beyond the hand joint, along the forearm.
    const Point p = plus(f.hand, shapes::times(e, 0.3f * z));
    const float angle = std::atan2(e.y, e.x);
    const auto at = [&](Point from, float along, float across) {
        return plus(from, plus(shapes::times(e, along * z), shapes::times(n, across * z)));
    };
    const Color claw = sided(palette.white, side);
    const Color palm = sided(palette.main, side);
    // Three claws fanning out from the knuckles.
    for (const float spread : {-1.0f, 0.0f, 1.0f}) {
        // Claw bases are 0.8·z along and ±0.495·z across, and tips reach 1.0·z further with
        // ±0.315·z more spread. With z = 8.2, a base lies 6.56 along and 4.06 across.
        const Point base = at(p, 0.8f, 0.495f * spread);
        inked_cone(canvas, cone(base, at(base, 1.0f, 0.315f * spread), 0.3f * z), claw, palette.ink);
    }
    // The palm oval is drawn after the claws, so it covers their bases. It is turned to the
    // forearm's angle.
    paint::inked(canvas, paint::ellipse_path(p, {1.1f * z, 0.95f * z}, angle), palm, palette.ink);
    paint::fill(canvas, paint::ellipse_path(at(p, 0.0f, 0.3f), {0.7f * z, 0.4f * z}, angle), times(palm, 0.72f));
}

void foot_claws(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side) {
    const Color colour = sided(palette.white, side);
    const std::vector<Point> placed = on_foot(rig.joints, side, FOOT_CLAWS);
    // Points are read in base-and-tip pairs. With an odd count, the last unpaired point is
    // skipped.
    for (std::size_t i = 0; i + 1 < placed.size(); i += 2) {
        inked_cone(canvas, cone(placed[i], placed[i + 1], 2.8f), colour, palette.ink);
    }
}

}  // namespace zorv_vector::render::figure::gravok
