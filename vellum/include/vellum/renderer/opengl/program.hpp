#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "vellum/error.hpp"
#include "vellum/renderer/opengl/gl.hpp"

namespace vellum::renderer::opengl::program {

// Work a program may leave out where it cannot change a pixel: the discard
// of fragments below the stroke threshold, when no fragment can fall below
// it (without a discard the software renderer tests the stencil before
// shading), and the scissor mask, when there is no scissor (the mask is
// then exactly 1). The program without shortcuts is the one every draw can
// use. A plain-colour program (which has both shortcuts) takes the colour
// and the stroke multiplier from its vertices instead of its uniforms.
struct Shortcuts {
    bool no_discard = false;
    bool no_scissor = false;
    bool plain_colour = false;
    // A gradient whose fraction is an affine function of the position over
    // the whole draw takes it from its vertices instead of working it out
    // from the paint matrix at every fragment.
    bool straight_fraction = false;

    static constexpr std::size_t COUNT = 16;
    std::size_t index() const {
        return (no_discard ? 1u : 0u) + (no_scissor ? 2u : 0u) + (plain_colour ? 4u : 0u) +
               (straight_fraction ? 8u : 0u);
    }
    friend bool operator==(const Shortcuts&, const Shortcuts&) = default;
};

// The sources of one program variant: (vertex, fragment).
std::pair<std::string, std::string> sources(bool antialias, std::uint8_t shader_type, bool glyph_texture,
                                            Shortcuts shortcuts = {});

// A compiled shader object; deleted when dropped.
class Shader {
public:
    static std::expected<Shader, error::ErrorKind> create(std::shared_ptr<const Gl> gl, std::string_view source,
                                                          GLenum kind);
    Shader(Shader&& o) noexcept : gl_(std::move(o.gl_)), id_(o.id_) { o.id_ = 0; }
    Shader& operator=(Shader&&) = delete;
    ~Shader();
    GLuint id() const { return id_; }

private:
    Shader(std::shared_ptr<const Gl> gl, GLuint id) : gl_(std::move(gl)), id_(id) {}
    std::shared_ptr<const Gl> gl_;
    GLuint id_ = 0;
};

// A linked program object; deleted when dropped.
class Program {
public:
    Program(std::shared_ptr<const Gl> gl, GLuint id) : gl_(std::move(gl)), id_(id) {}
    Program(Program&& o) noexcept : gl_(std::move(o.gl_)), id_(o.id_) { o.id_ = 0; }
    Program& operator=(Program&&) = delete;
    ~Program();
    GLuint id() const { return id_; }

private:
    std::shared_ptr<const Gl> gl_;
    GLuint id_ = 0;
};

// One canvas program with its uniform locations.
class MainProgram {
public:
    static std::expected<MainProgram, error::ErrorKind> create(std::shared_ptr<const Gl> gl, bool antialias,
                                                               std::uint8_t shader_type, bool glyph_texture,
                                                               Shortcuts shortcuts = {});

    void bind() const { gl_->UseProgram(program_.id()); }
    void unbind() const { gl_->UseProgram(0); }
    void set_tex(GLint unit) const {
        if (loc_tex_) gl_->Uniform1i(*loc_tex_, unit);
    }
    void set_glyphtex(GLint unit) const {
        if (loc_glyphtex_) gl_->Uniform1i(*loc_glyphtex_, unit);
    }
    void set_view(float width, float height) const {
        const float v[2] = {width, height};
        gl_->Uniform2fv(loc_view_size_, 1, v);
    }
    void set_config(const std::array<float, 56>& values) const {
        if (loc_frag_) gl_->Uniform4fv(*loc_frag_, 14, values.data());
    }
    GLuint id() const { return program_.id(); }

private:
    MainProgram(std::optional<GLint> tex, std::optional<GLint> glyphtex, std::optional<GLint> frag,
                std::shared_ptr<const Gl> gl, Program program, GLint view_size)
        : loc_tex_(tex), loc_glyphtex_(glyphtex), loc_frag_(frag), gl_(std::move(gl)),
          program_(std::move(program)), loc_view_size_(view_size) {}

    std::optional<GLint> loc_tex_;
    std::optional<GLint> loc_glyphtex_;
    std::optional<GLint> loc_frag_;
    std::shared_ptr<const Gl> gl_;
    Program program_;
    GLint loc_view_size_;
};

}  // namespace vellum::renderer::opengl::program
