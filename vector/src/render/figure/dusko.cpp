/*
 * Paints a character figure from a `Look` table of shapes, with colours from a palette and pose
 * from a rig. `draw` and `head` pass the fixed `LOOK` to `draw_look` and `head_look`. Those two
 * take the look as a parameter and paint back to front: far arm and glove, both legs and boots,
 * torso, head, then near arm and glove. Head shapes are offsets from the head joint, added to it
 * through `HeadPoints` and `oval_path`. Hair wisps bend with the rig's drape through
 * `wisp_points`.
 */
#include "zorv_vector/render/figure/dusko.hpp"

#include <algorithm>

namespace zorv_vector::render::figure::dusko {

namespace {

using paint::PURE_WHITE;
using paint::Knot;
using paint::lightened;
using paint::times;

// White at about 78% alpha, laid over the nose oval as its shine.
constexpr Color HIGHLIGHT = {1.0f, 1.0f, 1.0f, 200.0f / 255.0f};
constexpr Color MOUTH = Color::rgb(110, 24, 30);

// Stroke widths for the strap. `STRAP_INK` is drawn first and `STRAP` on top, leaving (6 − 3.6) /
// 2 = 1.2 units of ink on each side.
constexpr float STRAP_INK = 6.0f;
constexpr float STRAP = 3.6f;
constexpr float BUTTON = 2.6f;

// Arm and leg width profiles, each read by `draw_look` as a `paint::Profile`. The first value of
// each knot runs from 0 to 2 and the second narrows toward the end.
constexpr Knot ARM[] = {{0.0f, 5.0f}, {0.6f, 4.6f}, {1.0f, 4.0f}, {1.6f, 3.8f}, {2.0f, 3.4f}};
constexpr Knot LEG[] = {{0.0f, 7.5f}, {0.5f, 6.8f}, {1.0f, 5.6f}, {1.5f, 5.4f}, {2.0f, 4.6f}};
// Boot outline and sole in boot space, handed to `boot` as a `Boot` with darker copies of the
// detail colour.
constexpr Point BOOT_UPPER[] = {{-6.5f, -9.0f}, {2.5f, -9.5f}, {5.0f, -5.5f}, {11.0f, -5.0f},
                                {13.5f, -1.0f}, {11.0f, 0.5f},  {-7.0f, 0.5f}};
constexpr Point BOOT_SOLE[] = {{-7.5f, -1.0f}, {13.5f, -1.5f}, {13.0f, 2.0f}, {-7.5f, 2.0f}};

// Head shapes as offsets from the head joint. `HeadPoints` adds the joint to each point before
// drawing.
constexpr Point BACK_HAIR[] = {{-17.0f, -4.0f}, {-11.0f, -6.0f}, {-6.0f, 8.0f}, {-13.0f, 11.0f}, {-17.5f, 5.0f}};
constexpr Point JAW_SHADE[] = {{-15.0f, 2.0f}, {-6.0f, 13.0f}, {4.0f, 15.0f}, {-11.0f, 12.0f}};
constexpr Point SIDEBURN[] = {{-9.0f, -6.0f}, {-3.0f, -6.0f}, {-2.0f, 6.0f}, {-6.0f, 3.0f}};
constexpr Point MOUSTACHE[] = {{5.0f, 7.5f},   {11.0f, 7.0f},  {17.0f, 8.5f}, {22.0f, 10.0f}, {20.0f, 12.5f},
                               {16.0f, 11.5f}, {12.5f, 13.5f}, {8.5f, 12.0f}, {4.5f, 13.0f},  {3.0f, 10.0f}};
constexpr Point CAP_BRIM[] = {{6.0f, -12.0f}, {20.0f, -12.5f}, {27.0f, -9.5f},
                              {25.0f, -7.0f}, {14.0f, -7.5f},  {4.0f, -8.5f}};
constexpr Point CAP_CROWN[] = {{-18.5f, -2.0f}, {-19.0f, -18.0f}, {-4.0f, -29.5f}, {14.0f, -24.0f},
                               {19.0f, -11.0f}, {8.0f, -10.0f},   {-8.0f, -8.0f}};
constexpr Point CAP_SHADE[] = {{-18.0f, -3.0f}, {-17.5f, -14.0f}, {-10.0f, -11.0f}, {-9.0f, -7.5f}};
constexpr Point CAP_HIGHLIGHT[] = {{-8.0f, -22.0f}, {0.0f, -25.5f}, {8.0f, -23.0f}};
// A "D" of straight strokes in the emblem's box, x 1..7 and y −19.8..−14.2.
constexpr Point LETTER_D[] = {{1.8f, -14.2f}, {1.8f, -19.8f}, {4.4f, -19.8f}, {6.6f, -18.4f},
                              {6.6f, -15.6f}, {4.4f, -14.2f}, {1.8f, -14.2f}};

// Adds two points componentwise, used to move offsets onto the head joint.
Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

// Head point lists are short; eleven points hold any of them.
struct HeadPoints {
    // Fixed storage, so no heap allocation is made per shape.
    std::array<Point, 11> buffer{};
    std::size_t count = 0;

