#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "glimmer/point.hpp"

// Effects as flat triangle lists (three vertices per triangle, no index
// buffer) in free 3D units. Builders append to a caller-owned list and never
// clear it; the caller draws the list and empties it itself.
namespace glimmer::vertex {

struct Vertex {
    Point uv;       // u along the strip (or around a circle, in turns), v across it
    Vec3 position;
    float alpha = 0.0f;
};
static_assert(sizeof(Vertex) == 24, "a vertex list is handed to a renderer as one array");

// The frame of an arc strip: unit, perpendicular axes are expected.
struct Basis {
    Vec3 centre;
    Vec3 x_axis;
    Vec3 y_axis;
};

// Appends the quad c0, c1 (one end, v = 0 and 1), c2, c3 (the other end) as
// the triangles c0 c1 c2 and c2 c1 c3.
void quad(std::vector<Vertex>& out, const std::array<Vertex, 4>& corners);

// A strip along a polyline whose half width runs from widths[0] to widths[1]
// and whose face turns toward the eye at every point; 6 × (n − 1) vertices.
void tapered(std::vector<Vertex>& out, std::span<const Vec3> points, std::array<float, 2> widths, float alpha,
             Vec3 eye);

// Midpoint-displaced subdivision of a segment: 2^depth + 1 points from
// ends[0] to ends[1], each midpoint pushed sideways in proportion to the
// length of the segment it splits.
std::vector<Vec3> displaced(std::array<Vec3, 2> ends, std::uint32_t depth, float amplitude, std::uint64_t seed);
// The same into a caller's list (cleared first), reusing `scratch`.
void displaced_into(std::vector<Vec3>& out, std::vector<Vec3>& scratch, std::array<Vec3, 2> ends, std::uint32_t depth,
                    float amplitude, std::uint64_t seed);

// A ring sector in the basis's plane: 6 × segments vertices (none for 0
// segments). Angle 0 lies along the rotated x axis, π/2 along the rotated y axis.
void emit_arc_strip(std::vector<Vertex>& out, const Basis& basis, std::array<float, 2> radii, float rotation,
                    std::array<float, 2> span, std::uint32_t segments, float alpha);

// One pose of a swung blade: its two end points at a time.
struct BladeSample {
    float time = 0.0f;
    Vec3 first;
    Vec3 second;
};
static_assert(sizeof(BladeSample) == 28);

// Where a blade was over the last moments, turned into a smooth ribbon that
// fades with age. Samples are kept in a ring buffer sized once at creation,
// so pushing and drawing allocate nothing afterwards.
class Trail {
public:
    // capacity is raised to 2; a lifetime below 1.1920929e-07 (or NaN) becomes that.
    Trail(std::size_t capacity, float lifetime);

    // Appends a sample, dropping the oldest first when the trail is full.
    void push(float time, Vec3 first, Vec3 second);
    void clear();
    // Drops samples from the front while they are older than the lifetime.
    void expire(float now);

    std::size_t size() const { return count_; }
    std::size_t capacity() const { return storage_.size(); }
    float lifetime() const { return lifetime_; }
    // Sample i, oldest first.
    const BladeSample& sample(std::size_t i) const { return storage_[(head_ + i) % storage_.size()]; }

    class Iterator {
    public:
        using value_type = BladeSample;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        const BladeSample& operator*() const { return trail_->sample(i_); }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++i_;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }

    private:
        friend class Trail;
        Iterator(const Trail* trail, std::size_t i) : trail_(trail), i_(i) {}
        const Trail* trail_ = nullptr;
        std::size_t i_ = 0;
    };
    struct Samples {
        const Trail* trail;
        Iterator begin() const { return {trail, 0}; }
        Iterator end() const { return {trail, trail->size()}; }
        std::size_t size() const { return trail->size(); }
    };
    // The stored samples, oldest first.
    Samples samples() const { return {this}; }

    // Appends the ribbon of the live samples, Catmull-Rom interpolated with
    // max(subdivisions, 1) steps per span; the trail itself is not changed.
    void strip(float now, std::uint32_t subdivisions, std::vector<Vertex>& out) const;

private:
    std::vector<BladeSample> storage_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    float lifetime_ = 0.0f;
    // The live samples of the last strip; reserved with the buffer.
    mutable std::vector<BladeSample> live_;
};

// A star of thin rays around a point, facing the eye; 3 × rays vertices.
struct Flare {
    std::uint64_t seed = 0;
    Vec3 centre;
    std::uint32_t rays = 0;
    float length = 0.0f;
    float width = 0.0f;
    float rotation = 0.0f;
    float alpha = 0.0f;

    void emit(Vec3 eye, std::vector<Vertex>& out) const;
};

// A lightning bolt with branches, facing the eye.
struct Bolt {
    std::uint64_t seed = 0;
    Vec3 start;
    Vec3 end;
    std::uint32_t detail = 0;  // subdivision depth, used up to 8
    float jitter = 0.0f;       // sideways displacement per unit of segment length
    float width = 0.0f;        // full width at the start
    std::uint32_t branches = 0;
    float alpha = 0.0f;

    std::size_t vertex_count() const;
    // The main polyline.
    std::vector<Vec3> path() const;
    // Appends exactly vertex_count() vertices.
    void emit(Vec3 eye, std::vector<Vertex>& out) const;
};

// A dashed magic circle with ticks and scattered rune arcs, in the plane of
// its normal; 6 × (8 × segments + ticks + 3 × runes) vertices.
struct RuneCircle {
    std::uint64_t seed = 0;
    Vec3 centre;
    Vec3 normal;
    float radius = 0.0f;
    float thickness = 0.0f;
    float rotation = 0.0f;
    std::uint32_t segments = 0;
    float gap = 0.0f;
    std::uint32_t ticks = 0;
    std::uint32_t runes = 0;
    float alpha = 0.0f;

    void emit(std::vector<Vertex>& out) const;
};

// A plain ring, in the plane of its normal or facing the eye;
// 6 × max(segments, 3) vertices.
struct Ring {
    Vec3 centre;
    Vec3 normal;
    float radius = 0.0f;
    float width = 0.0f;
    float alpha = 0.0f;
    std::uint32_t segments = 0;
    bool face_eye = false;

    void emit(Vec3 eye, std::vector<Vertex>& out) const;
};

}  // namespace glimmer::vertex
