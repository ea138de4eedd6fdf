#include "vellum/path/cache.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "detail/fast_float.hpp"
#include "vellum/path.hpp"
#include "vellum/renderer/command.hpp"
#include "scalars/consts.hpp"

namespace vellum::path::cache {
namespace {

using renderer::Vertex;

using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;

bool close_enough(float x1, float y1, float x2, float y2, float tol) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return dx * dx + dy * dy < tol * tol;
}

// Counts the sign changes of one direction component around a contour;
// components of 0 or NaN are skipped.
struct SignChanges {
    int first = 0;
    int prev = 0;
    int changes = 0;

    void add(float v) {
        if (!(v > 0.0f) && !(v < 0.0f)) return;
        const int sign = v > 0.0f ? 1 : -1;
        if (first == 0) {
            first = sign;
        } else if (sign != prev) {
            ++changes;
        }
        prev = sign;
    }
    int total() const { return changes + (first != 0 && prev != first ? 1 : 0); }
};

// Triangles over the chain of polygon points first..last (indices modulo
// the polygon's size), closed by the chord from last back to first: the
// triangle on the chord with the chain's middle point, then the two halves.
// Every triangle keeps the polygon's point order, so a convex polygon's
// triangles all face one way, and for any polygon they add up to its
// winding numbers.
void triangulate_chain(std::vector<Vertex>& out, std::span<const Vertex> poly, std::size_t first, std::size_t last) {
    if (last - first < 2) return;
    const std::size_t mid = first + (last - first + 1) / 2;
    triangulate_chain(out, poly, first, mid);
    out.push_back(poly[first % poly.size()]);
    out.push_back(poly[mid % poly.size()]);
    out.push_back(poly[last % poly.size()]);
    triangulate_chain(out, poly, mid, last);
}

float cross(const Vertex& o, const Vertex& a, const Vertex& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether a polygon is convex and wound once: every turn and every
// triangle of the fan from its first point go one way (or are flat). Only
// then do all ways of cutting it along its diagonals cover the same pixels:
// the inner polygon of a fill classed convex can fold where it was inset.
bool winds_once_convex(std::span<const Vertex> poly) {
    const std::size_t n = poly.size();
    int side = 0;
    auto agrees = [&side](float c) {
        const int s = c > 0.0f ? 1 : (c < 0.0f ? -1 : 0);
        if (s != 0 && side == 0) side = s;
        return s == 0 || s == side;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!agrees(cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]))) return false;
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (!agrees(cross(poly[0], poly[i], poly[i + 1]))) return false;
    }
    return true;
}

// Triangles covering a closed polygon with the polygon's winding numbers.
// Up to four points, and for a polygon that is not plainly convex, this is
// the fan from the first point. Larger convex polygons get a middle
// triangle on points a third of the way round each, and the three chains
// between them split in halves: for round shapes the triangles stay fat,
// where a fan from one point makes long slivers that cost a software
// rasterizer many partly covered blocks each.
void triangulate_polygon(std::vector<Vertex>& out, std::span<const Vertex> poly) {
    const std::size_t n = poly.size();
    if (n < 3) return;
    if (n <= 4 || !winds_once_convex(poly)) {
        for (std::size_t i = 1; i + 1 < n; ++i) {
            out.push_back(poly[0]);
            out.push_back(poly[i]);
            out.push_back(poly[i + 1]);
        }
        return;
    }
    const std::size_t a = n / 3;
    const std::size_t b = (2 * n) / 3;
    triangulate_chain(out, poly, 0, a);
    out.push_back(poly[0]);
    out.push_back(poly[a]);
    out.push_back(poly[b]);
    triangulate_chain(out, poly, a, b);
    triangulate_chain(out, poly, b, n);
}

// Triangles with a concave polygon's winding numbers: a fan from the mean
// of its points. For star shapes the fan's triangles barely overlap, where
// triangles between the polygon's own points can span it several times
// over, and every pass of the stencil fill shades them all.
void fan_from_mean(std::vector<Vertex>& out, std::span<const Vertex> poly) {
    const std::size_t n = poly.size();
    if (n < 3) return;
    float mx = 0.0f;
    float my = 0.0f;
    for (const Vertex& v : poly) {
        mx += v.x;
        my += v.y;
    }
    const Vertex mean{mx / static_cast<float>(n), my / static_cast<float>(n), 0.5f, 1.0f};
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(mean);
        out.push_back(poly[i]);
        out.push_back(poly[i + 1 == n ? 0 : i + 1]);
    }
}

}  // namespace

float Contour::polygon_area(std::span<const Point> points) {
    if (points.empty()) return 0.0f;
    float area = 0.0f;
    std::size_t j = points.size() - 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        area += (points[i].x - points[j].x) * (points[i].y + points[j].y);
        j = i;
    }
    return area * 0.5f;
}

PathCache::PathCache(PathIter iter, const geometry::Transform2D& transform, float tess_tol, float dist_tol) {
    rebuild(iter, transform, tess_tol, dist_tol);
}

