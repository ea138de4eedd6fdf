#include "hullcast/convex.hpp"

#include <cmath>

#include "hullcast/gjk.hpp"

namespace hullcast {

namespace {

constexpr Vec kZero{0.0f, 0.0f};
constexpr int kIterationLimit = 64;
// GJK takes the cores to overlap when the nearest point is this small
// relative to the simplex (squared lengths, so the factor is applied twice).
constexpr float kOverlapFactor = 0x1p-20f;

float length_squared(Vec v) { return planar::dot(v, v); }

// The cores are apart and `c` is the nearest point of their difference set:
// the shapes touch when the radii bridge the gap.
std::optional<Vec> separated(Vec c, float reach) {
  const float length2 = length_squared(c);
  if (length2 > reach * reach) return std::nullopt;
  if (length2 == 0.0f) return kZero;
  const float length = std::sqrt(length2);
  return Vec{c.x / length, c.y / length} * (length - reach);
}

// The cores overlap and `c` is the nearest point of the difference set's
// boundary: push out through it and on by both radii.
Vec overlapping(Vec c, float reach) {
  if (c == kZero) return kZero;
  const float length = std::sqrt(length_squared(c));
  return Vec{c.x / length, c.y / length} * (length + reach);
}

}  // namespace

std::optional<Vec> Convex::collision_info(const Convex& other) const { return offset(other); }

std::optional<Vec> Convex::offset(const Convex& other) const {
  if (points.empty() || other.points.empty()) return std::nullopt;
  const std::span<const Vec> a = points;
  const std::span<const Vec> b = other.points;
  const float reach = radius + other.radius;

  const Vec d0 = b[0] - a[0];
  if (d0 == kZero) return separated(kZero, reach);

  Simplex simplex;
  simplex.push_back(support(a, b, d0));
  Vec direction = -simplex[0];
  for (int iteration = 0;;) {
    const Vec s = support(a, b, direction);
    for (const Vec& p : simplex) {
      // Nothing new in this direction: the simplex is as near as it gets.
      if (p == s) return separated(origin_offset(simplex), reach);
    }
    simplex.push_back(s);
    Subsimplex nearest = closest_subsimplex(simplex);
    if (nearest.closest == kZero) return overlapping(epa(nearest.points, a, b), reach);
    if (nearest.points.size() == simplex.size()) {
      float largest = 0.0f;
      for (const Vec& p : simplex) {
        const float length2 = length_squared(p);
        if (length2 > largest) largest = length2;
      }
      if (largest * kOverlapFactor * kOverlapFactor >= length_squared(nearest.closest)) {
        return overlapping(epa(nearest.points, a, b), reach);
      }
    }
    simplex = nearest.points;
    direction = -nearest.closest;
    if (++iteration >= kIterationLimit) return separated(origin_offset(simplex), reach);
  }
}

}  // namespace hullcast
