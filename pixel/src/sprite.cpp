/*
 * Decodes PNG data from a file, a stream or a byte span into RGBA sprite sheets, encodes RGBA
 * pixels back into PNG bytes, and finds the sprites in a sheet. Decoding and encoding both go
 * through libpng, whose errors longjmp back into a small function that sets the jump point, so
 * only plain buffers owned by the caller live across the jump. Every decoded colour type is
 * widened to four bytes per pixel, and from_rgba then checks the buffer's size. slice_joined
 * groups opaque pixels that lie within a gap of each other into frames and returns them in reading
 * order.
 */
#include "zorv_pixel/sprite.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "scalars/file.hpp"
#include "scalars/math.hpp"

namespace zorv_pixel::sprite {

namespace {

// The most bytes the decoder may need for one image.
constexpr std::size_t DECODE_LIMIT = 64u * 1024u * 1024u;
// A sheet's file is smaller than the pixels it decodes to.
constexpr scalars::file::Limit SHEET_FILE_LIMIT{64};

// Where libpng's error handler leaves its text before it jumps back.
struct ErrorSlot {
  // Zeroed, and copies never write the last byte, so the text is always terminated.
  char text[256] = {};
};

void on_error(png_structp png, png_const_charp message) {
  auto* slot = static_cast<ErrorSlot*>(png_get_error_ptr(png));
  if (slot != nullptr) {
    // Copies at most 255 characters, cutting off longer messages.
    std::strncpy(slot->text, message != nullptr ? message : "unknown error", sizeof slot->text - 1);
  }
  // Does not return: control goes back to the setjmp in run_decoder or run_encoder.
  png_longjmp(png, 1);
}

// Warnings are dropped.
void on_warning(png_structp, png_const_charp) {}

void read_stream(png_structp png, png_bytep out, png_size_t length) {
  auto* in = static_cast<std::istream*>(png_get_io_ptr(png));
  in->read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(length));
  // A short read becomes a decoder error, which jumps back like any other.
  if (static_cast<png_size_t>(in->gcount()) != length) png_error(png, "unexpected end of data");
}

// What one decode found: the decoder's output buffer and its layout.
struct Decoded {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t line = 0;
  int colour_type = 0;
};

// Sets the transformations, reads the header and the first image into
// `buffer`. Everything libpng may jump out of happens here; the only objects
// live across the jump are the caller's, so no destructor is skipped.
// Returns false with the decoder's text in `slot` on failure.
bool run_decoder(png_structp png, png_infop info, std::vector<std::uint8_t>& buffer,
                 std::vector<png_bytep>& rows, Decoded& out, ErrorSlot& slot) {
  // setjmp returns nonzero when on_error jumps back, and the caller then finds the text in slot.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_chunk_malloc_max(png, DECODE_LIMIT);
  png_read_info(png, info);
  // With expand and strip_16, every channel has 8 bits and palette images become RGB or RGBA, so
  // decode_stream only has to handle RGBA, RGB, grey with alpha, and grey.
  png_set_expand(png);
  png_set_strip_16(png);
  // With interlace handling on, png_read_image delivers interlaced images as whole rows.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  out.line = png_get_rowbytes(png, info);
  out.colour_type = png_get_color_type(png, info);
  // Dividing instead of multiplying keeps line * height from overflowing; for example, 1024 rows
  // of 65537 bytes fail because the limit divided by 1024 is 65536.
  if (out.height != 0 && out.line > DECODE_LIMIT / out.height) {
    std::strncpy(slot.text, "image needs more than the decoder's limit of 67108864 bytes",
                 sizeof slot.text - 1);
    return false;
  }
  // Allocation failures are not libpng's to report: they end the program as
  // any other failed allocation does, outside the jump's reach.
  buffer.assign(out.line * out.height, 0);
  rows.resize(out.height);
  // Each row pointer points into the single buffer, one line apart.
  for (std::uint32_t y = 0; y < out.height; ++y) rows[y] = buffer.data() + static_cast<std::size_t>(y) * out.line;
  png_read_image(png, rows.data());
  return true;
}

std::expected<SpriteSheet, SpriteError> decode_stream(std::istream& in) {
  ErrorSlot slot;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &slot, on_error, on_warning);
  if (png == nullptr) return std::unexpected(SpriteError::decode("cannot set up the PNG decoder"));
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::unexpected(SpriteError::decode("cannot set up the PNG decoder"));
  }
  png_set_read_fn(png, &in, read_stream);
  std::vector<std::uint8_t> buffer;
  std::vector<png_bytep> rows;
  Decoded decoded;
  const bool ok = run_decoder(png, info, buffer, rows, decoded, slot);
  // The structs are destroyed on both paths, once nothing can jump any more.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return std::unexpected(SpriteError::decode(slot.text));

  // line already counts the bytes of each pixel for the decoded type; for example, an RGB row 10
  // pixels wide has a line of 30.
  const std::size_t meaningful = decoded.line * decoded.height;
  std::vector<std::uint8_t> rgba;
  switch (decoded.colour_type) {
    case PNG_COLOR_TYPE_RGBA:
      buffer.resize(meaningful);
      rgba = std::move(buffer);
      break;
    case PNG_COLOR_TYPE_RGB:
      // RGB gets an opaque alpha; for example, 6 bytes for two pixels become 8.
      rgba.reserve(meaningful / 3 * 4);
      for (std::size_t i = 0; i + 3 <= meaningful; i += 3) {
        rgba.insert(rgba.end(), {buffer[i], buffer[i + 1], buffer[i + 2], 255});
      }
      break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      rgba.reserve(meaningful / 2 * 4);
      for (std::size_t i = 0; i + 2 <= meaningful; i += 2) {
        // Grey with alpha copies the grey into all three colour channels and keeps its alpha.
        rgba.insert(rgba.end(), {buffer[i], buffer[i], buffer[i], buffer[i + 1]});
      }
      break;
    default:
      rgba.reserve(meaningful * 4);
      // Any other type is treated as one grey byte per pixel, fully opaque.
      for (std::size_t i = 0; i < meaningful; ++i) rgba.insert(rgba.end(), {buffer[i], buffer[i], buffer[i], 255});
      break;
  }
  // from_rgba rejects the buffer unless its size is width * height * 4.
  return SpriteSheet::from_rgba(decoded.width, decoded.height, std::move(rgba));
}

