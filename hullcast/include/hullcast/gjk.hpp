#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "hullcast/convex.hpp"
#include "hullcast/small_list.hpp"

// The steps of the contact search behind Convex::collision_info: GJK on the
// difference set of two point sets, then EPA where the cores overlap. All
// arithmetic is single precision and in a fixed order, so every build gives
// the same vectors bit for bit.
namespace hullcast {

// A simplex of difference points (up to three in the plane; more only when
// rounding makes a degenerate set look independent).
using Simplex = SmallList<Vec, 4>;

// The point of D = {b - a} with the greatest dot product with `dir`. Pairs are
// tried with a's points as the outer loop and b's as the inner one; a later
// pair wins only with a strictly greater product, so ties go to the first.
Vec support(std::span<const Vec> a, std::span<const Vec> b, Vec dir);

// The point of the affine hull of `points` nearest to the origin, found by
// Gram-Schmidt from the first point; (0, 0) for an empty list.
Vec origin_offset(std::span<const Vec> points);

// Whether `point` (a point of the simplex's affine hull) lies inside the
// simplex; a point on a facet counts as inside, and fewer than two points
// always contain it.
bool is_projection_inside(Vec point, std::span<const Vec> simplex);

struct Subsimplex {
  Simplex points;  // in the simplex's own order
  Vec closest;     // the nearest point to the origin of their hull
};

// Among the subsets that hold the newest (last) point, the one whose hull
// holds the nearest point to the origin, and that point. Subsets are tried in
// increasing bit-mask order; a later one wins only when strictly nearer.
Subsimplex closest_subsimplex(std::span<const Vec> simplex);

// The nearest non-zero projection of the origin onto a facet of the simplex,
// or (0, 0) when there is none.
Vec epa_closest_initial_face(std::span<const Vec> simplex);

using Index = std::uint32_t;

// The faces of an expanding polytope: every face holds the same number of
// vertex indices (one fewer than the starting simplex had points), stored
// back to back.
class Faces {
 public:
  explicit Faces(std::size_t width) : width_(width) {}

  std::size_t width() const { return width_; }
  std::size_t size() const { return width_ == 0 ? 0 : indices_.size() / width_; }
  std::span<const Index> operator[](std::size_t face) const {
    return indices_.span().subspan(face * width_, width_);
  }
  void push_back(std::span<const Index> face) { indices_.append(face); }
  // Keeps the faces whose flag is 0, in their order.
  void remove_if(std::span<const std::uint8_t> flags);

 private:
  std::size_t width_;
  SmallList<Index, 160> indices_;
};

// The nearest non-zero origin projection that falls inside its face, over the
// faces in list order (a later face wins only when strictly nearer); nothing
// when no face qualifies.
std::optional<Vec> epa_find_closest_face(std::span<const Vec> vertices, const Faces& faces);

// EPA for a simplex whose hull holds the origin, over the difference set of
// the point sets a and b: grows the simplex to a triangle, then expands the
// polytope towards the nearest face of the difference set. Returns the
// nearest point of that face's hull to the origin ((0, 0) when it cannot tell).
Vec epa(std::span<const Vec> simplex, std::span<const Vec> a, std::span<const Vec> b);

}  // namespace hullcast
