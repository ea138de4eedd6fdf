#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "detail.hpp"
#include "screen_kit.hpp"
#include "zorv_core/app.hpp"
#include "zorv_pixel/menu.hpp"
#include "zorv_pixel/menu/paint.hpp"
#include "zorv_pixel/menu/widgets.hpp"

// What the overlays, the closing screens and the tutorial screen share: the
// darkening of the match picture, outlined texts, the statistics rows, the
// rows of menu buttons, texts put together and wrapped without allocating.
namespace zorv_pixel::menu::overlays::kit {

using paint::Canvas;
using paint::Point;
using paint::Rect;
using paint::Rgba;

using detail::black;
using detail::BLACK;
using detail::WHITE;
// Values, titles and headings.
inline constexpr Rgba GOLD_TEXT{255, 216, 96, 255};
// The title bands of the result screens.
inline constexpr Rgba BAND_GOLD{240, 176, 32, 255};

// A short text put together on the stack; whatever would run past its room
// is dropped (the screens' texts are far shorter).
class ShortText {
 public:
  ShortText& operator<<(std::string_view text);
  ShortText& operator<<(std::int64_t number);
  // The text in ASCII capitals.
  ShortText& upper(std::string_view text);
  std::string_view view() const { return {bytes_.data(), size_}; }
  // So that a text put together in a call's arguments passes as it is.
  operator std::string_view() const { return view(); }

 private:
  std::array<char, 160> bytes_{};
  std::size_t size_ = 0;
};

// Darkens the picture under an overlay: black blended at `alpha`, then a
// black checkerboard at twice that.
void dim(Canvas& canvas, std::uint8_t alpha);
// Text outlined in black, scale 1 unless given.
using detail::outlined;
// A statistics row: the label's left edge on column 108, the gold value's
// last column on 212.
void stat_row(Canvas& canvas, std::int32_t y, std::string_view label, std::string_view value);
// One button per label, row by row, showing the App's menu row and press;
// labels are shown in capitals.
void menu_buttons(Canvas& canvas, const MenuContext& context, std::span<const Rect> rects,
                  std::span<const std::string_view> labels);
// The hint bar in the App's prompt style.
using screen_kit::hints;

// The text wrapped to lines of at most `width` pixels at scale 1, in a
// store of this thread: valid until the next call.
std::span<const std::string> wrapped(std::string_view text, std::int32_t width);

// The first n characters of a text.
std::string_view first_chars(std::string_view text, std::size_t n);
// v / 2 truncated toward zero.
constexpr std::int32_t halving(std::int32_t v) { return v / 2; }

}  // namespace zorv_pixel::menu::overlays::kit
