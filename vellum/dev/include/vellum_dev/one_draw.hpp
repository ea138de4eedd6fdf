#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "vellum/gl_canvas.hpp"
#include "vellum/renderer/opengl/draw_list.hpp"
#include "vellum/renderer/opengl/program.hpp"

namespace vellum_dev {

// The floor under a frame on a GL renderer: the frame's triangles, every
// pass's as the OpenGL renderer lays them out, drawn in a single call with
// the renderer's own plain-colour program, with no stencil, texture or state
// change. What drawing the frame costs above this is its draw calls, passes
// and state changes; this part is the renderer's cost per triangle and per
// pixel, which no way of issuing the same triangles removes. Developer
// support for benchmarks.
class OneDrawFrame {
public:
    // Takes the frame the canvas has recorded and draws it once as the
    // canvas does (which spends the recording and leaves the canvas's target
    // bound, where the floor then draws). The floor uses the canvas's GL
    // functions: it must not outlive the canvas.
    static std::expected<std::unique_ptr<OneDrawFrame>, std::string> take(vellum::GlCanvas& canvas);
    ~OneDrawFrame();
    OneDrawFrame(const OneDrawFrame&) = delete;
    OneDrawFrame& operator=(const OneDrawFrame&) = delete;

    // Clears the target to white, uploads the vertices and indices, draws
    // them in one call and waits for the renderer to finish.
    void draw();
    std::size_t triangles() const { return list_.indices().size() / 3; }

private:
    explicit OneDrawFrame(const vellum::renderer::opengl::Gl& gl) : gl_(gl) {}

    const vellum::renderer::opengl::Gl& gl_;
    vellum::renderer::opengl::draw_list::DrawList list_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::optional<vellum::renderer::opengl::program::MainProgram> program_;
    GLuint buffers_[2] = {};
};

}  // namespace vellum_dev
