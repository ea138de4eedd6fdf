#include "vellum/renderer/opengl.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <variant>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "vellum/renderer/opengl/framebuffer.hpp"
#include "vellum/renderer/opengl/program.hpp"

namespace vellum::renderer::opengl {
namespace {

using error::ErrorKind;
using framebuffer::Framebuffer;
using params::Params;
using params::ShaderType;
using program::MainProgram;

constexpr std::array<std::uint8_t, 6> GLYPH_TYPES = {0, 1, 3, 5, 8, 9};
constexpr std::array<std::uint8_t, 9> PLAIN_TYPES = {0, 1, 2, 3, 4, 5, 6, 8, 9};

GLenum blend_factor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    }
    return GL_ONE;
}

const char* error_name(GLenum code) {
    switch (code) {
        case GL_INVALID_ENUM: return "Invalid enum";
        case GL_INVALID_VALUE: return "Invalid value";
        case GL_INVALID_OPERATION: return "Invalid operation";
        case GL_OUT_OF_MEMORY: return "Out of memory";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "Invalid framebuffer operation";
        default: return "Unknown error";
    }
}

GLint to_glint(std::int64_t v) { return scalars::saturate_int<GLint>(v); }

}  // namespace

bool is_opengles_2(const char* version) {
    if (version == nullptr) return false;
    const std::size_t n = std::strlen(version);
    return n >= 12 && std::strncmp(version, "OpenGL ES 2.", 12) == 0;
}

struct OpenGl::Impl {
    std::shared_ptr<const Gl> gl;
    std::array<std::optional<MainProgram>, 10> glyph_programs;
    std::array<std::optional<MainProgram>, 10> plain_programs;
    std::map<image::ImageId, std::expected<Framebuffer, ErrorKind>> framebuffers;
    float view_w = 0.0f, view_h = 0.0f;
    float screen_w = 0.0f, screen_h = 0.0f;
    std::optional<GLuint> screen_target;
    RenderTarget current_render_target = RenderTarget::screen();
    // False while the current target is an image that cannot be drawn into:
    // its draws and clears are skipped instead of landing elsewhere.
    bool target_usable = true;
    std::optional<ErrorKind> target_error;  // why the current target is unusable
    std::optional<ErrorKind> frame_error;   // the first error of the running frame
    GLuint vertex_array = 0;
    GLuint vertex_buffer = 0;
    bool debug = false;
    bool antialias = true;
    bool is_opengles = false;
    bool use_glyph_programs = true;
    std::uint8_t current_shader_type = 0;

    ~Impl() {
        if (vertex_array != 0 && gl->DeleteVertexArrays) gl->DeleteVertexArrays(1, &vertex_array);
        if (vertex_buffer != 0) gl->DeleteBuffers(1, &vertex_buffer);
        for (auto& p : glyph_programs) p.reset();
        for (auto& p : plain_programs) p.reset();
        framebuffers.clear();
        if (screen_target) gl->DeleteFramebuffers(1, &*screen_target);
    }

    const MainProgram& main_program() const {
        const auto& set = use_glyph_programs ? glyph_programs : plain_programs;
        if (set[current_shader_type]) return *set[current_shader_type];
        if (set[0]) return *set[0];
        scalars::stop("internal error: entered unreachable code");
    }

    void check_error(const char* label) const {
        if (!debug) return;
        const GLenum code = gl->GetError();
        if (code == GL_NO_ERROR) return;
        std::fprintf(stderr, "(%u) Error on %s - %s\n", static_cast<unsigned>(code), label, error_name(code));
    }

    void note_error(const ErrorKind& e) {
        if (!frame_error) frame_error = e;
    }

    // Builds (once) and returns the framebuffer of an image in the store.
    std::expected<Framebuffer, ErrorKind>* framebuffer_of(image::ImageStore<gl_texture::GlTexture>& images,
                                                          image::ImageId id) {
        const auto* entry = images.get(id);
        if (entry == nullptr) return nullptr;
        auto it = framebuffers.find(id);
        if (it == framebuffers.end()) {
            it = framebuffers.emplace(id, Framebuffer::create(gl, entry->texture)).first;
        }
        return &it->second;
    }

    void bind_screen() {
        gl->BindFramebuffer(GL_FRAMEBUFFER, screen_target ? *screen_target : 0);
    }

