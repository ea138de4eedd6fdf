#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "vellum/geometry.hpp"
#include "vellum/image.hpp"
#include "vellum/renderer/command.hpp"
#include "vellum/renderer/opengl/program.hpp"
#include "vellum/renderer/params.hpp"
#include "vellum/renderer/vertex.hpp"
#include "vellum/state.hpp"

// A recorded frame as the GL draws that give its pixels, each with the whole
// state it needs, so that the renderer can set only what changes from one
// draw to the next. Every draw is a range of a triangle list of indices
// into the list's own vertex stream (strips are unrolled in the order GL
// assembles them, each vertex stored once), so draws that share their state
// join into one. Plain-colour draws carry their
// colour in their vertices and share one program whose uniforms hold no
// more than the scissor: consecutive ones under the same scissor join
// whatever their colours, and one may move ahead of draws in between whose
// pixels it cannot touch.
namespace vellum::renderer::opengl::draw_list {

// How a draw uses the stencil buffer. Concave fills find it 0 over their
// box and leave it so. Stencil strokes leave their mark: each stroke of a
// frame has its own, higher than any before it (1 to 255), so a stroke
// tells the pixels its core has drawn from those of earlier strokes without
// the stencil being cleared after every stroke; marks are cleared away
// before a concave fill over them, before a change of target, a clear or
// a filter, when the marks run out and at the end of the frame.
enum class StencilUse : std::uint8_t {
    None,         // no stencil test
    Winding,      // concave fill: winding counts (modulo 256), no colour, both faces
    Outside,      // a concave fill's fringe where the count is 0 under the fill rule's mask
    Inside,       // a concave fill's cover where the count is not 0, over the winding
                  // pass's triangles or a box around them (both faces); resets it to 0
    StrokeCore,   // a stroke's opaque core, once per pixel: where the stencil is below
                  // the stroke's mark, setting it to the mark
    StrokeRim,    // the rest of the stroke where its core did not draw (below the mark)
};

// The vertex of the stream: the canvas's vertex, then, for plain-colour
// draws, the premultiplied colour and the stroke multiplier that the other
// programs take from their uniforms.
struct StreamVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    float stroke_mult = 0.0f;
};
static_assert(sizeof(StreamVertex) == 36);

// The stream's attributes, by the location the programs bind them to:
// position, coordinates, plain colour (or gradient fraction) and stroke
// multiplier, as (number of floats, offset in floats).
inline constexpr std::array<std::pair<int, std::size_t>, 4> STREAM_ATTRIBUTES{{{2, 0}, {2, 2}, {4, 4}, {1, 8}}};

struct Draw {
    StencilUse stencil = StencilUse::None;
    std::uint8_t mask = 0xff;  // the fill rule's compare mask of Outside and Inside
    std::uint8_t mark = 0;     // the stroke's mark, for StrokeCore and StrokeRim
    std::uint8_t shader_type = 0;
    bool glyph_program = false;  // runs the program variant that samples a glyph texture
    program::Shortcuts shortcuts;  // what the program may leave out for this draw
    params::UniformArray uniforms;  // for plain-colour draws only the scissor, if any
    std::optional<image::ImageId> image;        // texture unit 0
    std::optional<image::ImageId> glyph_image;  // texture unit 1
    CompositeOperationState blend;
    std::size_t first = 0;  // triangle-list indices
    std::size_t count = 0;
    const char* label = "";  // the kind of the first command, for GL error reports
    // A plain-colour draw's premultiplied colour and stroke multiplier,
    // which go into its vertices.
    std::array<float, 5> plain{};
    // With the straight-fraction shortcut: the paint axis (0 or 1) whose
    // distance gives the gradient's fraction.
    std::uint8_t fraction_axis = 0;
    // A plain-colour draw of a two-colour gradient: each vertex carries the
    // gradient's colour at its point.
    bool gradient_colours = false;

    // Whether a draw may join this one: everything but the vertices agrees.
    bool same_state(const Draw& other) const;
};

// A command run as it is (render target changes, clears and image
// filters), with its triangle-list indices where it draws any.
struct CommandStep {
    const Command* command = nullptr;
    std::size_t first = 0;
    std::size_t count = 0;
};

// The stencil set back to 0 over a box (target pixels) by a scissored
// clear, where stencil strokes left their marks: cheaper than drawing
// their strips again, though on a software renderer still a draw of its
// own, so it is done only where something needs the zeros.
struct ClearStencil {
    geometry::Bounds box;
};

// One step of the frame.
using Step = std::variant<Draw, CommandStep, ClearStencil>;

class DrawList {
public:
    // Rebuilds the list and its stream for a frame, keeping the storage of
    // the last one. Without anti-aliasing the fringes of concave fills are
    // left out.
    void build(const Frame& frame, bool antialias);

    const std::vector<Step>& steps() const { return steps_; }
    std::span<const StreamVertex> stream() const { return stream_; }
    std::span<const std::uint32_t> indices() const { return indices_; }

private:
    // Fills (when asked) and strips of every drawable.
    void add_direct(const Frame& frame, const Command& cmd, const params::Params& params, bool fills,
                    const char* label);
    void add_concave_fill(const Frame& frame, const Command& cmd, const CommandType::ConcaveFill& fill,
                          bool antialias);
    void add_stencil_stroke(const Frame& frame, const Command& cmd, const CommandType::StencilStroke& stroke);
    void add_strips(const Frame& frame, const Command& cmd, const Draw& state);
    void add_fills(const Frame& frame, const Command& cmd, const Draw& state);
    void add_command(const Frame& frame, const Command& cmd);
    // Adds a draw of a vertex range (a list or a strip) in that state.
    void add_draw(const Frame& frame, const Draw& state, bool strip, const VertexRange& range);
    // The same for vertices of the list's own (a concave fill's cover box).
    void add_vertices(Draw state, bool strip, std::span<const Vertex> verts);
    // Appends a range's vertices to the stream, with the colour of a
    // plain-colour draw or the gradient fraction that `paint` (the draw's
    // uniforms) gives them, and its triangles' indices to `out` (strips
    // unrolled).
    void unroll(std::span<const Vertex> verts, bool strip, const Draw& state, const params::UniformArray& paint,
                std::vector<std::uint32_t>& out);
    // Moves the open plain-colour batch's indices into the list.
    void close_batch();
    // Whether a draw with these bounds may join the open batch: same state,
    // and clear of every draw after the batch.
    bool may_join_batch(const Draw& d, const geometry::Bounds& b) const;

    std::vector<Step> steps_;
    std::vector<StreamVertex> stream_;
    std::vector<std::uint32_t> indices_;
    // The last plain-colour batch without stencil, while later such draws
    // may still join it: its step, its indices (placed in the list when it
    // closes) and the bounds of every draw after it.
    std::optional<std::size_t> batch_;
    std::vector<std::uint32_t> batch_indices_;
    std::vector<geometry::Bounds> passed_;
    // The last stroke mark given out in the running frame (0: none since the
    // marks were last all cleared) and the box of each stroke whose marks
    // may still be down.
    std::uint8_t mark_ = 0;
    std::vector<geometry::Bounds> marked_;

    // Clears every mark still down, when there is any.
    void clear_marks();
    // Clears the stencil over a box where marks may lie under it.
    void clear_marks_under(const geometry::Bounds& box);
};

}  // namespace vellum::renderer::opengl::draw_list