struct WriteSink {
  std::vector<std::uint8_t>* out;
};

void write_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<WriteSink*>(png_get_io_ptr(png));
  sink->out->insert(sink->out->end(), data, data + length);
}

void flush_nothing(png_structp) {}

bool run_encoder(png_structp png, png_infop info, std::uint32_t width, std::uint32_t height,
                 std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string SpriteError::message() const {
  switch (kind) {
    case Kind::Io: return "cannot read sprite sheet: " + detail;
    case Kind::Decode: return "cannot decode sprite sheet: " + detail;
    case Kind::BufferSize:
      return "pixel buffer has " + std::to_string(actual) + " bytes, expected " + std::to_string(expected);
    case Kind::NoFrames: return "sprite sheet contains no sprites";
    case Kind::Encode: return "cannot encode png: " + detail;
  }
  return {};
}

std::optional<std::string> SpriteError::source() const {
  // Only the kinds built from a detail text report it as their source.
  if (kind == Kind::Io || kind == Kind::Decode || kind == Kind::Encode) return detail;
  return std::nullopt;
}

std::expected<SpriteSheet, SpriteError> SpriteSheet::load(const std::filesystem::path& path) {
  // The file is read whole within SHEET_FILE_LIMIT, and a read failure becomes an Io error
  // carrying its reason.
  auto bytes = scalars::file::read(path, SHEET_FILE_LIMIT);
  if (!bytes) return std::unexpected(SpriteError::io(bytes.error().reason()));
  std::istringstream in(std::move(*bytes), std::ios::binary);
  return decode_stream(in);
}

std::expected<SpriteSheet, SpriteError> SpriteSheet::decode(std::istream& reader) { return decode_stream(reader); }

std::expected<SpriteSheet, SpriteError> SpriteSheet::from_png_bytes(std::span<const std::uint8_t> bytes) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), std::ios::binary);
  return decode_stream(in);
}

std::expected<SpriteSheet, SpriteError> SpriteSheet::from_rgba(std::size_t width, std::size_t height,
                                                               std::vector<std::uint8_t> pixels) {
  std::size_t expected = 0;
  // When width * height * 4 would overflow, expected saturates to the largest size_t instead of
  // wrapping, so a small buffer cannot match a wrapped product.
  if (width != 0 && height > std::numeric_limits<std::size_t>::max() / 4 / width) {
    expected = std::numeric_limits<std::size_t>::max();
  } else {
    expected = width * height * 4;
  }
  if (pixels.size() != expected) return std::unexpected(SpriteError::buffer_size(expected, pixels.size()));
  return SpriteSheet(width, height, std::move(pixels));
}

