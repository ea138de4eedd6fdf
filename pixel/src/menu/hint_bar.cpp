/*
 * Draws a centred bar of input hints near the bottom of the screen: each entry shows either a
 * gamepad drawing or a key cap, followed by its label. The total width is summed first and halved
 * to centre the row on x 160. A translucent backdrop is drawn next, then the entries from left to
 * right using the same widths. The same Prompt maps to a key name for keyboards and to a button
 * drawing for pads.
 */
#include "detail.hpp"
#include "scalars/text.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/menu/widgets.hpp"

namespace zorv_pixel::menu::widgets {

namespace {

constexpr Rgba PAD_RIM{20, 20, 24, 255};
using detail::WHITE;
constexpr std::int32_t ROW = 160;  // the glyphs' middle row
constexpr std::int32_t GAP = 10;   // between entries

// The pixels an entry's glyph takes.
std::int32_t glyph_width(Prompt prompt, bool pad) {
  // A face button or the d-pad is a radius-6 disc, 13 pixels wide; the START plate is 33. A key
  // cap is 6 pixels per character plus 5, so "Enter" gives 35, and each arrow counts as one
  // character.
  if (pad) return prompt == Prompt::Pause ? 33 : 13;
  return 6 * static_cast<std::int32_t>(scalars::text::char_count(key_name(prompt))) + 5;
}

// The glyph, a 4-pixel gap, then the label.
std::int32_t entry_width(const HintEntry& e, bool pad) { return glyph_width(e.prompt, pad) + 4 + detail::text_w(e.label); }

// A face button: a dark rim, the button's colour and its letter.
void face_button(Canvas& canvas, std::int32_t left, Rgba colour, std::string_view letter) {
  // A radius-6 rim under a radius-5 fill leaves a one-pixel dark ring.
  paint::disc(canvas, {left + 6, ROW}, 6, PAD_RIM);
  paint::disc(canvas, {left + 6, ROW}, 5, colour);
  font::draw_text(canvas, {left + 4, ROW - 3}, letter, 1, WHITE);
}

void dpad(Canvas& canvas, std::int32_t left) {
  paint::disc(canvas, {left + 6, ROW}, 6, PAD_RIM);
  constexpr Rgba CROSS{220, 220, 228, 255};
  // A 3 x 9 bar and a 9 x 3 bar cross at the disc's centre, and the darker 3 x 3 square marks the
  // middle.
  paint::fill(canvas, {left + 5, ROW - 4, 3, 9}, CROSS);
  paint::fill(canvas, {left + 2, ROW - 1, 9, 3}, CROSS);
  paint::fill(canvas, {left + 5, ROW - 1, 3, 3}, {120, 120, 132, 255});
}

void start_plate(Canvas& canvas, std::int32_t left) {
  // An 11-pixel-tall plate centred on ROW, with a 31 x 9 face inside a one-pixel rim.
  paint::chamfer(canvas, {left, ROW - 5, 33, 11}, PAD_RIM);
  paint::fill(canvas, {left + 1, ROW - 4, 31, 9}, {110, 110, 120, 255});
  font::draw_text(canvas, {left + 2, ROW - 3}, "START", 1, WHITE);
}

void pad_glyph(Canvas& canvas, Prompt prompt, std::int32_t left) {
  switch (prompt) {
    case Prompt::Confirm: return face_button(canvas, left, {48, 176, 64, 255}, "A");
    case Prompt::Back: return face_button(canvas, left, {216, 48, 40, 255}, "B");
    case Prompt::Special: return face_button(canvas, left, {240, 176, 32, 255}, "Y");
    case Prompt::Arrows:
    case Prompt::LeftRight: return dpad(canvas, left);
    case Prompt::Pause: return start_plate(canvas, left);
  }
}

}  // namespace

std::string_view key_name(Prompt prompt) {
  switch (prompt) {
    case Prompt::Confirm: return "Enter";
    case Prompt::Back: return "Esc";
    case Prompt::Arrows: return "\u2191\u2193\u2190\u2192";
    case Prompt::LeftRight: return "\u2190\u2192";
    // Pause and Back share the Esc key.
    case Prompt::Pause: return "Esc";
    case Prompt::Special: return "K";
  }
  return "";
}

void hint_bar(Canvas& canvas, bool pad, std::span<const HintEntry> entries) {
  std::int32_t total = 0;
  for (const HintEntry& e : entries) total += entry_width(e, pad);
  // Gaps fall only between entries. Two entries 40 and 50 wide give 40 + 50 + 10 = 100, so half is
  // 50.
  if (!entries.empty()) total += GAP * static_cast<std::int32_t>(entries.size() - 1);
  const std::int32_t half = total / 2;
  // The backdrop reaches 8 pixels past the content on each side. The two fainter one-pixel lines
  // just above and below it are one pixel narrower at each end.
  paint::blend_rect(canvas, {152 - half, 154, total + 16, 14}, {0, 0, 0, 150});
  paint::blend_rect(canvas, {153 - half, 153, total + 14, 1}, {0, 0, 0, 90});
  paint::blend_rect(canvas, {153 - half, 168, total + 14, 1}, {0, 0, 0, 90});

  // The content starts at 160 - half, so it is centred on x 160.
  std::int32_t left = 160 - half;
  for (const HintEntry& e : entries) {
    const std::int32_t v = glyph_width(e.prompt, pad);
    if (pad) {
      pad_glyph(canvas, e.prompt, left);
    } else {
      key_cap(canvas, {left, ROW}, key_name(e.prompt));
    }
    // The label starts 4 pixels after the glyph, 3 rows above ROW, matching the glyphs' middle
    // row.
    detail::outlined(canvas, {left + v + 4, 157}, e.label);
    left += entry_width(e, pad) + GAP;
  }
}

}  // namespace zorv_pixel::menu::widgets
