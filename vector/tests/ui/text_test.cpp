/*
 * Tests the interface text layer: the three embedded fonts, how a TextStyle's face, size and
 * alignment become outline widths and canvas settings, loading fonts onto a canvas, measuring
 * text, and where drawn text lands. The pixel tests draw on a headless GL canvas, take a shot, and
 * use ink to find the bounding box of pixels that differ from the background. Face 0 is the face
 * with an outline offset and a dark copy, and faces 1 and 2 have neither.
 */
#include "zorv_vector/ui/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/picture.hpp"
#include "zorv_vector/game.hpp"

namespace {

using namespace zorv_vector::ui::text;
using vellum::color::Color;
using vellum::paint::Paint;
using vellum::text::FontId;
using zorv_vector::testing::rgb;

TEST(InterfaceText, EmbedsTheThreeFontsInFaceOrder) {
    // TrueType outlines, version 1.0, in face order (told apart by size).
    const auto files = embedded_fonts();
    for (const auto file : files) {
        // This is checked first, so a file shorter than the header fails here.
        ASSERT_GT(file.size(), 4u);
        EXPECT_EQ(file.substr(0, 4), std::string_view("\0\1\0\0", 4));
    }
    EXPECT_EQ(files[0].size(), 52708u);   // Titan One
    EXPECT_EQ(files[1].size(), 132204u);  // Varela Round
    EXPECT_EQ(files[2].size(), 53376u);   // Comic Neue Bold
}

TEST(InterfaceText, OutlineWidthsByFaceAndSize) {
    struct Case {
        std::uint8_t face;
        float size;
        float outline;
        float offset;
    };
    // For face 0 the outline grows with size, 3.2 at 20 and 9.6 at 60, but size 10 gives 3.0
    // rather than 1.6. The offset is 2.0 at both 10 and 20 and 4.2 at 60. Faces 1 and 2 have no
    // offset, and face 7, past the three faces, matches face 1 at size 12.
    const Case cases[] = {
        {0, 20.0f, 3.2f, 2.0f},  {0, 60.0f, 9.6f, 4.2f}, {0, 10.0f, 3.0f, 2.0f},
        {1, 12.0f, 2.0f, 0.0f},  {2, 40.0f, 4.0f, 0.0f}, {7, 12.0f, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const auto w = outline_widths(TextStyle{Color::rgb(255, 255, 255), c.size, c.face, 0});
        EXPECT_FLOAT_EQ(w.outline, c.outline) << int(c.face) << " " << c.size;
        EXPECT_FLOAT_EQ(w.offset, c.offset) << int(c.face) << " " << c.size;
    }
}

TEST(InterfaceText, SettingsPickTheFaceAndKeepTheMiddleBaseline) {
    // Built without a canvas, since settings_of only chooses among the ids it holds.
    const Fonts fonts{{FontId{1, 1}, FontId{2, 1}, FontId{3, 1}}};
    struct Case {
        std::uint8_t face;
        std::uint8_t alignment;
        FontId font;
        vellum::paint::Align align;
    };
    const Case cases[] = {
        {0, 0, FontId{1, 1}, vellum::paint::Align::Left},
        {1, 1, FontId{2, 1}, vellum::paint::Align::Center},
        {2, 2, FontId{3, 1}, vellum::paint::Align::Right},
        {7, 0, FontId{3, 1}, vellum::paint::Align::Left},
    };
    for (const Case& c : cases) {
        const auto s = settings_of(fonts, TextStyle{Color::rgb(0, 0, 0), 24.0f, c.face, c.alignment});
        // The assert guards the dereference of the first font id on the next line.
        ASSERT_TRUE(s.font_ids[0]);
        EXPECT_EQ(*s.font_ids[0], c.font) << int(c.face);
        EXPECT_FALSE(s.font_ids[1]) << "one font only";
        EXPECT_EQ(s.font_size, 24.0f);
        EXPECT_EQ(s.text_baseline, vellum::paint::Baseline::Middle);
        EXPECT_EQ(s.text_align, c.align);
        EXPECT_EQ(s.letter_spacing, 0.0f);
    }
}

TEST(InterfaceText, LoadStopsAtTheFirstBadFont) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(64, 64);
    ASSERT_TRUE(canvas) << canvas.error();
    const auto files = embedded_fonts();
    // With a non-font in the middle, the whole load fails and reports the canvas error.
    auto bad = Fonts::load_from(*canvas, {files[0], "not a font", files[2]});
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message(), "canvas error");

