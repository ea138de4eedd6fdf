/*
 * Drives a frame through OpenGL. OpenGl owns an Impl holding the shared Gl table, the compiled
 * shader programs, per-image framebuffers, the vertex and index buffers and a cache of GL state.
 * render_surfaceless builds a draw list from the frame, uploads its vertices once and sets a fixed
 * GL state, then runs each step (draw, stencil clear or command); blend, stencil, program,
 * uniforms and textures change only when a step needs values other than those recorded in
 * BoundState and ProgramUniforms. Image framebuffers are built on first use and cached together
 * with any failure. Errors do not stop a frame: the first is kept and returned at its end.
 */
#include "vellum/renderer/opengl.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "vellum/renderer/opengl/draw_list.hpp"
#include "vellum/renderer/opengl/framebuffer.hpp"
#include "vellum/renderer/opengl/program.hpp"

namespace vellum::renderer::opengl {
namespace {

using error::ErrorKind;
using framebuffer::Framebuffer;
using params::Params;
using params::ShaderType;
using program::MainProgram;

// Shader types that get a base program in the glyph set and in the plain set. A type absent from a
// list has no base program in that set, so program_slot sends its draws to type 0.
constexpr std::array<std::uint8_t, 6> GLYPH_TYPES = {0, 1, 3, 5, 8, 9};
constexpr std::array<std::uint8_t, 9> PLAIN_TYPES = {0, 1, 2, 3, 4, 5, 6, 8, 9};

// Maps the renderer's blend factors one to one onto GL constants. A value outside the enumeration
// gives GL_ONE.
GLenum blend_factor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    }
    return GL_ONE;
}

// Names printed by check_error for glGetError codes in debug mode.
const char* error_name(GLenum code) {
    switch (code) {
        case GL_INVALID_ENUM: return "Invalid enum";
        case GL_INVALID_VALUE: return "Invalid value";
        case GL_INVALID_OPERATION: return "Invalid operation";
        case GL_OUT_OF_MEMORY: return "Out of memory";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "Invalid framebuffer operation";
        default: return "Unknown error";
    }
}

// Clamps to GLint's range instead of wrapping.
GLint to_glint(std::int64_t v) { return scalars::saturate_int<GLint>(v); }

