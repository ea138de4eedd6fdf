/*
 * Tests the drawing primitives. Two pure helpers, sprite::with_alpha and sprite::star_points, are
 * checked by value. The shape functions are drawn together on one GL canvas and probed pixel by
 * pixel against the background colour, to show where each shape reaches and where it stops. Empty
 * inputs (zero width, zero radius, no points) must leave the canvas untouched. A last test checks
 * that a 1280 by 720 rectangle fills a quarter-scale canvas edge to edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scalars/consts.hpp"
#include "support/picture.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/render/sprite.hpp"

namespace {

using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;

using namespace zorv_vector::render;
using zorv_vector::testing::rgb;
using zorv_vector::testing::Rgba;

TEST(Sprite, WithAlphaReplacesOnlyTheClampedAlpha) {
    const Color c = Color::rgbaf(0.2f, 0.4f, 0.6f, 0.5f);
    struct Case {
        float alpha;
        float want;
    };
    // Alpha is clamped into 0..1 (1.7 becomes 1, -0.2 becomes 0, 0.25 is kept), and the colour
    // channels pass through exactly, hence EXPECT_EQ rather than a tolerance.
    for (const Case k : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}}) {
        const Color got = sprite::with_alpha(c, k.alpha);
        EXPECT_EQ(got.a, k.want) << k.alpha;
        EXPECT_EQ(got.r, c.r);
        EXPECT_EQ(got.g, c.g);
        EXPECT_EQ(got.b, c.b);
    }
}

TEST(Sprite, StarPointsAlternateTipsAndNotches) {
    // Five points starting at angle -pi/2 give ten vertices: tips at even indices on radius 20 and
    // notches at odd ones on 20 * 0.5 = 10. The first tip points straight up, to y = 50 - 20 = 30.
    const auto points = sprite::star_points({100.0f, 50.0f}, 20.0f, 0.5f, 5, -FRAC_PI_2);
    ASSERT_EQ(points.size(), 10u);
    EXPECT_NEAR(points[0].x, 100.0f, 1e-4f);
    EXPECT_NEAR(points[0].y, 30.0f, 1e-4f);
    // 36° further on at half the radius.
    const float a = -FRAC_PI_2 + PI / 5.0f;
    EXPECT_NEAR(points[1].x, 100.0f + std::cos(a) * 10.0f, 1e-4f);
    EXPECT_NEAR(points[1].y, 50.0f + std::sin(a) * 10.0f, 1e-4f);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const float d = std::hypot(points[k].x - 100.0f, points[k].y - 50.0f);
        EXPECT_NEAR(d, k % 2 == 0 ? 20.0f : 10.0f, 1e-3f) << k;
    }
    // A count of zero points yields no vertices at all.
    EXPECT_TRUE(sprite::star_points({0.0f, 0.0f}, 5.0f, 0.5f, 0, 0.0f).empty());
}

// A sheet of every primitive on a dark background, probed where each shape
// must and must not reach.
TEST(Primitives, SheetDrawsEachShapeWhereItBelongs) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(640, 400);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    // bg is the clear colour; each probe that expects it shows a shape did not reach that pixel.
    const Rgba bg = rgb(12, 10, 20);
    c.clear_rect(0, 0, 640, 400, Color::rgb(12, 10, 20));

    const Color red = Color::rgb(220, 40, 40);
    const Color green = Color::rgb(40, 200, 80);
    const Color blue = Color::rgb(60, 90, 230);
    const Color yellow = Color::rgb(250, 220, 60);
    const Color white = Color::rgb(255, 255, 255);

    fill_rect(c, {20, 20}, {100, 60}, red);
    fill_rect(c, {140, 20}, {0, 60}, red);        // no width: nothing
    fill_rect(c, {260, 80}, {-100, -60}, green);  // reversed winding still fills
    fill_round(c, {280, 20}, {100, 60}, 20, blue);
    stroke_round(c, {400, 20}, {100, 60}, 12, yellow, 4);
    fill_circle(c, {70, 160}, 40, green);
    fill_circle(c, {170, 160}, 0, white);  // radius 0: nothing
    fill_ellipse(c, {260, 160}, {60, 25}, blue);
    stroke_circle(c, {420, 160}, 40, white, 6);
    const Point tri[3] = {{520, 120}, {600, 200}, {520, 200}};
    fill_poly(c, tri, yellow);
    fill_poly(c, std::vector<Point>{}, red);  // no points: nothing
    glow(c, {80, 300}, 60, white, sprite::with_alpha(yellow, 0.0f));
    glow(c, {180, 300}, 0, white, white);  // radius 0: nothing
    sprite::rotated_quad(c, {300, 300}, 40, 8, 0.0f, red);
    sprite::rotated_quad(c, {400, 300}, 40, 8, FRAC_PI_2, green);
    const auto star = sprite::star_points({520, 300}, 50, 0.45f, 5, -FRAC_PI_2);
    fill_poly(c, star, yellow);

    const auto shot = zorv_vector::testing::shoot(c, "primitives");
    ASSERT_EQ(shot.width, 640u);
    EXPECT_PIXEL(shot, 70, 50, rgb(220, 40, 40), 1);
    EXPECT_PIXEL(shot, 140, 50, bg, 1);
    // The reversed rectangle runs back from 260, 80 to 160, 20, so 200, 50 lies inside it.
    EXPECT_PIXEL(shot, 200, 50, rgb(40, 200, 80), 1);
    EXPECT_PIXEL(shot, 330, 50, rgb(60, 90, 230), 1);
    EXPECT_PIXEL(shot, 282, 22, bg, 1);  // the rounded corner is cut away
    EXPECT_PIXEL(shot, 450, 20, rgb(250, 220, 60), 1);  // the outline
    EXPECT_PIXEL(shot, 450, 50, bg, 1);                 // hollow inside
    EXPECT_PIXEL(shot, 70, 160, rgb(40, 200, 80), 1);
    EXPECT_PIXEL(shot, 170, 160, bg, 1);
    // The ellipse is 60 wide and 25 tall about 260, 160. x 300 is inside it, but y 190 is 30 below
    // the centre, past the 25.
    EXPECT_PIXEL(shot, 300, 160, rgb(60, 90, 230), 1);
    EXPECT_PIXEL(shot, 260, 190, bg, 1);
    // The ring straddles the radius: 37..43 from the centre.
    EXPECT_PIXEL(shot, 460, 160, rgb(255, 255, 255), 1);
    // 455 and 465 are 35 and 45 from the centre, just inside and just outside the ring, and the
    // centre itself is hollow.
    EXPECT_PIXEL(shot, 455, 160, bg, 1);
    EXPECT_PIXEL(shot, 420, 160, bg, 1);
    EXPECT_PIXEL(shot, 465, 160, bg, 1);
    // 530, 190 lies inside the right-angled triangle near its corner, while 590, 130 is above its
    // slanted edge, which passes y 190 at x 590.
    EXPECT_PIXEL(shot, 530, 190, rgb(250, 220, 60), 1);
    EXPECT_PIXEL(shot, 590, 130, bg, 1);
    // The glow is flat white at its heart and fades out towards the rim.
    EXPECT_PIXEL(shot, 80, 300, rgb(255, 255, 255), 1);
    EXPECT_PIXEL(shot, 180, 300, bg, 1);
    // At 57 of the 60 radius the glow has faded towards its transparent outer colour, so the blue
    // channel must be below 60, far from white's 255.
    const auto rim = zorv_vector::testing::pixel(shot, 137, 300);
    EXPECT_LT(rim[2], 60) << zorv_vector::testing::show(rim);
    // Along its angle the quad is 80 long and 16 wide.
    EXPECT_PIXEL(shot, 338, 300, rgb(220, 40, 40), 1);
    EXPECT_PIXEL(shot, 300, 306, rgb(220, 40, 40), 1);
    // 300, 311 is 11 off the axis, past the half width of 8. The quad turned by pi/2 stands
    // upright, so it reaches 400, 338 but not 438, 300.
    EXPECT_PIXEL(shot, 300, 311, bg, 1);
    EXPECT_PIXEL(shot, 400, 338, rgb(40, 200, 80), 1);
    EXPECT_PIXEL(shot, 438, 300, bg, 1);
    EXPECT_PIXEL(shot, 520, 258, rgb(250, 220, 60), 1);  // the top tip
    EXPECT_PIXEL(shot, 520, 300, rgb(250, 220, 60), 1);
}

TEST(Primitives, FullScreenRectCoversTheVirtualScreen) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(320, 180);
    ASSERT_TRUE(canvas) << canvas.error();
    canvas->clear_rect(0, 0, 320, 180, Color::rgb(0, 0, 0));
    canvas->scale(0.25f, 0.25f);
    // Scaled by 0.25, the 1280 by 720 virtual screen maps exactly onto the 320 by 180 canvas, so
    // the four corner pixels and the centre must all take the fill.
    fill_rect(*canvas, {0, 0}, {1280, 720}, Color::rgb(10, 120, 200));
    const auto shot = zorv_vector::testing::shoot(*canvas, "primitives-full-screen");
    ASSERT_EQ(shot.width, 320u);
    for (const auto& [x, y] : {std::pair{0, 0}, {319, 0}, {0, 179}, {319, 179}, {160, 90}}) {
        EXPECT_PIXEL(shot, x, y, rgb(10, 120, 200), 1);
    }
}

}  // namespace
