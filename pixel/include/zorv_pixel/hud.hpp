#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "zorv_core/flow.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/game.hpp"
#include "zorv_pixel/projection.hpp"
#include "zorv_pixel/renderer.hpp"

// The match HUD of the pixel style, painted on its own canvas with the
// 5 x 7 font: one 80-pixel-wide block per fighter in the four corners (name,
// life, energy, speed and power bars, the SUPER label, seven emerald pips
// and a star marker), the combo counters, and on the interface frame the
// phase banner. The HUD canvas is the window divided by a whole-number HUD
// scale, scaled back up when it is shown.
namespace zorv_pixel::hud {

using color::Rgba;
using renderer::Canvas;

inline constexpr Rgba BORDER = color::rgb(16, 16, 24);
inline constexpr Rgba TRACK = color::rgb(88, 24, 32);
inline constexpr Rgba LIFE_TRAIL = color::rgb(255, 232, 144);
inline constexpr Rgba LIFE = color::rgb(64, 224, 64);
inline constexpr Rgba LOW_LIFE = color::rgb(232, 64, 48);
inline constexpr Rgba YELLOW = color::rgb(255, 216, 60);
inline constexpr Rgba ENERGY = color::rgb(64, 160, 255);
inline constexpr Rgba SPEED = color::rgb(96, 216, 232);
inline constexpr Rgba OVERDRIVE = color::rgb(255, 128, 32);
inline constexpr Rgba WHITE = color::rgb(255, 255, 255);
inline constexpr Rgba BLACK = color::rgb(0, 0, 0);
inline constexpr Rgba COMPUTER_NAME = color::rgb(255, 200, 200);
inline constexpr Rgba POWER_FORM[3] = {color::rgb(255, 110, 30), color::rgb(255, 214, 40), color::rgb(235, 60, 50)};
inline constexpr Rgba EMERALD_LIT = color::rgb(110, 240, 150);
inline constexpr Rgba EMERALD_UNLIT = color::rgb(60, 70, 80);

// A block is this wide; its bars span it.
inline constexpr std::int32_t BLOCK_WIDTH = 80;
// Speed bar columns up to the kind's top speed, and beyond it up to 1.5
// times the top speed.
inline constexpr std::uint32_t SPEED_COLUMNS = 53;
inline constexpr std::uint32_t OVERDRIVE_COLUMNS = 27;

// max(1, round(height x 0.075 / 28)).
std::uint32_t hud_scale(std::uint32_t width, std::uint32_t height);
// The HUD canvas size: the window divided by the HUD scale (at least 1).
std::pair<std::uint32_t, std::uint32_t> hud_size(std::uint32_t width, std::uint32_t height);

// A rectangle of the HUD.
using projection::Rect;

// Filled columns of a bar: the first and how many.
struct Span {
  std::int32_t start = 0;
  std::int32_t width = 0;
  friend constexpr bool operator==(const Span&, const Span&) = default;
};

// One fighter's block: its top-left corner and its slot (0 top-left,
// 1 top-right, 2 bottom-left, 3 bottom-right). Right-side blocks align their
// texts and bars to their right edge and keep their extras on the left.
struct Block {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t slot = 0;

  // The block of a slot on a HUD canvas of that size.
  static Block at(std::uint8_t slot, std::int32_t width, std::int32_t height);
  bool right() const { return slot == 1 || slot == 3; }

  // A bar at a row offset: a border around it, the track, the trail and the
  // value on top, filled from the block's outer edge.
  void bar(Canvas& canvas, std::int32_t row, std::int32_t height, float trail, float value, Rgba colour) const;

  Rect name_rect(std::string_view name) const;
  Rect super_rect() const;
  Span filled_span(float share) const;
};

// The layout of a 320 x 176 HUD, slot by slot.
Rect name_rect(std::uint8_t slot, std::string_view name);
Rect super_rect(std::uint8_t slot);
Span filled_span(std::uint8_t slot, float share);

// The name a block shows: the display name in capitals, leading words
// dropped while it is 82 pixels or wider ("MECHA KESTRI").
std::string hud_name(zorv_core::roster::CharacterKind kind);

// (normal columns, overdrive columns) of a speed share.
std::pair<std::uint32_t, std::uint32_t> speed_widths(float share);
void draw_speed_bar(Canvas& canvas, std::int32_t x, std::int32_t y, float share, bool right);

// The fighter blocks and the combo counters.
void draw(Canvas& canvas, const game::Game& match);

// The banner on the 320 x 176 interface frame: the intro text, then
// FIGHT!, K.O.! in a knockout, else the stage line while nothing else is on.
// `countdown` is the seconds left of the phase timer.
void draw_phase(Canvas& canvas, const game::Game& match, zorv_core::flow::Phase phase, float countdown,
                std::string_view text);

}  // namespace zorv_pixel::hud