    void set_target(image::ImageStore<gl_texture::GlTexture>& images, RenderTarget target) {
        current_render_target = target;
        if (target.image) {
            auto* fb = framebuffer_of(images, *target.image);
            if (fb == nullptr) {
                target_usable = false;
                target_error = ErrorKind::of(ErrorKind::Kind::ImageIdNotFound);
                note_error(*target_error);
                return;
            }
            if (!*fb) {
                target_usable = false;
                target_error = fb->error();
                note_error(*target_error);
                return;
            }
            (*fb)->bind();
            const auto& info = images.get(*target.image)->info;
            view_w = static_cast<float>(info.width);
            view_h = static_cast<float>(info.height);
            gl->Viewport(0, 0, scalars::saturate_int<GLsizei>(info.width), scalars::saturate_int<GLsizei>(info.height));
        } else {
            bind_screen();
            view_w = screen_w;
            view_h = screen_h;
            gl->Viewport(0, 0, scalars::saturate<GLsizei>(view_w), scalars::saturate<GLsizei>(view_h));
        }
        target_usable = true;
        target_error.reset();
    }

    // Binds the current target's framebuffer again (after building another).
    void rebind_current(image::ImageStore<gl_texture::GlTexture>& images) {
        if (current_render_target.image) {
            auto it = framebuffers.find(*current_render_target.image);
            if (images.get(*current_render_target.image) != nullptr && it != framebuffers.end() && it->second) {
                it->second->bind();
                return;
            }
        }
        bind_screen();
    }

    void set_view_uniform() const { main_program().set_view(view_w, view_h); }

    void bind_texture_of(image::ImageStore<gl_texture::GlTexture>& images, std::optional<image::ImageId> id) {
        GLuint name = 0;
        if (id) {
            if (const auto* entry = images.get(*id)) name = entry->texture.id;
        }
        gl->BindTexture(GL_TEXTURE_2D, name);
    }

    void set_uniforms(image::ImageStore<gl_texture::GlTexture>& images, const Params& p,
                      std::optional<image::ImageId> image, const GlyphTexture& glyph) {
        const bool want_glyph = p.glyphTextureType != 0;
        const std::uint8_t want_type = p.shaderType < 10 ? p.shaderType : 0;
        if (want_type != current_shader_type || want_glyph != use_glyph_programs) {
            gl->ActiveTexture(GL_TEXTURE0);
            gl->BindTexture(GL_TEXTURE_2D, 0);
            gl->ActiveTexture(GL_TEXTURE1);
            gl->BindTexture(GL_TEXTURE_2D, 0);
            gl->UseProgram(0);
            current_shader_type = want_type;
            use_glyph_programs = want_glyph;
            const MainProgram& prog = main_program();
            prog.bind();
            prog.set_tex(0);
            prog.set_glyphtex(1);
            prog.set_view(view_w, view_h);
        }
        main_program().set_config(params::UniformArray::from(p).values);
        check_error("set_uniforms uniforms");
        gl->ActiveTexture(GL_TEXTURE0);
        bind_texture_of(images, image);
        gl->ActiveTexture(GL_TEXTURE1);
        bind_texture_of(images, glyph.image());
        check_error("set_uniforms texture");
    }

    void draw(GLenum mode, const VertexRange& r) const {
        gl->DrawArrays(mode, scalars::saturate_int<GLint>(r.first), scalars::saturate_int<GLsizei>(r.count));
    }

    // The rectangle's corners arrive as target pixels; the scissor box is
    // computed in signed arithmetic and clamped at zero, so corners in the
    // wrong order or beyond the target never wrap around.
    void clear_rect(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1, const color::Color& c) {
        const std::int64_t H = scalars::saturate<std::int64_t>(view_h);
        const std::int64_t left = x0;
        const std::int64_t width = scalars::max<std::int64_t>(std::int64_t{x1} - std::int64_t{x0}, 0);
        const std::int64_t bottom = scalars::max<std::int64_t>(H - std::int64_t{y1}, 0);
        const std::int64_t top = scalars::max<std::int64_t>(H - std::int64_t{y0}, 0);
        const std::int64_t height = scalars::max<std::int64_t>(top - bottom, 0);
        gl->Enable(GL_SCISSOR_TEST);
        gl->Scissor(to_glint(left), to_glint(bottom), to_glint(width), to_glint(height));
        gl->ClearColor(c.r, c.g, c.b, c.a);
        gl->Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        gl->Disable(GL_SCISSOR_TEST);
    }

    void run(image::ImageStore<gl_texture::GlTexture>& images, const Frame& frame, const Command& cmd);
    void render_filtered_image(image::ImageStore<gl_texture::GlTexture>& images, const Command& cmd,
                               image::ImageId target, float sigma);
};

