#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "zorv_pixel/color.hpp"
#include "zorv_pixel/sprite.hpp"
#include "zorv_pixel/state.hpp"
#include "zorv_pixel/surface.hpp"

// The processor-side frame buffer of the pixel style, and the renderer that
// draws a sheet fighter's animation frames onto it.
namespace zorv_pixel::renderer {

using color::Rgba;

// The blend of one colour over many pixels, looked up instead of computed:
// each channel's result depends only on the destination byte, so the
// tables hold every result already in its place within the pixel and a
// whole pixel is read, looked up and written at once. Gives exactly the
// bytes of Canvas::blend.
class BlendTable {
 public:
  explicit BlendTable(Rgba colour);
  // Blends the colour over the four bytes R, G, B, A at `pixel`.
  void apply(std::uint8_t* pixel) const;

 private:
  std::array<std::array<std::uint32_t, 256>, 3> table_{};
};

// An RGBA frame buffer: width x height pixels, rows from the top, four bytes
// R, G, B, A each. Every write is clipped to the buffer. Blending leaves the
// written pixel fully opaque.
class Canvas : public surface::SurfaceDefaults<Canvas> {
 public:
  Canvas() = default;
  // Every byte 0.
  Canvas(std::size_t width, std::size_t height);

  std::size_t width() const { return width_; }
  std::size_t height() const { return height_; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  std::span<std::uint8_t> bytes_mut() { return bytes_; }

  // The pixel at (x, y); transparent black outside.
  Rgba at(std::int32_t x, std::int32_t y) const;
  bool inside(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && static_cast<std::size_t>(x) < width_ && static_cast<std::size_t>(y) < height_;
  }

  // Overwrites one pixel (all four bytes) when it is inside.
  void put(std::int32_t x, std::int32_t y, Rgba colour);
  // Overwrites every pixel.
  void fill(Rgba colour);
  // Blends the colour over one pixel: each channel becomes
  // round(d + (s - d) * alpha / 255); the alpha becomes 255.
  void blend(std::int32_t x, std::int32_t y, Rgba colour);
  void fill_rect(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba colour);
  void blend_rect(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba colour);
  // The rectangle's border: rows y and y + h - 1, columns x and x + w - 1.
  void outline_rect(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba colour);
  // Copies one sliced frame of a sheet with its top-left corner at (x, y),
  // each opaque sheet pixel as a scale x scale block (scale 0 counts as 1),
  // mirrored left-right inside the frame's box when `flip` is set.
  void draw_frame(const sprite::SpriteSheet& sheet, const sprite::Frame& frame, std::int32_t x,
                  std::int32_t y, std::uint32_t scale, bool flip);
  // The number of pixels whose alpha is not 0.
  std::size_t opaque_count() const;

 private:
  std::size_t index(std::int32_t x, std::int32_t y) const {
    return (static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 4;
  }
  // Clips [x, x + w) x [y, y + h) to the canvas; false when nothing is left.
  bool clip(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, std::size_t& x0,
            std::size_t& y0, std::size_t& x1, std::size_t& y1) const;

  std::vector<std::uint8_t> bytes_;
  std::size_t width_ = 0;
  std::size_t height_ = 0;
};

// Where and how one sheet fighter is drawn.
struct FighterDraw {
  std::int32_t x = 0;  // the canvas point under the middle of the feet
  std::int32_t y = 0;
  std::uint64_t tick = 0;  // animation counter
  state::FighterState state = state::FighterState::Idle;
  bool flip = false;  // mirrored left-right
};

// A sprite sheet, its frames, the frame map of its states and an integer
// scale, drawing the current frame of a state.
class SpriteRenderer {
 public:
  // Frames cut with at least 8 pixels and gap 1; the default map; scale 1.
  explicit SpriteRenderer(sprite::SpriteSheet sheet);
  static SpriteRenderer with_min_pixels(sprite::SpriteSheet sheet, std::size_t min_pixels);

  SpriteRenderer with_map(state::FrameMap map) &&;
  // Scale 0 counts as 1.
  SpriteRenderer with_scale(std::size_t scale) &&;

  // Draws frame L[(tick / 6) mod |L|] of the state's list L, centred on x
  // with its bottom row at y - 1. False, leaving the canvas untouched, when
  // the list is empty or the index is past the frames.
  bool render(Canvas& canvas, const FighterDraw& draw) const;

  const sprite::SpriteSheet& sheet() const { return sheet_; }
  const std::vector<sprite::Frame>& frames() const { return frames_; }
  const state::FrameMap& map() const { return map_; }
  state::FrameMap& map_mut() { return map_; }
  std::size_t scale() const { return scale_; }

 private:
  SpriteRenderer(sprite::SpriteSheet sheet, std::vector<sprite::Frame> frames);

  sprite::SpriteSheet sheet_;
  std::vector<sprite::Frame> frames_;
  state::FrameMap map_;
  std::size_t scale_ = 1;
};

}  // namespace zorv_pixel::renderer
