/*
 * Checks the forest scenery from three sides: the slot hash stays in 0..1 and depends on its salt,
 * every landscape's backdrop covers a half-scale canvas in both its sharp and soft forms, and the
 * tree row comes back identical after one slot of scroll. The drawing tests skip without a GL
 * context, draw onto a fresh canvas from it, and write each result as a picture through shoot
 * before reading its pixels.
 */
#include "zorv_vector/ui/forest.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/picture.hpp"

namespace {

using namespace zorv_vector::ui::forest;
using zorv_vector::testing::rgb;
using zorv_vector::testing::Rgba;

TEST(Scenery, Hash01CoversNegativeSlotsAndSalts) {
    // Slot 0 with salt 0 is pinned to exactly zero, the low end of the range.
    EXPECT_EQ(hash01(0, 0), 0.0f);
    bool differs = false;
    // -2147483647 - 1 writes the int32 minimum, because 2147483648 is not an int32 literal; the
    // list reaches both ends of the range as well as small negatives.
    for (std::int32_t i : {-2147483647 - 1, -70, -1, 1, 5, 2147483647}) {
        for (std::uint32_t salt : {0u, 1u, 72u}) {
            const float h = hash01(i, salt);
            EXPECT_GE(h, 0.0f);
            EXPECT_LE(h, 1.0f);
        }
        // One slot whose salts 21 and 22 give different values is enough; a hash that ignored its
        // salt would leave differs false.
        differs = differs || hash01(i, 21) != hash01(i, 22);
    }
    EXPECT_TRUE(differs);
}

// The top of each sky is its first gradient stop.
const Rgba SKY_TOPS[10] = {rgb(112, 196, 204), rgb(12, 16, 52),   rgb(70, 40, 110),  rgb(20, 8, 14),
                           rgb(120, 168, 224), rgb(40, 170, 240), rgb(14, 10, 32),   rgb(28, 96, 76),
                           rgb(18, 14, 40),    rgb(4, 2, 18)};

// Both tables are read at index landscape for every landscape below LANDSCAPES, so LANDSCAPES must
// not exceed ten.
const char* const NAMES[10] = {"grass", "night-peaks", "desert", "castle", "snow",
                               "beach", "haunted",     "jungle", "factory", "space"};

// Every landscape, sharp at a scrolled view and soft, at half size: twenty
// whole backdrops for a person to look at, about a few seconds under the
// sanitizers.
TEST(Scenery, EachLandscapeSharpAndSoft) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(640, 360);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    for (std::uint8_t landscape = 0; landscape < LANDSCAPES; ++landscape) {
        for (const bool soft : {false, true}) {
            SCOPED_TRACE(std::string(NAMES[landscape]) + (soft ? " soft" : " sharp"));
            // Magenta stands out against every sky, so any pixel the backdrop leaves uncovered
            // fails the check below.
            c.clear_rect(0, 0, 640, 360, Color::rgb(255, 0, 255));
            c.save();
            c.scale(0.5f, 0.5f);
            // Global alpha is set to 1 here and expected at 1 afterwards: draw_scenery must leave
            // it as it found it.
            c.set_global_alpha(1.0f);
            draw_scenery(c, landscape, SceneryView{soft ? 0.0f : 900.0f, soft ? 0.0f : 40.0f, 1.5f, soft});
            EXPECT_EQ(c.global_alpha(), 1.0f);
            c.restore();
            const auto shot = zorv_vector::testing::shoot(
                c, std::string("scenery-") + std::to_string(landscape) + "-" + NAMES[landscape] +
                       (soft ? "-soft" : ""));
            ASSERT_EQ(shot.width, 640u);
            // Only the sharp form is checked against its sky top; the soft one is checked just for
            // coverage.
            if (!soft) EXPECT_PIXEL(shot, 1, 1, SKY_TOPS[landscape], 3);
            // Nothing of the clear colour shows: the backdrop covers the screen.
            for (const auto& [x, y] : {std::pair{320, 180}, {5, 355}, {635, 300}, {320, 250}}) {
                EXPECT_FALSE(zorv_vector::testing::near(zorv_vector::testing::pixel(shot, x, y), rgb(255, 0, 255), 30))
                    << x << ", " << y;
            }
        }
    }
}

// One tree slot is 230 / 0.35 of scroll: the same trees come back one slot to
// the left.
TEST(Scenery, TreeRowRepeatsOneSlotOn) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(640, 480);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    auto draw = [&](float x, float shift) {
        c.clear_rect(0, 0, 640, 480, Color::rgb(0, 0, 0));
        c.save();
        c.translate(shift, 0.0f);
        trees(c, 0, SceneryView{x, 0.0f, 0.0f, false}, 0.0f);
        c.restore();
        return zorv_vector::testing::shoot(c, "scenery-trees");
    };
    const auto first = draw(0.0f, 0.0f);
    // Trees move 0.35 of the scroll, so 230 / 0.35 ≈ 657.14 of scroll moves them 230 units left,
    // and the 230-unit translate puts them back where the first picture had them.
    const auto moved = draw(230.0f / 0.35f, 230.0f);
    ASSERT_EQ(first.width, 640u);
    ASSERT_EQ(moved.width, 640u);
    std::size_t differing = 0;
    std::size_t inked = 0;
    for (std::size_t y = 0; y < 480; y += 2) {
        // Columns from 240 on skip the strip at the left that the 230-unit shift uncovers.
        for (std::size_t x = 240; x < 640; x += 2) {
            const auto a = zorv_vector::testing::pixel(first, x, y);
            if (a != rgb(0, 0, 0)) ++inked;
            if (!zorv_vector::testing::near(a, zorv_vector::testing::pixel(moved, x, y), 8)) ++differing;
        }
    }
    // Requiring ink keeps two blank pictures from passing as a match; fewer than 20 of the 48000
    // sampled pixels may differ, which leaves room for edge smoothing.
    EXPECT_GT(inked, 500u);
    EXPECT_LT(differing, 20u);
}

}  // namespace
