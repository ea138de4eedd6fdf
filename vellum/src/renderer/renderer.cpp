/*
 * Checks an image region update: the source must fit inside the image at (x, y), match its format
 * and pass its own check.
 */
#include "vellum/renderer.hpp"

namespace vellum::renderer {

std::expected<void, error::ErrorKind> check_update(const image::ImageInfo& info, const image::ImageSource& source,
                                                   std::size_t x, std::size_t y) {
    using error::ErrorKind;
    // Compared by subtraction so sums cannot wrap: x = 90 in a width of 100 allows sources up to
    // 10 wide.
    if (x > info.width || source.width > info.width - x || y > info.height || source.height > info.height - y) {
        return std::unexpected(ErrorKind::of(ErrorKind::Kind::ImageUpdateOutOfBounds));
    }
    if (source.format != info.format) {
        return std::unexpected(ErrorKind::of(ErrorKind::Kind::ImageUpdateWithDifferentFormat));
    }
    return source.check();
}

}  // namespace vellum::renderer
