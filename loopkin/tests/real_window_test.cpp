/*
 * Runs the shell against a real SDL window with an OpenGL context, drawing through a vellum
 * GlCanvas and reading the pixels back. The create callback builds the window and canvas inside
 * the loop and records in Made why either one failed. FrameApp writes every call and sampled pixel
 * into a FrameLog kept outside the shell. After run returns, the test skips when no OpenGL window
 * could be made, and otherwise checks the call order, the frame count and the two sampled colours.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "loopkin_dev/gl_driver.hpp"
#include "loopkin/shell.hpp"
#include "vellum/gl_canvas.hpp"

// A real window through the platform: under SDL's offscreen driver in the
// normal test run, and on an X server when run under xvfb-run.
namespace {

using namespace loopkin;

// Window and canvas size in pixels; the canvas is set to the same size at scale 1, so screenshot
// pixels match window pixels one to one.
constexpr std::uint32_t WIDTH = 96;
constexpr std::uint32_t HEIGHT = 64;

// What the application saw; it lives outside the shell, which owns the
// application itself.
struct FrameLog {
    std::vector<std::string> calls;
    int updates = 0;
    int presents = 0;
    // RGBA values of one pixel outside the square and one inside it, copied from the most recent
    // screenshot.
    std::array<int, 4> background{};
    std::array<int, 4> square{};
    // Stays empty unless a flush, screenshot or swap fails; the last failure seen overwrites
    // earlier ones.
    std::string failure;
};

// Draws a blue frame with an orange square in the top-left quarter, reads it
// back after the flush, and ends after three presented frames.
struct FrameApp {
    FrameLog* log;

    void update(float) { ++log->updates; }
    void render(vellum::GlCanvas& canvas) {
        log->calls.push_back("render");
        canvas.clear_rect(0, 0, WIDTH, HEIGHT, vellum::color::Color::rgb(30, 90, 200));
        vellum::path::Path square;
        square.rect(0, 0, WIDTH / 2.0f, HEIGHT / 2.0f);
        canvas.fill_path(square, vellum::paint::Paint::color(vellum::color::Color::rgb(250, 140, 20)));
    }
    void present(vellum::GlCanvas& canvas, WindowData& window) {
        log->calls.push_back("present");
        ++log->presents;
        if (!canvas.flush()) log->failure = "flush failed";
        auto shot = canvas.screenshot();
        if (!shot || shot->width != WIDTH || shot->height != HEIGHT) {
            log->failure = "no screenshot of the window's size";
        } else {
            auto at = [&](std::size_t x, std::size_t y) {
                // Pixels are four bytes each, laid out row after row, so (x, y) starts at (y *
                // width + x) * 4. The background sample at (72, 48) starts at byte (48 * 96 + 72)
                // * 4 = 18720.
                const std::uint8_t* p = shot->pixels.data() + (y * shot->width + x) * 4;
                return std::array<int, 4>{p[0], p[1], p[2], p[3]};
            };
            // Samples the centre of the bottom-right quarter, outside the square, and the centre
            // of the top-left quarter, inside it; both points are far from the square's edge.
            log->background = at(WIDTH * 3 / 4, HEIGHT * 3 / 4);
            log->square = at(WIDTH / 4, HEIGHT / 4);
        }
        // A failed swap is recorded with its message rather than stopping the app, so the test can
        // report it after run.
        if (auto swapped = window.swap_buffers(); !swapped) log->failure = "swap: " + swapped.error().message();
    }
    void input(WindowId, const WindowEvent& event, ActiveEventLoop& active, UserEvent&, Windows<vellum::GlCanvas>&) {
        // The exit is asked for during the third redraw's input, once two presents have happened.
        // That redraw still renders and presents, which is why three presents are expected.
        if (std::holds_alternative<RedrawRequested>(event)) {
            log->calls.push_back("input redraw");
            if (log->presents >= 2) active.exit();
        }
    }
};

// Filled by the create callback while the loop runs, so that after run the test can tell whether
// to skip, fail or go on checking.
struct Made {
    std::optional<std::string> window_error;  // no OpenGL window on this machine
    std::optional<std::string> canvas_error;
    PhysicalSize inner;
};

TEST(RealWindow, DrawsFramesThroughTheCanvasAndReadsThemBack) {
    loopkin_dev::pin_video_driver();
    auto loop = EventLoop::create();
    if (!loop) GTEST_SKIP() << "no video driver here: " << loop.error().message();
    const std::string driver = loop->video_driver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // The loop must report the same driver that SDL_VIDEODRIVER names in the environment after
    // pin_video_driver.
    EXPECT_EQ(driver, asked) << "the test runs on the driver it was given";

    Made made;
    auto create = [&made](ActiveEventLoop& active) {
        Windows<vellum::GlCanvas> map;
        auto data = WindowData::new_opengl(active, {"loopkin test", WIDTH, HEIGHT});
        if (!data) {
            made.window_error = data.error().message();
            return map;
        }
        // The inner size is read here, before data is moved into the map.
        made.inner = data->inner_size();
        const WindowData& window = *data;
        auto gl = vellum::renderer::opengl::OpenGl::new_from_function_cstr(
            [&window](const char* name) { return window.get_proc_address(name); });
        if (!gl) {
            made.canvas_error = gl.error().diagnostic();
            return map;
        }
        auto canvas = vellum::GlCanvas::create(std::move(*gl));
        // Matches the canvas to the window's 96 × 64 at scale 1.0, the size the screenshot check
        // expects.
        canvas->set_size(WIDTH, HEIGHT, 1.0f);
        map.insert(std::move(*data), std::move(*canvas));
        return map;
    };

    FrameLog result;
    const RunEnd end = run(FrameApp{&result}, std::move(*loop), 60, create);
    // A machine without OpenGL windows counts as a skip, not a failure; a window that got no
    // canvas is a failure.
    if (made.window_error) GTEST_SKIP() << "no OpenGL window here: " << *made.window_error;
    ASSERT_FALSE(made.canvas_error) << *made.canvas_error;

    EXPECT_EQ(end, RunEnd::Exited);
    EXPECT_EQ(made.inner, (PhysicalSize{WIDTH, HEIGHT}));
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.presents, 3);
    // Updates are paced separately from frames, so only a lower bound is checked.
    EXPECT_GE(result.updates, 2);
    // Every redraw is handled by input first, then rendered and presented.
    ASSERT_GE(result.calls.size(), 9u);
    // Only the last nine calls are checked, three at a time, one step for each of the final three
    // frames.
    for (std::size_t i = result.calls.size() - 9; i < result.calls.size(); i += 3) {
        EXPECT_EQ(result.calls[i], "input redraw");
        EXPECT_EQ(result.calls[i + 1], "render");
        EXPECT_EQ(result.calls[i + 2], "present");
    }
    EXPECT_EQ(result.background, (std::array<int, 4>{30, 90, 200, 255}));
    EXPECT_EQ(result.square, (std::array<int, 4>{250, 140, 20, 255}));
}

}  // namespace
