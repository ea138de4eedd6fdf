#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "../detail.hpp"
#include "../screen_kit.hpp"
#include "zorv_core/app.hpp"
#include "zorv_pixel/menu/pages.hpp"
#include "zorv_pixel/menu/paint.hpp"
#include "zorv_pixel/menu/widgets.hpp"

// What the menu pages share: the text helpers, the pulsing colours, the
// framed fighter tile, and the geometry that both a page and its layout
// boxes are built from, so the two cannot drift apart.
namespace zorv_pixel::menu::pages::kit {

using paint::Canvas;
using paint::Point;
using paint::Rgba;
using zorv_core::app::App;

using detail::black;
using detail::BLACK;
using detail::WHITE;

// ---- Numbers ----

// Clamped to 0..1; NaN gives 0.
using detail::unit;

// Toward zero, saturating; NaN gives 0.
std::int32_t trunc(float v);
// To the nearest integer, halves away from zero, saturating; NaN gives 0.
std::int32_t nearest(float v);
// 0..1 following 0.5 sin(6t) + 0.5: the beat of the menus' pulses.
float pulse(float time);
// The menus' pulsing gold at a pulse of c: RGB 240, 176, 32 to 255, 216, 96.
Rgba gold(float c);
// A selected button's ring at a pulse of c: white to RGB 255, 216, 96.
Rgba ring(float c);

// ---- Text ----

// The text's width in pixels at scale 1.
std::int32_t width(std::string_view text);
std::string upper(std::string_view text);
// Outlined in black, scale 1 unless given.
using detail::outlined;
// The bare glyphs, no outline, scale 1.
void plain(Canvas& canvas, Point at, std::string_view text, Rgba colour);
// Each line a caption in `colour`, the first at row `top`, 11 rows apart.
void captions(Canvas& canvas, std::int32_t top, std::span<const std::string> lines, Rgba colour = WHITE);
// The entry of a text table at an index, or an empty text past its end.
std::string_view entry(std::span<const std::string_view> table, std::size_t index);

// ---- Page furniture ----

// The hint bar with the App's choice of pad glyphs or key names.
using screen_kit::hints;
// The menu backdrop dimmed by black at the given alpha.
void backdrop(Canvas& canvas, const App& app, float time, std::uint8_t dim);

// ---- Fighter tiles ----

// The kind's display name, or an empty text for a number past the roster.
std::string_view kind_name(std::size_t kind);
// The name upper-cased, cut to its first word-wrapped line when it is too
// wide for a tile ("TURBO" for Turbo Mecha Kestri).
std::string tile_name(std::size_t kind);
// The lobby's colour of a seat number: blue, red, green, gold.
Rgba seat_colour(std::size_t seat);
// The colour of a tile that nobody picked.
inline constexpr Rgba IDLE_TILE{64, 68, 96, 255};
// The tile's background: a five-band ramp from the colour lightened by 0.14
// down to 0.9 of it.
void ramp(Canvas& canvas, Rect rect, Rgba colour);
// A white inner area in a dark one-pixel frame with a soft drop shade.
void framed(Canvas& canvas, Rect inner);

// ---- Geometry ----

// The pages' headings.
inline constexpr std::string_view LOBBY_HEADING = "LOCAL PARTY";
inline constexpr std::string_view SELECT_HEADING = "CHOOSE YOUR FIGHTER";
inline constexpr std::string_view WORLD_HEADING = "CHOOSE WORLD";
inline constexpr std::string_view SETTINGS_HEADING = "SETTINGS";

// The hint bar's plate row.
inline constexpr Rect HINT_BAR{0, 154, 320, 14};

// The lobby: tile k of the 4 x 2 grid and seat row i, by their white inner
// areas.
constexpr Rect lobby_tile(std::size_t k) {
  return {8 + 46 * static_cast<std::int32_t>(k % 4), 36 + 44 * static_cast<std::int32_t>(k / 4 % 2), 43, 42};
}
constexpr Rect seat_row(std::size_t i) { return {198, 36 + 22 * static_cast<std::int32_t>(i), 114, 20}; }
inline constexpr Rect LOBBY_HELP{8, 126, 304, 25};

// The character select: tile k's white inner area, `slide` pixels below its
// place; the preview panel's; the two dropdowns; the OK box.
constexpr Rect select_tile(std::size_t k, std::int32_t slide) {
  return {8 + 46 * static_cast<std::int32_t>(k % 4), 34 + 48 * static_cast<std::int32_t>(k / 4 % 2) + slide, 43, 44};
}
inline constexpr Rect PREVIEW{198, 34, 114, 92};
inline constexpr Rect MODE_BOX{8, 127, 102, 13};
inline constexpr Rect LEVEL_BOX{116, 127, 122, 13};
inline constexpr Rect OK_BOX{248, 126, 34, 15};
inline constexpr Rect OK_BOX_SELECTED{246, 124, 38, 19};
inline constexpr Rect TIP{8, 141, 304, 13};

// The world select: world k's card (larger when selected) and the halo
// around the selected one; the area chips and the landscape row.
constexpr Rect world_card(std::size_t k, bool selected) {
  const auto x0 = 78 * static_cast<std::int32_t>(k);
  return selected ? Rect{x0 + 5, 38, 76, 62} : Rect{x0 + 7, 40, 72, 58};
}
constexpr Rect world_halo(std::size_t k) { return {78 * static_cast<std::int32_t>(k) + 2, 35, 82, 68}; }
inline constexpr std::array<Rect, 4> AREA_CHIPS{{{8, 104, 150, 10}, {160, 104, 150, 10}, {8, 115, 150, 10}, {160, 115, 150, 10}}};
inline constexpr Rect LANDSCAPE_ROW{8, 126, 304, 10};
inline constexpr Rect AREA_CAPTION{8, 137, 304, 13};
inline constexpr Rect ARCADE_CAPTION{8, 104, 304, 26};

}  // namespace zorv_pixel::menu::pages::kit

namespace zorv_pixel::menu::pages {

// The pages paint on the menu frame with the kit's types.
using kit::Canvas;
using kit::Point;
using kit::Rgba;

}  // namespace zorv_pixel::menu::pages
