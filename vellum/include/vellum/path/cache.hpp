#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vellum/geometry.hpp"
#include "vellum/renderer/vertex.hpp"
#include "vellum/stroke.hpp"

namespace vellum::renderer {
enum class FillRule : std::uint8_t;
}

namespace vellum::path {
class PathIter;
}

namespace vellum::path::cache {

namespace PointFlags {
inline constexpr std::uint8_t CORNER = 1;
inline constexpr std::uint8_t LEFT = 2;
inline constexpr std::uint8_t BEVEL = 4;
inline constexpr std::uint8_t INNERBEVEL = 8;
}  // namespace PointFlags

struct Point {
    float x = 0.0f;    // position in target pixels
    float y = 0.0f;
    float dx = 0.0f;   // direction to the next point (unit, or raw when ≤ 1e-6 long)
    float dy = 0.0f;
    float len = 0.0f;  // length of the segment to the next point
    float dmx = 0.0f;  // scaled mean of the two left normals meeting here
    float dmy = 0.0f;
    std::uint8_t flags = 0;

    bool has(std::uint8_t flag) const { return (flags & flag) != 0; }
};

enum class Convexity : std::uint8_t { Concave = 0, Convex = 1, Unknown = 2 };

// A range of a vertex list: first index and count.
struct Range {
    std::size_t first = 0;
    std::size_t count = 0;
};

struct Contour {
    std::size_t start = 0;  // point range [start, end)
    std::size_t end = 0;
    bool closed = false;
    std::size_t bevel = 0;
    std::uint8_t solidity = 0;  // 0 none, 1 Solid, 2 Hole
    Range fill;                 // triangle list in PathCache::fill_verts
    Range stroke;               // triangle strip in PathCache::stroke_verts
    Convexity convexity = Convexity::Unknown;

    std::size_t point_count() const { return end - start; }
    // The signed area of the contour's points (positive for a `rect` outline).
    static float polygon_area(std::span<const Point> points);
};

// A path flattened under one transform: points in target pixels, grouped in
// contours, with the bounds of all kept points. The join classification and
// the two expansions run per draw on top of it.
class PathCache {
public:
    std::vector<Contour> contours;
    geometry::Bounds bounds{1e6f, 1e6f, -1e6f, -1e6f};
    std::vector<Point> points;
    // The expansions' vertices; each contour refers to a range of each.
    std::vector<renderer::Vertex> fill_verts;
    std::vector<renderer::Vertex> stroke_verts;

    PathCache() = default;
    PathCache(PathIter iter, const geometry::Transform2D& transform, float tess_tol, float dist_tol);

    // Rebuilds in place (keeping the lists' storage).
    void rebuild(PathIter iter, const geometry::Transform2D& transform, float tess_tol, float dist_tol);

    void calculate_joins(float w, LineJoin line_join, float miter_limit);
    void tesselate_bezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          int level, std::uint8_t flags, float tess_tol, float dist_tol);
    bool contains_point(float x, float y, renderer::FillRule fill_rule) const;

    void expand_fill(float w, LineJoin line_join, float miter_limit);
    void expand_stroke(float w, float fringe, LineCap cap_start, LineCap cap_end, LineJoin line_join,
                       float miter_limit, float tess_tol);
    std::optional<geometry::Rect> path_fill_is_rect() const;
    // Whether the strips of the last expand_stroke (called with the same
    // half width, fringe and caps) can never cover a point twice, so that
    // drawing them once gives what the stencil stroke gives. Conservative: a
    // single contour turning one way at most once around, far enough from
    // itself at its ends, and thin enough for its curves.
    bool stroke_never_overlaps(float w, float fringe, LineCap cap_start, LineCap cap_end) const;

    std::span<const Point> contour_points(const Contour& c) const {
        return std::span<const Point>(points).subspan(c.start, c.end - c.start);
    }
    std::span<const renderer::Vertex> fill_of(const Contour& c) const {
        return std::span<const renderer::Vertex>(fill_verts).subspan(c.fill.first, c.fill.count);
    }
    std::span<const renderer::Vertex> stroke_of(const Contour& c) const {
        return std::span<const renderer::Vertex>(stroke_verts).subspan(c.stroke.first, c.stroke.count);
    }

private:
    void add_point(float x, float y, std::uint8_t flags, float dist_tol);
    // Each point's direction and length to the next point of its contour.
    void measure_segments(const Contour& c);
    // Whether the contour of the largest area (the outline, where others
    // cut holes in it or sit beside it) runs against the builders' way
    // round, whose outlines have a positive area.
    bool fill_runs_backwards() const;
    // Reverses every contour's points (and measures them again); holes
    // stay wound against their outline.
    void reverse_contours();
    void expand_fill_as_wound(float w, LineJoin line_join, float miter_limit);

    bool fill_backwards_ = false;  // fill_runs_backwards() of the points as built
    void reserve_for(PathIter iter);
    void round_join(const Point& p0, const Point& p1, float w, float u0, float u1, std::uint32_t ncap);

};

// Appends the vertices of one beveled or inner-beveled join; (dx0, dy0) is
// the incoming direction.
void bevel_join(std::vector<renderer::Vertex>& verts, float dx0, float dy0, const Point& p1, float lw, float rw,
                float lu, float ru);

}  // namespace vellum::path::cache
