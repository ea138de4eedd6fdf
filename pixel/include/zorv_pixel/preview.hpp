#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "zorv_pixel/color.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/sprite.hpp"
#include "zorv_pixel/state.hpp"

// Inspection images of a sliced sprite sheet: the frame table as text, a
// compare strip of one state's frames in both facings, and a contact sheet
// of every frame with its index, the indices in a block digit font of
// their own. Nothing here writes files.
namespace zorv_pixel::preview {

using color::Rgba;
using renderer::Canvas;
using sprite::Frame;

// Every image starts filled with this grey.
inline constexpr Rgba GREY{128, 128, 128, 255};
inline constexpr Rgba CELL_FRAME{96, 96, 96, 255};
inline constexpr Rgba NUMBER{255, 255, 64, 255};
inline constexpr Rgba FRAME_BORDER{112, 112, 144, 255};
// The contact sheet's rows are at most this wide, unless one cell is wider.
inline constexpr std::size_t CONTACT_WIDTH = 1280;
// The largest image made from a user's sheet and map, each way and in all:
// anything larger is refused rather than allocated.
inline constexpr std::size_t MAX_SIDE = 32768;
inline constexpr std::size_t MAX_PIXELS = std::size_t{1} << 25;

struct PreviewError {
  std::string image;  // "the compare strip of Running", "the contact sheet"
  std::size_t width = 0;   // as asked for, saturated
  std::size_t height = 0;

  // "<image> would be <w> x <h> pixels; at most 32768 each way and 33554432
  // in all are made".
  std::string message() const;
  friend bool operator==(const PreviewError&, const PreviewError&) = default;
};

// The pixels a number takes across: 8 per decimal digit, less 2.
std::size_t number_width(std::uint64_t number);

// The number's digits, most significant first, each 3 x 5 blocks of 2 x 2
// pixels, 8 pixels apart; written, not blended, and clipped pixel by pixel.
void draw_number(Canvas& canvas, std::int32_t x, std::int32_t y, std::uint64_t number, Rgba colour);

// "index\tx\ty\tw\th\n", then one such line per frame.
std::string frame_table(std::span<const Frame> frames);

// The state's frames side by side at scale 4, each on the bottom of its
// cell with its index above, facing right on the top row and mirrored on the
// bottom row. Indices past the frames are left out.
std::expected<Canvas, PreviewError> compare_strip(const sprite::SpriteSheet& sheet, std::span<const Frame> frames,
                                                  const state::FrameMap& map, state::FighterState state);

struct ContactCell {
  std::size_t index = 0;
  std::size_t x = 0;
  std::size_t y = 0;
  std::size_t width = 0;
  std::size_t height = 0;
  friend bool operator==(const ContactCell&, const ContactCell&) = default;
};

// One cell per frame, flowing in rows of at most `max_width` (a wider cell
// gets a row of its own): the frame at scale 2 under its index.
std::vector<ContactCell> contact_layout(std::span<const Frame> frames, std::size_t max_width);

// Every frame in its cell of the contact layout, bordered, under its index.
std::expected<Canvas, PreviewError> contact_sheet(const sprite::SpriteSheet& sheet, std::span<const Frame> frames);

// A canvas of that size filled grey, or the error naming the image when it
// is larger than the preview makes.
std::expected<Canvas, PreviewError> grey_canvas(std::string image, std::size_t width, std::size_t height);

}  // namespace zorv_pixel::preview
