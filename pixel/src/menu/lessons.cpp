// What the tutorial shows over the practice arena: the lesson header with
// its key hints and prompts, the progress and speed bars, the done flash,
// the closing reading card, and the tutorial's pause menu.
#include <algorithm>
#include <cmath>
#include <span>

#include "detail.hpp"
#include "overlay_kit.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/hud.hpp"
#include "zorv_pixel/menu/practice.hpp"
#include "zorv_pixel/menu/widgets.hpp"

namespace zorv_pixel::menu::practice {

namespace {

namespace kit = overlays::kit;
using paint::Canvas;
using paint::Point;
using detail::text_w;
using kit::halving;
using kit::outlined;
using kit::ShortText;
using paint::Rgba;
using zorv_core::tutorial::View;

constexpr Rgba HEADER_RULE{120, 104, 190, 255};
constexpr Rgba TITLE{255, 216, 96, 255};
constexpr Rgba LESSON_COUNT{180, 172, 220, 255};
constexpr Rgba HINT_LABEL{170, 220, 255, 255};
constexpr Rgba PAUSE_PANEL{38, 51, 125, 255};
constexpr Rgba READING_PANEL{30, 26, 54, 255};
constexpr Rgba TROUGH{40, 36, 56, 255};
constexpr Rgba FILL_TOP{110, 200, 121, 255};
constexpr Rgba FILL_BOTTOM{48, 176, 64, 255};

// Both panels are centred on column 160: the pause panel spans columns 84 to 235 and the reading
// panel 16 to 303.
constexpr Rect PAUSE_PANEL_RECT{84, 14, 152, 138};
constexpr Rect READING_PANEL_RECT{16, 14, 288, 136};
// menu_buttons pairs these by index with pause_row(0) to pause_row(3), so this order is the order
// on screen from the top.
constexpr std::string_view PAUSE_LABELS[] = {"Resume", "Restart lesson", "Choose fighter", "Quit to Title"};
constexpr widgets::HintEntry PAUSE_HINTS[] = {{widgets::Prompt::Arrows, "Choose"},
                                              {widgets::Prompt::Confirm, "Confirm"},
                                              {widgets::Prompt::Back, "Resume"}};

// The lessons that teach speed show the player's speed bar: Run and
// Wall-run.
constexpr std::uint8_t RUN = 1;
constexpr std::uint8_t WALL_RUN = 8;

// Rows are 24 pixels apart from y 36 and 120 wide from column 100, so they are centred on 160. Row
// 3 spans y 108 to 125, inside the pause panel, which ends on row 151.
Rect pause_row(std::int32_t i) { return {100, 36 + 24 * i, 120, 18}; }

// The header's height for that many text lines, with or without key hints.
std::int32_t header_height(std::size_t lines, bool hints) {
  // Each wrapped line takes nine pixels, plus 22 with a hint row or 12 without; the line count is
  // capped so the product fits int32. Two lines with hints give 18 + 22 = 40.
  return 9 * static_cast<std::int32_t>(std::min<std::size_t>(lines, 1u << 20)) + (hints ? 22 : 12);
}

// "n / total": the lesson's number counted from 1.
ShortText count_text(const View& view) {
  ShortText text;
  // The index is zero-based, and widening to int64 picks the number overload: index 2 of 9 reads
  // "3 / 9".
  text << static_cast<std::int64_t>(view.index) + 1 << " / " << static_cast<std::int64_t>(view.total);
  return text;
}

// The lesson count in its colour, without an outline.
void lesson_count(Canvas& canvas, Point at, std::string_view text) {
  font::note_text(canvas.width(), canvas.height(), at, text, 1);
  font::blit(canvas, at, text, 1, LESSON_COUNT);
}

// A key hint's label, the gap and its key cap.
std::int32_t hint_width(const zorv_core::tutorial::KeyHint& hint) {
  // The header both sums and advances by this width, so changing it moves the centring and the
  // spacing together.
  return text_w(hint.label) + text_w(hint.keys) + 11;
}

void reading_card(Canvas& canvas, const View& view) {
  paint::blend_rect(canvas, {0, 0, FRAME_WIDTH, FRAME_HEIGHT}, kit::black(150));
  widgets::panel(canvas, READING_PANEL_RECT, READING_PANEL, false);
  // Scale 2 doubles the width, so subtracting the plain width centres the title on 160.
  outlined(canvas, {160 - text_w(view.title), 19}, view.title, TITLE, 2);
  // 268 pixels leaves 10 on each side inside the 288-wide panel; the lines start at y 38 and step
  // 10.
  const auto lines = kit::wrapped(view.text, 268);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    outlined(canvas, {160 - halving(text_w(lines[k])), 38 + 10 * static_cast<std::int32_t>(k)}, lines[k]);
  }
  const ShortText count = count_text(view);
  // Right-aligned, so the count ends at column 298.
  lesson_count(canvas, {298 - text_w(count), 140}, count);

