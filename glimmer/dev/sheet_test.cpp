// The effects sheet drawn for real on the software renderer without a
// display: every cell must show something, and the picture is kept under the
// build folder for a person to look at.
#include <gtest/gtest.h>

#include "sheet.hpp"
#include "vellum_dev/headless.hpp"

namespace {

std::size_t lit_pixels(const vellum::image::Rgba8Image& shot, const glimmer_sheet::Cell& cell) {
    std::size_t lit = 0;
    // Below the label, inside the frame.
    for (std::uint32_t y = cell.y + 30; y < cell.y + glimmer_sheet::CELL_HEIGHT - 2; ++y) {
        for (std::uint32_t x = cell.x + 2; x < cell.x + glimmer_sheet::CELL_WIDTH - 2; ++x) {
            const std::uint8_t* p = shot.pixels.data() + (static_cast<std::size_t>(y) * shot.width + x) * 4;
            int diff = 0;
            for (int k = 0; k < 3; ++k) diff += std::abs(p[k] - glimmer_sheet::BACKGROUND[k]);
            lit += diff > 24 ? 1 : 0;
        }
    }
    return lit;
}

TEST(GlimmerSheet, EveryCellShowsItsEffect) {
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) GTEST_SKIP() << "no OpenGL context without a display here: " << gl.error();
    auto canvas = (*gl)->canvas(glimmer_sheet::WIDTH, glimmer_sheet::HEIGHT);
    ASSERT_TRUE(canvas) << canvas.error();
    auto recorded = glimmer_sheet::record_sheet(*canvas, 1.2f);
    ASSERT_TRUE(recorded) << recorded.error();
    auto shot = vellum_dev::capture(*canvas, GLIMMER_PICTURES_DIR "/sheet-test.png");
    ASSERT_TRUE(shot) << shot.error();
    ASSERT_EQ(shot->width, glimmer_sheet::WIDTH);
    for (const auto& cell : glimmer_sheet::cells()) {
        EXPECT_GT(lit_pixels(*shot, cell), 400u) << cell.name;
    }
}

}  // namespace
