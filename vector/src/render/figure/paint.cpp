/*
 * Turns figure geometry into vellum paths and paints them. A stack-buffered Builder serves the
 * path makers (smooth curves, polygons, quadratic loops, 16-point ellipses), and fill, stroke and
 * inked pass every colour through tinted before it reaches the GlCanvas. A limb is a tube: a
 * Catmull-Rom centreline sampled through root, joint and end, half-widths read from a Profile by
 * arc length, and an outline of both sides with round caps. limb adds a shaded band and an
 * optional shine.
 */
#include "zorv_vector/render/figure/paint.hpp"

#include <cmath>
#include <initializer_list>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "vellum/stroke.hpp"

namespace zorv_vector::render::figure::paint {

// While empty, tinted returns colours unchanged; when set, every fill and stroke on this thread
// blends toward FLAT's colour by its amount.
thread_local std::optional<Tint> FLAT;

namespace {

using scalars::consts::f32::TAU;
using vellum::path::PackedVerb;

// Samples along a limb: 7 per bone, the middle joint shared.
constexpr std::size_t SAMPLES = LIMB_SAMPLES;
// With 13 samples, LAST is 12 and OUTLINE_POINTS is 2·13 + 2·5 = 36.
constexpr std::size_t LAST = SAMPLES - 1;
// Both sides of the tube plus a five-point round cap at each end.
constexpr std::size_t CAP_POINTS = 5;
constexpr std::size_t OUTLINE_POINTS = 2 * SAMPLES + 2 * CAP_POINTS;
static_assert(OUTLINE_POINTS == LIMB_OUTLINE);

// The cap points sit every 30° around each end.
constexpr std::array<float, CAP_POINTS> CAP_COS = {0.5f, 0.8660254f, 1.0f, 0.8660254f, 0.5f};
constexpr std::array<float, CAP_POINTS> CAP_SIN = {0.8660254f, 0.5f, 0.0f, -0.5f, -0.8660254f};

constexpr float SHINE_WIDTH = 1.4f;
constexpr Color SHINE = {1.0f, 244.0f / 255.0f, 220.0f / 255.0f, 150.0f / 255.0f};

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point mul(Point a, float k) { return {a.x * k, a.y * k}; }
Point mid(Point a, Point b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

using Samples = std::array<Point, SAMPLES>;
using Widths = std::array<float, SAMPLES>;

// One cubic Hermite piece at s: start p0 with tangent m0, finish p1 with m1.
Point hermite(Point p0, Point m0, Point p1, Point m1, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return {h00 * p0.x + h10 * m0.x + h01 * p1.x + h11 * m1.x, h00 * p0.y + h10 * m0.y + h01 * p1.y + h11 * m1.y};
}

// The uniform Catmull-Rom curve through a, b, c with the end points repeated.
Samples centreline(Point a, Point b, Point c) {
    // Repeating the end points makes the end tangents (b - a)/2 and (c - b)/2, while b gets (c -
    // a)/2.
    const Point ta = mul(sub(b, a), 0.5f);
    const Point tb = mul(sub(c, a), 0.5f);
    const Point tc = mul(sub(c, b), 0.5f);
    Samples q;
    // Index 6 is written twice, both times with b (the first piece at s = 1 and the second at s =
    // 0), so 13 samples cover both bones.
    for (std::size_t j = 0; j <= 6; ++j) {
        const float s = static_cast<float>(j) / 6.0f;
        q[j] = hermite(a, ta, b, tb, s);
        q[6 + j] = hermite(b, tb, c, tc, s);
    }
    return q;
}

// The half-width at each sample: the profile's t = 1 falls where the arc
// length reaches the root bone's share of the two straight bone lengths.
Widths half_widths(const Samples& q, Point a, Point b, Point c, const Profile& profile) {
    const float d1 = length(sub(b, a));
    const float d2 = length(sub(c, b));
    const float k = d1 / scalars::max(d1 + d2, 0.001f);
    std::array<float, SAMPLES> arc{};
    for (std::size_t j = 1; j < SAMPLES; ++j) arc[j] = arc[j - 1] + length(sub(q[j], q[j - 1]));
    const float total = scalars::max(arc[LAST], 0.001f);
    Widths w;
    for (std::size_t j = 0; j < SAMPLES; ++j) {
        const float f = arc[j] / total;
        const float t = f <= k ? f / scalars::max(k, 0.001f) : 1.0f + (f - k) / scalars::max(1.0f - k, 0.001f);
        w[j] = profile.width(t);
    }
    return w;
}

// The closed outline of a tube of half-widths w around the centre points:
// the left side root to end, a round cap, the right side back, a round cap.
std::array<Point, OUTLINE_POINTS> tube_outline(const Samples& centre, const Widths& w) {
    std::array<Point, OUTLINE_POINTS> out;
    std::array<Point, SAMPLES> normal;
    for (std::size_t j = 0; j < SAMPLES; ++j) {
        // Normals come from central differences, or one-sided ones at the two ends; coincident
        // samples fall back to unit's (0,-1).
        const Point g = unit(sub(centre[j < LAST ? j + 1 : LAST], centre[j > 0 ? j - 1 : 0]));
        normal[j] = {-g.y, g.x};
    }
    std::size_t n = 0;
    for (std::size_t j = 0; j < SAMPLES; ++j) out[n++] = add(centre[j], mul(normal[j], w[j]));
    {
        const Point g = unit(sub(centre[LAST], centre[LAST - 1]));
        const Point side = {-g.y, g.x};
        for (std::size_t i = 0; i < CAP_POINTS; ++i) {
            out[n++] = add(centre[LAST], mul(add(mul(g, CAP_COS[i]), mul(side, CAP_SIN[i])), w[LAST]));
        }
    }
    // The right side is walked from end back to root so the outline runs as one loop.
    for (std::size_t j = SAMPLES; j-- > 0;) out[n++] = sub(centre[j], mul(normal[j], w[j]));
    {
        const Point g = unit(sub(centre[1], centre[0]));
        const Point side = {-g.y, g.x};
        for (std::size_t i = CAP_POINTS; i-- > 0;) {
            // The root cap uses negated cosines and reversed order, sweeping from the right side
            // round the root back to the first left-side point.
            out[n++] = add(centre[0], mul(add(mul(g, -CAP_COS[i]), mul(side, CAP_SIN[i])), w[0]));
        }
    }
    return out;
}

// The sixteen directions of the ellipse points.
constexpr std::size_t ELLIPSE_POINTS = 16;
// Sixteen directions 22.5° apart, computed once at static initialisation.
const std::array<Point, ELLIPSE_POINTS> UNIT_CIRCLE = [] {
    std::array<Point, ELLIPSE_POINTS> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float theta = static_cast<float>(i) * TAU / static_cast<float>(ELLIPSE_POINTS);
        out[i] = {std::cos(theta), std::sin(theta)};
    }
    return out;
}();

// Gathers a path's verbs and points on the stack and hands them over in
// whole runs, so a figure's many short paths each cost two allocations
// rather than one per growth of their lists. Quadratic segments are stored
// as the equivalent cubics, as the canvas's own quad_to does.
class Builder {
public:
    void move_to(Point p) { add(PackedVerb::MoveTo, {to_path(p)}); }
    void line_to(Point p) { add(PackedVerb::LineTo, {to_path(p)}); }
    // The cubic controls are last + 2/3(c - last) and e + 2/3(c - e). This relies on last_ being
    // the current point, so a quad_to needs an earlier move_to or segment.
    void quad_to(Point c, Point e) {
        constexpr float two_thirds = 0.6666667f;
        const Point l = last_;
        add(PackedVerb::BezierTo, {vellum::path::Point{l.x + two_thirds * (c.x - l.x), l.y + two_thirds * (c.y - l.y)},
                                   vellum::path::Point{e.x + two_thirds * (c.x - e.x), e.y + two_thirds * (c.y - e.y)},
                                   to_path(e)});
    }
    void close() { add(PackedVerb::Close, {}); }

