/*
 * Compiles the renderer's single GLSL program from embedded vertex and fragment sources. `sources`
 * puts a `#define` preamble for the chosen variant ahead of the sources, and `Shader::create`
 * compiles each stage. `MainProgram::create` then links the stages with fixed attribute slots and
 * looks up uniform locations. Each shader and program object holds a shared `Gl` so it can free
 * its GL name in its destructor, and early error returns release whatever was already created.
 */
#include "vellum/renderer/opengl/program.hpp"

#include <vector>

#include "embedded/vellum_main_frag.hpp"
#include "embedded/vellum_main_vert.hpp"

namespace vellum::renderer::opengl::program {
namespace {

// Sizes the buffer from the reported log length plus one zeroed byte, then builds the string from
// the count actually written, so a negative or zero count yields an empty string.
std::string shader_log(const Gl& gl, GLuint id) {
    GLint length = 0;
    gl.GetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    GLsizei written = 0;
    gl.GetShaderInfoLog(id, length, &written, buffer.data());
    return std::string(buffer.data(), static_cast<std::size_t>(written > 0 ? written : 0));
}

// Same approach as `shader_log`, but for a program object's link log.
std::string program_log(const Gl& gl, GLuint id) {
    GLint length = 0;
    gl.GetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    GLsizei written = 0;
    gl.GetProgramInfoLog(id, length, &written, buffer.data());
    return std::string(buffer.data(), static_cast<std::size_t>(written > 0 ? written : 0));
}

// GL reports a name with no active uniform as a negative location, which becomes an empty optional
// here.
std::optional<GLint> uniform(const Gl& gl, GLuint program, const char* name) {
    const GLint loc = gl.GetUniformLocation(program, name);
    return loc < 0 ? std::nullopt : std::optional<GLint>(loc);
}

}  // namespace

// `#version` must come first in GLSL, so every define follows it. Disabled options leave blank
// lines, which are harmless. For example, `antialias` set, `shader_type` 2 and no other options
// give a fragment preamble of `#version 100`, `#define EDGE_AA 1`, `#define SELECT_SHADER 2`, then
// blank lines before the body.
std::pair<std::string, std::string> sources(bool antialias, std::uint8_t shader_type, bool glyph_texture,
                                            Shortcuts shortcuts) {
    const std::string version = "#version 100";
    const std::string aa = antialias ? "#define EDGE_AA 1" : "";
    const std::string glyph = glyph_texture ? "#define ENABLE_GLYPH_TEXTURE" : "";
    // `std::to_string` sees the `uint8_t` promoted to int, so it writes the number and not a
    // character.
    std::string select = "#define SELECT_SHADER " + std::to_string(shader_type) + "\n" + glyph;
    if (shortcuts.no_discard) select += "\n#define NO_STROKE_DISCARD";
    if (shortcuts.no_scissor) select += "\n#define NO_SCISSOR";
    std::string plain = shortcuts.plain_colour ? "#define PLAIN_COLOUR" : "";
    if (shortcuts.straight_fraction) plain += "\n#define STRAIGHT_FRACTION";
    select += "\n" + plain;
    // The vertex stage gets only the antialias and plain-colour defines. Shader selection, the
    // glyph texture, discard and scissor defines go only to the fragment stage.
    std::string vertex = version + "\n" + aa + "\n" + plain + "\n\n" + std::string(embedded::vellum_main_vert());
    std::string fragment = version + "\n" + aa + "\n" + select + "\n\n" + std::string(embedded::vellum_main_frag());
    return {std::move(vertex), std::move(fragment)};
}

// Returns an owned shader only when compilation succeeds. On failure the GL object is deleted
// before the log is returned.
std::expected<Shader, error::ErrorKind> Shader::create(std::shared_ptr<const Gl> gl, std::string_view source,
                                                       GLenum kind) {
    const Gl& g = *gl;
    const GLuint id = g.CreateShader(kind);
    if (id == 0) return std::unexpected(error::ErrorKind::general("cannot create a shader object"));
    const GLchar* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    // Passing an explicit length means the `string_view` need not be null-terminated.
    g.ShaderSource(id, 1, &text, &length);
    g.CompileShader(id);
    GLint status = GL_FALSE;
    g.GetShaderiv(id, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        std::string log = shader_log(g, id);
        g.DeleteShader(id);
        // Any kind other than `GL_VERTEX_SHADER` is labelled as the fragment stage.
        const char* stage = kind == GL_VERTEX_SHADER ? "Vertex stage: " : "Fragment stage: ";
        return std::unexpected(error::ErrorKind{error::ErrorKind::Kind::ShaderCompileError, stage + log});
    }
    return Shader(std::move(gl), id);
}

Shader::~Shader() {
    // `create` never builds a `Shader` from name 0, so the guard skips objects holding no GL name
    // or no `Gl` handle.
    if (id_ != 0 && gl_) gl_->DeleteShader(id_);
}

Program::~Program() {
    if (id_ != 0 && gl_) gl_->DeleteProgram(id_);
}

std::expected<MainProgram, error::ErrorKind> MainProgram::create(std::shared_ptr<const Gl> gl, bool antialias,
                                                                 std::uint8_t shader_type, bool glyph_texture,
                                                                 Shortcuts shortcuts) {
    const auto [vertex_source, fragment_source] = sources(antialias, shader_type, glyph_texture, shortcuts);
    auto vertex = Shader::create(gl, vertex_source, GL_VERTEX_SHADER);
    if (!vertex) return std::unexpected(std::move(vertex.error()));
    auto fragment = Shader::create(gl, fragment_source, GL_FRAGMENT_SHADER);
    if (!fragment) return std::unexpected(std::move(fragment.error()));

    const Gl& g = *gl;
    const GLuint id = g.CreateProgram();
    if (id == 0) return std::unexpected(error::ErrorKind::general("cannot create a program object"));
    // Wrapping the name at once means every later error return deletes the program through
    // `Program`'s destructor.
    Program program(gl, id);
    g.AttachShader(id, vertex->id());
    g.AttachShader(id, fragment->id());
    // Attribute bindings only take effect at link time, so they must come before `LinkProgram`.
    g.BindAttribLocation(id, 0, "vertex");
    g.BindAttribLocation(id, 1, "tcoord");
    g.BindAttribLocation(id, 2, "colour");
    g.BindAttribLocation(id, 2, "fraction");  // a variant has one of the two
    g.BindAttribLocation(id, 3, "strokeMultiplier");
    g.LinkProgram(id);
    GLint status = GL_FALSE;
    g.GetProgramiv(id, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        return std::unexpected(error::ErrorKind{error::ErrorKind::Kind::ShaderLinkError, program_log(g, id)});
    }
    // Once detached, the shaders are deleted by the `Shader` destructors when this function
    // returns, and the linked program keeps working.
    g.DetachShader(id, vertex->id());
    g.DetachShader(id, fragment->id());

    const auto view_size = uniform(g, id, "viewSize");
    // Only `viewSize` is mandatory. `tex`, `glyphtex` and `frag` may be inactive in some variants
    // and are kept as empty optionals.
    if (!view_size) return std::unexpected(error::ErrorKind::general("missing viewSize uniform"));
    return MainProgram(uniform(g, id, "tex"), uniform(g, id, "glyphtex"), uniform(g, id, "frag"), gl,
                       std::move(program), *view_size);
}

}  // namespace vellum::renderer::opengl::program