void PathCache::add_point(float x, float y, std::uint8_t flags, float dist_tol) {
    if (contours.empty()) return;
    Contour& contour = contours.back();
    if (contour.end > contour.start) {
        Point& last = points[contour.end - 1];
        if (close_enough(last.x, last.y, x, y, dist_tol)) {
            last.flags |= flags;
            return;
        }
    }
    // Written in place: a point built on the stack and copied in stalls on
    // store forwarding, which made this the hottest line of tessellation.
    Point& p = points.emplace_back();
    p.x = x;
    p.y = y;
    p.flags = flags;
    ++contour.end;
}

// Sizes the lists once for a fresh cache: a point per line verb and a few
// per curve, so building a typical path does not grow them step by step.
void PathCache::reserve_for(PathIter iter) {
    std::size_t estimate = 0;
    std::size_t moves = 0;
    while (auto step = iter.next()) {
        switch (step->verb) {
            case PackedVerb::MoveTo: ++moves; ++estimate; break;
            case PackedVerb::LineTo: ++estimate; break;
            case PackedVerb::BezierTo: estimate += 16; break;
            default: break;
        }
    }
    points.reserve(estimate);
    contours.reserve(moves);
}

void PathCache::rebuild(PathIter iter, const geometry::Transform2D& t, float tess_tol, float dist_tol) {
    contours.clear();
    points.clear();
    fill_verts.clear();
    stroke_verts.clear();
    bounds = {1e6f, 1e6f, -1e6f, -1e6f};
    reserve_for(iter);

    while (auto step = iter.next()) {
        switch (step->verb) {
            case PackedVerb::MoveTo: {
                Contour c;
                c.start = c.end = points.size();
                contours.push_back(c);
                const auto p = t.transform_point(step->points[0].x, step->points[0].y);
                add_point(p.x, p.y, PointFlags::CORNER, dist_tol);
                break;
            }
            case PackedVerb::LineTo: {
                if (contours.empty()) break;
                const auto p = t.transform_point(step->points[0].x, step->points[0].y);
                add_point(p.x, p.y, PointFlags::CORNER, dist_tol);
                break;
            }
            case PackedVerb::BezierTo: {
                if (points.empty()) break;
                const Point last = points.back();
                const auto c1 = t.transform_point(step->points[0].x, step->points[0].y);
                const auto c2 = t.transform_point(step->points[1].x, step->points[1].y);
                const auto p = t.transform_point(step->points[2].x, step->points[2].y);
                tesselate_bezier(last.x, last.y, c1.x, c1.y, c2.x, c2.y, p.x, p.y, 0, PointFlags::CORNER, tess_tol,
                                 dist_tol);
                break;
            }
            case PackedVerb::Solid:
                if (!contours.empty()) contours.back().solidity = static_cast<std::uint8_t>(Solidity::Solid);
                break;
            case PackedVerb::Hole:
                if (!contours.empty()) contours.back().solidity = static_cast<std::uint8_t>(Solidity::Hole);
                break;
            case PackedVerb::Close:
                if (!contours.empty()) contours.back().closed = true;
                break;
        }
    }

    // Fix-up: drop degenerate contours, close by coincidence, force the
    // requested winding, measure the segments and collect the bounds.
    std::size_t kept = 0;
    for (std::size_t ci = 0; ci < contours.size(); ++ci) {
        Contour c = contours[ci];
        if (c.end == c.start) continue;
        const Point& first = points[c.start];
        const Point& last = points[c.end - 1];
        if (close_enough(first.x, first.y, last.x, last.y, dist_tol)) {
            --c.end;
            c.closed = true;
        }
        if (c.end - c.start <= 1) continue;
        if (c.solidity != 0) {
            const float area = Contour::polygon_area(contour_points(c));
            const bool reverse = (c.solidity == static_cast<std::uint8_t>(Solidity::Solid) && area < 0.0f) ||
                                 (c.solidity == static_cast<std::uint8_t>(Solidity::Hole) && area > 0.0f);
            if (reverse) {
                std::reverse(points.begin() + static_cast<std::ptrdiff_t>(c.start),
                             points.begin() + static_cast<std::ptrdiff_t>(c.end));
            }
        }
        measure_segments(c);
        for (std::size_t i = c.start; i < c.end; ++i) {
            const Point& p = points[i];
            bounds.minx = detail::fmin(bounds.minx, p.x);
            bounds.miny = detail::fmin(bounds.miny, p.y);
            bounds.maxx = detail::fmax(bounds.maxx, p.x);
            bounds.maxy = detail::fmax(bounds.maxy, p.y);
        }
        contours[kept++] = c;
    }
    contours.resize(kept);
    fill_backwards_ = fill_runs_backwards();
}

void PathCache::measure_segments(const Contour& c) {
    for (std::size_t i = c.start; i < c.end; ++i) {
        Point& p = points[i];
        const Point& next = points[i + 1 < c.end ? i + 1 : c.start];
        const float dx = next.x - p.x;
        const float dy = next.y - p.y;
        p.len = detail::hypot(dx, dy);
        if (p.len > 1e-6f) {
            p.dx = dx / p.len;
            p.dy = dy / p.len;
        } else {
            p.dx = dx;
            p.dy = dy;
        }
    }
}

