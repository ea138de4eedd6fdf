#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/gl_canvas.hpp"

// A sheet of the effects library's pieces drawn with the canvas, for a person
// to look at: trails, bolts, flares, rune circles, rays, beams, ripples,
// emblems and sigils traced by progress, the sway field, field ribbons,
// ribbon strands with pulses, the mana field and the particle pieces.
namespace glimmer_sheet {

inline constexpr std::uint32_t COLUMNS = 4;
inline constexpr std::uint32_t ROWS = 4;
inline constexpr std::uint32_t CELL_WIDTH = 300;
inline constexpr std::uint32_t CELL_HEIGHT = 250;
inline constexpr std::uint32_t WIDTH = COLUMNS * CELL_WIDTH;
inline constexpr std::uint32_t HEIGHT = ROWS * CELL_HEIGHT;

// The background colour of the sheet, as 8-bit RGB.
inline constexpr std::uint8_t BACKGROUND[3] = {18, 16, 30};

struct Cell {
    std::string_view name;
    std::uint32_t x = 0;  // top-left corner in pixels
    std::uint32_t y = 0;
};

// The cells in drawing order.
std::vector<Cell> cells();

// Records the sheet at animation time `time` into a canvas of WIDTH × HEIGHT.
// Fails only when the canvas cannot take the fonts or the text.
std::expected<void, std::string> record_sheet(vellum::GlCanvas& canvas, float time);

}  // namespace glimmer_sheet
