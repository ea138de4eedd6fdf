#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "zorv_core/app.hpp"
#include "zorv_pixel/menu/paint.hpp"
#include "zorv_pixel/menu/widgets.hpp"

// What every menu screen shares, the pages and the overlays alike: the white
// and black inks, outlined text and the hint bar in the App's prompt style.
namespace zorv_pixel::menu::screen_kit {

using paint::Canvas;
using paint::Point;
using paint::Rgba;

inline constexpr Rgba WHITE{255, 255, 255, 255};
inline constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba black(std::uint8_t alpha) { return {0, 0, 0, alpha}; }

// Text outlined in black, scale 1 unless given.
void outlined(Canvas& canvas, Point at, std::string_view text, Rgba fill = WHITE, std::int32_t scale = 1);

// The hint bar with pad glyphs while the latest input came from a gamepad,
// key names otherwise.
void hints(Canvas& canvas, const zorv_core::app::App& app, std::span<const widgets::HintEntry> entries);
// The same for a list written at the call.
inline void hints(Canvas& canvas, const zorv_core::app::App& app, std::initializer_list<widgets::HintEntry> entries) {
  hints(canvas, app, std::span(entries.begin(), entries.size()));
}

}  // namespace zorv_pixel::menu::screen_kit
