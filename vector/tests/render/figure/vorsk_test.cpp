#include <gtest/gtest.h>

#include "render/figure/recorded_shapes.hpp"
#include "zorv_vector/render/figure/vorsk.hpp"

namespace {

using namespace zorv_vector::render::figure;
namespace rig = zorv_vector::render::rig;

using VorskDrawing = zorv_vector::testing::FigureShapes<CharacterKind::Vorsk>;

// Far limbs, body, head with its cap, and the near arm last; each landmark
// is a colour the figure paints first at that step.
TEST_F(VorskDrawing, PaintsInItsOrder) {
    const FigurePalette p = palette(CharacterKind::Vorsk);
    const Color brown = {0.2f, 0.1f, 0.06f, 1.0f};
    const Color steps[] = {
        paint::times(p.main, FAR_SHADE),     // the far arm
        paint::times(p.white, FAR_SHADE),    // its glove
        paint::times(p.second, FAR_SHADE),   // the far leg
        paint::times(p.detail, FAR_SHADE),   // its boot
        p.second,                            // the near leg
        p.detail,                            // its boot
        p.main,                              // the shirt
        paint::times(p.second, 0.7f),        // the overalls' shade
        paint::lightened(p.second, 0.45f),   // their highlight
        paint::times(p.skin, BAND_SHADE),    // the inner ear
        Color::rgb(30, 30, 40),              // an iris
        brown,                               // a brow, then the moustache
        paint::times(p.main, 0.8f),          // the cap's brim
        paint::lightened(p.main, 0.5f),      // the cap's highlight
        p.second,                            // the emblem's letter
        p.main,                              // the near arm
        p.white,                             // its glove
    };
    EXPECT_TRUE(zorv_vector::testing::painted_in_order(colours_of(rig::portrait(0.5f)), steps));
}

// A lean turns the shirt, overalls, straps and buttons (20 shapes) and moves
// the legs' roots (7); the head, cap, arms and boots stay.
TEST_F(VorskDrawing, LeaningTurnsTheBodyAlone) { EXPECT_EQ(changed_by_lean(), 27u); }

// Vorsk sways with nothing: the drape offsets leave every shape in place.
TEST_F(VorskDrawing, IgnoresTheDrape) {
    rig::Rig r = rig::portrait(0.5f);
    const auto still = shapes_of(r);
    for (auto& d : r.drape) d = {d.x + 9.0f, d.y - 5.0f};
    EXPECT_EQ(zorv_vector::testing::differing(still, shapes_of(r)), 0u);
}

// The calm face keeps a closed mouth line; fierce, strained and hurt all
// open the same mouth on its teeth (ink, fill and teeth for the one line).
// With the eyes shut, fierce and strained then differ in the brows alone.
TEST_F(VorskDrawing, MouthOpensForEveryExpressionButCalm) {
    const auto calm = shut_eyed(rig::CALM);
    const auto fierce = shut_eyed(rig::FIERCE);
    ASSERT_EQ(fierce.size(), calm.size() + 2);
    EXPECT_EQ(shut_eyed(rig::HURT).size(), fierce.size());
    EXPECT_EQ(zorv_vector::testing::differing(fierce, shut_eyed(rig::STRAINED)), 2u);
}

}  // namespace
