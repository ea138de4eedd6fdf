#include "screen_kit.hpp"

#include "zorv_pixel/font.hpp"

namespace zorv_pixel::menu::screen_kit {

void outlined(Canvas& canvas, Point at, std::string_view text, Rgba fill, std::int32_t scale) {
  font::draw_outlined(canvas, at, text, scale, fill, BLACK);
}

void hints(Canvas& canvas, const zorv_core::app::App& app, std::span<const widgets::HintEntry> entries) {
  widgets::hint_bar(canvas, app.last_poll.pad_active, entries);
}

}  // namespace zorv_pixel::menu::screen_kit
