#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// A surface that knows its size, so a painter can keep its loops to the
// pixels that exist.
template <typename S>
concept SizedSurface = Surface<S> && requires(const S& s) {
  { s.width() } -> std::convertible_to<std::size_t>;
  { s.height() } -> std::convertible_to<std::size_t>;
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

// The transparent drawing surface of a world frame's front layer: straight
// alpha "over" compositing, and a flag that tells whether anything visible
// was drawn, so that an empty layer can be skipped. A layer lives for one
// frame, so the flag is never cleared.
class Layer : public SurfaceDefaults<Layer> {
 public:
  Layer() = default;
  // Every byte 0, not touched.
  Layer(std::size_t width, std::size_t height);

  std::size_t width() const { return width_; }
  std::size_t height() const { return height_; }
  bool touched() const { return touched_; }
  // Rows from the top, each pixel R, G, B, A (straight alpha).
  std::span<const std::uint8_t> bytes() const { return bytes_; }

  // The pixel at (x, y); transparent black outside.
  Rgba at(std::int32_t x, std::int32_t y) const;
  bool inside(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && static_cast<std::size_t>(x) < width_ && static_cast<std::size_t>(y) < height_;
  }

  // Marks the layer touched for a visible colour, even outside it; then
  // overwrites the pixel's four bytes when it is inside.
  void put(std::int32_t x, std::int32_t y, Rgba colour);
  // The colour over the pixel, for an inside pixel only: out alpha
  // sa + (1 - sa) da, each channel (sa s + (1 - sa) da d) / out, rounded;
  // transparent black when nothing is left.
  void blend(std::int32_t x, std::int32_t y, Rgba colour);

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t width_ = 0;
  std::size_t height_ = 0;
  bool touched_ = false;
};

}  // namespace zorv_pixel::surface
