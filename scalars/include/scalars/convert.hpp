#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace scalars {

// Float to integer conversion that never invokes undefined behaviour:
// values beyond the target's range saturate to its limits, NaN becomes 0,
// and everything else truncates toward zero. Use this for every such cast.
template <std::integral I, std::floating_point F>
constexpr I saturate(F value) {
  if (std::isnan(value)) return 0;
  using L = std::numeric_limits<I>;
  // An integer maximum converted to F may round up to the next power of two
  // (2^31 - 1 becomes 2^31 as a float); every value at or above it is out of
  // range, so ">=" is the right test either way.
  if (value >= static_cast<F>(L::max())) return L::max();
  if (value <= static_cast<F>(L::min())) return L::min();
  return static_cast<I>(value);
}

// Integer to integer conversion that clamps to the target's range.
template <std::integral To, std::integral From>
constexpr To saturate_int(From value) {
  if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
  if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
  return static_cast<To>(value);
}

}  // namespace scalars
