#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "vellum/image.hpp"
#include "vellum/renderer/command.hpp"
#include "vellum/renderer/opengl/program.hpp"
#include "vellum/renderer/params.hpp"
#include "vellum/renderer/vertex.hpp"
#include "vellum/state.hpp"

// A recorded frame as the GL draws that give its pixels, each with the whole
// state it needs, so that the renderer can set only what changes from one
// draw to the next. Draws address the frame's vertex list as it was
// recorded; consecutive triangle lists that share their state and follow
// each other in the list join into one draw.
namespace vellum::renderer::opengl::draw_list {

// How a draw uses the stencil buffer, which holds 0 wherever no stencil
// draw is under way.
enum class StencilUse : std::uint8_t {
    None,         // no stencil test
    Winding,      // concave fill: winding counts (modulo 256), no colour, both faces
    Outside,      // a concave fill's fringe where the count is 0 under the fill rule's mask
    Inside,       // a concave fill's cover where the count is not 0, over the winding
                  // pass's triangles (both faces); resets it to 0
    StrokeCore,   // a stroke's opaque core, once per pixel: where the stencil is 0, raising it
    StrokeRim,    // the rest of the stroke where its core did not draw (the stencil is 0)
    StrokeClear,  // the stroke's strips again, no colour, the stencil back to 0
};

// How a draw's vertices make triangles.
enum class Mode : std::uint8_t { Triangles, Strip };

struct Draw {
    Mode mode = Mode::Triangles;
    StencilUse stencil = StencilUse::None;
    std::uint8_t mask = 0xff;  // the fill rule's compare mask of Outside and Inside
    std::uint8_t shader_type = 0;
    bool glyph_program = false;  // runs the program variant that samples a glyph texture
    program::Shortcuts shortcuts;  // what the program may leave out for this draw
    params::UniformArray uniforms;
    std::optional<image::ImageId> image;        // texture unit 0
    std::optional<image::ImageId> glyph_image;  // texture unit 1
    CompositeOperationState blend;
    std::size_t first = 0;  // vertices in the frame's vertex list
    std::size_t count = 0;
    const char* label = "";  // the kind of the first command, for GL error reports

    // Whether a draw may join this one: everything but the vertices agrees.
    bool same_state(const Draw& other) const;
};

// One step of the frame: a draw, or a command run as it is (render target
// changes, clears and image filters).
using Step = std::variant<Draw, const Command*>;

class DrawList {
public:
    // Rebuilds the list for a frame, keeping the storage of the last one.
    // Without anti-aliasing the fringes of concave fills are left out.
    void build(const Frame& frame, bool antialias);

    const std::vector<Step>& steps() const { return steps_; }

private:
    // Fills (when asked) and strips of every drawable.
    void add_direct(const Frame& frame, const Command& cmd, const params::Params& params, bool fills,
                    const char* label);
    void add_concave_fill(const Frame& frame, const Command& cmd, const CommandType::ConcaveFill& fill,
                          bool antialias);
    void add_stencil_stroke(const Frame& frame, const Command& cmd, const CommandType::StencilStroke& stroke);
    void add_strips(const Frame& frame, const Command& cmd, const Draw& state);
    void add_fills(const Frame& frame, const Command& cmd, const Draw& state);
    // Adds a draw of a vertex range in that state; a triangle list joins
    // the last draw when their state agrees and their ranges meet.
    void add_draw(const Frame& frame, Draw state, Mode mode, const VertexRange& range);

    std::vector<Step> steps_;
};

}  // namespace vellum::renderer::opengl::draw_list