bool PathCache::fill_runs_backwards() const {
    float largest = 0.0f;
    float area_of_largest = 0.0f;
    for (const Contour& c : contours) {
        const float area = Contour::polygon_area(contour_points(c));
        if (std::fabs(area) > largest) {
            largest = std::fabs(area);
            area_of_largest = area;
        }
    }
    return area_of_largest < 0.0f;
}

void PathCache::reverse_contours() {
    for (const Contour& c : contours) {
        std::reverse(points.begin() + static_cast<std::ptrdiff_t>(c.start),
                     points.begin() + static_cast<std::ptrdiff_t>(c.end));
        measure_segments(c);
    }
}

void PathCache::tesselate_bezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                 int level, std::uint8_t flags, float tess_tol, float dist_tol) {
    if (level > 10) return;
    const float dx = x4 - x1;
    const float dy = y4 - y1;
    const float d2 = std::fabs((x2 - x4) * dy - (y2 - y4) * dx);
    const float d3 = std::fabs((x3 - x4) * dy - (y3 - y4) * dx);
    if (tess_tol * (dx * dx + dy * dy) > (d2 + d3) * (d2 + d3)) {
        add_point(x4, y4, flags, dist_tol);
        return;
    }
    const float x12 = (x1 + x2) * 0.5f, y12 = (y1 + y2) * 0.5f;
    const float x23 = (x2 + x3) * 0.5f, y23 = (y2 + y3) * 0.5f;
    const float x34 = (x3 + x4) * 0.5f, y34 = (y3 + y4) * 0.5f;
    const float x123 = (x12 + x23) * 0.5f, y123 = (y12 + y23) * 0.5f;
    const float x234 = (x23 + x34) * 0.5f, y234 = (y23 + y34) * 0.5f;
    const float x1234 = (x123 + x234) * 0.5f, y1234 = (y123 + y234) * 0.5f;
    tesselate_bezier(x1, y1, x12, y12, x123, y123, x1234, y1234, level + 1, 0, tess_tol, dist_tol);
    tesselate_bezier(x1234, y1234, x234, y234, x34, y34, x4, y4, level + 1, flags, tess_tol, dist_tol);
}

void PathCache::calculate_joins(float w, LineJoin line_join, float miter_limit) {
    const float iw = w > 0.0f ? 1.0f / w : 0.0f;
    for (Contour& c : contours) {
        c.bevel = 0;
        const std::size_t n = c.end - c.start;
        std::size_t left_turns = 0;
        SignChanges xs;
        SignChanges ys;
        for (std::size_t k = 0; k < n; ++k) {
            const Point& p0 = points[c.start + (k == 0 ? n - 1 : k - 1)];
            Point& p1 = points[c.start + k];
            const float dlx0 = p0.dy, dly0 = -p0.dx;
            const float dlx1 = p1.dy, dly1 = -p1.dx;
            float dmx = (dlx0 + dlx1) * 0.5f;
            float dmy = (dly0 + dly1) * 0.5f;
            const float dmr2 = dmx * dmx + dmy * dmy;
            if (dmr2 > 1e-6f) {
                const float scale = detail::fmin(1.0f / dmr2, 600.0f);
                dmx *= scale;
                dmy *= scale;
            }
            p1.dmx = dmx;
            p1.dmy = dmy;
            p1.flags &= PointFlags::CORNER;
            const float cross = p1.dx * p0.dy - p0.dx * p1.dy;
            if (cross > 0.0f) {
                ++left_turns;
                p1.flags |= PointFlags::LEFT;
            }
            const float limit = detail::fmax(detail::fmin(p0.len, p1.len) * iw, 1.01f);
            if (dmr2 * limit * limit < 1.0f) p1.flags |= PointFlags::INNERBEVEL;
            if (p1.has(PointFlags::CORNER)) {
                if (line_join != LineJoin::Miter || dmr2 * miter_limit * miter_limit < 1.0f) {
                    p1.flags |= PointFlags::BEVEL;
                }
            }
            if (p1.has(PointFlags::BEVEL) && p1.has(PointFlags::INNERBEVEL)) ++c.bevel;
            xs.add(p1.dx);
            ys.add(p1.dy);
        }
        const bool convex = n > 0 && left_turns == n && xs.total() == 2 && ys.total() == 2;
        c.convexity = convex ? Convexity::Convex : Convexity::Concave;
    }
}

bool PathCache::contains_point(float x, float y, renderer::FillRule fill_rule) const {
    if (contours.empty() || !bounds.contains(x, y)) return false;
    for (const Contour& c : contours) {
        const auto pts = contour_points(c);
        const std::size_t n = pts.size();
        if (n == 0) continue;
        if (fill_rule == renderer::FillRule::NonZero) {
            int winding = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const Point& a = pts[i == 0 ? n - 1 : i - 1];
                const Point& b = pts[i];
                if (a.y <= y && y < b.y && (x - a.x) * (b.y - a.y) < (y - a.y) * (b.x - a.x)) ++winding;
                if (b.y <= y && y < a.y && (y - a.y) * (b.x - a.x) < (x - a.x) * (b.y - a.y)) --winding;
            }
            if (winding != 0) return true;
        } else {
            std::size_t crossings = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const Point& a = pts[i == 0 ? n - 1 : i - 1];
                const Point& b = pts[i];
                if ((y < a.y) != (y < b.y) && x < (y - b.y) * (a.x - b.x) / (a.y - b.y) + b.x) ++crossings;
            }
            if (crossings % 2 == 1) return true;
        }
    }
    return false;
}

