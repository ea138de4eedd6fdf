/*
 * Tests the menu paint primitives (blend and fill, chamfered boxes, checkerboard dithers, banded
 * gradients, integer ellipses, the star and the colour helpers) by painting small canvases and
 * checking exact pixels. Each test starts from a canvas made by filled(), paints once or twice,
 * then compares single pixels, whole byte buffers, or rows turned into '#' and '.' text by
 * row_marks. Expected values are worked through by hand, so a rounding change in any primitive
 * shows up as a changed channel value.
 */
#include "zorv_pixel/menu/paint.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "menu/probe.hpp"

namespace {

using namespace zorv_pixel::menu::paint;
using zorv_pixel_test::menu::filled;
using zorv_pixel_test::menu::row_marks;

constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba RED{200, 30, 30, 255};

TEST(MenuPaint, BlendsOntoTransparentAsOpaqueAndWritesOpaqueColoursPlainly) {
  Canvas c(4, 1);
  blend_rect(c, {0, 0, 1, 1}, {200, 100, 50, 128});
  // Blending onto a fully transparent pixel scales the colour by its alpha as if over black and
  // leaves the pixel opaque: 200·128/255 ≈ 100, 100·128/255 ≈ 50, 50·128/255 ≈ 25.
  EXPECT_EQ(c.at(0, 0), (Rgba{100, 50, 25, 255}));

  // An opaque colour replaces the pixel whatever it held, alpha included.
  c.put(1, 0, {10, 10, 10, 10});
  fill(c, {1, 0, 1, 1}, RED);
  EXPECT_EQ(c.at(1, 0), RED);

  // A translucent fill blends; one over a translucent pixel makes it opaque.
  c.put(2, 0, {100, 100, 100, 40});
  fill(c, {2, 0, 1, 1}, {200, 0, 100, 51});
  // Alpha 51 is a weight of 0.2, and the old pixel's own alpha of 40 does not weaken it: red 100 +
  // 0.2·(200 − 100) = 120, green 100·0.8 = 80, blue stays 100.
  EXPECT_EQ(c.at(2, 0), (Rgba{120, 80, 100, 255}));
}

TEST(MenuPaint, AlphaZeroAndEmptyRectanglesLeaveEveryPrimitiveWithoutEffect) {
  const Rgba clear{255, 0, 0, 0};
  // Each lambda is either fully transparent or has a zero or negative width, height or radius. Any
  // of these cases must leave the canvas byte for byte as it was.
  const std::vector<std::function<void(Canvas&)>> paints = {
      [&](Canvas& c) { blend_rect(c, {1, 1, 5, 5}, clear); },
      [&](Canvas& c) { fill(c, {1, 1, 5, 5}, clear); },
      [&](Canvas& c) { chamfer(c, {1, 1, 5, 5}, clear); },
      [&](Canvas& c) { dither(c, {1, 1, 5, 5}, clear, 0); },
      [&](Canvas& c) { ellipse(c, {4, 4}, {3, 2}, clear); },
      [&](Canvas& c) { fill(c, {1, 1, 0, 5}, RED); },
      [&](Canvas& c) { fill(c, {1, 1, 5, -2}, RED); },
      [&](Canvas& c) { gradient(c, {1, 1, -1, 5}, RED, WHITE, 3); },
      [&](Canvas& c) { ellipse(c, {4, 4}, {-1, 2}, RED); },
  };
  for (std::size_t i = 0; i < paints.size(); ++i) {
    // The background is translucent, so any blend would raise a pixel's alpha to 255 and show up
    // in the byte comparison.
    Canvas c = filled(8, 8, {9, 9, 9, 9});
    const Canvas before = c;
    paints[i](c);
    EXPECT_EQ(c.bytes().size(), before.bytes().size());
    // The index in the message names the paint that changed something.
    EXPECT_TRUE(std::equal(c.bytes().begin(), c.bytes().end(), before.bytes().begin())) << "paint " << i;
  }
}

TEST(MenuPaint, ChamferLeavesOutTheFourCornersAndClipsOffTheCanvas) {
  struct Case {
    Rect rect;
    std::vector<std::string> rows;  // rows 0..3, columns 0..4
  };
  // A 2 × 2 rectangle is all corners, so nothing is drawn. A 3 × 3 one leaves a plus sign.
  const Case cases[] = {
      {{1, 1, 2, 2}, {".....", ".....", ".....", "....."}},
      {{1, 0, 3, 3}, {"..#..", ".###.", "..#..", "....."}},
      {{0, 0, 5, 4}, {".###.", "#####", "#####", ".###."}},
      // Partly off the canvas: nothing wraps to the other side.
      {{-2, -1, 4, 3}, {"##...", "#....", ".....", "....."}},
  };
  for (const Case& c : cases) {
    Canvas canvas = filled(5, 4, WHITE);
    chamfer(canvas, c.rect, RED);
    // The last case covers x −2..1 and y −1..1. Only (0,0), (1,0) and (0,1) land on the canvas,
    // because (1,1) is a corner.
    for (std::int32_t y = 0; y < 4; ++y) EXPECT_EQ(row_marks(canvas, y, 0, 4, RED), c.rows[y]) << "row " << y;
  }
  // Translucent: each pixel blended once.
  Canvas canvas = filled(5, 5, WHITE);
  chamfer(canvas, {0, 0, 3, 3}, {0, 0, 0, 128});
  // If the inner pixel matched only the outer ones by chance, or got blended twice, it would come
  // out darker than the edge pixel at (1,0).
  EXPECT_EQ(canvas.at(1, 1), canvas.at(1, 0));
  // White under black at alpha 128 gives 255·(1 − 128/255) = 127.
  EXPECT_EQ(canvas.at(1, 1), (Rgba{127, 127, 127, 255}));
  EXPECT_EQ(canvas.at(0, 0), WHITE);
}

TEST(MenuPaint, DithersOfNeighbouringPhasesFillEachOthersHoles) {
  // The phases include a negative value and one above 1. This checks that only the parity of x + y
  // + phase counts.
  for (const std::int32_t phase : {0, 1, -1, 7}) {
    Canvas c = filled(9, 7, WHITE);
    const Rgba other{10, 200, 10, 255};
    const Rect r{1, 2, 6, 5};
    dither(c, r, RED, phase);
    dither(c, r, other, phase + 1);
    std::size_t reds = 0, others = 0;
    for (std::int32_t y = 0; y < 7; ++y) {
      for (std::int32_t x = 0; x < 9; ++x) {
        // No upper bound on y is needed, because the rectangle's last row (2 + 5 − 1 = 6) is the
        // canvas's last row.
        const bool inside = x >= 1 && x < 7 && y >= 2;
        const Rgba p = c.at(x, y);
        if (!inside) {
          EXPECT_EQ(p, WHITE);
          continue;
        }
        // Parity counts in canvas coordinates.
        EXPECT_EQ(p, ((x + y + phase) & 1) == 0 ? RED : other) << x << "," << y << " phase " << phase;
        reds += p == RED;
        others += p == other;
      }
    }
    // The 6 × 5 rectangle holds 30 pixels, split evenly between the two phases.
    EXPECT_EQ(reds, 15u);
    EXPECT_EQ(others, 15u);
  }
}

// Over a large area the translucent dither goes through a table of the
// colour; every pixel must still get exactly the one-pixel blend.
TEST(MenuPaint, LargeTranslucentDithersBlendEachPixelExactly) {
  Canvas c(64, 40);
  for (std::int32_t y = 0; y < 40; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) {
      // Each pixel gets its own colour with alpha 0 (x·y wraps modulo 256), so a shared or cached
      // result would be caught.
      c.put(x, y, {static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(6 * y), static_cast<std::uint8_t>(x * y), 0});
    }
  }
  Canvas expected = c;
  const Rgba colour{30, 200, 90, 137};
  // The rectangle overhangs all four edges, so clipping and canvas-coordinate parity are both
  // exercised. Phase 1 paints where x + y is odd.
  dither(c, {-3, -2, 70, 45}, colour, 1);
  for (std::int32_t y = 0; y < 40; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) {
      if (((x + y + 1) & 1) == 0) expected.blend(x, y, colour);
    }
  }
  EXPECT_TRUE(std::ranges::equal(c.bytes(), expected.bytes()));
}