  // "Enter Finish" and "<pause key> Pause", centred together.
  const std::int32_t g = text_w("Finish") + text_w("Enter") + text_w("Pause") + text_w(view.back_keys) + 34;
  const std::int32_t x0 = 160 - halving(g);
  const std::int32_t k1 = widgets::key_cap(canvas, {x0, 160}, "Enter");
  outlined(canvas, {x0 + k1 + 4, 157}, "Finish");
  const std::int32_t x1 = x0 + k1 + text_w("Finish") + 18;
  const std::int32_t k2 = widgets::key_cap(canvas, {x1, 160}, view.back_keys);
  outlined(canvas, {x1 + k2 + 4, 157}, "Pause");
}

// The Skip and Pause prompts at the top right, ending on column 313;
// during the done flash only Pause.
void prompts(Canvas& canvas, const View& view) {
  std::int32_t xp = 0;
  // Stage 0 is the running lesson. lesson_overlays sends stage 2 to the reading card, so any other
  // stage here is the done flash.
  if (view.stage == 0) {
    const std::int32_t b =
        text_w("Skip") + text_w(view.skip_keys) + text_w("Pause") + text_w(view.back_keys) + 20;
    const std::int32_t ks = widgets::key_cap(canvas, {302 - b, 5}, view.skip_keys);
    outlined(canvas, {302 - b + ks + 4, 2}, "Skip");
    xp = 302 - b + ks + text_w("Skip") + 16;
  } else {
    // Alone, the Pause prompt is placed from its own width.
    xp = 314 - (text_w("Pause") + text_w(view.back_keys) + 10);
  }
  const std::int32_t kp = widgets::key_cap(canvas, {xp, 5}, view.back_keys);
  outlined(canvas, {xp + kp + 4, 2}, "Pause");
}

void progress_bar(Canvas& canvas, float progress, std::int32_t h) {
  // Rejects zero, negative and NaN progress, so no bar frame appears until there is some progress.
  if (!(progress > 0.0f)) return;
  // The 82 by 5 black frame ends on row h, so it covers the header rule over columns 119 to 200.
  paint::fill(canvas, {119, h - 4, 82, 5}, kit::BLACK);
  paint::fill(canvas, {120, h - 3, 80, 3}, TROUGH);
  // Progress over 1 is held at 1. A value of 0.5 fills 40 of the 80 pixels; 0.004 rounds to 0 and
  // leaves only the trough.
  const auto f = scalars::saturate<std::int32_t>(scalars::round(scalars::min(progress, 1.0f) * 80.0f));
  if (f > 0) paint::gradient(canvas, {120, h - 3, f, 3}, FILL_TOP, FILL_BOTTOM, 2);
}

void header(Canvas& canvas, const View& view) {
  const auto lines = kit::wrapped(view.text, 300);
  const auto n = static_cast<std::int32_t>(std::min<std::size_t>(lines.size(), 1u << 20));
  const bool has_hints = !view.hints.empty();
  const std::int32_t h = header_height(lines.size(), has_hints);
  // The strip covers rows 0 to h-1 and the rule sits on row h, which is why teaching_boxes adds
  // one.
  paint::blend_rect(canvas, {0, 0, FRAME_WIDTH, h}, kit::black(150));
  paint::fill(canvas, {0, h, FRAME_WIDTH, 1}, HEADER_RULE);

  outlined(canvas, {6, 3}, view.title, TITLE);
  lesson_count(canvas, {6 + text_w(view.title) + 4, 3}, count_text(view));
  for (std::int32_t k = 0; k < n; ++k) {
    const auto& line = lines[static_cast<std::size_t>(k)];
    outlined(canvas, {160 - halving(text_w(line)), 11 + 9 * k}, line);
  }

  if (has_hints) {
    // Neighbouring hints are 10 pixels apart, and has_hints guarantees at least one hint. Hints 50
    // and 40 wide give a total of 100, starting at column 110.
    std::int32_t total = 10 * (static_cast<std::int32_t>(view.hints.size()) - 1);
    for (const auto& hint : view.hints) total += hint_width(hint);
    std::int32_t x = 160 - halving(total);
    for (const auto& hint : view.hints) {
      // The labels sit just below the last text line, with their key caps three rows lower.
      outlined(canvas, {x, 9 * n + 13}, hint.label, HINT_LABEL);
      widgets::key_cap(canvas, {x + text_w(hint.label) + 5, 9 * n + 16}, hint.keys);
      x += hint_width(hint) + 10;
    }
  }
  prompts(canvas, view);
  progress_bar(canvas, view.progress, h);
}

// "NICE!" pulsing from gold to white, and a white veil that fades with it.
void done_flash(Canvas& canvas, float flash, float t) {
  const std::int32_t s = flash > 0.5f ? 3 : 2;
  const float c = detail::unit(std::sin(14.0f * t) * 0.5f + 0.5f);
  // A c of 0 gives the title gold (255, 216, 96) and a c of 1 gives white; the sine swings between
  // them.
  const Rgba colour{255, detail::channel(216.0f + 39.0f * c), detail::channel(96.0f + 159.0f * c), 255};
  outlined(canvas, {160 - halving(s * text_w("NICE!")), 76}, "NICE!", colour, s);
  // A flash of 1 gives a veil of alpha 50 and 0.5 gives 25; the clamp keeps the byte cast in
  // range.
  const auto alpha = scalars::saturate<std::int32_t>(scalars::clamp(flash * 50.0f, 0.0f, 255.0f));
  paint::blend_rect(canvas, {0, 0, FRAME_WIDTH, FRAME_HEIGHT}, {255, 255, 255, static_cast<std::uint8_t>(alpha)});
}

}  // namespace

