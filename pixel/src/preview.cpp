/*
 * Draws debug previews of sprite-sheet frames on grey canvases. A compare strip shows one fighter
 * state's frames plain above and mirrored below; a contact sheet lays out every frame in wrapping
 * rows. Each cell is labelled with its frame index in a small block-digit font. Sizes are worked
 * out with saturating arithmetic, then checked by grey_canvas, which returns a PreviewError for
 * anything over MAX_SIDE per side or MAX_PIXELS in total. Only after that check are sizes narrowed
 * to 32-bit positions. frame_table lists the same frames as tab-separated text.
 */
#include "zorv_pixel/preview.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "scalars/convert.hpp"

namespace zorv_pixel::preview {

namespace {

// Each digit's five rows of three blocks, the leftmost block the bit of
// value 4.
constexpr std::array<std::array<std::uint8_t, 5>, 10> DIGITS{{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
}};

// Each font bit is drawn as a 2-by-2 block, so a digit is 6 by 10 pixels.
constexpr std::int64_t BLOCK = 2;
// The advance is the 6-pixel digit plus a 2-pixel gap, which matches number_width's 8n − 2.
constexpr std::int64_t DIGIT_ADVANCE = 8;

std::size_t saturating_mul(std::size_t a, std::size_t b) {
  // An overflowing product saturates to the maximum, so the size check afterwards rejects it
  // instead of letting it wrap.
  if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a) return std::numeric_limits<std::size_t>::max();
  return a * b;
}

std::size_t saturating_add(std::size_t a, std::size_t b) {
  return b > std::numeric_limits<std::size_t>::max() - a ? std::numeric_limits<std::size_t>::max() : a + b;
}

std::int32_t at(std::size_t v) { return scalars::saturate_int<std::int32_t>(v); }

void block(Canvas& canvas, std::int64_t x, std::int64_t y, Rgba colour) {
  for (std::int64_t dy = 0; dy < BLOCK; ++dy) {
    for (std::int64_t dx = 0; dx < BLOCK; ++dx) {
      const std::int64_t px = x + dx;
      const std::int64_t py = y + dy;
      // Pixels off the canvas are skipped one at a time, so digits may hang past the edges.
      if (px < 0 || py < 0 || px >= static_cast<std::int64_t>(canvas.width()) ||
          py >= static_cast<std::int64_t>(canvas.height())) {
        continue;
      }
      canvas.put(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py), colour);
    }
  }
}

void draw_digit(Canvas& canvas, std::int64_t x, std::int64_t y, std::uint8_t digit, Rgba colour) {
  const auto& rows = DIGITS[digit];
  for (std::int64_t r = 0; r < 5; ++r) {
    for (std::int64_t c = 0; c < 3; ++c) {
      // Column 0 tests bit 2 and column 2 tests bit 0.
      if ((rows[static_cast<std::size_t>(r)] >> (2 - c)) & 1u) block(canvas, x + c * BLOCK, y + r * BLOCK, colour);
    }
  }
}

}  // namespace

std::string PreviewError::message() const {
  return image + " would be " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
         std::to_string(MAX_SIDE) + " each way and " + std::to_string(MAX_PIXELS) + " in all are made";
}

std::expected<Canvas, PreviewError> grey_canvas(std::string image, std::size_t width, std::size_t height) {
  // The per-side limits come before the area, and the area is saturated, so huge sides cannot wrap
  // into a small product.
  if (width > MAX_SIDE || height > MAX_SIDE || saturating_mul(width, height) > MAX_PIXELS) {
    return std::unexpected(PreviewError{std::move(image), width, height});
  }
  Canvas canvas(width, height);
  canvas.fill(GREY);
  return canvas;
}

std::size_t number_width(std::uint64_t number) {
  std::size_t digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  // 123 has 3 digits, which gives 22 pixels.
  return 8 * digits - 2;
}

void draw_number(Canvas& canvas, std::int32_t x, std::int32_t y, std::uint64_t number, Rgba colour) {
  // Twenty slots hold every digit of the largest 64-bit value, and the do-while makes 0 draw a
  // single digit.
  std::array<std::uint8_t, 20> digits{};
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<std::uint8_t>(number % 10);
    number /= 10;
  } while (number != 0);
  for (std::size_t i = 0; i < n; ++i) {
    // Digits are stored least significant first, so they are read back in reverse.
    draw_digit(canvas, x + static_cast<std::int64_t>(i) * DIGIT_ADVANCE, y, digits[n - 1 - i], colour);
  }
}

std::string frame_table(std::span<const Frame> frames) {
  std::string text = "index\tx\ty\tw\th\n";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    for (const std::size_t v : {i, f.x, f.y, f.width}) text += std::to_string(v) + "\t";
    text += std::to_string(f.height) + "\n";
  }
  return text;
}