namespace {

// Puts frames found in raster order of their first pixel into reading order:
// rows of frames whose centres lie within 12 of the row's first centre, each
// row from left to right.
void sort_reading_order(std::vector<Frame>& frames) {
  // Centres round down: a frame at y 10 with height 5 has its centre at 12.
  const auto centre = [](const Frame& f) { return f.y + f.height / 2; };
  std::stable_sort(frames.begin(), frames.end(), [&](const Frame& a, const Frame& b) {
    // Sorting by centre first and then by x lets rows be cut from runs of nearby centres.
    if (centre(a) != centre(b)) return centre(a) < centre(b);
    return a.x < b.x;
  });
  std::vector<Frame> ordered;
  ordered.reserve(frames.size());
  std::size_t start = 0;
  while (start < frames.size()) {
    const std::size_t reference = centre(frames[start]);
    std::size_t end = start + 1;
    while (end < frames.size() && centre(frames[end]) - reference < 13) ++end;
    std::stable_sort(frames.begin() + static_cast<std::ptrdiff_t>(start), frames.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Frame& a, const Frame& b) { return a.x < b.x; });
    ordered.insert(ordered.end(), frames.begin() + static_cast<std::ptrdiff_t>(start),
                   frames.begin() + static_cast<std::ptrdiff_t>(end));
    start = end;
  }
  frames = std::move(ordered);
}

}  // namespace

std::vector<Frame> SpriteSheet::slice_joined(std::size_t min_pixels, std::size_t gap) const {
  std::vector<Frame> frames;
  if (width_ == 0 || height_ == 0) return frames;
  // A gap of 0 is taken as 1, which joins each pixel to its eight neighbours.
  const std::size_t g = gap == 0 ? 1 : gap;
  const auto opaque = [&](std::size_t x, std::size_t y) { return pixels_[(y * width_ + x) * 4 + 3] != 0; };
  // A pixel is marked when it is pushed, so each opaque pixel is pushed at most once and belongs
  // to exactly one component.
  std::vector<std::uint8_t> marked(width_ * height_, 0);
  std::vector<std::pair<std::size_t, std::size_t>> stack;
  for (std::size_t sy = 0; sy < height_; ++sy) {
    for (std::size_t sx = 0; sx < width_; ++sx) {
      if (!opaque(sx, sy) || marked[sy * width_ + sx] != 0) continue;
      marked[sy * width_ + sx] = 1;
      stack.emplace_back(sx, sy);
      std::size_t left = sx, right = sx, top = sy, bottom = sy, count = 0;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
        ++count;
        // The window is clipped to the sheet; its far edge saturates, so a
        // gap near the top of the range never wraps it shut.
        const std::size_t y0 = py >= g ? py - g : 0;
        const std::size_t y1 = std::min(height_ - 1, scalars::saturating_add(py, g));
        const std::size_t x0 = px >= g ? px - g : 0;
        const std::size_t x1 = std::min(width_ - 1, scalars::saturating_add(px, g));
        // Any opaque pixel within g columns and g rows joins the component: with g = 2, pixels at
        // x 0 and x 2 of one row form one frame 3 wide with a count of 2, while with g = 1 they
        // stay apart.
        for (std::size_t y = y0; y <= y1; ++y) {
          for (std::size_t x = x0; x <= x1; ++x) {
            if (opaque(x, y) && marked[y * width_ + x] == 0) {
              marked[y * width_ + x] = 1;
              stack.emplace_back(x, y);
            }
          }
        }
      }
      // Components below min_pixels are dropped, but their pixels stay marked, so they never seed
      // another frame.
      if (count >= min_pixels) {
        frames.push_back(Frame{left, top, right - left + 1, bottom - top + 1, count});
      }
    }
  }
  sort_reading_order(frames);
  return frames;
}

std::expected<std::vector<std::uint8_t>, SpriteError> encode_png(std::size_t width, std::size_t height,
                                                                 std::span<const std::uint8_t> rgba) {
  // The sides are checked against the range the message names before they are cast to 32 bits for
  // png_set_IHDR.
  if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) {
    return std::unexpected(SpriteError::encode("an image must be 1 to 2147483647 pixels across and down"));
  }
  // The division test runs first; once it passes, width * height * 4 is no larger than
  // rgba.size(), so the exact-size product cannot overflow.
  if (rgba.size() / 4 / width < height || rgba.size() != width * height * 4) {
    return std::unexpected(SpriteError::encode("the pixels do not fill the image"));
  }
  // No error slot is given, so on_error only jumps back, and the failure is reported with the
  // generic text below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
  if (png == nullptr) return std::unexpected(SpriteError::encode("cannot set up the PNG encoder"));
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return std::unexpected(SpriteError::encode("cannot set up the PNG encoder"));
  }
  std::vector<std::uint8_t> out;
  WriteSink sink{&out};
  // Bytes are appended to out as libpng produces them; a vector needs no flushing.
  png_set_write_fn(png, &sink, write_bytes, flush_nothing);
  std::vector<png_bytep> rows(height);
  // The rows point straight into the caller's pixels, so no copy is made.
  for (std::size_t y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(rgba.data() + y * width * 4);
  const bool ok = run_encoder(png, info, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), rows);
  png_destroy_write_struct(&png, &info);
  // The failure carries only this generic text, since no slot held libpng's message.
  if (!ok) return std::unexpected(SpriteError::encode("the encoder failed"));
  return out;
}

}  // namespace zorv_pixel::sprite
