/*
 * Implements the helpers the overlays share. ShortText appends into a fixed 160-byte array and
 * stops when it is full; menu_buttons builds each label through it in capitals. wrapped returns
 * lines held in one store per thread, so each call invalidates the previous result on that thread.
 */
#include "overlay_kit.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

#include "detail.hpp"
#include "scalars/text.hpp"
#include "zorv_pixel/font.hpp"

namespace zorv_pixel::menu::overlays::kit {

ShortText& ShortText::operator<<(std::string_view text) {
  // Only what still fits is copied, and the rest of the text is dropped.
  const std::size_t n = std::min(text.size(), bytes_.size() - size_);
  std::copy_n(text.data(), n, bytes_.data() + size_);
  size_ += n;
  return *this;
}

ShortText& ShortText::operator<<(std::int64_t number) {
  // 24 bytes hold any int64 with its sign.
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  return *this << std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

ShortText& ShortText::upper(std::string_view text) {
  // Recording the start lets only the newly appended bytes, as many as fitted, be capitalised.
  const std::size_t from = size_;
  *this << text;
  std::transform(bytes_.begin() + static_cast<std::ptrdiff_t>(from), bytes_.begin() + static_cast<std::ptrdiff_t>(size_),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(from),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return *this;
}

void dim(Canvas& canvas, std::uint8_t alpha) {
  const Rect all{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
  paint::blend_rect(canvas, all, black(alpha));
  // 2 * alpha is computed in int and capped: alpha 100 gives a 200 checkerboard and 200 gives 255.
  paint::dither(canvas, all, black(static_cast<std::uint8_t>(std::min(2 * alpha, 255))), 0);
}

void stat_row(Canvas& canvas, std::int32_t y, std::string_view label, std::string_view value) {
  outlined(canvas, {108, y}, label);
  outlined(canvas, {212 - 2 * (detail::text_w(value) / 2), y}, value, GOLD_TEXT);
}

void menu_buttons(Canvas& canvas, const MenuContext& context, std::span<const Rect> rects,
                  std::span<const std::string_view> labels) {
  const auto& app = context.app;
  // Stops at the shorter of the two spans.
  for (std::size_t row = 0; row < rects.size() && row < labels.size(); ++row) {
    widgets::ButtonStyle style;
    style.press = app.menu.squash(row);
    style.time = context.time;
    style.selected = app.menu_row == row;
    // The temporary ShortText lives until the end of the full expression, so the view stays valid
    // through the call.
    widgets::button(canvas, rects[row], ShortText{}.upper(labels[row]).view(), style);
  }
}

std::span<const std::string> wrapped(std::string_view text, std::int32_t width) {
  thread_local std::vector<std::string> store;
  return font::wrap_into(text, width, 1, store);
}

std::string_view first_chars(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  // Advances by each decoded character's byte length. An n of 0 gives an empty view, and an n past
  // the end gives the whole text.
  for (std::size_t k = 0; k < n && at < text.size(); ++k) at += scalars::text::decode(text, at).length;
  return text.substr(0, at);
}

}  // namespace zorv_pixel::menu::overlays::kit
