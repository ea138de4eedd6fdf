#pragma once

#include <expected>

#include "vellum/error.hpp"
#include "vellum/image.hpp"
#include "vellum/renderer/opengl/gl.hpp"

namespace vellum::renderer::opengl::gl_texture {

// The texture behind one image of the image store. It is a plain value: the
// renderer deletes it (when `owned`) as the image leaves the store.
struct GlTexture {
    image::ImageInfo info;
    GLuint id = 0;
    bool owned = true;

    // Creates the texture with undefined contents, filters and wrapping from
    // the image's flags. A texture name that cannot be had is an error.
    static std::expected<GlTexture, error::ErrorKind> create(const Gl& gl, const image::ImageInfo& info,
                                                              bool is_opengles);

    // Uploads `source` at (x, y). Refuses regions outside the texture, a
    // different pixel kind and a source shorter than its rows; honours the
    // source's stride.
    std::expected<void, error::ErrorKind> update(const Gl& gl, const image::ImageSource& source, std::size_t x,
                                                 std::size_t y, bool is_opengles) const;

    void destroy(const Gl& gl) const;
};

// (internal format, format for creation and updates) of an image format.
struct GlFormats {
    GLint internal_format;
    GLenum format;
};
GlFormats formats_of(image::ImageFormat format, bool is_opengles);

}  // namespace vellum::renderer::opengl::gl_texture
