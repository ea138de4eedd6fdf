#pragma once

#include <cstdint>

// The colour of one pixel of the pixel style: four bytes R, G, B, A with
// straight (not premultiplied) alpha. A pixel whose alpha is above 0 counts
// as opaque.
namespace zorv_pixel::color {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr bool opaque() const { return a > 0; }
  friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

// A colour without alpha, such as a key colour: a pixel matches it when its
// R, G and B are equal to it, whatever its alpha.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  constexpr bool matches(const Rgba& p) const { return p.r == r && p.g == g && p.b == b; }
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// An opaque colour.
constexpr Rgba rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Rgba{r, g, b, 255}; }

// One channel moved from `from` toward `to` by t: round(from + (to - from) * t)
// in single precision, halves away from zero, clamped to 0..255.
std::uint8_t mix_channel(std::uint8_t from, std::uint8_t to, float t);

}  // namespace zorv_pixel::color
