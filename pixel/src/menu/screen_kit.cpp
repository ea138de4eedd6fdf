/*
 * Passes hint entries to widgets::hint_bar together with whether the latest input poll had an
 * active pad.
 */
#include "screen_kit.hpp"

namespace zorv_pixel::menu::screen_kit {

void hints(Canvas& canvas, const zorv_core::app::App& app, std::span<const widgets::HintEntry> entries) {
  widgets::hint_bar(canvas, app.last_poll.pad_active, entries);
}

}  // namespace zorv_pixel::menu::screen_kit
