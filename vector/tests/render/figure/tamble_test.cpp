#include <gtest/gtest.h>

#include "render/figure/recorded_shapes.hpp"
#include "zorv_vector/render/figure/tamble.hpp"

namespace {

using namespace zorv_vector::render::figure;
namespace rig = zorv_vector::render::rig;
using zorv_vector::testing::expect_point_near;
using zorv_vector::testing::recorded_shapes;

TEST(TambleTail, HangsFromTheHipAndSwaysWithTheSecondAndLastDrapePoints) {
    const Point hip = {5, 16};
    const tamble::Tail rest = tamble::tail(hip, rig::Drape{});
    const Point along[] = {{-1, -10}, {-16, -3}, {-24, 8}, {-12, 8}, {0, 5}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(::testing::Message() << "point " << i);
        expect_point_near(rest.outline[i], {hip.x + along[i].x, hip.y + along[i].y}, "at rest");
    }

    // How far each outline point moves with one drape point: the tip takes
    // 0.6 of d3, the two sides half of that and 0.4 of d1; d0 and d2 do nothing.
    struct Case {
        std::size_t point;
        std::array<float, 5> share;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0}},
        {1, {0, 0.4f, 0, 0.4f, 0}},
        {2, {0, 0, 0, 0, 0}},
        {3, {0, 0.3f, 0.6f, 0.3f, 0}},
    };
    const Point d = {4, -3};
    for (const Case& c : cases) {
        rig::Drape drape{};
        drape[c.point] = d;
        const tamble::Tail swayed = tamble::tail(hip, drape);
        for (std::size_t i = 0; i < 5; ++i) {
            const float k = c.share[i];
            SCOPED_TRACE(::testing::Message() << "d" << c.point << ", point " << i);
            expect_point_near(swayed.outline[i], {rest.outline[i].x + k * d.x, rest.outline[i].y + k * d.y}, "swayed");
        }
    }
}

using TambleDrawing = zorv_vector::testing::FigureShapes<CharacterKind::Tamble>;

// The tail first, far limbs, body with its saddle, head, and the near arm
// last; each landmark is a colour the figure paints first at that step.
TEST_F(TambleDrawing, PaintsInItsOrder) {
    const FigurePalette p = palette(CharacterKind::Tamble);
    const Color red = {0.86f, 0.12f, 0.14f, 1.0f};
    const Color steps[] = {
        paint::times(p.main, BAND_SHADE),   // the tail's shade
        paint::times(p.main, FAR_SHADE),    // the far arm
        paint::times(p.white, FAR_SHADE),   // its glove
        paint::times(p.detail, FAR_SHADE),  // the far boot
        p.main,                             // the near leg
        p.detail,                           // its boot
        p.skin,                             // the belly
        red,                                // the saddle's seat
        paint::lightened(red, 0.45f),       // its highlight
        red,                                // a back spike of the head
        paint::lightened(p.main, 0.5f),     // the snout's highlight
        Color::rgb(30, 30, 40),             // an iris
        Color::rgba(255, 150, 150, 110),    // the cheek
        p.main,                             // the near arm
        p.white,                            // its glove
    };
    EXPECT_TRUE(zorv_vector::testing::painted_in_order(colours_of(rig::portrait(0.5f)), steps));
}

// A lean turns the body (10 shapes) and moves the legs' roots (7 shapes) and
// the tail, which hangs from the hip (3); the head and arms stay.
TEST_F(TambleDrawing, LeaningTurnsTheBodyAndMovesTheTail) { EXPECT_EQ(changed_by_lean(), 20u); }

// Tamble has no brows: with the eyes shut, fierce changes the mouth line
// alone; strained and hurt also open the mouth (its ink and fill).
TEST_F(TambleDrawing, MouthFollowsTheExpression) {
    const auto calm = shut_eyed(rig::CALM);
    EXPECT_EQ(zorv_vector::testing::differing(calm, shut_eyed(rig::FIERCE)), 1u);
    EXPECT_EQ(shut_eyed(rig::STRAINED).size(), calm.size() + 2);
    EXPECT_EQ(shut_eyed(rig::HURT).size(), calm.size() + 2);
}

}  // namespace
