/*
 * Maps image formats to GL texture formats and manages a 2D texture's life: creation with empty
 * storage and sampling parameters taken from the image flags, uploads of pixel rectangles, and
 * deletion. Both create and update set byte unpack alignment, and on desktop GL the row length,
 * only for their own calls. Afterwards they restore alignment 4 and row length 0 and unbind the
 * texture, so other GL code sees default unpack state and texture 0 bound. The is_opengles flag
 * selects the OpenGL ES paths, which set no row length and store grey images as luminance.
 */
#include "vellum/renderer/opengl/gl_texture.hpp"

#include <vector>

#include "scalars/convert.hpp"
#include "vellum/renderer.hpp"

namespace vellum::renderer::opengl::gl_texture {

// Returns the internal format and the pixel format, which are equal in every case. A value outside
// the enumeration falls back to RGBA.
GlFormats formats_of(image::ImageFormat format, bool is_opengles) {
    switch (format) {
        case image::ImageFormat::Rgb8: return {GL_RGB, GL_RGB};
        case image::ImageFormat::Rgba8: return {GL_RGBA, GL_RGBA};
        case image::ImageFormat::Gray8:
            return is_opengles ? GlFormats{GL_LUMINANCE, GL_LUMINANCE} : GlFormats{GL_R8, GL_RED};
    }
    return {GL_RGBA, GL_RGBA};
}

std::expected<GlTexture, error::ErrorKind> GlTexture::create(const Gl& gl, const image::ImageInfo& info,
                                                              bool is_opengles) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    if (name == 0) return std::unexpected(error::ErrorKind::general("cannot create a texture"));
    gl.BindTexture(GL_TEXTURE_2D, name);
    // Alignment 1 lets rows of any byte length be read without padding, such as a 3-pixel Rgb8 row
    // of 9 bytes.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!is_opengles) {
        // A row length equal to the width describes tightly packed rows.
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, scalars::saturate_int<GLint>(info.width));
        gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }
    const GlFormats f = formats_of(info.format, is_opengles);
    // A null data pointer only reserves storage; the pixels arrive later through update.
    gl.TexImage2D(GL_TEXTURE_2D, 0, f.internal_format, scalars::saturate_int<GLsizei>(info.width),
                  scalars::saturate_int<GLsizei>(info.height), 0, f.format, GL_UNSIGNED_BYTE, nullptr);

    const bool nearest = info.flags.contains(image::ImageFlags::NEAREST);
    const bool mipmaps = info.flags.contains(image::ImageFlags::GENERATE_MIPMAPS);
    // NEAREST and GENERATE_MIPMAPS together pick one of four minification filters. Magnification
    // never uses mipmaps, so it takes only the nearest-or-linear choice.
    const GLint min_filter = nearest ? (mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                                     : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                     info.flags.contains(image::ImageFlags::REPEAT_X) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                     info.flags.contains(image::ImageFlags::REPEAT_Y) ? GL_REPEAT : GL_CLAMP_TO_EDGE);

    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (!is_opengles) {
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }
    // The chain is generated here from the still-undefined level 0, so it exists from the start.
    // update regenerates it after each upload.
    if (mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    return GlTexture{info, name, true};
}

std::expected<void, error::ErrorKind> GlTexture::update(const Gl& gl, const image::ImageSource& source,
                                                        std::size_t x, std::size_t y, bool is_opengles) const {
    // Bounds and format checks run before any GL call, and a failing check returns its error
    // unchanged.
    if (auto ok = check_update(info, source, x, y); !ok) return ok;

    // Desktop GL reads strided rows itself; OpenGL ES 2.0 has no row length,
    // so strided sources are repacked there.
    const std::size_t bpp = image::bytes_per_pixel(source.format);
    const std::uint8_t* pixels = source.data.data();
    std::vector<std::uint8_t> packed;
    GLint row_length = scalars::saturate_int<GLint>(source.width);
    if (!source.is_packed()) {
        if (is_opengles) {
            // Stride counts pixels. For width 3, stride 5 and 4 bytes per pixel, row r is read
            // from byte 20r and its 12 bytes are written at byte 12r, dropping 8 padding bytes per
            // row.
            packed.resize(source.width * source.height * bpp);
            for (std::size_t row = 0; row < source.height; ++row) {
                const std::uint8_t* from = source.data.data() + row * source.stride * bpp;
                std::copy(from, from + source.width * bpp, packed.data() + row * source.width * bpp);
            }
            pixels = packed.data();
        } else {
            // Desktop GL skips the padding itself once the stride is given as the row length, so
            // no copy is made.
            row_length = scalars::saturate_int<GLint>(source.stride);
        }
    }

    gl.BindTexture(GL_TEXTURE_2D, id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!is_opengles) gl.PixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    const GlFormats f = formats_of(info.format, is_opengles);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, scalars::saturate_int<GLint>(x), scalars::saturate_int<GLint>(y),
                     scalars::saturate_int<GLsizei>(source.width), scalars::saturate_int<GLsizei>(source.height),
                     f.format, GL_UNSIGNED_BYTE, pixels);
    // The whole mip chain is rebuilt, even when only a small rectangle changed.
    if (info.flags.contains(image::ImageFlags::GENERATE_MIPMAPS)) gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (!is_opengles) gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    return {};
}

void GlTexture::destroy(const Gl& gl) const {
    // Textures this object does not own, and the zero name, are left alone.
    if (owned && id != 0) gl.DeleteTextures(1, &id);
}

}  // namespace vellum::renderer::opengl::gl_texture
