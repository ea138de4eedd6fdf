/*
 * Builds collision shapes, keeps a camera-like view around a box, and supplies small vector
 * helpers and a seeded random generator. Capsules are two-point convex hulls with a radius, made
 * by around(); polygons are hulls with radius zero, and overlaps() asks the hull library for
 * collision info. Rng holds one 32-bit state: next() advances it, unit(), range(), chance() and
 * below() derive values from it, and catch_up() moves it forward to a state handed out earlier.
 */
#include "zorv_core/math.hpp"

#include <cmath>
#include <vector>

#include "scalars/math.hpp"
#include "scalars/stop.hpp"

namespace zorv_core::math {

namespace {

// The two-point shape centre - d, centre + d.
hullcast::Convex around(float x, float y, Vec d, float radius) {
  return hullcast::Convex{{Vec{x, y} - d, Vec{x, y} + d}, radius};
}

// Between two bounds by min and max, which pass over a NaN bound (a broken
// fighter's) where clamp would stop.
float between(float v, float lo, float hi) { return scalars::min(scalars::max(v, lo), hi); }

// For one axis: when the box span (hi - lo) is wider than the view, the view aims at the box
// middle; otherwise it is pulled just far enough to contain both box edges. The move is then
// limited to [min(view, lower), max(view, upper)], so it never carries the view past lower or
// upper, though a view already beyond them is not pulled back. Example: lo 0, hi 100, half_view
// 200, view 300 gives wanted 200.
float keep_axis(float view, float half_view, float lo, float hi, float lower, float upper) {
  const float wanted = hi - lo > 2.0f * half_view ? (lo + hi) * 0.5f : between(view, hi - half_view, lo + half_view);
  // Returning early leaves an unchanged view exactly as it was, without the second clamp.
  if (wanted == view) return view;
  return between(wanted, scalars::min(view, lower), scalars::max(view, upper));
}

}  // namespace

Vec keep_in_view(Vec view, Vec half_view, Vec box, Vec half, Vec lower, Vec upper) {
  return Vec{keep_axis(view.x, half_view.x, box.x - half.x, box.x + half.x, lower.x, upper.x),
             keep_axis(view.y, half_view.y, box.y - half.y, box.y + half.y, lower.y, upper.y)};
}

// The longer side less the shorter gives the segment half-length and the shorter gives the radius.
// Example: w 10, h 30 gives points (x, y-20) and (x, y+20) with radius 10.
hullcast::Convex capsule(float x, float y, float w, float h) {
  if (h >= w) return around(x, y, Vec{0.0f, h - w}, w);
  return around(x, y, Vec{w - h, 0.0f}, h);
}

hullcast::Convex capsule_along(float x, float y, float w, float h, float ax, float ay) {
  // A tall shape lies along (ax, ay) and a wide one along its perpendicular (-ay, ax).
  if (h >= w) return around(x, y, Vec{ax, ay} * (h - w), w);
  return around(x, y, Vec{-ay, ax} * (w - h), h);
}

hullcast::Convex oriented_capsule(float x, float y, float a, float b, float theta) {
  // The float max/min pass over a NaN, so a NaN b leaves a for both.
  const float longer = scalars::max(a, b);
  const float shorter = scalars::min(a, b);
  const auto [sine, cosine] = scalars::sin_cos(theta);
  // The segment runs along theta by the length difference, with radius the shorter of a and b.
  return around(x, y, Vec{cosine, sine} * (longer - shorter), shorter);
}

hullcast::Convex polygon(std::span<const Vec> points) {
  return hullcast::Convex{std::vector<Vec>(points.begin(), points.end()), 0.0f};
}

hullcast::Convex polygon(std::initializer_list<Vec> points) {
  return polygon(std::span<const Vec>(points.begin(), points.size()));
}

bool overlaps(const hullcast::Convex& a, const hullcast::Convex& b) {
  return a.collision_info(b).has_value();
}

float dot(Vec a, Vec b) { return planar::dot(a, b); }

float magnitude(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vec normalize(Vec v) {
  const float length = magnitude(v);
  // Lengths at or below 1e-6 give the zero vector rather than a huge or NaN result.
  if (length > 0.000001f) return v * (1.0f / length);
  return Vec{0.0f, 0.0f};
}

// Xorshift with shifts 13, 17 and 5; a zero state stays zero forever.
std::uint32_t Rng::next() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

// Walks a copy forward at most 65536 steps until it reaches the lent state, and stops with a
// message if it is never reached.
void Rng::catch_up(std::uint32_t lent) {
  constexpr int MOST = 1 << 16;
  Rng caught = *this;
  for (int i = 0; i < MOST && caught.state_ != lent; ++i) caught.next();
  if (caught.state_ != lent) scalars::stop("a lent generator state left the generator's sequence");
  *this = caught;
}

float Rng::unit() {
  next();
  // The top 24 bits scaled by 2^-24 give a float in [0, 1).
  return static_cast<float>(state_ >> 8) * 0x1p-24f;
}

float Rng::range(float lo, float hi) { return unit() * (hi - lo) + lo; }

bool Rng::chance(float p) { return unit() < p; }

std::size_t Rng::below(std::size_t n) {
  if (n == 0) scalars::stop("attempt to calculate the remainder with a divisor of zero");
  // Gives a value in 0..n-1; n of zero stops instead of dividing.
  return static_cast<std::size_t>(next()) % n;
}

}  // namespace zorv_core::math