void OpenGl::Impl::run(image::ImageStore<gl_texture::GlTexture>& images, const Frame& frame, const Command& cmd) {
    gl->BlendFuncSeparate(blend_factor(cmd.composite_operation.src_rgb), blend_factor(cmd.composite_operation.dst_rgb),
                          blend_factor(cmd.composite_operation.src_alpha),
                          blend_factor(cmd.composite_operation.dst_alpha));
    const auto drawables = frame.drawables_of(cmd);
    using CT = CommandType;
    if (const auto* t = std::get_if<CT::SetRenderTarget>(&cmd.cmd_type.value)) {
        set_target(images, t->target);
        set_view_uniform();
        return;
    }
    if (const auto* f = std::get_if<CT::RenderFilteredImage>(&cmd.cmd_type.value)) {
        render_filtered_image(images, cmd, f->target, f->filter.gaussian_blur_sigma);
        return;
    }
    // Nothing else may draw while the target cannot be drawn into: it would
    // land on whatever framebuffer happens to be bound.
    if (!target_usable) return;

    if (const auto* c = std::get_if<CT::ClearRect>(&cmd.cmd_type.value)) {
        if (!cmd.triangles_verts || cmd.triangles_verts->count < 2) return;
        const Vertex& a = frame.verts[cmd.triangles_verts->first];
        const Vertex& b = frame.verts[cmd.triangles_verts->first + 1];
        clear_rect(scalars::saturate<std::uint32_t>(a.x), scalars::saturate<std::uint32_t>(a.y),
                   scalars::saturate<std::uint32_t>(b.x), scalars::saturate<std::uint32_t>(b.y), c->color);
    } else if (const auto* cf = std::get_if<CT::ConvexFill>(&cmd.cmd_type.value)) {
        set_uniforms(images, cf->params, cmd.image, cmd.glyph_texture);
        for (const Drawable& d : drawables) {
            if (d.fill_verts) draw(GL_TRIANGLES, *d.fill_verts);
            if (d.stroke_verts) draw(GL_TRIANGLE_STRIP, *d.stroke_verts);
        }
        check_error("convex_fill");
    } else if (const auto* cc = std::get_if<CT::ConcaveFill>(&cmd.cmd_type.value)) {
        gl->Enable(GL_STENCIL_TEST);
        gl->StencilMask(0xff);
        gl->StencilFunc(GL_ALWAYS, 0, 0xff);
        gl->ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        set_uniforms(images, cc->stencil_params, std::nullopt, GlyphTexture::none());
        gl->StencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, GL_INCR_WRAP);
        gl->StencilOpSeparate(GL_BACK, GL_KEEP, GL_KEEP, GL_DECR_WRAP);
        gl->Disable(GL_CULL_FACE);
        for (const Drawable& d : drawables) {
            if (d.fill_verts) draw(GL_TRIANGLES, *d.fill_verts);
        }
        gl->Enable(GL_CULL_FACE);
        gl->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        set_uniforms(images, cc->fill_params, cmd.image, cmd.glyph_texture);
        const GLuint mask = cmd.fill_rule == FillRule::NonZero ? 0xff : 0x1;
        if (antialias) {
            gl->StencilFunc(GL_EQUAL, 0, mask);
            gl->StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            for (const Drawable& d : drawables) {
                if (d.stroke_verts) draw(GL_TRIANGLE_STRIP, *d.stroke_verts);
            }
        }
        gl->StencilFunc(GL_NOTEQUAL, 0, mask);
        gl->StencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
        if (cmd.triangles_verts) draw(GL_TRIANGLE_STRIP, *cmd.triangles_verts);
        gl->Disable(GL_STENCIL_TEST);
        check_error("concave_fill");
    } else if (const auto* s = std::get_if<CT::Stroke>(&cmd.cmd_type.value)) {
        set_uniforms(images, s->params, cmd.image, cmd.glyph_texture);
        for (const Drawable& d : drawables) {
            if (d.stroke_verts) draw(GL_TRIANGLE_STRIP, *d.stroke_verts);
        }
        check_error("stroke");
    } else if (const auto* ss = std::get_if<CT::StencilStroke>(&cmd.cmd_type.value)) {
        gl->Enable(GL_STENCIL_TEST);
        gl->StencilMask(0xff);
        gl->StencilFunc(GL_EQUAL, 0, 0xff);
        gl->StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        set_uniforms(images, ss->params2, cmd.image, cmd.glyph_texture);
        for (const Drawable& d : drawables) {
            if (d.stroke_verts) draw(GL_TRIANGLE_STRIP, *d.stroke_verts);
        }
        set_uniforms(images, ss->params1, cmd.image, cmd.glyph_texture);
        gl->StencilFunc(GL_EQUAL, 0, 0xff);
        gl->StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        for (const Drawable& d : drawables) {
            if (d.stroke_verts) draw(GL_TRIANGLE_STRIP, *d.stroke_verts);
        }
        gl->ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl->StencilFunc(GL_ALWAYS, 0, 0xff);
        gl->StencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
        for (const Drawable& d : drawables) {
            if (d.stroke_verts) draw(GL_TRIANGLE_STRIP, *d.stroke_verts);
        }
        gl->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl->Disable(GL_STENCIL_TEST);
        check_error("stencil_stroke");
    } else if (const auto* tr = std::get_if<CT::Triangles>(&cmd.cmd_type.value)) {
        set_uniforms(images, tr->params, cmd.image, cmd.glyph_texture);
        if (cmd.triangles_verts) draw(GL_TRIANGLES, *cmd.triangles_verts);
        check_error("triangles");
    }
}

