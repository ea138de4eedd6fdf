#include "vellum/renderer/opengl/draw_list.hpp"

#include <algorithm>
#include <cstring>

namespace vellum::renderer::opengl::draw_list {
namespace {

// The state of a draw with a command's paint, textures and blending.
Draw state_of(const Command& cmd, const params::Params& params, StencilUse stencil, const char* label) {
    Draw d;
    d.stencil = stencil;
    d.shader_type = params.shaderType;
    d.glyph_program = params.glyphTextureType != 0;
    d.uniforms = params::UniformArray::from(params);
    d.image = cmd.image;
    d.glyph_image = cmd.glyph_texture.image();
    d.blend = cmd.composite_operation;
    d.label = label;
    return d;
}

// A triangle with two equal corners covers no pixel.
bool degenerate(const Vertex& a, const Vertex& b, const Vertex& c) {
    auto same = [](const Vertex& p, const Vertex& q) { return p.x == q.x && p.y == q.y; };
    return same(a, b) || same(b, c) || same(a, c);
}

}  // namespace

bool Draw::same_state(const Draw& other) const {
    return stencil == other.stencil && mask == other.mask && shader_type == other.shader_type &&
           glyph_program == other.glyph_program && image == other.image && glyph_image == other.glyph_image &&
           blend == other.blend &&
           std::memcmp(uniforms.values.data(), other.uniforms.values.data(), sizeof(uniforms.values)) == 0;
}

void DrawList::build(const Frame& frame, bool antialias) {
    vertices_.clear();
    steps_.clear();
    using CT = CommandType;
    for (const Command& cmd : frame.commands) {
        const auto& type = cmd.cmd_type.value;
        if (std::holds_alternative<CT::SetRenderTarget>(type) || std::holds_alternative<CT::ClearRect>(type)) {
            steps_.emplace_back(&cmd);
        } else if (const auto* convex = std::get_if<CT::ConvexFill>(&type)) {
            add_direct(frame, cmd, convex->params, true, "convex_fill");
        } else if (const auto* concave = std::get_if<CT::ConcaveFill>(&type)) {
            add_concave_fill(frame, cmd, *concave, antialias);
        } else if (const auto* stroke = std::get_if<CT::Stroke>(&type)) {
            add_direct(frame, cmd, stroke->params, false, "stroke");
        } else if (const auto* stencil = std::get_if<CT::StencilStroke>(&type)) {
            add_stencil_stroke(frame, cmd, *stencil);
        } else if (const auto* triangles = std::get_if<CT::Triangles>(&type)) {
            add_triangles(frame, cmd, triangles->params);
        } else if (std::holds_alternative<CT::RenderFilteredImage>(type)) {
            add_filter(frame, cmd);
        }
    }
}

void DrawList::add_direct(const Frame& frame, const Command& cmd, const params::Params& params, bool fills,
                          const char* label) {
    const std::size_t first = vertices_.size();
    for (const Drawable& d : frame.drawables_of(cmd)) {
        if (fills && d.fill_verts) append_list(frame, *d.fill_verts);
        if (d.stroke_verts) append_strip(frame, *d.stroke_verts);
    }
    add_draw(state_of(cmd, params, StencilUse::None, label), first);
}

void DrawList::add_concave_fill(const Frame& frame, const Command& cmd, const CommandType::ConcaveFill& fill,
                                bool antialias) {
    std::size_t first = vertices_.size();
    append_fills(frame, cmd);
    Draw winding = state_of(cmd, fill.stencil_params, StencilUse::Winding, "concave_fill");
    winding.image.reset();
    winding.glyph_image.reset();
    add_draw(winding, first);

    const std::uint8_t mask = cmd.fill_rule == FillRule::NonZero ? 0xff : 0x01;
    if (antialias) {
        first = vertices_.size();
        append_strips(frame, cmd);
        Draw fringe = state_of(cmd, fill.fill_params, StencilUse::Outside, "concave_fill");
        fringe.mask = mask;
        add_draw(fringe, first);
    }
    first = vertices_.size();
    if (cmd.triangles_verts) append_strip(frame, *cmd.triangles_verts);
    Draw cover = state_of(cmd, fill.fill_params, StencilUse::Inside, "concave_fill");
    cover.mask = mask;
    add_draw(cover, first);
}

void DrawList::add_stencil_stroke(const Frame& frame, const Command& cmd, const CommandType::StencilStroke& stroke) {
    std::size_t first = vertices_.size();
    append_strips(frame, cmd);
    add_draw(state_of(cmd, stroke.params2, StencilUse::StrokeCore, "stencil_stroke"), first);
    first = vertices_.size();
    append_strips(frame, cmd);
    add_draw(state_of(cmd, stroke.params1, StencilUse::StrokeRim, "stencil_stroke"), first);
    first = vertices_.size();
    append_strips(frame, cmd);
    add_draw(state_of(cmd, stroke.params1, StencilUse::StrokeClear, "stencil_stroke"), first);
}

void DrawList::add_triangles(const Frame& frame, const Command& cmd, const params::Params& params) {
    const std::size_t first = vertices_.size();
    if (cmd.triangles_verts) append_list(frame, *cmd.triangles_verts);
    add_draw(state_of(cmd, params, StencilUse::None, "triangles"), first);
}

void DrawList::add_filter(const Frame& frame, const Command& cmd) {
    Filter filter{&cmd, vertices_.size(), 0};
    if (cmd.triangles_verts) append_list(frame, *cmd.triangles_verts);
    filter.count = vertices_.size() - filter.first;
    steps_.emplace_back(filter);
}

void DrawList::add_draw(Draw state, std::size_t first) {
    state.first = first;
    state.count = vertices_.size() - first;
    if (state.count == 0) return;  // draws nothing
    if (!steps_.empty()) {
        if (auto* last = std::get_if<Draw>(&steps_.back());
            last != nullptr && last->first + last->count == state.first && last->same_state(state)) {
            last->count += state.count;
            return;
        }
    }
    steps_.emplace_back(state);
}

void DrawList::append_list(const Frame& frame, const VertexRange& range) {
    if (range.first >= frame.verts.size()) return;
    std::size_t count = std::min(range.count, frame.verts.size() - range.first);
    count -= count % 3;  // a trailing part-triangle draws nothing, and must not shift what follows
    const auto src = frame.verts.subspan(range.first, count);
    vertices_.insert(vertices_.end(), src.begin(), src.end());
}

// GL takes triangle i of a strip as (i, i + 1, i + 2) for even i and as
// (i + 1, i, i + 2) for odd i, which keeps every triangle facing the same way.
void DrawList::append_strip(const Frame& frame, const VertexRange& range) {
    if (range.first >= frame.verts.size()) return;
    const std::size_t count = std::min(range.count, frame.verts.size() - range.first);
    const Vertex* v = frame.verts.data() + range.first;
    for (std::size_t i = 0; i + 2 < count; ++i) {
        const Vertex& a = (i % 2 == 0) ? v[i] : v[i + 1];
        const Vertex& b = (i % 2 == 0) ? v[i + 1] : v[i];
        const Vertex& c = v[i + 2];
        if (degenerate(a, b, c)) continue;
        vertices_.push_back(a);
        vertices_.push_back(b);
        vertices_.push_back(c);
    }
}

void DrawList::append_strips(const Frame& frame, const Command& cmd) {
    for (const Drawable& d : frame.drawables_of(cmd)) {
        if (d.stroke_verts) append_strip(frame, *d.stroke_verts);
    }
}

void DrawList::append_fills(const Frame& frame, const Command& cmd) {
    for (const Drawable& d : frame.drawables_of(cmd)) {
        if (d.fill_verts) append_list(frame, *d.fill_verts);
    }
}

}  // namespace vellum::renderer::opengl::draw_list
