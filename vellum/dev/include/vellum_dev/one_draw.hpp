#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>

#include "vellum/renderer/command.hpp"
#include "vellum/renderer/opengl/draw_list.hpp"
#include "vellum/renderer/opengl/gl.hpp"

namespace vellum_dev {

// The floor under a frame on a GL renderer: the frame's triangles, every
// pass's as the OpenGL renderer lays them out, drawn in a single call with
// one program that shades like the plain-colour one (colour times stroke
// mask), with no stencil, texture or state change. What drawing the frame
// costs above this is its draw calls, passes and state changes; this part
// is the renderer's cost per triangle and per pixel, which no way of issuing
// the same triangles removes. Draws into whatever target is bound (a
// canvas's, after it has drawn a frame). Developer support for benchmarks.
class OneDrawFrame {
public:
    // Lays the frame out and makes the program and buffers; fails when the
    // program does not build.
    static std::expected<std::unique_ptr<OneDrawFrame>, std::string> create(const vellum::renderer::opengl::Gl& gl,
                                                                            const vellum::renderer::Frame& frame,
                                                                            std::uint32_t width, std::uint32_t height);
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
    GLuint program_ = 0;
    GLint view_size_ = -1;
    GLuint buffers_[2] = {};
};

}  // namespace vellum_dev
