/*
 * Formats image flags for display and checks that an image source's buffer is large enough for its
 * declared size, with stride counted in pixels.
 */
#include "vellum/image.hpp"

#include <limits>

namespace vellum::image {

std::string ImageFlags::names() const {
    static constexpr std::pair<std::uint32_t, const char*> table[] = {
        {GENERATE_MIPMAPS, "GENERATE_MIPMAPS"}, {REPEAT_X, "REPEAT_X"}, {REPEAT_Y, "REPEAT_Y"},
        {FLIP_Y, "FLIP_Y"}, {PREMULTIPLIED, "PREMULTIPLIED"}, {NEAREST, "NEAREST"},
    };
    std::string out;
    for (const auto& [flag, name] : table) {
        if ((bits & flag) == 0) continue;
        if (!out.empty()) out += " | ";
        out += name;
    }
    // Names follow the table order and are joined by " | ", e.g. "REPEAT_X | FLIP_Y". When no
    // listed bit is set, the result is "(empty)".
    return out.empty() ? "(empty)" : out;
}

std::expected<void, error::ErrorKind> ImageSource::check() const {
    using error::ErrorKind;
    if (stride < width) {
        return std::unexpected(ErrorKind::general("image rows are " + std::to_string(width) +
                                                  " pixels wide but the stride is only " +
                                                  std::to_string(stride)));
    }
    const std::size_t bpp = bytes_per_pixel(format);
    constexpr std::size_t max = std::numeric_limits<std::size_t>::max();
    // Rejects sizes whose byte count would overflow, before computing it. A stride of 0 is
    // possible only with width 0 and needs no data.
    if (stride != 0 && height > max / stride / bpp) {
        return std::unexpected(ErrorKind::general("image size overflows"));
    }
    // For example, height 10, stride 128 and 4 bytes per pixel need 5120 bytes; a larger buffer is
    // accepted.
    const std::size_t needed = height * stride * bpp;
    if (data.size() < needed) {
        return std::unexpected(ErrorKind::general("image data holds " + std::to_string(data.size()) +
                                                  " bytes, " + std::to_string(height) + " rows of stride " +
                                                  std::to_string(stride) + " need " + std::to_string(needed)));
    }
    return {};
}

}  // namespace vellum::image
