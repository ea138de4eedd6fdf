/*
 * Lists the pictures the tools can draw, reads PNG files back as RGBA pixels and measures how far
 * two pictures differ. Each Picture pairs a name and size with a recorder of one shared signature;
 * the scene and shapes entries wrap their drawing code to fit it.
 */
#include "vellum_dev/pictures.hpp"

#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "scalars/file.hpp"
#include "vellum_dev/scene.hpp"
#include "vellum_dev/shapes.hpp"
#include "vellum_dev/text_sheet.hpp"

namespace vellum_dev {
namespace {

// A 320 × 240 window onto the top-left of the busy frame: translucent fills,
// self-crossing stars, strokes with every cap and join crossing each other.
constexpr std::uint32_t SHAPES_CROP_WIDTH = 320;
constexpr std::uint32_t SHAPES_CROP_HEIGHT = 240;

// Only the drawing matters here: the probes are dropped and a recording error passes through.
std::expected<void, std::string> record_scene_picture(vellum::GlCanvas& canvas) {
    auto probes = record_scene(canvas);
    if (!probes) return std::unexpected(probes.error());
    return {};
}

std::expected<void, std::string> record_shapes_crop(vellum::GlCanvas& canvas) {
    canvas.clear_rect(0, 0, SHAPES_CROP_WIDTH, SHAPES_CROP_HEIGHT, vellum::color::Color::white());
    vellum::path::Path scratch;
    // All 2000 shapes of the 1280 × 720 frame are recorded; those reaching into the 320 × 240
    // canvas are the ones that show.
    draw_shapes(canvas, make_shapes(2000), scratch);
    return {};
}

constexpr std::array<Picture, 3> PICTURES{{
    {"scene", SCENE_WIDTH, SCENE_HEIGHT, record_scene_picture},
    {"text", TEXT_SHEET_WIDTH, TEXT_SHEET_HEIGHT, record_text_sheet},
    {"shapes", SHAPES_CROP_WIDTH, SHAPES_CROP_HEIGHT, record_shapes_crop},
}};

}  // namespace

std::span<const Picture> pictures() { return PICTURES; }

std::expected<vellum::image::Rgba8Image, std::string> read_png(const std::string& path) {
    // A picture of the largest canvas is some tens of megabytes.
    const auto bytes = scalars::file::read(path, scalars::file::Limit{256});
    if (!bytes) return std::unexpected("cannot read " + bytes.error().message());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes->data(), bytes->size()) == 0) {
        return std::unexpected("cannot read " + path + ": " + image.message);
    }
    // Set after the header is read so libpng converts any colour type and depth to 8-bit RGBA;
    // PNG_IMAGE_SIZE below depends on it, giving width × height × 4 bytes.
    image.format = PNG_FORMAT_RGBA;
    vellum::image::Rgba8Image out;
    out.width = image.width;
    out.height = image.height;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first.
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::unexpected("cannot read " + path + ": " + image.message);
    }
    return out;
}

Difference compare(const vellum::image::Rgba8Image& a, const vellum::image::Rgba8Image& b, int tolerance) {
    Difference d;
    // Pictures of different sizes count as wholly different: 320 × 240 against 640 × 400 gives
    // 256000 pixels and largest 255.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
        d.pixels = std::max(a.width * a.height, b.width * b.height);
        d.largest = 255;
        return d;
    }
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        // Only the first pixel over tolerance sets the position: pixel index i / 4 = 321 in a
        // width of 320 gives x 1, y 1. largest covers every pixel and all four channels, alpha
        // included, even within tolerance.
        if (worst > tolerance && d.pixels++ == 0) {
            d.first_x = i / 4 % a.width;
            d.first_y = i / 4 / a.width;
        }
        d.largest = std::max(d.largest, worst);
    }
    return d;
}

}  // namespace vellum_dev
