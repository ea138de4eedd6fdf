#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

// PNG sprite sheets decoded to RGBA, and the cutting of a sheet into frames:
// the bounding boxes of its separate opaque regions, in reading order.
namespace zorv_pixel::sprite {

struct SpriteError {
  enum class Kind : std::uint8_t { Io, Decode, BufferSize, NoFrames, Encode };
  Kind kind = Kind::Io;
  // The wrapped error's own text (Io, Decode, Encode).
  std::string detail;
  // BufferSize: the length the pixels should have and the one they have.
  std::size_t expected = 0;
  std::size_t actual = 0;

  static SpriteError io(std::string text) { return {Kind::Io, std::move(text), 0, 0}; }
  static SpriteError decode(std::string text) { return {Kind::Decode, std::move(text), 0, 0}; }
  static SpriteError encode(std::string text) { return {Kind::Encode, std::move(text), 0, 0}; }
  static SpriteError buffer_size(std::size_t expected, std::size_t actual) {
    return {Kind::BufferSize, {}, expected, actual};
  }
  static SpriteError no_frames() { return {Kind::NoFrames, {}, 0, 0}; }

  std::string message() const;
  // The wrapped error's text for Io, Decode and Encode; none otherwise.
  std::optional<std::string> source() const;
  friend bool operator==(const SpriteError&, const SpriteError&) = default;
};

// The bounding box of one opaque region of a sheet and its pixel count.
struct Frame {
  std::size_t x = 0;
  std::size_t y = 0;
  std::size_t width = 0;
  std::size_t height = 0;
  std::size_t opaque = 0;  // pixels of the region, not the box's area

  friend bool operator==(const Frame&, const Frame&) = default;
};

// An RGBA image of width x height pixels, four bytes each.
class SpriteSheet {
 public:
  SpriteSheet() = default;

  // Opens and decodes a PNG file.
  static std::expected<SpriteSheet, SpriteError> load(const std::filesystem::path& path);
  // Decodes a PNG from a byte stream.
  static std::expected<SpriteSheet, SpriteError> decode(std::istream& reader);
  static std::expected<SpriteSheet, SpriteError> from_png_bytes(std::span<const std::uint8_t> bytes);
  // The pixels as given when they are exactly width x height x 4 bytes.
  static std::expected<SpriteSheet, SpriteError> from_rgba(std::size_t width, std::size_t height,
                                                           std::vector<std::uint8_t> pixels);

  std::size_t width() const { return width_; }
  std::size_t height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // The frames of regions of at least min_pixels pixels, 8-connected.
  std::vector<Frame> slice(std::size_t min_pixels) const { return slice_joined(min_pixels, 1); }
  // The same with pixels up to `gap` apart (0 counts as 1) joined.
  std::vector<Frame> slice_joined(std::size_t min_pixels, std::size_t gap) const;

  friend bool operator==(const SpriteSheet&, const SpriteSheet&) = default;

 private:
  SpriteSheet(std::size_t width, std::size_t height, std::vector<std::uint8_t> pixels)
      : pixels_(std::move(pixels)), width_(width), height_(height) {}

  std::vector<std::uint8_t> pixels_;
  std::size_t width_ = 0;
  std::size_t height_ = 0;
};

// Writes RGBA pixels as an 8-bit RGBA PNG; the Encode error on failure.
std::expected<std::vector<std::uint8_t>, SpriteError> encode_png(std::size_t width, std::size_t height,
                                                                 std::span<const std::uint8_t> rgba);

}  // namespace zorv_pixel::sprite
