// Text on Mesa's software renderer without a display: glyphs land inside the
// boxes that measuring reports, the atlas and the outline paths agree, and
// the text sheet renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "vellum_dev/fonts.hpp"
#include "vellum_dev/headless.hpp"
#include "vellum_dev/text_sheet.hpp"

namespace {

using vellum::color::Color;
using vellum::paint::Baseline;
using vellum::paint::Paint;
using vellum::paint::TextSettings;

#define NEED_GL(gl)                                                                                  \
    auto gl = vellum_dev::HeadlessGl::shared();                                                     \
    if (!gl) GTEST_SKIP() << "no OpenGL context without a display here: " << gl.error()

struct Ink {
    int minx = 1 << 30;
    int miny = 1 << 30;
    int maxx = -1;
    int maxy = -1;
    int count = 0;
    long mass = 0;  // the summed darkness of every pixel, 255 for a black one
};

// Dark pixels of a white canvas inside [x0, x1) × [y0, y1).
Ink ink(const vellum::image::Rgba8Image& shot, int x0, int y0, int x1, int y1) {
    Ink out;
    for (int y = std::max(y0, 0); y < std::min(y1, static_cast<int>(shot.height)); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, static_cast<int>(shot.width)); ++x) {
            const std::uint8_t r = shot.pixels[(static_cast<std::size_t>(y) * shot.width + static_cast<std::size_t>(x)) * 4];
            out.mass += 255 - r;
            if (r > 160) continue;
            out.minx = std::min(out.minx, x);
            out.maxx = std::max(out.maxx, x);
            out.miny = std::min(out.miny, y);
            out.maxy = std::max(out.maxy, y);
            ++out.count;
        }
    }
    return out;
}

TEST(GlText, ZorvLiesInsideTheBoxMeasureTextReports) {
    NEED_GL(gl);
    constexpr int W = 600;
    constexpr int H = 300;
    auto canvas = (*gl)->canvas(W, H);
    ASSERT_TRUE(canvas) << canvas.error();
    auto fonts = vellum_dev::add_interface_fonts(canvas->text_context());
    ASSERT_TRUE(fonts);
    struct Item {
        std::size_t face;
        float size;  // 40 through the atlas, 100 as outlines
        Baseline baseline;
        float y;
    };
    const Item items[] = {
        {0, 40, Baseline::Middle, 150},     {1, 40, Baseline::Alphabetic, 150}, {2, 40, Baseline::Top, 150},
        {0, 100, Baseline::Middle, 150},    {1, 100, Baseline::Bottom, 250},    {2, 100, Baseline::Alphabetic, 200},
        {2, 24, Baseline::Bottom, 150},
    };
    for (const auto& item : items) {
        SCOPED_TRACE("face " + std::to_string(item.face) + " size " + std::to_string(item.size) + " baseline " +
                     std::to_string(static_cast<int>(item.baseline)));
        auto s = TextSettings::make({(*fonts)[item.face]}, item.size);
        s.text_baseline = item.baseline;
        canvas->clear_rect(0, 0, W, H, Color::white());
        auto box = canvas->measure_text(30, item.y, "ZORV 123", s);
        ASSERT_TRUE(box);
        ASSERT_TRUE(canvas->fill_text(30, item.y, "ZORV 123", Paint::color(Color::black()), s));
        ASSERT_TRUE(canvas->flush());
        auto shot = canvas->screenshot();
        ASSERT_TRUE(shot);
        const auto& b = *box;
        const Ink all = ink(*shot, 0, 0, W, H);
        const Ink inside = ink(*shot, static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
                               static_cast<int>(std::ceil(b.x + b.width)), static_cast<int>(std::ceil(b.y + b.height)));
        EXPECT_GT(inside.count, static_cast<int>(b.width * b.height * 0.1f));
        // Everything drawn lies in the box, give or take the anti-aliased edge.
        EXPECT_GE(all.minx, b.x - 2);
        EXPECT_LE(all.maxx, b.x + b.width + 2);
        EXPECT_GE(all.miny, b.y - 2);
        EXPECT_LE(all.maxy, b.y + b.height + 2);
        // And the ink spans the box's width.
        EXPECT_LE(all.minx, b.x + 0.1f * b.width);
        EXPECT_GE(all.maxx, b.x + 0.9f * b.width);
    }
}

TEST(GlText, AtlasAndOutlinesPutGlyphsInTheSamePlace) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(700, 300);
    ASSERT_TRUE(canvas) << canvas.error();
    auto fonts = vellum_dev::add_interface_fonts(canvas->text_context());
    ASSERT_TRUE(fonts);
    canvas->clear_rect(0, 0, 700, 300, Color::white());
    // 92 goes through the atlas, 92.05 lays out identically (same tenth) but
    // is drawn as outline paths.
    ASSERT_TRUE(canvas->fill_text(20, 110, "Rg5", Paint::color(Color::black()), TextSettings::make({(*fonts)[1]}, 92.0f)));
    ASSERT_TRUE(canvas->fill_text(20, 260, "Rg5", Paint::color(Color::black()), TextSettings::make({(*fonts)[1]}, 92.05f)));
    EXPECT_FALSE(canvas->glyph_atlas().glyph_textures().empty());
    ASSERT_TRUE(canvas->flush());
    auto shot = canvas->screenshot();
    ASSERT_TRUE(shot);
    (void)vellum_dev::write_png(VELLUM_PICTURES_DIR "/text-atlas-vs-paths.png", *shot);
    const Ink atlas = ink(*shot, 0, 0, 700, 150);
    const Ink paths = ink(*shot, 0, 150, 700, 300);
    ASSERT_GT(atlas.count, 1000);
    EXPECT_NEAR(atlas.minx, paths.minx, 1);
    EXPECT_NEAR(atlas.maxx, paths.maxx, 1);
    EXPECT_NEAR(atlas.miny, paths.miny - 150, 1);
    EXPECT_NEAR(atlas.maxy, paths.maxy - 150, 1);
    // The same weight: the outlines' fringe and the atlas's eight samples
    // cover the same area.
    EXPECT_NEAR(static_cast<double>(atlas.mass), static_cast<double>(paths.mass), 0.01 * static_cast<double>(paths.mass));
}

// About a second and a half: the sheet rasterises some 480 glyphs, and each
// switch from an atlas texture back to the screen makes the software
// renderer finish the work queued so far.
TEST(GlText, TextSheetRenders) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(vellum_dev::TEXT_SHEET_WIDTH, vellum_dev::TEXT_SHEET_HEIGHT);
    ASSERT_TRUE(canvas) << canvas.error();
    auto recorded = vellum_dev::record_text_sheet(*canvas);
    ASSERT_TRUE(recorded) << recorded.error();
    auto flushed = canvas->flush();
    ASSERT_TRUE(flushed) << flushed.error().diagnostic();
    auto shot = canvas->screenshot();
    ASSERT_TRUE(shot);
    auto written = vellum_dev::write_png(VELLUM_PICTURES_DIR "/text.png", *shot);
    EXPECT_TRUE(written) << written.error();
    EXPECT_GT(ink(*shot, 0, 0, static_cast<int>(shot->width), static_cast<int>(shot->height)).count, 20000);
}

}  // namespace
