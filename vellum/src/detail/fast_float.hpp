#pragma once

// Inline forms of three libm functions for the tessellation loops, giving the
// same results as the library's (checked against it bit for bit), without a
// call per point.
#include <cmath>

namespace vellum::detail {

// hypot: the squares and their sum are exact in double precision, so one
// rounding of the square root gives the float result.
inline float hypot(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return std::hypot(x, y);
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

// fmin and fmax: a NaN argument is ignored (the first NaN when both are).
inline float fmin(float a, float b) {
    if (std::isnan(b)) return a;
    if (std::isnan(a)) return b;
    return a < b ? a : b;
}
inline float fmax(float a, float b) {
    if (std::isnan(b)) return a;
    if (std::isnan(a)) return b;
    return a > b ? a : b;
}

}  // namespace vellum::detail
