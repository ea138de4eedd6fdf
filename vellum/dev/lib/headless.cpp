/*
 * Opens a hidden SDL window with an OpenGL or OpenGL ES 2.0 context, turns it into offscreen
 * canvases and saves what they draw as PNG files. open builds the window and context. shared opens
 * one context on first use, keeps it for the rest of the process and makes it current on every
 * call. canvas makes a renderer through loader, gives it a framebuffer of the requested size as
 * its screen and wraps it in a GlCanvas. capture flushes a canvas and takes its screenshot,
 * optionally saving it through write_png, which encodes in memory and only then replaces the file.
 */
#include "vellum_dev/headless.hpp"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scalars/file.hpp"

namespace vellum_dev {

std::expected<std::unique_ptr<HeadlessGl>, std::string> HeadlessGl::open(Options options) {
    // A person may pick another driver; tests and tools default to no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Ctrl-C ends a tool at once instead of becoming a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::unexpected(std::string("SDL video: ") + SDL_GetError());
    // SDL keeps GL attributes between calls, so this stops an earlier ES request from carrying
    // into a later desktop open.
    SDL_GL_ResetAttributes();
    if (options.opengl_es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // The window only carries the context and is never shown; drawing goes to framebuffers made by
    // canvas, so its 16 × 16 size does not limit them.
    SDL_Window* window = SDL_CreateWindow("vellum", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        std::string message = std::string("window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::unexpected(message);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        std::string message = std::string("OpenGL context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::unexpected(message);
    }
    SDL_GL_MakeCurrent(window, context);
    auto out = std::unique_ptr<HeadlessGl>(new HeadlessGl());
    out->window_ = window;
    out->context_ = context;
    return out;
}

// The first open's result is kept. On success the context is released from its owner and lives
// until the process ends; on failure every later call returns the same message without retrying.
// Each call makes the context current again, since other code may have switched contexts in
// between.
std::expected<HeadlessGl*, std::string> HeadlessGl::shared() {
    static HeadlessGl* instance = nullptr;
    static std::string failure;
    if (instance == nullptr && failure.empty()) {
        auto opened = open();
        if (opened) {
            instance = opened->release();
        } else {
            failure = opened.error();
        }
    }
    if (instance == nullptr) return std::unexpected(failure);
    instance->make_current();
    return instance;
}

void HeadlessGl::make_current() const {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

// Releases in the reverse order of open: unbind the context, delete it, destroy the window, then
// drop the video subsystem.
HeadlessGl::~HeadlessGl() {
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

vellum::renderer::opengl::Loader HeadlessGl::loader() const {
    return [](const char* name) { return SDL_GL_GetProcAddress(name); };
}

// Looks glGetString up itself rather than through a renderer; gives an empty string when either
// the lookup or the call yields null.
std::string HeadlessGl::version() const {
    using GetString = const GLubyte* (*)(GLenum);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* v = get ? get(GL_VERSION) : nullptr;
    return v ? reinterpret_cast<const char*>(v) : "";
}

// Each call builds a fresh renderer and a fresh texture, renderbuffer and framebuffer of width ×
// height.
std::expected<vellum::GlCanvas, std::string> HeadlessGl::canvas(std::uint32_t width, std::uint32_t height) const {
    auto renderer = vellum::renderer::opengl::OpenGl::new_from_function_cstr(loader());
    if (!renderer) return std::unexpected("renderer: " + renderer.error().diagnostic());
    const auto& gl = renderer->gl();

    // The stand-in for the window: a texture for colour, a packed
    // depth-stencil renderbuffer for the stencil. They live as long as the
    // context; the renderer deletes the framebuffer itself.
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, nullptr);
    // GL's default minification filter expects mipmaps, which this texture lacks; nearest
    // filtering keeps it complete if it is ever sampled.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    GLuint stencil = 0;
    gl.GenRenderbuffers(1, &stencil);
    gl.BindRenderbuffer(GL_RENDERBUFFER, stencil);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                           static_cast<GLsizei>(height));
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    GLuint fbo = 0;
    gl.GenFramebuffers(1, &fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // One packed renderbuffer serves both attachment points, attached twice since OpenGL ES 2.0
    // has no combined depth-stencil attachment point.
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        return std::unexpected("offscreen framebuffer incomplete: " + std::to_string(status));
    }
    renderer->set_screen_target(fbo);

    auto canvas = vellum::GlCanvas::create(std::move(*renderer));
    if (!canvas) return std::unexpected("canvas: " + canvas.error().diagnostic());
    canvas->set_size(width, height, 1.0f);
    return std::move(*canvas);
}

namespace {

// libpng's write callback: the io pointer is the std::string passed to png_set_write_fn, and each
// chunk is appended in order.
void append_to(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

// The picture as the bytes of a PNG file; false when libpng fails.
bool encode_png(const vellum::image::Rgba8Image& image, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Row pointers into the tightly packed pixels, four bytes per pixel: for width 320, row y
    // starts at byte y × 1280. The const_cast suits libpng's non-const row type.
    std::vector<png_bytep> rows(image.height);
    for (std::size_t y = 0; y < image.height; ++y) {
        rows[y] = const_cast<png_bytep>(image.pixels.data() + y * image.width * 4);
    }
    // libpng jumps back here on an error; the row vector is built before this point so no C++
    // object made after setjmp is skipped by the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append_to, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// Missing parent directories are created first; an error there is ignored and shows up as a failed
// write.
std::expected<void, std::string> write_png(const std::string& path, const vellum::image::Rgba8Image& image) {
    const std::filesystem::path p(path);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::string bytes;
    if (!encode_png(image, bytes)) return std::unexpected("libpng failed writing " + path);
    // Under its name only once whole, so a stopped capture leaves no broken
    // picture.
    auto written = scalars::file::replace(p, bytes, scalars::file::Durability::Written);
    if (!written) return std::unexpected("cannot write " + written.error().message());
    return {};
}

std::expected<vellum::image::Rgba8Image, std::string> capture(vellum::GlCanvas& canvas,
                                                               const std::string& png_path) {
    // The flush must come first so the screenshot holds this frame's drawing; an empty path skips
    // the file but still returns the pixels.
    if (auto flushed = canvas.flush(); !flushed) return std::unexpected(flushed.error().diagnostic());
    auto shot = canvas.screenshot();
    if (!shot) return std::unexpected(shot.error().diagnostic());
    if (!png_path.empty()) {
        if (auto written = write_png(png_path, *shot); !written) return std::unexpected(written.error());
    }
    return std::move(*shot);
}

}  // namespace vellum_dev
