#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "zorv_pixel/menu/paint.hpp"

// The ready-made pieces the pixel menu pages compose: buttons, panels,
// banners, captions, badges, the settings toggle and slider, the selection
// cursor, key caps and a few framing helpers; the large outlined gradient
// text of headings and the logo; and the hint bar of input prompts at the
// bottom of most screens. Each is a free function painting into the menu
// frame; texts are in the 5 x 7 font, outlined white on black unless said
// otherwise.
namespace zorv_pixel::menu::widgets {

using paint::Canvas;
using paint::Point;
using paint::Rect;
using paint::Rgba;

// ---- Buttons and framing ----

enum class ButtonTone : std::uint8_t { Gold, Blue, Red };

// The tone's opaque colour: gold 240, 176, 32; blue 40, 80, 200; red 216, 48, 40.
Rgba tone_colour(ButtonTone tone);

struct ButtonStyle {
  std::uint32_t scale = 1;  // the label's requested scale; 0 draws no label
  float press = 0.0f;       // 0..1: the squash of a pressed button
  float time = 0.0f;        // seconds: drives the selection pulse
  ButtonTone tone = ButtonTone::Gold;
  bool selected = false;
};

// A raised chamfered slab with a drop shadow, a banded body, a highlight
// and a shade line; a selected one is lighter and ringed in white.
void panel(Canvas& canvas, Rect rect, Rgba colour, bool selected);
// A panel with a glint and a centred label. A selected button grows two
// pixels on every side and its ring pulses; a pressed one squashes (up to
// four pixels wider and flatter). The label takes the largest scale up to
// the requested one that fits. Returns the rectangle actually drawn.
Rect button(Canvas& canvas, Rect rect, std::string_view label, const ButtonStyle& style);
// A full-width title band centred on row y with the text at scale s.
void banner(Canvas& canvas, std::int32_t y, std::string_view text, Rgba colour, std::int32_t scale);
// A line of text centred on column 160 on a dark plate; y is its top row.
void caption(Canvas& canvas, std::int32_t y, std::string_view text, Rgba colour);
// A small name plate centred on the point.
void badge(Canvas& canvas, Point centre, std::string_view text, Rgba colour);
// The ON/OFF toggle.
void pill(Canvas& canvas, Rect rect, bool on);
// A gold bar filled to the value (0..1) with nine ticks and a knob.
void slider(Canvas& canvas, Rect rect, float value);
// A right-pointing gold arrow with its tip row at y, bobbing sideways by a
// pixel with the time.
void cursor(Canvas& canvas, Point at, float time);
// A light key cap with the key name, its left edge at x and its vertical
// centre on row y. Returns its width.
std::int32_t key_cap(Canvas& canvas, Point at, std::string_view name);
// A one-pixel outline without corner pixels.
void chamfer_ring(Canvas& canvas, Rect rect, Rgba colour);
// A filled chamfered box with a drop shadow.
void shadowed_outline(Canvas& canvas, Rect rect, Rgba fill, Rgba outline);
// A dark translucent strip with softer lines above and below.
void strip(Canvas& canvas, Rect rect);

// ---- Fancy text ----

// The text at scale s with a thick black outline (one unit left, right and
// above, two below) and a vertical gradient through every glyph from the
// upper colour (top row) to the lower one (bottom row); every pixel is a
// plain write. An empty text or a scale below 1 paints nothing.
void fancy_text(Canvas& canvas, Point at, std::string_view text, std::int32_t scale, Rgba upper, Rgba lower);
// A page's heading, centred at the top of the frame: scale 3 when it fits
// the frame with a margin, else 2.
void heading(Canvas& canvas, std::string_view text);
// The rectangle the heading of the text covers, outline included.
Rect heading_extent(std::string_view text);

// ---- Hint bar ----

// The input an entry of the hint bar stands for.
enum class Prompt : std::uint8_t { Confirm, Back, Arrows, LeftRight, Pause, Special };

// The key name a prompt shows on the keyboard: "Enter", "Esc", "↑↓←→",
// "←→", "Esc", "K".
std::string_view key_name(Prompt prompt);

struct HintEntry {
  Prompt prompt = Prompt::Confirm;
  std::string_view label;
};

// The prompts centred on column 160 on a dark plate at rows 153-168: key
// caps with their names, or (pad) gamepad buttons, a d-pad or a START
// plate, each followed by its label. Entries are never wrapped or dropped;
// a bar wider than the frame is clipped.
void hint_bar(Canvas& canvas, bool pad, std::span<const HintEntry> entries);

}  // namespace zorv_pixel::menu::widgets
