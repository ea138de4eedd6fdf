#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/projection.hpp"
#include "zorv_pixel/renderer.hpp"

// The pixel operations every menu page, overlay and widget paints with:
// rectangles, chamfered rectangles, checkerboard dithers, ellipses, banded
// gradients, an outlined pixel star, and the colour and timing helpers of
// the menus' animations. Every write is clipped to the canvas pixel by
// pixel; nothing allocates.
//
// Colours take one of two paths: an opaque colour (alpha 255) is written as
// it is; a translucent one blends, moving each of R, G and B of the pixel
// toward the colour by alpha / 255 (rounded, halves away from zero) and
// making the pixel opaque. A colour of alpha 0 draws nothing.
namespace zorv_pixel::menu::paint {

using color::Rgba;
using projection::Rect;
using renderer::Canvas;

// A point of the menu frame, x rightward and y downward.
using Point = art::raster::IPoint;

// Blends (or, when opaque, writes) the colour over the rectangle.
void blend_rect(Canvas& canvas, Rect rect, Rgba colour);
// Writes an opaque colour over the rectangle; a translucent one blends.
void fill(Canvas& canvas, Rect rect, Rgba colour);
// The rectangle without its four corner pixels.
void chamfer(Canvas& canvas, Rect rect, Rgba colour);
// The pixels of the rectangle whose x + y + phase is even, in canvas
// coordinates: dithers whose phases differ by one fill each other's holes.
void dither(Canvas& canvas, Rect rect, Rgba colour, std::int32_t phase);
// The filled axis-aligned ellipse: the pixels (cx + dx, cy + dy) with
// rx^2 dy^2 + ry^2 dx^2 <= rx^2 ry^2. A zero radius gives a line (or one
// pixel); a negative one nothing.
void ellipse(Canvas& canvas, Point centre, std::pair<std::int32_t, std::int32_t> radii, Rgba colour);
void disc(Canvas& canvas, Point centre, std::int32_t radius, Rgba colour);
// A vertical gradient in `steps` flat bands (fewer than 2 steps: one band
// of the middle colour); the first 22 % of every band after the first is a
// checkerboard of the band and the one above, so the seams do not show as
// hard lines. The computed bytes, alpha included, are stored without
// blending.
void gradient(Canvas& canvas, Rect rect, Rgba top, Rgba bottom, std::int32_t steps);

// One palette entry of an outlined bitmap.
struct Ink {
  char symbol = '#';
  Rgba colour;
};
// A bitmap given as rows of characters (each byte a cell), drawn through the
// palette with its top-left cell at `at`: every cell whose character is in
// the palette is ink; every other cell, inside or one cell around the
// bitmap, that touches ink on its right, below, left or above turns opaque
// black first.
void sprite_outlined(Canvas& canvas, std::span<const std::string_view> rows, std::span<const Ink> palette,
                     Point at);
// A 7 x 7 pixel star centred on the point, with its black outline 9 x 9.
void star(Canvas& canvas, Point centre, Rgba colour);

// a + (b - a) t over all four channels, t clamped to 0..1 (NaN as 0).
Rgba mix(Rgba a, Rgba b, float t);
// Toward opaque white by t: all four channels move toward 255.
Rgba lighten(Rgba colour, float t);
// R, G and B toward 0 and the alpha toward 255 by t.
Rgba darken(Rgba colour, float t);

// Smoothstep: x clamped to 0..1, then x^2 (3 - 2x).
float ease(float x);
// The progress of the value through [low, high], clamped to 0..1.
float window(float value, float low, float high);

}  // namespace zorv_pixel::menu::paint
