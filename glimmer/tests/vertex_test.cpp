/*
 * Tests glimmer::vertex, which turns lines, arcs and effects into triangle lists of Vertex values
 * (uv, position, alpha) appended to a caller's vector. quad, tapered and emit_arc_strip emit six
 * vertices per quad in a fixed order, and displaced and Bolt::path give seeded jagged point lists.
 * Trail keeps a bounded list of timed samples, and strip turns the live ones into a Catmull-Rom
 * curve. Flare, Bolt, RuneCircle and Ring emit whole effects. The checks pin vertex counts, end
 * positions, uv corners, alphas and determinism by seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "glimmer/vertex.hpp"
#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::FRAC_PI_2;

using glimmer::Point;
using glimmer::Vec3;
using namespace glimmer::vertex;

using scalars::consts::f32::TAU;

// Euclidean distance built from nested hypot calls.
float dist(Vec3 a, Vec3 b) { return std::hypot(std::hypot(a.x - b.x, a.y - b.y), a.z - b.z); }

// A vertex whose uv.x carries id, so the order of output can be read back from uv.x.
Vertex v(float id) { return {{id, 0}, {id, id, id}, 1}; }

TEST(VertexQuad, AppendsTwoTrianglesInStripOrder) {
    std::vector<Vertex> out{v(9)};
    // Corners 0 to 3 append as triangles 0,1,2 and 2,1,3 after the existing vertex 9, which stays
    // first.
    quad(out, {v(0), v(1), v(2), v(3)});
    ASSERT_EQ(out.size(), 7u);
    const float order[] = {9, 0, 1, 2, 2, 1, 3};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(out[i].uv.x, order[i]) << i;
}

TEST(VertexTapered, StripsFaceTheEyeAndTaper) {
    std::vector<Vertex> out;
    const Vec3 eye{0, 0, 10};
    // Fewer than two points give no strip.
    tapered(out, {}, {1, 1}, 1, eye);
    const Vec3 one[] = {{0, 0, 0}};
    tapered(out, one, {1, 1}, 1, eye);
    EXPECT_TRUE(out.empty());

    const Vec3 two[] = {{0, 0, 0}, {4, 0, 0}};
    // Width runs from 1 at the first point to 0 at the last; width 1 puts the first pair 1 to
    // either side of the line, 2 apart, and alpha 0.5 reaches the vertices.
    tapered(out, two, {1, 0}, 0.5f, eye);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].uv, (Point{0, 0}));
    EXPECT_EQ(out[1].uv, (Point{0, 1}));
    EXPECT_EQ(out[5].uv, (Point{1, 1}));
    EXPECT_EQ(out[0].position, (Vec3{0, 1, 0}));  // across the line, in the plane facing the eye
    EXPECT_EQ(out[1].position, (Vec3{0, -1, 0}));
    EXPECT_EQ(out[2].position, (Vec3{4, 0, 0}));  // width 0 collapses the last pair
    EXPECT_EQ(out[5].position, (Vec3{4, 0, 0}));
    EXPECT_EQ(out[0].alpha, 0.5f);

    out.clear();
    const Vec3 five[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    // Five points make four quads of six vertices, 24 in all.
    tapered(out, five, {1, 1}, 1, eye);
    EXPECT_EQ(out.size(), 24u);

    // A line pointing straight at the eye still gets a real width.
    out.clear();
    const Vec3 at_eye[] = {{0, 0, 0}, {0, 0, 5}};
    tapered(out, at_eye, {1, 1}, 1, eye);
    ASSERT_EQ(out.size(), 6u);
    // Even along the eye line, width 1 still puts the first pair 2 apart.
    EXPECT_FLOAT_EQ(dist(out[0].position, out[1].position), 2.0f);
}

TEST(VertexDisplaced, SubdividesBetweenFixedEnds) {
    const std::array<Vec3, 2> ends{Vec3{0, 0, 0}, Vec3{8, 0, 0}};
    // Zero levels return just the two ends; three levels give 2³ + 1 = 9 points with the ends
    // fixed, one list for seed 1 and a different one for seed 2.
    EXPECT_EQ(displaced(ends, 0, 0.3f, 1), (std::vector<Vec3>{ends[0], ends[1]}));
    const auto jagged = displaced(ends, 3, 0.3f, 1);
    ASSERT_EQ(jagged.size(), 9u);
    EXPECT_EQ(jagged.front(), ends[0]);
    EXPECT_EQ(jagged.back(), ends[1]);
    EXPECT_EQ(jagged, displaced(ends, 3, 0.3f, 1));
    EXPECT_NE(jagged, displaced(ends, 3, 0.3f, 2));
    // Jitter 0 leaves every midpoint on the line, so 0 to 8 splits into the whole steps 0, 1, …,
    // 8.
    const auto straight = displaced(ends, 3, 0.0f, 1);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(straight[i], (Vec3{static_cast<float>(i), 0, 0}));
    // Coinciding ends keep every point at that shared end.
    const auto point = displaced({Vec3{1, 2, 3}, Vec3{1, 2, 3}}, 2, 0.5f, 1);
    for (const Vec3 p : point) EXPECT_EQ(p, (Vec3{1, 2, 3}));
}

TEST(VertexArcStrip, CountsClosesAndRotates) {
    const Basis basis{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<Vertex> out;
    // A zero-span arc still emits its 5 segments at 6 vertices each.
    emit_arc_strip(out, basis, {1, 2}, 0, {0.5f, 0.5f}, 5, 1);
    EXPECT_EQ(out.size(), 30u);
    out.clear();
    // Over a full turn in 8 segments, uv.x runs from 0 to 1 and the last outer vertex lands on the
    // first outer one.
    emit_arc_strip(out, basis, {1, 2}, 0, {0, TAU}, 8, 1);
    ASSERT_EQ(out.size(), 48u);
    EXPECT_EQ(out[0].uv.x, 0.0f);
    EXPECT_EQ(out.back().uv.x, 1.0f);
    EXPECT_NEAR(dist(out.back().position, out[1].position), 0.0f, 1e-5f);  // outer far end meets outer start
    EXPECT_NEAR(out[0].position.x, 1.0f, 1e-6f);  // angle 0 along x
    out.clear();
    // A rotation of π/2 moves angle 0 from +x to +y.
    emit_arc_strip(out, basis, {1, 2}, FRAC_PI_2, {0, 1}, 1, 1);
    EXPECT_NEAR(out[0].position.x, 0.0f, 1e-6f);  // rotated: angle 0 along y
    EXPECT_NEAR(out[0].position.y, 1.0f, 1e-6f);
    out.clear();
    // One segment over a full turn ends at 71/72 of TAU instead of back at the start.
    emit_arc_strip(out, basis, {1, 2}, 0, {0, TAU}, 1, 1);
    ASSERT_EQ(out.size(), 6u);  // one full-turn segment stops a step short
    EXPECT_NEAR(out[2].position.x, std::cos(TAU * 71 / 72), 1e-5f);
    // Zero segments append nothing: out still holds only the 6 vertices of the call above.
    emit_arc_strip(out, basis, {1, 2}, 0, {0, 1}, 0, 1);
    EXPECT_EQ(out.size(), 6u);
}

TEST(VertexTrail, KeepsTheNewestSamplesAndExpiresOld) {
    // Capacity never drops below 2, and a zero, negative or NaN lifetime becomes the float epsilon
    // 1.1920929e-07.
    EXPECT_EQ(Trail(0, 1).capacity(), 2u);
    EXPECT_EQ(Trail(1, 1).capacity(), 2u);
    for (const float bad : {0.0f, -1.0f, std::nanf("")}) EXPECT_EQ(Trail(4, bad).lifetime(), 1.1920929e-07f);

    Trail trail(2, 1.0f);
    // Three pushes into capacity 2 drop the oldest, leaving times 1 and 2 in push order.
    for (int i = 0; i < 3; ++i) trail.push(static_cast<float>(i), {}, {});
    ASSERT_EQ(trail.size(), 2u);
    std::vector<float> times;
    for (const BladeSample& s : trail.samples()) times.push_back(s.time);
    EXPECT_EQ(times, (std::vector<float>{1, 2}));

    Trail older(4, 1.0f);
    // At 2.0 the sample from 0 goes and the one from 1, exactly a lifetime old, stops the scan, so
    // 0.5 survives behind it; at 2.1 both remaining samples go.
    older.push(0.0f, {}, {});
    older.push(1.0f, {}, {});
    older.push(0.5f, {}, {});  // out of order: expire stops at the first live one
    older.expire(2.0f);        // exactly a lifetime old stays
    EXPECT_EQ(older.size(), 2u);
    EXPECT_EQ(older.sample(0).time, 1.0f);
    older.expire(2.1f);
    EXPECT_EQ(older.size(), 0u);
    older.clear();
    EXPECT_EQ(older.size(), 0u);
}

TEST(VertexTrail, StripInterpolatesLiveSamples) {
    Trail trail(8, 1.0f);
    std::vector<Vertex> out;
    // Zero samples or one sample give no strip.
    trail.strip(0, 4, out);
    trail.push(0.0f, {0, 0, 0}, {0, 1, 0});
    trail.strip(0, 4, out);
    EXPECT_TRUE(out.empty());
    trail.push(0.5f, {1, 0, 0}, {1, 1, 0});
    // Two samples with 0 subdivisions still give one quad.
    trail.strip(0.5f, 0, out);
    EXPECT_EQ(out.size(), 6u);
    out.clear();
    trail.push(1.0f, {2, 0, 0}, {2, 1, 0});
    // Three samples make two spans; four subdivisions each give 2 × 4 quads × 6 = 48 vertices.
    trail.strip(1.0f, 4, out);
    ASSERT_EQ(out.size(), 48u);
    // First pair on the oldest sample (age 1, invisible), last on the newest.
    EXPECT_EQ(out[0].position, (Vec3{0, 1, 0}));  // previous B of the first quad
    EXPECT_EQ(out[1].position, (Vec3{0, 0, 0}));
    EXPECT_EQ(out[1].uv, (Point{1, 1}));
    EXPECT_EQ(out[1].alpha, 0.0f);
    EXPECT_EQ(out[47].position, (Vec3{2, 0, 0}));
    EXPECT_EQ(out[47].uv, (Point{0, 1}));
    EXPECT_EQ(out[47].alpha, 1.0f);
    // Catmull-Rom weights at t = 3/4 with the end sample doubled.
    EXPECT_EQ(out[46].position, (Vec3{1.8203125f, 0, 0}));
    // Samples older than the lifetime are not drawn; the trail is unchanged.
    out.clear();
    // At 1.5 only the samples from 0.5 and 1.0 are within a lifetime of 1, leaving one span with 1
    // subdivision: 6 vertices.
    trail.strip(1.5f, 1, out);
    EXPECT_EQ(out.size(), 6u);
    EXPECT_EQ(trail.size(), 3u);
}

TEST(VertexEmitters, FlaresFadeToTheirTips) {
    std::vector<Vertex> out;
    Flare flare{1, {0, 0, 0}, 0, 2, 0.2f, 0, 1};
    // With 0 rays nothing is emitted; four rays give one triangle each, 12 vertices.
    flare.emit({0, 0, 10}, out);
    EXPECT_TRUE(out.empty());
    flare.rays = 4;
    flare.emit({0, 0, 10}, out);
    ASSERT_EQ(out.size(), 12u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Each third vertex is a ray tip: alpha 0, uv (1, 0.5), within 0.3 of a ray spacing from
        // angle i × TAU / 4, and between 1 and 2 from the centre.
        const Vertex& tip = out[3 * i + 2];
        EXPECT_EQ(tip.alpha, 0.0f);
        EXPECT_EQ(tip.uv, (Point{1, 0.5f}));
        // The facing frame for an eye on +z is U = (1, 0, 0), Q = (0, 1, 0).
        const float angle = std::atan2(tip.position.y, tip.position.x);
        float off = std::remainder(angle - static_cast<float>(i) * TAU / 4, TAU);
        EXPECT_LE(std::fabs(off), 0.3f * TAU / 4 + 1e-5f) << i;
        const float len = std::hypot(tip.position.x, tip.position.y);
        EXPECT_GE(len, 1.0f);
        EXPECT_LE(len, 2.0f);
    }
}

TEST(VertexEmitters, BoltsEmitTheirCount) {
    struct Case {
        std::uint32_t detail, branches;
        std::size_t count;
    };
    // Detail 1 without branches has 3 path points, so 2 quads or 12 vertices; detail 3 has 9
    // points, so 48 for the main strip and 12 more with one branch.
    const Case cases[] = {{10, 2, 2304}, {0, 3, 24}, {3, 1, 60}, {1, 0, 12}};
    for (const auto& c : cases) {
        Bolt bolt{7, {0, 0, 0}, {0, 10, 0}, c.detail, 0.2f, 1, c.branches, 1};
        EXPECT_EQ(bolt.vertex_count(), c.count);
        std::vector<Vertex> out;
        bolt.emit({0, 0, 20}, out);
        EXPECT_EQ(out.size(), c.count);
        // Collapsing end onto start keeps the count, so vertex_count holds for any ends.
        bolt.end = bolt.start;  // degenerate: same count
        out.clear();
        bolt.emit({0, 0, 20}, out);
        EXPECT_EQ(out.size(), c.count);
    }
    // With jitter 0, detail 3 gives 9 evenly spaced points from 0 to 8.
    Bolt bolt{7, {0, 0, 0}, {0, 8, 0}, 3, 0.0f, 1, 0, 1};
    const auto path = bolt.path();
    ASSERT_EQ(path.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(path[i], (Vec3{0, static_cast<float>(i), 0}));
    bolt.jitter = 0.3f;
    std::vector<Vertex> out;
    bolt.emit({0, 0, 20}, out);
    const auto main = bolt.path();
    // The main strip's pairs straddle the path points.
    for (std::size_t i = 1; i < main.size(); ++i) {
        const Vertex& a = out[6 * (i - 1) + 2];
        const Vertex& b = out[6 * (i - 1) + 5];
        const Vec3 mid = (a.position + b.position) * 0.5f;
        EXPECT_NEAR(dist(mid, main[i]), 0.0f, 1e-5f) << i;
    }
}

TEST(VertexEmitters, RuneCirclesAndRings) {
    std::vector<Vertex> out;
    // This circle emits 354 vertices, all in the plane z = 0 normal to (0, 0, 1).
    RuneCircle circle{3, {0, 0, 0}, {0, 0, 1}, 1, 0.1f, 0, 4, 0.25f, 12, 5, 1};
    circle.emit(out);
    EXPECT_EQ(out.size(), 354u);
    for (const Vertex& vx : out) EXPECT_EQ(vx.position.z, 0.0f);  // in the plane of the normal

    // A thick ring puts its rune band partly below the centre: radii floor at 0.
    out.clear();
    circle.thickness = 0.5f;
    circle.emit(out);
    for (const Vertex& vx : out) EXPECT_TRUE(std::isfinite(vx.position.x));

    // Segment counts 0, 1 and 2 all give 18 vertices, three quads.
    for (const std::uint32_t segments : {0u, 1u, 2u}) {
        out.clear();
        Ring{{0, 0, 0}, {0, 0, 1}, 1, 0.2f, 2, segments, false}.emit({}, out);
        EXPECT_EQ(out.size(), 18u);
        EXPECT_EQ(out[0].alpha, 1.0f);
    }
    out.clear();
    // Facing the eye at (1, 12, 3) from centre (1, 2, 3), the ring lies in the plane y = 2.
    Ring{{1, 2, 3}, {0, 0, 1}, 1, 0.2f, 1, 12, true}.emit({1, 12, 3}, out);
    for (const Vertex& vx : out) EXPECT_NEAR(vx.position.y, 2.0f, 1e-6f);  // perpendicular to the eye line
}

}  // namespace
