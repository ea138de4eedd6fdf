// A warm frame of the canvas allocates nothing: the busy shapes frame and a
// screen of text (atlas text, outlined text, text large enough to be drawn
// as outlines), recorded and flushed, counted through the allocation
// counter this test program links.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "scalars/testing/alloc_count.hpp"
#include "vellum/canvas.hpp"
#include "vellum/renderer/void.hpp"
#include "vellum_dev/fonts.hpp"
#include "vellum_dev/headless.hpp"
#include "vellum_dev/shapes.hpp"

namespace {

using vellum::color::Color;
using vellum::paint::Paint;
using vellum::paint::TextSettings;

template <class C>
struct Frame {
    C& canvas;
    std::array<vellum::text::FontId, 3> fonts;
    std::vector<vellum_dev::Shape> shapes = vellum_dev::make_shapes(500);
    vellum::path::Path scratch;

    void draw() {
        canvas.clear_rect(0, 0, 1280, 720, Color::white());
        vellum_dev::draw_shapes(canvas, shapes, scratch);
        const std::array<std::string_view, 4> lines = {"Arcade", "Versus CPU", "Hits landed: 12", "K.O. TIME"};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TextSettings s = TextSettings::make({fonts[i % 3]}, 14.0f + 10.0f * static_cast<float>(i));
            const float y = 100.0f + 60.0f * static_cast<float>(i);
            (void)canvas.stroke_text(40, y, lines[i], Paint::color(Color::black()), s,
                                     vellum::StrokeSettings::width(3.0f));
            (void)canvas.fill_text(40, y, lines[i], Paint::color(Color::white()), s);
        }
        // Beyond the atlas's size limit: outline paths, a space among them.
        (void)canvas.fill_text(300, 500, "K O", Paint::color(Color::rgb(200, 40, 40)),
                               TextSettings::make({fonts[0]}, 120.0f));
        (void)canvas.flush();
    }
};

template <class C>
std::uint64_t warm_frame_allocations(C& canvas) {
    auto fonts = vellum_dev::add_interface_fonts(canvas.text_context());
    EXPECT_TRUE(fonts);
    Frame<C> frame{canvas, *fonts};
    for (int i = 0; i < 3; ++i) frame.draw();
    const scalars::testing::alloc_count::Scope allocations;
    frame.draw();
    return allocations.count();
}

TEST(WarmFrame, RecordingAndFlushingAllocateNothing) {
    auto canvas = vellum::Canvas<vellum::renderer::void_::Void>::create(vellum::renderer::void_::Void{});
    canvas->set_size(1280, 720, 1.0f);
    EXPECT_EQ(warm_frame_allocations(*canvas), 0u);
}

TEST(WarmFrame, DrawingOnTheSoftwareRendererAllocatesNothing) {
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) GTEST_SKIP() << "no OpenGL context without a display here: " << gl.error();
    auto canvas = (*gl)->canvas(1280, 720);
    ASSERT_TRUE(canvas) << canvas.error();
    EXPECT_EQ(warm_frame_allocations(*canvas), 0u);
}

}  // namespace