    // Any offsets beyond eleven are dropped. The 10-point moustache fits whole, but a 13-point
    // list would keep only its first 11.
    HeadPoints(Point h, std::span<const Point> offsets) : count(std::min(offsets.size(), buffer.size())) {
        for (std::size_t i = 0; i < count; ++i) buffer[i] = add(h, offsets[i]);
    }
    // The span points into this object's buffer, so it must be used before the temporary
    // `HeadPoints` is destroyed. Every call site here uses it inside the same full expression.
    std::span<const Point> points() const { return {buffer.data(), count}; }
};

// Moves the oval's centre by the head joint; radii and angle are passed through unchanged.
paint::Path oval_path(Point h, const Oval& o) { return paint::ellipse_path(add(h, o.centre), o.radii, o.angle); }

// Draws a closed smooth curve through the points, filled and outlined in ink.
void closed_inked(vellum::GlCanvas& canvas, std::span<const Point> points, const Color& fill, const Color& ink) {
    paint::inked(canvas, paint::closed_smooth(points), fill, ink);
}

// A strap: a two-point segment, ink under the strap colour.
void strap(vellum::GlCanvas& canvas, Point from, Point to, const FigurePalette& palette) {
    const std::array<Point, 2> segment = {from, to};
    const paint::Path path = paint::open_smooth(segment);
    paint::stroke(canvas, path, palette.ink, STRAP_INK);
    paint::stroke(canvas, path, palette.second, STRAP);
}

void button(vellum::GlCanvas& canvas, Point centre, const FigurePalette& palette) {
    paint::inked(canvas, paint::ellipse_path(centre, {BUTTON, BUTTON}, 0.0f), palette.accent, palette.ink);
    // The highlight keeps its upper-forward place in figure space whatever
    // the lean.
    paint::fill(canvas, paint::ellipse_path({centre.x + 0.8f, centre.y - 0.8f}, {0.9f, 0.9f}, 0.0f), PURE_WHITE);
}

// Draws the wider ink stroke first, then the hair colour on top, so the wisp keeps an ink border
// of half the width difference.
void wisp(vellum::GlCanvas& canvas, const Look& look, const Wisp& w, Point h, const Drape& drape,
          const Color& ink) {
    const paint::Path path = paint::open_smooth(wisp_points(look, w, h, drape));
    paint::stroke(canvas, path, ink, w.ink_width);
    paint::stroke(canvas, path, look.hair, w.hair_width);
}

// Draws straight line segments rather than a smooth curve, so the letter keeps sharp corners.
// `LETTER_D` repeats its first point at the end to close the shape.
void letter(vellum::GlCanvas& canvas, Point h, std::span<const Point> strokes, const Color& colour, float width) {
    // Without this check, an empty list would be read at `strokes[0]`.
    if (strokes.empty()) return;
    paint::Path path;
    path.move_to(h.x + strokes[0].x, h.y + strokes[0].y);
    for (std::size_t i = 1; i < strokes.size(); ++i) path.line_to(h.x + strokes[i].x, h.y + strokes[i].y);
    paint::stroke(canvas, path, colour, width);
}

}  // namespace

// The look used by this file's `draw` and `head`. Its point arrays are the constexpr tables above,
// so the look's spans stay valid for the whole program.
const Look LOOK = {
    .arm_profile = ARM,
    .leg_profile = LEG,
    .boot_upper = BOOT_UPPER,
    .boot_sole = BOOT_SOLE,
    .far_glove = 5.8f,
    .near_glove = 6.4f,
    .hair = {0.29f, 0.15f, 0.08f, 1.0f},
    .wisps = {{{{-12.0f, -2.0f}, 6.0f, 3.4f}, {{-12.0f, 2.0f}, 5.4f, 2.8f}}},
    .wisp_sway = 0.6f,
    .wisp_step = {-1.4f, 1.4f},
    .back_hair = BACK_HAIR,
    .skull = {{0.0f, 0.0f}, {16.5f, 15.5f}, 0.0f},
    .jaw_shade = JAW_SHADE,
    .sideburn = SIDEBURN,
    .ear = {{-5.5f, 2.0f}, {3.0f, 4.2f}, 0.0f},
    .inner_ear = {{-5.0f, 2.5f}, {1.3f, 2.3f}, 0.0f},
    .iris = Color::rgb(40, 96, 210),
    .eyes = {{{{13.5f, -1.5f}, {2.4f, 5.0f}, 0.7f}, {{6.5f, -1.0f}, {3.4f, 5.6f}, 0.62f}}},
    .brows = {{{{6.5f, -8.5f}, 7.0f, 2.6f}, {{13.5f, -8.5f}, 4.5f, 2.4f}}},
    .nose = {{16.5f, 4.5f}, {6.2f, 5.2f}, 0.1f},
    .nose_shade = {{17.5f, 6.0f}, {4.4f, 3.2f}, 0.1f},
    .nose_highlight = {{18.0f, 2.5f}, {2.0f, 1.2f}, -0.2f},
    .mouth = {{9.0f, 12.5f}, {3.0f, 2.4f}, 0.0f},
    .moustache = MOUSTACHE,
    .cap_brim = CAP_BRIM,
    .cap_crown = CAP_CROWN,
    .cap_shade = CAP_SHADE,
    .cap_highlight = CAP_HIGHLIGHT,
    .emblem = {{4.0f, -17.0f}, {5.8f, 5.4f}, 0.0f},
    .letter = LETTER_D,
    .letter_width = 2.0f,
};

// Builds a five-point wisp: p[0] = h + anchor, and p[k] = p[0] + sway·drape[k−1] + k·step. With h
// at the origin, anchor (−12, −2), zero drape and step (−1.4, 1.4), p[1] is (−13.4, −0.6) and p[4]
// is (−17.6, 3.6). Drape entries 0 to 3 are read.
std::array<Point, 5> wisp_points(const Look& look, const Wisp& wisp, Point h, const Drape& drape) {
    std::array<Point, 5> p;
    p[0] = add(h, wisp.anchor);
    for (std::size_t k = 1; k < p.size(); ++k) {
        const float fk = static_cast<float>(k);
        p[k] = {p[0].x + look.wisp_sway * drape[k - 1].x + fk * look.wisp_step.x,
                p[0].y + look.wisp_sway * drape[k - 1].y + fk * look.wisp_step.y};
    }
    return p;
}

void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face) {
    draw_look(canvas, LOOK, palette, rig, drape, face);
}