    auto fonts = Fonts::load(*canvas);
    ASSERT_TRUE(fonts) << fonts.error().diagnostic();
    // Each face gets its own id.
    EXPECT_NE(fonts->ids[0], fonts->ids[1]);
    EXPECT_NE(fonts->ids[1], fonts->ids[2]);
    const TextStyle style{Color::rgb(255, 255, 255), 30.0f, 1, 0};
    // Empty text measures exactly 0.
    EXPECT_EQ(text_width(*canvas, *fonts, style, ""), 0.0f);
    const float w = text_width(*canvas, *fonts, style, "Zorv");
    EXPECT_GT(w, 30.0f);
    // Alignment moves the text, not its width; the transform does not change
    // the width in user units.
    for (std::uint8_t a : {1, 2}) {
        EXPECT_FLOAT_EQ(text_width(*canvas, *fonts, TextStyle{style.color, 30.0f, 1, a}, "Zorv"), w);
    }
    // Scaling the canvas 2x keeps the width within 5% of the unscaled w, so widths stay in user
    // units.
    canvas->scale(2.0f, 2.0f);
    EXPECT_NEAR(text_width(*canvas, *fonts, style, "Zorv"), w, 0.05f * w);
}

TEST(InterfaceText, GameStartsWithoutFonts) {
    // A new game has neither fonts nor a failed load: the first frame loads.
    const auto game = zorv_vector::game::Game::silent();
    EXPECT_FALSE(game.fonts);
    EXPECT_FALSE(game.fonts_failed);
}

// The inked box of the pixels that differ from the background inside a band.
struct Ink {
    // Starting min at 2^30 and max at -1 lets any inked pixel replace them. A band with no ink
    // leaves max_x at -1.
    int min_x = 1 << 30;
    int max_x = -1;
    int min_y = 1 << 30;
    int max_y = -1;
};

Ink ink(const vellum::image::Rgba8Image& shot, int top, int bottom, const zorv_vector::testing::Rgba& bg) {
    Ink box;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < static_cast<int>(shot.width); ++x) {
            // Pixels within 40 of the background count as background, which drops faint
            // antialiased edges.
            if (zorv_vector::testing::near(zorv_vector::testing::pixel(shot, x, y), bg, 40)) continue;
            box.min_x = std::min(box.min_x, x);
            box.max_x = std::max(box.max_x, x);
            box.min_y = std::min(box.min_y, y);
            box.max_y = std::max(box.max_y, y);
        }
    }
    return box;
}

TEST(InterfaceText, AlignmentAndMiddleBaselinePlaceTheText) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(400, 300);
    ASSERT_TRUE(canvas) << canvas.error();
    auto fonts = Fonts::load(*canvas);
    ASSERT_TRUE(fonts);
    const auto bg = rgb(20, 20, 30);
    canvas->clear_rect(0, 0, 400, 300, Color::rgb(20, 20, 30));
    const Color white = Color::rgb(255, 255, 255);
    // "x" sits around the middle of its line in these fonts; capitals would
    // sit above it.
    for (std::uint8_t a = 0; a < 3; ++a) {
        // Alignments 0, 1 and 2 are drawn at y 50, 150 and 250, each anchored at x 200, so each
        // one gets its own 100 px band.
        draw_text(*canvas, *fonts, TextStyle{white, 40.0f, 1, a}, {200.0f, 50.0f + 100.0f * a}, "HOH");
    }
    const auto shot = zorv_vector::testing::shoot(*canvas, "text-alignment");
    ASSERT_EQ(shot.width, 400u);
    const float w = text_width(*canvas, *fonts, TextStyle{white, 40.0f, 1, 0}, "HOH");
    const Ink left = ink(shot, 0, 100, bg);
    const Ink centre = ink(shot, 100, 200, bg);
    const Ink right = ink(shot, 200, 300, bg);
    // Side bearings keep the ink a few pixels inside the laid-out box.
    EXPECT_NEAR(left.min_x, 200, 6);
    EXPECT_NEAR((centre.min_x + centre.max_x) / 2.0, 200, 3);
    EXPECT_NEAR(right.max_x, 200, 6);
    // The left row's ink width should match the measured width within 10 px.
    EXPECT_NEAR(left.max_x - left.min_x, w, 10);
    // Capitals straddle the line's middle (their centre lies a little above).
    for (const auto& [box, y] : {std::pair{left, 50}, {centre, 150}, {right, 250}}) {
        EXPECT_LT(box.min_y, y);
        EXPECT_GT(box.max_y, y);
        // The middle baseline puts each row's ink midpoint within 8 px of its anchor y.
        EXPECT_NEAR((box.min_y + box.max_y) / 2.0, y, 8);
    }
}

