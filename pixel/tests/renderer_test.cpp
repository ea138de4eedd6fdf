#include "zorv_pixel/renderer.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "zorv_pixel/surface.hpp"

namespace {

using zorv_pixel::color::Rgba;
using zorv_pixel::color::rgb;
using zorv_pixel::renderer::Canvas;
using zorv_pixel::renderer::FighterDraw;
using zorv_pixel::renderer::SpriteRenderer;
using zorv_pixel::sprite::Frame;
using zorv_pixel::sprite::SpriteSheet;
using zorv_pixel::state::FighterState;
using zorv_pixel::state::FrameMap;

// A surface that supplies only put and blend and takes the defaults.
struct PlainSurface : zorv_pixel::surface::SurfaceDefaults<PlainSurface> {
  Canvas canvas;
  void put(std::int32_t x, std::int32_t y, Rgba c) { canvas.put(x, y, c); }
  void blend(std::int32_t x, std::int32_t y, Rgba c) { canvas.blend(x, y, c); }
};
static_assert(zorv_pixel::surface::Surface<Canvas>);
static_assert(zorv_pixel::surface::Surface<PlainSurface>);

// The canvas as rows of characters: '.' for a zero pixel, '#' otherwise.
std::vector<std::string> picture(const Canvas& c) {
  std::vector<std::string> rows;
  for (std::size_t y = 0; y < c.height(); ++y) {
    std::string row;
    for (std::size_t x = 0; x < c.width(); ++x) {
      row += c.at(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) == Rgba{} ? '.' : '#';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(Canvas, StartsZeroedAndClipsEveryWrite) {
  Canvas c(3, 2);
  EXPECT_EQ(c.bytes().size(), 24u);
  EXPECT_EQ(c.opaque_count(), 0u);
  c.put(-1, 0, rgb(1, 2, 3));
  c.put(3, 0, rgb(1, 2, 3));
  c.put(0, 2, rgb(1, 2, 3));
  c.fill_rect(0, 0, 0, 5, rgb(1, 1, 1));
  c.fill_rect(0, 0, 5, 0, rgb(1, 1, 1));
  EXPECT_EQ(c.opaque_count(), 0u);
  c.fill_rect(2, -1, 9, 2, rgb(1, 1, 1));
  EXPECT_EQ(picture(c), (std::vector<std::string>{"..#", "..."}));
}

TEST(Canvas, BlendRoundsAndLeavesThePixelOpaque) {
  Canvas c(1, 1);
  c.put(0, 0, Rgba{0, 0, 255, 0});
  c.blend(0, 0, Rgba{255, 0, 0, 128});
  EXPECT_EQ(c.at(0, 0), (Rgba{128, 0, 127, 255}));
  c.put(0, 0, Rgba{10, 20, 30, 40});
  c.blend(0, 0, Rgba{200, 200, 200, 0});
  EXPECT_EQ(c.at(0, 0), (Rgba{10, 20, 30, 255}));
}

TEST(Canvas, OutlineRectDrawsOnlyTheBorder) {
  Canvas c(4, 4);
  c.outline_rect(0, 0, 3, 3, rgb(9, 9, 9));
  EXPECT_EQ(picture(c), (std::vector<std::string>{"###.", "#.#.", "###.", "...."}));
  Canvas partly(3, 3);
  partly.outline_rect(-1, 1, 3, 5, rgb(9, 9, 9));
  EXPECT_EQ(picture(partly), (std::vector<std::string>{"...", "##.", ".#."}));
}

TEST(Canvas, DefaultSurfaceOperationsMatchTheCanvasOwn) {
  struct Op {
    std::int32_t x, y;
    std::uint32_t w, h;
    Rgba c;
  };
  const Op ops[] = {{-2, 1, 5, 3, rgb(200, 10, 10)}, {3, -1, 9, 9, Rgba{10, 200, 10, 90}}, {1, 1, 1, 4, rgb(7, 7, 7)}};
  Canvas own(6, 5);
  PlainSurface plain;
  plain.canvas = Canvas(6, 5);
  for (const Op& op : ops) {
    own.fill_rect(op.x, op.y, op.w, op.h, op.c);
    own.blend_rect(op.y, op.x, op.h, op.w, op.c);
    own.outline_rect(op.x + 1, op.y, op.w, op.h, op.c);
    plain.fill_rect(op.x, op.y, op.w, op.h, op.c);
    plain.blend_rect(op.y, op.x, op.h, op.w, op.c);
    plain.outline_rect(op.x + 1, op.y, op.w, op.h, op.c);
  }
  EXPECT_EQ(own.bytes().size(), plain.canvas.bytes().size());
  EXPECT_TRUE(std::equal(own.bytes().begin(), own.bytes().end(), plain.canvas.bytes().begin()));
}

// A 3 x 2 sheet: columns red, green, transparent in row 0; blue row 1.
SpriteSheet small_sheet() {
  return SpriteSheet::from_rgba(3, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0,  //
                                       0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255})
      .value();
}

TEST(Canvas, DrawFrameScalesFlipsAndSkipsTransparentPixels) {
  const SpriteSheet sheet = small_sheet();
  const Frame frame{0, 0, 3, 2, 5};
  Canvas c(8, 4);
  c.fill(rgb(1, 1, 1));
  c.draw_frame(sheet, frame, 1, 1, 0, false);  // scale 0 draws at 1
  EXPECT_EQ(c.at(1, 1), rgb(255, 0, 0));
  EXPECT_EQ(c.at(3, 1), rgb(1, 1, 1));  // transparent source leaves the canvas
  Canvas f(6, 4);
  f.draw_frame(sheet, frame, 0, 0, 2, true);
  // Flipped: the frame's rightmost column (transparent) lands at x, red at
  // the right end.
  EXPECT_EQ(f.at(0, 0), Rgba{});
  EXPECT_EQ(f.at(2, 1), rgb(0, 255, 0));
  EXPECT_EQ(f.at(5, 1), rgb(255, 0, 0));
  EXPECT_EQ(f.at(0, 3), rgb(0, 0, 255));
  // A frame reaching past the sheet is clipped to it.
  Canvas g(4, 4);
  g.draw_frame(sheet, Frame{2, 1, 5, 5, 1}, 0, 0, 1, false);
  EXPECT_EQ(picture(g), (std::vector<std::string>{"#...", "....", "....", "...."}));
}

TEST(Canvas, DrawFrameReadsOnlyThePartOfAFrameOnTheSheet) {
  // Frames whose numbers reach far past the sheet: nothing wraps back onto
  // the sheet, and a frame of any size costs no more than the sheet.
  constexpr std::size_t MAX = std::numeric_limits<std::size_t>::max();
  const SpriteSheet sheet = small_sheet();
  Canvas whole(4, 3);
  whole.draw_frame(sheet, Frame{0, 0, 3, 2, 5}, 0, 0, 1, false);
  Canvas mirrored(4, 3);
  mirrored.draw_frame(sheet, Frame{0, 0, 3, 2, 5}, 0, 0, 1, true);
  const std::vector<std::string> empty(3, "....");
  struct Case {
    Frame frame;
    bool flip;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {Frame{MAX - 1, 0, 3, 2, 1}, false, empty},
      {Frame{MAX - 1, 0, 3, 2, 1}, true, empty},
      {Frame{0, MAX - 1, 3, 3, 1}, false, empty},
      {Frame{1, 0, MAX, 2, 1}, true, empty},  // its columns lie far right of the canvas
      {Frame{0, 0, MAX, MAX, 1}, false, picture(whole)},
      {Frame{0, 0, 3, MAX, 1}, true, picture(mirrored)},
  };
  for (const Case& c : cases) {
    Canvas canvas(4, 3);
    canvas.draw_frame(sheet, c.frame, 0, 0, 1, c.flip);
    EXPECT_EQ(picture(canvas), c.drawn) << c.frame.x << " " << c.frame.y << " " << c.frame.width << " " << c.flip;
  }
}

TEST(SpriteRenderer, ChoosesTheFrameByTickAndPlacesItOnTheFeet) {
  // Five frames, widths 5, 1, 1, 1, 1, in one row.
  std::vector<std::uint8_t> px(20 * 3 * 4, 0);
  const auto set = [&](std::size_t x, std::size_t y) { px[(y * 20 + x) * 4 + 3] = 255; };
  for (std::size_t x = 0; x < 5; ++x) set(x, 0), set(x, 1);
  for (std::size_t i = 0; i < 4; ++i) set(8 + 3 * i, 0);
  auto renderer = SpriteRenderer::with_min_pixels(SpriteSheet::from_rgba(20, 3, px).value(), 1);
  ASSERT_EQ(renderer.frames().size(), 5u);
  FrameMap map;
  map.set(FighterState::Idle, {0, 1, 2, 3});
  map.set(FighterState::Running, {7});
  renderer = std::move(renderer).with_map(map);
  Canvas c(200, 200);
  // Ticks 0..5 show L[0]; 6..11 L[1]; tick 24 wraps back to L[0].
  const auto shown = [&](std::uint64_t tick) {
    Canvas fresh(200, 200);
    EXPECT_TRUE(renderer.render(fresh, FighterDraw{100, 50, tick, FighterState::Idle, false}));
    return fresh.opaque_count();
  };
  EXPECT_EQ(shown(0), 10u);
  EXPECT_EQ(shown(5), 10u);
  EXPECT_EQ(shown(6), 1u);
  EXPECT_EQ(shown(24), 10u);
  // Width 5 at scale 1 and x 100: columns 98..102, bottom row 49.
  ASSERT_TRUE(renderer.render(c, FighterDraw{100, 50, 0, FighterState::Idle, false}));
  EXPECT_NE(c.at(98, 49), Rgba{});
  EXPECT_EQ(c.at(97, 49), Rgba{});
  EXPECT_EQ(c.at(98, 50), Rgba{});
  EXPECT_EQ(c.at(98, 47), Rgba{});
  // At scale 3 it starts at 100 - 7 = 93 and covers 15 columns.
  auto big = std::move(renderer).with_scale(3);
  Canvas d(200, 200);
  ASSERT_TRUE(big.render(d, FighterDraw{100, 50, 0, FighterState::Idle, false}));
  EXPECT_EQ(d.at(92, 49), Rgba{});
  EXPECT_NE(d.at(93, 49), Rgba{});
  EXPECT_NE(d.at(107, 44), Rgba{});
  EXPECT_EQ(d.at(108, 49), Rgba{});
  EXPECT_EQ(d.opaque_count(), 90u);
  // Nothing to draw: an empty list, or an index past the frames.
  EXPECT_FALSE(big.render(d, FighterDraw{0, 0, 0, FighterState::Jumping, false}));
  EXPECT_FALSE(big.render(d, FighterDraw{0, 0, 0, FighterState::Running, false}));
  EXPECT_EQ(std::move(big).with_scale(0).scale(), 1u);
}

}  // namespace
