/*
 * Implements the affine transform, whose composition treats (a, b), (c, d) and (e, f) as the
 * matrix columns, together with its inverse and hash key. Also holds point-to-segment distance,
 * vector normalising and rectangle intersection.
 */
#include "vellum/geometry.hpp"

#include <bit>
#include <cmath>

#include "scalars/math.hpp"

namespace vellum::geometry {

Transform2D Transform2D::rotation(float angle) {
    const float s = std::sin(angle);
    const float k = std::cos(angle);
    return {k, s, -s, k, 0.0f, 0.0f};
}

float Transform2D::average_scale() const {
    // The mean of the lengths of (a, c) and (b, d); a uniform scale by 2 under any rotation gives
    // 2.
    return (std::hypot(a, c) + std::hypot(b, d)) * 0.5f;
}

void Transform2D::skew_x(float angle) {
    const float t = std::tan(angle);
    // Adds t times the transformed y to the transformed x, so the skew acts after the existing
    // transform.
    a += b * t;
    c += d * t;
    e += f * t;
}

void Transform2D::skew_y(float angle) {
    const float t = std::tan(angle);
    b += a * t;
    d += c * t;
    f += e * t;
}

std::uint64_t Transform2D::cache_key() const {
    // Hashes the raw bits of the six fields one byte at a time, low byte first, so 0.0 and -0.0
    // give different keys.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (float v : {a, b, c, d, e, f}) {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            hash ^= bits & 0xffu;
            hash *= 0x100000001b3ull;
            bits >>= 8;
        }
    }
    return hash;
}

Transform2D Transform2D::inverse() const {
    const double da = a, db = b, dc = c, dd = d, de = e, df = f;
    const double det = da * dd - dc * db;
    // Computed in double precision. A near-singular matrix, with |det| below 1e-6, returns the
    // identity.
    if (std::fabs(det) < 1e-6) return identity();
    const double i = 1.0 / det;
    return {
        static_cast<float>(dd * i),
        static_cast<float>(-db * i),
        static_cast<float>(-dc * i),
        static_cast<float>(da * i),
        static_cast<float>((dc * df - dd * de) * i),
        static_cast<float>((db * de - da * df) * i),
    };
}

// The result applies n first and then m.
Transform2D multiply(const Transform2D& m, const Transform2D& n) {
    return {
        m.a * n.a + m.c * n.b,
        m.b * n.a + m.d * n.b,
        m.a * n.c + m.c * n.d,
        m.b * n.c + m.d * n.d,
        m.a * n.e + m.c * n.f + m.e,
        m.b * n.e + m.d * n.f + m.f,
    };
}

Transform2D operator/(const Transform2D& p, const Transform2D& q) {
    // Equal to multiply(q.inverse(), p): p is applied first, then q is undone.
    const Transform2D r = q.inverse();
    return {
        r.a * p.a + r.c * p.b,
        r.b * p.a + r.d * p.b,
        r.a * p.c + r.c * p.d,
        r.b * p.c + r.d * p.d,
        r.a * p.e + r.c * p.f + r.e,
        r.b * p.e + r.d * p.f + r.f,
    };
}

float Position::segment_distance(Position p, Position a, Position b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float s = (p.x - a.x) * dx + (p.y - a.y) * dy;
    const float dd = dx * dx + dy * dy;
    // Returns the squared distance. When a equals b, s is 0, so t is 0 and the result is the
    // distance to a.
    float t = dd > 0.0f ? s / dd : s;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    const float qx = a.x + t * dx - p.x;
    const float qy = a.y + t * dy - p.y;
    return qx * qx + qy * qy;
}

float Vector::normalize() {
    const float len = std::hypot(x, y);
    if (len > 1e-6f) {
        const float inv = 1.0f / len;
        x *= inv;
        y *= inv;
    }
    return len;
}

// Disjoint rectangles give a zero width or height, placed at the larger of the two origins.
Rect Rect::intersect(const Rect& o) const {
    const float left = scalars::max(x, o.x);
    const float top = scalars::max(y, o.y);
    const float right = scalars::min(x + w, o.x + o.w);
    const float bottom = scalars::min(y + h, o.y + o.h);
    return {left, top, scalars::max(right - left, 0.0f), scalars::max(bottom - top, 0.0f)};
}

}  // namespace vellum::geometry