    // path_ is moved out, so done is called once per Builder.
    Path done() {
        hand_over();
        return std::move(path_);
    }

private:
    static vellum::path::Point to_path(Point p) { return {p.x, p.y}; }

    void add(PackedVerb verb, std::initializer_list<vellum::path::Point> points) {
        // Flushes before storing once either buffer would overflow. No verb adds more than three
        // points, so after a flush there is always room.
        if (verb_count_ == verbs_.size() || point_count_ + points.size() > points_.size()) hand_over();
        verbs_[verb_count_++] = verb;
        for (const auto& p : points) points_[point_count_++] = p;
        if (points.size() > 0) last_ = {points_[point_count_ - 1].x, points_[point_count_ - 1].y};
    }

    void hand_over() {
        path_.append(std::span(verbs_.data(), verb_count_), std::span(points_.data(), point_count_));
        verb_count_ = 0;
        point_count_ = 0;
    }

    std::array<PackedVerb, 64> verbs_{};
    std::array<vellum::path::Point, 160> points_{};
    std::size_t verb_count_ = 0;
    std::size_t point_count_ = 0;
    Point last_;
    Path path_;
};

// Round caps and joins.
vellum::StrokeSettings round_stroke(float width) {
    vellum::StrokeSettings s = vellum::StrokeSettings::width(width);
    s.miter_limit = 10.0f;
    s.line_cap_start = vellum::LineCap::Round;
    s.line_cap_end = vellum::LineCap::Round;
    s.line_join = vellum::LineJoin::Round;
    s.stencil_strokes = true;
    return s;
}

}  // namespace

// ---- Profile ----

float Profile::width(float x) const {
    // Picks the first knot i from 1 whose t is at least x, or the last segment. For ARM at x =
    // 0.75: lo is (0.5, 3.2), hi is (1.0, 3.0) and u = 0.5. That gives s = 0.2 + 0.3 = 0.5 and a
    // half-width of 3.1. An x outside the knots clamps u, so it holds the end value.
    const std::size_t n = knots.size();
    if (n < 2) scalars::stop("a limb width profile needs at least two knots");
    std::size_t i = 1;
    if (n > 2) {
        while (i < n - 1 && x > knots[i].t) ++i;
    }
    const Knot& lo = knots[i - 1];
    const Knot& hi = knots[i];
    // The 0.0001 floor guards against knots with equal t.
    const float u = scalars::clamp((x - lo.t) / scalars::max(hi.t - lo.t, 0.0001f), 0.0f, 1.0f);
    // A blend of a straight ramp and smoothstep.
    const float s = 0.4f * u + 0.6f * u * u * (3.0f - 2.0f * u);
    return lo.half_width + s * (hi.half_width - lo.half_width);
}

// ---- Vectors and colours ----

Point unit(Point v) {
    const float l = length(v);
    // The negated test also sends NaN lengths to the fallback (0,-1).
    if (!(l >= 0.0001f)) return {0.0f, -1.0f};
    return {v.x / l, v.y / l};
}

float length(Point v) { return std::hypot(v.x, v.y); }

// Scales only the colour channels; alpha is kept.
Color times(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Moves each channel k of the way toward 1: with k = 0.45, 0.2 becomes 0.64.
Color lightened(const Color& c, float k) {
    return {c.r + k * (1.0f - c.r), c.g + k * (1.0f - c.g), c.b + k * (1.0f - c.b), c.a};
}

Color with_alpha(const Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Color tinted(const Color& c) {
    if (!FLAT) return c;
    const Color& t = FLAT->color;
    const float k = FLAT->amount;
    return {c.r + k * (t.r - c.r), c.g + k * (t.g - c.g), c.b + k * (t.b - c.b), c.a};
}

// ---- Paths ----

Path open_smooth(std::span<const Point> p) {
    // No points gives an empty path, one gives only a move, and two give a straight line. From
    // three points on, inner points are controls and midpoints between them are ends, with the
    // last piece ending exactly on p[n-1]. For four points that is quad(p1, mid(p1, p2)), then
    // quad(p2, p3).
    Builder path;
    const std::size_t n = p.size();
    if (n == 0) return path.done();
    path.move_to(p[0]);
    if (n == 2) path.line_to(p[1]);
    for (std::size_t i = 1; n >= 3 && i + 1 < n; ++i) path.quad_to(p[i], i + 2 == n ? p[n - 1] : mid(p[i], p[i + 1]));
    return path.done();
}

Path closed_smooth(std::span<const Point> p) {
    // Fewer than three points gives an empty path. The curve passes through the midpoints of the
    // edges and uses the points themselves only as controls, so it rounds every corner.
    Builder path;
    const std::size_t n = p.size();
    if (n < 3) return path.done();
    path.move_to(mid(p[n - 1], p[0]));
    for (std::size_t i = 0; i < n; ++i) path.quad_to(p[i], mid(p[i], p[(i + 1) % n]));
    path.close();
    return path.done();
}

Path ellipse_path(Point centre, Point radii, float angle) {
    // The angle is in radians. The 16 points lie on the ellipse but are only controls, so the
    // smoothed curve runs through chord midpoints just inside it.
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    std::array<Point, ELLIPSE_POINTS> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float x = radii.x * UNIT_CIRCLE[i].x;
        const float y = radii.y * UNIT_CIRCLE[i].y;
        points[i] = {centre.x + x * ca - y * sa, centre.y + x * sa + y * ca};
    }
    return closed_smooth(points);
}

Path polygon(std::span<const Point> p) {
    Builder path;
    if (p.empty()) return path.done();
    path.move_to(p[0]);
    for (std::size_t i = 1; i < p.size(); ++i) path.line_to(p[i]);
    path.close();
    return path.done();
}

Path quadratic_loop(Point start, std::span<const QuadTo> segments) {
    Builder path;
    path.move_to(start);
    for (const QuadTo& s : segments) path.quad_to(s.control, s.end);
    path.close();
    return path.done();
}

// ---- Painting ----

void fill(vellum::GlCanvas& canvas, const Path& path, const Color& color) {
    // The non-zero rule keeps overlapping parts of one outline filled rather than cancelled.
    const vellum::paint::Paint paint = vellum::paint::Paint::color(tinted(color));
    canvas.fill_path_internal(path, paint.flavor, paint.anti_alias, vellum::renderer::FillRule::NonZero);
}

void stroke(vellum::GlCanvas& canvas, const Path& path, const Color& color, float width) {
    const vellum::paint::Paint paint = vellum::paint::Paint::color(tinted(color));
    canvas.stroke_path_internal(path, paint.flavor, paint.anti_alias, round_stroke(width));
}

void inked(vellum::GlCanvas& canvas, const Path& path, const Color& fill_color, const Color& ink) {
    // The stroke goes first so the fill covers its inner half, leaving only the outer half of the
    // ink visible.
    stroke(canvas, path, ink, INK_WIDTH);
    fill(canvas, path, fill_color);
}

std::array<Point, LIMB_SAMPLES> limb_centreline(Point root, Point joint, Point end) {
    return centreline(root, joint, end);
}

// The same tube that limb fills, returned as points without painting.
std::array<Point, LIMB_OUTLINE> limb_outline(Point root, Point joint, Point end, const Profile& profile) {
    const Samples q = centreline(root, joint, end);
    return tube_outline(q, half_widths(q, root, joint, end, profile));
}

void limb(vellum::GlCanvas& canvas, Point root, Point joint, Point end, const Profile& profile,
          const LimbStyle& style) {
    const Samples q = centreline(root, joint, end);
    const Widths w = half_widths(q, root, joint, end, profile);
    inked(canvas, polygon(tube_outline(q, w)), style.fill, style.ink);

    // The band and the shine lie across the chord from root to end, the band
    // on the side turned away from the light (up and forward).
    const Point normal = unit({root.y - end.y, end.x - root.x});
    // In that example -0.55 > 0 is false, so side is 1 and the band shifts toward -x.
    const float side = normal.x * 0.55f > normal.y * 0.83f ? -1.0f : 1.0f;
    Samples band;
    Widths band_w;
    for (std::size_t j = 0; j < SAMPLES; ++j) {
        // The band's centre moves 0.45 of the half-width sideways and its half-width is 0.52 of
        // the limb's, so its outer edge reaches 0.97 of the limb's half-width.
        band[j] = add(q[j], mul(normal, w[j] * 0.45f * side));
        band_w[j] = 0.52f * w[j];
    }
    fill(canvas, polygon(tube_outline(band, band_w)), style.band);

    if (!style.shine) return;
    std::array<Point, SAMPLES - 2> shine;
    // Only the eleven inner samples are used, shifted 0.55 half-widths to the side opposite the
    // band.
    for (std::size_t j = 1; j < LAST; ++j) shine[j - 1] = add(q[j], mul(normal, w[j] * side * -0.55f));
    stroke(canvas, open_smooth(shine), SHINE, SHINE_WIDTH);
}

}  // namespace zorv_vector::render::figure::paint
