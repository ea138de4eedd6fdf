#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zorv_pixel/font.hpp"

#include "zorv_pixel/color.hpp"
#include "zorv_pixel/projection.hpp"
#include "zorv_pixel/renderer.hpp"

// Small probes of painted canvases for the menu tests.
namespace zorv_pixel_test::menu {

using zorv_pixel::color::Rgba;
using zorv_pixel::projection::Rect;
using zorv_pixel::renderer::Canvas;

// A canvas filled with one colour.
inline Canvas filled(std::size_t w, std::size_t h, Rgba colour) {
  Canvas c(w, h);
  c.fill(colour);
  return c;
}

// The smallest rectangle holding every pixel that differs from `before`;
// none when nothing changed.
inline std::optional<Rect> changed_box(const Canvas& before, const Canvas& after) {
  std::int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(after.height()); ++y) {
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(after.width()); ++x) {
      if (before.at(x, y) == after.at(x, y)) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (x0 > x1) return std::nullopt;
  return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The pixels of one canvas row as a text of one mark per column: '#' where
// the colour is `ink`, '.' elsewhere, between columns x0 and x1 inclusive.
inline std::string row_marks(const Canvas& c, std::int32_t y, std::int32_t x0, std::int32_t x1, Rgba ink) {
  std::string s;
  for (std::int32_t x = x0; x <= x1; ++x) s += c.at(x, y) == ink ? '#' : '.';
  return s;
}

inline std::size_t count_of(const Canvas& c, Rgba colour) {
  std::size_t n = 0;
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(c.height()); ++y) {
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(c.width()); ++x) n += c.at(x, y) == colour ? 1 : 0;
  }
  return n;
}

// The same size and the same bytes.
inline bool same(const Canvas& a, const Canvas& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin());
}

// Every pixel the text would set, drawn with its top-left at `at`, has the
// colour in the canvas: the text is shown there (outlines aside).
inline bool shows(const Canvas& c, zorv_pixel::font::Point at, std::string_view text, Rgba colour,
                  std::int32_t scale = 1) {
  Canvas ink(c.width(), c.height());
  zorv_pixel::font::blit(ink, at, text, scale, {255, 255, 255, 255});
  std::size_t inked = 0;
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(c.height()); ++y) {
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(c.width()); ++x) {
      if (ink.at(x, y).a == 0) continue;
      ++inked;
      if (c.at(x, y) != colour) return false;
    }
  }
  return inked > 0;
}

// The canvas magnified by whole pixels, so single pixels can be judged.
inline Canvas zoomed(const Canvas& c, std::int32_t n) {
  Canvas out(c.width() * static_cast<std::size_t>(n), c.height() * static_cast<std::size_t>(n));
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(out.height()); ++y) {
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(out.width()); ++x) out.put(x, y, c.at(x / n, y / n));
  }
  return out;
}

}  // namespace zorv_pixel_test::menu
