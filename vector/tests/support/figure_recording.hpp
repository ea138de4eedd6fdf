#pragma once

// What a canvas recorded, read back for tests that check geometry and
// colours without rendering: the drawing commands, their solid colours and
// whether every recorded vertex is a finite number.
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include "vellum/color.hpp"
#include "vellum/gl_canvas.hpp"

namespace zorv_vector::testing {

// The paint parameters of a fill or stroke command; none for other commands.
inline const vellum::renderer::params::Params* paint_params(const vellum::renderer::Command& c) {
    using T = vellum::renderer::CommandType;
    const auto& v = c.cmd_type.value;
    if (const auto* f = std::get_if<T::ConvexFill>(&v)) return &f->params;
    if (const auto* f = std::get_if<T::ConcaveFill>(&v)) return &f->fill_params;
    if (const auto* s = std::get_if<T::Stroke>(&v)) return &s->params;
    if (const auto* s = std::get_if<T::StencilStroke>(&v)) return &s->params1;
    return nullptr;
}

inline bool is_stroke(const vellum::renderer::Command& c) {
    using T = vellum::renderer::CommandType;
    return std::holds_alternative<T::Stroke>(c.cmd_type.value) ||
           std::holds_alternative<T::StencilStroke>(c.cmd_type.value);
}

// The straight colour of each fill and stroke, in recording order (the
// gradient's inner colour for gradient paints).
inline std::vector<vellum::color::Color> recorded_colours(const vellum::GlCanvas& canvas) {
    std::vector<vellum::color::Color> out;
    for (const auto& c : canvas.commands()) {
        const auto* p = paint_params(c);
        if (!p) continue;
        const auto& k = p->innerCol;
        const float a = k[3];
        out.push_back(a > 0.0f ? vellum::color::Color{k[0] / a, k[1] / a, k[2] / a, a}
                               : vellum::color::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
    return out;
}

inline std::size_t drawing_count(const vellum::GlCanvas& canvas) { return recorded_colours(canvas).size(); }

inline bool all_finite(const vellum::GlCanvas& canvas) {
    for (const auto& v : canvas.verts()) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.u) || !std::isfinite(v.v)) return false;
    }
    return true;
}

}  // namespace zorv_vector::testing
