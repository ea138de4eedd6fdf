#include "vellum/renderer/opengl/draw_list.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace vellum::renderer::opengl::draw_list {
namespace {

// The stroke mask min(1, (1 - |2u - 1|) m) min(1, v) is never negative for
// u in [0, 1], v >= 0 and m >= 0, so a threshold below 0 discards nothing
// (a margin of 0.5 keeps rounding out of it); the coordinates are checked
// when the draw's vertices are known.
bool threshold_never_discards(const params::Params& p) { return p.strokeThr <= -0.5f && p.strokeMult >= 0.0f; }

// Without a scissor the matrix is zero and the extent and scale are 1, so
// the mask is clamp(0.5 + 1) = 1 at every fragment.
bool has_no_scissor(const params::Params& p) {
    for (float v : p.scissorMat) {
        if (v != 0.0f) return false;
    }
    return p.scissorExt == std::array<float, 2>{1.0f, 1.0f} && p.scissorScale == std::array<float, 2>{1.0f, 1.0f};
}

bool coordinates_keep_the_mask_positive(std::span<const Vertex> verts) {
    for (const Vertex& v : verts) {
        if (!(v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f)) return false;
    }
    return true;
}

// The state of a draw with a command's paint, textures and blending.
Draw state_of(const Command& cmd, const params::Params& params, StencilUse stencil, const char* label) {
    Draw d;
    d.stencil = stencil;
    d.shader_type = params.shaderType;
    d.glyph_program = params.glyphTextureType != 0;
    d.shortcuts.no_discard = threshold_never_discards(params);
    d.shortcuts.no_scissor = has_no_scissor(params);
    d.uniforms = params::UniformArray::from(params);
    d.image = cmd.image;
    d.glyph_image = cmd.glyph_texture.image();
    d.blend = cmd.composite_operation;
    d.label = label;
    return d;
}

}  // namespace

bool Draw::same_state(const Draw& other) const {
    return stencil == other.stencil && mask == other.mask && shader_type == other.shader_type &&
           glyph_program == other.glyph_program && shortcuts == other.shortcuts && image == other.image &&
           glyph_image == other.glyph_image && blend == other.blend &&
           std::memcmp(uniforms.values.data(), other.uniforms.values.data(), sizeof(uniforms.values)) == 0;
}

void DrawList::build(const Frame& frame, bool antialias) {
    steps_.clear();
    using CT = CommandType;
    for (const Command& cmd : frame.commands) {
        const auto& type = cmd.cmd_type.value;
        if (const auto* convex = std::get_if<CT::ConvexFill>(&type)) {
            add_direct(frame, cmd, convex->params, true, "convex_fill");
        } else if (const auto* concave = std::get_if<CT::ConcaveFill>(&type)) {
            add_concave_fill(frame, cmd, *concave, antialias);
        } else if (const auto* stroke = std::get_if<CT::Stroke>(&type)) {
            add_direct(frame, cmd, stroke->params, false, "stroke");
        } else if (const auto* stencil = std::get_if<CT::StencilStroke>(&type)) {
            add_stencil_stroke(frame, cmd, *stencil);
        } else if (const auto* triangles = std::get_if<CT::Triangles>(&type)) {
            if (cmd.triangles_verts) {
                add_draw(frame, state_of(cmd, triangles->params, StencilUse::None, "triangles"), Mode::Triangles,
                         *cmd.triangles_verts);
            }
        } else {
            steps_.emplace_back(&cmd);  // render targets, clears and image filters
        }
    }
}

void DrawList::add_direct(const Frame& frame, const Command& cmd, const params::Params& params, bool fills,
                          const char* label) {
    const Draw state = state_of(cmd, params, StencilUse::None, label);
    for (const Drawable& d : frame.drawables_of(cmd)) {
        if (fills && d.fill_verts) add_draw(frame, state, Mode::Triangles, *d.fill_verts);
        if (d.stroke_verts) add_draw(frame, state, Mode::Strip, *d.stroke_verts);
    }
}

void DrawList::add_concave_fill(const Frame& frame, const Command& cmd, const CommandType::ConcaveFill& fill,
                                bool antialias) {
    Draw winding = state_of(cmd, fill.stencil_params, StencilUse::Winding, "concave_fill");
    winding.image.reset();
    winding.glyph_image.reset();
    add_fills(frame, cmd, winding);

    const std::uint8_t mask = cmd.fill_rule == FillRule::NonZero ? 0xff : 0x01;
    if (antialias) {
        Draw fringe = state_of(cmd, fill.fill_params, StencilUse::Outside, "concave_fill");
        fringe.mask = mask;
        add_strips(frame, cmd, fringe);
    }
    // The cover runs over the winding pass's own triangles rather than the
    // bounding box: every pixel they left non-zero lies in one of them, and
    // the first cover fragment there resets it, so the pixels are the same
    // while far fewer fragments are shaded.
    Draw cover = state_of(cmd, fill.fill_params, StencilUse::Inside, "concave_fill");
    cover.mask = mask;
    add_fills(frame, cmd, cover);
}

void DrawList::add_stencil_stroke(const Frame& frame, const Command& cmd, const CommandType::StencilStroke& stroke) {
    add_strips(frame, cmd, state_of(cmd, stroke.params2, StencilUse::StrokeCore, "stencil_stroke"));
    add_strips(frame, cmd, state_of(cmd, stroke.params1, StencilUse::StrokeRim, "stencil_stroke"));
    add_strips(frame, cmd, state_of(cmd, stroke.params1, StencilUse::StrokeClear, "stencil_stroke"));
}

void DrawList::add_strips(const Frame& frame, const Command& cmd, const Draw& state) {
    for (const Drawable& d : frame.drawables_of(cmd)) {
        if (d.stroke_verts) add_draw(frame, state, Mode::Strip, *d.stroke_verts);
    }
}

void DrawList::add_fills(const Frame& frame, const Command& cmd, const Draw& state) {
    for (const Drawable& d : frame.drawables_of(cmd)) {
        if (d.fill_verts) add_draw(frame, state, Mode::Triangles, *d.fill_verts);
    }
}

void DrawList::add_draw(const Frame& frame, Draw state, Mode mode, const VertexRange& range) {
    // Ranges beyond the frame's vertices are cut to them.
    if (range.first >= frame.verts.size()) return;
    std::size_t count = std::min(range.count, frame.verts.size() - range.first);
    // A trailing part-triangle of a list draws nothing; it must not shift
    // the triangles of a list joined after it.
    if (mode == Mode::Triangles) count -= count % 3;
    if (count < 3) return;  // draws nothing
    state.mode = mode;
    state.first = range.first;
    state.count = count;
    if (state.shortcuts.no_discard) {
        state.shortcuts.no_discard = coordinates_keep_the_mask_positive(frame.verts.subspan(state.first, count));
    }
    // A program that keeps the discard keeps the scissor code too: on Mesa,
    // leaving it out moved a few stroke fragments across the threshold (the
    // shader compiler treats the mask's arithmetic differently), so the
    // stencil stroke's core and rim no longer split the pixels the same way.
    if (!state.shortcuts.no_discard) state.shortcuts.no_scissor = false;
    if (mode == Mode::Triangles && !steps_.empty()) {
        if (auto* last = std::get_if<Draw>(&steps_.back());
            last != nullptr && last->mode == Mode::Triangles && last->first + last->count == state.first &&
            last->same_state(state)) {
            last->count += count;
            return;
        }
    }
    steps_.emplace_back(state);
}

}  // namespace vellum::renderer::opengl::draw_list