void OpenGl::Impl::render_filtered_image(image::ImageStore<gl_texture::GlTexture>& images, const Command& cmd,
                                         image::ImageId target, float sigma) {
    if (!cmd.image) return;
    const auto* source = images.get(*cmd.image);
    if (source == nullptr) return;
    const RenderTarget previous = current_render_target;
    const image::ImageInfo info = source->info;
    const float w = static_cast<float>(info.width);
    const float h = static_cast<float>(info.height);

    const paint::PaintFlavor flavor{
        paint::PaintFlavor::Image{*cmd.image, {0.0f, 0.0f}, {w, h}, 0.0f, color::Color::white()}};
    Params p = Params::make(&info, geometry::Transform2D::identity(), flavor, GlyphTextureType::None, Scissor{}, 0.0f,
                            0.0f, 0.0f);
    p.shaderType = static_cast<std::uint8_t>(ShaderType::FilterImage);
    const float e = std::exp(-0.5f / (sigma * sigma));
    p.imageBlurFilterCoeff = {1.0f / (2.5066283f * sigma), e, e * e};
    p.imageBlurFilterSigma = scalars::min(sigma, 8.0f);
    p.imageBlurFilterDirection = {1.0f, 0.0f};

    auto temp_texture = gl_texture::GlTexture::create(*gl, info, is_opengles);
    if (!temp_texture) {
        note_error(temp_texture.error());
        return;
    }
    const image::ImageId temp = images.insert(info, *temp_texture);
    const std::uint32_t iw = scalars::saturate_int<std::uint32_t>(info.width);
    const std::uint32_t ih = scalars::saturate_int<std::uint32_t>(info.height);

    auto pass = [&](image::ImageId into, image::ImageId from) {
        set_target(images, RenderTarget::of_image(into));
        set_view_uniform();
        if (!target_usable) return;
        clear_rect(0, 0, iw, ih, color::Color{});
        set_uniforms(images, p, from, GlyphTexture::none());
        if (cmd.triangles_verts) draw(GL_TRIANGLES, *cmd.triangles_verts);
    };
    pass(temp, *cmd.image);
    p.imageBlurFilterDirection = {0.0f, 1.0f};
    pass(target, temp);

    if (auto entry = images.take(temp)) {
        framebuffers.erase(temp);
        entry->texture.destroy(*gl);
    }
    set_target(images, previous);
    set_view_uniform();
}

OpenGl::OpenGl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenGl::OpenGl(OpenGl&&) noexcept = default;
OpenGl& OpenGl::operator=(OpenGl&&) noexcept = default;
OpenGl::~OpenGl() = default;

std::expected<OpenGl, ErrorKind> OpenGl::new_from_function_cstr(const Loader& loader) {
    auto gl = Gl::load(loader);
    if (!gl) return std::unexpected(std::move(gl.error()));
    const GLubyte* version = gl->GetString(GL_VERSION);
    if (version == nullptr) {
        return std::unexpected(ErrorKind::general(
            "Reading GL_VERSION failed. Make sure there is a valid GL context currently active."));
    }
    const bool es = is_opengles_2(reinterpret_cast<const char*>(version));
    return new_from_context(std::make_shared<const Gl>(std::move(*gl)), es);
}

std::expected<OpenGl, ErrorKind> OpenGl::new_from_context(std::shared_ptr<const Gl> gl, bool is_opengles) {
    auto impl = std::make_unique<Impl>();
    impl->gl = gl;
    impl->is_opengles = is_opengles;
    for (std::uint8_t type : GLYPH_TYPES) {
        auto prog = MainProgram::create(gl, true, type, true);
        if (!prog) return std::unexpected(std::move(prog.error()));
        impl->glyph_programs[type].emplace(std::move(*prog));
    }
    for (std::uint8_t type : PLAIN_TYPES) {
        auto prog = MainProgram::create(gl, true, type, false);
        if (!prog) return std::unexpected(std::move(prog.error()));
        impl->plain_programs[type].emplace(std::move(*prog));
    }
    if (gl->GenVertexArrays) gl->GenVertexArrays(1, &impl->vertex_array);
    gl->GenBuffers(1, &impl->vertex_buffer);
    return OpenGl(std::move(impl));
}

