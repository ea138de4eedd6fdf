// The body parts the figure drawers share: torso frame, limb tubes, gloves,
// boots, eyes and brows.
#include <algorithm>
#include <array>
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "zorv_vector/render/figure.hpp"

namespace zorv_vector::render::figure {

namespace {

using paint::times;
using paint::with_alpha;
using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;

// Pure white, used only for the iris glint, whose alpha is then replaced by the iris alpha so the
// glint fades with the iris.
constexpr Color WHITE = {1.0f, 1.0f, 1.0f, 1.0f};

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
// Component-wise difference, used to get direction vectors such as neck to hip or knee to foot.
Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// Stops on any index above 1. Every public limb helper here reaches this check through is_far
// before it reads a joint.
void check_index(std::size_t index) {
    if (index > 1) scalars::stop("a limb index is 0 (far) or 1 (near), not " + std::to_string(index));
}

// Index 0 is the far side and 1 the near side; the index is checked first, so 2 or more stops.
bool is_far(std::size_t index) {
    check_index(index);
    return index == 0;
}

// The fill is the side-shaded colour, the band is that fill darkened by BAND_SHADE, the outline is
// the palette ink, and the last flag is true only for the near limb. sided has already checked the
// index, so index 1 means near.
paint::LimbStyle limb_style(const FigurePalette& palette, std::size_t index, const Color& colour) {
    const Color fill = sided(colour, index);
    return {fill, times(fill, BAND_SHADE), palette.ink, index == 1};
}

// Joint lookups for one side, each going through limb_joints and so through the index check.
std::size_t elbow_of(std::size_t index) { return limb_joints(index).elbow; }
std::size_t hand_of(std::size_t index) { return limb_joints(index).hand; }
std::size_t knee_of(std::size_t index) { return limb_joints(index).knee; }
std::size_t foot_of(std::size_t index) { return limb_joints(index).foot; }

// The frame of a boot: at the foot, turned with the shin (by at most 1.3 rad).
struct BootSpace {
    // The foot joint, which is the origin of the boot's local frame.
    Point foot;
    // Rotation in radians; zero when the knee-to-foot direction points along +y.
    float turn = 0.0f;
    // Cosine and sine of turn, cached so at() needs no trig per point. The defaults are the
    // identity rotation.
    float c = 1.0f;
    float s = 0.0f;

    // Takes the unit knee-to-foot vector and subtracts pi/2 from its angle, so a shin along +y
    // gives turn 0. A shin along +x gives −1.571, which is clamped to −1.3.
    BootSpace(const Joints& joints, std::size_t index) : foot(joints[foot_of(index)]) {
        const Point shin = paint::unit(sub(foot, joints[knee_of(index)]));
        turn = scalars::clamp(std::atan2(shin.y, shin.x) - FRAC_PI_2, -1.3f, 1.3f);
        c = std::cos(turn);
        s = std::sin(turn);
    }

