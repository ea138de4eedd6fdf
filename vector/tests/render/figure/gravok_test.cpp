#include <gtest/gtest.h>

#include <cmath>

#include "render/figure/recorded_shapes.hpp"
#include "zorv_vector/render/figure/gravok.hpp"
#include "zorv_vector/render/figure/shapes.hpp"

namespace {

using namespace zorv_vector::render::figure;
namespace rig = zorv_vector::render::rig;
using zorv_vector::testing::expect_point_near;

Point moved(Point p, Point d, float k) { return {p.x + k * d.x, p.y + k * d.y}; }
Point mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

TEST(ShapeHelpers, ConesAndHornsStandAcrossTheirSpine) {
    const auto spike = shapes::cone({0, 0}, {0, 10}, 2);
    expect_point_near(spike[0], {-2, 0}, "cone side");
    expect_point_near(spike[1], {0, 10}, "cone tip");
    expect_point_near(spike[2], {2, 0}, "cone other side");
    // Bent by 1 at 0.55 of its length, a little thinner on the trailing side.
    const auto horn = shapes::horn({0, 0}, {10, 0}, 2, 1);
    const Point want[] = {{0, 2}, {5.5f, 2.2f}, {10, 0}, {5.5f, 0}, {0, -2}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(::testing::Message() << "horn point " << i);
        expect_point_near(horn[i], want[i], "horn");
    }
    // A spike of no length still stands, across the fallback spine (0, −1).
    const auto flat = shapes::cone({5, 5}, {5, 5}, 1);
    expect_point_near(flat[0], {6, 5}, "degenerate cone");
}

TEST(GravokHead, JawAndNothingElseDropsWithTheExpression) {
    const Point h = {3, -27};
    const rig::Drape drape{};
    const gravok::Head calm = gravok::head_shapes(h, rig::CALM, drape);
    const float drops[] = {0, 3, 5, 6};
    for (std::uint8_t e = 0; e < 4; ++e) {
        const gravok::Head face = gravok::head_shapes(h, e, drape);
        for (std::size_t i = 0; i < calm.jaw.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "expression " << int(e) << ", jaw point " << i);
            expect_point_near(face.jaw[i], moved(calm.jaw[i], {0, 1}, drops[e]), "jaw");
        }
        EXPECT_EQ(face.outline, calm.outline);
        EXPECT_EQ(face.horns, calm.horns);
    }
}

// Each drape point moves the tip of its own mane spike by 1.1 of it (the
// spike's sides turn after it) and nothing else of the head.
TEST(GravokHead, EachManeSpikeSwaysWithItsOwnDrapePoint) {
    const Point h = {3, -27};
    const gravok::Head rest = gravok::head_shapes(h, rig::CALM, rig::Drape{});
    const Point d = {-2, 3};
    for (std::size_t k = 0; k < 4; ++k) {
        rig::Drape drape{};
        drape[k] = d;
        const gravok::Head swayed = gravok::head_shapes(h, rig::CALM, drape);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(::testing::Message() << "d" << k << ", mane " << i);
            if (i != k) {
                EXPECT_EQ(swayed.mane[i], rest.mane[i]);
                continue;
            }
            expect_point_near(swayed.mane[i][2], moved(rest.mane[i][2], d, 1.1f), "tip");
            // The root stays as wide as before, across the new direction.
            const Point root = mid(swayed.mane[i][0], swayed.mane[i][4]);
            expect_point_near(root, mid(rest.mane[i][0], rest.mane[i][4]), "root");
        }
        EXPECT_EQ(swayed.jaw, rest.jaw);
        EXPECT_EQ(swayed.horns, rest.horns);
    }
}

