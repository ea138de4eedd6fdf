#include <algorithm>
#include <array>
#include <cstdint>

#include "detail.hpp"
#include "scalars/text.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/menu/widgets.hpp"

namespace zorv_pixel::menu::widgets {

namespace {

// The outline's offsets in units: the eight neighbours and a row two units
// below, which makes the letters stand on a thicker black base.
constexpr std::array<Point, 11> OUTLINE{{
    {0, 2}, {1, 2}, {-1, 2}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1},
}};

// Every set glyph bit of the text as an s x s block in the colour of its
// glyph row, plain writes; character k starts 6sk to the right of `at`.
template <typename RowColour>
void blocks(Canvas& canvas, std::int64_t x, std::int64_t y, std::string_view text, std::int64_t s,
            RowColour&& row_colour) {
  for (std::size_t i = 0; i < text.size();) {
    const auto d = scalars::text::decode(text, i);
    i += d.length;
    const font::Glyph g = font::glyph(d.value);
    for (std::int32_t row = 0; row < font::GLYPH_HEIGHT && g != 0; ++row) {
      const auto bits = static_cast<std::uint8_t>(g >> (8 * row));
      Rgba colour = row_colour(row);
      // A block is written as is, whatever its alpha.
      for (std::int32_t col = 0; col < font::GLYPH_WIDTH; ++col) {
        if ((bits >> (font::GLYPH_WIDTH - 1 - col) & 1u) == 0) continue;
        const detail::Span b = detail::clipped(canvas, x + col * s, y + row * s, s, s);
        for (std::int64_t py = b.y0; py < b.y1; ++py) {
          for (std::int64_t px = b.x0; px < b.x1; ++px) {
            canvas.put(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py), colour);
          }
        }
      }
    }
    x += font::ADVANCE * s;
  }
}

}  // namespace

void fancy_text(Canvas& canvas, Point at, std::string_view text, std::int32_t scale, Rgba upper, Rgba lower) {
  if (text.empty() || scale <= 0) return;
  const std::int64_t s = scale;
  for (const Point o : OUTLINE) {
    blocks(canvas, at.x + o.x * s, at.y + o.y * s, text, s, [](std::int32_t) { return Rgba{0, 0, 0, 255}; });
  }
  // Row 0 in the upper colour down to row 6 in the lower one; the alpha
  // grows from the upper colour's toward opaque.
  std::array<Rgba, font::GLYPH_HEIGHT> rows{};
  for (std::int32_t i = 0; i < font::GLYPH_HEIGHT; ++i) {
    const float t = static_cast<float>(i) / 6.0f;
    rows[static_cast<std::size_t>(i)] = {color::mix_channel(upper.r, lower.r, t), color::mix_channel(upper.g, lower.g, t),
                                         color::mix_channel(upper.b, lower.b, t), color::mix_channel(upper.a, 255, t)};
  }
  blocks(canvas, at.x, at.y, text, s, [&](std::int32_t row) { return rows[static_cast<std::size_t>(row)]; });
}

namespace {

std::int32_t heading_scale(std::int64_t w) { return 3 * w + 12 <= 320 ? 3 : 2; }

std::int32_t narrow(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

void heading(Canvas& canvas, std::string_view text) {
  const std::int64_t w = detail::text_w(text);
  const std::int32_t s = heading_scale(w);
  fancy_text(canvas, {narrow(160 - s * w / 2), 6}, text, s, {255, 255, 255, 255}, {200, 192, 240, 255});
}

Rect heading_extent(std::string_view text) {
  const std::int64_t w = detail::text_w(text);
  const std::int32_t s = heading_scale(w);
  const std::int32_t f = s == 3 ? 1 : 0;
  return {narrow(158 - s * w / 2 - f), 6 - s, narrow(s * w + 4 + 2 * f), s == 3 ? 30 : 20};
}

}  // namespace zorv_pixel::menu::widgets
