/*
 * Builds an offscreen render target around an existing 2D texture and turns framebuffer status
 * codes into readable messages. create makes a framebuffer with the texture as colour attachment 0
 * and a stencil renderbuffer of the texture's size. It tries stencil-only storage first and packed
 * depth-stencil second, then hands both names to a Framebuffer that shares the Gl table; release
 * deletes them. When neither layout is complete, status_text supplies the text carried by the
 * returned error.
 */
#include "vellum/renderer/opengl/framebuffer.hpp"

#include "scalars/convert.hpp"

namespace vellum::renderer::opengl::framebuffer {

// The raw code comes first in decimal, then a phrase. Codes not listed, GL_FRAMEBUFFER_COMPLETE
// among them, get the generic text.
std::string status_text(GLenum status) {
    std::string out = "(";
    out += std::to_string(status);
    switch (status) {
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: out += ") Framebuffer incomplete attachment"; break;
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: out += ") Framebuffer incomplete missing attachment"; break;
        case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: out += ") Framebuffer incomplete multisample"; break;
        case GL_FRAMEBUFFER_UNSUPPORTED: out += ") Framebuffer unsupported"; break;
        default: out += ") Framebuffer not complete!"; break;
    }
    return out;
}

std::expected<Framebuffer, error::ErrorKind> Framebuffer::create(std::shared_ptr<const Gl> gl,
                                                                  const gl_texture::GlTexture& texture) {
    const Gl& g = *gl;
    GLuint fbo = 0;
    g.GenFramebuffers(1, &fbo);
    // Nothing is bound yet, so a name of zero needs no cleanup beyond the error.
    if (fbo == 0) return std::unexpected(error::ErrorKind::general("cannot create a framebuffer"));
    g.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id, 0);

    GLuint rbo = 0;
    g.GenRenderbuffers(1, &rbo);
    if (rbo == 0) {
        // The framebuffer is already bound, so it is unbound before deletion. This leaves binding
        // 0 as every other exit of create does.
        g.BindFramebuffer(GL_FRAMEBUFFER, 0);
        g.DeleteFramebuffers(1, &fbo);
        return std::unexpected(error::ErrorKind::general("cannot create a renderbuffer"));
    }
    // Sizes saturate instead of wrapping, so a width beyond GLsizei's range becomes the largest
    // GLsizei rather than a negative one.
    const GLsizei w = scalars::saturate_int<GLsizei>(texture.info.width);
    const GLsizei h = scalars::saturate_int<GLsizei>(texture.info.height);
    g.BindRenderbuffer(GL_RENDERBUFFER, rbo);
    g.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, w, h);
    g.BindRenderbuffer(GL_RENDERBUFFER, 0);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbo);
    GLenum status = g.CheckFramebufferStatus(GL_FRAMEBUFFER);

    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers only accept stencil packed together with depth.
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        g.BindRenderbuffer(GL_RENDERBUFFER, rbo);
        g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        g.BindRenderbuffer(GL_RENDERBUFFER, 0);
        // The one renderbuffer is attached at both the depth and the stencil points, since its
        // packed storage serves both.
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbo);
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbo);
        status = g.CheckFramebufferStatus(GL_FRAMEBUFFER);
    }

    // Framebuffer 0 is rebound before the result is checked, so callers find the default
    // framebuffer bound whether creation succeeded or not.
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        g.DeleteFramebuffers(1, &fbo);
        g.DeleteRenderbuffers(1, &rbo);
        return std::unexpected(error::ErrorKind{error::ErrorKind::Kind::RenderTargetError, status_text(status)});
    }
    return Framebuffer(std::move(gl), fbo, rbo);
}

void Framebuffer::release() {
    // Without a Gl table nothing can be deleted. Names are zeroed afterwards, so a second call
    // deletes nothing.
    if (!gl_) return;
    if (fbo_ != 0) gl_->DeleteFramebuffers(1, &fbo_);
    if (rbo_ != 0) gl_->DeleteRenderbuffers(1, &rbo_);
    fbo_ = 0;
    rbo_ = 0;
}

}  // namespace vellum::renderer::opengl::framebuffer
