#include "zorv_pixel/renderer.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <cstdint>

#include "scalars/math.hpp"

namespace zorv_pixel::renderer {

Canvas::Canvas(std::size_t width, std::size_t height) : bytes_(width * height * 4, 0), width_(width), height_(height) {}

Rgba Canvas::at(std::int32_t x, std::int32_t y) const {
  if (!inside(x, y)) return Rgba{};
  const std::size_t i = index(x, y);
  return Rgba{bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

void Canvas::put(std::int32_t x, std::int32_t y, Rgba colour) {
  if (!inside(x, y)) return;
  const std::size_t i = index(x, y);
  bytes_[i] = colour.r;
  bytes_[i + 1] = colour.g;
  bytes_[i + 2] = colour.b;
  bytes_[i + 3] = colour.a;
}

void Canvas::fill(Rgba colour) {
  const std::uint8_t pixel[4] = {colour.r, colour.g, colour.b, colour.a};
  std::uint8_t* p = bytes_.data();
  for (std::size_t i = 0; i < bytes_.size(); i += 4) std::memcpy(p + i, pixel, 4);
}

namespace {

// round(d + (s - d) * t) clamped to a byte; the canvas's one blend formula.
inline std::uint8_t blend_channel(std::uint8_t d, std::uint8_t s, float t) {
  const float v = std::round(static_cast<float>(d) + (static_cast<float>(s) - static_cast<float>(d)) * t);
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

inline void blend_at(std::uint8_t* p, Rgba colour, float t) {
  p[0] = blend_channel(p[0], colour.r, t);
  p[1] = blend_channel(p[1], colour.g, t);
  p[2] = blend_channel(p[2], colour.b, t);
  p[3] = 255;
}

}  // namespace

void Canvas::blend(std::int32_t x, std::int32_t y, Rgba colour) {
  if (!inside(x, y)) return;
  blend_at(&bytes_[index(x, y)], colour, static_cast<float>(colour.a) / 255.0f);
}

bool Canvas::clip(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, std::size_t& x0, std::size_t& y0,
                  std::size_t& x1, std::size_t& y1) const {
  if (w == 0 || h == 0) return false;
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(static_cast<std::int64_t>(x) + w, static_cast<std::int64_t>(width_));
  const std::int64_t bottom =
      std::min<std::int64_t>(static_cast<std::int64_t>(y) + h, static_cast<std::int64_t>(height_));
  if (left >= right || top >= bottom) return false;
  x0 = static_cast<std::size_t>(left);
  y0 = static_cast<std::size_t>(top);
  x1 = static_cast<std::size_t>(right);
  y1 = static_cast<std::size_t>(bottom);
  return true;
}

void Canvas::fill_rect(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba colour) {
  std::size_t x0, y0, x1, y1;
  if (!clip(x, y, w, h, x0, y0, x1, y1)) return;
  for (std::size_t row = y0; row < y1; ++row) {
    std::uint8_t* p = &bytes_[(row * width_ + x0) * 4];
    for (std::size_t col = x0; col < x1; ++col, p += 4) {
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
      p[3] = colour.a;
    }
  }
}

void Canvas::blend_rect(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba colour) {
  std::size_t x0, y0, x1, y1;
  if (!clip(x, y, w, h, x0, y0, x1, y1)) return;
  // One colour over many pixels: each channel's result depends only on the
  // destination byte, so it is looked up instead of computed per pixel. The
  // tables hold each result already in its place within the pixel, so that
  // a whole pixel is read, looked up and written at once.
  const float t = static_cast<float>(colour.a) / 255.0f;
  std::array<std::array<std::uint32_t, 256>, 3> table{};
  const std::array<std::uint8_t, 3> source{colour.r, colour.g, colour.b};
  for (std::size_t channel = 0; channel < 3; ++channel) {
    for (std::size_t d = 0; d < 256; ++d) {
      std::array<std::uint8_t, 4> placed{};
      placed[channel] = blend_channel(static_cast<std::uint8_t>(d), source[channel], t);
      std::memcpy(&table[channel][d], placed.data(), 4);
    }
  }
  std::uint32_t opaque = 0;
  const std::array<std::uint8_t, 4> alpha{0, 0, 0, 255};
  std::memcpy(&opaque, alpha.data(), 4);
  for (std::size_t row = y0; row < y1; ++row) {
    std::uint8_t* p = &bytes_[(row * width_ + x0) * 4];
    for (std::size_t col = x0; col < x1; ++col, p += 4) {
      const std::uint32_t out = table[0][p[0]] | table[1][p[1]] | table[2][p[2]] | opaque;
      std::memcpy(p, &out, 4);
    }
  }
}

void Canvas::outline_rect(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, Rgba colour) {
  const std::int64_t left = x, top = y;
  const std::int64_t right = left + static_cast<std::int64_t>(w) - 1;
  const std::int64_t bottom = top + static_cast<std::int64_t>(h) - 1;
  const auto put64 = [&](std::int64_t px, std::int64_t py) {
    if (px >= 0 && py >= 0 && px < static_cast<std::int64_t>(width_) && py < static_cast<std::int64_t>(height_)) {
      put(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py), colour);
    }
  };
  if (w > 0) {
    const std::int64_t from = std::max<std::int64_t>(left, 0);
    const std::int64_t to = std::min<std::int64_t>(right, static_cast<std::int64_t>(width_) - 1);
    for (std::int64_t px = from; px <= to; ++px) {
      put64(px, top);
      put64(px, bottom);
    }
  }
  if (h > 0) {
    const std::int64_t from = std::max<std::int64_t>(top, 0);
    const std::int64_t to = std::min<std::int64_t>(bottom, static_cast<std::int64_t>(height_) - 1);
    for (std::int64_t py = from; py <= to; ++py) {
      put64(left, py);
      put64(right, py);
    }
  }
}

namespace {

// The last block index whose block may still start on a canvas side of
// `extent` pixels at this scale, from any origin a coordinate can hold;
// blocks past it lie beyond the side, and the product n * scale stays in
// range for every n up to it.
std::uint64_t last_block(std::size_t extent, std::int64_t scale) {
  return (static_cast<std::uint64_t>(extent) + (std::uint64_t{1} << 31)) / static_cast<std::uint64_t>(scale);
}

}  // namespace

void Canvas::draw_frame(const sprite::SpriteSheet& sheet, const sprite::Frame& frame, std::int32_t x, std::int32_t y,
                        std::uint32_t scale, bool flip) {
  const std::int64_t s = scale == 0 ? 1 : scale;
  // Only the part of the frame that lies on the sheet is read. Clipping the
  // frame to the sheet first keeps every sheet offset in range, whatever
  // numbers the frame holds, and bounds the work by the sheet's size.
  if (frame.x >= sheet.width() || frame.y >= sheet.height()) return;
  const std::size_t rows = std::min(frame.height, sheet.height() - frame.y);
  const std::size_t columns = std::min(frame.width, sheet.width() - frame.x);
  const std::uint64_t last_row = last_block(height_, s);
  const std::uint64_t last_column = last_block(width_, s);
  const auto w = static_cast<std::int64_t>(width_);
  const auto h = static_cast<std::int64_t>(height_);
  const auto& src = sheet.pixels();
  for (std::size_t i = 0; i < rows && i <= last_row; ++i) {
    const std::int64_t top = std::int64_t{y} + static_cast<std::int64_t>(i) * s;
    if (top >= h || top + s <= 0) continue;
    const std::size_t row_start = (frame.y + i) * sheet.width() + frame.x;
    for (std::size_t k = 0; k < columns; ++k) {
      // Sheet column frame.x + k lands in frame column k, or mirrored in
      // column width - 1 - k.
      const std::size_t j = flip ? frame.width - 1 - k : k;
      if (j > last_column) continue;
      const std::int64_t left = std::int64_t{x} + static_cast<std::int64_t>(j) * s;
      if (left >= w || left + s <= 0) continue;
      const std::size_t at = (row_start + k) * 4;
      if (src[at + 3] == 0) continue;
      const Rgba colour{src[at], src[at + 1], src[at + 2], src[at + 3]};
      const std::int64_t x0 = std::max<std::int64_t>(left, 0);
      const std::int64_t x1 = std::min<std::int64_t>(left + s, w);
      const std::int64_t y0 = std::max<std::int64_t>(top, 0);
      const std::int64_t y1 = std::min<std::int64_t>(top + s, h);
      for (std::int64_t py = y0; py < y1; ++py) {
        for (std::int64_t px = x0; px < x1; ++px) put(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py), colour);
      }
    }
  }
}

std::size_t Canvas::opaque_count() const {
  std::size_t n = 0;
  for (std::size_t i = 3; i < bytes_.size(); i += 4) n += bytes_[i] != 0 ? 1 : 0;
  return n;
}

// ---- SpriteRenderer ----

SpriteRenderer::SpriteRenderer(sprite::SpriteSheet sheet, std::vector<sprite::Frame> frames)
    : sheet_(std::move(sheet)), frames_(std::move(frames)), map_(state::FrameMap::from_frames(frames_)) {}

SpriteRenderer::SpriteRenderer(sprite::SpriteSheet sheet) : SpriteRenderer(with_min_pixels(std::move(sheet), 8)) {}

SpriteRenderer SpriteRenderer::with_min_pixels(sprite::SpriteSheet sheet, std::size_t min_pixels) {
  std::vector<sprite::Frame> frames = sheet.slice_joined(min_pixels, 1);
  return SpriteRenderer(std::move(sheet), std::move(frames));
}

SpriteRenderer SpriteRenderer::with_map(state::FrameMap map) && {
  map_ = std::move(map);
  return std::move(*this);
}

SpriteRenderer SpriteRenderer::with_scale(std::size_t scale) && {
  scale_ = scale == 0 ? 1 : scale;
  return std::move(*this);
}

bool SpriteRenderer::render(Canvas& canvas, const FighterDraw& draw) const {
  const auto& list = map_.get(draw.state);
  if (list.empty()) return false;
  const std::size_t i = list[static_cast<std::size_t>((draw.tick / 6) % list.size())];
  if (i >= frames_.size()) return false;
  const sprite::Frame& f = frames_[i];
  // Signed 32-bit arithmetic that wraps, as the placement rule is written.
  const auto s = static_cast<std::uint32_t>(scale_);
  const auto fw = static_cast<std::uint32_t>(f.width) * s;
  const auto fh = static_cast<std::uint32_t>(f.height) * s;
  const std::int32_t left =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(draw.x) - static_cast<std::uint32_t>(static_cast<std::int32_t>(fw) / 2));
  const std::int32_t top = static_cast<std::int32_t>(static_cast<std::uint32_t>(draw.y) - fh);
  canvas.draw_frame(sheet_, f, left, top, s, draw.flip);
  return true;
}

}  // namespace zorv_pixel::renderer
