#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "hullcast/convex.hpp"
#include "planar/vector.hpp"

// The collision shapes of the match rules, a few vector helpers, and the
// game's one random generator.
namespace zorv_core::math {

using Vec = planar::Vector<float>;

// The capsule that covers the box of half extents w and h centred at (x, y),
// less its rounded corners: upright when h >= w (both points coincide when
// w == h), lying otherwise.
hullcast::Convex capsule(float x, float y, float w, float h);

// The same capsule in a frame whose up direction is the unit axis (ax, ay):
// upright runs along the axis, lying runs along (-ay, ax).
hullcast::Convex capsule_along(float x, float y, float w, float h, float ax, float ay);

// A capsule whose core runs along the angle theta (radians) whichever of the
// half extents a and b is larger; its radius is the smaller one. A NaN b
// counts as equal to a.
hullcast::Convex oriented_capsule(float x, float y, float a, float b, float theta);

// A shape of radius 0 with a copy of the points, in order.
hullcast::Convex polygon(std::span<const Vec> points);
hullcast::Convex polygon(std::initializer_list<Vec> points);

// Whether the first shape touches the second.
bool overlaps(const hullcast::Convex& a, const hullcast::Convex& b);

float dot(Vec a, Vec b);
float magnitude(Vec v);
// The vector scaled to length 1, or (0, 0) when its length is 1e-6 or less.
Vec normalize(Vec v);

// A match camera's view centre moved just far enough that a fighter's body
// box (centre and half extents) lies wholly inside the view (half extents
// `half_view`): the least move on each axis, or the box's middle on an axis
// where it is larger than the view. The move never takes the centre past
// [lower, upper], the room the level leaves the view's centre; a centre the
// camera's spring carried outside that room is not pulled back.
Vec keep_in_view(Vec view, Vec half_view, Vec box, Vec half, Vec lower, Vec upper);

// The game's xorshift32 generator. Copying it copies the sequence, so a match
// replays the same draws from the same seed.
class Rng {
 public:
  // The lowest bit is forced on so the state is never 0.
  explicit Rng(std::uint32_t seed) : state_(seed | 1u) {}

  // Advances the state and returns it.
  std::uint32_t next();
  // A float in [0, 1) with 24 random bits.
  float unit();
  // A float in [lo, hi): unit() * (hi - lo) + lo.
  float range(float lo, float hi);
  // True with probability p (never for p <= 0, always for p >= 1).
  bool chance(float p);
  // An index in 0..n; n must be at least 1.
  std::size_t below(std::size_t n);

  std::uint32_t state() const { return state_; }

  // Takes draws until the state is `lent`: the rules that keep a bare
  // xorshift32 state of their own (the super's blast, the rush sparks) are
  // handed this generator's state, and the generator then catches up with
  // the draws they took, so a match keeps one sequence. A state that is not
  // on the sequence within 65536 draws is a broken invariant.
  void catch_up(std::uint32_t lent);
  friend bool operator==(const Rng&, const Rng&) = default;

 private:
  std::uint32_t state_;
};

}  // namespace zorv_core::math
