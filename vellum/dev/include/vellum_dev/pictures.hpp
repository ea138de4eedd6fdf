#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "vellum/gl_canvas.hpp"
#include "vellum/image.hpp"

namespace vellum_dev {

// A picture the canvas draws for people and for comparisons: the test scene,
// the text sheet, and a crop of the busy shapes frame.
struct Picture {
    std::string_view name;
    std::uint32_t width;
    std::uint32_t height;
    // Records the picture into a canvas of width × height (not flushed).
    std::expected<void, std::string> (*record)(vellum::GlCanvas& canvas);
};

std::span<const Picture> pictures();

// The RGBA8 pixels of a PNG file (top row first), whatever its colour type.
std::expected<vellum::image::Rgba8Image, std::string> read_png(const std::string& path);

// How far two pictures of one size lie apart: the pixels with any channel
// more than `tolerance` apart, the first of them (row by row) and the
// largest channel difference.
struct Difference {
    std::size_t pixels = 0;
    std::size_t first_x = 0;
    std::size_t first_y = 0;
    int largest = 0;
};
Difference compare(const vellum::image::Rgba8Image& a, const vellum::image::Rgba8Image& b, int tolerance);

}  // namespace vellum_dev
