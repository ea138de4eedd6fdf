#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <variant>

#include "zorv_core/roster.hpp"
#include "zorv_pixel/art/palette.hpp"
#include "zorv_pixel/art/pose.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/renderer.hpp"

// The fighters of the pixel style, one image per pose and animation frame:
// a component of the kind's sprite sheet when sheet art serves, otherwise a
// small puppet of capsules, ellipses and polygons painted in code, posed by
// the kind's stance, outlined in ink, lit on its upper edges, cropped and
// cached.
namespace zorv_pixel::art::fighter {

using palette::Palette;
using pose::Pose;
using raster::FPoint;
using raster::IPoint;
using raster::SharedSprite;
using raster::Sprite;
using renderer::Canvas;
using zorv_core::roster::CharacterKind;

// Where a fighter image comes from: a painted frame, or a component of the
// kind's sprite sheet.
struct Drawn {
  bool super = false;
  Pose pose;
  std::uint32_t frame = 0;
  friend constexpr bool operator==(const Drawn&, const Drawn&) = default;
};
struct SheetFrame {
  std::size_t index = 0;
  friend constexpr bool operator==(const SheetFrame&, const SheetFrame&) = default;
};
using ImageSource = std::variant<Drawn, SheetFrame>;

// Equal keys always mean equal pixels.
struct ImageKey {
  ImageSource source;
  std::uint8_t kind = 0;  // CharacterKind::tile
  friend constexpr bool operator==(const ImageKey&, const ImageKey&) = default;
};

std::size_t hash_of(const ImageSource& source);

// A fighter's image and how to place it: the anchor goes on the drawing
// position; `pivot` (sprite pixels from the anchor) is the point turned
// about; `scale` is world units per sprite pixel.
struct FighterImage {
  ImageKey key;
  SharedSprite sprite;
  FPoint pivot;
  float scale = 0.0f;
  bool flip = false;
};

// The image of a kind in a pose at an animation tick; `super` while the
// emerald super timer runs, `flip` when the fighter faces left. Sheet frames
// when sheet art serves the pose, painted frames otherwise; each cached per
// key for the life of the thread.
FighterImage fighter_image(CharacterKind kind, const Pose& pose, bool super, std::uint64_t tick, bool flip);

// Paints one code-drawn frame (not cached), cropped; grounded poses stand on
// the bottom edge, the others keep the anchor on the point between the feet.
// The frame is taken modulo the pose's frame count.
Sprite fighter_sprite(CharacterKind kind, const Pose& pose, std::uint32_t frame, bool super);

// The square canvas a kind's figure is painted on: 3.6 H pixels a side, the
// feet at (side / 2, 2.3 H).
struct FigureCanvas {
  std::size_t side = 0;
  IPoint anchor;
};
FigureCanvas figure_canvas(CharacterKind kind);
// The figure painted, outlined and lit on its whole canvas, before cropping.
Sprite paint_figure(CharacterKind kind, const Pose& pose, std::uint32_t frame, bool super);

// The image blitted with its anchor at the position, at scale x image scale.
void draw_fighter(Canvas& canvas, CharacterKind kind, const Pose& pose, bool super, std::uint64_t tick, bool flip,
                  IPoint position, float scale);
void fighter(Canvas& canvas, CharacterKind kind, const Pose& pose, bool super, std::uint64_t tick, bool flip,
             FPoint position, float scale);
// The same turned by `angle` about the image's pivot, which lands on the position.
void fighter_turned(Canvas& canvas, CharacterKind kind, const Pose& pose, bool super, std::uint64_t tick, bool flip,
                    FPoint position, float scale, float angle);

// Empties this thread's image cache (for tools that switch sheet art).
void clear_image_cache();

// Paints the figure's shapes through the body transform: the whole figure
// turned by `turn` about its pivot, then squashed vertically by `squash`
// (and stretched horizontally by its reciprocal square root).
class Painter {
 public:
  Painter(Sprite& sprite, const Palette& palette, FPoint pivot, float turn, float squash);

  const Palette& palette() const { return palette_; }
  FPoint transform(FPoint p) const;

  // Unless `plain`, the shape grown by 1 in ink first, then the shape.
  void polygon(std::span<const FPoint> points, palette::Rgba colour, bool plain);
  void ellipse(FPoint centre, FPoint radii, float angle, palette::Rgba colour, bool plain);
  void capsule(FPoint a, FPoint b, float radius, palette::Rgba colour, bool plain);
  void circle(FPoint centre, float radius, palette::Rgba colour, bool plain) { capsule(centre, centre, radius, colour, plain); }

 private:
  void paint(const raster::Shape& shape, palette::Rgba colour, bool plain);

  Sprite& sprite_;
  Palette palette_;
  FPoint pivot_;
  float cos_ = 1.0f;
  float sin_ = 0.0f;
  float turn_ = 0.0f;
  float squash_ = 1.0f;
  float stretch_ = 1.0f;  // 1 / sqrt(squash)
};

// The head's frame: unit points (u, v) map to centre + size x (u, v) turned
// by the head angle.
struct Head {
  FPoint centre;
  float size = 0.0f;
  float angle = 0.0f;

  FPoint point(float u, float v) const;
};

}  // namespace zorv_pixel::art::fighter

template <>
struct std::hash<zorv_pixel::art::fighter::ImageKey> {
  std::size_t operator()(const zorv_pixel::art::fighter::ImageKey& k) const noexcept {
    return zorv_pixel::art::fighter::hash_of(k.source) * 31u + k.kind;
  }
};
