// PNG bytes from outside: decoded, then sliced into frames and drawn.
#include <cstddef>
#include <cstdint>
#include <span>

#include "scalars/stop.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/sprite.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto sheet = zorv_pixel::sprite::SpriteSheet::from_png_bytes(std::span(data, size));
  if (!sheet) {
    // A rejected PNG must carry a message.
    if (sheet.error().message().empty()) scalars::stop("an error without text");
    return 0;
  }
  // The pixels hold four bytes per pixel.
  if (sheet->pixels().size() != sheet->width() * sheet->height() * 4) scalars::stop("sheet of the wrong size");
  // Keep the cut bounded: a few megapixels at most.
  if (sheet->width() * sheet->height() > (1u << 22)) return 0;
  // Both slicing arguments come from the input length; a 17-byte input gives 2 and 2.
  const auto frames = sheet->slice_joined(size % 5, size % 3);
  zorv_pixel::renderer::Canvas canvas(64, 64);
  std::size_t covered = 0;
  for (const auto& f : frames) {
    // Each frame must be non-empty and lie wholly inside the sheet.
    if (f.width == 0 || f.height == 0 || f.x + f.width > sheet->width() || f.y + f.height > sheet->height()) {
      scalars::stop("frame outside its sheet");
    }
    covered += f.opaque;
    // The frame is drawn at (-3, 5), so part of it can fall off the canvas; the flag is set for
    // frames at odd x.
    canvas.draw_frame(*sheet, f, -3, 5, 2, (f.x & 1) != 0);
  }
  // The summed opaque counts may not pass the sheet's pixel count.
  if (covered > sheet->width() * sheet->height()) scalars::stop("frames count more pixels than the sheet has");
  return 0;
}
