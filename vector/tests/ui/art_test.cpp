#include "zorv_vector/ui/art.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/picture.hpp"
#include "support/recording.hpp"
#include "ui/screen_fixture.hpp"

namespace {

namespace art = zorv_vector::ui::art;
using art::Point;
using vellum::color::Color;
using zorv_vector::testing::draw_count;

TEST(TitleArt, LetterJitterOfTheTwoGroupsFirstLetters) {
    // "BRAST" starts at k = 0 (m = 0), "VY." at k = 5 (m = 0x17156075).
    EXPECT_EQ(5u * 0x9E3779B1u, 0x17156075u);
    struct Case {
        std::uint32_t k;
        float r0, r1, r2;
    };
    const Case cases[] = {
        {0, -0.765499f, 0.781979f, -0.719722f},
        {5, 0.250019f, 0.64828f, -0.236988f},
    };
    for (const Case& c : cases) {
        const art::LetterJitter j = art::letter_jitter(c.k);
        EXPECT_NEAR(j.r0, c.r0, 1e-6f) << c.k;
        EXPECT_NEAR(j.r1, c.r1, 1e-6f) << c.k;
        EXPECT_NEAR(j.r2, c.r2, 1e-6f) << c.k;
    }
    // The hash covers -1..1 from its low 16 bits.
    EXPECT_FLOAT_EQ(art::jitter_hash(0x85EBCA6Bu, 0x85EBCA6Bu), -1.0f);
}

TEST(TitleArt, LogoSizesScaleWithTheSizeAndCentreOnTheComputedWidth) {
    const art::LogoLayout at = art::logo_layout({640.0f, 210.0f}, 92.0f, 300.0f, 160.0f);
    EXPECT_FLOAT_EQ(at.ring_radius, 34.96f);
    EXPECT_FLOAT_EQ(at.z_height, 115.0f);
    EXPECT_FLOAT_EQ(at.z_width, 87.4f);
    EXPECT_FLOAT_EQ(at.banner_size, 33.12f);
    // Letters, the ring and 1.05 s for the Z and its gap, centred on x.
    const float line = 300.0f + 2.0f * 34.96f + 160.0f + 1.05f * 92.0f;
    EXPECT_FLOAT_EQ(at.left, 640.0f - line / 2.0f);
    EXPECT_FLOAT_EQ(at.ring.x, at.left + 300.0f + 34.96f);
    EXPECT_FLOAT_EQ(at.ring.y, 210.0f + 0.04f * 92.0f);
    EXPECT_FLOAT_EQ(at.second_x, at.left + 300.0f + 2.0f * 34.96f);
    EXPECT_FLOAT_EQ(at.z_left, at.second_x + 160.0f + 0.02f * 92.0f);
    EXPECT_FLOAT_EQ(at.z_top, 210.0f - 9.2f - 0.62f * 115.0f);
    // The Z's top bar overhangs right and rises, its bottom bar overhangs
    // left: the drawn Z reaches beyond its box on both sides.
    const auto z = art::z_outline(at.z_left, at.z_top, at.z_width, at.z_height);
    EXPECT_GT(z[1].x, at.z_left + at.z_width);
    EXPECT_LT(z[1].y, at.z_top);
    EXPECT_LT(z[6].x, at.z_left);
    EXPECT_GT(z[6].y, at.z_top + at.z_height);
}

TEST(TitleArt, TheGemTwinklesOnlyAboveAFaintSparkle) {
    NEED_SCREEN(screen);
    const float peak = 3.14159265f / 2.0f / 2.4f;  // sin(2.4t) = 1
    const float dark = 3.14159265f * 1.5f / 2.4f;  // sin(2.4t) = -1
    EXPECT_FLOAT_EQ(art::twinkle(peak), 1.0f);
    EXPECT_EQ(art::twinkle(dark), 0.0f);
    // A first drawing also renders the glyphs into the atlas.
    art::logo(screen.canvas, screen.fonts, {640.0f, 210.0f}, 92.0f, dark);
    screen.discard();
    art::logo(screen.canvas, screen.fonts, {640.0f, 210.0f}, 92.0f, peak);
    const std::size_t with_sparkle = draw_count(screen.canvas);
    screen.discard();
    art::logo(screen.canvas, screen.fonts, {640.0f, 210.0f}, 92.0f, dark);
    EXPECT_EQ(draw_count(screen.canvas), with_sparkle - 1);
    screen.discard();
    // Just at the threshold nothing shows yet.
    art::logo(screen.canvas, screen.fonts, {640.0f, 210.0f}, 92.0f, std::asin(0.05f) / 2.4f);
    EXPECT_EQ(draw_count(screen.canvas), with_sparkle - 1);
    screen.discard();
}

TEST(TitleArt, HandLetteringDrawsOneLetterPerCharacterNotPerByte) {
    NEED_SCREEN(screen);
    const zorv_vector::ui::text::TextStyle style{Color::rgb(255, 255, 255), 60.0f, 0, 0};
    const auto count = [&](std::string_view text) {
        // Once to render the glyphs into the atlas, once to count.
        art::hand_lettered(screen.canvas, screen.fonts, style, {100.0f, 100.0f}, text, 0, 0.0f);
        screen.discard();
        art::hand_lettered(screen.canvas, screen.fonts, style, {100.0f, 100.0f}, text, 0, 0.0f);
        const std::size_t n = draw_count(screen.canvas);
        screen.discard();
        return n;
    };
    EXPECT_EQ(count(""), 0u);
    const std::size_t one = count("E");
    ASSERT_GT(one, 0u);
    EXPECT_EQ(count("\xc3\x89"), one);  // É, two bytes
    EXPECT_EQ(count("\xc3\x89" "A"), 2 * one);
    // Equal seeds and texts give equal poses (once the glyphs are in the
    // atlas).
    art::hand_lettered(screen.canvas, screen.fonts, style, {100.0f, 100.0f}, "BRAST", 0, 1.0f);
    screen.discard();
    art::hand_lettered(screen.canvas, screen.fonts, style, {100.0f, 100.0f}, "BRAST", 0, 1.0f);
    const auto first = zorv_vector::testing::Recording::of(screen.canvas);
    screen.discard();
    art::hand_lettered(screen.canvas, screen.fonts, style, {100.0f, 100.0f}, "BRAST", 0, 1.0f);
    EXPECT_TRUE(first == zorv_vector::testing::Recording::of(screen.canvas));
    screen.discard();
}

TEST(TitleArt, StudioBlinkStripesAndJaws) {
    // The mascot blinks while frac(1.3 t) > 0.92.
    EXPECT_TRUE(art::studio_blink(0.72f));
    EXPECT_FALSE(art::studio_blink(0.5f));
    EXPECT_FALSE(art::studio_blink(0.0f));
    // The speed stripes slide 30 units and wrap every 0.075 s.
    EXPECT_NEAR(art::stripe_shift(0.05f), 20.0f, 1e-3f);
    EXPECT_NEAR(art::stripe_shift(0.05f + 0.075f), 20.0f, 1e-3f);
    // The mouth: 0.16 rad shut, 1.26 rad wide open, no wider above 1; facing
    // 0 counts as left.
    struct Case {
        float open, facing, mouth, a0;
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {0.0f, 1.0f, 0.16f, 0.08f},     {1.0f, 1.0f, 1.26f, 0.63f},   {3.0f, 1.0f, 1.26f, 0.63f},
        {0.0f, -1.0f, 0.16f, pi + 0.08f}, {0.0f, 0.0f, 0.16f, pi + 0.08f},
    };
    for (const Case& c : cases) {
        const art::Jaws j = art::jaws(c.open, c.facing);
        EXPECT_NEAR(j.a0, c.a0, 1e-5f) << c.open << " " << c.facing;
        EXPECT_NEAR(j.a0 + 2.0f * pi - j.a1, c.mouth, 1e-5f) << c.open << " " << c.facing;
    }
}

TEST(TitleArt, ChainSagsInTheMiddleAndStopsShortOfTheBiter) {
    const Point a{0.0f, 100.0f};
    const Point b{600.0f, 100.0f};
    EXPECT_FLOAT_EQ(art::chain_link(a, b, 0, 6).x, 0.0f);
    EXPECT_FLOAT_EQ(art::chain_link(a, b, 0, 6).y, 100.0f);
    EXPECT_NEAR(art::chain_link(a, b, 3, 6).y, 130.0f, 1e-4f);
    EXPECT_FLOAT_EQ(art::chain_link(a, b, 5, 6).x, 500.0f);
    NEED_SCREEN(screen);
    art::chain(screen.canvas, a, b, 0);
    EXPECT_FALSE(screen.drew());
}

TEST(TitleArt, BiteFlashAndFallingCards) {
    NEED_SCREEN(screen);
    art::bite_flash(screen.canvas, 0.0f);
    art::bite_flash(screen.canvas, -1.0f);
    EXPECT_FALSE(screen.drew());

    // A fallen card turns and drops 300 units at fall 1.
    art::brand_card(screen.canvas, screen.fonts, true, {640.0f, 324.0f}, 0.0f, 0.0f);
    screen.discard();
    art::brand_card(screen.canvas, screen.fonts, true, {640.0f, 324.0f}, 0.0f, 0.0f);
    const auto standing = zorv_vector::testing::bounds(screen.canvas);
    screen.discard();
    art::brand_card(screen.canvas, screen.fonts, true, {640.0f, 324.0f}, 1.0f, 0.0f);
    const auto fallen = zorv_vector::testing::bounds(screen.canvas);
    screen.discard();
    // Turned by 0.35 rad, the drop runs along the card's own down axis:
    // (-300 sin 0.35, 300 cos 0.35).
    const auto mid = [](const zorv_vector::testing::Bounds& b) {
        return Point{(b.min_x + b.max_x) / 2.0f, (b.min_y + b.max_y) / 2.0f};
    };
    EXPECT_NEAR(mid(standing).y, 324.0f, 5.0f);
    EXPECT_NEAR(mid(fallen).y - mid(standing).y, 300.0f * std::cos(0.35f), 30.0f);
    EXPECT_NEAR(mid(fallen).x - mid(standing).x, -300.0f * std::sin(0.35f), 30.0f);

    screen.clear();
    art::brand_card(screen.canvas, screen.fonts, false, {640.0f, 324.0f}, 0.0f, 0.0f);
    art::bite_flash(screen.canvas, 2.0f);
    const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui/art/bite_flash");
    EXPECT_PIXEL(shot, 640, 324, zorv_vector::testing::rgb(255, 255, 255), 1);
}

// The pieces for a person to look at: the logo at its two sizes, the
// studio card with open and shut eyes, both brand cards and biters.
TEST(TitleArt, Pictures) {
    NEED_SCREEN(screen);
    screen.clear();
    art::logo(screen.canvas, screen.fonts, {640.0f, 210.0f}, 92.0f, 0.6545f);
    art::logo(screen.canvas, screen.fonts, {640.0f, 520.0f}, 70.0f, 2.0f);
    (void)zorv_vector::testing::shoot(screen.canvas, "ui/art/logo");

    screen.clear();
    art::studio_card(screen.canvas, screen.fonts, {400.0f, 324.0f}, 0.5f);
    art::studio_card(screen.canvas, screen.fonts, {900.0f, 324.0f}, 0.72f);
    (void)zorv_vector::testing::shoot(screen.canvas, "ui/art/studio_card");

    screen.clear();
    art::brand_card(screen.canvas, screen.fonts, false, {640.0f, 170.0f}, 0.0f, 0.0f);
    art::brand_card(screen.canvas, screen.fonts, true, {640.0f, 420.0f}, 0.0f, 0.04f);
    art::brand_card(screen.canvas, screen.fonts, true, {300.0f, 200.0f}, 0.5f, 0.0f);
    art::chain(screen.canvas, {1280.0f, 484.0f}, {1000.0f, 560.0f}, 6);
    art::chomp(screen.canvas, {1000.0f, 560.0f}, 120.0f, 0.7f, -1.0f);
    art::chomp(screen.canvas, {160.0f, 580.0f}, 90.0f, 0.0f, 1.0f);
    (void)zorv_vector::testing::shoot(screen.canvas, "ui/art/brand_cards");
}

}  // namespace
