#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/renderer.hpp"

// The pixel style's only text renderer: a fixed 5 x 7 bitmap font drawn at
// whole-number scales onto a canvas, with right-aligned, centred and
// outlined variants, a word wrapper, and per-thread counters of texts that
// run off the surface and of characters without a glyph (the menu-walk tool
// reads and resets them).
namespace zorv_pixel::font {

using color::Rgba;
using renderer::Canvas;

// Seven rows of five bits: row r (0 = top) is byte r of the value, the least
// significant byte the top row; within a row bit 4 is the leftmost column.
using Glyph = std::uint64_t;

// A question mark under a flat bar: every character without a glyph of its
// own.
inline constexpr Glyph FALLBACK = 0x04'00'04'04'02'11'1FULL;

// Every character takes 5 columns and one blank column; 7 rows high.
inline constexpr std::int32_t ADVANCE = 6;
inline constexpr std::int32_t GLYPH_WIDTH = 5;
inline constexpr std::int32_t GLYPH_HEIGHT = 7;

// The glyph of a character: one of the 94 of the set (the space is empty),
// else FALLBACK.
Glyph glyph(char32_t c);

// (6n - 1) x scale for a text of n characters, 0 for an empty text.
std::int32_t text_width(std::string_view text, std::int32_t scale);

// The top-left corner of a text in pixels.
using Point = art::raster::IPoint;

// Records the text in the diagnostics, then draws it with its top-left
// corner at `at`. Pixels outside the canvas are skipped; a scale of 0 or
// less draws nothing.
void draw_text(Canvas& canvas, Point at, std::string_view text, std::int32_t scale, Rgba colour);
// The text's last column ends just left of x.
void draw_right(Canvas& canvas, std::int32_t x, std::int32_t y, std::string_view text, std::int32_t scale,
                Rgba colour);
// Centred on x: drawn from x - floor(width / 2).
void draw_centered(Canvas& canvas, std::int32_t x, std::int32_t y, std::string_view text, std::int32_t scale,
                   Rgba colour);
// A one-unit outline on all eight sides, thickened by a second outline row
// two units below the text, then the text itself; recorded once.
void draw_outlined(Canvas& canvas, Point at, std::string_view text, std::int32_t scale, Rgba fill, Rgba outline);
void draw_outlined_centered(Canvas& canvas, std::int32_t x, std::int32_t y, std::string_view text,
                            std::int32_t scale, Rgba fill, Rgba outline);

// Greedy word wrapping to floor(width / (6 x scale)) characters a line (at
// least 1): words split at Unicode white space; a word longer than the limit
// stands alone, unbroken; a text without words gives no lines. The scale
// must be at least 1.
std::vector<std::string> wrap(std::string_view text, std::int32_t width, std::int32_t scale);
// The same lines written into the first strings of `store`, whose memory is
// reused (so a store kept between frames stops allocating); the lines are
// the returned span, valid until the store changes.
std::span<const std::string> wrap_into(std::string_view text, std::int32_t width, std::int32_t scale,
                                       std::vector<std::string>& store);

// The calling thread's counters: drawn texts that ran past the surface and
// drawn characters (spaces aside) without a glyph.
struct Diagnostics {
  std::uint64_t overflows = 0;
  std::uint64_t missing_glyphs = 0;
  friend bool operator==(const Diagnostics&, const Diagnostics&) = default;
};

Diagnostics diagnostics();
void reset_diagnostics();

// The two steps of every drawing call, open for the tools: paints the text
// without recording it, and records a text drawn on a surface of that size.
void blit(Canvas& canvas, Point at, std::string_view text, std::int32_t scale, Rgba colour);
void note_text(std::size_t surface_width, std::size_t surface_height, Point at, std::string_view text,
               std::int32_t scale);

}  // namespace zorv_pixel::font