TEST(MenuPaint, GradientBandsWithCheckeredSeamRows) {
  const Rgba top{0, 0, 0, 255}, bottom{200, 100, 40, 255};
  Canvas c = filled(6, 30, WHITE);
  gradient(c, {0, 0, 6, 30}, top, bottom, 4);
  // Four bands of 7, 8, 7 and 8 rows; the first one or two rows of each
  // band after the first are checkerboards with the band above.
  // Seam rows by the flat rows just above and below their group.
  const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> seams = {
      {7, {6, 9}}, {8, {6, 9}}, {15, {14, 17}}, {16, {14, 17}}, {22, {21, 24}}, {23, {21, 24}},
  };
  for (std::int32_t y = 0; y < 30; ++y) {
    const auto seam = seams.find(y);
    // A row counts as flat when its first three pixels agree. Checkerboard seam rows fail this
    // because neighbours alternate.
    const bool flat = c.at(0, y) == c.at(1, y) && c.at(1, y) == c.at(2, y);
    EXPECT_EQ(flat, seam == seams.end()) << "row " << y;
    if (seam == seams.end()) continue;
    const auto [above, below] = seam->second;
    for (std::int32_t x = 0; x < 6; ++x) {
      // Even x + y takes the flat row above, and odd takes the row below.
      EXPECT_EQ(c.at(x, y), c.at(0, (x + y) % 2 == 1 ? below : above)) << x << "," << y;
    }
  }
  // Bands are sampled at their centres, t = (i + 0.5)/4. For band 0, 200·0.125 = 25, 100·0.125 =
  // 12.5 → 13 and 40·0.125 = 5.
  EXPECT_EQ(c.at(0, 0), (Rgba{25, 13, 5, 255}));     // band 0 at t = 0.125
  EXPECT_EQ(c.at(0, 29), (Rgba{175, 88, 35, 255}));  // band 3 at t = 0.875
  EXPECT_EQ(c.at(0, 7), (Rgba{75, 38, 15, 255}));    // row 7, column 0: band 1

  // Fewer than two steps: one band of the middle colour.
  for (const std::int32_t steps : {1, 0, -4}) {
    Canvas one = filled(3, 5, WHITE);
    gradient(one, {0, 0, 3, 5}, top, bottom, steps);
    for (std::int32_t y = 0; y < 5; ++y) EXPECT_EQ(one.at(2, y), (Rgba{100, 50, 20, 255})) << steps;
  }

  // One row of four steps is a seam row of band 2: t = 0.375 on even
  // columns, 0.625 on odd ones. Alpha is stored as computed.
  Canvas row = filled(4, 1, WHITE);
  gradient(row, {0, 0, 4, 1}, {0, 0, 0, 0}, {200, 100, 40, 255}, 4);
  // Channels and alpha are interpolated independently: 255·0.375 ≈ 96 and 255·0.625 ≈ 159.
  EXPECT_EQ(row.at(0, 0), (Rgba{75, 38, 15, 96}));
  EXPECT_EQ(row.at(1, 0), (Rgba{125, 63, 25, 159}));
  EXPECT_EQ(row.at(2, 0), row.at(0, 0));
}

