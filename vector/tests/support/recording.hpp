#pragma once

// What a canvas has recorded since its last flush, for tests that check the
// command list rather than the pixels.
#include <cmath>
#include <cstddef>
#include <vector>

#include "vellum/gl_canvas.hpp"

namespace zorv_vector::testing {

// Every recorded vertex (position and texture coordinates) is finite.
inline bool all_finite(const vellum::GlCanvas& canvas) {
    for (const auto& v : canvas.verts()) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.u) || !std::isfinite(v.v)) return false;
    }
    return true;
}

// The recorded draws: fills, strokes and triangles (not the target switches
// and clears).
inline std::size_t draw_count(const vellum::GlCanvas& canvas) {
    std::size_t n = 0;
    for (const auto& c : canvas.commands()) {
        using T = vellum::renderer::CommandType;
        if (!std::holds_alternative<T::SetRenderTarget>(c.cmd_type.value) &&
            !std::holds_alternative<T::ClearRect>(c.cmd_type.value)) {
            ++n;
        }
    }
    return n;
}

// The box around every recorded vertex, fringes included.
struct Bounds {
    float min_x = 0.0f;
    float min_y = 0.0f;
    float max_x = 0.0f;
    float max_y = 0.0f;

    float width() const { return max_x - min_x; }
    float height() const { return max_y - min_y; }
};

inline Bounds bounds(const vellum::GlCanvas& canvas) {
    const auto verts = canvas.verts();
    if (verts.empty()) return {};
    Bounds b{verts[0].x, verts[0].y, verts[0].x, verts[0].y};
    for (const auto& v : verts) {
        b.min_x = std::fmin(b.min_x, v.x);
        b.min_y = std::fmin(b.min_y, v.y);
        b.max_x = std::fmax(b.max_x, v.x);
        b.max_y = std::fmax(b.max_y, v.y);
    }
    return b;
}

// A copy of the recorded frame: each command's kind, draw ranges and shader
// parameters, the drawables and the vertices.
struct Recording {
    struct Entry {
        std::size_t tag = 0;
        std::size_t drawables_first = 0;
        std::size_t drawables_count = 0;
        std::vector<vellum::renderer::params::Params> params;

        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Ranges {
        std::optional<vellum::renderer::VertexRange> fill;
        std::optional<vellum::renderer::VertexRange> stroke;

        friend bool operator==(const Ranges&, const Ranges&) = default;
    };
    std::vector<Entry> commands;
    std::vector<Ranges> drawables;
    std::vector<vellum::renderer::Vertex> verts;

    static Recording of(const vellum::GlCanvas& canvas) {
        using T = vellum::renderer::CommandType;
        Recording r;
        for (const auto& c : canvas.commands()) {
            Entry e{c.cmd_type.tag(), c.drawables_first, c.drawables_count, {}};
            if (const auto* k = std::get_if<T::ConvexFill>(&c.cmd_type.value)) e.params = {k->params};
            if (const auto* k = std::get_if<T::ConcaveFill>(&c.cmd_type.value))
                e.params = {k->stencil_params, k->fill_params};
            if (const auto* k = std::get_if<T::Stroke>(&c.cmd_type.value)) e.params = {k->params};
            if (const auto* k = std::get_if<T::StencilStroke>(&c.cmd_type.value)) e.params = {k->params1, k->params2};
            if (const auto* k = std::get_if<T::Triangles>(&c.cmd_type.value)) e.params = {k->params};
            r.commands.push_back(std::move(e));
        }
        for (const auto& d : canvas.drawables()) r.drawables.push_back({d.fill_verts, d.stroke_verts});
        r.verts.assign(canvas.verts().begin(), canvas.verts().end());
        return r;
    }

    friend bool operator==(const Recording&, const Recording&) = default;
};

}  // namespace zorv_vector::testing