void head(vellum::GlCanvas& canvas, Point head_joint, const Drape& drape, const FigurePalette& palette,
          const Face& face) {
    head_look(canvas, LOOK, head_joint, drape, palette, face);
}

void draw_look(vellum::GlCanvas& canvas, const Look& look, const FigurePalette& palette, const Rig& rig,
               const Drape& drape, const Face& face) {
    // Side 0 is drawn before the torso and side 1 after the head, so the near arm overlaps the
    // body and the far arm is hidden behind it.
    const Joints& j = rig.joints;
    const paint::Profile arms{look.arm_profile};
    const paint::Profile legs{look.leg_profile};
    // Boots use the palette's detail colour, with a copy scaled by 0.55 as the second colour.
    const Boot boots{look.boot_upper, look.boot_sole, palette.detail, times(palette.detail, 0.55f)};

    arm(canvas, palette, j, 0, arms, palette.main);
    glove(canvas, palette, j, 0, look.far_glove, palette.white);
    leg(canvas, palette, j, 0, legs, palette.second);
    boot(canvas, palette, j, 0, boots);
    leg(canvas, palette, j, 1, legs, palette.second);
    boot(canvas, palette, j, 1, boots);
    torso(canvas, palette, rig);
    head_look(canvas, look, j[rig::HEAD], drape, palette, face);
    arm(canvas, palette, j, 1, arms, palette.main);
    glove(canvas, palette, j, 1, look.near_glove, palette.white);
}

