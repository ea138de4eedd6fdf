#pragma once

// The geometry of each recorded fill and stroke, for tests that ask which
// shapes of a drawing a change moved: the vertices of every such command,
// in the order of recorded_colours.
#include <cstddef>
#include <optional>
#include <vector>

#include "support/figure_recording.hpp"
#include "vellum/gl_canvas.hpp"

namespace zorv_vector::testing {

using Shape = std::vector<vellum::renderer::Vertex>;

// The vertices each fill or stroke command draws, one list per command.
inline std::vector<Shape> command_shapes(const vellum::GlCanvas& canvas) {
    const auto verts = canvas.verts();
    const auto drawables = canvas.drawables();
    const auto take = [&](Shape& out, const std::optional<vellum::renderer::VertexRange>& range) {
        if (range) out.insert(out.end(), verts.begin() + range->first, verts.begin() + range->first + range->count);
    };
    std::vector<Shape> out;
    for (const auto& c : canvas.commands()) {
        if (!paint_params(c)) continue;
        Shape shape;
        take(shape, c.triangles_verts);
        for (std::size_t d = c.drawables_first; d < c.drawables_first + c.drawables_count; ++d) {
            take(shape, drawables[d].fill_verts);
            take(shape, drawables[d].stroke_verts);
        }
        out.push_back(std::move(shape));
    }
    return out;
}

// The indices of the commands whose shapes differ between two drawings of
// the same number of commands.
inline std::vector<std::size_t> changed_shapes(const std::vector<Shape>& a, const std::vector<Shape>& b) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) out.push_back(i);
    }
    return out;
}

}  // namespace zorv_vector::testing