TEST(MenuPaint, EllipsesByTheIntegerRule) {
  struct Case {
    std::pair<std::int32_t, std::int32_t> radii;
    std::vector<std::string> rows;  // rows 1..7, columns 1..7 around (4, 4)
  };
  const Case cases[] = {
      {{0, 0}, {".......", ".......", ".......", "...#...", ".......", ".......", "......."}},
      {{3, 0}, {".......", ".......", ".......", "#######", ".......", ".......", "......."}},
      {{0, 2}, {".......", "...#...", "...#...", "...#...", "...#...", "...#...", "......."}},
      {{2, 1}, {".......", ".......", "...#...", ".#####.", "...#...", ".......", "......."}},
      {{2, 2}, {".......", "...#...", "..###..", ".#####.", "..###..", "...#...", "......."}},
      {{3, 3}, {"...#...", ".#####.", ".#####.", "#######", ".#####.", ".#####.", "...#..."}},
  };
  for (const Case& c : cases) {
    Canvas canvas = filled(9, 9, WHITE);
    ellipse(canvas, {4, 4}, c.radii, RED);
    for (std::int32_t y = 1; y <= 7; ++y) {
      EXPECT_EQ(row_marks(canvas, y, 1, 7, RED), c.rows[y - 1]) << c.radii.first << "x" << c.radii.second;
    }
  }
  // A translucent ellipse blends every pixel once; a huge one stays exact.
  Canvas canvas = filled(9, 9, WHITE);
  disc(canvas, {4, 4}, 3, {0, 0, 0, 128});
  // The centre and the leftmost pixel of the middle row match, so every pixel was blended exactly
  // once.
  EXPECT_EQ(canvas.at(4, 4), canvas.at(1, 4));
  Canvas big = filled(4, 4, WHITE);
  // Radii near INT32_MAX must not overflow. The ellipse still covers all 16 pixels of the 4 × 4
  // canvas.
  ellipse(big, {0, 0}, {2'000'000'000, 2'000'000'000}, RED);
  EXPECT_EQ(zorv_pixel_test::menu::count_of(big, RED), 16u);
}

