#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "vellum/image.hpp"
#include "vellum/renderer/command.hpp"
#include "vellum/renderer/params.hpp"
#include "vellum/renderer/vertex.hpp"
#include "vellum/state.hpp"

// A recorded frame turned into as few GL draws as give the same pixels.
// Every draw becomes a triangle list in one vertex list (triangle strips are
// unrolled in the order GL takes their triangles apart, so each triangle is
// rasterised exactly as before), which lets consecutive draws that share all
// their state join into one.
namespace vellum::renderer::opengl::draw_list {

// How a draw uses the stencil buffer, which holds 0 wherever no stencil
// draw is under way.
enum class StencilUse : std::uint8_t {
    None,         // no stencil test
    Winding,      // concave fill: winding counts (modulo 256), no colour, both faces
    Outside,      // a concave fill's fringe where the count is 0 under the fill rule's mask
    Inside,       // a concave fill's cover where the count is not 0; resets it to 0
    StrokeCore,   // a stroke's opaque core, once per pixel: where the stencil is 0, raising it
    StrokeRim,    // the rest of the stroke where its core did not draw (the stencil is 0)
    StrokeClear,  // the stroke's strips again, no colour, the stencil back to 0
};

struct Draw {
    StencilUse stencil = StencilUse::None;
    std::uint8_t mask = 0xff;  // the fill rule's compare mask of Outside and Inside
    std::uint8_t shader_type = 0;
    bool glyph_program = false;  // runs the program variant that samples a glyph texture
    params::UniformArray uniforms;
    std::optional<image::ImageId> image;        // texture unit 0
    std::optional<image::ImageId> glyph_image;  // texture unit 1
    CompositeOperationState blend;
    std::size_t first = 0;  // triangle list in the draw list's vertices
    std::size_t count = 0;
    const char* label = "";  // the kind of the first command, for GL error reports

    // Whether a draw may join this one: everything but the vertices agrees.
    bool same_state(const Draw& other) const;
};

// An image filter command with its quad in the draw list's vertices.
struct Filter {
    const Command* command = nullptr;
    std::size_t first = 0;
    std::size_t count = 0;
};

// One step of the frame: a draw, an image filter, or a command run as it
// is (render target changes and clears).
using Step = std::variant<Draw, Filter, const Command*>;

class DrawList {
public:
    // Rebuilds the list for a frame, keeping the storage of the last one.
    // Without anti-aliasing the fringes of concave fills are left out.
    void build(const Frame& frame, bool antialias);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    // Fills (when asked) and strips of every drawable in one draw.
    void add_direct(const Frame& frame, const Command& cmd, const params::Params& params, bool fills,
                    const char* label);
    void add_concave_fill(const Frame& frame, const Command& cmd, const CommandType::ConcaveFill& fill,
                          bool antialias);
    void add_stencil_stroke(const Frame& frame, const Command& cmd, const CommandType::StencilStroke& stroke);
    void add_triangles(const Frame& frame, const Command& cmd, const params::Params& params);
    void add_filter(const Frame& frame, const Command& cmd);

    // Adds the triangles appended since `first` as a draw in that state;
    // it joins the last draw when their state agrees.
    void add_draw(Draw state, std::size_t first);

    void append_list(const Frame& frame, const VertexRange& range);
    void append_strip(const Frame& frame, const VertexRange& range);
    void append_strips(const Frame& frame, const Command& cmd);
    void append_fills(const Frame& frame, const Command& cmd);

    std::vector<Vertex> vertices_;
    std::vector<Step> steps_;
};

}  // namespace vellum::renderer::opengl::draw_list
