#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "vellum/geometry.hpp"
#include "vellum/path/cache.hpp"

namespace vellum::path {

enum class PackedVerb : std::uint8_t { MoveTo = 0, LineTo = 1, BezierTo = 2, Solid = 3, Hole = 4, Close = 5 };

enum class Solidity : std::uint8_t { Solid = 1, Hole = 2 };

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Point&, const Point&) = default;
};

// Points each verb owns in the coordinate list.
constexpr std::size_t verb_points(PackedVerb verb) {
    switch (verb) {
        case PackedVerb::MoveTo:
        case PackedVerb::LineTo: return 1;
        case PackedVerb::BezierTo: return 3;
        default: return 0;
    }
}

// One step of a path iteration: a verb and its points.
struct PathStep {
    PackedVerb verb;
    std::array<Point, 3> points;
};

// A cursor over a path's verbs and points.
class PathIter {
public:
    PathIter(std::span<const PackedVerb> verbs, std::span<const Point> coords) : verbs_(verbs), coords_(coords) {}

    // The next verb with its points; none after the last. A verb whose points
    // are missing is a broken invariant and stops the program.
    std::optional<PathStep> next() {
        if (verb_ >= verbs_.size()) return std::nullopt;
        const PackedVerb verb = verbs_[verb_];
        const std::size_t n = verb_points(verb);
        if (coord_ + n > coords_.size()) missing_points(n);
        PathStep step{verb, {}};
        for (std::size_t i = 0; i < n; ++i) step.points[i] = coords_[coord_ + i];
        ++verb_;
        coord_ += n;
        return step;
    }

private:
    [[noreturn]] void missing_points(std::size_t needed) const;

    std::span<const PackedVerb> verbs_;
    std::span<const Point> coords_;
    std::size_t verb_ = 0;
    std::size_t coord_ = 0;
};

class Path;

// Exclusive access to a path's tessellation cache for the length of one draw.
class CacheAccess {
public:
    CacheAccess(const CacheAccess&) = delete;
    CacheAccess& operator=(const CacheAccess&) = delete;
    ~CacheAccess();
    cache::PathCache& operator*() const { return *cache_; }
    cache::PathCache* operator->() const { return cache_; }

private:
    friend class Path;
    CacheAccess(const Path& path, cache::PathCache& cache) : path_(path), cache_(&cache) {}
    const Path& path_;
    cache::PathCache* cache_;
};

// A list of drawing verbs with their points, in user units. Drawing a path
// flattens it under the current transform into a cache kept inside the path,
// reused while the transform's key stays the same.
class Path {
public:
    Path() = default;
    Path(const Path& other) : verbs_(other.verbs_), coords_(other.coords_), last_pos_(other.last_pos_),
                              dist_tol_(other.dist_tol_) {}
    Path& operator=(const Path& other) {
        if (this != &other) {
            verbs_ = other.verbs_;
            coords_ = other.coords_;
            last_pos_ = other.last_pos_;
            dist_tol_ = other.dist_tol_;
            cache_.reset();
        }
        return *this;
    }
    Path(Path&&) = default;
    Path& operator=(Path&&) = default;
    // A path's tessellation storage goes back to a small per-thread pool, so
    // the next path drawn reuses it instead of allocating.
    ~Path();

    void move_to(float x, float y);
    void line_to(float x, float y);
    void bezier_to(float c1x, float c1y, float c2x, float c2y, float x, float y);
    void quad_to(float cx, float cy, float x, float y);
    void rect(float x, float y, float w, float h);
    void rounded_rect(float x, float y, float w, float h, float r);
    void ellipse(float cx, float cy, float rx, float ry);
    void circle(float cx, float cy, float r) { ellipse(cx, cy, r, r); }
    void arc(float cx, float cy, float r, float a0, float a1);
    void close();
    // Appends verbs and points unchanged, trusting that each verb finds its points.
    void append(std::span<const PackedVerb> verbs, std::span<const Point> points);

    // Empties the path (keeping its storage) and forgets its cache.
    void clear();

    std::span<const PackedVerb> verbs() const { return verbs_; }
    std::span<const Point> coords() const { return coords_; }
    Point last_pos() const { return last_pos_; }
    float dist_tol() const { return dist_tol_; }
    PathIter iter() const { return PathIter(verbs_, coords_); }
    bool is_empty() const { return verbs_.empty(); }

    // The tessellation for `transform`, rebuilt when the transform's key
    // differs from the cached one. Access is exclusive while the result lives.
    CacheAccess cache(const geometry::Transform2D& transform, float tess_tol, float dist_tol) const;
    // The key of the cached tessellation, if any.
    std::optional<std::uint64_t> cache_key() const {
        return cache_ ? std::optional<std::uint64_t>(cache_->first) : std::nullopt;
    }

private:
    friend class CacheAccess;
    std::vector<PackedVerb> verbs_;
    std::vector<Point> coords_;
    Point last_pos_;
    float dist_tol_ = 0.01f;
    mutable std::optional<std::pair<std::uint64_t, cache::PathCache>> cache_;
    mutable bool cache_busy_ = false;
    mutable bool cache_key_valid_ = false;
};

// A three-component vector of the path module.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// v / |v| when |v| > 1e-6, else (0, 0, 1).
Vec3 normalize3(Vec3 v);
// An orthonormal pair (t, b) perpendicular to n.
std::pair<Vec3, Vec3> build_basis(Vec3 n);

}  // namespace vellum::path
