#pragma once

#include <cstdint>
#include <string_view>

#include "zorv_pixel/menu/paint.hpp"

// What the menu painters share beyond the public primitives: clipped spans
// and pixels in 64-bit coordinates (so far-off geometry cannot overflow),
// the 0..1 clamp that reads NaN as 0, the white and black inks, and the
// font's text width and outlined text.
namespace zorv_pixel::menu::detail {

using paint::Canvas;
using paint::Point;
using paint::Rgba;

inline constexpr Rgba WHITE{255, 255, 255, 255};
inline constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba black(std::uint8_t alpha) { return {0, 0, 0, alpha}; }

// The rectangle [x0, x1) x [y0, y1) cut to the canvas.
struct Span {
  std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};
Span clipped(const Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);

// Writes (opaque) or blends the colour over [x, x + w) x [y, y + h), cut to
// the canvas; alpha 0 draws nothing.
void cover(Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, Rgba colour);
// One pixel by the same rule.
void plot(Canvas& canvas, std::int64_t x, std::int64_t y, Rgba colour);

// t clamped to 0..1; NaN gives 0.
float unit(float t);

// 6n - 1 pixels for a text of n characters at scale 1; 0 when empty.
std::int32_t text_w(std::string_view text);
// Text outlined in black, scale 1 unless given.
void outlined(Canvas& canvas, Point at, std::string_view text, Rgba fill = WHITE, std::int32_t scale = 1);

// The nearest integer of a colour value, clamped to a byte.
std::uint8_t channel(float v);

}  // namespace zorv_pixel::menu::detail
