#pragma once

#include <cstdint>

namespace vellum::geometry {

// An affine transform: (x, y) maps to (a·x + c·y + e, b·x + d·y + f).
struct Transform2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float e = 0.0f;
    float f = 0.0f;

    static constexpr Transform2D identity() { return {}; }
    static constexpr Transform2D translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }
    static constexpr Transform2D scaling(float x, float y) { return {x, 0.0f, 0.0f, y, 0.0f, 0.0f}; }
    // x' = cos·x − sin·y, y' = sin·x + cos·y.
    static Transform2D rotation(float angle);

    struct Point {
        float x;
        float y;
    };
    Point transform_point(float x, float y) const {
        return {a * x + c * y + e, b * x + d * y + f};
    }

    // (hypot(a, c) + hypot(b, d)) × 0.5.
    float average_scale() const;

    // A point that mapped to (X, Y) now maps to (X + tan(angle)·Y, Y).
    void skew_x(float angle);
    // A point that mapped to (X, Y) now maps to (X, Y + tan(angle)·X).
    void skew_y(float angle);

    // FNV-1a 64 over the six entries' bit patterns, little-endian.
    std::uint64_t cache_key() const;

    // The inverse computed in double precision and rounded to f32; the
    // identity when |det| < 1e-6.
    Transform2D inverse() const;

    friend bool operator==(const Transform2D&, const Transform2D&) = default;
};

// outer × inner: the transform that applies `inner` first, then `outer`.
Transform2D multiply(const Transform2D& outer, const Transform2D& inner);

// p / q: applies p, then the inverse of q.
Transform2D operator/(const Transform2D& p, const Transform2D& q);

struct Position {
    float x = 0.0f;
    float y = 0.0f;

    // Squared distance from p to the segment a–b.
    static float segment_distance(Position p, Position a, Position b);

    friend bool operator==(const Position&, const Position&) = default;
};

struct Vector {
    float x = 0.0f;
    float y = 0.0f;

    // Scales to unit length when longer than 1e-6; returns the old length.
    float normalize();

    friend bool operator==(const Vector&, const Vector&) = default;
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    Rect intersect(const Rect& other) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Bounds {
    float minx = 0.0f;
    float miny = 0.0f;
    float maxx = 0.0f;
    float maxy = 0.0f;

    bool contains(float x, float y) const { return minx <= x && x <= maxx && miny <= y && y <= maxy; }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace vellum::geometry
