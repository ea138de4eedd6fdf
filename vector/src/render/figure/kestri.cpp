/*
 * Draws one figure as layered, inked shapes built from fixed point tables held in a Look, with
 * colours from a palette held in Colours. Head shapes are offsets from the head point, and body
 * shapes are placed in the torso frame. Either kind goes into a Placed buffer and is smoothed by
 * paint's path builders. draw paints from back to front: quills, far arm, legs and shoes, straps,
 * body, belly, head, then the near arm. The public helpers take a Look and Colours as arguments,
 * so the mecha figure reuses them with its own tables.
 */
#include "zorv_vector/render/figure/kestri.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "scalars/stop.hpp"

namespace zorv_vector::render::figure::kestri {

namespace {

using paint::PURE_WHITE;
using paint::Knot;
using paint::lightened;
using paint::times;

// Only the nose highlight uses this: white at 200/255, about 78% opacity.
constexpr Color HIGHLIGHT = {1.0f, 1.0f, 1.0f, 200.0f / 255.0f};
// Arms, inner ears, belly and muzzle; the palette's skin is not this figure's.
constexpr Color TAN = {0.98f, 0.82f, 0.62f, 1.0f};

// Stroke width of the mouth line that head draws through the chosen mouth points.
constexpr float MOUTH_WIDTH = 1.6f;
// The strap colour is stroked at this width over an ink stroke of paint::INK_WIDTH along the same
// segment.
constexpr float STRAP_WIDTH = 3.0f;

// Each row holds a base offset from the head, a length and an angle in radians. quill sends the
// tip along (-cos, sin) times the length, so angle 0 points straight along -x. For example, the
// middle row has base (-7,-1) and length 34, which puts the tip at (-41,-1) from the head before
// sway.
constexpr QuillRow QUILLS[] = {
    {{-4.0f, -10.0f}, 30.0f, -0.36f}, {{-7.0f, -1.0f}, 34.0f, 0.0f}, {{-6.0f, 8.0f}, 28.0f, 0.38f}};

// Knots of (t, half_width) for Profile::width: t is 0 at the root, 1 at the middle joint and 2 at
// the end, as half_widths maps arc length.
constexpr Knot ARM[] = {{0.0f, 3.6f}, {0.5f, 3.2f}, {1.0f, 3.0f}, {1.5f, 3.2f}, {2.0f, 3.0f}};
constexpr Knot LEG[] = {{0.0f, 4.6f}, {0.5f, 3.8f}, {1.0f, 3.4f}, {1.5f, 3.6f}, {2.0f, 3.2f}};
constexpr Point SHOE_UPPER[] = {{-7.5f, -8.5f}, {2.0f, -10.0f}, {7.0f, -6.5f}, {15.5f, -5.0f},
                                {18.0f, -1.0f}, {14.0f, 0.5f},  {-8.5f, 0.5f}};
constexpr Point SHOE_SOLE[] = {{-9.0f, -1.5f}, {18.0f, -2.0f}, {17.5f, 2.5f}, {-9.0f, 2.5f}};

// Each entry is {x, y, along}, and in_torso maps it to frame.at({x, y + along * length}). With a
// torso length of 20, {6, 3, 1} lands at frame point (6, 23).
constexpr SpinePoint TORSO[] = {{-9, -6, 0}, {6.5f, -6, 0}, {10, 2, 0},    {9, 0, 0.6f},
                                {6, 3, 1},   {-7, 3, 1},    {-10, 0, 0.5f}};
constexpr SpinePoint BACK_SHADE[] = {{-10, -1, 0}, {-5, -3, 0}, {-4, 1, 1}, {-8, 2, 1}};
// The belly is inked in TAN over the body, and BELLY_SHADE is filled inside it in TAN darkened to
// 0.86.
constexpr SpinePoint BELLY[] = {{-2, 0, 0}, {7.5f, 0.5f, 0}, {9, 0, 0.55f}, {5, 1.5f, 1}, {-2.5f, 0, 0.75f}};
constexpr SpinePoint BELLY_SHADE[] = {{-2, 0, 0.35f}, {6, 0, 0.65f}, {4.5f, 1, 1}, {-1.5f, 0, 0.75f}};

// Head tables are offsets from the head point, added by around; any table beyond the Placed
// buffer's capacity stops the program.
constexpr Point EAR[] = {{-7.0f, -11.0f}, {-4.0f, -27.0f}, {4.0f, -14.0f}};
constexpr Point INNER_EAR[] = {{-4.0f, -13.5f}, {-3.0f, -23.0f}, {1.5f, -14.5f}};
constexpr Point HEAD_SHADE[] = {{-16.5f, -2.0f}, {-8.0f, 12.5f}, {2.0f, 16.0f}, {-12.0f, 9.5f}};
constexpr Point HEAD_HIGHLIGHT[] = {{-9.0f, -12.0f}, {-1.0f, -15.5f}, {6.0f, -14.0f}};
constexpr Point MUZZLE[] = {{0.0f, 3.0f}, {10.0f, 0.5f}, {22.0f, 3.0f}, {23.0f, 8.5f}, {14.0f, 14.5f}, {3.0f, 13.0f}};
constexpr Point MUZZLE_SHADE[] = {{2.0f, 9.0f}, {12.0f, 11.5f}, {20.0f, 9.0f}, {13.0f, 14.0f}, {3.5f, 12.5f}};
// head strokes SMILE for a CALM expression and FLAT_MOUTH for every other one.
constexpr Point SMILE[] = {{11.0f, 9.5f}, {15.0f, 10.5f}, {19.0f, 8.0f}};
constexpr Point FLAT_MOUTH[] = {{10.5f, 10.5f}, {15.0f, 10.0f}, {19.5f, 9.0f}};
constexpr Point EYE_PATCH[] = {{1.0f, -9.0f},  {8.0f, -12.0f}, {13.0f, -9.0f}, {18.0f, -10.0f},
                               {20.0f, -3.0f}, {16.0f, 2.5f},  {4.0f, 3.0f},   {0.0f, -2.0f}};

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point mul(Point a, float k) { return {a.x * k, a.y * k}; }

// Smooths the placed points into a closed curve, then strokes the ink under the fill.
void closed_inked(vellum::GlCanvas& canvas, const Placed& shape, const Color& fill, const Color& ink) {
    paint::inked(canvas, paint::closed_smooth(shape.points()), fill, ink);
}

void closed_fill(vellum::GlCanvas& canvas, const Placed& shape, const Color& fill) {
    paint::fill(canvas, paint::closed_smooth(shape.points()), fill);
}

// The oval's centre is an offset from h; its radii and angle pass through unchanged.
paint::Path oval_path(Point h, const Oval& o) { return paint::ellipse_path(add(h, o.centre), o.radii, o.angle); }

// The outline is one closed loop of two quadratic pieces: from one base corner to the tip with the
// outer bulge as control, then back to the other base corner with the inner bulge as control.
// at(p, k) moves p by k half-widths across the quill.
void draw_quill(vellum::GlCanvas& canvas, const Quill& q, const QuillBuild& build, const FigurePalette& palette) {
    const Point side = mul(q.across, q.half_width);
    const auto at = [&](Point p, float k) { return add(p, mul(side, k)); };

    const Point outer = at(q.middle, -build.outer_bulge);
    const Point inner = at(q.middle, build.inner_bulge);
    // The base corners sit at -1 and +1 half-widths, so the base is 2 × half_width wide. With the
    // kestri build that is 20 for the first quill.
    const Point start = at(q.base, -1.0f);
    const Point end = at(q.base, 1.0f);
    const std::array<paint::QuadTo, 2> outline = {{{outer, q.tip}, {inner, end}}};
    paint::inked(canvas, paint::quadratic_loop(start, outline), palette.main, palette.ink);

    // The shade runs along the inner (lower) half, back from the tip through
    // the middle to just inside the base.
    const std::array<paint::QuadTo, 2> shade = {{{inner, q.tip}, {q.middle, at(q.base, 0.1f)}}};
    paint::fill(canvas, paint::quadratic_loop(end, shade), times(palette.main, build.shade));

    // The three highlight points are 0.6 half-widths toward the outer side of the base, the middle
    // pulled highlight_in toward the outer side, and the point 60% of the way from the middle to
    // the tip. The line is stroked 45% toward white.
    const std::array<Point, 3> highlight = {at(q.base, -0.6f), at(q.middle, -build.highlight_in),
                                            add(q.middle, mul(sub(q.tip, q.middle), 0.6f))};
    paint::stroke(canvas, paint::open_smooth(highlight), lightened(palette.main, 0.45f), 1.6f);
}

// A shoe strap across the shin just above the foot, in figure space.
void strap(vellum::GlCanvas& canvas, const Joints& j, std::size_t foot, std::size_t knee, const Color& colour,
           const Color& ink) {
    // f sits 22% of the way from the foot joint to the knee. The segment's x offsets are fixed, so
    // the strap stays horizontal whatever the shin's angle.
    const Point f = add(j[foot], mul(sub(j[knee], j[foot]), 0.22f));
    const std::array<Point, 2> segment = {add(f, {-5.5f, 0.0f}), add(f, {6.0f, -0.5f})};
    const paint::Path path = paint::open_smooth(segment);
    // The ink is stroked first so the narrower colour stroke lies on top of it.
    paint::stroke(canvas, path, ink, paint::INK_WIDTH);
    paint::stroke(canvas, path, colour, STRAP_WIDTH);
}

// Uses the same torso frame and length as body, so the belly follows any lean of the torso.
void belly(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints) {
    const paint::Frame frame = torso_frame(joints);
    const float l = torso_length(joints);
    closed_inked(canvas, in_torso(frame, l, BELLY), TAN, palette.ink);
    closed_fill(canvas, in_torso(frame, l, BELLY_SHADE), times(TAN, 0.86f));
}

}  // namespace

// With half_width 10 and narrowing 0.6, quill gives half-widths of 10, 9.4 and 8.8 to quills 0, 1
// and 2.
const Look LOOK = {
    .quills = QUILLS,
    .quill_build = {.half_width = 10.0f,
                    .narrowing = 0.6f,
                    .tip_sway = 1.1f,
                    .middle_at = 0.5f,
                    .middle_sway = 0.5f,
                    .outer_bulge = 0.6f,
                    .inner_bulge = 0.5f,
                    .highlight_in = 0.4f,
                    .shade = 0.68f},
    .arm_profile = ARM,
    .leg_profile = LEG,
    .shoe_upper = SHOE_UPPER,
    .shoe_sole = SHOE_SOLE,
    .far_glove = 6.2f,
    .near_glove = 6.8f,
    .torso = TORSO,
    .back_shade = BACK_SHADE,
    .ear = EAR,
    .inner_ear = INNER_EAR,
    .skull = {17.0f, 16.5f},
    .head_shade = HEAD_SHADE,
    .head_highlight = HEAD_HIGHLIGHT,
    .muzzle = MUZZLE,
    .muzzle_shade = MUZZLE_SHADE,
    .nose = {{22.5f, 2.5f}, {3.0f, 2.4f}, 0.0f},
    .nose_highlight = Oval{{23.2f, 1.6f}, {1.0f, 0.7f}, 0.0f},
    .calm_mouth = SMILE,
    .mouth = FLAT_MOUTH,
    .mask = EYE_PATCH,
    .eyes = {{{{8.0f, -3.5f}, {4.4f, 5.6f}, 0.56f}, {{16.0f, -3.5f}, {2.8f, 5.0f}, 0.6f}}},
    .brow = {{9.0f, -11.0f}, 12.0f, 3.2f},
};

// Only legs, cuffs, shoe, sole and lid come from the palette; arms, inner ears and muzzle are
// always TAN, and the mask and eye whites are always white.
Colours colours(const FigurePalette& palette) {
    return {
        .arms = TAN,
        .legs = palette.main,
        .cuffs = palette.white,
        .shoe = palette.detail,
        .sole = palette.shade,
        .inner_ear = TAN,
        .muzzle = TAN,
        .muzzle_shade = times(TAN, 0.86f),
        .mask = PURE_WHITE,
        .iris = Color::rgb(40, 170, 70),
        .eye_white = PURE_WHITE,
        .lid = palette.main,
    };
}

// Shifts each offset by h into a Placed buffer. It stops with an error, rather than writing past
// the end, when the offsets outnumber the buffer.
Placed around(Point h, std::span<const Point> offsets) {
    Placed out;
    if (offsets.size() > out.buffer.size())
        scalars::stop("a head shape has at most 10 points, not " + std::to_string(offsets.size()));
    for (const Point& p : offsets) out.buffer[out.count++] = add(h, p);
    return out;
}

// Same capacity check as around. Each point's along share of the torso length is added to its y
// before the frame maps it.
Placed in_torso(const paint::Frame& frame, float length, std::span<const SpinePoint> points) {
    Placed out;
    if (points.size() > out.buffer.size())
        scalars::stop("a body shape has at most 10 points, not " + std::to_string(points.size()));
    for (const SpinePoint& p : points) out.buffer[out.count++] = frame.at({p.x, p.y + p.along * length});
    return out;
}

// Needs a drape of at least two entries, since drape[1] is read for every quill. The tip sway
// comes from drape[index + 1], clamped to the last entry. across = (sin a, cos a) is the unit
// perpendicular of the tip direction (-cos a, sin a). The half-width shrinks by narrowing for each
// step of index.
Quill quill(Point h, const QuillRow& row, std::size_t index, const Drape& drape, const QuillBuild& build) {
    const Point base = add(h, row.base);
    const Point sway = drape[std::min<std::size_t>(index + 1, drape.size() - 1)];
    const Point tip =
        add(add(base, mul(Point{-std::cos(row.angle), std::sin(row.angle)}, row.length)), mul(sway, build.tip_sway));
    const Point middle = add(add(base, mul(sub(tip, base), build.middle_at)), mul(drape[1], build.middle_sway));
    return {base,
            tip,
            middle,
            {std::sin(row.angle), std::cos(row.angle)},
            build.half_width - build.narrowing * static_cast<float>(index)};
}

// The order of calls sets the layering: the quills are drawn first so the body and head cover
// their bases, and the near arm is drawn last over everything.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face) {
    const Joints& j = rig.joints;
    const Colours c = colours(palette);
    quills(canvas, LOOK, palette, j[rig::HEAD], drape);
    // The far arm, both legs and both shoes are drawn here; the straps must come after them.
    limbs_behind(canvas, LOOK, c, palette, j);
    // Both straps after both shoes: the far strap may cross the near leg.
    strap(canvas, j, rig::FAR_FOOT, rig::FAR_KNEE, times(PURE_WHITE, 0.78f), palette.ink);
    strap(canvas, j, rig::NEAR_FOOT, rig::NEAR_KNEE, PURE_WHITE, palette.ink);
    body(canvas, LOOK, palette, j);
    // The belly goes after body so that it sits over the torso fill and shade.
    belly(canvas, palette, j);
    head(canvas, LOOK, c, palette, j[rig::HEAD], face);
    near_arm(canvas, LOOK, c, palette, j);
}