// Whether the context's extension list names `name` (whole words only).
bool has_extension(const Gl& gl, std::string_view name) {
    // A null string means no extension list could be read, and every lookup then fails.
    const GLubyte* list = gl.GetString(GL_EXTENSIONS);
    if (list == nullptr) return false;
    const std::string_view all(reinterpret_cast<const char*>(list));
    // Each hit must be bounded by the string's ends or by spaces. Searching "A_B A" for "A"
    // rejects the hit at 0, which is followed by '_', and accepts the one at 4.
    for (std::size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
        const bool starts = at == 0 || all[at - 1] == ' ';
        const bool ends = at + name.size() == all.size() || all[at + name.size()] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

// How many steps of a frame go to GL between two flushes.
constexpr std::size_t STEPS_PER_FLUSH = 128;

// The stencil and colour writes of a draw.
struct StencilSetting {
    // These defaults mean no stencil test, all ops KEEP, and colour writes and face culling on. A
    // draw without stencil use gets exactly this.
    bool test = false;
    GLenum func = GL_ALWAYS;
    GLint ref = 0;
    // This compare mask applies when a draw's stencil use supplies no d.mask. The two stroke kinds
    // therefore compare the low eight bits.
    GLuint mask = 0xff;
    std::array<GLenum, 3> front{GL_KEEP, GL_KEEP, GL_KEEP};
    std::array<GLenum, 3> back{GL_KEEP, GL_KEEP, GL_KEEP};
    bool color_write = true;
    bool cull = true;
};

// The GL state the renderer last set during the running frame, so that each
// call is made only when the wanted state differs; it starts as the frame's
// fixed state.
struct BoundState {
    // Empty at frame start, so the first draw always sets its blend function.
    std::optional<CompositeOperationState> blend;
    // These values mirror what render_surfaceless sets before the first step: stencil test off,
    // func ALWAYS with an all-ones mask, ops KEEP, colour writes on, culling on. If that fixed
    // state changes, this must change with it, or the first draw may skip a call it needs.
    StencilSetting stencil{.mask = 0xffffffff};
    // Starts at GL_TEXTURE1 because the fixed state activates unit 1 last. textures holds unit 0
    // at index 0 and unit 1 at index 1, both starting at texture 0.
    GLenum active_unit = GL_TEXTURE1;
    std::array<GLuint, 2> textures{};
};

// What a program holds in its own uniforms; programs keep them from frame to
// frame, so these last as long as the programs.
struct ProgramUniforms {
    bool samplers = false;
    // Empty until first set, so a freshly built program always receives its view size and uniform
    // array.
    std::optional<std::pair<float, float>> view;
    std::optional<params::UniformArray> frag;
};

// Translates a draw's stencil use into a full setting; fields a case does not touch keep the
// defaults of StencilSetting.
StencilSetting stencil_setting(const draw_list::Draw& d) {
    using draw_list::StencilUse;
    StencilSetting s;
    switch (d.stencil) {
        case StencilUse::None: break;
        // Counts winding while colour stays untouched: front-facing triangles increment the
        // stencil and back-facing ones decrement it, wrapping instead of clamping. Culling is off
        // so both facings reach the stencil.
        case StencilUse::Winding:
            s.test = true;
            s.front = {GL_KEEP, GL_KEEP, GL_INCR_WRAP};
            s.back = {GL_KEEP, GL_KEEP, GL_DECR_WRAP};
            s.color_write = false;
            s.cull = false;
            break;
        // Draws only where the masked stencil equals the reference 0, and leaves the stencil as it
        // is.
        case StencilUse::Outside:
            s.test = true;
            s.func = GL_EQUAL;
            s.mask = d.mask;
            break;
        // Draws where the masked stencil is non-zero. Whether the test passes or fails, every
        // covered pixel is left at zero, which clears the area for the next path.
        case StencilUse::Inside:
            s.test = true;
            s.func = GL_NOTEQUAL;
            s.mask = d.mask;
            s.front = s.back = {GL_ZERO, GL_ZERO, GL_ZERO};
            s.cull = false;  // the winding pass's triangles face either way
            break;
        case StencilUse::StrokeCore:  // where the mark is above the stencil, setting it
            s.test = true;
            s.func = GL_GREATER;
            s.ref = d.mark;
            // Once a pixel holds the mark, later triangles of the same stroke fail the test there,
            // so overlapping triangles colour it only once.
            s.front = s.back = {GL_KEEP, GL_KEEP, GL_REPLACE};
            break;
        // Uses the same test as the core but keeps the stencil, so it draws only where the core
        // has not set the mark.
        case StencilUse::StrokeRim:
            s.test = true;
            s.func = GL_GREATER;
            s.ref = d.mark;
            break;
    }
    return s;
}

}  // namespace

// One program variant with what it holds in its uniforms.
struct ProgramSlot {
    // Empty for a variant never built or one that failed to build, and for base slots of types
    // that have no program.
    std::optional<MainProgram> program;
    ProgramUniforms uniforms;
    bool failed = false;  // a variant with shortcuts that could not be built
};

using program::Shortcuts;

// Holds all per-context state of the renderer, and every OpenGl method works through it. gl is the
// first member, so it is destroyed last, after the destructor body has deleted the GL objects
// through it.
struct OpenGl::Impl {
    std::shared_ptr<const Gl> gl;
    // By glyph set (0 plain, 1 glyph), shader type and shortcuts. The
    // programs without shortcuts are built at creation, the others when a
    // draw first asks for them; one that fails to build leaves its draws to
    // the program without shortcuts, which draws the same.
    std::array<std::array<std::array<ProgramSlot, Shortcuts::COUNT>, 10>, 2> programs;
    // The slot whose program is bound; use_program compares slots by address to skip glUseProgram.
    // It is null outside a frame.
    ProgramSlot* current_program = nullptr;
    // Keyed by image id. A failed build is stored too and returned on later lookups until
    // delete_image or the filter's cleanup erases the entry.
    std::map<image::ImageId, std::expected<Framebuffer, ErrorKind>> framebuffers;
    // The current target's size in pixels. screen_w and screen_h keep the size given to set_size,
    // so switching back to the screen restores it.
    float view_w = 0.0f, view_h = 0.0f;
    float screen_w = 0.0f, screen_h = 0.0f;
    // A caller-supplied framebuffer drawn to as the screen instead of framebuffer 0. It is deleted
    // when replaced and when the Impl is destroyed.
    std::optional<GLuint> screen_target;
    RenderTarget current_render_target = RenderTarget::screen();
    // False while the current target is an image that cannot be drawn into:
    // its draws and clears are skipped instead of landing elsewhere.
    bool target_usable = true;
    std::optional<ErrorKind> target_error;  // why the current target is unusable
    std::optional<ErrorKind> frame_error;   // the first error of the running frame
    // Stays zero when the context has no vertex array functions.
    GLuint vertex_array = 0;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
    std::size_t buffer_bytes = 0;  // the buffers' storage, kept from frame to frame
    std::size_t index_bytes = 0;
    // Whether GL takes 32-bit indices (always on desktop GL, by extension
    // on ES 2); without them the stream goes up unrolled into the lists.
    bool uint_indices = true;
    // Scratch vector reused every frame for the unrolled stream, so its capacity carries over.
    std::vector<draw_list::StreamVertex> unrolled;
    bool debug = false;
    // Used only when a shortcut variant is built; base programs are built with true.
    bool antialias = true;
    bool is_opengles = false;
    bool use_glyph_programs = true;
    std::uint8_t current_shader_type = 0;
    draw_list::DrawList draws;
    BoundState bound;

    ~Impl() {
        // DeleteVertexArrays is null when the loader found no vertex array functions.
        if (vertex_array != 0 && gl->DeleteVertexArrays) gl->DeleteVertexArrays(1, &vertex_array);
        if (vertex_buffer != 0) gl->DeleteBuffers(1, &vertex_buffer);
        if (index_buffer != 0) gl->DeleteBuffers(1, &index_buffer);
        for (int set : {1, 0}) {
            for (auto& type : programs[set]) {
                for (auto& slot : type) slot.program.reset();
            }
        }
        framebuffers.clear();
        if (screen_target) gl->DeleteFramebuffers(1, &*screen_target);
    }

    // The slot of a shader type in a set, or the set's slot 0 when that one
    // is empty.
    std::uint8_t program_slot(std::uint8_t type, bool glyph) const {
        const auto& set = programs[glyph ? 1 : 0];
        if (set[type][0].program) return type;
        if (set[0][0].program) return 0;
        // Reaching this line needs a set without a type-0 base program, which new_from_context
        // never allows: it builds type 0 in both sets or fails.
        scalars::stop("internal error: entered unreachable code");
    }
    ProgramSlot& main_slot() {
        // Uses the type and set of the last use_program call, or type 0 once render_surfaceless
        // has reset current_shader_type.
        return programs[use_glyph_programs ? 1 : 0][program_slot(current_shader_type, use_glyph_programs)][0];
    }
    const MainProgram& main_program() { return *main_slot().program; }

    // The program for a draw: its shortcuts variant when it can be had.
    ProgramSlot& slot_for(std::uint8_t type, bool glyph, Shortcuts shortcuts) {
        const std::uint8_t t = program_slot(type, glyph);
        auto& variants = programs[glyph ? 1 : 0][t];
        ProgramSlot& fast = variants[shortcuts.index()];
        // Each variant is built at most once: a success stays in the slot, and a failure is marked
        // so it is not retried on every draw. For index 0 the slot is the base program, which is
        // already built, so nothing happens.
        if (!fast.program && !fast.failed) {
            // Built for the type actually served, t, so a request for a type without a base
            // program gets a variant of type 0.
            auto built = MainProgram::create(gl, antialias, t, glyph, shortcuts);
            if (built) {
                fast.program.emplace(std::move(*built));
            } else {
                fast.failed = true;
            }
        }
        // A failed variant falls back to the base program of the same type, which draws the same.
        return fast.program ? fast : variants[0];
    }

    void check_error(const char* label) const {
        // Runs only in debug mode. Each call reads one pending error, prints it and leaves the
        // frame's result unaffected.
        if (!debug) return;
        const GLenum code = gl->GetError();
        if (code == GL_NO_ERROR) return;
        std::fprintf(stderr, "(%u) Error on %s - %s\n", static_cast<unsigned>(code), label, error_name(code));
    }

    void note_error(const ErrorKind& e) {
        // Later errors of the same frame are dropped.
        if (!frame_error) frame_error = e;
    }

    // Builds (once) and returns the framebuffer of an image in the store.
    std::expected<Framebuffer, ErrorKind>* framebuffer_of(image::ImageStore<gl_texture::GlTexture>& images,
                                                          image::ImageId id) {
        // Null means the id is not in the store. A pointer to an error value means the framebuffer
        // could not be built.
        const auto* entry = images.get(id);
        if (entry == nullptr) return nullptr;
        auto it = framebuffers.find(id);
        if (it == framebuffers.end()) {
            // Framebuffer::create leaves framebuffer 0 bound, so a caller that was drawing
            // elsewhere must bind its target again.
            it = framebuffers.emplace(id, Framebuffer::create(gl, entry->texture)).first;
        }
        return &it->second;
    }

    void bind_screen() {
        gl->BindFramebuffer(GL_FRAMEBUFFER, screen_target ? *screen_target : 0);
    }

    void set_target(image::ImageStore<gl_texture::GlTexture>& images, RenderTarget target) {
        // The requested target is recorded even when it cannot be used. render_filtered_image then
        // restores the caller's choice, and rebind_current knows what to bind.
        current_render_target = target;
        if (target.image) {
            auto* fb = framebuffer_of(images, *target.image);
            // The previous framebuffer and viewport stay bound. target_usable being false makes
            // run skip draws and clears, so nothing lands on them.
            if (fb == nullptr) {
                target_usable = false;
                target_error = ErrorKind::of(ErrorKind::Kind::ImageIdNotFound);
                note_error(*target_error);
                return;
            }
            if (!*fb) {
                target_usable = false;
                target_error = fb->error();
                note_error(*target_error);
                return;
            }
            (*fb)->bind();
            // The viewport and view size follow the image's own size.
            const auto& info = images.get(*target.image)->info;
            view_w = static_cast<float>(info.width);
            view_h = static_cast<float>(info.height);
            gl->Viewport(0, 0, scalars::saturate_int<GLsizei>(info.width), scalars::saturate_int<GLsizei>(info.height));
        } else {
            bind_screen();
            view_w = screen_w;
            view_h = screen_h;
            // The size comes from set_size, so it survives any number of image targets in between.
            gl->Viewport(0, 0, scalars::saturate<GLsizei>(view_w), scalars::saturate<GLsizei>(view_h));
        }
        target_usable = true;
        target_error.reset();
    }

    // Binds the current target's framebuffer again (after building another).
    void rebind_current(image::ImageStore<gl_texture::GlTexture>& images) {
        if (current_render_target.image) {
            auto it = framebuffers.find(*current_render_target.image);
            // If the target's image was removed or its framebuffer failed, the screen is bound
            // instead.
            if (images.get(*current_render_target.image) != nullptr && it != framebuffers.end() && it->second) {
                it->second->bind();
                return;
            }
        }
        bind_screen();
    }

    // ---- State set only on change ----

    void set_blend(const CompositeOperationState& op) {
        // Equality covers all four factors, so any change costs exactly one glBlendFuncSeparate.
        if (bound.blend == op) return;
        gl->BlendFuncSeparate(blend_factor(op.src_rgb), blend_factor(op.dst_rgb), blend_factor(op.src_alpha),
                              blend_factor(op.dst_alpha));
        bound.blend = op;
    }

    // current is the cached flag in BoundState and is updated along with the call, so the two stay
    // in step.
    void set_enabled(GLenum cap, bool& current, bool wanted) {
        if (current == wanted) return;
        if (wanted) {
            gl->Enable(cap);
        } else {
            gl->Disable(cap);
        }
        current = wanted;
    }

    void set_stencil(const StencilSetting& s) {
        StencilSetting& b = bound.stencil;
        set_enabled(GL_STENCIL_TEST, b.test, s.test);
        if (s.test) {
            // StencilFunc sets comparison, reference and compare mask together, so a change in any
            // of the three reissues all of them.
            if (b.func != s.func || b.ref != s.ref || b.mask != s.mask) {
                gl->StencilFunc(s.func, s.ref, s.mask);
                b.func = s.func;
                b.ref = s.ref;
                b.mask = s.mask;
            }
            // Identical front and back ops go out in one StencilOp call that updates both cached
            // sides. Differing ones, as for winding, set each face separately and only when that
            // face changed.
            if (s.front == s.back) {
                if (b.front != s.front || b.back != s.back) {
                    gl->StencilOp(s.front[0], s.front[1], s.front[2]);
                    b.front = b.back = s.front;
                }
            } else {
                if (b.front != s.front) {
                    gl->StencilOpSeparate(GL_FRONT, s.front[0], s.front[1], s.front[2]);
                    b.front = s.front;
                }
                if (b.back != s.back) {
                    gl->StencilOpSeparate(GL_BACK, s.back[0], s.back[1], s.back[2]);
                    b.back = s.back;
                }
            }
        }
        if (b.color_write != s.color_write) {
            const GLboolean c = s.color_write ? GL_TRUE : GL_FALSE;
            gl->ColorMask(c, c, c, c);
            b.color_write = s.color_write;
        }
        set_enabled(GL_CULL_FACE, b.cull, s.cull);
    }

    void bind_texture(GLenum unit, GLuint name) {
        // Only units 0 and 1 are used; any other unit would share entry 1.
        GLuint& current = bound.textures[unit == GL_TEXTURE0 ? 0 : 1];
        if (current == name) return;
        // The active unit is switched only when needed, which is why BoundState tracks it.
        if (bound.active_unit != unit) {
            gl->ActiveTexture(unit);
            bound.active_unit = unit;
        }
        gl->BindTexture(GL_TEXTURE_2D, name);
        current = name;
    }

    // A deleted texture is unbound from every unit it was bound to.
    void forget_texture(GLuint name) {
        for (GLuint& t : bound.textures) {
            // Otherwise GL could reuse the freed name for a new texture, and bind_texture would
            // skip binding it as already current.
            if (t == name) t = 0;
        }
    }

    static GLuint texture_name(const image::ImageStore<gl_texture::GlTexture>& images,
                               std::optional<image::ImageId> id) {
        // A missing id, or an image no longer in the store, binds texture 0.
        if (!id) return 0;
        const auto* entry = images.get(*id);
        return entry != nullptr ? entry->texture.id : 0;
    }

    // Makes the program of a shader type and set current, with its samplers,
    // the target's size and the uniform array in place.
    void use_program(std::uint8_t shader_type, bool glyph, Shortcuts shortcuts, const params::UniformArray& frag) {
        // Types outside 0 to 9 use type 0, which keeps the index inside the programs array.
        current_shader_type = shader_type < 10 ? shader_type : 0;
        use_glyph_programs = glyph;
        ProgramSlot& slot = slot_for(current_shader_type, glyph, shortcuts);
        const MainProgram& prog = *slot.program;
        // glUseProgram is called only when the slot changes.
        if (&slot != current_program) {
            prog.bind();
            current_program = &slot;
        }
        ProgramUniforms& u = slot.uniforms;
        // The image sampler reads unit 0 and the glyph sampler unit 1, matching bind_texture. They
        // never change, so each program gets them once.
        if (!u.samplers) {
            prog.set_tex(0);
            prog.set_glyphtex(1);
            u.samplers = true;
        }
        // Sent again after a switch to a target of another size.
        if (u.view != std::pair{view_w, view_h}) {
            prog.set_view(view_w, view_h);
            u.view = std::pair{view_w, view_h};
        }
        // Compared byte for byte with the array last sent to this program, so repeated values cost
        // no upload.
        if (!u.frag || std::memcmp(u.frag->values.data(), frag.values.data(), sizeof(frag.values)) != 0) {
            prog.set_config(frag.values);
            u.frag = frag;
        }
        check_error("set_uniforms uniforms");
    }

    void draw(image::ImageStore<gl_texture::GlTexture>& images, const draw_list::Draw& d) {
        // Each setter skips its GL calls when the cached value already matches, so consecutive
        // similar draws issue little more than the draw call.
        set_blend(d.blend);
        set_stencil(stencil_setting(d));
        use_program(d.shader_type, d.glyph_program, d.shortcuts, d.uniforms);
        bind_texture(GL_TEXTURE0, texture_name(images, d.image));
        bind_texture(GL_TEXTURE1, texture_name(images, d.glyph_image));
        check_error("set_uniforms texture");
        draw_triangles(d.first, d.count);
        check_error(d.label);
    }

    // The rectangle's corners arrive as target pixels; the scissor box is
    // computed in signed arithmetic and clamped at zero, so corners in the
    // wrong order or beyond the target never wrap around.
    void clear_rect(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1, const color::Color& c) {
        // GL's scissor counts y from the bottom, so y is flipped. With view_h 100 and corners
        // (5,10) and (3,30): width is max(3-5, 0) = 0, bottom 100-30 = 70, top 100-10 = 90, and
        // height 20.
        const std::int64_t H = scalars::saturate<std::int64_t>(view_h);
        const std::int64_t left = x0;
        const std::int64_t width = scalars::max<std::int64_t>(std::int64_t{x1} - std::int64_t{x0}, 0);
        const std::int64_t bottom = scalars::max<std::int64_t>(H - std::int64_t{y1}, 0);
        const std::int64_t top = scalars::max<std::int64_t>(H - std::int64_t{y0}, 0);
        const std::int64_t height = scalars::max<std::int64_t>(top - bottom, 0);
        gl->Enable(GL_SCISSOR_TEST);
        gl->Scissor(to_glint(left), to_glint(bottom), to_glint(width), to_glint(height));
        gl->ClearColor(c.r, c.g, c.b, c.a);
        // Stencil is cleared together with colour, so the area starts with no winding counts.
        gl->Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        gl->Disable(GL_SCISSOR_TEST);
    }

    // Zeroes the stencil over a box with a pixel to spare on each side
    // (every pixel a triangle inside the box covers), clamped to the target.
    void clear_stencil(const geometry::Bounds& box) {
        const float W = view_w;
        const float H = view_h;
        // For a box from 10.3 to 20.6 in x, x0 = 9 and x1 = 22; all four values are clamped to the
        // target.
        const float x0 = scalars::clamp(std::floor(box.minx) - 1.0f, 0.0f, W);
        const float x1 = scalars::clamp(std::ceil(box.maxx) + 1.0f, 0.0f, W);
        const float y0 = scalars::clamp(std::floor(box.miny) - 1.0f, 0.0f, H);
        const float y1 = scalars::clamp(std::ceil(box.maxy) + 1.0f, 0.0f, H);
        // An empty or inverted box, or one wholly outside the target, clears nothing. The negated
        // comparisons also reject NaN.
        if (!(x1 > x0) || !(y1 > y0)) return;
        gl->Enable(GL_SCISSOR_TEST);
        // Scissor's y counts from the bottom, hence H - y1.
        gl->Scissor(scalars::saturate<GLint>(x0), scalars::saturate<GLint>(H - y1), scalars::saturate<GLsizei>(x1 - x0),
                    scalars::saturate<GLsizei>(y1 - y0));
        gl->Clear(GL_STENCIL_BUFFER_BIT);
        gl->Disable(GL_SCISSOR_TEST);
    }

    // Triangles of the index list's range [first, first + count).
    void draw_triangles(std::size_t first, std::size_t count) {
        // With 32-bit indices, first counts indices and becomes a byte offset into the bound index
        // buffer: first 6 gives offset 24. Without them the vertices were unrolled in index order,
        // so first is a vertex position.
        if (uint_indices) {
            gl->DrawElements(GL_TRIANGLES, scalars::saturate_int<GLsizei>(count), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
        } else {
            gl->DrawArrays(GL_TRIANGLES, scalars::saturate_int<GLint>(first), scalars::saturate_int<GLsizei>(count));
        }
    }

    // Fills a buffer in place, growing its storage (by half again at least,
    // so that a frame that grows slowly does not make new storage every
    // time) only when the data no longer fits.
    void fill(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
        if (bytes > capacity) {
            // With capacity 1000 and 1200 bytes, the storage becomes max(1200, 1500) = 1500.
            // Starting from capacity 0 it is exactly the size asked for.
            capacity = scalars::max(bytes, capacity + capacity / 2);
            // New storage is allocated empty, then filled by BufferSubData like on any other
            // frame.
            gl->BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        // An empty list sends nothing but keeps the storage.
        if (bytes > 0) gl->BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    void upload(const draw_list::DrawList& list) {
        // The target buffers must already be bound; render_surfaceless binds them just before this
        // call.
        if (uint_indices) {
            fill(GL_ARRAY_BUFFER, buffer_bytes, list.stream().data(), list.stream().size_bytes());
            fill(GL_ELEMENT_ARRAY_BUFFER, index_bytes, list.indices().data(), list.indices().size_bytes());
            return;
        }
        unrolled.clear();
        // Each index is replaced by the vertex it names. Indices 0,1,2,2,1,3 give six vertices
        // that DrawArrays reads in order.
        for (std::uint32_t i : list.indices()) unrolled.push_back(list.stream()[i]);
        fill(GL_ARRAY_BUFFER, buffer_bytes, unrolled.data(), unrolled.size() * sizeof(draw_list::StreamVertex));
    }

    void run(image::ImageStore<gl_texture::GlTexture>& images, const Frame& frame, const draw_list::Step& step);
    void render_filtered_image(image::ImageStore<gl_texture::GlTexture>& images, const draw_list::CommandStep& step);
};

void OpenGl::Impl::run(image::ImageStore<gl_texture::GlTexture>& images, const Frame& frame,
                       const draw_list::Step& step) {
    using CT = CommandType;
    if (const auto* d = std::get_if<draw_list::Draw>(&step)) {
        // Nothing may draw while the target cannot be drawn into: it would
        // land on whatever framebuffer happens to be bound.
        if (target_usable) draw(images, *d);
        return;
    }
    // A stencil clear is skipped under the same rule as draws.
    if (const auto* c = std::get_if<draw_list::ClearStencil>(&step)) {
        if (target_usable) clear_stencil(c->box);
        return;
    }
    // Any other step must be a command step, and its triangle range belongs to the command.
    const auto& command_step = std::get<draw_list::CommandStep>(step);
    const Command& cmd = *command_step.command;
    if (std::holds_alternative<CT::RenderFilteredImage>(cmd.cmd_type.value)) {
        render_filtered_image(images, command_step);
        return;
    }
    if (const auto* t = std::get_if<CT::SetRenderTarget>(&cmd.cmd_type.value)) {
        set_target(images, t->target);
        return;
    }
    if (const auto* c = std::get_if<CT::ClearRect>(&cmd.cmd_type.value)) {
        // A clear needs two vertices: the first holds one corner in target pixels and the next
        // holds the opposite corner.
        if (!target_usable || !cmd.triangles_verts || cmd.triangles_verts->count < 2) return;
        // Ranges that run past the frame's vertex array are skipped.
        if (cmd.triangles_verts->first + 1 >= frame.verts.size()) return;
        const Vertex& a = frame.verts[cmd.triangles_verts->first];
        const Vertex& b = frame.verts[cmd.triangles_verts->first + 1];
        // Negative or oversized coordinates saturate into uint32 range instead of wrapping.
        clear_rect(scalars::saturate<std::uint32_t>(a.x), scalars::saturate<std::uint32_t>(a.y),
                   scalars::saturate<std::uint32_t>(b.x), scalars::saturate<std::uint32_t>(b.y), c->color);
    }
}

// Blurs an image into a target in two passes of the filter program. The first pass runs
// horizontally from the source into a temporary texture of the same size. The second runs
// vertically from that texture into the command's target.
void OpenGl::Impl::render_filtered_image(image::ImageStore<gl_texture::GlTexture>& images,
                                         const draw_list::CommandStep& step) {
    const Command& cmd = *step.command;
    const auto& f = std::get<CommandType::RenderFilteredImage>(cmd.cmd_type.value);
    if (!cmd.image) return;
    const auto* source = images.get(*cmd.image);
    if (source == nullptr) return;
    // The passes switch targets, so the caller's target is restored at the end.
    const RenderTarget previous = current_render_target;
    const image::ImageInfo info = source->info;
    const float w = static_cast<float>(info.width);
    const float h = static_cast<float>(info.height);
    const float sigma = f.filter.gaussian_blur_sigma;

    // The paint maps the whole w by h image onto itself, with an identity transform and a white
    // tint.
    const paint::PaintFlavor flavor{
        paint::PaintFlavor::Image{*cmd.image, {0.0f, 0.0f}, {w, h}, 0.0f, color::Color::white()}};
    Params p = Params::make(&info, geometry::Transform2D::identity(), flavor, GlyphTextureType::None, Scissor{}, 0.0f,
                            0.0f, 0.0f);
    p.shaderType = static_cast<std::uint8_t>(ShaderType::FilterImage);
    // With sigma 2, e = exp(-0.125) ≈ 0.882 and e*e ≈ 0.779, while the first coefficient scales as
    // 1/sigma.
    const float e = std::exp(-0.5f / (sigma * sigma));
    p.imageBlurFilterCoeff = {1.0f / (2.5066283f * sigma), e, e * e};
    // The sigma sent to the shader is capped at 8, while the coefficients use the full value.
    p.imageBlurFilterSigma = scalars::min(sigma, 8.0f);
    p.imageBlurFilterDirection = {1.0f, 0.0f};

    auto temp_texture = gl_texture::GlTexture::create(*gl, info, is_opengles);
    // Creating a texture leaves texture 0 bound on the active unit.
    bound.textures[bound.active_unit == GL_TEXTURE0 ? 0 : 1] = 0;
    if (!temp_texture) {
        note_error(temp_texture.error());
        return;
    }
    // The temporary texture goes into the store, so set_target and texture_name find it by id like
    // any image.
    const image::ImageId temp = images.insert(info, *temp_texture);
    const std::uint32_t iw = scalars::saturate_int<std::uint32_t>(info.width);
    const std::uint32_t ih = scalars::saturate_int<std::uint32_t>(info.height);

    auto pass = [&](image::ImageId into, image::ImageId from) {
        set_target(images, RenderTarget::of_image(into));
        // A pass whose target cannot be used does nothing, and set_target has already noted the
        // error.
        if (!target_usable) return;
        // The whole target is cleared first, colour and stencil.
        clear_rect(0, 0, iw, ih, color::Color{});
        // With no triangles the target is left cleared.
        if (step.count == 0) return;
        draw_list::Draw d;
        d.shader_type = p.shaderType;
        d.uniforms = params::UniformArray::from(p);
        d.image = from;
        d.blend = cmd.composite_operation;
        // The command's own triangle range is drawn, here with the blur program.
        d.first = step.first;
        d.count = step.count;
        d.label = "triangles";
        draw(images, d);
    };
    pass(temp, *cmd.image);
    p.imageBlurFilterDirection = {0.0f, 1.0f};
    pass(f.target, temp);

    // The temporary image leaves the store, and its framebuffer, its cache entries and its texture
    // go with it.
    if (auto entry = images.take(temp)) {
        framebuffers.erase(temp);
        forget_texture(entry->texture.id);
        entry->texture.destroy(*gl);
    }
    set_target(images, previous);
}

// Only strings starting with "OpenGL ES 2." count. "OpenGL ES 3.0" and desktop version strings
// give false and take the desktop paths.
bool is_opengles_2(const char* version) {
    if (version == nullptr) return false;
    const std::size_t n = std::strlen(version);
    return n >= 12 && std::strncmp(version, "OpenGL ES 2.", 12) == 0;
}

OpenGl::OpenGl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenGl::OpenGl(OpenGl&&) noexcept = default;
OpenGl& OpenGl::operator=(OpenGl&&) noexcept = default;
OpenGl::~OpenGl() = default;

// Needs a current GL context. The loader runs first, then GL_VERSION is read, and a null version
// string is reported as a missing context.
std::expected<OpenGl, ErrorKind> OpenGl::new_from_function_cstr(const Loader& loader) {
    auto gl = Gl::load(loader);
    if (!gl) return std::unexpected(std::move(gl.error()));
    const GLubyte* version = gl->GetString(GL_VERSION);
    if (version == nullptr) {
        return std::unexpected(ErrorKind::general(
            "Reading GL_VERSION failed. Make sure there is a valid GL context currently active."));
    }
    const bool es = is_opengles_2(reinterpret_cast<const char*>(version));
    return new_from_context(std::make_shared<const Gl>(std::move(*gl)), es);
}

std::expected<OpenGl, ErrorKind> OpenGl::new_from_context(std::shared_ptr<const Gl> gl, bool is_opengles) {
    auto impl = std::make_unique<Impl>();
    impl->gl = gl;
    impl->is_opengles = is_opengles;
    // Every base program is built here, and any failure fails creation, so later draws can rely on
    // slot 0 of these types.
    for (std::uint8_t type : GLYPH_TYPES) {
        auto prog = MainProgram::create(gl, true, type, true);
        if (!prog) return std::unexpected(std::move(prog.error()));
        impl->programs[1][type][0].program.emplace(std::move(*prog));
    }
    for (std::uint8_t type : PLAIN_TYPES) {
        auto prog = MainProgram::create(gl, true, type, false);
        if (!prog) return std::unexpected(std::move(prog.error()));
        impl->programs[0][type][0].program.emplace(std::move(*prog));
    }
    if (gl->GenVertexArrays) gl->GenVertexArrays(1, &impl->vertex_array);
    gl->GenBuffers(1, &impl->vertex_buffer);
    // Desktop GL always takes 32-bit indices and ES 2 only with the extension. Without them no
    // index buffer is made.
    impl->uint_indices = !is_opengles || has_extension(*gl, "GL_OES_element_index_uint");
    if (impl->uint_indices) gl->GenBuffers(1, &impl->index_buffer);
    return OpenGl(std::move(impl));
}

// Records the screen size for later switches back to the screen and sets the viewport at once.
void OpenGl::set_size(std::uint32_t width, std::uint32_t height, float) {
    impl_->view_w = impl_->screen_w = static_cast<float>(width);
    impl_->view_h = impl_->screen_h = static_cast<float>(height);
    impl_->gl->Viewport(0, 0, scalars::saturate_int<GLsizei>(width), scalars::saturate_int<GLsizei>(height));
}

std::expected<OpenGl::Image, ErrorKind> OpenGl::alloc_image(const image::ImageInfo& info) {
    return gl_texture::GlTexture::create(*impl_->gl, info, impl_->is_opengles);
}

std::expected<void, ErrorKind> OpenGl::update_image(Image& texture, const image::ImageSource& source, std::size_t x,
                                                    std::size_t y) {
    return texture.update(*impl_->gl, source, x, y, impl_->is_opengles);
}

void OpenGl::delete_image(Image&& texture, image::ImageId id) {
    // The cached framebuffer and the cached bindings are dropped before deletion, so neither keeps
    // naming a freed texture whose name GL may reuse.
    impl_->framebuffers.erase(id);
    impl_->forget_texture(texture.id);
    texture.destroy(*impl_->gl);
}

// Builds the image's framebuffer ahead of drawing. Building changes the bound framebuffer, so the
// current target is rebound before the result is reported.
std::expected<void, ErrorKind> OpenGl::prepare_target(image::ImageStore<Image>& images, image::ImageId id) {
    auto* fb = impl_->framebuffer_of(images, id);
    if (fb == nullptr) return std::unexpected(ErrorKind::of(ErrorKind::Kind::ImageIdNotFound));
    impl_->rebind_current(images);
    if (!*fb) return std::unexpected(fb->error());
    return {};
}

std::expected<void, ErrorKind> OpenGl::render_surfaceless(image::ImageStore<Image>& images, const Frame& frame) {
    Impl& s = *impl_;
    const Gl& gl = *s.gl;
    // Errors are counted per frame.
    s.frame_error.reset();
    // A target left unusable by the previous frame stays so, and says so.
    if (!s.target_usable && s.target_error) s.note_error(*s.target_error);
    // The draw list turns the frame into steps and one vertex stream, rebuilt each frame in the
    // same object.
    s.draws.build(frame, s.antialias);

    // A program is bound before any step, so the frame starts from a known program.
    // current_program records it so that a matching first use_program skips glUseProgram.
    s.current_shader_type = 0;
    s.main_program().bind();
    s.current_program = &s.main_slot();

    // The fixed state of a frame; from here on state changes only when a draw
    // needs it otherwise.
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CCW);
    gl.Enable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_STENCIL_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.StencilMask(0xffffffff);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.StencilFunc(GL_ALWAYS, 0, 0xffffffff);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    // The cache is reset to match the state just set; the two must agree or set-on-change calls
    // get skipped wrongly.
    s.bound = BoundState{};

    if (s.vertex_array != 0) gl.BindVertexArray(s.vertex_array);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.vertex_buffer);
    if (s.uint_indices) gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.index_buffer);
    // Uploaded once for all steps; every draw refers to a range of it.
    s.upload(s.draws);
    constexpr GLsizei STRIDE = sizeof(draw_list::StreamVertex);
    constexpr auto& ATTRIBUTES = draw_list::STREAM_ATTRIBUTES;
    // Attribute i takes ATTRIBUTES[i].first floats, starting ATTRIBUTES[i].second floats into each
    // vertex.
    for (GLuint i = 0; i < ATTRIBUTES.size(); ++i) {
        gl.EnableVertexAttribArray(i);
        gl.VertexAttribPointer(i, ATTRIBUTES[i].first, GL_FLOAT, GL_FALSE, STRIDE,
                               reinterpret_cast<const void*>(ATTRIBUTES[i].second * sizeof(float)));
    }
    s.check_error("render prepare");

    // The frame is handed on in parts, so that a renderer drawing on other
    // threads starts on the first draws while the rest are still issued.
    std::size_t since_flush = 0;
    for (const draw_list::Step& step : s.draws.steps()) {
        s.run(images, frame, step);
        // With 300 steps, flushes follow steps 128 and 256; the last 44 are not flushed here.
        if (++since_flush == STEPS_PER_FLUSH) {
            if (gl.Flush) gl.Flush();
            since_flush = 0;
        }
    }

    // Only the state a draw may have changed is reset, and the cache tells which of it was
    // changed.
    if (s.bound.stencil.test) gl.Disable(GL_STENCIL_TEST);
    if (!s.bound.stencil.color_write) gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (GLuint i = 0; i < ATTRIBUTES.size(); ++i) gl.DisableVertexAttribArray(i);
    if (s.vertex_array != 0) gl.BindVertexArray(0);
    gl.Disable(GL_CULL_FACE);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    if (s.uint_indices) gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Unbinds only the active unit.
    gl.BindTexture(GL_TEXTURE_2D, 0);
    s.main_program().unbind();
    s.current_program = nullptr;
    s.check_error("render done");

    // The frame runs to its end even after an error, and only the first error is returned.
    if (s.frame_error) return std::unexpected(*s.frame_error);
    return {};
}

std::expected<image::Rgba8Image, ErrorKind> OpenGl::screenshot() {
    // The size is that of the current target, which may be an image rather than the screen.
    const std::size_t w = scalars::saturate<std::size_t>(impl_->view_w);
    const std::size_t h = scalars::saturate<std::size_t>(impl_->view_h);
    image::Rgba8Image out;
    out.width = w;
    out.height = h;
    if (w == 0 || h == 0) return out;
    // Filled with 255, so any bytes ReadPixels leaves unwritten read as opaque white.
    std::vector<std::uint8_t> read(w * h * 4, 255);
    // RGBA rows of w*4 bytes are always multiples of 4, so alignment 4 adds no padding.
    impl_->gl->PixelStorei(GL_PACK_ALIGNMENT, 4);
    impl_->gl->ReadPixels(0, 0, scalars::saturate_int<GLsizei>(w), scalars::saturate_int<GLsizei>(h), GL_RGBA,
                          GL_UNSIGNED_BYTE, read.data());
    out.pixels.resize(read.size());
    for (std::size_t row = 0; row < h; ++row) {
        // GL returns the bottom row first, so rows are flipped: with h = 3, output row 0 takes
        // read row 2.
        std::memcpy(out.pixels.data() + row * w * 4, read.data() + (h - 1 - row) * w * 4, w * 4);
    }
    return out;
}

void OpenGl::set_screen_target(std::optional<GLuint> framebuffer) {
    // The renderer takes ownership of the framebuffer: the previous one is deleted here, and the
    // new one is deleted when replaced or at destruction.
    if (impl_->screen_target) impl_->gl->DeleteFramebuffers(1, &*impl_->screen_target);
    impl_->screen_target = framebuffer;
}

bool OpenGl::is_opengles() const { return impl_->is_opengles; }
void OpenGl::set_debug(bool debug) { impl_->debug = debug; }
const Gl& OpenGl::gl() const { return *impl_->gl; }

}  // namespace vellum::renderer::opengl
