/*
 * Paints the menu's recurring pieces straight onto a Canvas: framed panels and pressable buttons,
 * full-width banners, translucent captions and strips, badges, on/off pills, sliders, a bobbing
 * pointer and key caps. Within each function, later fills cover earlier ones, so the order of
 * shadow, rim, body, highlight and text is what gives each piece its look. button is built on
 * panel and label_scale, and it repaints panel's selection ring with a pulsing colour. The
 * functions keep no state between calls.
 */
#include "zorv_pixel/menu/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "detail.hpp"
#include "scalars/convert.hpp"
#include "zorv_pixel/font.hpp"

namespace zorv_pixel::menu::widgets {

namespace {

using detail::black;
using detail::BLACK;
using detail::outlined;
using detail::text_w;
using detail::WHITE;
using paint::chamfer;
using paint::darken;
using paint::fill;
using paint::lighten;

// The largest label scale from the requested one down to 2 that leaves four
// pixels on each side of the label; 1 when none does, and the request
// itself below 2.
std::int32_t label_scale(std::uint32_t requested, std::int32_t width, std::int32_t text) {
  // A request of 0 or 1 is returned as it is; 0 makes button skip the label.
  if (requested < 2) return static_cast<std::int32_t>(requested);
  const std::int64_t room = std::int64_t{width} - 8;
  if (room < 0) return 1;
  // With an empty text, any scale fits.
  const std::int64_t most = text == 0 ? std::int64_t{requested} : room / text;
  const std::int64_t s = std::min<std::int64_t>(most, requested);
  // Worked case: a width of 100 leaves 92 of room. A 30-pixel text at request 3 gives 3, while a
  // 50-pixel text gives 1, so the label is then drawn at scale 1 even where it overflows.
  return s < 2 ? 1 : static_cast<std::int32_t>(s);
}

}  // namespace

Rgba tone_colour(ButtonTone tone) {
  switch (tone) {
    case ButtonTone::Gold: return {240, 176, 32, 255};
    case ButtonTone::Blue: return {40, 80, 200, 255};
    case ButtonTone::Red: return {216, 48, 40, 255};
  }
  // This is reached only for a value outside the three named tones, which falls back to gold.
  return {240, 176, 32, 255};
}

void panel(Canvas& canvas, Rect rect, Rgba colour, bool selected) {
  const auto [x, y, w, h] = rect;
  // The layers are a translucent shadow offset 2 right and 3 down, then the black chamfered rim,
  // then a gradient body inset by one pixel.
  chamfer(canvas, {x + 2, y + 3, w, h}, black(100));
  chamfer(canvas, rect, BLACK);
  const Rgba e = selected ? lighten(colour, 0.2f) : colour;
  paint::gradient(canvas, {x + 1, y + 1, w - 2, h - 2}, lighten(e, 0.1f), darken(e, 0.14f), 4);
  // A bright line under the top edge and a dark line above the bottom edge give the panel its
  // bevel.
  fill(canvas, {x + 2, y + 1, w - 4, 1}, lighten(e, 0.45f));
  fill(canvas, {x + 2, y + h - 3, w - 4, 1}, darken(e, 0.3f));
  if (selected) {
    // A white ring two pixels outside the border, its corners left open.
    fill(canvas, {x - 1, y - 2, w + 2, 1}, WHITE);
    fill(canvas, {x - 1, y + h + 1, w + 2, 1}, WHITE);
    fill(canvas, {x - 2, y - 1, 1, h + 2}, WHITE);
    fill(canvas, {x + w + 1, y - 1, 1, h + 2}, WHITE);
  }
}

Rect button(Canvas& canvas, Rect rect, std::string_view text, const ButtonStyle& style) {
  const float f = detail::unit(style.press);
  const auto p2 = scalars::saturate<std::int32_t>(2.0f * f);
  const auto p4 = scalars::saturate<std::int32_t>(4.0f * f);
  const std::int32_t g = style.selected ? 1 : 0;
  // Selection grows the rect by 2 on every side. A press f shifts it left by 2f and down by 2f,
  // widens it by 4f and shortens it by 4f: at f = 1, an unselected rect moves to x−2, y+2 and
  // becomes 4 wider and 4 shorter.
  const Rect r{rect.x - 2 * g - p2, rect.y - 2 * g + p2, rect.w + 4 * g + p4, rect.h + 4 * g - p4};
  const Rgba tone = tone_colour(style.tone);
  panel(canvas, r, tone, style.selected);

  const Rgba glint = lighten(tone, 0.8f);
  fill(canvas, {r.x + 3, r.y + 2, (r.w - 2) / 4, 1}, glint);
  fill(canvas, {r.x + 2, r.y + 3, 1, (r.h - 2) / 3}, glint);

  if (style.selected) {
    // The pulse runs from white to a warm gold over the panel's ring.
    const float k = detail::unit(std::sin(6.0f * style.time) * 0.5f + 0.5f);
    const Rgba ring{255, detail::channel(255.0f - 39.0f * k), detail::channel(255.0f - 159.0f * k), 255};
    // These four fills use the same places as panel's white ring and paint over it.
    fill(canvas, {r.x - 1, r.y - 2, r.w + 2, 1}, ring);
    fill(canvas, {r.x - 1, r.y + r.h + 1, r.w + 2, 1}, ring);
    fill(canvas, {r.x - 2, r.y - 1, 1, r.h + 2}, ring);
    fill(canvas, {r.x + r.w + 1, r.y - 1, 1, r.h + 2}, ring);
  }

  const std::int32_t w = text_w(text);
  const std::int32_t s = label_scale(style.scale, r.w, w);
  // The label is centred on the rect, with the text taken as 7 pixels tall per scale step, as
  // banner also does.
  if (s > 0) outlined(canvas, {r.x + r.w / 2 - s * w / 2, r.y + r.h / 2 - 7 * s / 2 - 1}, text, WHITE, s);
  return r;
}

void banner(Canvas& canvas, std::int32_t y, std::string_view text, Rgba colour, std::int32_t scale) {
  const std::int32_t e = 7 * scale;
  // The band is 7·scale + 8 pixels tall and centred on y, with a black border two pixels beyond it
  // above and below, across a fixed width of 320.
  const std::int32_t top = y - (e + 8) / 2;
  fill(canvas, {0, top - 2, 320, e + 12}, BLACK);
  paint::gradient(canvas, {0, top, 320, e + 8}, lighten(colour, 0.1f), darken(colour, 0.2f), 4);
  // The three darker rows at the foot of the band sit just under the text.
  fill(canvas, {0, top + e + 5, 320, 3}, darken(colour, 0.35f));
  outlined(canvas, {160 - scale * text_w(text) / 2, top + 4}, text, WHITE, scale);
}

void caption(Canvas& canvas, std::int32_t y, std::string_view text, Rgba colour) {
  const std::int32_t w = text_w(text);
  // A translucent backing six pixels wider than the text on each side is centred near x 160, with
  // fainter rules one pixel outside its top and bottom.
  paint::blend_rect(canvas, {154 - w / 2, y - 3, w + 12, 13}, black(150));
  paint::blend_rect(canvas, {155 - w / 2, y - 4, w + 10, 1}, black(90));
  paint::blend_rect(canvas, {155 - w / 2, y + 10, w + 10, 1}, black(90));
  outlined(canvas, {160 - w / 2, y}, text, colour);
}

void badge(Canvas& canvas, Point centre, std::string_view text, Rgba colour) {
  const std::int32_t w = text_w(text);
  const std::int32_t f = w + 8;
  const std::int32_t g = centre.x - f / 2;
  // A one-pixel black chamfered rim surrounds a body 8 pixels wider than the text, with a light
  // top row.
  chamfer(canvas, {g - 1, centre.y - 6, w + 10, 13}, BLACK);
  fill(canvas, {g, centre.y - 5, f, 11}, colour);
  fill(canvas, {g, centre.y - 5, f, 1}, lighten(colour, 0.4f));
  outlined(canvas, {centre.x - w / 2, centre.y - 3}, text);
}

void pill(Canvas& canvas, Rect rect, bool on) {
  const auto [x, y, w, h] = rect;
  chamfer(canvas, {x - 1, y - 1, w + 2, h + 2}, BLACK);
  fill(canvas, rect, on ? Rgba{48, 176, 64, 255} : Rgba{110, 110, 120, 255});
  if (h >= 3) {
    // The square knob is h−2 pixels on a side, at the right end when on and at the left when off;
    // it is drawn only when h ≥ 3, so its size stays positive.
    const std::int32_t knob = on ? x + w - h + 1 : x + 1;
    fill(canvas, {knob, y + 1, h - 2, h - 2}, WHITE);
  }
  if (on) {
    // The label goes on the side away from the knob.
    outlined(canvas, {x + 3, y + 1}, "ON");
  } else {
    outlined(canvas, {x + w - 20, y + 1}, "OFF");
  }
}

void slider(Canvas& canvas, Rect rect, float value) {
  const auto [x, y, w, h] = rect;
  // These guards skip fills whose grown size would still be negative.
  if (w >= -1 && h >= -1) fill(canvas, {x - 1, y - 1, w + 2, h + 2}, BLACK);
  fill(canvas, rect, {60, 52, 40, 255});
  // The filled length is value, passed through detail::unit, times the track width, rounded: 0.25
  // on an 80-pixel track fills 20.
  const auto g = scalars::saturate<std::int32_t>(std::round(detail::unit(value) * static_cast<float>(w)));
  if (g > 0) paint::gradient(canvas, {x, y, g, h}, {255, 216, 96, 255}, {240, 176, 32, 255}, 3);
  // Nine translucent ticks mark the tenths of the track.
  for (std::int32_t k = 1; k <= 9; ++k) paint::blend_rect(canvas, {x + w * k / 10, y, 1, h}, black(90));
  const std::int32_t kx = x + g;
  // The knob is a black column 7 wide around a white column 5 wide, centred on the fill's end and
  // standing 3 pixels past the track at both ends.
  if (h >= -5) fill(canvas, {kx - 3, y - 3, 7, h + 6}, BLACK);
  if (h >= -3) fill(canvas, {kx - 2, y - 2, 5, h + 4}, WHITE);
}

void cursor(Canvas& canvas, Point at, float time) {
  // The pointer jiggles sideways by sin(8·time) rounded, one pixel either way.
  const std::int32_t x0 = at.x + scalars::saturate<std::int32_t>(std::round(std::sin(8.0f * time)));
  // Row lengths that rise and fall make a right-pointing arrowhead, and each row ends in one black
  // pixel.
  constexpr std::int32_t LENGTHS[] = {1, 2, 3, 4, 3, 2, 1};
  for (std::int32_t i = 0; i < 7; ++i) {
    const std::int32_t row = at.y - 3 + i;
    fill(canvas, {x0, row, LENGTHS[i], 1}, {255, 216, 96, 255});
    fill(canvas, {x0 + LENGTHS[i], row, 1, 1}, BLACK);
  }
}

std::int32_t key_cap(Canvas& canvas, Point at, std::string_view name) {
  const std::int32_t w = text_w(name);
  constexpr Rgba INK{30, 30, 36, 255};
  chamfer(canvas, {at.x, at.y - 5, w + 6, 11}, INK);
  fill(canvas, {at.x + 1, at.y - 4, w + 4, 8}, {236, 236, 242, 255});
  fill(canvas, {at.x + 1, at.y + 4, w + 4, 1}, {180, 180, 192, 255});
  font::draw_text(canvas, {at.x + 3, at.y - 3}, name, 1, INK);
  // The returned width, text plus 6, lets a caller place the next item.
  return w + 6;
}

void chamfer_ring(Canvas& canvas, Rect rect, Rgba colour) {
  const auto [x, y, w, h] = rect;
  // The four edges stop one pixel short of each end, which leaves the corner pixels open.
  fill(canvas, {x + 1, y, w - 2, 1}, colour);
  fill(canvas, {x + 1, y + h - 1, w - 2, 1}, colour);
  fill(canvas, {x, y + 1, 1, h - 2}, colour);
  fill(canvas, {x + w - 1, y + 1, 1, h - 2}, colour);
}

void shadowed_outline(Canvas& canvas, Rect rect, Rgba fill_colour, Rgba outline) {
  const auto [x, y, w, h] = rect;
  // The shadow is offset as in panel, but with a lighter black.
  chamfer(canvas, {x + 2, y + 3, w, h}, black(90));
  chamfer(canvas, rect, outline);
  fill(canvas, {x + 1, y + 1, w - 2, h - 2}, fill_colour);
}

void strip(Canvas& canvas, Rect rect) {
  const auto [x, y, w, h] = rect;
  // The body is darker than the one-pixel rules above and below it, which stop one pixel short of
  // each end.
  paint::blend_rect(canvas, rect, black(150));
  paint::blend_rect(canvas, {x + 1, y - 1, w - 2, 1}, black(90));
  paint::blend_rect(canvas, {x + 1, y + h, w - 2, 1}, black(90));
}

}  // namespace zorv_pixel::menu::widgets