TEST(MenuPaint, StarOutlineSeparatesTheLegs) {
  Canvas c = filled(11, 11, WHITE);
  star(c, {5, 5}, RED);
  const std::vector<std::string> expected = {
      "....k....", "...k#k...", ".kk###kk.", "k#######k", ".k#####k.",
      "..k###k..", ".k##k##k.", ".k#k.k#k.", "..k...k..",
  };
  for (std::int32_t y = 0; y < 9; ++y) {
    std::string got;
    for (std::int32_t x = 1; x <= 9; ++x) {
      const Rgba p = c.at(x, y + 1);
      // Any colour other than red, black or white becomes '?', so a stray blended pixel fails the
      // row.
      got += p == RED ? '#' : p == Rgba{0, 0, 0, 255} ? 'k' : p == WHITE ? '.' : '?';
    }
    EXPECT_EQ(got, expected[y]) << "row " << y;
  }
}

TEST(MenuPaint, ColourHelpersClampTheirAmount) {
  const Rgba c{100, 50, 200, 100};
  struct Case {
    float t;
    Rgba mixed, light, dark;
  };
  // A negative amount and NaN both leave the colour unchanged, and amounts above 1 act as 1. At
  // 0.5 the alpha also moves halfway to 255 (177.5 → 178) for mix, lighten and darken alike.
  const Case cases[] = {
      {-0.5f, c, c, c},
      {NAN, c, c, c},
      {0.5f, {150, 100, 150, 178}, {178, 153, 228, 178}, {50, 25, 100, 178}},
      {1.0f, {200, 150, 100, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}},
      {3.0f, {200, 150, 100, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(mix(c, {200, 150, 100, 255}, k.t), k.mixed) << k.t;
    EXPECT_EQ(lighten(c, k.t), k.light) << k.t;
    EXPECT_EQ(darken(c, k.t), k.dark) << k.t;
  }
  EXPECT_FLOAT_EQ(ease(-1.0f), 0.0f);
  // Matches 3t² − 2t³ at t = 0.25: 0.1875 − 0.03125.
  EXPECT_FLOAT_EQ(ease(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease(4.0f), 1.0f);
  // window maps 1..3 onto 0..1: (1.5 − 1)/(3 − 1) = 0.25. Values outside the range clamp to 0 or
  // 1.
  EXPECT_FLOAT_EQ(window(1.5f, 1.0f, 3.0f), 0.25f);
  EXPECT_FLOAT_EQ(window(0.0f, 1.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(window(5.0f, 1.0f, 3.0f), 1.0f);
}

}  // namespace
