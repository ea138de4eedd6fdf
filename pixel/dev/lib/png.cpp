/*
 * Encodes a PngImage to PNG bytes in memory with libpng and writes images and canvases to files.
 * png_bytes creates the libpng structures, sends the output to a vector through a write callback,
 * points row pointers into a copy of the samples, and runs the libpng calls inside write(), where
 * setjmp catches libpng errors. An encoding failure stops the program; a file that cannot be
 * written is reported as false or an empty path. rgba_png, save_canvas, PictureFolder::save and
 * save_sprite each build on the one below.
 */
#include "zorv_pixel_dev/png.hpp"

#include <png.h>

#include <csetjmp>
#include <iostream>

#include "scalars/file.hpp"
#include "scalars/stop.hpp"

namespace zorv_pixel_dev {

namespace {

// libpng's write callback: the I/O pointer is the output vector registered by png_set_write_fn, so
// each chunk is appended in order.
void append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// A no-op, since output only goes to memory.
void no_flush(png_structp) {}

bool write(png_structp png, png_infop info, const PngImage& image, std::vector<png_bytep>& rows) {
  // A libpng error jumps back here, and write returns false instead of continuing.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, image.width, image.height, image.bit_depth, image.colour_type,
               image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Only whole RGB triples are used: 7 palette bytes give 2 colours, and the last byte is ignored.
  for (std::size_t i = 0; i + 2 < image.palette.size(); i += 3) {
    palette.push_back(png_color{image.palette[i], image.palette[i + 1], image.palette[i + 2]});
  }
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // Palette alphas take precedence; the transparent colour is used only when trns is empty. One
  // sample means grey, otherwise the first three are red, green and blue.
  if (!image.trns.empty()) {
    png_set_tRNS(png, info, image.trns.data(), static_cast<int>(image.trns.size()), nullptr);
  } else if (!image.trns_colour.empty()) {
    png_color_16 c{};
    if (image.trns_colour.size() == 1) {
      c.gray = image.trns_colour[0];
    } else {
      c.red = image.trns_colour[0];
      c.green = image.trns_colour[1];
      c.blue = image.trns_colour[2];
    }
    png_set_tRNS(png, info, nullptr, 0, &c);
  }
  png_write_info(png, info);
  // Turned on after the header, so png_write_image writes all seven Adam7 passes from the same
  // rows.
  if (image.interlaced) png_set_interlace_handling(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> png_bytes(const PngImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> out;
  png_set_write_fn(png, &out, append, no_flush);
  // Row length comes from the sample count: a 4x3 RGBA image has 48 bytes, so each row is 16. A
  // height of 0 gives 0, which avoids dividing by zero.
  const std::size_t row_bytes = image.height == 0 ? 0 : image.samples.size() / image.height;
  std::vector<png_bytep> rows(image.height);
  // The samples are copied because libpng takes non-const row pointers.
  std::vector<std::uint8_t> samples = image.samples;
  for (std::uint32_t y = 0; y < image.height; ++y) rows[y] = samples.data() + y * row_bytes;
  const bool ok = write(png, info, image, rows);
  png_destroy_write_struct(&png, &info);
  if (!ok) scalars::stop("test PNG could not be written");
  return out;
}

std::vector<std::uint8_t> rgba_png(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba) {
  PngImage image;
  image.width = width;
  image.height = height;
  // Uses the PngImage defaults of 8 bits, colour type 6 and no interlacing, so rgba must hold
  // width x height x 4 bytes.
  image.samples = rgba;
  return png_bytes(image);
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  // A folder-creation error is ignored here and shows up as a failed replace.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return scalars::file::replace(path, data, scalars::file::Durability::Written).has_value();
}

std::filesystem::path pictures_dir() {
  // The folder named by ZORV_PIXEL_PICTURES_DIR is created each call; an error from creating it is
  // ignored.
  std::filesystem::path dir(ZORV_PIXEL_PICTURES_DIR);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::filesystem::path save_canvas(const std::filesystem::path& folder, const std::string& name,
                                  const zorv_pixel::renderer::Canvas& canvas) {
  const auto path = folder / (name + ".png");
  const auto bytes = canvas.bytes();
  const bool written =
      write_file(path, rgba_png(static_cast<std::uint32_t>(canvas.width()), static_cast<std::uint32_t>(canvas.height()),
                                std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
  // An empty path is how callers, PictureFolder::save among them, learn the write failed.
  return written ? path : std::filesystem::path();
}

std::filesystem::path save_canvas(const std::string& name, const zorv_pixel::renderer::Canvas& canvas) {
  return save_canvas(pictures_dir(), name, canvas);
}

void PictureFolder::save(const std::string& name, const zorv_pixel::renderer::Canvas& canvas, const std::string& note) {
  const auto path = save_canvas(folder, name, canvas);
  if (path.empty()) {
    // Sets `failed` but returns normally, so later pictures are still written.
    std::cerr << "error: cannot write " << (folder / (name + ".png")).string() << '\n';
    failed = true;
    return;
  }
  std::cout << path.string() << note << '\n';
}

std::filesystem::path save_sprite(const std::string& name, const zorv_pixel::art::raster::Sprite& sprite,
                                  std::uint32_t zoom) {
  zorv_pixel::renderer::Canvas canvas(sprite.width() * zoom, sprite.height() * zoom);
  for (std::size_t y = 0; y < canvas.height(); ++y) {
    for (std::size_t x = 0; x < canvas.width(); ++x) {
      // 4-pixel squares alternate between the two greys, so transparent parts of the sprite show
      // the pattern.
      const bool light = ((x / 4) + (y / 4)) % 2 == 0;
      canvas.put(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                 light ? zorv_pixel::color::rgb(200, 200, 208) : zorv_pixel::color::rgb(150, 150, 160));
    }
  }
  // Placing the anchor at anchor x zoom puts the sprite's top-left corner at the canvas origin, so
  // the whole magnified sprite fits the canvas.
  zorv_pixel::art::raster::blit(canvas, sprite,
                                {static_cast<float>(sprite.anchor().x * static_cast<std::int32_t>(zoom)),
                                 static_cast<float>(sprite.anchor().y * static_cast<std::int32_t>(zoom))},
                                static_cast<float>(zoom), false);
  return save_canvas(name, canvas);
}

}  // namespace zorv_pixel_dev
