/*
 * Tests the paint kit's pure geometry: a knot profile's blended width, a limb's centreline and
 * outline, smooth, polygon and quadratic paths, and a sixteen-curve ellipse. It then checks the
 * flat tint, which is held in the shared `FLAT` state. `FlatTint` writes `FLAT` directly and
 * relies on `flat()` clearing it afterwards, so later tests start untinted. The last test needs a
 * GL context through `NEED_GL` and inspects the colours and draw counts a canvas recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/picture.hpp"
#include "support/figure_recording.hpp"
#include "zorv_vector/render/figure/paint.hpp"
#include "scalars/consts.hpp"

namespace {

using namespace zorv_vector::render::figure::paint;
using vellum::path::PackedVerb;

// Knots run from t = 0 to 2 with widths falling from 5 to 3.4. The outline test expects these end
// widths, 5 and 3.4, as the distances of the cap tips from the limb's ends.
constexpr Knot ARM[] = {{0.0f, 5.0f}, {0.6f, 4.6f}, {1.0f, 4.0f}, {1.6f, 3.8f}, {2.0f, 3.4f}};

TEST(PaintKit, ProfileWidthBlendsBetweenKnots) {
    const Profile arm{ARM};
    constexpr Knot TWO[] = {{0.0f, 2.0f}, {1.0f, 6.0f}};
    const Profile two{TWO};
    struct Case {
        const Profile& profile;
        float t;
        float width;
    };
    // Outside the knots the width clamps: t = −1 gives 5 and t = 7 gives 3.4. Midpoints give the
    // mean, for example 0.3 gives (5 + 4.6) / 2. At t = 1.9, three quarters of the way from 1.6 to
    // 2.0, a straight blend would give 3.5, yet 3.4775 is expected.
    const Case cases[] = {
        {arm, -1.0f, 5.0f},  {arm, 0.0f, 5.0f}, {arm, 0.3f, 4.8f},   {arm, 1.0f, 4.0f},
        {arm, 1.3f, 3.9f},   {arm, 1.9f, 3.4775f}, {arm, 2.0f, 3.4f}, {arm, 7.0f, 3.4f},
        {two, 0.5f, 4.0f},  // halfway: exactly the mean
    };
    for (const Case& c : cases) EXPECT_NEAR(c.profile.width(c.t), c.width, 1e-5f) << c.t;
    // A profile built from a single knot must abort with a message containing "two knots".
    EXPECT_DEATH((void)Profile{std::span<const Knot>(ARM, 1)}.width(0.5f), "two knots");
}

TEST(PaintKit, StraightLimbCentrelineCrowdsTheEnds) {
    // A straight limb from y = 0 through the joint at 10 to 20 yields at least 13 points. Index 6
    // lands on the joint, and the second half mirrors the first about it.
    const auto q = limb_centreline({0, 0}, {0, 10}, {0, 20});
    // Gaps grow from about 1.09 at the end to about 1.92 beside the joint, so points bunch towards
    // the ends.
    const float want[] = {0.0f, 1.087963f, 2.592593f, 4.375f, 6.296296f, 8.217592f, 10.0f};
    for (std::size_t j = 0; j < 7; ++j) {
        EXPECT_NEAR(q[j].y, want[j], 1e-5f) << j;
        EXPECT_NEAR(q[12 - j].y, 20.0f - want[j], 1e-5f) << 12 - j;
        EXPECT_EQ(q[j].x, 0.0f);
    }
}

// Counts only a proper crossing: each segment's ends must lie strictly on opposite sides of the
// other's line. `side` is the cross product, so touching or collinear ends give zero and do not
// count.
bool segments_cross(Point a, Point b, Point c, Point d) {
    const auto side = [](Point p, Point q, Point r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const float d1 = side(c, d, a);
    const float d2 = side(c, d, b);
    const float d3 = side(a, b, c);
    const float d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Around the caps the outline never crosses itself (a sharply bent limb may
// fold its inner side at the joint, which the fill covers anyway).
TEST(PaintKit, LimbOutlineCapsDoNotCross) {
    const Profile arm{ARM};
    struct Case {
        Point a, b, c;
    };
    for (const Case k : {Case{{0, 0}, {12, 4}, {18, -8}}, Case{{0, 0}, {0, 10}, {0, 20}},
                         Case{{5, 5}, {-8, 14}, {2, 22}}}) {
        const auto out = limb_outline(k.a, k.b, k.c, arm);
        const std::size_t n = out.size();
        // Edge e runs from `out[e]` to `out[(e + 1) % 36]`.
        ASSERT_EQ(n, 36u);
        // Edges 11–19 surround the tip at `c` (point 15). Edges 29–35 and edge 0 surround the tip
        // at `a` (point 33).
        const auto at_cap = [](std::size_t e) { return (e >= 11 && e <= 19) || e >= 29 || e == 0; };
        for (std::size_t i = 0; i < n; ++i) {
            // Starting at i + 2 skips each edge's successor, which shares an endpoint with it.
            for (std::size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1) continue;  // neighbours across the close
                if (!at_cap(i) && !at_cap(j)) continue;
                EXPECT_FALSE(segments_cross(out[i], out[(i + 1) % n], out[j], out[(j + 1) % n]))
                    << "edges " << i << " and " << j;
            }
        }
        // The round caps: the tips lie one half-width beyond the ends.
        EXPECT_NEAR(std::hypot(out[15].x - k.c.x, out[15].y - k.c.y), 3.4f, 1e-4f);
        // The tip at `a` lies 5.0 away, which is `ARM`'s width at t = 0.
        EXPECT_NEAR(std::hypot(out[33].x - k.a.x, out[33].y - k.a.y), 5.0f, 1e-4f);
    }
    // Coinciding points still give a finite outline along (0, −1).
    for (const Point& p : limb_outline({3, 3}, {3, 3}, {3, 3}, arm)) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

// Copies the verb span into a vector so that `EXPECT_EQ` can compare and print it.
std::vector<PackedVerb> verbs(const Path& p) { return {p.verbs().begin(), p.verbs().end()}; }

TEST(PaintKit, SmoothPathsThroughFewPoints) {
    using V = PackedVerb;
    const Point pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::span<const Point> all(pts);
    // The verb count grows with the number of points: none gives an empty path, one gives a lone
    // move, two give a line, and n ≥ 3 give n − 2 curves.
    EXPECT_TRUE(open_smooth(all.first(0)).is_empty());
    EXPECT_EQ(verbs(open_smooth(all.first(1))), (std::vector<V>{V::MoveTo}));
    EXPECT_EQ(verbs(open_smooth(all.first(2))), (std::vector<V>{V::MoveTo, V::LineTo}));
    const Path three = open_smooth(all.first(3));
    EXPECT_EQ(verbs(three), (std::vector<V>{V::MoveTo, V::BezierTo}));
    EXPECT_EQ(three.last_pos(), (vellum::path::Point{10, 10}));
    EXPECT_EQ(verbs(open_smooth(all)), (std::vector<V>{V::MoveTo, V::BezierTo, V::BezierTo}));

    // A closed curve needs more than two points. Four points give four curves and a close.
    EXPECT_TRUE(closed_smooth(all.first(2)).is_empty());
    const Path loop = closed_smooth(all);
    EXPECT_EQ(verbs(loop), (std::vector<V>{V::MoveTo, V::BezierTo, V::BezierTo, V::BezierTo, V::BezierTo, V::Close}));
    // The loop starts at (0, 5), halfway between (0, 10) and (0, 0).
    EXPECT_EQ(loop.coords()[0], (vellum::path::Point{0, 5}));  // between the last and the first point

    EXPECT_TRUE(polygon({}).is_empty());
    EXPECT_EQ(verbs(polygon(all.first(3))), (std::vector<V>{V::MoveTo, V::LineTo, V::LineTo, V::Close}));

    // A loop of quadratics is the path the canvas's own quad_to builds.
    const QuadTo segments[] = {{{10, 0}, {10, 10}}, {{-3, 7}, {1, 2}}};
    // Each `QuadTo` holds a control point and an end point, drawn in turn from the start (1, 2).
    const Path quads = quadratic_loop({1, 2}, segments);
    Path same;
    same.move_to(1, 2);
    same.quad_to(10, 0, 10, 10);
    same.quad_to(-3, 7, 1, 2);
    same.close();
    EXPECT_EQ(verbs(quads), verbs(same));
    ASSERT_EQ(quads.coords().size(), same.coords().size());
    // Coordinates are compared within 1e-5, not exactly.
    for (std::size_t i = 0; i < same.coords().size(); ++i) {
        EXPECT_NEAR(quads.coords()[i].x, same.coords()[i].x, 1e-5f) << i;
        EXPECT_NEAR(quads.coords()[i].y, same.coords()[i].y, 1e-5f) << i;
    }
}

TEST(PaintKit, EllipseIsASixteenGonJustInside) {
    const Path e = ellipse_path({0, 0}, {20, 10}, 0.0f);
    EXPECT_EQ(e.verbs().size(), 18u);  // move, sixteen curves, close
    float widest = 0.0f;
    for (const auto& p : e.coords()) {
        // `r` is the squared normalised radius: 1 on the ellipse and below 1 inside. Control
        // points are checked too.
        const float r = (p.x / 20) * (p.x / 20) + (p.y / 10) * (p.y / 10);
        EXPECT_LE(r, 1.0f + 1e-5f);
        widest = std::fmax(widest, r);
    }
    // Requiring some point above 0.95 rejects an ellipse drawn far too small.
    EXPECT_GT(widest, 0.95f);
    // A quarter turn swaps the radii.
    const Path turned = ellipse_path({0, 0}, {20, 10}, scalars::consts::f32::FRAC_PI_2);
    for (const auto& p : turned.coords()) {
        EXPECT_LE((p.x / 10) * (p.x / 10) + (p.y / 20) * (p.y / 20), 1.0f + 1e-4f);
    }
}

TEST(PaintKit, FlatTintMovesColoursKeepingAlpha) {
    const Color c = {0.2f, 0.4f, 0.6f, 0.5f};
    const Color tint = {1.0f, 0.0f, 0.0f, 0.1f};
    // Amount 0 leaves the colour as it was. The tint's own alpha of 0.1 is never used.
    FLAT = Tint{tint, 0.0f};
    EXPECT_EQ(tinted(c), c);
    FLAT = Tint{tint, 1.0f};
    EXPECT_EQ(tinted(c), (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    // Each channel moves halfway: r = (0.2 + 1) / 2 = 0.6, g = 0.4 / 2 = 0.2, b = 0.6 / 2 = 0.3.
    // Alpha stays 0.5.
    FLAT = Tint{tint, 0.5f};
    const Color half = tinted(c);
    EXPECT_NEAR(half.r, 0.6f, 1e-6f);
    EXPECT_NEAR(half.g, 0.2f, 1e-6f);
    EXPECT_NEAR(half.b, 0.3f, 1e-6f);
    EXPECT_EQ(half.a, 0.5f);
    // A scope ends with no tint at all, even over one set before it.
    bool ran = false;
    // `flat` sets `FLAT` only for the duration of the callback.
    flat({0, 0, 1, 1}, 0.3f, [&] {
        ran = true;
        EXPECT_EQ(FLAT->amount, 0.3f);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(FLAT);
    EXPECT_EQ(tinted(c), c);
}

TEST(PaintKit, EveryShapeOfALimbTakesTheTint) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(200, 200);
    ASSERT_TRUE(canvas) << canvas.error();
    const LimbStyle style{{0.8f, 0.2f, 0.2f, 1.0f}, {0.5f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, true};
    const Color tint = {0.0f, 1.0f, 0.0f, 1.0f};
    // Amount 1 should turn every recorded colour pure green, whatever the style's colours.
    flat(tint, 1.0f, [&] { limb(*canvas, {50, 50}, {80, 90}, {120, 80}, Profile{ARM}, style); });
    const auto colours = zorv_vector::testing::recorded_colours(*canvas);
    // Ink, fill, band, shine.
    ASSERT_EQ(colours.size(), 4u);
    for (const Color& c : colours) {
        EXPECT_NEAR(c.r, 0.0f, 1e-5f);
        EXPECT_NEAR(c.g, 1.0f, 1e-5f);
        EXPECT_NEAR(c.b, 0.0f, 1e-5f);
    }
    EXPECT_NEAR(colours[3].a, 150.0f / 255.0f, 1e-5f);  // the shine keeps its own alpha
    EXPECT_TRUE(zorv_vector::testing::all_finite(*canvas));

    // A limb folded onto one point still draws, without shine.
    auto folded = (*gl)->canvas(200, 200);
    ASSERT_TRUE(folded) << folded.error();
    limb(*folded, {50, 50}, {50, 50}, {50, 50}, Profile{ARM}, LimbStyle{style.fill, style.band, style.ink, false});
    // With the shine off, only ink, fill and band are drawn.
    EXPECT_EQ(zorv_vector::testing::draw_count(*folded), 3u);
    EXPECT_TRUE(zorv_vector::testing::all_finite(*folded));
}

}  // namespace