TEST(InterfaceText, TitanOneCastsItsDarkCopyFirst) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(300, 100);
    ASSERT_TRUE(canvas) << canvas.error();
    auto fonts = Fonts::load(*canvas);
    ASSERT_TRUE(fonts);
    canvas->clear_rect(0, 0, 300, 100, Color::rgb(255, 255, 255));
    // A white "I" on white: only its dark copy 3 px right and down shows.
    draw_text(*canvas, *fonts, TextStyle{Color::rgb(255, 255, 255), 60.0f, 0, 1}, {100.0f, 50.0f}, "I");
    draw_text(*canvas, *fonts, TextStyle{Color::rgb(255, 255, 255), 60.0f, 1, 1}, {200.0f, 50.0f}, "I");
    const auto shot = zorv_vector::testing::shoot(*canvas, "text-dark-copy");
    ASSERT_EQ(shot.width, 300u);
    const Ink titan = ink(shot, 0, 100, rgb(255, 255, 255));
    // max_x stays -1 when nothing dark shows, so this proves the copy was drawn.
    ASSERT_GE(titan.max_x, 0) << "the copy shows";
    // The ink ends before x 150, so nothing from the face 1 "I" at x 200 is dark.
    EXPECT_LT(titan.max_x, 150) << "Varela Round casts no copy";
    // The copy's right and bottom edges lie 3 px beyond those of the glyph,
    // whose own edges are hidden: only the strip it uncovers is dark.
    EXPECT_PIXEL(shot, titan.min_x + 1, 50, rgb(255, 255, 255), 2);
    const auto dark = zorv_vector::testing::pixel(shot, titan.max_x - 1, 50);
    // rgb(0, 0, 0) at 150/255 over white.
    EXPECT_NEAR(dark[0], 255 - 150, 8);
}

TEST(InterfaceText, SampleSheet) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(800, 480);
    ASSERT_TRUE(canvas) << canvas.error();
    auto fonts = Fonts::load(*canvas);
    ASSERT_TRUE(fonts);
    auto& c = *canvas;
    c.clear_rect(0, 0, 800, 480, Color::rgb(40, 60, 110));
    const Color white = Color::rgb(255, 255, 255);
    const Color gold = Color::rgb(255, 216, 96);
    draw_text(c, *fonts, TextStyle{white, 36.0f, 0, 0}, {20.0f, 40.0f}, "Titan One 36 — ROUND 1");
    draw_text(c, *fonts, TextStyle{white, 28.0f, 1, 0}, {20.0f, 90.0f}, "Varela Round 28: Settings → Hazards");
    draw_text(c, *fonts, TextStyle{white, 24.0f, 2, 0}, {20.0f, 135.0f}, "Comic Neue Bold 24 × 3 … ok!");
    outlined(c, *fonts, TextStyle{gold, 60.0f, 0, 1}, {400.0f, 210.0f}, "KNOCKOUT!");
    outlined(c, *fonts, TextStyle{white, 20.0f, 0, 0}, {20.0f, 280.0f}, "outlined Titan 20");
    outlined(c, *fonts, TextStyle{white, 22.0f, 1, 2}, {780.0f, 280.0f}, "outlined Varela 22");
    const Paint gradient =
        Paint::linear_gradient({0.0f, 330.0f}, {0.0f, 410.0f}, Color::rgb(255, 240, 120), Color::rgb(230, 80, 40));
    // outlined_paint fills the glyphs with the gradient, in place of the style's colour.
    outlined_paint(c, *fonts, TextStyle{white, 72.0f, 0, 1}, {400.0f, 370.0f}, "ZORV", gradient, {10.0f, 5.0f});
    draw_text(c, *fonts, TextStyle{white, 12.0f, 1, 1}, {400.0f, 455.0f}, "small Varela 12, centred");
    const auto shot = zorv_vector::testing::shoot(c, "text-samples");
    ASSERT_EQ(shot.width, 800u);
    // The title's fill shows inside an outline of black.
    const Ink title = ink(shot, 330, 420, rgb(40, 60, 110));
    // The title's ink centre is expected 2.5 px right of its anchor at x 400, within 6.
    EXPECT_NEAR((title.min_x + title.max_x) / 2.0, 400 + 2.5, 6);
}

}  // namespace
