// A GL function table that records every call as text instead of drawing:
// the renderer's use of GL can be checked without a window.
#include "fake_gl.hpp"

#include <cstdint>
#include <string>
#include <type_traits>

namespace vellum_test {
namespace {

template <class T>
std::string num(T v) {
    // The branch is picked at compile time from the argument type. GLboolean and the other narrow
    // unsigned types take the integer branch, where they promote to int and print as numbers, not
    // as characters.
    if constexpr (std::is_floating_point_v<T>) {
        // std::to_string writes floats in fixed notation with six decimals. A value smaller than
        // the sixth decimal, such as 1e-7f, therefore prints as "0", or "-0" when negative.
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0') s.pop_back();
        // Drops a bare trailing point, so whole floats read like integers: 1.0f logs as "1" and
        // 0.0f as "0".
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    } else {
        // Covers every integer GL type: enums, names, sizes, offsets and the pointer-sized integer
        // logged for an element offset.
        return std::to_string(v);
    }
}

// Every fake entry point ends here. The log holds one line per call, in the order the calls were
// made.
void log(std::string line) { state().calls.push_back(std::move(line)); }

}  // namespace

// One recorder is shared by every fake entry point and by the tests that read it. It lives for the
// whole test process, so logged calls, queued statuses and the name counter carry over from one
// use to the next unless a test clears them.
FakeGlState& state() {
    // As a function-local static it is built on first use. Entry points called from any file or
    // static initialiser find it ready.
    static FakeGlState s;
    return s;
}

// Hands out framebuffer statuses that a test queued, first queued first. Once the queue is empty,
// every check reports GL_FRAMEBUFFER_COMPLETE, so a test only queues statuses for the checks it
// wants to fail.
GLenum FakeGlState::next_status() {
    if (statuses.empty()) return GL_FRAMEBUFFER_COMPLETE;
    const GLenum s = statuses.front();
    // Removing from the front keeps queue order: with {A, B} queued, the checks return A, then B,
    // then complete.
    statuses.erase(statuses.begin());
    return s;
}

// Fills the function table with captureless lambdas, which convert to plain function pointers.
// None of them hold state of their own; all of them reach the shared recorder through state().
// Each call builds a new table, but every table logs to the same place.
vellum::renderer::opengl::Gl fake_gl() {
    vellum::renderer::opengl::Gl gl;
    gl.ActiveTexture = [](GLenum texture) -> void {
        (void)texture;
        // Enums, names and masks are logged as decimal numbers, not as their symbolic GL names, so
        // expected lines in tests use the numeric values.
        log("ActiveTexture(" + num(texture) + ")");
        
    };
    gl.AttachShader = [](GLuint program, GLuint shader) -> void {
        (void)program; (void)shader;
        log("AttachShader(" + num(program) + "," + num(shader) + ")");
        
    };
    gl.BindAttribLocation = [](GLuint program, GLuint index, const GLchar *name) -> void {
        (void)program; (void)index; (void)name;
        // The attribute name is a pointer, so it logs as "p", like every pointer argument below.
        // The recorded text then never depends on addresses that change from run to run, though
        // the text a pointer refers to is not checked either.
        log("BindAttribLocation(" + num(program) + "," + num(index) + "," + "p" + ")");
        
    };
    gl.BindBuffer = [](GLenum target, GLuint buffer) -> void {
        (void)target; (void)buffer;
        log("BindBuffer(" + num(target) + "," + num(buffer) + ")");
        
    };
    gl.BindFramebuffer = [](GLenum target, GLuint framebuffer) -> void {
        (void)target; (void)framebuffer;
        log("BindFramebuffer(" + num(target) + "," + num(framebuffer) + ")");
        
    };
    gl.BindRenderbuffer = [](GLenum target, GLuint renderbuffer) -> void {
        (void)target; (void)renderbuffer;
        log("BindRenderbuffer(" + num(target) + "," + num(renderbuffer) + ")");
        
    };
    gl.BindTexture = [](GLenum target, GLuint texture) -> void {
        (void)target; (void)texture;
        log("BindTexture(" + num(target) + "," + num(texture) + ")");
        
    };
    gl.BindVertexArray = [](GLuint array) -> void {
        (void)array;
        log("BindVertexArray(" + num(array) + ")");
        
    };
    gl.BlendFuncSeparate = [](GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha) -> void {
        (void)sfactorRGB; (void)dfactorRGB; (void)sfactorAlpha; (void)dfactorAlpha;
        log("BlendFuncSeparate(" + num(sfactorRGB) + "," + num(dfactorRGB) + "," + num(sfactorAlpha) + "," + num(dfactorAlpha) + ")");
        
    };
    gl.BufferSubData = [](GLenum target, GLintptr offset, GLsizeiptr size, const void *data) -> void {
        (void)data;
        // Only target, offset and size are recorded. The uploaded bytes are not kept, so a test
        // can check where data went but not what it was.
        log("BufferSubData(" + num(target) + "," + num(offset) + "," + num(size) + "," + "p" + ")");
    };
    gl.BufferData = [](GLenum target, GLsizeiptr size, const void *data, GLenum usage) -> void {
        (void)target; (void)size; (void)data; (void)usage;
        // The size and usage hint stay in the line, so a test can see how large a buffer was made
        // even though its contents are dropped.
        log("BufferData(" + num(target) + "," + num(size) + "," + "p" + "," + num(usage) + ")");
        
    };
    gl.CheckFramebufferStatus = [](GLenum target) -> GLenum {
        (void)target;
        log("CheckFramebufferStatus(" + num(target) + ")");
        // The check is logged before the status is taken. Each check shows in the log whether it
        // returns a queued failure or the default complete status.
        return state().next_status();
    };
    gl.Clear = [](GLbitfield mask) -> void {
        (void)mask;
        log("Clear(" + num(mask) + ")");
        
    };
    gl.ClearColor = [](GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) -> void {
        (void)red; (void)green; (void)blue; (void)alpha;
        log("ClearColor(" + num(red) + "," + num(green) + "," + num(blue) + "," + num(alpha) + ")");
        
    };
    gl.ColorMask = [](GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) -> void {
        (void)red; (void)green; (void)blue; (void)alpha;
        // GLboolean arguments log as 0 or 1 through the integer branch of num.
        log("ColorMask(" + num(red) + "," + num(green) + "," + num(blue) + "," + num(alpha) + ")");
        
    };
    gl.CompileShader = [](GLuint shader) -> void {
        (void)shader;
        log("CompileShader(" + num(shader) + ")");
        
    };
    gl.CreateProgram = []() -> GLuint {
        
        log("CreateProgram()");
        // Programs and shaders draw names from the same counter as buffers, textures,
        // framebuffers, renderbuffers and vertex arrays. Every name handed out is distinct, and
        // names rise in the order of the calls that create them.
        return state().next_name++;
    };
    gl.CreateShader = [](GLenum type) -> GLuint {
        (void)type;
        log("CreateShader(" + num(type) + ")");
        return state().next_name++;
    };
    gl.CullFace = [](GLenum mode) -> void {
        (void)mode;
        log("CullFace(" + num(mode) + ")");
        
    };
    gl.DeleteBuffers = [](GLsizei n, const GLuint *buffers) -> void {
        (void)n; (void)buffers;
        log("DeleteBuffers(" + num(n) + "," + "p" + ")");
        
    };
    gl.DeleteFramebuffers = [](GLsizei n, const GLuint *framebuffers) -> void {
        (void)n; (void)framebuffers;
        log("DeleteFramebuffers(" + num(n) + "," + "p" + ")");
        
    };
    gl.DeleteProgram = [](GLuint program) -> void {
        (void)program;
        log("DeleteProgram(" + num(program) + ")");
        
    };
    gl.DeleteRenderbuffers = [](GLsizei n, const GLuint *renderbuffers) -> void {
        (void)n; (void)renderbuffers;
        log("DeleteRenderbuffers(" + num(n) + "," + "p" + ")");
        
    };
    gl.DeleteShader = [](GLuint shader) -> void {
        (void)shader;
        log("DeleteShader(" + num(shader) + ")");
        
    };
    gl.DeleteTextures = [](GLsizei n, const GLuint *textures) -> void {
        (void)n; (void)textures;
        log("DeleteTextures(" + num(n) + "," + "p" + ")");
        
    };
    gl.DeleteVertexArrays = [](GLsizei n, const GLuint *arrays) -> void {
        (void)n; (void)arrays;
        log("DeleteVertexArrays(" + num(n) + "," + "p" + ")");
        
    };
    gl.DetachShader = [](GLuint program, GLuint shader) -> void {
        (void)program; (void)shader;
        log("DetachShader(" + num(program) + "," + num(shader) + ")");
        
    };
    gl.Disable = [](GLenum cap) -> void {
        (void)cap;
        log("Disable(" + num(cap) + ")");
        
    };
    gl.DisableVertexAttribArray = [](GLuint index) -> void {
        (void)index;
        log("DisableVertexAttribArray(" + num(index) + ")");
        
    };
    gl.DrawArrays = [](GLenum mode, GLint first, GLsizei count) -> void {
        (void)mode; (void)first; (void)count;
        log("DrawArrays(" + num(mode) + "," + num(first) + "," + num(count) + ")");
        
    };
    gl.DrawElements = [](GLenum mode, GLsizei count, GLenum type, const void* offset) -> void {
        // With an element buffer bound, the last argument is a byte offset into it rather than an
        // address. It is therefore logged as its number, so a draw whose indices start 12 bytes in
        // ends its line with 12. This differs from VertexAttribPointer, whose offset still logs as
        // "p".
        log("DrawElements(" + num(mode) + "," + num(count) + "," + num(type) + "," +
            num(static_cast<long long>(reinterpret_cast<std::uintptr_t>(offset))) + ")");
    };
    gl.Enable = [](GLenum cap) -> void {
        (void)cap;
        log("Enable(" + num(cap) + ")");
        
    };
    gl.EnableVertexAttribArray = [](GLuint index) -> void {
        (void)index;
        log("EnableVertexAttribArray(" + num(index) + ")");
        
    };
    gl.FramebufferRenderbuffer = [](GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer) -> void {
        (void)target; (void)attachment; (void)renderbuffertarget; (void)renderbuffer;
        log("FramebufferRenderbuffer(" + num(target) + "," + num(attachment) + "," + num(renderbuffertarget) + "," + num(renderbuffer) + ")");
        
    };
    gl.FramebufferTexture2D = [](GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level) -> void {
        (void)target; (void)attachment; (void)textarget; (void)texture; (void)level;
        log("FramebufferTexture2D(" + num(target) + "," + num(attachment) + "," + num(textarget) + "," + num(texture) + "," + num(level) + ")");
        
    };
    gl.FrontFace = [](GLenum mode) -> void {
        (void)mode;
        log("FrontFace(" + num(mode) + ")");
        
    };
    gl.GenBuffers = [](GLsizei n, GLuint *buffers) -> void {
        (void)n; (void)buffers;
        log("GenBuffers(" + num(n) + "," + "p" + ")");
        // Writes n fresh names into the caller's array, which must hold at least n entries. An n
        // of zero or less writes nothing and leaves the counter unchanged.
        for (GLsizei i = 0; i < n; ++i) buffers[i] = state().next_name++;
    };
    gl.GenFramebuffers = [](GLsizei n, GLuint *framebuffers) -> void {
        (void)n; (void)framebuffers;
        log("GenFramebuffers(" + num(n) + "," + "p" + ")");
        for (GLsizei i = 0; i < n; ++i) framebuffers[i] = state().next_name++;
    };
    gl.GenRenderbuffers = [](GLsizei n, GLuint *renderbuffers) -> void {
        (void)n; (void)renderbuffers;
        log("GenRenderbuffers(" + num(n) + "," + "p" + ")");
        for (GLsizei i = 0; i < n; ++i) renderbuffers[i] = state().next_name++;
    };
    gl.GenTextures = [](GLsizei n, GLuint *textures) -> void {
        (void)n; (void)textures;
        log("GenTextures(" + num(n) + "," + "p" + ")");
        for (GLsizei i = 0; i < n; ++i) textures[i] = state().next_name++;
    };
    gl.GenVertexArrays = [](GLsizei n, GLuint *arrays) -> void {
        (void)n; (void)arrays;
        log("GenVertexArrays(" + num(n) + "," + "p" + ")");
        for (GLsizei i = 0; i < n; ++i) arrays[i] = state().next_name++;
    };
    gl.GenerateMipmap = [](GLenum target) -> void {
        (void)target;
        log("GenerateMipmap(" + num(target) + ")");
        
    };
    gl.GetError = []() -> GLenum {
        
        log("GetError()");
        // Never reports an error, so any error check the renderer makes passes.
        return GL_NO_ERROR;
    };
    gl.GetProgramInfoLog = [](GLuint program, GLsizei bufSize, GLsizei *length, GLchar *infoLog) -> void {
        (void)program; (void)bufSize; (void)length; (void)infoLog;
        log("GetProgramInfoLog(" + num(program) + "," + num(bufSize) + "," + "p" + "," + "p" + ")");
        
    };
    gl.GetProgramiv = [](GLuint program, GLenum pname, GLint *params) -> void {
        (void)program; (void)pname; (void)params;
        log("GetProgramiv(" + num(program) + "," + num(pname) + "," + "p" + ")");
        // Linking always succeeds, and every other property queried reads 0. A program therefore
        // always looks linked, with an empty info log.
        if (pname == GL_LINK_STATUS) *params = GL_TRUE; else *params = 0;
    };
    gl.GetShaderInfoLog = [](GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog) -> void {
        (void)shader; (void)bufSize; (void)length; (void)infoLog;
        log("GetShaderInfoLog(" + num(shader) + "," + num(bufSize) + "," + "p" + "," + "p" + ")");
        
    };
    gl.GetShaderiv = [](GLuint shader, GLenum pname, GLint *params) -> void {
        (void)shader; (void)pname; (void)params;
        log("GetShaderiv(" + num(shader) + "," + num(pname) + "," + "p" + ")");
        // The same holds for shaders: compile status is always true, and every other query reads
        // 0.
        if (pname == GL_COMPILE_STATUS) *params = GL_TRUE; else *params = 0;
    };
    gl.GetString = [](GLenum name) -> const GLubyte * {
        (void)name;
        log("GetString(" + num(name) + ")");
        // GL_EXTENSIONS gets the extension text a test set. Every other name, not just GL_VERSION,
        // gets the version text.
        const char* text = name == GL_EXTENSIONS ? state().extensions : state().version;
        // When a test leaves the chosen text unset, the call returns null.
        return text ? reinterpret_cast<const GLubyte*>(text) : nullptr;
    };
    gl.GetUniformLocation = [](GLuint program, const GLchar *name) -> GLint {
        (void)program; (void)name;
        log("GetUniformLocation(" + num(program) + "," + "p" + ")");
        // Every uniform, whatever its name, is found at location 1. Each lookup succeeds, and
        // every Uniform call in the log names location 1, so a log cannot tell uniforms apart by
        // location.
        return 1;
    };
    gl.LinkProgram = [](GLuint program) -> void {
        (void)program;
        log("LinkProgram(" + num(program) + ")");
        
    };
    gl.PixelStorei = [](GLenum pname, GLint param) -> void {
        (void)pname; (void)param;
        log("PixelStorei(" + num(pname) + "," + num(param) + ")");
        
    };
    gl.ReadPixels = [](GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels) -> void {
        (void)x; (void)y; (void)width; (void)height; (void)format; (void)type; (void)pixels;
        log("ReadPixels(" + num(x) + "," + num(y) + "," + num(width) + "," + num(height) + "," + num(format) + "," + num(type) + "," + "p" + ")");
        
    };
    gl.RenderbufferStorage = [](GLenum target, GLenum internalformat, GLsizei width, GLsizei height) -> void {
        (void)target; (void)internalformat; (void)width; (void)height;
        log("RenderbufferStorage(" + num(target) + "," + num(internalformat) + "," + num(width) + "," + num(height) + ")");
        
    };
    gl.Scissor = [](GLint x, GLint y, GLsizei width, GLsizei height) -> void {
        (void)x; (void)y; (void)width; (void)height;
        log("Scissor(" + num(x) + "," + num(y) + "," + num(width) + "," + num(height) + ")");
        
    };
    gl.ShaderSource = [](GLuint shader, GLsizei count, const GLchar *const*string, const GLint *length) -> void {
        (void)shader; (void)count; (void)string; (void)length;
        log("ShaderSource(" + num(shader) + "," + num(count) + "," + "p" + "," + "p" + ")");
        
    };
    gl.StencilFunc = [](GLenum func, GLint ref, GLuint mask) -> void {
        (void)func; (void)ref; (void)mask;
        log("StencilFunc(" + num(func) + "," + num(ref) + "," + num(mask) + ")");
        
    };
    gl.StencilMask = [](GLuint mask) -> void {
        (void)mask;
        log("StencilMask(" + num(mask) + ")");
        
    };
    gl.StencilOp = [](GLenum fail, GLenum zfail, GLenum zpass) -> void {
        (void)fail; (void)zfail; (void)zpass;
        log("StencilOp(" + num(fail) + "," + num(zfail) + "," + num(zpass) + ")");
        
    };
    gl.StencilOpSeparate = [](GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass) -> void {
        (void)face; (void)sfail; (void)dpfail; (void)dppass;
        log("StencilOpSeparate(" + num(face) + "," + num(sfail) + "," + num(dpfail) + "," + num(dppass) + ")");
        
    };
    gl.TexImage2D = [](GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void *pixels) -> void {
        (void)target; (void)level; (void)internalformat; (void)width; (void)height; (void)border; (void)format; (void)type; (void)pixels;
        log("TexImage2D(" + num(target) + "," + num(level) + "," + num(internalformat) + "," + num(width) + "," + num(height) + "," + num(border) + "," + num(format) + "," + num(type) + "," + "p" + ")");
        
    };
    gl.TexParameteri = [](GLenum target, GLenum pname, GLint param) -> void {
        (void)target; (void)pname; (void)param;
        log("TexParameteri(" + num(target) + "," + num(pname) + "," + num(param) + ")");
        
    };
    gl.TexSubImage2D = [](GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *pixels) -> void {
        (void)target; (void)level; (void)xoffset; (void)yoffset; (void)width; (void)height; (void)format; (void)type; (void)pixels;
        log("TexSubImage2D(" + num(target) + "," + num(level) + "," + num(xoffset) + "," + num(yoffset) + "," + num(width) + "," + num(height) + "," + num(format) + "," + num(type) + "," + "p" + ")");
        // Keeps a copy of each upload as tightly packed rows of width × height × bytes per pixel:
        // 4 for GL_RGBA, 3 for GL_RGB and 1 for any other format. A 2 × 3 RGBA upload keeps 24
        // bytes. pixels must point at that many readable bytes, and unpack settings made with
        // PixelStorei are not applied to the copy.
        state().uploads.push_back(std::vector<std::uint8_t>(static_cast<const std::uint8_t*>(pixels), static_cast<const std::uint8_t*>(pixels) + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (format == GL_RGBA ? 4u : format == GL_RGB ? 3u : 1u)));
    };
    gl.Uniform1i = [](GLint location, GLint v0) -> void {
        (void)location; (void)v0;
        // Sampler and flag uniforms are the only ones whose values reach the log.
        log("Uniform1i(" + num(location) + "," + num(v0) + ")");
        
    };
    gl.Uniform2fv = [](GLint location, GLsizei count, const GLfloat *value) -> void {
        (void)location; (void)count; (void)value;
        // Only the location and count are logged, not the floats, so uniform contents cannot be
        // checked from the log.
        log("Uniform2fv(" + num(location) + "," + num(count) + "," + "p" + ")");
        
    };
    gl.Uniform4fv = [](GLint location, GLsizei count, const GLfloat *value) -> void {
        (void)location; (void)count; (void)value;
        log("Uniform4fv(" + num(location) + "," + num(count) + "," + "p" + ")");
        
    };
    gl.UseProgram = [](GLuint program) -> void {
        (void)program;
        log("UseProgram(" + num(program) + ")");
        
    };
    gl.VertexAttribPointer = [](GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer) -> void {
        (void)index; (void)size; (void)type; (void)normalized; (void)stride; (void)pointer;
        log("VertexAttribPointer(" + num(index) + "," + num(size) + "," + num(type) + "," + num(normalized) + "," + num(stride) + "," + "p" + ")");
        
    };
    gl.Viewport = [](GLint x, GLint y, GLsizei width, GLsizei height) -> void {
        (void)x; (void)y; (void)width; (void)height;
        log("Viewport(" + num(x) + "," + num(y) + "," + num(width) + "," + num(height) + ")");
        
    };
    gl.Flush = []() -> void {
        log("Flush()");
    };
    gl.Finish = []() -> void {
        
        log("Finish()");
        
    };
    // Returned by value; the caller owns this table of function pointers, which all refer to the
    // same process-wide recorder.
    return gl;
}

// Resolves an entry point from its GL name, as a platform loader does, so the renderer can be set
// up through its loader path. name must not be null, since it is copied into a std::string.
void* fake_loader(const char* name) {
    // Built once, on the first lookup, and kept for the rest of the process, so the same name
    // always gives back the same pointer.
    static const vellum::renderer::opengl::Gl table = fake_gl();
    const std::string n(name);
    // Names match only in full, with their "gl" prefix and exact case. The chain is tried from top
    // to bottom, so a lookup costs up to one string comparison per entry.
    if (n == "glActiveTexture") return reinterpret_cast<void*>(table.ActiveTexture);
    if (n == "glAttachShader") return reinterpret_cast<void*>(table.AttachShader);
    if (n == "glBindAttribLocation") return reinterpret_cast<void*>(table.BindAttribLocation);
    if (n == "glBindBuffer") return reinterpret_cast<void*>(table.BindBuffer);
    if (n == "glBindFramebuffer") return reinterpret_cast<void*>(table.BindFramebuffer);
    if (n == "glBindRenderbuffer") return reinterpret_cast<void*>(table.BindRenderbuffer);
    if (n == "glBindTexture") return reinterpret_cast<void*>(table.BindTexture);
    if (n == "glBindVertexArray") return reinterpret_cast<void*>(table.BindVertexArray);
    if (n == "glBlendFuncSeparate") return reinterpret_cast<void*>(table.BlendFuncSeparate);
    if (n == "glBufferData") return reinterpret_cast<void*>(table.BufferData);
    if (n == "glBufferSubData") return reinterpret_cast<void*>(table.BufferSubData);
    if (n == "glCheckFramebufferStatus") return reinterpret_cast<void*>(table.CheckFramebufferStatus);
    if (n == "glClear") return reinterpret_cast<void*>(table.Clear);
    if (n == "glClearColor") return reinterpret_cast<void*>(table.ClearColor);
    if (n == "glColorMask") return reinterpret_cast<void*>(table.ColorMask);
    if (n == "glCompileShader") return reinterpret_cast<void*>(table.CompileShader);
    if (n == "glCreateProgram") return reinterpret_cast<void*>(table.CreateProgram);
    if (n == "glCreateShader") return reinterpret_cast<void*>(table.CreateShader);
    if (n == "glCullFace") return reinterpret_cast<void*>(table.CullFace);
    if (n == "glDeleteBuffers") return reinterpret_cast<void*>(table.DeleteBuffers);
    if (n == "glDeleteFramebuffers") return reinterpret_cast<void*>(table.DeleteFramebuffers);
    if (n == "glDeleteProgram") return reinterpret_cast<void*>(table.DeleteProgram);
    if (n == "glDeleteRenderbuffers") return reinterpret_cast<void*>(table.DeleteRenderbuffers);
    if (n == "glDeleteShader") return reinterpret_cast<void*>(table.DeleteShader);
    if (n == "glDeleteTextures") return reinterpret_cast<void*>(table.DeleteTextures);
    if (n == "glDeleteVertexArrays") return reinterpret_cast<void*>(table.DeleteVertexArrays);
    if (n == "glDetachShader") return reinterpret_cast<void*>(table.DetachShader);
    if (n == "glDisable") return reinterpret_cast<void*>(table.Disable);
    if (n == "glDisableVertexAttribArray") return reinterpret_cast<void*>(table.DisableVertexAttribArray);
    if (n == "glDrawArrays") return reinterpret_cast<void*>(table.DrawArrays);
    if (n == "glDrawElements") return reinterpret_cast<void*>(table.DrawElements);
    if (n == "glEnable") return reinterpret_cast<void*>(table.Enable);
    if (n == "glEnableVertexAttribArray") return reinterpret_cast<void*>(table.EnableVertexAttribArray);
    if (n == "glFramebufferRenderbuffer") return reinterpret_cast<void*>(table.FramebufferRenderbuffer);
    if (n == "glFramebufferTexture2D") return reinterpret_cast<void*>(table.FramebufferTexture2D);
    if (n == "glFrontFace") return reinterpret_cast<void*>(table.FrontFace);
    if (n == "glGenBuffers") return reinterpret_cast<void*>(table.GenBuffers);
    if (n == "glGenFramebuffers") return reinterpret_cast<void*>(table.GenFramebuffers);
    if (n == "glGenRenderbuffers") return reinterpret_cast<void*>(table.GenRenderbuffers);
    if (n == "glGenTextures") return reinterpret_cast<void*>(table.GenTextures);
    if (n == "glGenVertexArrays") return reinterpret_cast<void*>(table.GenVertexArrays);
    if (n == "glGenerateMipmap") return reinterpret_cast<void*>(table.GenerateMipmap);
    if (n == "glGetError") return reinterpret_cast<void*>(table.GetError);
    if (n == "glGetProgramInfoLog") return reinterpret_cast<void*>(table.GetProgramInfoLog);
    if (n == "glGetProgramiv") return reinterpret_cast<void*>(table.GetProgramiv);
    if (n == "glGetShaderInfoLog") return reinterpret_cast<void*>(table.GetShaderInfoLog);
    if (n == "glGetShaderiv") return reinterpret_cast<void*>(table.GetShaderiv);
    if (n == "glGetString") return reinterpret_cast<void*>(table.GetString);
    if (n == "glGetUniformLocation") return reinterpret_cast<void*>(table.GetUniformLocation);
    if (n == "glLinkProgram") return reinterpret_cast<void*>(table.LinkProgram);
    if (n == "glPixelStorei") return reinterpret_cast<void*>(table.PixelStorei);
    if (n == "glReadPixels") return reinterpret_cast<void*>(table.ReadPixels);
    if (n == "glRenderbufferStorage") return reinterpret_cast<void*>(table.RenderbufferStorage);
    if (n == "glScissor") return reinterpret_cast<void*>(table.Scissor);
    if (n == "glShaderSource") return reinterpret_cast<void*>(table.ShaderSource);
    if (n == "glStencilFunc") return reinterpret_cast<void*>(table.StencilFunc);
    if (n == "glStencilMask") return reinterpret_cast<void*>(table.StencilMask);
    if (n == "glStencilOp") return reinterpret_cast<void*>(table.StencilOp);
    if (n == "glStencilOpSeparate") return reinterpret_cast<void*>(table.StencilOpSeparate);
    if (n == "glTexImage2D") return reinterpret_cast<void*>(table.TexImage2D);
    if (n == "glTexParameteri") return reinterpret_cast<void*>(table.TexParameteri);
    if (n == "glTexSubImage2D") return reinterpret_cast<void*>(table.TexSubImage2D);
    if (n == "glUniform1i") return reinterpret_cast<void*>(table.Uniform1i);
    if (n == "glUniform2fv") return reinterpret_cast<void*>(table.Uniform2fv);
    if (n == "glUniform4fv") return reinterpret_cast<void*>(table.Uniform4fv);
    if (n == "glUseProgram") return reinterpret_cast<void*>(table.UseProgram);
    if (n == "glVertexAttribPointer") return reinterpret_cast<void*>(table.VertexAttribPointer);
    if (n == "glViewport") return reinterpret_cast<void*>(table.Viewport);
    if (n == "glFinish") return reinterpret_cast<void*>(table.Finish);
    if (n == "glFlush") return reinterpret_cast<void*>(table.Flush);
    // Reached for any name not listed, including suffixed variants such as "glGenVertexArraysOES",
    // which resolve to nullptr like unknown names.
    return nullptr;
}

}  // namespace vellum_test