    // Rotates the local point by turn, then moves it to the foot. With turn 0, (3, −6) maps to
    // foot + (3, −6).
    Point at(Point p) const { return {foot.x + p.x * c - p.y * s, foot.y + p.x * s + p.y * c}; }
};

// The eye's lid lines by expression; the hurt face draws a chevron instead.
constexpr std::array<float, 3> LID_DROP = {0.0f, 0.3f, 0.4f};
// Multiplied by ry. The far lid end is lifted by 0.4 of the slant and the near end dropped by the
// whole slant, so the lid line tilts.
constexpr std::array<float, 3> LID_SLANT = {0.0f, 0.35f, 0.35f};
// eye() draws a shut line once 1 − blink falls below this, that is, once blink exceeds 0.85.
constexpr float CLOSED_BELOW = 0.15f;
// With a step of PI/16, samples 0 to 16 run from angle PI to 2PI inclusive: the upper half of the
// ellipse. The lid array adds two more corners to close it.
constexpr std::size_t LID_ARC = 17;

// Brow end heights by expression: calm, fierce, strained, hurt.
constexpr std::array<float, 4> BROW_LEFT = {-1.5f, -2.0f, -1.0f, 2.0f};
// Added to the brow centre's y at the far and near ends. brow clamps expressions above 3 to the
// last entry.
constexpr std::array<float, 4> BROW_RIGHT = {0.0f, 4.5f, 5.0f, -3.5f};

// Draws the white with its outline, the iris, a darker pupil and a glint, then an optional lid
// whose depth comes from blink plus the expression's drop.
void open_eye(vellum::GlCanvas& canvas, const FigurePalette& palette, const Eye& e, const Face& face) {
    const Point c = e.centre;
    const float rx = e.radii.x;
    const float ry = e.radii.y;
    const float k = e.iris_scale;
    paint::inked(canvas, paint::ellipse_path(c, e.radii, 0.0f), e.white, palette.ink);
    // The gaze moves the iris forward (never back) and up or down.
    const Point p = {c.x + 0.15f * rx + 0.35f * rx * scalars::max(face.gaze.x, 0.0f),
                     c.y + 0.1f * ry + 0.3f * ry * face.gaze.y};
    // The iris is scaled by iris_scale and is a little flatter than the white (0.85 of ry).
    paint::fill(canvas, paint::ellipse_path(p, {rx * k, 0.85f * ry * k}, 0.0f), e.iris);
    // The pupil is half the iris size in each axis and 0.35 of the iris brightness.
    paint::fill(canvas, paint::ellipse_path(p, {0.5f * rx * k, 0.5f * ry * k}, 0.0f), times(e.iris, 0.35f));
    // The glint sits up and forward of the pupil centre.
    paint::fill(canvas, paint::ellipse_path({p.x + 0.18f * rx, p.y - 0.28f * ry}, {0.2f * rx, 0.15f * ry}, 0.0f),
                with_alpha(WHITE, e.iris.a));

    // Expressions above 2 share the last lid entry.
    const std::size_t mood = std::min<std::size_t>(face.expression, LID_DROP.size() - 1);
    // The cap of 0.85 keeps the lid line at most at c.y + 0.7·ry. For example, blink 0.2 with mood
    // 1 gives l = 0.5.
    const float l = scalars::min(face.blink + LID_DROP[mood], 0.85f);
    // Written as a negation so that a NaN l also returns without drawing a lid.
    if (!(l > 0.02f)) return;
    // Moves down from the top of the white by 2·l·ry; l = 0.5 puts the lid line at the centre
    // height.
    const float y0 = c.y - ry + 2.0f * l * ry;
    const float slant = LID_SLANT[mood] * ry;
    const Point from = {c.x - rx, y0 - 0.4f * slant};
    const Point to = {c.x + rx, y0 + slant};
    // The lid line's y at any x, found by linear interpolation between from and to. The max()
    // keeps a zero-width eye from dividing by zero.
    const auto line_y = [&](float x) { return from.y + (x - from.x) / scalars::max(to.x - from.x, 0.0001f) * (to.y - from.y); };
    std::array<Point, LID_ARC + 2> lid;
    // Arc samples are pushed 0.6 outside the white so the lid covers its outline, and each is
    // clamped to be no lower than the lid line.
    for (std::size_t i = 0; i < LID_ARC; ++i) {
        const float q = PI + static_cast<float>(i) * PI / 16.0f;
        const Point on = {c.x + (rx + 0.6f) * std::cos(q), c.y + (ry + 0.6f) * std::sin(q)};
        lid[i] = {on.x, scalars::min(on.y, line_y(on.x))};
    }
    // Two corners, also 0.6 outside the white, close the polygon along the lid line from right
    // back to left.
    lid[LID_ARC] = {c.x + rx + 0.6f, y0 + slant};
    lid[LID_ARC + 1] = {c.x - rx - 0.6f, y0 - 0.4f * slant};
    paint::fill(canvas, paint::polygon(lid), e.lid);
    const std::array<Point, 2> line = {from, to};
    // The lid edge is stroked along the straight line, not the clamped arc.
    paint::stroke(canvas, paint::open_smooth(line), palette.ink, 2.0f);
}

}  // namespace

// ---- Frames and roots ----

Color sided(const Color& colour, std::size_t index) { return is_far(index) ? times(colour, FAR_SHADE) : colour; }

// Maps a side to its four rig joint indices; this is the only place where far and near joints are
// chosen.
LimbJoints limb_joints(std::size_t index) {
    return is_far(index) ? LimbJoints{rig::FAR_ELBOW, rig::FAR_HAND, rig::FAR_KNEE, rig::FAR_FOOT}
                         : LimbJoints{rig::NEAR_ELBOW, rig::NEAR_HAND, rig::NEAR_KNEE, rig::NEAR_FOOT};
}

// Returns the neck as origin, the perpendicular {a.y, −a.x} and the unit neck-to-hip vector a. For
// a hip straight along +y from the neck, a = (0,1) and the perpendicular is (1,0).
paint::Frame torso_frame(const Joints& joints) {
    const Point a = paint::unit(sub(joints[rig::HIP], joints[rig::NECK]));
    return {joints[rig::NECK], {a.y, -a.x}, a};
}

// Neck-to-hip distance; the body drawers scale their along-torso offsets by it.
float torso_length(const Joints& joints) { return paint::length(sub(joints[rig::HIP], joints[rig::NECK])); }

// A point 12% of the way from neck to head. Neck (0,0) and head (0,−20) give (0,−2.4). Both arms
// start here.
Point shoulder(const Joints& joints) {
    const Point head = joints[rig::HEAD];
    const Point neck = joints[rig::NECK];
    return {neck.x + 0.12f * (head.x - neck.x), neck.y + 0.12f * (head.y - neck.y)};
}

// The far leg starts 2 to the −x side of the hip and the near leg 2 to the +x side, both 1 further
// along +y.
Point hip_root(const Joints& joints, std::size_t index) {
    return add(joints[rig::HIP], is_far(index) ? Point{-2.0f, 1.0f} : Point{2.0f, 1.0f});
}

// ---- Limbs ----

void arm(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t index,
         const paint::Profile& profile, const Color& colour) {
    // One limb tube from the shared shoulder through the side's elbow to its hand.
    paint::limb(canvas, shoulder(joints), joints[elbow_of(index)], joints[hand_of(index)], profile,
                limb_style(palette, index, colour));
}

// Like arm, but rooted at the side's hip root and running through knee to foot.
void leg(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t index,
         const paint::Profile& profile, const Color& colour) {
    paint::limb(canvas, hip_root(joints, index), joints[knee_of(index)], joints[foot_of(index)], profile,
                limb_style(palette, index, colour));
}

// Builds a hand frame where d runs along the forearm and n across it. at(u, v) scales local units
// by size, so every glove part grows with size.
void glove(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t index,
           float size, const Color& cuff) {
    const Point hand = joints[hand_of(index)];
    const Point d = paint::unit(sub(hand, joints[elbow_of(index)]));
    const Point n = {-d.y, d.x};
    const float turn = std::atan2(d.y, d.x);
    // Picks which side of the hand gets the shade (−side) and the shine (+side) from the forearm
    // direction.
    const float side = scalars::signum(-0.83f * d.x - 0.55f * d.y);
    const auto at = [&](float u, float v) {
        return Point{hand.x + size * (u * d.x + v * n.x), hand.y + size * (u * d.y + v * n.y)};
    };
    const Color cuff_colour = sided(cuff, index);
    const Color glove_colour = sided(palette.white, index);

    // The cuff sits behind the hand, from 0.6 to 1.15 sizes back along the forearm, a little wider
    // at its far edge.
    const std::array<Point, 4> band = {at(-0.6f, 0.85f), at(-1.15f, 0.95f), at(-1.15f, -0.95f), at(-0.6f, -0.85f)};
    paint::inked(canvas, paint::closed_smooth(band), cuff_colour, palette.ink);
    // The palm is drawn after the cuff so it overlaps it, and is rotated to the forearm angle.
    paint::inked(canvas, paint::ellipse_path(at(0.25f, 0.0f), {1.05f * size, 0.92f * size}, turn), glove_colour,
                 palette.ink);
    paint::fill(canvas, paint::ellipse_path(at(0.15f, -0.35f * side), {0.7f * size, 0.45f * size}, turn),
                times(glove_colour, 0.8f));
    // Three knuckle points across the front of the palm, stroked darker.
    const std::array<Point, 3> knuckles = {at(0.7f, 0.55f), at(0.95f, 0.0f), at(0.7f, -0.55f)};
    paint::stroke(canvas, paint::open_smooth(knuckles), times(glove_colour, 0.55f), 1.2f);
    paint::fill(canvas, paint::ellipse_path(at(0.25f, 0.4f * side), {0.28f * size, 0.2f * size}, turn),
                Color::rgba(255, 255, 255, 200));
}

// ---- Boots ----

std::vector<Point> on_foot(const Joints& joints, std::size_t index, std::span<const Point> points) {
    // Returns a new vector with each point mapped into this side's boot frame, in input order.
    const BootSpace space(joints, index);
    std::vector<Point> out;
    out.reserve(points.size());
    for (const Point& p : points) out.push_back(space.at(p));
    return out;
}

void boot(vellum::GlCanvas& canvas, const FigurePalette& palette, const Joints& joints, std::size_t index,
          const Boot& record) {
    // Builds the boot frame once for the side; the sole is drawn first, then the upper over it.
    const BootSpace space(joints, index);
    // Outlines are short fixed tables; mapped into a buffer on the stack.
    std::array<Point, 16> mapped;
    // Maps at most 16 points, silently dropping any extra. Each call overwrites the same buffer,
    // so a returned span is used within its own statement, before the next call.
    const auto place = [&](std::span<const Point> points) {
        const std::size_t n = std::min(points.size(), mapped.size());
        for (std::size_t i = 0; i < n; ++i) mapped[i] = space.at(points[i]);
        return std::span<const Point>(mapped.data(), n);
    };
    paint::inked(canvas, paint::closed_smooth(place(record.sole)), sided(record.sole_colour, index), palette.ink);
    paint::inked(canvas, paint::closed_smooth(place(record.upper)), sided(record.upper_colour, index), palette.ink);
    // A soft highlight on the upper, tilted 0.2 rad less than the boot.
    paint::fill(canvas, paint::ellipse_path(space.at({3.0f, -6.0f}), {3.2f, 1.5f}, space.turn - 0.2f),
                Color::rgba(255, 255, 255, 120));
}

// ---- Face ----

void eye(vellum::GlCanvas& canvas, const FigurePalette& palette, const Eye& record, const Face& face) {
    // Chooses between a hurt chevron, a shut line (blink above 0.85) and the full open eye,
    // checked in that order.
    const Point c = record.centre;
    const float rx = record.radii.x;
    const float ry = record.radii.y;
    // The chevron points toward +x, with its tip at 0.6·rx.
    if (face.expression == rig::HURT) {
        const std::array<Point, 3> chevron = {Point{c.x - rx, c.y - 0.7f * ry}, Point{c.x + 0.6f * rx, c.y},
                                              Point{c.x - rx, c.y + 0.6f * ry}};
        paint::stroke(canvas, paint::open_smooth(chevron), palette.ink, 2.4f);
        return;
    }
    // Example: blink 0.9 gives 0.1, which is below 0.15, so the eye is drawn shut.
    if (1.0f - face.blink < CLOSED_BELOW) {
        const std::array<Point, 3> shut = {Point{c.x - rx, c.y + 0.2f * ry}, Point{c.x, c.y + 0.45f * ry},
                                           Point{c.x + rx, c.y + 0.2f * ry}};
        paint::stroke(canvas, paint::open_smooth(shut), palette.ink, 2.2f);
        return;
    }
    open_eye(canvas, palette, record, face);
}

// Three-point arch whose ends take the expression's heights. The middle is raised 1.5 and shifted
// by a quarter of their sum; fierce (−2, 4.5) puts the middle at centre.y − 0.875.
void brow(vellum::GlCanvas& canvas, const Color& colour, Point centre, float width, const Face& face,
          float line_width) {
    const std::size_t mood = std::min<std::size_t>(face.expression, BROW_LEFT.size() - 1);
    const float l = BROW_LEFT[mood];
    const float r = BROW_RIGHT[mood];
    const std::array<Point, 3> arch = {Point{centre.x - 0.5f * width, centre.y + l},
                                       Point{centre.x, centre.y - 1.5f + (l + r) / 4.0f},
                                       Point{centre.x + 0.5f * width, centre.y + r}};
    paint::stroke(canvas, paint::open_smooth(arch), colour, line_width);
}

}  // namespace zorv_vector::render::figure