void bevel_join(std::vector<Vertex>& verts, float dx0, float dy0, const Point& p1, float lw, float rw, float lu,
                float ru) {
    const float px = p1.x, py = p1.y;
    const float dlx0 = dy0, dly0 = -dx0;
    const float dlx1 = p1.dy, dly1 = -p1.dx;
    const float dmx = p1.dmx, dmy = p1.dmy;
    auto L = [&](float x, float y) { verts.push_back({x, y, lu, 1.0f}); };
    auto R = [&](float x, float y) { verts.push_back({x, y, ru, 1.0f}); };
    auto C = [&] { verts.push_back({px, py, 0.5f, 1.0f}); };

    if (p1.has(PointFlags::LEFT)) {
        float lx0, ly0, lx1, ly1;
        if (p1.has(PointFlags::INNERBEVEL)) {
            lx0 = px + dlx0 * lw;
            ly0 = py + dly0 * lw;
            lx1 = px + dlx1 * lw;
            ly1 = py + dly1 * lw;
        } else {
            lx0 = lx1 = px + dmx * lw;
            ly0 = ly1 = py + dmy * lw;
        }
        if (p1.has(PointFlags::BEVEL)) {
            L(lx0, ly0);
            R(px - dlx0 * rw, py - dly0 * rw);
            L(lx0, ly0);
            R(px - dlx0 * rw, py - dly0 * rw);
            L(lx1, ly1);
            R(px - dlx1 * rw, py - dly1 * rw);
            L(lx1, ly1);
            R(px - dlx1 * rw, py - dly1 * rw);
        } else {
            L(lx0, ly0);
            R(px - dlx0 * rw, py - dly0 * rw);
            C();
            R(px - dlx0 * rw, py - dly0 * rw);
            R(px - dmx * rw, py - dmy * rw);
            R(px - dmx * rw, py - dmy * rw);
            C();
            R(px - dlx1 * rw, py - dly1 * rw);
            L(lx1, ly1);
            R(px - dlx1 * rw, py - dly1 * rw);
        }
    } else {
        float rx0, ry0, rx1, ry1;
        if (p1.has(PointFlags::INNERBEVEL)) {
            rx0 = px - dlx0 * rw;
            ry0 = py - dly0 * rw;
            rx1 = px - dlx1 * rw;
            ry1 = py - dly1 * rw;
        } else {
            rx0 = rx1 = px - dmx * rw;
            ry0 = ry1 = py - dmy * rw;
        }
        if (p1.has(PointFlags::BEVEL)) {
            L(px + dlx0 * lw, py + dly0 * lw);
            R(rx0, ry0);
            L(px + dlx0 * lw, py + dly0 * lw);
            R(rx0, ry0);
            L(px + dlx1 * lw, py + dly1 * lw);
            R(rx1, ry1);
            L(px + dlx1 * lw, py + dly1 * lw);
            R(rx1, ry1);
        } else {
            L(px + dlx0 * lw, py + dly0 * lw);
            R(rx0, ry0);
            L(px + dlx0 * lw, py + dly0 * lw);
            C();
            L(px + dmx * lw, py + dmy * lw);
            L(px + dmx * lw, py + dmy * lw);
            L(px + dlx1 * lw, py + dly1 * lw);
            C();
            L(px + dlx1 * lw, py + dly1 * lw);
            R(rx1, ry1);
        }
    }
}

void PathCache::expand_fill(float w, LineJoin line_join, float miter_limit) {
    // The fill sets its polygon half a fringe inside the outline and its
    // fringe across it by the way the outline turns; an outline that runs the
    // other way round (drawn mirrored, or authored so) would put both outside
    // and come out a pixel larger, and a convex one would take the stencil
    // passes. The fill is the same either way round, so it is expanded from
    // the outline run the builders' way; the points are put back afterwards,
    // since strokes of the same cache tell a contour's start from its end.
    if (fill_backwards_) reverse_contours();
    expand_fill_as_wound(w, line_join, miter_limit);
    if (fill_backwards_) reverse_contours();
}