std::expected<Canvas, PreviewError> compare_strip(const sprite::SpriteSheet& sheet, std::span<const Frame> frames,
                                                  const state::FrameMap& map, state::FighterState state) {
  std::vector<std::pair<std::size_t, const Frame*>> pairs;
  for (const std::size_t index : map.get(state)) {
    // Indices past the end of frames are dropped without notice.
    if (index < frames.size()) pairs.emplace_back(index, &frames[index]);
  }
  std::size_t widest = 0;
  std::size_t tallest = 0;
  for (const auto& [index, frame] : pairs) {
    widest = std::max(widest, frame->width);
    tallest = std::max(tallest, frame->height);
  }
  // The label width comes from the frame count, so every cell is wide enough for any index below
  // it.
  const std::size_t label = number_width(frames.size());
  // A cell is 4 times the widest frame, or the label if wider, plus 4: widest 30 with a 14-pixel
  // label gives 124. With no pairs, one label-wide cell 20 tall is made.
  const std::size_t m = pairs.empty() ? label + 4 : saturating_add(std::max(saturating_mul(4, widest), label), 4);
  // A cell is 4 times the tallest frame plus 16, and the canvas is two cells tall: plain frames in
  // the top row, mirrored ones below.
  const std::size_t g = pairs.empty() ? 20 : saturating_add(saturating_mul(4, tallest), 16);
  auto made = grey_canvas("the compare strip of " + std::string(state::debug_name(state)),
                          saturating_mul(m, std::max<std::size_t>(pairs.size(), 1)), saturating_mul(2, g));
  if (!made) return made;
  Canvas& canvas = *made;
  // Every size below fits the canvas, so the positions fit 32 bits.
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto [index, frame] = pairs[i];
    const std::int32_t x = at(i * m);
    // Each frame is centred across its cell, and its bottom sits 2 pixels above the cell's lower
    // edge.
    const std::int32_t inset = at((m - 4 * frame->width) / 2);
    const std::int32_t lift = at(4 * frame->height + 2);
    canvas.outline_rect(x, 0, at(m), at(g), CELL_FRAME);
    draw_number(canvas, x + 2, 2, index, NUMBER);
    canvas.draw_frame(sheet, *frame, x + inset, at(g) - lift, 4, false);
    canvas.outline_rect(x, at(g), at(m), at(g), CELL_FRAME);
    canvas.draw_frame(sheet, *frame, x + inset, at(2 * g) - lift, 4, true);
  }
  return made;
}

std::vector<ContactCell> contact_layout(std::span<const Frame> frames, std::size_t max_width) {
  std::vector<ContactCell> cells;
  cells.reserve(frames.size());
  std::size_t x = 0;
  std::size_t y = 0;
  std::size_t row = 0;
  for (std::size_t n = 0; n < frames.size(); ++n) {
    // Contact cells draw frames at twice their size, with 4 pixels of margin and 16 rows of height
    // for the label and border.
    const std::size_t cw = saturating_add(std::max(saturating_mul(2, frames[n].width), number_width(n)), 4);
    const std::size_t ch = saturating_add(saturating_mul(2, frames[n].height), 16);
    // A row wraps only when it already holds a cell, so a cell wider than max_width still gets a
    // row of its own.
    if (x > 0 && saturating_add(x, cw) > max_width) {
      // The next row starts below the tallest cell of the finished row.
      y = saturating_add(y, row);
      x = 0;
      row = 0;
    }
    cells.push_back({n, x, y, cw, ch});
    x = saturating_add(x, cw);
    row = std::max(row, ch);
  }
  return cells;
}

std::expected<Canvas, PreviewError> contact_sheet(const sprite::SpriteSheet& sheet, std::span<const Frame> frames) {
  const auto cells = contact_layout(frames, CONTACT_WIDTH);
  // With no frames, a 1-by-1 canvas is made rather than an empty one.
  std::size_t width = cells.empty() ? 1 : 0;
  std::size_t height = cells.empty() ? 1 : 0;
  for (const ContactCell& c : cells) {
    width = std::max(width, saturating_add(c.x, c.width));
    height = std::max(height, saturating_add(c.y, c.height));
  }
  auto made = grey_canvas("the contact sheet", width, height);
  if (!made) return made;
  Canvas& canvas = *made;
  for (const ContactCell& c : cells) {
    const Frame& f = frames[c.index];
    const std::int32_t x = at(c.x);
    const std::int32_t y = at(c.y);
    canvas.outline_rect(x, y, at(c.width), at(c.height), CELL_FRAME);
    draw_number(canvas, x + 2, y + 2, c.index, NUMBER);
    // The border sits one pixel outside the doubled frame, below the label area.
    canvas.outline_rect(x + 1, y + 13, at(2 * f.width + 2), at(2 * f.height + 2), FRAME_BORDER);
    canvas.draw_frame(sheet, f, x + 2, y + 14, 2, false);
  }
  return made;
}

}  // namespace zorv_pixel::preview
