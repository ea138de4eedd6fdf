#pragma once

// The path pieces the title art is drawn with: closed and open polylines,
// strokes with a chosen cap and join, and a scope that brackets a transform
// or alpha change with one canvas save and one restore.

#include <span>

#include "vellum/gl_canvas.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"
#include "vellum/stroke.hpp"
#include "zorv_vector/render.hpp"

namespace zorv_vector::ui::art::paths {

// One canvas save now and its restore at the end of the scope.
class Saved {
   public:
    explicit Saved(vellum::GlCanvas& canvas) : canvas_(canvas) { canvas_.save(); }
    ~Saved() { canvas_.restore(); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

   private:
    vellum::GlCanvas& canvas_;
};

// A closed path through the points; empty for none.
inline vellum::path::Path closed(std::span<const render::Point> points) {
    vellum::path::Path path;
    if (points.empty()) return path;
    path.move_to(points[0].x, points[0].y);
    for (const auto& p : points.subspan(1)) path.line_to(p.x, p.y);
    path.close();
    return path;
}

// An open polyline through the points.
inline vellum::path::Path open(std::span<const render::Point> points) {
    vellum::path::Path path;
    if (points.empty()) return path;
    path.move_to(points[0].x, points[0].y);
    for (const auto& p : points.subspan(1)) path.line_to(p.x, p.y);
    return path;
}

// A stroke at miter limit 10 through the stencil.
inline void stroke(vellum::GlCanvas& canvas, const vellum::path::Path& path, const render::Color& color, float width,
                   vellum::LineCap cap, vellum::LineJoin join) {
    vellum::StrokeSettings settings = vellum::StrokeSettings::width(width);
    settings.line_cap_start = cap;
    settings.line_cap_end = cap;
    settings.line_join = join;
    canvas.stroke_path(path, vellum::paint::Paint::color(color), settings);
}

}  // namespace zorv_vector::ui::art::paths