void PathCache::expand_fill_as_wound(float w, LineJoin line_join, float miter_limit) {
    calculate_joins(w, line_join, miter_limit);
    const bool convex = contours.size() == 1 && contours[0].convexity == Convexity::Convex;
    const float woff = 0.5f * w;
    const float rw = w - woff;
    const float ru = 1.0f;
    const float lw = convex ? woff : w + woff;
    const float lu = convex ? 0.5f : 0.0f;

    fill_verts.clear();
    stroke_verts.clear();
    std::size_t total_points = 0;
    std::size_t total_bevel = 0;
    for (const Contour& c : contours) {
        total_points += c.end - c.start;
        total_bevel += c.bevel;
    }
    if (w > 0.0f) {
        fill_verts.reserve(3 * total_points + 11 * total_bevel + 3 * contours.size());
        stroke_verts.reserve(3 * total_points + 11 * total_bevel + 3 * contours.size());
    } else {
        fill_verts.reserve(3 * (total_points + total_bevel + contours.size()));
    }

    // The inner polygon of one contour; kept per thread so fills of fresh
    // paths do not allocate it each time.
    thread_local std::vector<Vertex> scratch_;
    for (Contour& c : contours) {
        const std::size_t n = c.end - c.start;
        scratch_.clear();
        for (std::size_t k = 0; k < n; ++k) {
            const Point& p0 = points[c.start + (k == 0 ? n - 1 : k - 1)];
            const Point& p1 = points[c.start + k];
            if (w > 0.0f) {
                if (p1.has(PointFlags::BEVEL)) {
                    if (p1.has(PointFlags::LEFT)) {
                        scratch_.push_back({p1.x + p1.dmx * woff, p1.y + p1.dmy * woff, 0.5f, 1.0f});
                    } else {
                        const float dlx0 = p0.dy, dly0 = -p0.dx;
                        const float dlx1 = p1.dy, dly1 = -p1.dx;
                        scratch_.push_back({p1.x + dlx0 * woff, p1.y + dly0 * woff, 0.5f, 1.0f});
                        scratch_.push_back({p1.x + dlx1 * woff, p1.y + dly1 * woff, 0.5f, 1.0f});
                    }
                } else {
                    scratch_.push_back({p1.x + p1.dmx * woff, p1.y + p1.dmy * woff, 0.5f, 1.0f});
                }
            } else {
                scratch_.push_back({p1.x, p1.y, 0.5f, 1.0f});
            }
        }

        c.fill = {fill_verts.size(), 0};
        if (convex) {
            triangulate_polygon(fill_verts, scratch_);
        } else {
            fan_from_mean(fill_verts, scratch_);
        }
        c.fill.count = fill_verts.size() - c.fill.first;

        c.stroke = {stroke_verts.size(), 0};
        if (w > 0.0f) {
            for (std::size_t k = 0; k < n; ++k) {
                const Point& p0 = points[c.start + (k == 0 ? n - 1 : k - 1)];
                const Point& p1 = points[c.start + k];
                if (p1.has(PointFlags::BEVEL) && p1.has(PointFlags::INNERBEVEL)) {
                    bevel_join(stroke_verts, p0.dx, p0.dy, p1, lw, rw, lu, ru);
                } else {
                    stroke_verts.push_back({p1.x + p1.dmx * lw, p1.y + p1.dmy * lw, lu, 1.0f});
                    stroke_verts.push_back({p1.x - p1.dmx * rw, p1.y - p1.dmy * rw, 1.0f, 1.0f});
                }
            }
            const Vertex v0 = stroke_verts[c.stroke.first];
            const Vertex v1 = stroke_verts[c.stroke.first + 1];
            stroke_verts.push_back({v0.x, v0.y, lu, 1.0f});
            stroke_verts.push_back({v1.x, v1.y, 1.0f, 1.0f});
        }
        c.stroke.count = stroke_verts.size() - c.stroke.first;
    }
}

void PathCache::round_join(const Point& p0, const Point& p1, float w, float u0, float u1, std::uint32_t ncap) {
    const float px = p1.x, py = p1.y;
    const float dlx0 = p0.dy, dly0 = -p0.dx;
    const float dlx1 = p1.dy, dly1 = -p1.dx;
    auto push = [&](float x, float y, float u) { stroke_verts.push_back({x, y, u, 1.0f}); };
    auto steps = [&](float span) {
        const std::uint32_t m = scalars::saturate<std::uint32_t>(std::ceil(span / PI * static_cast<float>(ncap)));
        return scalars::clamp<std::uint32_t>(m, 2u, ncap);
    };

    if (p1.has(PointFlags::LEFT)) {
        float lx0, ly0, lx1, ly1;
        if (p1.has(PointFlags::INNERBEVEL)) {
            lx0 = px + dlx0 * w;
            ly0 = py + dly0 * w;
            lx1 = px + dlx1 * w;
            ly1 = py + dly1 * w;
        } else {
            lx0 = lx1 = px + p1.dmx * w;
            ly0 = ly1 = py + p1.dmy * w;
        }
        const float a0 = std::atan2(-dly0, -dlx0);
        float a1 = std::atan2(-dly1, -dlx1);
        if (a1 > a0) a1 -= TAU;
        push(lx0, ly0, u0);
        push(px - dlx0 * w, py - dly0 * w, u1);
        const std::uint32_t m = steps(a0 - a1);
        for (std::uint32_t j = 0; j < m; ++j) {
            const float a = a0 + static_cast<float>(j) / static_cast<float>(m - 1) * (a1 - a0);
            push(px, py, 0.5f);
            push(px + std::cos(a) * w, py + std::sin(a) * w, u1);
        }
        push(lx1, ly1, u0);
        push(px - dlx1 * w, py - dly1 * w, u1);
    } else {
        float rx0, ry0, rx1, ry1;
        if (p1.has(PointFlags::INNERBEVEL)) {
            rx0 = px - dlx0 * w;
            ry0 = py - dly0 * w;
            rx1 = px - dlx1 * w;
            ry1 = py - dly1 * w;
        } else {
            rx0 = rx1 = px - p1.dmx * w;
            ry0 = ry1 = py - p1.dmy * w;
        }
        const float a0 = std::atan2(dly0, dlx0);
        float a1 = std::atan2(dly1, dlx1);
        if (a1 < a0) a1 += TAU;
        push(px + dlx0 * w, py + dly0 * w, u0);
        push(rx0, ry0, u1);
        const std::uint32_t m = steps(a1 - a0);
        for (std::uint32_t j = 0; j < m; ++j) {
            const float a = a0 + static_cast<float>(j) / static_cast<float>(m - 1) * (a1 - a0);
            push(px + std::cos(a) * w, py + std::sin(a) * w, u0);
            push(px, py, 0.5f);
        }
        push(px + dlx1 * w, py + dly1 * w, u0);
        push(rx1, ry1, u1);
    }
}

