#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/renderer.hpp"

// Developer support: PNG files of any colour type for tests and seed corpora,
// and pictures of what the art draws, written under the build folder (tests)
// or into the folder a picture program is given.
namespace zorv_pixel_dev {

// One PNG image as libpng writes it. `samples` holds the raw samples of each
// row as the colour type and bit depth lay them out, rows one after another
// (16-bit samples big-endian, sub-byte samples packed from the high bit).
struct PngImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bit_depth = 8;
  int colour_type = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  bool interlaced = false;
  std::vector<std::uint8_t> samples;
  std::vector<std::uint8_t> palette;  // RGB triples
  std::vector<std::uint8_t> trns;     // palette alphas
  // For grey or RGB images: the transparent colour's samples (1 or 3).
  std::vector<std::uint16_t> trns_colour;
};

std::vector<std::uint8_t> png_bytes(const PngImage& image);
// An 8-bit RGBA PNG of the pixels.
std::vector<std::uint8_t> rgba_png(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba);
bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// The folder of pictures under the build folder, created on demand.
std::filesystem::path pictures_dir();
// Writes the canvas as <folder>/<name>.png, making the folders on the way;
// the path written, or an empty path when it could not be written.
std::filesystem::path save_canvas(const std::filesystem::path& folder, const std::string& name,
                                  const zorv_pixel::renderer::Canvas& canvas);
// The same under pictures_dir().
std::filesystem::path save_canvas(const std::string& name, const zorv_pixel::renderer::Canvas& canvas);

// The folder a picture program writes into. Each picture written is named on
// standard output, followed by `note`; one that cannot be written is named on
// standard error and fails the run.
struct PictureFolder {
  std::filesystem::path folder;
  bool failed = false;

  void save(const std::string& name, const zorv_pixel::renderer::Canvas& canvas, const std::string& note = "");
};
// A sprite magnified `zoom` times on a checkerboard, so transparency shows.
std::filesystem::path save_sprite(const std::string& name, const zorv_pixel::art::raster::Sprite& sprite,
                                  std::uint32_t zoom);

}  // namespace zorv_pixel_dev
