/*
 * Records a path as a list of verbs beside a flat list of points, with each shape method appending
 * its verbs and points and moving the last position that quad_to starts from. Curves are stored
 * only as cubic segments: quad_to raises its degree, and rounded rectangles, ellipses and arcs are
 * built from cubic approximations. Path::cache builds a tessellation on first use, rebuilds it
 * when the transform key changes or after clear, and refuses reentry until the returned
 * CacheAccess is destroyed. Tessellation storage moves between dropped paths and new ones through
 * a per-thread pool. normalize3 and build_basis are small vector helpers.
 */
#include "vellum/path.hpp"

#include <cmath>
#include <string>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/stop.hpp"
#include "detail/thread_pool.hpp"

namespace vellum::path {

void PathIter::missing_points(std::size_t needed) const {
    // The remaining count is the points left after the iterator's current offset, coords_.size() -
    // coord_.
    scalars::stop("index out of bounds: the path's verb " + std::to_string(verb_) + " needs " +
                  std::to_string(needed) + " points but only " + std::to_string(coords_.size() - coord_) +
                  " remain");
}

// Releasing the access clears the busy flag, so that the next Path::cache call is allowed.
CacheAccess::~CacheAccess() { path_.cache_busy_ = false; }

void Path::move_to(float x, float y) {
    verbs_.push_back(PackedVerb::MoveTo);
    coords_.push_back({x, y});
    last_pos_ = {x, y};
}

void Path::line_to(float x, float y) {
    verbs_.push_back(PackedVerb::LineTo);
    coords_.push_back({x, y});
    last_pos_ = {x, y};
}

void Path::bezier_to(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    verbs_.push_back(PackedVerb::BezierTo);
    coords_.push_back({c1x, c1y});
    coords_.push_back({c2x, c2y});
    coords_.push_back({x, y});
    last_pos_ = {x, y};
}

void Path::quad_to(float cx, float cy, float x, float y) {
    // Degree raising: the cubic's controls lie two thirds of the way from each end toward the
    // quadratic control. From (0,0) with control (3,0) to (3,3) this gives controls (2,0) and
    // (3,1).
    constexpr float two_thirds = 0.6666667f;
    const Point l = last_pos_;
    bezier_to(l.x + two_thirds * (cx - l.x), l.y + two_thirds * (cy - l.y), x + two_thirds * (cx - x),
              y + two_thirds * (cy - y), x, y);
}

void Path::rect(float x, float y, float w, float h) {
    verbs_.insert(verbs_.end(),
                  {PackedVerb::MoveTo, PackedVerb::LineTo, PackedVerb::LineTo, PackedVerb::LineTo, PackedVerb::Close});
    // Four corners and no closing point, since Close takes none; last_pos_ is therefore the fourth
    // corner, not the start.
    coords_.insert(coords_.end(), {Point{x, y}, Point{x, y + h}, Point{x + w, y + h}, Point{x + w, y}});
    last_pos_ = {x + w, y};
}

void Path::rounded_rect(float x, float y, float w, float h, float r) {
    // Radii below 0.1 give square corners.
    if (r < 0.1f) {
        rect(x, y, w, h);
        return;
    }
    // sign copies the size's sign bit (−0 counts as negative); NaN stays NaN.
    auto radius = [r](float size) {
        if (std::isnan(size)) return size;
        // The radius is clamped to half the size and takes the size's sign, so the corners curve
        // inward from either edge: r=10, w=-12 gives rx=-6.
        const float m = std::fmin(r, std::fabs(size) * 0.5f);
        return std::signbit(size) ? -m : m;
    };
    const float rx = radius(w);
    const float ry = radius(h);
    // Equals 1 - 0.5522848: handles measured from the corner rather than from the arc's ends.
    constexpr float k = 0.44771522f;
    const float X = x + w;
    const float Y = y + h;
    // One MoveTo, four edges and four corner cubics use 1 + 4 + 4*3 = 17 points; the last cubic
    // ends back at the start point.
    verbs_.insert(verbs_.end(), {PackedVerb::MoveTo, PackedVerb::LineTo, PackedVerb::BezierTo, PackedVerb::LineTo,
                                 PackedVerb::BezierTo, PackedVerb::LineTo, PackedVerb::BezierTo, PackedVerb::LineTo,
                                 PackedVerb::BezierTo, PackedVerb::Close});
    coords_.insert(coords_.end(), {
                                      Point{x, y + ry},
                                      Point{x, Y - ry},
                                      Point{x, Y - ry * k},
                                      Point{x + rx * k, Y},
                                      Point{x + rx, Y},
                                      Point{X - rx, Y},
                                      Point{X - rx * k, Y},
                                      Point{X, Y - ry * k},
                                      Point{X, Y - ry},
                                      Point{X, y + ry},
                                      Point{X, y + ry * k},
                                      Point{X - rx * k, y},
                                      Point{X - rx, y},
                                      Point{x + rx, y},
                                      Point{x + rx * k, y},
                                      Point{x, y + ry * k},
                                      Point{x, y + ry},
                                  });
    last_pos_ = {x, y + ry};
}

void Path::ellipse(float cx, float cy, float rx, float ry) {
    // The usual constant for approximating a quarter circle with one cubic; four quarters need 1 +
    // 4*3 = 13 points.
    constexpr float k = 0.5522848f;
    verbs_.insert(verbs_.end(), {PackedVerb::MoveTo, PackedVerb::BezierTo, PackedVerb::BezierTo, PackedVerb::BezierTo,
                                 PackedVerb::BezierTo, PackedVerb::Close});
    coords_.insert(coords_.end(), {
                                      Point{cx - rx, cy},
                                      Point{cx - rx, cy + ry * k},
                                      Point{cx - rx * k, cy + ry},
                                      Point{cx, cy + ry},
                                      Point{cx + rx * k, cy + ry},
                                      Point{cx + rx, cy + ry * k},
                                      Point{cx + rx, cy},
                                      Point{cx + rx, cy - ry * k},
                                      Point{cx + rx * k, cy - ry},
                                      Point{cx, cy - ry},
                                      Point{cx - rx * k, cy - ry},
                                      Point{cx - rx, cy - ry * k},
                                      Point{cx - rx, cy},
                                  });
    last_pos_ = {cx - rx, cy};
}

void Path::arc(float cx, float cy, float r, float a0, float a1) {
    using scalars::consts::f32::TAU;
    using scalars::consts::f32::FRAC_PI_2;

    float sweep = a1 - a0;
    // A sweep of a full turn or more, of either sign, becomes +TAU; a smaller negative sweep wraps
    // into the positive range, so a0=0, a1=-PI/2 sweeps 3PI/2 counterclockwise.
    if (std::fabs(sweep) >= TAU) {
        sweep = TAU;
    } else {
        while (sweep < 0.0f) sweep += TAU;
    }
    std::int32_t n = scalars::saturate<std::int32_t>(std::fabs(sweep) / FRAC_PI_2 + 0.5f);
    // About one segment per quarter turn, clamped to 1..5, so the arrays below hold at most 6
    // verbs and 1 + 5*3 = 16 points.
    if (n < 2) n = 1;
    if (n > 5) n = 5;
    const float h = sweep / static_cast<float>(n) * 0.5f;
    // The handle length per unit radius for a segment of half angle h. For a quarter turn, h=PI/4
    // gives (1-0.7071)*1.3333/0.7071 ≈ 0.5523.
    const float kappa = std::fabs((1.0f - std::cos(h)) * 1.3333334f / std::sin(h));

    std::array<PackedVerb, 6> verbs{};
    std::array<Point, 16> points{};
    std::size_t nv = 0;
    std::size_t np = 0;
    float px = 0.0f, py = 0.0f, ptx = 0.0f, pty = 0.0f;
    for (std::int32_t i = 0; i <= n; ++i) {
        const float theta = static_cast<float>(i) / static_cast<float>(n) * sweep + a0;
        const float s = std::sin(theta);
        const float c = std::cos(theta);
        const float x = cx + r * c;
        const float y = cy + r * s;
        const float tx = -r * s * kappa;
        const float ty = r * c * kappa;
        if (i == 0) {
            // The arc begins a subpath only on an empty path; otherwise a line joins it from
            // wherever the path ended.
            verbs[nv++] = verbs_.empty() ? PackedVerb::MoveTo : PackedVerb::LineTo;
            points[np++] = {x, y};
        } else {
            verbs[nv++] = PackedVerb::BezierTo;
            // The controls follow the tangents: the previous point plus its handle, then this
            // point minus its own.
            points[np++] = {px + ptx, py + pty};
            points[np++] = {x - tx, y - ty};
            points[np++] = {x, y};
        }
        px = x;
        py = y;
        ptx = tx;
        pty = ty;
    }
    verbs_.insert(verbs_.end(), verbs.begin(), verbs.begin() + static_cast<std::ptrdiff_t>(nv));
    coords_.insert(coords_.end(), points.begin(), points.begin() + static_cast<std::ptrdiff_t>(np));
    last_pos_ = {px, py};
}

void Path::close() {
    verbs_.push_back(PackedVerb::Close);
}

void Path::append(std::span<const PackedVerb> verbs, std::span<const Point> points) {
    verbs_.insert(verbs_.end(), verbs.begin(), verbs.end());
    coords_.insert(coords_.end(), points.begin(), points.end());
    // The counts of verbs and points are taken as given; last_pos_ moves only when points arrive.
    if (!points.empty()) last_pos_ = points.back();
}

void Path::clear() {
    verbs_.clear();
    coords_.clear();
    last_pos_ = {};
    // Clearing the valid flag forces the next cache call to rebuild, whatever the transform key.
    if (cache_) cache_->first = 0;  // keep the storage; the next draw rebuilds
    cache_key_valid_ = false;
}

namespace {

// Tessellation storage of dropped paths, kept for the next paths of this
// thread: callers build a fresh path per shape, draw it once and drop it.
struct CachePool {
    static constexpr std::size_t MAX_CACHES = 8;
    // Storage this large is given back to the allocator instead.
    static constexpr std::size_t MAX_POINTS = 4096;
    std::vector<cache::PathCache> caches;
};

// The pool, made on first use by a draw.
CachePool* draw_pool() { return detail::ThreadPool<CachePool>::get(); }

}  // namespace

// Storage goes to the pool only if this thread already has one (existing() does not create it),
// the cache is not lent out, the capacity is between 1 and MAX_POINTS, and fewer than MAX_CACHES
// are pooled.
Path::~Path() {
    CachePool* pool = detail::ThreadPool<CachePool>::existing();
    if (pool == nullptr || !cache_ || cache_busy_) return;
    cache::PathCache& c = cache_->second;
    if (c.points.capacity() == 0 || c.points.capacity() > CachePool::MAX_POINTS) return;
    if (pool->caches.size() < CachePool::MAX_CACHES) pool->caches.push_back(std::move(c));
}

CacheAccess Path::cache(const geometry::Transform2D& transform, float tess_tol, float dist_tol) const {
    // Only one CacheAccess may be alive per path.
    if (cache_busy_) scalars::stop("the path's tessellation cache is already in use");
    const std::uint64_t key = transform.cache_key();
    if (!cache_) {
        CachePool* pool = draw_pool();
        // With no path cache yet, pooled storage is taken from the back and rebuilt; without it, a
        // new cache is built.
        if (pool == nullptr || pool->caches.empty()) {
            cache_.emplace(key, cache::PathCache(iter(), transform, tess_tol, dist_tol));
        } else {
            // A rebuild starts from empty lists, so reused storage gives the
            // same tessellation as a new cache.
            cache_.emplace(key, std::move(pool->caches.back()));
            pool->caches.pop_back();
            cache_->second.rebuild(iter(), transform, tess_tol, dist_tol);
        }
    } else if (cache_->first != key || !cache_key_valid_) {
        cache_->first = key;
        cache_->second.rebuild(iter(), transform, tess_tol, dist_tol);
    }
    cache_key_valid_ = true;
    cache_busy_ = true;
    return CacheAccess(*this, cache_->second);
}

Vec3 normalize3(Vec3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Near-zero vectors map to +Z instead of dividing by a tiny length.
    if (len > 1e-6f) return {v.x / len, v.y / len, v.z / len};
    return {0.0f, 0.0f, 1.0f};
}

std::pair<Vec3, Vec3> build_basis(Vec3 n) {
    // The helper axis is X unless n lies close to it, which keeps the cross product away from
    // zero. With n=(0,0,1): t=(0,-1,0), b=n×t=(1,0,0).
    const Vec3 a = std::fabs(n.x) < 0.9f ? Vec3{1.0f, 0.0f, 0.0f} : Vec3{0.0f, 1.0f, 0.0f};
    const Vec3 cross{a.y * n.z - a.z * n.y, a.z * n.x - a.x * n.z, a.x * n.y - a.y * n.x};
    const Vec3 t = normalize3(cross);
    const Vec3 b{n.y * t.z - n.z * t.y, n.z * t.x - n.x * t.z, n.x * t.y - n.y * t.x};
    return {t, b};
}

}  // namespace vellum::path
