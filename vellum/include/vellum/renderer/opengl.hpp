#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>

#include "vellum/error.hpp"
#include "vellum/image.hpp"
#include "vellum/renderer.hpp"
#include "vellum/renderer/opengl/gl.hpp"
#include "vellum/renderer/opengl/gl_texture.hpp"

namespace vellum::renderer::opengl {

// The canvas's OpenGL ES 2.0-level back end: turns each frame into a draw
// list (see draw_list.hpp), uploads its vertices and indices into buffers
// kept from frame to frame and runs it with the canvas's shader programs,
// into the screen or into images. Every call needs the context current.
class OpenGl {
public:
    using Image = gl_texture::GlTexture;

    // Loads the entry points through `loader` and reads GL_VERSION; a version
    // that cannot be read (no current context) is a GeneralError.
    static std::expected<OpenGl, error::ErrorKind> new_from_function_cstr(const Loader& loader);
    // Builds over an already loaded function table.
    static std::expected<OpenGl, error::ErrorKind> new_from_context(std::shared_ptr<const Gl> gl, bool is_opengles);

    OpenGl(OpenGl&&) noexcept;
    OpenGl& operator=(OpenGl&&) noexcept;
    ~OpenGl();

    // The renderer interface of the canvas.
    void set_size(std::uint32_t width, std::uint32_t height, float dpi);
    std::expected<Image, error::ErrorKind> alloc_image(const image::ImageInfo& info);
    std::expected<void, error::ErrorKind> update_image(Image& texture, const image::ImageSource& source,
                                                       std::size_t x, std::size_t y);
    void delete_image(Image&& texture, image::ImageId id);
    std::expected<void, error::ErrorKind> render_surfaceless(image::ImageStore<Image>& images, const Frame& frame);
    std::expected<void, error::ErrorKind> prepare_target(image::ImageStore<Image>& images, image::ImageId id);
    std::expected<image::Rgba8Image, error::ErrorKind> screenshot();

    // A framebuffer made elsewhere that stands for the screen (the renderer
    // takes it over and deletes it); none for the window's own.
    void set_screen_target(std::optional<GLuint> framebuffer);

    bool is_opengles() const;
    // Reads and reports GL errors after each step (to standard error).
    void set_debug(bool debug);
    const Gl& gl() const;

private:
    struct Impl;
    explicit OpenGl(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Whether a GL_VERSION string names OpenGL ES 2.x.
bool is_opengles_2(const char* version);

static_assert(Renderer<OpenGl>);

}  // namespace vellum::renderer::opengl
