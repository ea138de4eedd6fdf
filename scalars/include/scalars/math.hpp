#pragma once

#include <cmath>
#include <concepts>
#include <string>
#include <utility>

#include "scalars/stop.hpp"

// Clamping of integers, NaN-aware float min/max/clamp, rounding and Euclidean
// remainders, and the transcendental functions at each float's own precision.
namespace scalars {

// ---- Integers ----

// b when a < b, else a.
template <std::integral T>
constexpr T max(T a, T b) { return a < b ? b : a; }

// b when b < a, else a.
template <std::integral T>
constexpr T min(T a, T b) { return b < a ? b : a; }

// Stops the program when min > max (a broken invariant, never bad input).
template <std::integral T>
constexpr T clamp(T v, T lo, T hi) {
  if (lo > hi) {
    stop("min > max. min = " + std::to_string(lo) + ", max = " + std::to_string(hi));
  }
  if (v < lo) return lo;
  if (v < hi) return v;
  return hi;
}

// a + b, or the type's largest value when the sum would not fit.
template <std::unsigned_integral T>
constexpr T saturating_add(T a, T b) {
  const T sum = static_cast<T>(a + b);
  return sum < a ? static_cast<T>(~T{0}) : sum;
}

// ---- Floats ----

// The larger of the two, ignoring a NaN argument (NaN only when both are).
template <std::floating_point F>
F max(F a, F b) { return std::fmax(a, b); }

// The smaller of the two, ignoring a NaN argument (NaN only when both are).
template <std::floating_point F>
F min(F a, F b) { return std::fmin(a, b); }

// lo when v < lo, hi when v > hi, else v; a NaN v stays NaN. Crossed or NaN
// bounds are a broken invariant.
template <std::floating_point F>
F clamp(F v, F lo, F hi) {
  if (!(lo <= hi)) {
    stop("clamp: min > max, or either was NaN. min = " + std::to_string(lo) +
         ", max = " + std::to_string(hi));
  }
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return v;
}

// +1 for +0 and positive values (and +inf), -1 for -0 and negatives, NaN for NaN.
template <std::floating_point F>
F signum(F v) {
  if (std::isnan(v)) return v;
  return std::signbit(v) ? F(-1) : F(1);
}

// Rounds half away from zero.
template <std::floating_point F>
F round(F v) { return std::round(v); }

// Rounds half to even (the default floating-point rounding mode).
template <std::floating_point F>
F round_ties_even(F v) { return std::nearbyint(v); }

// Remainder with the sign of the dividend (the plain float '%').
template <std::floating_point F>
F rem(F a, F b) { return std::fmod(a, b); }

// Euclidean remainder: always in [0, |b|) for finite non-zero b.
template <std::floating_point F>
F rem_euclid(F a, F b) {
  F r = std::fmod(a, b);
  return r < F(0) ? r + std::fabs(b) : r;
}

// Euclidean remainder of integers: always in [0, |b|); b must not be 0.
template <std::signed_integral T>
constexpr T rem_euclid(T a, T b) {
  if (b == 0) stop("attempt to calculate the remainder with a divisor of zero");
  if (b == -1) return 0;  // avoids MIN % -1 overflowing
  T r = a % b;
  return r < 0 ? (b < 0 ? r - b : r + b) : r;
}

// Euclidean division of integers, matching rem_euclid: a = b*q + r, 0 <= r < |b|.
template <std::signed_integral T>
constexpr T div_euclid(T a, T b) {
  if (b == 0) stop("attempt to divide by zero");
  T q = a / b;
  if (a % b < 0) return b > 0 ? q - 1 : q + 1;
  return q;
}

// Euclidean division of floats: the quotient whose remainder is rem_euclid.
template <std::floating_point F>
F div_euclid(F a, F b) {
  F q = std::trunc(a / b);
  if (std::fmod(a, b) < F(0)) return b > F(0) ? q - F(1) : q + F(1);
  return q;
}

// The transcendental functions at the argument's own precision.
template <std::floating_point F> F exp(F x) { return std::exp(x); }
template <std::floating_point F> F exp2(F x) { return std::exp2(x); }
template <std::floating_point F> F ln(F x) { return std::log(x); }
template <std::floating_point F> F log2(F x) { return std::log2(x); }
template <std::floating_point F> F powf(F x, F y) { return std::pow(x, y); }
template <std::floating_point F> F tan(F x) { return std::tan(x); }
// The pair (sine, cosine).
template <std::floating_point F> std::pair<F, F> sin_cos(F x) { return {std::sin(x), std::cos(x)}; }
template <std::floating_point F> F acos(F x) { return std::acos(x); }
template <std::floating_point F> F asin(F x) { return std::asin(x); }
template <std::floating_point F> F atan(F x) { return std::atan(x); }
// Angle of (x, y) with y as the first argument.
template <std::floating_point F> F atan2(F y, F x) { return std::atan2(y, x); }

}  // namespace scalars
