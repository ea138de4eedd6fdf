#pragma once

#include <cstdint>

#include "zorv_pixel/color.hpp"

// The drawing operations shared by the processor canvas and the transparent
// front layer, used through static dispatch: a painter is a template over
// its surface type.
namespace zorv_pixel::surface {

using color::Rgba;

// A surface sets and blends single pixels; everything else may be built on
// those two.
template <typename S>
concept Surface = requires(S& s, std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba c) {
  s.put(x, y, c);
  s.blend(x, y, c);
  s.blend_rect(x, y, w, h, c);
  s.outline_rect(x, y, w, h, c);
  s.fill_rect(x, y, w, h, c);
};

// The provided operations of a surface, built on its `put` and `blend`. A
// surface derives from SurfaceDefaults<itself> and may replace any of them
// with its own of the same result.
template <typename Derived>
class SurfaceDefaults {
 public:
  // Blends the colour over every pixel of [x, x + w) x [y, y + h).
  void blend_rect(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba colour) {
    for (std::uint32_t j = 0; j < h; ++j) {
      for (std::uint32_t i = 0; i < w; ++i) self().blend(add(x, i), add(y, j), colour);
    }
  }
  // Puts the rectangle's border: rows y and y + h - 1 over its width, then
  // columns x and x + w - 1 over its height.
  void outline_rect(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba colour) {
    if (w > 0) {
      for (std::uint32_t i = 0; i < w; ++i) {
        self().put(add(x, i), y, colour);
        self().put(add(x, i), add(y, h - 1), colour);
      }
    }
    if (h > 0) {
      for (std::uint32_t j = 0; j < h; ++j) {
        self().put(x, add(y, j), colour);
        self().put(add(x, w - 1), add(y, j), colour);
      }
    }
  }
  // Puts the colour on every pixel of [x, x + w) x [y, y + h).
  void fill_rect(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba colour) {
    for (std::uint32_t j = 0; j < h; ++j) {
      for (std::uint32_t i = 0; i < w; ++i) self().put(add(x, i), add(y, j), colour);
    }
  }

 protected:
  // A coordinate plus an offset, wrapping like the rest of the pixel
  // arithmetic (points past the 32-bit range are outside anyway).
  static std::int32_t add(std::int32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + b);
  }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
};

}  // namespace zorv_pixel::surface
