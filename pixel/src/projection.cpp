/*
 * Maps world coordinates to integer pixels: multiply by scale, round to nearest, then subtract the
 * origin, with every result saturated into 32 bits. rect and cell take sizes from the rounded ends
 * rather than rounding the size. Cell c therefore ends exactly where cell c+1 begins, with no gap
 * or overlap. reduced makes a projection for a buffer n times smaller by dividing the origin,
 * scale and density.
 */
#include "zorv_pixel/projection.hpp"

#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace zorv_pixel::projection {

namespace {

// The pixel span from nearest(a) to nearest(b), 0 when it is below 1.
std::int32_t span(float a, float b) {
  const std::int64_t d = std::int64_t{nearest(b)} - std::int64_t{nearest(a)};
  // Trace: ends at 0.4 and 1.4 round to 0 and 1 and give a span of 1, while a reversed or empty
  // span gives 0.
  return d < 1 ? 0 : scalars::saturate_int<std::int32_t>(d);
}

std::int32_t less(std::int32_t v, std::int32_t origin) {
  return scalars::saturate_int<std::int32_t>(std::int64_t{v} - std::int64_t{origin});
}

}  // namespace

std::int32_t nearest(float v) { return scalars::saturate<std::int32_t>(scalars::round(v)); }

std::pair<std::uint32_t, std::uint32_t> Rect::size() const {
  // Negative sizes are reported as 0.
  return {static_cast<std::uint32_t>(scalars::max(w, 0)), static_cast<std::uint32_t>(scalars::max(h, 0))};
}

Pixel Projection::pixel(float x, float y) const {
  return Pixel{less(nearest(x * scale), origin.x), less(nearest(y * scale), origin.y)};
}

Rect Projection::cell(std::int32_t column, std::int32_t row) const {
  const auto c = static_cast<float>(column), r = static_cast<float>(row);
  return rect(c, r, c + 1.0f, r + 1.0f);
}

Rect Projection::rect(float x0, float y0, float x1, float y1) const {
  const Pixel p = pixel(x0, y0);
  return Rect{p.x, p.y, span(x0 * scale, x1 * scale), span(y0 * scale, y1 * scale)};
}

Projection Projection::reduced(std::uint32_t n) const {
  // n = 0 is treated as 1; the origin is divided and rounded, and the scale and density are
  // divided.
  const double d = n == 0 ? 1.0 : static_cast<double>(n);
  const auto shrink = [d](std::int32_t v) {
    return scalars::saturate<std::int32_t>(scalars::round(static_cast<double>(v) / d));
  };
  const auto f = static_cast<float>(d);
  return Projection{{shrink(origin.x), shrink(origin.y)}, scale / f, density / f};
}

}  // namespace zorv_pixel::projection