void PathCache::expand_stroke(float w, float fringe, LineCap cap_start, LineCap cap_end, LineJoin line_join,
                              float miter_limit, float tess_tol) {
    const float W = w + 0.5f * fringe;
    const float u0 = fringe == 0.0f ? 0.5f : 0.0f;
    const float u1 = fringe == 0.0f ? 0.5f : 1.0f;
    std::uint32_t ncap = scalars::saturate<std::uint32_t>(std::ceil(PI / (2.0f * std::acos(w / (w + tess_tol)))));
    if (ncap < 2) ncap = 2;

    calculate_joins(W, line_join, miter_limit);
    stroke_verts.clear();

    auto push = [&](float x, float y, float u, float v) { stroke_verts.push_back({x, y, u, v}); };

    auto butt_or_square_start = [&](const Point& p, float dx, float dy, LineCap cap) {
        const float aa = fringe;
        const float d = cap == LineCap::Butt ? -aa * 0.5f : W - aa;
        const float dlx = dy, dly = -dx;
        const float qx = p.x - dx * d, qy = p.y - dy * d;
        push(qx + dlx * W - dx * aa, qy + dly * W - dy * aa, u0, 0.0f);
        push(qx - dlx * W - dx * aa, qy - dly * W - dy * aa, u1, 0.0f);
        push(qx + dlx * W, qy + dly * W, u0, 1.0f);
        push(qx - dlx * W, qy - dly * W, u1, 1.0f);
    };
    auto butt_or_square_end = [&](const Point& p, float dx, float dy, LineCap cap) {
        const float aa = fringe;
        const float d = cap == LineCap::Butt ? -aa * 0.5f : W - aa;
        const float dlx = dy, dly = -dx;
        const float qx = p.x + dx * d, qy = p.y + dy * d;
        push(qx + dlx * W, qy + dly * W, u0, 1.0f);
        push(qx - dlx * W, qy - dly * W, u1, 1.0f);
        push(qx + dlx * W + dx * aa, qy + dly * W + dy * aa, u0, 0.0f);
        push(qx - dlx * W + dx * aa, qy - dly * W + dy * aa, u1, 0.0f);
    };
    auto round_start = [&](const Point& p, float dx, float dy) {
        const float dlx = dy, dly = -dx;
        for (std::uint32_t k = 0; k < ncap; ++k) {
            const float a = static_cast<float>(k) / static_cast<float>(ncap - 1) * PI;
            const float ax = std::cos(a) * W, ay = std::sin(a) * W;
            push(p.x - dlx * ax - dx * ay, p.y - dly * ax - dy * ay, u0, 1.0f);
            push(p.x, p.y, 0.5f, 1.0f);
        }
        push(p.x + dlx * W, p.y + dly * W, u0, 1.0f);
        push(p.x - dlx * W, p.y - dly * W, u1, 1.0f);
    };
    auto round_end = [&](const Point& p, float dx, float dy) {
        const float dlx = dy, dly = -dx;
        push(p.x + dlx * W, p.y + dly * W, u0, 1.0f);
        push(p.x - dlx * W, p.y - dly * W, u1, 1.0f);
        for (std::uint32_t k = 0; k < ncap; ++k) {
            const float a = static_cast<float>(k) / static_cast<float>(ncap - 1) * PI;
            const float ax = std::cos(a) * W, ay = std::sin(a) * W;
            push(p.x, p.y, 0.5f, 1.0f);
            push(p.x - dlx * ax + dx * ay, p.y - dly * ax + dy * ay, u0, 1.0f);
        }
    };
    auto join = [&](const Point& p0, const Point& p1) {
        if (p1.has(PointFlags::BEVEL) || p1.has(PointFlags::INNERBEVEL)) {
            if (line_join == LineJoin::Round) {
                round_join(p0, p1, W, u0, u1, ncap);
            } else {
                bevel_join(stroke_verts, p0.dx, p0.dy, p1, W, W, u0, u1);
            }
        } else {
            push(p1.x + p1.dmx * W, p1.y + p1.dmy * W, u0, 1.0f);
            push(p1.x - p1.dmx * W, p1.y - p1.dmy * W, u1, 1.0f);
        }
    };

    for (Contour& c : contours) {
        const std::size_t n = c.end - c.start;
        c.stroke = {stroke_verts.size(), 0};
        const Point* p = points.data() + c.start;
        if (c.closed) {
            for (std::size_t i = 0; i < n; ++i) join(p[i == 0 ? n - 1 : i - 1], p[i]);
            const Vertex v0 = stroke_verts[c.stroke.first];
            const Vertex v1 = stroke_verts[c.stroke.first + 1];
            push(v0.x, v0.y, u0, 1.0f);
            push(v1.x, v1.y, u1, 1.0f);
        } else {
            const float sdx = p[0].dx, sdy = p[0].dy;
            if (cap_start == LineCap::Round) {
                round_start(p[0], sdx, sdy);
            } else {
                butt_or_square_start(p[0], sdx, sdy, cap_start);
            }
            for (std::size_t i = 1; i + 1 < n; ++i) join(p[i - 1], p[i]);
            const float edx = p[n - 2].dx, edy = p[n - 2].dy;
            if (cap_end == LineCap::Round) {
                round_end(p[n - 1], edx, edy);
            } else {
                butt_or_square_end(p[n - 1], edx, edy, cap_end);
            }
        }
        c.stroke.count = stroke_verts.size() - c.stroke.first;
    }
}

