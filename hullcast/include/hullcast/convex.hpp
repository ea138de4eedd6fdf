#pragma once

#include <concepts>
#include <optional>
#include <vector>

#include "planar/vector.hpp"

namespace hullcast {

using Vec = planar::Vector<float>;

// One collision shape: the convex hull of `points` grown by `radius` in every
// direction (a capsule is two points and a radius; a tile polygon has radius 0).
struct Convex {
  std::vector<Vec> points;
  float radius = 0.0f;

  // Whether this shape touches `other`, and if so the push-out vector that
  // moves this shape until the two only just touch.
  // Neither shape is changed; a shape without points touches nothing.
  std::optional<Vec> collision_info(const Convex& other) const;

  // The whole search behind collision_info: GJK on the two point sets, EPA
  // where their cores overlap, then the radii.
  std::optional<Vec> offset(const Convex& other) const;
};

// Shapes that can be tested against each other.
template <typename T>
concept Collider = requires(const T& a, const T& b) {
  { a.collision_info(b) } -> std::same_as<std::optional<Vec>>;
};

static_assert(Collider<Convex>);

}  // namespace hullcast
