/*
 * Tests Layer, an RGBA buffer with four bytes per pixel plus a flag that records whether something
 * visible was drawn. Its straight-alpha blending is checked, and its rectangles are compared with
 * the renderer's Canvas.
 */
#include "zorv_pixel/surface.hpp"

#include <gtest/gtest.h>

#include "zorv_pixel/renderer.hpp"

namespace {

using zorv_pixel::color::Rgba;
using zorv_pixel::surface::Layer;

// The layer is 4x3, giving 48 bytes. A fully transparent put is stored as given but leaves touched
// false. The off-layer draws change no byte.
TEST(Layer, TouchedOnlyByVisibleColours) {
  Layer layer(4, 3);
  EXPECT_FALSE(layer.touched());
  EXPECT_EQ(layer.bytes().size(), 48u);

  layer.put(1, 1, Rgba{9, 9, 9, 0});
  EXPECT_FALSE(layer.touched());
  EXPECT_EQ(layer.at(1, 1), (Rgba{9, 9, 9, 0}));

  Layer outside(4, 3);
  outside.blend(4, 0, Rgba{255, 0, 0, 255});
  EXPECT_FALSE(outside.touched());
  outside.put(-1, 0, Rgba{255, 0, 0, 255});
  EXPECT_TRUE(outside.touched());
  for (const std::uint8_t b : outside.bytes()) EXPECT_EQ(b, 0);
}

// The over rule uses out alpha = a_over + a_under*(1 - a_over). For 128 over 128 the under part is
// 128*127/255 = 63.75, so out alpha is 191.75, rounded to 192. Red is then 255*128/191.75, giving
// 170, and blue is 255*63.75/191.75, giving 85.
TEST(Layer, BlendsStraightAlphaOver) {
  struct Case {
    Rgba under;
    Rgba over;
    Rgba result;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {255, 0, 0, 128}, {255, 0, 0, 128}},
      {{10, 200, 30, 77}, {0, 0, 255, 255}, {0, 0, 255, 255}},
      {{0, 0, 0, 0}, {40, 50, 60, 0}, {0, 0, 0, 0}},
      {{10, 20, 30, 255}, {40, 50, 60, 0}, {10, 20, 30, 255}},
      // Half red over opaque blue: an even mix, still opaque.
      {{0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},
      // Half over half: out alpha 0.75, the new colour weighted 2:1.
      {{0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},
  };
  for (const Case& c : cases) {
    Layer layer(1, 1);
    layer.put(0, 0, c.under);
    layer.blend(0, 0, c.over);
    EXPECT_EQ(layer.at(0, 0), c.result) << int(c.over.a) << " over " << int(c.under.a);
  }
}

// The rectangles run off the left and bottom edges and must clip to the same pixels the Canvas
// draws.
TEST(Layer, RectanglesMatchTheCanvasForOpaqueColours) {
  Layer layer(6, 5);
  zorv_pixel::renderer::Canvas canvas(6, 5);
  const Rgba c{200, 100, 50, 255};
  layer.fill_rect(-2, 1, 5, 9, c);
  canvas.fill_rect(-2, 1, 5, 9, c);
  layer.outline_rect(2, 0, 4, 3, c);
  canvas.outline_rect(2, 0, 4, 3, c);
  for (std::int32_t y = 0; y < 5; ++y) {
    for (std::int32_t x = 0; x < 6; ++x) EXPECT_EQ(layer.at(x, y), canvas.at(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(layer.touched());
}

}  // namespace