namespace {

// How far the strips must stay apart from themselves, in target pixels,
// for the overlap tests below: rounding never decides a case.
constexpr float CLEARANCE = 0.01f;

// The side a contour turns to from one direction to the next, with the sign
// calculate_joins gives: +1 for a LEFT point, -1 the other way, 0 straight.
int turn_side(float dx0, float dy0, float dx1, float dy1) {
    const float cross = dx1 * dy0 - dx0 * dy1;
    return cross > 0.0f ? 1 : (cross < 0.0f ? -1 : 0);
}

// Folds a point's side into the contour's one side; false when it turns
// the other way or straight back.
bool same_side(int& side, int point_side, float dx0, float dy0, float dx1, float dy1) {
    if (point_side == 0) return dx0 * dx1 + dy0 * dy1 > 0.0f;
    if (side == 0) side = point_side;
    return side == point_side;
}

float distance_to_segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float length = dx * dx + dy * dy;
    float t = 0.0f;
    if (length > 0.0f) t = scalars::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0f, 1.0f);
    const float ex = px - (ax + t * dx);
    const float ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// How far a cap's strips reach from the end point.
float cap_reach(LineCap cap, float W, float fringe) {
    return (cap == LineCap::Square ? 1.4143f * W : W) + fringe;
}

// How far ahead of its end point (along the segment, into the stroke) a
// cap's rung sits: a butt cap pulls it in by half the fringe.
float cap_inset(LineCap cap, float fringe) { return cap == LineCap::Butt ? 0.5f * fringe : 0.0f; }

}  // namespace

