#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>

#include "vellum/gl_canvas.hpp"
#include "vellum/image.hpp"

namespace vellum_dev {

// An OpenGL context without a display: a hidden window of SDL's offscreen
// video driver (EGL on Mesa's software renderer) made current on this thread.
// Developer support for tests, the picture tool and the benchmarks.
class HeadlessGl {
public:
    struct Options {
        bool opengl_es = false;  // ask for an OpenGL ES 2.0 context
    };

    // Fails with SDL's message when no context can be had.
    static std::expected<std::unique_ptr<HeadlessGl>, std::string> open(Options options);
    static std::expected<std::unique_ptr<HeadlessGl>, std::string> open() { return open(Options{}); }
    // One desktop-GL context for the whole process, opened on first use and
    // kept until the process ends (tearing it down would unload the driver,
    // whose own allocations would then look like leaks).
    static std::expected<HeadlessGl*, std::string> shared();
    ~HeadlessGl();

    // Makes this context current on the calling thread.
    void make_current() const;

    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;

    // SDL_GL_GetProcAddress as the renderer's loader.
    vellum::renderer::opengl::Loader loader() const;
    // The GL_VERSION string of the context.
    std::string version() const;

    // A canvas of width × height drawing into an offscreen framebuffer that
    // stands for the screen (RGBA8 colour, 8-bit stencil).
    std::expected<vellum::GlCanvas, std::string> canvas(std::uint32_t width, std::uint32_t height) const;

private:
    HeadlessGl() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
};

// Writes RGBA8 pixels (top row first) as a PNG, creating the folder.
std::expected<void, std::string> write_png(const std::string& path, const vellum::image::Rgba8Image& image);

// Flushes the recorded frame and reads its pixels back; with a path, also
// writes them there as a PNG for a person to look at.
std::expected<vellum::image::Rgba8Image, std::string> capture(vellum::GlCanvas& canvas,
                                                               const std::string& png_path = {});

}  // namespace vellum_dev