TEST(GravokBody, TailAndShellSitBehindTheSpine) {
    Joints j{};
    j[rig::NECK] = {2, -5};
    j[rig::HIP] = {2, 15};
    const paint::Frame torso = torso_frame(j);
    const float l = torso_length(j);
    const auto rest = gravok::tail(torso, l, rig::Drape{});
    expect_point_near(rest[2], {2 - 21, -5 + l + 5}, "tail tip");

    // d3 moves only the tip (0.8 of it), d1 only the two sides (half of it).
    struct Case {
        std::size_t point;
        std::array<float, 5> share;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0}}, {1, {0, 0.5f, 0, 0.5f, 0}}, {2, {0, 0, 0, 0, 0}}, {3, {0, 0, 0.8f, 0, 0}}};
    const Point d = {3, 4};
    for (const Case& c : cases) {
        rig::Drape drape{};
        drape[c.point] = d;
        const auto swayed = gravok::tail(torso, l, drape);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(::testing::Message() << "d" << c.point << ", point " << i);
            expect_point_near(swayed[i], moved(rest[i], d, c.share[i]), "swayed");
        }
    }

    // The rim is the back half of the shell: top, rearmost point, bottom.
    const gravok::Shell s = gravok::shell(torso, l);
    const Point c = {2 - 3, -5 + 0.4f * l};
    expect_point_near(s.centre, c, "shell centre");
    expect_point_near(s.rim[0], {c.x, c.y - 17}, "rim top");
    expect_point_near(s.rim[6], {c.x - 13, c.y}, "rim back");
    expect_point_near(s.rim[12], {c.x, c.y + 17}, "rim bottom");
    expect_point_near(s.outline[13], {2 + 7, c.y + 11.9f}, "outline front");
    // Every spike points out of the shell: its tip is further from the
    // centre than its base.
    for (const auto& spike : s.spikes) {
        const Point base = {(spike[0].x + spike[2].x) / 2, (spike[0].y + spike[2].y) / 2};
        EXPECT_GT(std::hypot(spike[1].x - c.x, spike[1].y - c.y), std::hypot(base.x - c.x, base.y - c.y) + 9);
    }
}

using GravokDrawing = zorv_vector::testing::FigureShapes<CharacterKind::Gravok>;

// Tail and shell first, far limbs, body, head, and the near arm last; each
// landmark is a colour the figure paints first at that step.
TEST_F(GravokDrawing, PaintsInItsOrder) {
    const FigurePalette p = palette(CharacterKind::Gravok);
    const Color band = {0.24f, 0.19f, 0.18f, 1.0f};
    const Color steps[] = {
        paint::times(p.main, BAND_SHADE),           // the tail's underside
        paint::lightened(p.second, 0.22f),          // the shell's plate
        paint::times(p.white, 0.78f),               // a shell spike's shade
        paint::times(p.main, FAR_SHADE),            // the far arm
        paint::times(band, FAR_SHADE),              // its bracer
        paint::times(p.main, FAR_SHADE * 0.55f),    // the far boot's sole
        paint::times(p.white, FAR_SHADE),           // the far foot's claws
        paint::times(p.main, 0.55f),                // the near boot's sole
        paint::times(p.skin, 0.84f),                // the belly's shade
        paint::times(p.skin, 0.62f),                // a belly line
        paint::times(p.accent, 0.82f),              // the mane
        p.skin,                                     // the jaw
        paint::lightened(p.main, 0.45f),            // the snout ridge
        p.accent,                                   // the hair tuft
        Color::rgb(255, 248, 210),                  // an eye
        band,                                       // the near bracer
        p.main,                                     // the near hand's palm
    };
    EXPECT_TRUE(zorv_vector::testing::painted_in_order(colours_of(rig::portrait(0.5f)), steps));
}

// A lean turns the tail (7 shapes), the shell (28) and the body (10), and
// moves the legs' roots (7); the head, arms and feet stay.
TEST_F(GravokDrawing, LeaningTurnsTailShellAndBody) { EXPECT_EQ(changed_by_lean(), 52u); }

// Calm keeps the jaw shut; every other expression lowers it and shows the
// mouth with its tongue; only pain lifts the brow.
TEST_F(GravokDrawing, MouthAndBrowFollowTheExpression) {
    const auto calm = shut_eyed(rig::CALM);
    const auto fierce = shut_eyed(rig::FIERCE);
    const auto strained = shut_eyed(rig::STRAINED);
    ASSERT_EQ(fierce.size(), calm.size() + 3);
    ASSERT_EQ(strained.size(), fierce.size());
    // A lower jaw moves the jaw, the mouth, the tongue and the two lower
    // fangs, each inked but the tongue.
    EXPECT_EQ(zorv_vector::testing::differing(fierce, strained), 9u);
    // Hurt drops the jaw a step further, lifts the brow (its two strokes)
    // and turns each shut eye into a chevron.
    EXPECT_EQ(zorv_vector::testing::differing(strained, shut_eyed(rig::HURT)), 9u + 2u + 2u);
}

}  // namespace