// The strips of one contour are the quads between consecutive rungs (the
// vertex pairs across the stroke at each point), the wedges of bevelled and
// round joins outside the turn, and the caps. When the contour turns one
// way only and at most once around (it lies on the boundary of a convex
// polygon; an open one closed by the chord from its end to its start), and
// the inner end of every rung stays ahead of the one before (the stroke is
// not wider than its curves allow), the rungs never cross and neither do
// the quads between them. An open contour must further keep its caps away
// from the rest of it.
bool PathCache::stroke_never_overlaps(float w, float fringe, LineCap cap_start, LineCap cap_end) const {
    if (contours.size() != 1) return false;
    const Contour& c = contours[0];
    const std::size_t n = c.point_count();
    const Point* p = points.data() + c.start;
    const float W = w + 0.5f * fringe;
    if (n < 2 || !(W > 0.0f) || !std::isfinite(W)) return false;
    for (std::size_t k = 0; k < n; ++k) {
        if (!(p[k].len > 1e-3f) || !std::isfinite(p[k].x) || !std::isfinite(p[k].y)) return false;
    }
    // The inner end of the rung at point k (no inner bevels: the mitre
    // point, whatever the join), and its position along direction (dx, dy).
    int side = 0;
    auto inner_along = [&](std::size_t k, float ox, float oy, float dx, float dy) {
        const float ix = p[k].x + static_cast<float>(side) * p[k].dmx * W;
        const float iy = p[k].y + static_cast<float>(side) * p[k].dmy * W;
        return (ix - ox) * dx + (iy - oy) * dy;
    };

    if (c.closed) {
        if (n < 3) return false;
        SignChanges xs;
        SignChanges ys;
        for (std::size_t k = 0; k < n; ++k) {
            const Point& a = p[k == 0 ? n - 1 : k - 1];
            const Point& b = p[k];
            if (b.has(PointFlags::INNERBEVEL)) return false;
            if (!same_side(side, turn_side(a.dx, a.dy, b.dx, b.dy), a.dx, a.dy, b.dx, b.dy)) return false;
            xs.add(b.dx);
            ys.add(b.dy);
        }
        if (side == 0 || xs.total() != 2 || ys.total() != 2) return false;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t next = k + 1 == n ? 0 : k + 1;
            const float from = inner_along(k, p[k].x, p[k].y, p[k].dx, p[k].dy);
            const float to = inner_along(next, p[k].x, p[k].y, p[k].dx, p[k].dy);
            if (!(to - from >= CLEARANCE)) return false;
        }
        return true;
    }

    const float inset = cap_inset(cap_start, fringe) + cap_inset(cap_end, fringe);
    if (n == 2) return p[0].len - inset >= CLEARANCE;

    // Segment k runs from point k to k + 1 in direction (p[k].dx, p[k].dy).
    const std::size_t last = n - 1;
    const float chord_x = p[0].x - p[last].x;
    const float chord_y = p[0].y - p[last].y;
    const float chord = std::sqrt(chord_x * chord_x + chord_y * chord_y);
    if (!(chord > 1e-3f)) return false;
    const float cx = chord_x / chord;
    const float cy = chord_y / chord;
    SignChanges xs;
    SignChanges ys;
    float reach = 1.0f;  // the farthest rung end, in half widths
    for (std::size_t k = 1; k < last; ++k) {
        const Point& a = p[k - 1];
        const Point& b = p[k];
        if (b.has(PointFlags::INNERBEVEL)) return false;
        if (!same_side(side, turn_side(a.dx, a.dy, b.dx, b.dy), a.dx, a.dy, b.dx, b.dy)) return false;
        reach = scalars::max(reach, std::sqrt(b.dmx * b.dmx + b.dmy * b.dmy));
    }
    if (!same_side(side, turn_side(p[last - 1].dx, p[last - 1].dy, cx, cy), p[last - 1].dx, p[last - 1].dy, cx, cy) ||
        !same_side(side, turn_side(cx, cy, p[0].dx, p[0].dy), cx, cy, p[0].dx, p[0].dy)) {
        return false;
    }
    for (std::size_t k = 0; k < last; ++k) {
        xs.add(p[k].dx);
        ys.add(p[k].dy);
    }
    xs.add(cx);
    ys.add(cy);
    if (xs.total() != 2 || ys.total() != 2) return false;
    if (side == 0) side = 1;  // a straight line: either side will do

    // Inner rung ends advance along every segment, the caps' rungs included.
    if (!(inner_along(1, p[0].x, p[0].y, p[0].dx, p[0].dy) - cap_inset(cap_start, fringe) >= CLEARANCE)) return false;
    for (std::size_t k = 1; k + 1 < last; ++k) {
        const float from = inner_along(k, p[k].x, p[k].y, p[k].dx, p[k].dy);
        const float to = inner_along(k + 1, p[k].x, p[k].y, p[k].dx, p[k].dy);
        if (!(to - from >= CLEARANCE)) return false;
    }
    const Point& end = p[last - 1];
    if (!(-inner_along(last - 1, p[last].x, p[last].y, end.dx, end.dy) - cap_inset(cap_end, fringe) >= CLEARANCE)) {
        return false;
    }

    // The caps keep clear of each other and of every segment they do not
    // touch; the segment after the first (before the last) only when the
    // contour turns by more than a right angle there, for before that it
    // lies ahead of (behind) the cap.
    const float ext = reach * W + fringe;
    const float start_clear = cap_reach(cap_start, W, fringe) + ext + 1.0f;
    const float end_clear = cap_reach(cap_end, W, fringe) + ext + 1.0f;
    auto dot_next = [&](std::size_t k) { return p[k].dx * p[k + 1].dx + p[k].dy * p[k + 1].dy; };
    // A segment whose strips lie wholly beyond the plane of a cap's rung
    // (its centre line farther from it than the strips reach) cannot meet
    // the cap, which lies behind that plane: an arc's segments next to its
    // caps are passed over so.
    auto beyond = [&](const Point& from, float dx, float dy, std::size_t j) {
        const float a = (p[j].x - from.x) * dx + (p[j].y - from.y) * dy;
        const float b = (p[j + 1].x - from.x) * dx + (p[j + 1].y - from.y) * dy;
        return scalars::min(a, b) > ext + fringe + 1.0f;
    };
    for (std::size_t j = 1; j < last; ++j) {
        if (j == 1 && dot_next(0) >= 0.0f) continue;
        if (beyond(p[0], p[0].dx, p[0].dy, j)) continue;
        if (!(distance_to_segment(p[0].x, p[0].y, p[j].x, p[j].y, p[j + 1].x, p[j + 1].y) > start_clear)) return false;
    }
    for (std::size_t j = 0; j + 1 < last; ++j) {
        if (j + 2 == last && dot_next(j) >= 0.0f) continue;
        if (beyond(p[last], -end.dx, -end.dy, j)) continue;
        if (!(distance_to_segment(p[last].x, p[last].y, p[j].x, p[j].y, p[j + 1].x, p[j + 1].y) > end_clear)) {
            return false;
        }
    }
    return chord > cap_reach(cap_start, W, fringe) + cap_reach(cap_end, W, fringe) + 1.0f;
}

std::optional<geometry::Rect> PathCache::path_fill_is_rect() const {
    if (contours.size() != 1 || contours[0].fill.count != 6) return std::nullopt;
    const auto f = fill_of(contours[0]);
    if (!(f[3] == f[0]) || !(f[4] == f[2])) return std::nullopt;
    if (f[1].x == f[0].x && f[5].y == f[0].y && f[2].x == f[5].x && f[1].y == f[4].y) {
        return geometry::Rect{f[0].x, f[0].y, f[5].x - f[0].x, f[1].y - f[0].y};
    }
    return std::nullopt;
}

}  // namespace vellum::path::cache
