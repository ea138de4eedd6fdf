#include <gtest/gtest.h>

#include <cmath>

#include "render/figure/recorded_shapes.hpp"
#include "zorv_vector/render/figure/umbrak.hpp"

namespace {

using namespace zorv_vector::render::figure;
namespace rig = zorv_vector::render::rig;
using zorv_vector::testing::expect_point_near;
using zorv_vector::testing::recorded_colours;
using zorv_vector::testing::recorded_shapes;

TEST(UmbrakQuills, TipsLieOnTheirDirectionsAndSwayWithTheirOwnDrapePoint) {
    const Point h = {10, 20};
    const rig::Drape still{};
    // Base offset, length and sweep angle of each quill.
    const float rows[4][4] = {{-2, -14, 22, -0.95f}, {-4, -10, 36, -0.5f}, {-7, -1, 40, -0.08f}, {-6, 8, 30, 0.36f}};
    for (std::size_t i = 0; i < umbrak::QUILL_COUNT; ++i) {
        const umbrak::Quill q = umbrak::quill(h, still, i);
        const float a = rows[i][3];
        const Point base = {h.x + rows[i][0], h.y + rows[i][1]};
        SCOPED_TRACE(::testing::Message() << "quill " << i);
        expect_point_near(q.base, base, "base");
        expect_point_near(q.tip, {base.x - rows[i][2] * std::cos(a), base.y + rows[i][2] * std::sin(a)}, "tip");
        expect_point_near(q.bend, {(base.x + q.tip.x) / 2, (base.y + q.tip.y) / 2}, "bend");
        EXPECT_FLOAT_EQ(q.width, 9.0f - 0.5f * static_cast<float>(i));
    }

    // One drape point at a time: which tips move, by 1.1 of it; the bend of
    // every quill follows its tip halfway and takes half of d1 besides.
    struct Case {
        std::size_t point;
        std::array<bool, 4> tips;
    };
    const Case cases[] = {
        {0, {false, false, false, false}},
        {1, {true, false, false, false}},
        {2, {false, true, false, false}},
        {3, {false, false, true, true}},
    };
    const Point d = {3, -2};
    for (const Case& c : cases) {
        rig::Drape drape{};
        drape[c.point] = d;
        for (std::size_t i = 0; i < umbrak::QUILL_COUNT; ++i) {
            const umbrak::Quill rest = umbrak::quill(h, still, i);
            const umbrak::Quill swayed = umbrak::quill(h, drape, i);
            const float tip = c.tips[i] ? 1.1f : 0.0f;
            const float bend = tip / 2 + (c.point == 1 ? 0.5f : 0.0f);
            SCOPED_TRACE(::testing::Message() << "d" << c.point << ", quill " << i);
            expect_point_near(swayed.base, rest.base, "base");
            expect_point_near(swayed.tip, {rest.tip.x + tip * d.x, rest.tip.y + tip * d.y}, "tip");
            expect_point_near(swayed.bend, {rest.bend.x + bend * d.x, rest.bend.y + bend * d.y}, "bend");
        }
    }
    EXPECT_DEATH((void)umbrak::quill(h, still, 4), "quills 0 to 3");
}

using UmbrakDrawing = zorv_vector::testing::FigureShapes<CharacterKind::Umbrak>;

// Quills first, far limbs, body, head, and the near arm last; each landmark
// is a colour the figure paints first at that step.
TEST_F(UmbrakDrawing, PaintsInItsOrder) {
    const FigurePalette p = palette(CharacterKind::Umbrak);
    const Color red = {0.88f, 0.1f, 0.14f, 1.0f};
    const Color gold = {1.0f, 0.8f, 0.2f, 1.0f};
    const Color fur = {0.97f, 0.96f, 0.95f, 1.0f};
    const Color steps[] = {
        paint::times(p.main, 0.6f),        // a quill's shade
        red,                               // its stripe
        paint::times(p.main, FAR_SHADE),   // the far arm
        paint::times(red, FAR_SHADE),      // its stripe
        paint::times(gold, FAR_SHADE),     // its glove's cuff
        Color::rgba(255, 90, 50, 120),     // the far shoe's jet
        paint::times(p.detail, FAR_SHADE), // the far shoe
        p.main,                            // the near leg
        p.detail,                          // its shoe
        gold,                              // the shoe's cuff
        fur,                               // the chest tuft
        p.skin,                            // the muzzle
        Color::rgb(230, 36, 40),           // an iris
        p.second,                          // the brow
        red,                               // the near arm's stripe
        gold,                              // its glove's cuff
        p.white,                           // the glove
    };
    EXPECT_TRUE(zorv_vector::testing::painted_in_order(colours_of(rig::portrait(0.5f)), steps));
}

// A lean turns the body and moves the legs' roots (ink, fill and band of
// each, the near one's shine): 7 body shapes and 7 of the legs. The quills,
// head, shoes and arms stay where they were.
TEST_F(UmbrakDrawing, LeaningTurnsTheBodyAlone) { EXPECT_EQ(changed_by_lean(), 14u); }

// The jet glows the same under both shoes; the far shoe's cuff and stripe are
// darkened like the rest of the far side.
TEST_F(UmbrakDrawing, FarShoeDarkensItsCuffAndStripeButNotItsJet) {
    const FigurePalette p = palette(CharacterKind::Umbrak);
    const rig::Rig r = rig::portrait(0.5f);
    const Point upper[] = {{-7, -9}, {2, -11}, {7, -7}, {15, -5}, {18, -1}, {14, 0}, {-8, 0}};
    const Point sole[] = {{-9, -1}, {18, -2}, {18, 3}, {-9, 3}};
    const Boot shape{upper, sole, p.detail, p.shade};
    const auto colours_of_shoe = [&](std::size_t side) {
        auto& canvas = fresh();
        canvas.translate(200, 200);
        umbrak::hover_shoe(canvas, p, r, side, shape);
        return recorded_colours(canvas);
    };
    const auto near = colours_of_shoe(1);
    const auto far = colours_of_shoe(0);
    // Flare, core, the boot (sole and upper inked, a shine), cuff ink, cuff,
    // stripe.
    ASSERT_EQ(near.size(), 10u);
    ASSERT_EQ(far.size(), 10u);
    EXPECT_NEAR(near[0].a, 120.0f / 255.0f, 1e-5f);
    EXPECT_TRUE(zorv_vector::testing::same_colour(far[0], near[0]));
    EXPECT_TRUE(zorv_vector::testing::same_colour(far[1], near[1]));
    EXPECT_EQ(far[7], near[7]);
    for (const std::size_t i : {5u, 8u, 9u}) {
        EXPECT_NEAR(far[i].r, FAR_SHADE * near[i].r, 1e-5f) << i;
        EXPECT_NEAR(far[i].g, FAR_SHADE * near[i].g, 1e-5f) << i;
    }
}

// With the eyes shut the eyes look alike for calm, fierce and strained, so
// what changes is the brow and the mouth: the calm smile against one set
// line for every other expression.
TEST_F(UmbrakDrawing, OnlyTheMouthAndBrowFollowTheExpression) {
    const auto fierce = shut_eyed(rig::FIERCE);
    EXPECT_EQ(zorv_vector::testing::differing(shut_eyed(rig::CALM), fierce), 2u);          // brow and mouth
    EXPECT_EQ(zorv_vector::testing::differing(fierce, shut_eyed(rig::STRAINED)), 1u);  // the brow alone
}

}  // namespace