void torso(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig) {
    // Points below are in torso space: `frame.all` and `frame.at` map them onto the posed torso.
    // Coordinates given as fractions of `l` stretch with the torso's length.
    const paint::Frame frame = torso_frame(rig.joints);
    const float l = torso_length(rig.joints);
    const Color& main = palette.main;
    const Color& second = palette.second;
    const Color& ink = palette.ink;

    // The main-colour body, from the shoulders down to 0.55·l.
    closed_inked(canvas,
                 frame.all(std::array<Point, 6>{
                     {{-9, -6}, {8, -6.5f}, {12, 2}, {11, 0.55f * l}, {-11, 0.55f * l}, {-12, 1}}}),
                 main, ink);
    // Darker back side of the body, 72% of main, drawn without an outline.
    paint::fill(canvas,
                paint::closed_smooth(frame.all(
                    std::array<Point, 4>{{{-10, -3}, {-4, -4}, {-6, 0.5f * l}, {-11, 0.5f * l}}})),
                times(main, 0.72f));
    // The second-colour piece, from 0.15·l to l + 7.5. It is drawn after the body so it covers the
    // body's lower part.
    closed_inked(canvas,
                 frame.all(std::array<Point, 7>{{{-11.5f, 0.3f * l},
                                                 {-5, 0.15f * l},
                                                 {8, 0.15f * l},
                                                 {14, 0.55f * l},
                                                 {13, l + 4},
                                                 {1, l + 7.5f},
                                                 {-12, l + 4}}}),
                 second, ink);
    // The small second-colour panel on the chest, drawn in the same colour over the body.
    closed_inked(canvas,
                 frame.all(std::array<Point, 4>{{{-5, -1}, {7, -1.5f}, {8, 0.35f * l}, {-5.5f, 0.35f * l}}}),
                 second, ink);
    paint::fill(canvas,
                paint::closed_smooth(
                    frame.all(std::array<Point, 4>{{{-12, 0.4f * l}, {-6, 0.4f * l}, {-4, l + 4}, {-11, l + 3}}})),
                times(second, 0.7f));
    // A lighter open stroke on the front, at 0.45·l to 0.9·l.
    paint::stroke(canvas,
                  paint::open_smooth(frame.all(std::array<Point, 3>{{{6, 0.45f * l}, {11, 0.6f * l}, {10, 0.9f * l}}})),
                  lightened(second, 0.45f), 2.0f);

    // The strap ends are computed once so each button sits exactly on the end of its strap.
    const Point back_end = frame.at({-4, 1.5f});
    const Point front_end = frame.at({6, 1});
    strap(canvas, frame.at({-8, -6}), back_end, palette);
    strap(canvas, frame.at({6, -6.5f}), front_end, palette);
    // Buttons come after both straps, so they cover the strap ends.
    button(canvas, back_end, palette);
    button(canvas, front_end, palette);
}

void head_look(vellum::GlCanvas& canvas, const Look& look, Point h, const Drape& drape,
               const FigurePalette& palette, const Face& face) {
    const Color& ink = palette.ink;
    const Color& skin = palette.skin;
    const Color& main = palette.main;

    // Wisps and back hair come first, so the skull oval covers their roots.
    for (const Wisp& w : look.wisps) wisp(canvas, look, w, h, drape, ink);
    closed_inked(canvas, HeadPoints(h, look.back_hair).points(), look.hair, ink);
    paint::inked(canvas, oval_path(h, look.skull), skin, ink);
    // Jaw shade and sideburn are plain fills over the skull, with no ink outline.
    paint::fill(canvas, paint::closed_smooth(HeadPoints(h, look.jaw_shade).points()), times(skin, 0.85f));
    paint::fill(canvas, paint::closed_smooth(HeadPoints(h, look.sideburn).points()), look.hair);
    paint::inked(canvas, oval_path(h, look.ear), skin, ink);
    paint::fill(canvas, oval_path(h, look.inner_ear), times(skin, 0.75f));

    // Each eye position is moved onto the head joint. Iris colour and white come from the look and
    // the lid colour from the skin.
    for (const EyeSpot& e : look.eyes) {
        eye(canvas, palette, Eye{look.iris, PURE_WHITE, skin, add(h, e.centre), e.radii, e.iris_scale}, face);
    }
    // Brows use the hair colour and take the face, so expression and blink are passed through.
    for (const BrowSpot& b : look.brows) brow(canvas, look.hair, add(h, b.centre), b.width, face, b.line_width);

    paint::inked(canvas, oval_path(h, look.nose), skin, ink);
    paint::fill(canvas, oval_path(h, look.nose_shade), times(skin, 0.86f));
    paint::fill(canvas, oval_path(h, look.nose_highlight), HIGHLIGHT);
    // The open mouth of effort or pain, half under the moustache.
    if (face.expression == rig::STRAINED || face.expression == rig::HURT) {
        // Drawn before the moustache, so the moustache covers its upper part.
        paint::inked(canvas, oval_path(h, look.mouth), MOUTH, ink);
    }
    closed_inked(canvas, HeadPoints(h, look.moustache).points(), look.hair, ink);

    // The brim is drawn at 82% of main before the crown, so the crown overlaps it.
    closed_inked(canvas, HeadPoints(h, look.cap_brim).points(), times(main, 0.82f), ink);
    closed_inked(canvas, HeadPoints(h, look.cap_crown).points(), main, ink);
    paint::fill(canvas, paint::closed_smooth(HeadPoints(h, look.cap_shade).points()), times(main, 0.72f));
    paint::stroke(canvas, paint::open_smooth(HeadPoints(h, look.cap_highlight).points()), lightened(main, 0.5f),
                  2.4f);
    // The emblem oval comes after the cap layers, and the letter after the emblem, in the cap
    // colour.
    paint::inked(canvas, oval_path(h, look.emblem), PURE_WHITE, ink);
    letter(canvas, h, look.letter, main, look.letter_width);
}

}  // namespace zorv_vector::render::figure::dusko
