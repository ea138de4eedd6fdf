#pragma once

#include <cmath>

#include "glimmer/point.hpp"

// The vector rules of the triangle builders: length with fused multiply-adds,
// normalising with a fallback, the cross product and a perpendicular.
namespace glimmer::vertex::frame {

inline float length(Vec3 v) { return std::sqrt(std::fma(v.x, v.x, std::fma(v.y, v.y, v.z * v.z))); }

inline bool normalisable(float len) { return std::isfinite(len) && len > 1e-12f; }

inline Vec3 normalise(Vec3 v, Vec3 fallback) {
    const float len = length(v);
    if (!normalisable(len)) return fallback;
    return {v.x / len, v.y / len, v.z / len};
}

inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A unit vector perpendicular to the unit direction t.
inline Vec3 perpendicular(Vec3 t) {
    const bool flat = std::fabs(t.y) < 0.9f;
    const float a = flat ? 1.0f : 0.0f;
    const float b = flat ? 0.0f : 1.0f;
    return normalise({a * t.z, -(b * t.z), b * t.y - a * t.x}, {1.0f, 0.0f, 0.0f});
}

}  // namespace glimmer::vertex::frame
