/*
 * Implements the kit's shared menu helpers: number conversions that forward to saturating
 * converters, the pulse that drives the menus' breathing colours and the gold and ring tints built
 * from it, text width and casing, and the fighter tile's ramp and frame. The functions keep no
 * state between calls and paint straight onto the given canvas, so callers get layering from call
 * order, as framed shows by painting its shade, then its frame, then its white fill.
 */
#include "kit.hpp"

#include <cmath>

#include "../detail.hpp"
#include "scalars/convert.hpp"
#include "scalars/text.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/menu/scenery.hpp"

namespace zorv_pixel::menu::pages::kit {

std::int32_t trunc(float v) { return scalars::saturate<std::int32_t>(v); }

std::int32_t nearest(float v) { return projection::nearest(v); }

// The sine gives -1..1, so 0.5 sin + 0.5 spans 0..1 and unit only trims rounding; at time 0 the
// pulse is 0.5, and one beat lasts 2π/6, about 1.05 s.
float pulse(float time) { return detail::unit(0.5f * std::sin(6.0f * time) + 0.5f); }

Rgba gold(float c) {
  // Each channel moves linearly with c: c = 0 gives 240, 176, 32 and c = 1 gives 255, 216, 96.
  return {detail::channel(240.0f + 15.0f * c), detail::channel(176.0f + 40.0f * c), detail::channel(32.0f + 64.0f * c),
          255};
}

Rgba ring(float c) { return {255, detail::channel(255.0f - 39.0f * c), detail::channel(255.0f - 159.0f * c), 255}; }

std::int32_t width(std::string_view text) { return detail::text_w(text); }

std::string upper(std::string_view text) { return scalars::text::to_ascii_upper(text); }

void plain(Canvas& canvas, Point at, std::string_view text, Rgba colour) { font::blit(canvas, at, text, 1, colour); }

void captions(Canvas& canvas, std::int32_t top, std::span<const std::string> lines, Rgba colour) {
  std::int32_t row = top;
  for (const std::string& line : lines) {
    widgets::caption(canvas, row, line, colour);
    // Lines stack 11 rows apart, so a top of 129 puts two lines at rows 129 and 140.
    row += 11;
  }
}

std::string_view entry(std::span<const std::string_view> table, std::size_t index) {
  return index < table.size() ? table[index] : std::string_view{};
}

void backdrop(Canvas& canvas, const App& app, float time, std::uint8_t dim) {
  scenery::menu_backdrop(canvas, app, time);
  scenery::dim(canvas, {0, 0, 320, 176}, dim);
}

std::string_view kind_name(std::size_t kind) {
  // Checked before the cast so a number past the roster never reaches roster::name.
  if (kind >= zorv_core::roster::KIND_COUNT) return {};
  return zorv_core::roster::name(static_cast<zorv_core::roster::CharacterKind>(kind));
}

std::string tile_name(std::size_t kind) {
  std::string name = upper(kind_name(kind));
  // A name of 38 pixels or more does not fit a tile: its first line of a
  // 39-pixel wrap stands for it.
  if (width(name) >= 38) {
    // A wrap that yields no lines leaves the tile without a name rather than reading past the
    // vector.
    auto lines = font::wrap(name, 39, 1);
    name = lines.empty() ? std::string{} : std::move(lines.front());
  }
  return name;
}

Rgba seat_colour(std::size_t seat) {
  static constexpr std::array<Rgba, 4> COLOURS{{{40, 80, 200, 255}, {216, 48, 40, 255}, {48, 160, 64, 255}, {216, 168, 32, 255}}};
  // The seat wraps modulo 4, so seat 4 takes seat 0's blue.
  return COLOURS[seat % COLOURS.size()];
}

void ramp(Canvas& canvas, Rect rect, Rgba colour) {
  paint::gradient(canvas, rect, paint::lighten(colour, 0.14f), paint::darken(colour, 0.1f), 5);
}

void framed(Canvas& canvas, Rect inner) {
  const auto [x, y, w, h] = inner;
  // The shade sits 2 pixels right and 3 down and is painted first, so the frame and white fill
  // cover all but its right and bottom edges.
  paint::blend_rect(canvas, {x + 2, y + 3, w, h}, black(90));
  paint::fill(canvas, {x - 1, y - 1, w + 2, h + 2}, {30, 30, 30, 255});
  paint::fill(canvas, inner, WHITE);
}

}  // namespace zorv_pixel::menu::pages::kit
