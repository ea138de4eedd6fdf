#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "zorv_pixel/color.hpp"
#include "zorv_pixel/renderer.hpp"

// The image kernel of the pixel style: RGBA sprites with an anchor point,
// painted from shapes, post-processed, and blitted onto a canvas.
namespace zorv_pixel::art::raster {

using color::Rgba;
using renderer::Canvas;

// A point in pixels (signed).
struct IPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend constexpr bool operator==(const IPoint&, const IPoint&) = default;
};

// A point in anchor-relative (or canvas) coordinates.
struct FPoint {
  float x = 0.0f;
  float y = 0.0f;
  friend constexpr bool operator==(const FPoint&, const FPoint&) = default;
};

// Every point within `radius` of the segment a-b (a disc when a = b).
struct Capsule {
  float radius = 0.0f;
  FPoint a;
  FPoint b;
};

// An ellipse whose first radius lies along (cos angle, sin angle).
struct Ellipse {
  float angle = 0.0f;
  FPoint centre;
  FPoint radii;
};

// A closed polygon, filled by the even-odd rule.
struct Polygon {
  std::vector<FPoint> points;
};

// A figure in anchor-relative coordinates.
struct Shape {
  std::variant<Capsule, Ellipse, Polygon> figure;

  // Whether the point lies inside the shape grown by `grow`.
  bool contains(FPoint p, float grow) const;
};

// Drawn as is, or flipped left-right.
enum class Mirror : std::uint8_t { Plain, Flipped };

// Bounds of the opaque pixels, anchor-relative: right and bottom one past.
struct Bounds {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

// A pair of colours for rim_light: pixels of `from` become `to`.
struct RampStep {
  Rgba from;
  Rgba to;
};

class Sprite {
 public:
  Sprite() = default;
  // Fully transparent black.
  Sprite(std::size_t width, std::size_t height, IPoint anchor);

  std::size_t width() const { return width_; }
  std::size_t height() const { return height_; }
  IPoint anchor() const { return anchor_; }
  void set_anchor(IPoint anchor) { anchor_ = anchor; }
  const std::vector<Rgba>& pixels() const { return pixels_; }
  // The pixels as R, G, B, A bytes, row by row.
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(pixels_.data()), pixels_.size() * 4};
  }

  // The pixel at (x, y) of the image (not anchor-relative); transparent outside.
  Rgba at(std::size_t x, std::size_t y) const {
    return x < width_ && y < height_ ? pixels_[y * width_ + x] : Rgba{};
  }
  // Overwrites the pixel at (x, y) of the image when it exists.
  void set(std::size_t x, std::size_t y, Rgba colour) {
    if (x < width_ && y < height_) pixels_[y * width_ + x] = colour;
  }

  void paint(const Shape& shape, Rgba colour) { paint_grown(shape, 0.0f, colour); }
  // Overwrites every pixel whose centre lies inside the grown shape.
  void paint_grown(const Shape& shape, float grow, Rgba colour);
  // The shape with a one-pixel ring in the outline colour.
  void paint_outlined(const Shape& shape, Rgba fill, Rgba outline);
  // Overwrites [x, x + w) x [y, y + h) of the image, clipped.
  void fill_rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Rgba colour);

  std::size_t opaque_count() const;
  std::optional<Bounds> bounds() const;
  // Cut to the bounds, the anchor still on the same content point.
  Sprite cropped() const;
  // Flipped left-right with the anchor at (width - anchor.x, anchor.y).
  Sprite mirrored() const;
  // Recolours every opaque pixel on the border or beside a transparent one.
  void close_outline(Rgba colour);
  // Lights the top edge of each part: a pixel matching a ramp step's `from`
  // in row 0 or under a transparent or outline-coloured pixel becomes `to`.
  void rim_light(std::span<const RampStep> ramp, Rgba outline);

  friend bool operator==(const Sprite&, const Sprite&) = default;

 private:
  std::vector<Rgba> pixels_;
  std::size_t width_ = 0;
  std::size_t height_ = 0;
  IPoint anchor_;
};

// The art caches hand sprites out shared and read-only.
using SharedSprite = std::shared_ptr<const Sprite>;

// The anchor lands at the rounded position; each sprite pixel covers a span
// of `scale` canvas pixels; `flip` mirrors about the anchor.
void blit(Canvas& canvas, const Sprite& sprite, FPoint position, float scale, bool flip);
// The sprite stretched into [left, right) x [top, bottom) by nearest pixel.
void blit_rect(Canvas& canvas, const Sprite& sprite, std::array<std::int32_t, 4> rect);
// The sprite turned by `angle` radians about the sprite point anchor + pivot,
// which lands at `position`.
void blit_turned(Canvas& canvas, const Sprite& sprite, FPoint position, float scale, bool flip, float angle,
                 FPoint pivot);
// Each channel round(a + (b - a) * t) with t clamped to 0..1.
Rgba mix(Rgba a, Rgba b, float t);

}  // namespace zorv_pixel::art::raster
