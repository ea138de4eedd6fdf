/*
 * Checks the game's window creation through the loopkin shell. The first test forces creation to
 * fail and checks that exactly one explanatory line is logged. The second runs the shell for a
 * single frame with OneFrame, which copies what the canvas and window report into a Seen. It then
 * compares those values with a 1280 by 704 windowed setup and a cleared pixel.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "loopkin/shell.hpp"
#include "loopkin_dev/gl_driver.hpp"
#include "zorv/window.hpp"

namespace {

TEST(GameWindow, AFailedOpeningLeavesNoWindowAndOneLineSayingWhy) {
    // Without the platform's video layer no window can be made.
    if (loopkin_dev::video_is_up()) GTEST_SKIP() << "the video layer is already up in this process";
    loopkin::ActiveEventLoop active;
    std::ostringstream diagnostics;
    auto windows = zorv::window::create_windows_logging_to(active, diagnostics);
    EXPECT_TRUE(windows.empty());
    const std::string text = diagnostics.str();
    EXPECT_TRUE(text.starts_with("Cannot create window: ")) << text;
    // Being longer than the prefix plus its newline means at least one character of reason follows
    // the prefix.
    EXPECT_GT(text.size(), std::string("Cannot create window: \n").size()) << text;
    // The only newline is the last character, so the message is exactly one line.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}

// What the one-frame application saw; it lives outside the shell, which owns
// the application itself.
struct Seen {
    std::uint32_t canvas_width = 0, canvas_height = 0;
    float ratio = 0.0f;
    std::array<float, 6> transform{};
    loopkin::PhysicalSize inner;
    // Starts true so the later EXPECT_FALSE passes only if present actually recorded the window's
    // state.
    bool fullscreen = true;
    // Stays zero unless a 1280 by 704 screenshot was read, so a wrong size fails the comparison
    // with the clear colour.
    std::array<int, 4> pixel{};
    bool presented = false;
};

// Runs the shell with the game's window for one frame: the canvas starts at
// the requested size before any resize event, and a cleared frame reads back.
struct OneFrame {
    Seen* seen;

    void update(float) {}
    void render(vellum::GlCanvas& canvas) {
        // Only the first frame is recorded; later frames return early so they cannot overwrite it.
        if (seen->presented) return;
        seen->canvas_width = canvas.width();
        seen->canvas_height = canvas.height();
        seen->ratio = canvas.device_px_ratio();
        const auto& t = canvas.transform();
        seen->transform = {t.a, t.b, t.c, t.d, t.e, t.f};
        canvas.clear_rect(0, 0, 1280, 704, vellum::color::Color::rgb(12, 10, 20));
    }
    void present(vellum::GlCanvas& canvas, loopkin::WindowData& window) {
        if (seen->presented) return;
        seen->inner = window.inner_size();
        seen->fullscreen = window.is_fullscreen();
        (void)canvas.flush();
        if (auto shot = canvas.screenshot(); shot && shot->width == 1280 && shot->height == 704) {
            // Four bytes per pixel at row 700, column 1270: (700 * 1280 + 1270) * 4 = 3589080,
            // near the bottom-right corner.
            const std::uint8_t* p = shot->pixels.data() + (700 * 1280 + 1270) * 4;
            seen->pixel = {p[0], p[1], p[2], p[3]};
        }
        (void)window.swap_buffers();
        seen->presented = true;
    }
    void input(loopkin::WindowId, const loopkin::WindowEvent& event, loopkin::ActiveEventLoop& active,
               loopkin::UserEvent&, loopkin::Windows<vellum::GlCanvas>&) {
        // Exits only after a frame was presented, so at least one full frame runs before the loop
        // ends.
        if (seen->presented && std::holds_alternative<loopkin::RedrawRequested>(event)) active.exit();
    }
};

TEST(GameWindow, OpensAt1280By704AndShowsAFrameThroughTheShell) {
    loopkin_dev::pin_video_driver();
    auto loop = loopkin::EventLoop::create();
    if (!loop) GTEST_SKIP() << "no video driver here: " << loop.error().message();
    Seen result;
    const auto end = loopkin::run(OneFrame{&result}, std::move(*loop), 60, zorv::window::create_windows);
    if (end == loopkin::RunEnd::NoWindow) GTEST_SKIP() << "no OpenGL window here (see standard error)";
    ASSERT_TRUE(result.presented);
    EXPECT_EQ(result.canvas_width, 1280u);
    EXPECT_EQ(result.canvas_height, 704u);
    EXPECT_EQ(result.ratio, 1.0f);
    EXPECT_EQ(result.transform, (std::array{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(result.inner, (loopkin::PhysicalSize{1280, 704}));
    EXPECT_FALSE(result.fullscreen);
    EXPECT_EQ(result.pixel, (std::array{12, 10, 20, 255}));
}

}  // namespace
