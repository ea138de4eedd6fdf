/*
 * Turns one recorded canvas frame into a single vertex and index stream and replays it with one
 * indexed draw in the plain-colour fill program. take reads the frame's draw list before letting
 * the canvas flush it, builds the program on the canvas's own GL table and sizes two GL buffers to
 * the list; draw then sets its own GL state, uploads the list and draws. The program holds that
 * table without owning it, so the canvas's renderer must outlive this object.
 */
#include "vellum_dev/one_draw.hpp"

#include <utility>

#include "vellum/renderer/params.hpp"

namespace vellum_dev {
namespace {

using vellum::renderer::opengl::draw_list::STREAM_ATTRIBUTES;
using vellum::renderer::opengl::draw_list::StreamVertex;

}  // namespace

std::expected<std::unique_ptr<OneDrawFrame>, std::string> OneDrawFrame::take(vellum::GlCanvas& canvas) {
    const auto& gl = canvas.renderer().gl();
    std::unique_ptr<OneDrawFrame> floor(new OneDrawFrame(gl));
    floor->width_ = canvas.width();
    floor->height_ = canvas.height();
    // Read before the flush below, while the frame's commands are still recorded.
    floor->list_.build(canvas.frame(), true);
    if (auto flushed = canvas.flush(); !flushed) return std::unexpected(flushed.error().diagnostic());

    // The program every plain-colour draw of the frame takes (the table is
    // the canvas's own, shared without ownership).
    vellum::renderer::opengl::program::Shortcuts plain;
    plain.no_discard = plain.no_scissor = plain.plain_colour = true;
    // The aliasing shared_ptr with an empty owner points at the canvas's table but never deletes
    // it.
    auto program = vellum::renderer::opengl::program::MainProgram::create(
        std::shared_ptr<const vellum::renderer::opengl::Gl>(std::shared_ptr<void>{}, &gl), true,
        static_cast<std::uint8_t>(vellum::renderer::params::ShaderType::FillColor), false, plain);
    if (!program) return std::unexpected(program.error().diagnostic());
    floor->program_.emplace(std::move(*program));

    // Storage is sized once here with no data; draw refills it with BufferSubData each time, so
    // the list must still fit these sizes then.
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

OneDrawFrame::~OneDrawFrame() { gl_.DeleteBuffers(2, buffers_); }

void OneDrawFrame::draw() {
    const auto& gl = gl_;
    // Sets every piece of state the draw relies on, since the canvas may have left stencil,
    // scissor or culling on; blending is premultiplied-alpha over an opaque white clear.
    gl.Viewport(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_));
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ClearColor(1, 1, 1, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->bind();
    program_->set_view(static_cast<float>(width_), static_cast<float>(height_));
    program_->set_config({});
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list_.stream().size_bytes()), list_.stream().data());
    gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list_.indices().size_bytes()),
                     list_.indices().data());
    // Each attribute takes `first` floats at float offset `second` within a StreamVertex: an
    // offset of 2 starts at byte 8.
    for (GLuint i = 0; i < STREAM_ATTRIBUTES.size(); ++i) {
        gl.EnableVertexAttribArray(i);
        gl.VertexAttribPointer(i, STREAM_ATTRIBUTES[i].first, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                               reinterpret_cast<const void*>(STREAM_ATTRIBUTES[i].second * sizeof(float)));
    }
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(list_.indices().size()), GL_UNSIGNED_INT, nullptr);
    // Waits for the GPU to finish the draw when that entry point was loaded.
    if (gl.Finish) gl.Finish();
    // Disables and unbinds what draw set up so the canvas's next frame finds no stray attribute
    // arrays or buffers.
    for (GLuint i = 0; i < STREAM_ATTRIBUTES.size(); ++i) gl.DisableVertexAttribArray(i);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    program_->unbind();
}

}  // namespace vellum_dev
