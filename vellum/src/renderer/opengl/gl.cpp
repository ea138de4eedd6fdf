/*
 * Fills the Gl table of OpenGL function pointers from a caller-supplied loader that maps a
 * function name to an address. Required functions are looked up in a fixed order, and the first
 * one the loader cannot find ends loading with an error naming it, so a partly filled table is
 * never returned. The vertex array functions, glFinish and glFlush are optional: they are left
 * null when absent, and the renderer tests them before calling. The finished table is returned by
 * value, and the renderer keeps it behind a shared pointer.
 */
#include "vellum/renderer/opengl/gl.hpp"

#include <string>

namespace vellum::renderer::opengl {

std::expected<Gl, error::ErrorKind> Gl::load(const Loader& loader) {
    Gl gl;
    // Casts the loader's untyped result to the exact pointer type of the slot it is given, so one
    // helper serves every signature. It reports whether the address was non-null, and it stores
    // the null too, so a failed slot is left empty.
    auto load_one = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(loader(name));
        return slot != nullptr;
    };
    // Builds the error returned for a missing required function, putting its GL name after a fixed
    // message.
    auto missing = [](const char* name) {
        return std::unexpected(error::ErrorKind::general(std::string("missing OpenGL function ") + name));
    };
    // Each check returns at once, so for a loader lacking both glClear and glViewport the error
    // names only glClear, which comes first.
    if (!load_one(gl.ActiveTexture, "glActiveTexture")) return missing("glActiveTexture");
    if (!load_one(gl.AttachShader, "glAttachShader")) return missing("glAttachShader");
    if (!load_one(gl.BindAttribLocation, "glBindAttribLocation")) return missing("glBindAttribLocation");
    if (!load_one(gl.BindBuffer, "glBindBuffer")) return missing("glBindBuffer");
    if (!load_one(gl.BindFramebuffer, "glBindFramebuffer")) return missing("glBindFramebuffer");
    if (!load_one(gl.BindRenderbuffer, "glBindRenderbuffer")) return missing("glBindRenderbuffer");
    if (!load_one(gl.BindTexture, "glBindTexture")) return missing("glBindTexture");
    if (!load_one(gl.BlendFuncSeparate, "glBlendFuncSeparate")) return missing("glBlendFuncSeparate");
    if (!load_one(gl.BufferData, "glBufferData")) return missing("glBufferData");
    if (!load_one(gl.BufferSubData, "glBufferSubData")) return missing("glBufferSubData");
    if (!load_one(gl.CheckFramebufferStatus, "glCheckFramebufferStatus")) return missing("glCheckFramebufferStatus");
    if (!load_one(gl.Clear, "glClear")) return missing("glClear");
    if (!load_one(gl.ClearColor, "glClearColor")) return missing("glClearColor");
    if (!load_one(gl.ColorMask, "glColorMask")) return missing("glColorMask");
    if (!load_one(gl.CompileShader, "glCompileShader")) return missing("glCompileShader");
    if (!load_one(gl.CreateProgram, "glCreateProgram")) return missing("glCreateProgram");
    if (!load_one(gl.CreateShader, "glCreateShader")) return missing("glCreateShader");
    if (!load_one(gl.CullFace, "glCullFace")) return missing("glCullFace");
    if (!load_one(gl.DeleteBuffers, "glDeleteBuffers")) return missing("glDeleteBuffers");
    if (!load_one(gl.DeleteFramebuffers, "glDeleteFramebuffers")) return missing("glDeleteFramebuffers");
    if (!load_one(gl.DeleteProgram, "glDeleteProgram")) return missing("glDeleteProgram");
    if (!load_one(gl.DeleteRenderbuffers, "glDeleteRenderbuffers")) return missing("glDeleteRenderbuffers");
    if (!load_one(gl.DeleteShader, "glDeleteShader")) return missing("glDeleteShader");
    if (!load_one(gl.DeleteTextures, "glDeleteTextures")) return missing("glDeleteTextures");
    if (!load_one(gl.DetachShader, "glDetachShader")) return missing("glDetachShader");
    if (!load_one(gl.Disable, "glDisable")) return missing("glDisable");
    if (!load_one(gl.DisableVertexAttribArray, "glDisableVertexAttribArray")) return missing("glDisableVertexAttribArray");
    if (!load_one(gl.DrawArrays, "glDrawArrays")) return missing("glDrawArrays");
    if (!load_one(gl.DrawElements, "glDrawElements")) return missing("glDrawElements");
    if (!load_one(gl.Enable, "glEnable")) return missing("glEnable");
    if (!load_one(gl.EnableVertexAttribArray, "glEnableVertexAttribArray")) return missing("glEnableVertexAttribArray");
    if (!load_one(gl.FramebufferRenderbuffer, "glFramebufferRenderbuffer")) return missing("glFramebufferRenderbuffer");
    if (!load_one(gl.FramebufferTexture2D, "glFramebufferTexture2D")) return missing("glFramebufferTexture2D");
    if (!load_one(gl.FrontFace, "glFrontFace")) return missing("glFrontFace");
    if (!load_one(gl.GenBuffers, "glGenBuffers")) return missing("glGenBuffers");
    if (!load_one(gl.GenFramebuffers, "glGenFramebuffers")) return missing("glGenFramebuffers");
    if (!load_one(gl.GenRenderbuffers, "glGenRenderbuffers")) return missing("glGenRenderbuffers");
    if (!load_one(gl.GenTextures, "glGenTextures")) return missing("glGenTextures");
    if (!load_one(gl.GenerateMipmap, "glGenerateMipmap")) return missing("glGenerateMipmap");
    if (!load_one(gl.GetError, "glGetError")) return missing("glGetError");
    if (!load_one(gl.GetProgramInfoLog, "glGetProgramInfoLog")) return missing("glGetProgramInfoLog");
    if (!load_one(gl.GetProgramiv, "glGetProgramiv")) return missing("glGetProgramiv");
    if (!load_one(gl.GetShaderInfoLog, "glGetShaderInfoLog")) return missing("glGetShaderInfoLog");
    if (!load_one(gl.GetShaderiv, "glGetShaderiv")) return missing("glGetShaderiv");
    if (!load_one(gl.GetString, "glGetString")) return missing("glGetString");
    if (!load_one(gl.GetUniformLocation, "glGetUniformLocation")) return missing("glGetUniformLocation");
    if (!load_one(gl.LinkProgram, "glLinkProgram")) return missing("glLinkProgram");
    if (!load_one(gl.PixelStorei, "glPixelStorei")) return missing("glPixelStorei");
    if (!load_one(gl.ReadPixels, "glReadPixels")) return missing("glReadPixels");
    if (!load_one(gl.RenderbufferStorage, "glRenderbufferStorage")) return missing("glRenderbufferStorage");
    if (!load_one(gl.Scissor, "glScissor")) return missing("glScissor");
    if (!load_one(gl.ShaderSource, "glShaderSource")) return missing("glShaderSource");
    if (!load_one(gl.StencilFunc, "glStencilFunc")) return missing("glStencilFunc");
    if (!load_one(gl.StencilMask, "glStencilMask")) return missing("glStencilMask");
    if (!load_one(gl.StencilOp, "glStencilOp")) return missing("glStencilOp");
    if (!load_one(gl.StencilOpSeparate, "glStencilOpSeparate")) return missing("glStencilOpSeparate");
    if (!load_one(gl.TexImage2D, "glTexImage2D")) return missing("glTexImage2D");
    if (!load_one(gl.TexParameteri, "glTexParameteri")) return missing("glTexParameteri");
    if (!load_one(gl.TexSubImage2D, "glTexSubImage2D")) return missing("glTexSubImage2D");
    if (!load_one(gl.Uniform1i, "glUniform1i")) return missing("glUniform1i");
    if (!load_one(gl.Uniform2fv, "glUniform2fv")) return missing("glUniform2fv");
    if (!load_one(gl.Uniform4fv, "glUniform4fv")) return missing("glUniform4fv");
    if (!load_one(gl.UseProgram, "glUseProgram")) return missing("glUseProgram");
    if (!load_one(gl.VertexAttribPointer, "glVertexAttribPointer")) return missing("glVertexAttribPointer");
    if (!load_one(gl.Viewport, "glViewport")) return missing("glViewport");
    // The three vertex array functions are used together, so they are taken as a set, core names
    // first. The || stops at the first one that is missing.
    if (!load_one(gl.GenVertexArrays, "glGenVertexArrays") || !load_one(gl.BindVertexArray, "glBindVertexArray") ||
        !load_one(gl.DeleteVertexArrays, "glDeleteVertexArrays")) {
        // Otherwise the OES-suffixed names are tried for all three. These overwrite any core
        // pointers found in the first attempt, so a mix of core and OES entries cannot survive.
        if (!load_one(gl.GenVertexArrays, "glGenVertexArraysOES") ||
            !load_one(gl.BindVertexArray, "glBindVertexArrayOES") ||
            !load_one(gl.DeleteVertexArrays, "glDeleteVertexArraysOES")) {
            // If the suffixed set is incomplete too, all three are cleared. A null GenVertexArrays
            // or DeleteVertexArrays then tells the renderer to work without a vertex array object.
            gl.GenVertexArrays = nullptr;
            gl.BindVertexArray = nullptr;
            gl.DeleteVertexArrays = nullptr;
        }
    }
    // The results are ignored: a missing glFinish or glFlush leaves a null pointer and loading
    // still succeeds.
    load_one(gl.Finish, "glFinish");
    load_one(gl.Flush, "glFlush");
    return gl;
}

}  // namespace vellum::renderer::opengl
