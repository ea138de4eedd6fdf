#pragma once

#include <expected>
#include <memory>
#include <string>

#include "vellum/error.hpp"
#include "vellum/renderer/opengl/gl.hpp"
#include "vellum/renderer/opengl/gl_texture.hpp"

namespace vellum::renderer::opengl::framebuffer {

// What makes an image a render target: a framebuffer with the image's texture
// as colour and a stencil renderbuffer. Deletes both when dropped.
class Framebuffer {
public:
    // Attaches the texture and a stencil-only renderbuffer; when that is
    // incomplete, tries a packed depth-stencil renderbuffer before giving up
    // with RenderTargetError. Leaves framebuffer 0 bound either way.
    static std::expected<Framebuffer, error::ErrorKind> create(std::shared_ptr<const Gl> gl,
                                                                const gl_texture::GlTexture& texture);

    Framebuffer(Framebuffer&& other) noexcept
        : gl_(std::move(other.gl_)), fbo_(other.fbo_), rbo_(other.rbo_) {
        other.fbo_ = 0;
        other.rbo_ = 0;
    }
    Framebuffer& operator=(Framebuffer&& other) noexcept {
        if (this != &other) {
            release();
            gl_ = std::move(other.gl_);
            fbo_ = other.fbo_;
            rbo_ = other.rbo_;
            other.fbo_ = 0;
            other.rbo_ = 0;
        }
        return *this;
    }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer() { release(); }

    void bind() const { gl_->BindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    void unbind() const { gl_->BindFramebuffer(GL_FRAMEBUFFER, 0); }
    GLuint fbo() const { return fbo_; }
    GLuint renderbuffer() const { return rbo_; }

private:
    Framebuffer(std::shared_ptr<const Gl> gl, GLuint fbo, GLuint rbo) : gl_(std::move(gl)), fbo_(fbo), rbo_(rbo) {}
    void release();

    std::shared_ptr<const Gl> gl_;
    GLuint fbo_ = 0;
    GLuint rbo_ = 0;
};

// "(36061) Framebuffer unsupported" and its kin.
std::string status_text(GLenum status);

}  // namespace vellum::renderer::opengl::framebuffer
