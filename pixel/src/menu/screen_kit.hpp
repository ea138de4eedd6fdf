#pragma once

#include <initializer_list>
#include <span>

#include "zorv_core/app.hpp"
#include "zorv_pixel/menu/paint.hpp"
#include "zorv_pixel/menu/widgets.hpp"

// What every menu screen shares, the pages and the overlays alike, beyond
// the painters' helpers: the hint bar in the App's prompt style.
namespace zorv_pixel::menu::screen_kit {

using paint::Canvas;

// The hint bar with pad glyphs while the latest input came from a gamepad,
// key names otherwise.
void hints(Canvas& canvas, const zorv_core::app::App& app, std::span<const widgets::HintEntry> entries);
// The same for a list written at the call.
inline void hints(Canvas& canvas, const zorv_core::app::App& app, std::initializer_list<widgets::HintEntry> entries) {
  hints(canvas, app, std::span(entries.begin(), entries.size()));
}

}  // namespace zorv_pixel::menu::screen_kit