void pause_menu(renderer::Canvas& canvas, const MenuContext& context) {
  paint::blend_rect(canvas, {0, 0, FRAME_WIDTH, FRAME_HEIGHT}, kit::black(130));
  widgets::panel(canvas, PAUSE_PANEL_RECT, PAUSE_PANEL, false);
  outlined(canvas, {160 - text_w("PAUSE"), 20}, "PAUSE", kit::WHITE, 2);
  // pause_boxes builds its rectangles from the same pause_row calls.
  const Rect rows[] = {pause_row(0), pause_row(1), pause_row(2), pause_row(3)};
  kit::menu_buttons(canvas, context, rows, PAUSE_LABELS);
  kit::hints(canvas, context.app, PAUSE_HINTS);
}

void lesson_overlays(renderer::Canvas& canvas, const MenuContext& context, const View& view) {
  const auto& app = context.app;
  if (app.practice) {
    const std::uint8_t lesson = app.practice->tutorial.lesson().id;
    // The bar is drawn first, so the header, card or flash paints over it. It appears only while a
    // practice session exists and the lesson is Run or Wall-run.
    if (lesson == RUN || lesson == WALL_RUN) hud::draw_speed_bar(canvas, 8, 150, app.practice->player.speed_share(), false);
  }
  // Stage 2 shows the reading card instead of the header. Stage 1 draws the header and then the
  // flash, so the white veil covers the header too.
  if (view.stage == 2) return reading_card(canvas, view);
  header(canvas, view);
  if (view.stage == 1) done_flash(canvas, view.cheer, context.time);
}

std::vector<LayoutBox> pause_boxes() {
  std::vector<LayoutBox> boxes{{"panel", PAUSE_PANEL_RECT}};
  // A selected button grows two pixels on every side.
  for (std::int32_t i = 0; i < 4; ++i) {
    const Rect r = pause_row(i);
    // Each row grows by two pixels per side: pause_row(0) becomes 98, 34, 124, 22.
    boxes.emplace_back("row", Rect{r.x - 2, r.y - 2, r.w + 4, r.h + 4});
  }
  boxes.emplace_back("hint bar", Rect{0, 154, 320, 14});
  return boxes;
}

std::vector<LayoutBox> reading_boxes() { return {{"panel", READING_PANEL_RECT}, {"footer", {0, 152, 320, 24}}}; }

std::vector<LayoutBox> teaching_boxes(const View& view) {
  // This is the same wrap at width 300 and scale 1 that the header makes through kit::wrapped, so
  // the heights agree. The extra row is the rule.
  const std::size_t lines = font::wrap(view.text, 300, 1).size();
  return {{"header", {0, 0, 320, header_height(lines, !view.hints.empty()) + 1}}};
}

std::vector<std::int32_t> key_row(const View& view) {
  std::vector<std::int32_t> widths;
  // These are the per-hint widths the header spaces by, without the 10-pixel gaps.
  for (const auto& hint : view.hints) widths.push_back(hint_width(hint));
  return widths;
}

}  // namespace zorv_pixel::menu::practice