// Passes each quill's index so that later rows come out narrower and take later drape entries.
void quills(vellum::GlCanvas& canvas, const Look& look, const FigurePalette& palette, Point h, const Drape& drape) {
    for (std::size_t i = 0; i < look.quills.size(); ++i) {
        draw_quill(canvas, quill(h, look.quills[i], i, drape, look.quill_build), look.quill_build, palette);
    }
}

// Draws arm and glove index 0 (index 1 is left for near_arm), then leg 0 and boot 0 before leg 1
// and boot 1, so the second leg overlaps the first.
void limbs_behind(vellum::GlCanvas& canvas, const Look& look, const Colours& c, const FigurePalette& palette,
                  const Joints& j) {
    const paint::Profile legs{look.leg_profile};
    const Boot shoes{look.shoe_upper, look.shoe_sole, c.shoe, c.sole};
    arm(canvas, palette, j, 0, paint::Profile{look.arm_profile}, c.arms);
    glove(canvas, palette, j, 0, look.far_glove, c.cuffs);
    leg(canvas, palette, j, 0, legs, c.legs);
    boot(canvas, palette, j, 0, shoes);
    leg(canvas, palette, j, 1, legs, c.legs);
    boot(canvas, palette, j, 1, shoes);
}

// The torso is inked in palette.main, with the back shade filled at 0.68 of that colour.
void body(vellum::GlCanvas& canvas, const Look& look, const FigurePalette& palette, const Joints& j) {
    const paint::Frame frame = torso_frame(j);
    const float l = torso_length(j);
    closed_inked(canvas, in_torso(frame, l, look.torso), palette.main, palette.ink);
    closed_fill(canvas, in_torso(frame, l, look.back_shade), times(palette.main, 0.68f));
}

