#pragma once

// A level's terrain as two paths, for the maps that draw it small: the
// world select's thumbnails and the match radar.

#include <cstddef>

#include "vellum/path.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_vector/render.hpp"

namespace zorv_vector::ui {

// The closed outlines of the solid pieces, and the open edges of the
// others (lifts, breakable blocks).
struct LevelOutline {
    vellum::path::Path closed;
    vellum::path::Path open;
};

// Every outline point is placed on the screen by `place(x, y)`.
template <typename Place>
LevelOutline level_outline(const zorv_core::level::Level& level, const Place& place) {
    LevelOutline outline;
    for (const auto& piece : level.piece_shapes()) {
        const auto& points = piece.shape.points;
        if (points.empty()) continue;
        vellum::path::Path& path = piece.is_solid() ? outline.closed : outline.open;
        const render::Point first = place(points[0].x, points[0].y);
        path.move_to(first.x, first.y);
        for (std::size_t k = 1; k < points.size(); ++k) {
            const render::Point p = place(points[k].x, points[k].y);
            path.line_to(p.x, p.y);
        }
        if (piece.is_solid()) path.close();
    }
    return outline;
}

}  // namespace zorv_vector::ui
