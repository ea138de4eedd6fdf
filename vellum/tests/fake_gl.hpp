#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vellum/renderer/opengl/gl.hpp"

namespace vellum_test {

// What the fake GL saw. Reset it before each test.
struct FakeGlState {
    std::vector<std::string> calls;
    std::vector<GLenum> statuses;  // answers of glCheckFramebufferStatus, then COMPLETE
    std::vector<std::vector<std::uint8_t>> uploads;  // pixels of each glTexSubImage2D
    const char* version = "OpenGL ES 2.0 fake";
    const char* extensions = "GL_EXT_fake";
    GLuint next_name = 1;

    GLenum next_status();
    void reset() { *this = FakeGlState{}; }
};

FakeGlState& state();

// A table whose every entry records its call in state().calls.
vellum::renderer::opengl::Gl fake_gl();
// The same functions looked up by their GL names.
void* fake_loader(const char* name);

}  // namespace vellum_test
