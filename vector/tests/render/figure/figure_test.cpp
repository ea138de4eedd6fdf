/*
 * Tests the parts that build a figure: palette slots for several kinds, and the foot and torso
 * frames that place local shapes on the joints. It also covers eye, glove and Dusko head drawing,
 * and full and tinted drawing of every kind. Frame tests use plain joint values and compare
 * points. Drawing tests record into a fresh 400×400 canvas and compare draw counts and recorded
 * colours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/picture.hpp"
#include "support/figure_recording.hpp"
#include "zorv_vector/render/figure.hpp"
#include "zorv_vector/render/figure/dusko.hpp"

namespace {

using namespace zorv_vector::render::figure;
namespace rig = zorv_vector::render::rig;
using zorv_core::roster::ALL_KINDS;
using zorv_vector::testing::draw_count;

TEST(FigurePalettes, SlotsAreTheKindsColours) {
    const FigurePalette dusko = palette(CharacterKind::Dusko);
    EXPECT_EQ(dusko.main, Color::rgb(226, 40, 44));
    EXPECT_EQ(dusko.accent, Color::rgb(252, 214, 62));
    EXPECT_EQ(dusko.ink, Color::rgb(34, 18, 30));
    EXPECT_EQ(dusko.white, Color::rgb(252, 252, 255));
    const FigurePalette mecha = palette(CharacterKind::TurboMechaKestri);
    EXPECT_EQ(mecha.skin, Color::rgb(255, 146, 36));
    EXPECT_EQ(mecha.white, Color::rgb(206, 210, 230));
    const FigurePalette gravok = palette(CharacterKind::Gravok);
    // Gravok's detail slot is the same colour as its white.
    EXPECT_EQ(gravok.detail, gravok.white);
    EXPECT_EQ(gravok.white, Color::rgb(252, 244, 216));
    EXPECT_EQ(palette(CharacterKind::Vorsk).second, Color::rgb(122, 50, 180));
}

// on_foot turns the boot's points with the shin, from knee to foot, clamped to ±1.3 radians. A
// shin straight down leaves (10, 0) as it is; forward gives (cos·10, −sin·10), and backward gives
// the mirror. Limb 1 reads the near knee and foot set here. An empty point list gives an empty
// result, and limb 2 must die with "limb index".
TEST(FigureParts, BootSpaceTurnsWithTheShinWithinLimits) {
    Joints j{};
    j[rig::NEAR_KNEE] = {0, 0};
    const Point toe[] = {{10, 0}};
    struct Case {
        Point foot;
        Point toe;  // where (10, 0) lands, relative to the foot
    };
    const float c = std::cos(1.3f) * 10.0f;
    const float s = std::sin(1.3f) * 10.0f;
    for (const Case k : {Case{{0, 20}, {10, 0}},     // shin straight down: unturned
                         Case{{20, 0}, {c, -s}},     // shin forward: turned back by the limit
                         Case{{-20, 0}, {c, s}}}) {  // shin backward: the other limit
        j[rig::NEAR_FOOT] = k.foot;
        const auto placed = on_foot(j, 1, toe);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_NEAR(placed[0].x - k.foot.x, k.toe.x, 1e-4f);
        EXPECT_NEAR(placed[0].y - k.foot.y, k.toe.y, 1e-4f);
    }
    EXPECT_TRUE(on_foot(j, 0, {}).empty());
    EXPECT_DEATH((void)on_foot(j, 2, toe), "limb index");
}

// Neck (0, −5) and hip (0, 15) give a spine of length 20, and local (2, 3) lands at (2, −2). With
// the hip on the neck, the fallback spine (0, −1) turns both axes, and the same point lands at
// (−2, −8).
TEST(FigureParts, TorsoFrameRunsDownTheSpine) {
    Joints j{};
    j[rig::NECK] = {0, -5};
    j[rig::HIP] = {0, 15};
    const paint::Frame f = torso_frame(j);
    EXPECT_EQ(f.at({2, 3}), (Point{2, -2}));  // x forward, y down the spine
    EXPECT_EQ(torso_length(j), 20.0f);
    j[rig::HIP] = j[rig::NECK];
    const paint::Frame turned = torso_frame(j);  // the spine falls back to (0, −1)
    EXPECT_EQ(turned.at({2, 3}), (Point{-2, -8}));
}

using Recording = zorv_vector::testing::FreshCanvas<400, 400>;

using EyesAndBrows = Recording;

// A blink of 0.849 still draws the lid, but 0.85 draws the eye as one closed shape, so the cut
// lies between them. Fierce and strained add the lid's two shapes even when open, and a hurt eye
// that is blinking is one shape.
TEST_F(EyesAndBrows, EyeShowsBlinkAndExpression) {
    const FigurePalette p = palette(CharacterKind::Dusko);
    const Eye e{Color::rgb(40, 96, 210), Color::white(), p.skin, {100, 100}, {4, 6}, 0.7f};
    struct Case {
        const char* name;
        float blink;
        std::uint8_t expression;
        std::size_t shapes;
    };
    // Open: white (ink and fill), iris, pupil, glint; a lid adds its fill and line.
    const Case cases[] = {
        {"calm and open", 0.0f, rig::CALM, 5},
        {"calm, lid lowering", 0.849f, rig::CALM, 7},
        {"closed", 0.85f, rig::CALM, 1},
        {"fierce and open", 0.0f, rig::FIERCE, 7},
        {"strained and open", 0.0f, rig::STRAINED, 7},
        {"hurt while blinking", 0.9f, rig::HURT, 1},
    };
    for (const Case& c : cases) {
        auto& canvas = fresh();
        eye(canvas, p, e, Face{{1, 0}, c.blink, c.expression});
        EXPECT_EQ(draw_count(canvas), c.shapes) << c.name;
    }
}

// Index 0 is the far glove and 1 the near. Fills are compared by their place in the fixed order of
// seven shapes: far fills are scaled by FAR_SHADE, while the ink and the glint keep their colour.
TEST_F(EyesAndBrows, FarPartsAreDarkerButNotTheirShine) {
    const FigurePalette p = palette(CharacterKind::Dusko);
    Joints j = rig::KEY_POSES[0];
    const auto colours_of = [&](std::size_t index) {
        auto& canvas = fresh();
        canvas.translate(200, 200);
        glove(canvas, p, j, index, 6.0f, p.white);
        return zorv_vector::testing::recorded_colours(canvas);
    };
    const auto near = colours_of(1);
    const auto far = colours_of(0);
    ASSERT_EQ(near.size(), far.size());
    // Cuff ink, cuff, glove ink, glove, palm, knuckles, glint.
    ASSERT_EQ(near.size(), 7u);
    EXPECT_NEAR(far[1].r, near[1].r * FAR_SHADE, 1e-5f);  // the cuff
    EXPECT_NEAR(far[3].g, near[3].g * FAR_SHADE, 1e-5f);  // the glove
    EXPECT_EQ(far[0], near[0]);                           // the ink
    EXPECT_EQ(far[6], near[6]);                           // the glint
}

using Dusko = Recording;

// A blink of 0.95 shuts both eyes, so only the mouth varies. Strained and hurt add two shapes over
// calm, and fierce adds none.
TEST_F(Dusko, MouthShowsOnlyWhenStrainedOrHurt) {
    const FigurePalette p = palette(CharacterKind::Dusko);
    const rig::Rig r = rig::portrait(1.0f);
    // With the eyes shut each eye is one line (the hurt chevron too), so the
    // expressions differ only by the mouth's ink and fill.
    const auto head_shapes = [&](std::uint8_t e) {
        auto& canvas = fresh();
        dusko::head(canvas, {200, 200}, r.drape, p, Face{{1, 0}, 0.95f, e});
        return draw_count(canvas);
    };
    const std::size_t calm = head_shapes(rig::CALM);
    EXPECT_EQ(head_shapes(rig::FIERCE), calm);
    EXPECT_EQ(head_shapes(rig::STRAINED), calm + 2);
    EXPECT_EQ(head_shapes(rig::HURT), calm + 2);
}

// draw_tinted draws the figure a second time, so the count doubles. With white at amount 1, each
// second-pass shape has red and blue of 1 and the alpha of the matching first-pass shape at index
// i − plain.
TEST_F(Dusko, EveryKindDrawsAndLeavesNoTint) {
    const rig::Rig r = rig::portrait(0.5f);
    for (const CharacterKind kind : ALL_KINDS) {
        auto& canvas = fresh();
        canvas.translate(200, 200);
        const std::size_t depth = canvas.state_depth();
        draw_figure(canvas, kind, r);
        const std::size_t plain = draw_count(canvas);
        EXPECT_GT(plain, 60u);
        draw_tinted(canvas, kind, r, Color::white(), 1.0f);
        EXPECT_EQ(draw_count(canvas), 2 * plain);
        EXPECT_EQ(canvas.state_depth(), depth);
        EXPECT_FALSE(paint::FLAT);
        EXPECT_TRUE(zorv_vector::testing::all_finite(canvas));
        // Fully tinted, every shape is white and keeps its own alpha.
        const auto colours = zorv_vector::testing::recorded_colours(canvas);
        for (std::size_t i = plain; i < colours.size(); ++i) {
            EXPECT_NEAR(colours[i].r, 1.0f, 1e-5f);
            EXPECT_NEAR(colours[i].b, 1.0f, 1e-5f);
            EXPECT_EQ(colours[i].a, colours[i - plain].a);
        }
    }
}

}  // namespace
