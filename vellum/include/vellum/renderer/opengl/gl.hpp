#pragma once

#include <GLES3/gl3.h>

#include <expected>
#include <functional>

#include "vellum/error.hpp"

namespace vellum::renderer::opengl {

// Looks a GL entry point up by name; null when it is not there.
using Loader = std::function<void*(const char*)>;

// The OpenGL 2.0 / ES 2.0 entry points the renderer calls, loaded by name.
// The GL headers give the prototypes' types and the enum constants only;
// nothing is linked against a GL library. Tests fill a table with their own
// functions to watch what the renderer does without a window.
struct Gl {
    decltype(&::glActiveTexture) ActiveTexture = nullptr;
    decltype(&::glAttachShader) AttachShader = nullptr;
    decltype(&::glBindAttribLocation) BindAttribLocation = nullptr;
    decltype(&::glBindBuffer) BindBuffer = nullptr;
    decltype(&::glBindFramebuffer) BindFramebuffer = nullptr;
    decltype(&::glBindRenderbuffer) BindRenderbuffer = nullptr;
    decltype(&::glBindTexture) BindTexture = nullptr;
    decltype(&::glBindVertexArray) BindVertexArray = nullptr;
    decltype(&::glBlendFuncSeparate) BlendFuncSeparate = nullptr;
    decltype(&::glBufferData) BufferData = nullptr;
    decltype(&::glBufferSubData) BufferSubData = nullptr;
    decltype(&::glCheckFramebufferStatus) CheckFramebufferStatus = nullptr;
    decltype(&::glClear) Clear = nullptr;
    decltype(&::glClearColor) ClearColor = nullptr;
    decltype(&::glColorMask) ColorMask = nullptr;
    decltype(&::glCompileShader) CompileShader = nullptr;
    decltype(&::glCreateProgram) CreateProgram = nullptr;
    decltype(&::glCreateShader) CreateShader = nullptr;
    decltype(&::glCullFace) CullFace = nullptr;
    decltype(&::glDeleteBuffers) DeleteBuffers = nullptr;
    decltype(&::glDeleteFramebuffers) DeleteFramebuffers = nullptr;
    decltype(&::glDeleteProgram) DeleteProgram = nullptr;
    decltype(&::glDeleteRenderbuffers) DeleteRenderbuffers = nullptr;
    decltype(&::glDeleteShader) DeleteShader = nullptr;
    decltype(&::glDeleteTextures) DeleteTextures = nullptr;
    decltype(&::glDeleteVertexArrays) DeleteVertexArrays = nullptr;
    decltype(&::glDetachShader) DetachShader = nullptr;
    decltype(&::glDisable) Disable = nullptr;
    decltype(&::glDisableVertexAttribArray) DisableVertexAttribArray = nullptr;
    decltype(&::glDrawArrays) DrawArrays = nullptr;
    decltype(&::glDrawElements) DrawElements = nullptr;
    decltype(&::glEnable) Enable = nullptr;
    decltype(&::glEnableVertexAttribArray) EnableVertexAttribArray = nullptr;
    decltype(&::glFramebufferRenderbuffer) FramebufferRenderbuffer = nullptr;
    decltype(&::glFramebufferTexture2D) FramebufferTexture2D = nullptr;
    decltype(&::glFrontFace) FrontFace = nullptr;
    decltype(&::glGenBuffers) GenBuffers = nullptr;
    decltype(&::glGenFramebuffers) GenFramebuffers = nullptr;
    decltype(&::glGenRenderbuffers) GenRenderbuffers = nullptr;
    decltype(&::glGenTextures) GenTextures = nullptr;
    decltype(&::glGenVertexArrays) GenVertexArrays = nullptr;
    decltype(&::glGenerateMipmap) GenerateMipmap = nullptr;
    decltype(&::glGetError) GetError = nullptr;
    decltype(&::glGetProgramInfoLog) GetProgramInfoLog = nullptr;
    decltype(&::glGetProgramiv) GetProgramiv = nullptr;
    decltype(&::glGetShaderInfoLog) GetShaderInfoLog = nullptr;
    decltype(&::glGetShaderiv) GetShaderiv = nullptr;
    decltype(&::glGetString) GetString = nullptr;
    decltype(&::glGetUniformLocation) GetUniformLocation = nullptr;
    decltype(&::glLinkProgram) LinkProgram = nullptr;
    decltype(&::glPixelStorei) PixelStorei = nullptr;
    decltype(&::glReadPixels) ReadPixels = nullptr;
    decltype(&::glRenderbufferStorage) RenderbufferStorage = nullptr;
    decltype(&::glScissor) Scissor = nullptr;
    decltype(&::glShaderSource) ShaderSource = nullptr;
    decltype(&::glStencilFunc) StencilFunc = nullptr;
    decltype(&::glStencilMask) StencilMask = nullptr;
    decltype(&::glStencilOp) StencilOp = nullptr;
    decltype(&::glStencilOpSeparate) StencilOpSeparate = nullptr;
    decltype(&::glTexImage2D) TexImage2D = nullptr;
    decltype(&::glTexParameteri) TexParameteri = nullptr;
    decltype(&::glTexSubImage2D) TexSubImage2D = nullptr;
    decltype(&::glUniform1i) Uniform1i = nullptr;
    decltype(&::glUniform2fv) Uniform2fv = nullptr;
    decltype(&::glUniform4fv) Uniform4fv = nullptr;
    decltype(&::glUseProgram) UseProgram = nullptr;
    decltype(&::glVertexAttribPointer) VertexAttribPointer = nullptr;
    decltype(&::glViewport) Viewport = nullptr;
    decltype(&::glFinish) Finish = nullptr;
    decltype(&::glFlush) Flush = nullptr;

    // Loads every entry point through `loader`. The vertex array functions may
    // also come under their OES names and may be missing (the renderer then
    // works without a vertex array object); glFinish and glFlush may be missing. Any other
    // missing function is an error naming it.
    static std::expected<Gl, error::ErrorKind> load(const Loader& loader);
};

}  // namespace vellum::renderer::opengl