// The ear is drawn before the skull so the skull covers its base. The inner ear is filled within
// the ear. The mask comes after the mouth and before the eyes, so the eyes and brow sit on top of
// it.
void head(vellum::GlCanvas& canvas, const Look& look, const Colours& c, const FigurePalette& palette, Point h,
          const Face& face) {
    const Color& main = palette.main;
    const Color& ink = palette.ink;

    closed_inked(canvas, around(h, look.ear), main, ink);
    closed_fill(canvas, around(h, look.inner_ear), c.inner_ear);
    paint::inked(canvas, paint::ellipse_path(h, look.skull, 0.0f), main, ink);
    closed_fill(canvas, around(h, look.head_shade), times(main, 0.7f));
    paint::stroke(canvas, paint::open_smooth(around(h, look.head_highlight).points()), lightened(main, 0.5f), 2.2f);
    closed_inked(canvas, around(h, look.muzzle), c.muzzle, ink);
    closed_fill(canvas, around(h, look.muzzle_shade), c.muzzle_shade);
    paint::inked(canvas, oval_path(h, look.nose), ink, ink);
    // A Look without a nose highlight skips it.
    if (look.nose_highlight) paint::fill(canvas, oval_path(h, *look.nose_highlight), HIGHLIGHT);

    const std::span<const Point> mouth = face.expression == rig::CALM ? look.calm_mouth : look.mouth;
    // No mouth is drawn when the chosen table has fewer than two points, as with mecha's empty
    // calm_mouth.
    if (mouth.size() >= 2) paint::stroke(canvas, paint::open_smooth(around(h, mouth).points()), ink, MOUTH_WIDTH);

    closed_inked(canvas, around(h, look.mask), c.mask, ink);
    // Each EyeSpot is placed at the head point plus its centre offset and takes the iris, white
    // and lid colours from c.
    for (const EyeSpot& e : look.eyes) {
        eye(canvas, palette, Eye{c.iris, c.eye_white, c.lid, add(h, e.centre), e.radii, e.iris_scale}, face);
    }
    brow(canvas, palette.second, add(h, look.brow.centre), look.brow.width, face, look.brow.line_width);
}

// The near-side limb uses index 1 and the larger near_glove size, drawn after the head so it
// overlaps it.
void near_arm(vellum::GlCanvas& canvas, const Look& look, const Colours& c, const FigurePalette& palette,
              const Joints& j) {
    arm(canvas, palette, j, 1, paint::Profile{look.arm_profile}, c.arms);
    glove(canvas, palette, j, 1, look.near_glove, c.cuffs);
}

}  // namespace zorv_vector::render::figure::kestri
