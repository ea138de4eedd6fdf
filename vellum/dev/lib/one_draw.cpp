#include "vellum_dev/one_draw.hpp"

#include <array>
#include <utility>

namespace vellum_dev {
namespace {

using vellum::renderer::opengl::Gl;
using vellum::renderer::opengl::draw_list::StreamVertex;

constexpr const char* VERTEX = R"(
uniform vec2 viewSize;
attribute vec2 vertex;
attribute vec2 tcoord;
attribute vec4 colour;
attribute float strokeMultiplier;
varying vec2 ftcoord;
varying vec4 fcolour;
varying float fstrokeMult;
void main(void) {
    ftcoord = tcoord;
    fcolour = colour;
    fstrokeMult = strokeMultiplier;
    gl_Position = vec4(2.0 * vertex.x / viewSize.x - 1.0, 1.0 - 2.0 * vertex.y / viewSize.y, 0.0, 1.0);
}
)";

constexpr const char* FRAGMENT = R"(
varying vec2 ftcoord;
varying vec4 fcolour;
varying float fstrokeMult;
void main(void) {
    float mask = min(1.0, (1.0 - abs(ftcoord.x * 2.0 - 1.0)) * fstrokeMult) * min(1.0, ftcoord.y);
    gl_FragColor = fcolour * mask;
}
)";

// The stream's attributes as the renderer binds them: position,
// coordinates, plain colour and stroke multiplier (sizes and float offsets).
constexpr std::array<std::pair<GLint, std::size_t>, 4> ATTRIBUTES{{{2, 0}, {2, 2}, {4, 4}, {1, 8}}};
constexpr std::array<const char*, 4> ATTRIBUTE_NAMES{"vertex", "tcoord", "colour", "strokeMultiplier"};

GLuint build_program(const Gl& gl) {
    auto stage = [&gl](GLenum type, const char* source) {
        const GLuint shader = gl.CreateShader(type);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        return shader;
    };
    const GLuint vertex = stage(GL_VERTEX_SHADER, VERTEX);
    const GLuint fragment = stage(GL_FRAGMENT_SHADER, FRAGMENT);
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    for (GLuint i = 0; i < ATTRIBUTE_NAMES.size(); ++i) gl.BindAttribLocation(program, i, ATTRIBUTE_NAMES[i]);
    gl.LinkProgram(program);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    gl.DeleteProgram(program);
    return 0;
}

}  // namespace

std::expected<std::unique_ptr<OneDrawFrame>, std::string> OneDrawFrame::create(const Gl& gl,
                                                                             const vellum::renderer::Frame& frame,
                                                                             std::uint32_t width,
                                                                             std::uint32_t height) {
    std::unique_ptr<OneDrawFrame> floor(new OneDrawFrame(gl));
    floor->program_ = build_program(gl);
    if (floor->program_ == 0) return std::unexpected("the one-draw program does not build");
    floor->view_size_ = gl.GetUniformLocation(floor->program_, "viewSize");
    floor->width_ = width;
    floor->height_ = height;
    floor->list_.build(frame, true);
    gl.GenBuffers(2, floor->buffers_);
    gl.BindBuffer(GL_ARRAY_BUFFER, floor->buffers_[0]);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floor->list_.stream().size_bytes()), nullptr,
                  GL_STREAM_DRAW);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, floor->buffers_[1]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(floor->list_.indices().size_bytes()), nullptr,
                  GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return floor;
}

OneDrawFrame::~OneDrawFrame() {
    gl_.DeleteBuffers(2, buffers_);
    gl_.DeleteProgram(program_);
}

void OneDrawFrame::draw() {
    const Gl& gl = gl_;
    gl.Viewport(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_));
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ClearColor(1, 1, 1, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(program_);
    const GLfloat view[2] = {static_cast<GLfloat>(width_), static_cast<GLfloat>(height_)};
    gl.Uniform2fv(view_size_, 1, view);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list_.stream().size_bytes()), list_.stream().data());
    gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list_.indices().size_bytes()),
                     list_.indices().data());
    for (GLuint i = 0; i < ATTRIBUTES.size(); ++i) {
        gl.EnableVertexAttribArray(i);
        gl.VertexAttribPointer(i, ATTRIBUTES[i].first, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                               reinterpret_cast<const void*>(ATTRIBUTES[i].second * sizeof(float)));
    }
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(list_.indices().size()), GL_UNSIGNED_INT, nullptr);
    if (gl.Finish) gl.Finish();
    for (GLuint i = 0; i < ATTRIBUTES.size(); ++i) gl.DisableVertexAttribArray(i);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.UseProgram(0);
}

}  // namespace vellum_dev