void OpenGl::set_size(std::uint32_t width, std::uint32_t height, float) {
    impl_->view_w = impl_->screen_w = static_cast<float>(width);
    impl_->view_h = impl_->screen_h = static_cast<float>(height);
    impl_->gl->Viewport(0, 0, scalars::saturate_int<GLsizei>(width), scalars::saturate_int<GLsizei>(height));
}

std::expected<OpenGl::Image, ErrorKind> OpenGl::alloc_image(const image::ImageInfo& info) {
    return gl_texture::GlTexture::create(*impl_->gl, info, impl_->is_opengles);
}

std::expected<void, ErrorKind> OpenGl::update_image(Image& texture, const image::ImageSource& source, std::size_t x,
                                                    std::size_t y) {
    return texture.update(*impl_->gl, source, x, y, impl_->is_opengles);
}

void OpenGl::delete_image(Image&& texture, image::ImageId id) {
    impl_->framebuffers.erase(id);
    texture.destroy(*impl_->gl);
}

std::expected<void, ErrorKind> OpenGl::prepare_target(image::ImageStore<Image>& images, image::ImageId id) {
    auto* fb = impl_->framebuffer_of(images, id);
    if (fb == nullptr) return std::unexpected(ErrorKind::of(ErrorKind::Kind::ImageIdNotFound));
    impl_->rebind_current(images);
    if (!*fb) return std::unexpected(fb->error());
    return {};
}

std::expected<void, ErrorKind> OpenGl::render_surfaceless(image::ImageStore<Image>& images, const Frame& frame) {
    Impl& s = *impl_;
    const Gl& gl = *s.gl;
    s.frame_error.reset();
    // A target left unusable by the previous frame stays so, and says so.
    if (!s.target_usable && s.target_error) s.note_error(*s.target_error);

    s.current_shader_type = 0;
    s.main_program().bind();

    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CCW);
    gl.Enable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.StencilMask(0xffffffff);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.StencilFunc(GL_ALWAYS, 0, 0xffffffff);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, 0);

    if (s.vertex_array != 0) gl.BindVertexArray(s.vertex_array);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.vertex_buffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.verts.size() * sizeof(Vertex)),
                  frame.verts.empty() ? nullptr : frame.verts.data(), GL_STREAM_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(2 * sizeof(float)));
    s.check_error("render prepare");

    for (const Command& cmd : frame.commands) s.run(images, frame, cmd);

    gl.DisableVertexAttribArray(0);
    gl.DisableVertexAttribArray(1);
    if (s.vertex_array != 0) gl.BindVertexArray(0);
    gl.Disable(GL_CULL_FACE);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    s.main_program().unbind();
    s.check_error("render done");

    if (s.frame_error) return std::unexpected(*s.frame_error);
    return {};
}

std::expected<image::Rgba8Image, ErrorKind> OpenGl::screenshot() {
    const std::size_t w = scalars::saturate<std::size_t>(impl_->view_w);
    const std::size_t h = scalars::saturate<std::size_t>(impl_->view_h);
    image::Rgba8Image out;
    out.width = w;
    out.height = h;
    if (w == 0 || h == 0) return out;
    std::vector<std::uint8_t> read(w * h * 4, 255);
    impl_->gl->PixelStorei(GL_PACK_ALIGNMENT, 4);
    impl_->gl->ReadPixels(0, 0, scalars::saturate_int<GLsizei>(w), scalars::saturate_int<GLsizei>(h), GL_RGBA,
                          GL_UNSIGNED_BYTE, read.data());
    out.pixels.resize(read.size());
    for (std::size_t row = 0; row < h; ++row) {
        std::memcpy(out.pixels.data() + row * w * 4, read.data() + (h - 1 - row) * w * 4, w * 4);
    }
    return out;
}

void OpenGl::set_screen_target(std::optional<GLuint> framebuffer) {
    if (impl_->screen_target) impl_->gl->DeleteFramebuffers(1, &*impl_->screen_target);
    impl_->screen_target = framebuffer;
}

bool OpenGl::is_opengles() const { return impl_->is_opengles; }
void OpenGl::set_debug(bool debug) { impl_->debug = debug; }
const Gl& OpenGl::gl() const { return *impl_->gl; }

}  // namespace vellum::renderer::opengl
