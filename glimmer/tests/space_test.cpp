/*
 * Exercises the glimmer::space builders, each of which appends Pieces to a caller's vector for a
 * Context made of a plane, a time and a seed. A Piece has a centre, half extents along its length,
 * width and depth, and a shade with a kind and an alpha. Each test first feeds edge inputs and
 * checks that nothing is appended: zero or negative strength, progress outside its range, a
 * degenerate plane, or too few points. It then checks counts, positions, alphas and kinds on
 * ordinary input. Seeded builders run twice with one Context to show equal centres, and once with
 * another seed to show a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "glimmer/space.hpp"
#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::TAU;

using glimmer::Point;
using glimmer::Vec3;
using namespace glimmer::space;
using glimmer::arc::Arc;
using glimmer::arc::Taper;

// Plane through the origin spanned by x and y, time 0, seed 7; its normal is +z, so plane point
// (1, 2) lands at world (1, 2, 0), as the cube check shows.
const Context FLAT{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 0.0f, 7};

// Copies FLAT and changes only the time, so time-driven tests keep the same plane and seed 7.
Context at(float time) {
    Context c = FLAT;
    c.time = time;
    return c;
}

// Counts pieces of one kind, for builders that mix kinds in an order these tests leave open.
std::size_t count_kind(const std::vector<Piece>& pieces, PieceKind kind) {
    std::size_t n = 0;
    for (const Piece& p : pieces) n += p.shade.kind == kind ? 1 : 0;
    return n;
}

TEST(SpacePieces, PlaneCubeGlowAndLight) {
    EXPECT_EQ(FLAT.plane.normal(), (Vec3{0, 0, 1}));
    // Three collinear points give a zero normal instead of a unit one; cube still draws on such a
    // plane, but with zero depth.
    const Plane flat_line_plane{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(flat_line_plane.normal(), (Vec3{0, 0, 0}));

    std::vector<Piece> out;
    // A non-positive fourth argument or light draws nothing; otherwise the fourth argument becomes
    // the half depth along the normal, so 0.5 gives (0, 0, 0.5).
    cube(out, FLAT, {1, 2}, 0, light(1));
    cube(out, FLAT, {1, 2}, -1, light(1));
    cube(out, FLAT, {1, 2}, 0.5f, light(-0.2f));
    EXPECT_TRUE(out.empty());
    // A light of 1.7 still gives alpha 1, and gives whiten 0.3.
    cube(out, FLAT, {1, 2}, 0.5f, light(1.7f));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].centre, (Vec3{1, 2, 0}));
    EXPECT_EQ(out[0].half_depth, (Vec3{0, 0, 0.5f}));
    EXPECT_EQ(out[0].shade.alpha, 1.0f);
    EXPECT_EQ(out[0].shade.whiten, 0.3f);
    Context degenerate = FLAT;
    degenerate.plane = flat_line_plane;
    cube(out, degenerate, {1, 2}, 0.5f, light(1));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].half_depth, (Vec3{0, 0, 0}));

    out.clear();
    // Glow needs positive strength; at strength 1 it is one Halo with alpha 0.4 whose half length
    // is the radius 2 along the plane's x axis.
    glow(out, FLAT, 2, 0);
    glow(out, FLAT, 2, -1);
    EXPECT_TRUE(out.empty());
    glow(out, FLAT, 2, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].shade.alpha, 0.4f);
    EXPECT_EQ(out[0].shade.kind, PieceKind::Halo);
    EXPECT_EQ(out[0].half_length, (Vec3{2, 0, 0}));
}

// across is empty for a zero first vector and falls back to an axis for parallel inputs (+y for
// two z vectors, +z for two x vectors); otherwise it gives the unit cross product, e.g. (2,0,0) ×
// (0,0,1) = (0,-2,0), normalised to (0,-1,0).
TEST(SpacePieces, AcrossFallsBackThroughTheAxes) {
    EXPECT_FALSE(across({0, 0, 0}, {0, 1, 0}));
    EXPECT_EQ(across({0, 0, 1}, {0, 0, 1}), (Vec3{0, 1, 0}));
    EXPECT_EQ(across({1, 0, 0}, {1, 0, 0}), (Vec3{0, 0, 1}));
    EXPECT_EQ(across({2, 0, 0}, {0, 0, 1}), (Vec3{0, -1, 0}));
}

TEST(SpacePieces, FlatLineSegments) {
    std::vector<Piece> out;
    std::vector<float> ts;
    // Records every t at which a width is asked for; the 0.5 it returns shows up as the half
    // width.
    const auto width = [&](float t) {
        ts.push_back(t);
        return 0.5f;
    };
    const Point one[] = {{1, 1}};
    flat_line(out, FLAT, one, true, width, light(1));
    EXPECT_TRUE(out.empty());
    ts.clear();
    const Point tri[] = {{0, 0}, {4, 0}, {0, 3}};
    // A closed triangle makes three segments, each asking for width at both ends; t is the segment
    // index over the count, so the pairs are (0, 1/3), (1/3, 2/3), (2/3, 1).
    flat_line(out, FLAT, tri, true, width, light(1));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(ts, (std::vector<float>{0, 1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3, 1}));
    EXPECT_EQ(out[0].centre, (Vec3{2, 0, 0}));
    EXPECT_EQ(out[0].half_length, (Vec3{2, 0, 0}));
    EXPECT_EQ(out[0].half_width, (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(out[2].centre, (Vec3{0, 1.5f, 0}));  // back to the first point
    // Repeated points drop their segment without shifting the others' t.
    out.clear();
    ts.clear();
    const Point repeat[] = {{0, 0}, {0, 0}, {2, 0}};
    // Open path of three points: both segments ask for width at (0, 0.5) and (0.5, 1), but the
    // zero-length first one yields no piece.
    flat_line(out, FLAT, repeat, false, width, light(1));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(ts, (std::vector<float>{0, 0.5f, 0.5f, 1}));
    // A width that is zero at both ends of a segment drops only that one.
    out.clear();
    const Point line[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // Three segments at t (0, 1/3), (1/3, 2/3), (2/3, 1); the width is 0 below t 0.5, so only the
    // first segment is zero at both ends.
    flat_line(out, FLAT, line, false, [](float t) { return t < 0.5f ? 0.0f : 1.0f; }, light(1));
    EXPECT_EQ(out.size(), 2u);
}

TEST(SpaceParticles, BurstFlashAndSparks) {
    std::vector<Piece> out;
    // Progress 1.17 and -0.01 lie outside the burst's range and draw nothing.
    burst(out, FLAT, 10, 1.17f);
    burst(out, FLAT, 10, -0.01f);
    EXPECT_TRUE(out.empty());
    burst(out, FLAT, 10, 0.0f);
    ASSERT_EQ(out.size(), 1u);  // sparks of age 0 are not drawn
    EXPECT_EQ(out[0].shade.kind, PieceKind::Halo);
    EXPECT_EQ(out[0].shade.alpha, 0.4f);
    out.clear();
    // With zero sparks, progress 0.1 still gives one piece.
    burst(out, FLAT, 0, 0.1f);
    EXPECT_EQ(out.size(), 1u);
    out.clear();
    // By progress 0.25 the halo is gone and all ten sparks are drawn, none longer than 0.06 in the
    // plane.
    burst(out, FLAT, 10, 0.25f);
    EXPECT_EQ(count_kind(out, PieceKind::Halo), 0u);
    EXPECT_EQ(count_kind(out, PieceKind::Spark), 10u);
    for (const Piece& p : out) EXPECT_LE(std::hypot(p.half_length.x, p.half_length.y), 0.06f);

    out.clear();
    // Forty motes give forty pieces; the same Context repeats every centre, while seed 8 moves the
    // first.
    motes(out, at(2.5f), 40);
    EXPECT_EQ(out.size(), 40u);
    std::vector<Piece> again;
    motes(again, at(2.5f), 40);
    ASSERT_EQ(again.size(), 40u);
    for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(again[i].centre, out[i].centre);
    Context other = at(2.5f);
    other.seed = 8;
    again.clear();
    motes(again, other, 40);
    EXPECT_NE(again[0].centre, out[0].centre);

    out.clear();
    // Four builders share one vector; every alpha lies in (0, 1], and every piece is a Drift or a
    // Spark.
    sparks(out, at(1.0f), 20);
    orbit(out, at(1.0f), 6, 0.5f);
    scatter(out, at(1.0f), 6);
    spiral(out, at(1.0f), 6, 2, 1, false);
    for (const Piece& p : out) {
        EXPECT_GT(p.shade.alpha, 0.0f);
        EXPECT_LE(p.shade.alpha, 1.0f);
    }
    EXPECT_EQ(count_kind(out, PieceKind::Drift), out.size() - count_kind(out, PieceKind::Spark));
}

TEST(SpaceLines, RingsRipplesAndShockwaves) {
    // An arc from 0 to TAU with no taper; its 0.1 scales the widths checked below.
    const Arc circle{1, 0.1f, 0, TAU, 1, 1, Taper::None};
    std::vector<Piece> out;
    // A count of 0 draws nothing; with 2, every box keeps alpha 1.
    ring(out, FLAT, circle, 0);
    EXPECT_TRUE(out.empty());
    ring(out, FLAT, circle, 2);
    EXPECT_EQ(out.size(), 72u);  // 72 closed points: the last box closes the loop
    for (const Piece& p : out) EXPECT_EQ(p.shade.alpha, 1.0f);

    out.clear();
    // Progress 0 and 1 are the empty ends of the wave; it draws only between them.
    shockwave(out, FLAT, circle, 0, 1);
    shockwave(out, FLAT, circle, 1, 1);
    EXPECT_TRUE(out.empty());
    shockwave(out, FLAT, circle, 0.5f, 1);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].shade.alpha, 0.25f);
    EXPECT_NEAR(std::hypot(out[0].centre.x, out[0].centre.y), 0.875f, 1e-3f);
    EXPECT_NEAR(std::hypot(out[0].half_width.x, out[0].half_width.y), 0.1f * 0.65f * 0.5f, 1e-6f);

    out.clear();
    ripples(out, at(0.0f), circle, 4, 1, false);  // ring 0 has phase 0 and strength 0
    const std::size_t three = out.size();
    EXPECT_GT(three, 0u);
    out.clear();
    // Zero rings draw nothing.
    ripples(out, at(0.0f), circle, 0, 1, false);
    EXPECT_TRUE(out.empty());
}

TEST(SpaceLines, RaysBoltsWindAndSwirls) {
    std::vector<Piece> out;
    // Eight rays at time 0.5 give eight pieces; at time 0 with a fourth argument of 1, none are
    // drawn.
    rays(out, at(0.5f), 8, 0.5f, 1.0f);
    EXPECT_EQ(out.size(), 8u);
    out.clear();
    rays(out, FLAT, 8, 1.0f, 1.0f);
    EXPECT_TRUE(out.empty());

    // Across twenty times 0.013 apart, the count stays 32 and every alpha stays at or above 0.4.
    for (int k = 0; k < 20; ++k) {
        out.clear();
        bolt(out, at(static_cast<float>(k) * 0.013f), {0, 4}, 0.2f, 0.2f, 12);
        EXPECT_EQ(out.size(), 32u);
        for (const Piece& p : out) EXPECT_GE(p.shade.alpha, 0.4f - 1e-6f);
        // The end segments keep 0.3 of the half width.
        EXPECT_GE(std::hypot(out[0].half_width.x, out[0].half_width.y), 0.1f * 0.3f - 1e-6f);
    }

    out.clear();
    const Point path[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    wind(out, FLAT, path, 0.2f, 1, 0, 0.1f);
    EXPECT_TRUE(out.empty());
    // A four-point path has three segments; a sixth argument of 0 draws nothing, and 3 gives nine
    // boxes.
    wind(out, FLAT, path, 0.2f, 1, 3, 0.1f);
    EXPECT_EQ(out.size(), 9u);  // the end segments still get a box
    out.clear();
    // All 46 pieces of this swirl are of kind Light.
    swirl(out, FLAT, 2, 0.2f, 1, 1, 0.05f);
    EXPECT_EQ(out.size(), 46u);
    EXPECT_EQ(count_kind(out, PieceKind::Light), 46u);
}

TEST(SpaceFigures, SigilAndEmblemDrawIn) {
    std::vector<Piece> out;
    // Progress 0 or below draws nothing; at 1 a Halo leads and seven Nodes trail, the last at the
    // centre; progress 3 gives the same count as 1.
    sigil(out, FLAT, 0);
    sigil(out, FLAT, -1);
    EXPECT_TRUE(out.empty());
    sigil(out, FLAT, 1);
    ASSERT_GT(out.size(), 8u);
    EXPECT_EQ(out.front().shade.kind, PieceKind::Halo);
    EXPECT_EQ(count_kind(out, PieceKind::Node), 7u);
    // 48 + 40 + 3 + 1 + 1 + 1 boxes of the parts, then the nodes.
    EXPECT_EQ(count_kind(out, PieceKind::Rune), 94u);
    for (std::size_t i = out.size() - 7; i < out.size(); ++i) EXPECT_EQ(out[i].shade.kind, PieceKind::Node);
    EXPECT_EQ(out.back().centre, (Vec3{0, 0, 0}));
    std::vector<Piece> beyond;
    sigil(beyond, FLAT, 3);
    EXPECT_EQ(beyond.size(), out.size());

    out.clear();
    // At progress 0.1 no Node has appeared and only part of the 94 Rune boxes, between 20 and 40,
    // is drawn.
    sigil(out, FLAT, 0.1f);
    EXPECT_EQ(count_kind(out, PieceKind::Node), 0u);
    EXPECT_GT(count_kind(out, PieceKind::Rune), 20u);
    EXPECT_LT(count_kind(out, PieceKind::Rune), 40u);

    // A pentagon of width 0.1 and a ring of width 0; at progress 1 the pentagon gives one Rune per
    // side.
    const glimmer::emblem::Figure figures[] = {{{glimmer::emblem::Form::Polygon{5}}, 1, 0, 0.1f},
                                               {{glimmer::emblem::Form::Ring{}}, 1, 0, 0.0f}};
    out.clear();
    emblem(out, FLAT, {figures}, 0);
    EXPECT_TRUE(out.empty());
    emblem(out, FLAT, {figures}, 1);
    EXPECT_EQ(out.size(), 5u);  // the zero-width ring adds nothing
    EXPECT_EQ(count_kind(out, PieceKind::Rune), 5u);
}

TEST(SpaceSpatial, BeamsTrailsAndRibbons) {
    std::vector<Piece> out;
    const Vec3 up{0, 0, 1};
    // A beam whose ends coincide draws nothing; an 11-unit beam gives 11 pieces, the last centred
    // at 10.5, half a unit from its end.
    beam(out, {1, 1, 1}, {1, 1, 1}, 2, up, 3, 0.5f);
    EXPECT_TRUE(out.empty());
    beam(out, {0, 0, 0}, {11, 0, 0}, 2, up, 3, 0.5f);
    ASSERT_EQ(out.size(), 11u);
    EXPECT_EQ(out[10].centre, (Vec3{10.5f, 0, 0}));
    out.clear();
    beam(out, {0, 0, 0}, {0, 0, 11}, 2, up, 3, 0.5f);  // parallel to up: falls back to the x axis
    EXPECT_EQ(out.size(), 11u);

    out.clear();
    const Vec3 one[] = {{0, 0, 0}};
    // A single point is too short for either a trail or a ribbon.
    trail(out, one, 2, up);
    ribbon(out, one, 2, up, 0, 1);
    EXPECT_TRUE(out.empty());
    const Vec3 two[] = {{0, 0, 0}, {4, 0, 0}};
    trail(out, two, 2, up);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].half_width, (Vec3{0, -0.5f, 0}));  // width / 4, along d × up
    out.clear();
    // Two points give a ribbon with no Band pieces and at most eight pieces in all.
    ribbon(out, two, 2, up, 0.3f, 1);
    EXPECT_EQ(count_kind(out, PieceKind::Band), 0u);
    EXPECT_LE(out.size(), 8u);

    std::vector<Vec3> long_path;
    for (int i = 0; i < 100; ++i) long_path.push_back({static_cast<float>(i), std::sin(static_cast<float>(i) * 0.2f), 0});
    out.clear();
    // A hundred points give 63 trail pieces, and the first spans points 0 to 2, so a piece does
    // not sit on every neighbouring pair.
    trail(out, long_path, 2, up);
    ASSERT_EQ(out.size(), 63u);
    EXPECT_EQ(out[0].centre, (long_path[0] + long_path[2]) * 0.5f);
    out.clear();
    ribbon(out, long_path, 2, up, 0.7f, 1);
    EXPECT_GE(count_kind(out, PieceKind::Band), 60u);
}

TEST(SpaceMana, FieldStaysInsideTheDisc) {
    std::vector<Piece> out;
    // At time 3 the field stays inside radius 1.05 and makes at most 48 Pulses; a second run must
    // repeat every centre.
    mana_field(out, at(3.0f), 0.8f, 0.6f);
    ASSERT_GT(out.size(), 100u);
    std::size_t pulses = 0;
    for (const Piece& p : out) {
        EXPECT_LT(std::hypot(p.centre.x, p.centre.y), 1.05f);
        EXPECT_GT(p.shade.alpha, 0.0f);
        pulses += p.shade.kind == PieceKind::Pulse ? 1 : 0;
    }
    EXPECT_LE(pulses, 6u * 8u);
    std::vector<Piece> again;
    mana_field(again, at(3.0f), 0.8f, 0.6f);
    ASSERT_EQ(again.size(), out.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(again[i].centre, out[i].centre);
}

}  // namespace
