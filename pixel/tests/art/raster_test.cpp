#include "zorv_pixel/art/raster.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;

using namespace zorv_pixel::art::raster;
using zorv_pixel::color::rgb;

const Rgba RED = rgb(255, 0, 0);
const Rgba BLUE = rgb(0, 0, 255);
const Rgba INK = rgb(1, 1, 1);

// The sprite as rows of characters: '.' transparent, 'R' red, 'B' blue,
// '#' anything else.
std::vector<std::string> picture(const Sprite& s) {
  std::vector<std::string> rows;
  for (std::size_t y = 0; y < s.height(); ++y) {
    std::string row;
    for (std::size_t x = 0; x < s.width(); ++x) {
      const Rgba p = s.at(x, y);
      row += p.a == 0 ? '.' : p == RED ? 'R' : p == BLUE ? 'B' : '#';
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> picture(const Canvas& c) {
  std::vector<std::string> rows;
  for (std::size_t y = 0; y < c.height(); ++y) {
    std::string row;
    for (std::size_t x = 0; x < c.width(); ++x) {
      const Rgba p = c.at(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
      row += p.a == 0 ? '.' : p == RED ? 'R' : p == BLUE ? 'B' : '#';
    }
    rows.push_back(row);
  }
  return rows;
}

// A sprite from rows as `picture` writes them.
Sprite sprite_of(const std::vector<std::string>& rows, IPoint anchor) {
  Sprite s(rows[0].size(), rows.size(), anchor);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      if (c != '.') s.set(x, y, c == 'R' ? RED : c == 'B' ? BLUE : INK);
    }
  }
  return s;
}

TEST(Sprite, NewSpriteIsEmptyAndCropsToNothing) {
  const Sprite s(4, 3, IPoint{2, 2});
  EXPECT_EQ(s.opaque_count(), 0u);
  EXPECT_FALSE(s.bounds());
  const Sprite c = s.cropped();
  EXPECT_EQ(c.width(), 0u);
  EXPECT_EQ(c.height(), 0u);
  EXPECT_EQ(c.anchor(), (IPoint{0, 0}));
}

TEST(Sprite, CropKeepsTheContentPointAndMirrorTwiceRestores) {
  const Sprite s = sprite_of({"....", ".R#.", "..B.", "...."}, IPoint{3, 1});
  EXPECT_EQ(s.bounds(), (Bounds{-2, 0, 0, 2}));
  const Sprite c = s.cropped();
  EXPECT_EQ(picture(c), (std::vector<std::string>{"R#", ".B"}));
  EXPECT_EQ(c.anchor(), (IPoint{2, 0}));
  const Sprite m = s.mirrored();
  EXPECT_EQ(picture(m), (std::vector<std::string>{"....", ".#R.", ".B..", "...."}));
  EXPECT_EQ(m.anchor(), (IPoint{1, 1}));
  EXPECT_EQ(m.mirrored(), s);
}

TEST(Sprite, PaintsShapesByPixelCentres) {
  // A disc of radius 2 about the anchor; outlined, the next ring too.
  Sprite disc(8, 8, IPoint{4, 4});
  disc.paint_outlined(Shape{Capsule{2.0f, {0, 0}, {0, 0}}}, RED, BLUE);
  EXPECT_EQ(picture(disc), (std::vector<std::string>{
                               "........",
                               "..BBBB..",
                               ".BBRRBB.",
                               ".BRRRRB.",
                               ".BRRRRB.",
                               ".BBRRBB.",
                               "..BBBB..",
                               "........",
                           }));
  // Radii that shrink to nothing paint nothing.
  Sprite none(6, 6, IPoint{3, 3});
  none.paint_grown(Shape{Ellipse{0.0f, {0, 0}, {1.0f, 2.0f}}}, -1.0f, RED);
  EXPECT_EQ(none.opaque_count(), 0u);
  // A turned ellipse: long axis along the diagonal.
  Sprite oval(7, 7, IPoint{0, 0});
  oval.paint(Shape{Ellipse{PI / 4, {3.5f, 3.5f}, {3.5f, 1.0f}}}, RED);
  EXPECT_EQ(oval.at(1, 1).a, 255);
  EXPECT_EQ(oval.at(5, 5).a, 255);
  EXPECT_EQ(oval.at(5, 1).a, 0);
  EXPECT_EQ(oval.at(1, 5).a, 0);
}

TEST(Sprite, PolygonsFillByEvenOddAndGrowTowardTheirEdges) {
  const Shape triangle{Polygon{{{0, 0}, {6, 0}, {0, 6}}}};
  Sprite s(7, 7, IPoint{0, 0});
  s.paint(triangle, RED);
  EXPECT_EQ(picture(s), (std::vector<std::string>{"RRRRR..", "RRRR...", "RRR....", "RR.....", "R......", ".......",
                                                  "......."}));
  Sprite g(8, 8, IPoint{1, 1});
  g.paint_grown(triangle, 1.0f, RED);
  EXPECT_EQ(g.at(0, 0).a, 255);  // (-0.5, -0.5): 0.71 from the corner
  EXPECT_EQ(g.at(7, 1).a, 255);  // (6.5, 0.5): within 1 of the edge's end
  EXPECT_EQ(g.at(7, 7).a, 0);
  // Even-odd: a square drawn twice around leaves its middle open.
  const Shape twice{Polygon{{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}}}};
  EXPECT_FALSE(twice.contains({2, 2}, 0.0f));
  EXPECT_FALSE(Shape{Polygon{}}.contains({0, 0}, 5.0f));
}

TEST(Sprite, OutlineAndRimLight) {
  Sprite full = sprite_of({"###", "###", "###"}, IPoint{0, 0});
  full.close_outline(BLUE);
  EXPECT_EQ(picture(full), (std::vector<std::string>{"BBB", "B#B", "BBB"}));

  Sprite s = sprite_of({"R.R", "RBR", "R.R"}, IPoint{0, 0});
  const RampStep ramp[] = {{RED, INK}};
  s.rim_light(ramp, BLUE);
  // Row 0 always; (0, 1) and (0, 2) sit under red: kept; (2, 2) is under a
  // red pixel too; (1, 1) is blue, not in the ramp.
  EXPECT_EQ(picture(s), (std::vector<std::string>{"#.#", "RBR", "R.R"}));
  Sprite t = sprite_of({"B", "R", ".", "R"}, IPoint{0, 0});
  t.rim_light(ramp, BLUE);
  EXPECT_EQ(picture(t), (std::vector<std::string>{"B", "#", ".", "#"}));
  Sprite u = sprite_of({"R"}, IPoint{0, 0});
  u.rim_light({}, BLUE);
  EXPECT_EQ(u.at(0, 0), RED);
}

TEST(Blit, PlacesScalesAndFlipsAboutTheAnchor) {
  const Sprite s = sprite_of({"RB", "##"}, IPoint{0, 0});
  Canvas c(6, 4);
  blit(c, s, {2.4f, 1.0f}, 1.0f, false);
  EXPECT_EQ(picture(c), (std::vector<std::string>{"......", "..RB..", "..##..", "......"}));
  // Flip with anchor (0, 0): column 0 lands just left of the position.
  Canvas f(6, 4);
  blit(f, s, {3.0f, 0.0f}, 1.0f, true);
  EXPECT_EQ(picture(f), (std::vector<std::string>{".BR...", ".##...", "......", "......"}));
  // Half scale collapses every other row and column.
  const Sprite big = sprite_of({"RBRB", "####", "BRBR", "####"}, IPoint{0, 0});
  Canvas h(4, 4);
  blit(h, big, {0.0f, 0.0f}, 0.5f, false);
  EXPECT_EQ(picture(h), (std::vector<std::string>{"RR..", "BB..", "....", "...."}));
  // Scale 2 with clipping at the canvas's edge.
  Canvas d(3, 3);
  blit(d, s, {-1.0f, 0.0f}, 2.0f, false);
  EXPECT_EQ(picture(d), (std::vector<std::string>{"RBB", "RBB", "###"}));
}

TEST(Blit, RectStretchesAndDropsEmptySpans) {
  const Sprite s = sprite_of({"RB#"}, IPoint{5, 5});
  Canvas c(6, 2);
  blit_rect(c, s, {0, 0, 6, 2});
  EXPECT_EQ(picture(c), (std::vector<std::string>{"RRBB##", "RRBB##"}));
  Canvas n(6, 1);
  blit_rect(n, s, {1, 0, 3, 1});  // 2 columns for 3: column 0's span is empty
  EXPECT_EQ(picture(n), (std::vector<std::string>{".B#..."}));
  Canvas e(6, 1);
  blit_rect(e, s, {4, 0, 4, 1});
  blit_rect(e, s, {5, 0, 2, 1});
  EXPECT_EQ(e.opaque_count(), 0u);
}

TEST(Blit, TurnedMatchesPlainBelowTheThresholdAndTurnsAboutTheAnchor) {
  const Sprite s = sprite_of({"RB.", "###", "..B"}, IPoint{1, 1});
  Canvas a(9, 9), b(9, 9);
  blit(a, s, {4.0f, 4.0f}, 1.0f, true);
  blit_turned(b, s, {4.0f, 4.0f}, 1.0f, true, 0.0005f, {0, 0});
  EXPECT_EQ(picture(a), picture(b));
  // Half a turn about the anchor point (a pixel corner): upside down and
  // back to front, the anchor now at the far corner of its pixel.
  Canvas t(9, 9);
  blit_turned(t, s, {4.0f, 4.0f}, 1.0f, false, PI, {0, 0});
  Canvas expect(9, 9);
  blit(expect, sprite_of({"B..", "###", ".BR"}, IPoint{2, 2}), {4.0f, 4.0f}, 1.0f, false);
  EXPECT_EQ(picture(t), picture(expect));
  // A quarter turn with a pivot: the pivot point lands on the position.
  const Sprite bar = sprite_of({"RRRB"}, IPoint{0, 0});
  Canvas q(8, 8);
  blit_turned(q, bar, {4.0f, 4.0f}, 1.0f, false, FRAC_PI_2, {0.5f, 0.5f});
  EXPECT_EQ(q.at(4, 4), RED);
  EXPECT_EQ(q.at(4, 7), BLUE);
  EXPECT_EQ(q.opaque_count(), 4u);
}

// The turned blit as its formula gives it, pixel by pixel: the box of the
// four turned corners, and for every pixel of it the sprite pixel under its
// turned-back centre.
void turned_by_formula(Canvas& canvas, const Sprite& sprite, FPoint position, float scale, bool flip, float angle,
                       FPoint pivot) {
  const FPoint p{flip ? -pivot.x : pivot.x, pivot.y};
  const FPoint o{position.x - p.x * scale, position.y - p.y * scale};
  const float rx = std::round(o.x), ry = std::round(o.y);
  const float cx = rx + p.x * scale, cy = ry + p.y * scale;
  const float ax = static_cast<float>(sprite.anchor().x), ay = static_cast<float>(sprite.anchor().y);
  const float sw = static_cast<float>(sprite.width()) * scale, sh = static_cast<float>(sprite.height()) * scale;
  const float left = flip ? rx + ax * scale - sw : rx - ax * scale;
  const float top = ry - ay * scale;
  const float c = std::cos(angle), s = std::sin(angle);
  float min_x = 1e30f, max_x = -1e30f, min_y = 1e30f, max_y = -1e30f;
  for (const FPoint k : {FPoint{left, top}, FPoint{left + sw, top}, FPoint{left, top + sh}, FPoint{left + sw, top + sh}}) {
    const float x = cx + ((k.x - cx) * c - (k.y - cy) * s);
    const float y = cy + ((k.x - cx) * s + (k.y - cy) * c);
    min_x = std::min(min_x, x);
    max_x = std::max(max_x, x);
    min_y = std::min(min_y, y);
    max_y = std::max(max_y, y);
  }
  for (int Y = static_cast<int>(std::floor(min_y)); Y < static_cast<int>(std::ceil(max_y)); ++Y) {
    for (int X = static_cast<int>(std::floor(min_x)); X < static_cast<int>(std::ceil(max_x)); ++X) {
      const float dx = static_cast<float>(X) + 0.5f - cx;
      const float dy = static_cast<float>(Y) + 0.5f - cy;
      const float u = ((cx - rx) + dx * c + dy * s) / scale;
      const float v = ((cy - ry) - dx * s + dy * c) / scale;
      const int fu = static_cast<int>(std::floor(u));
      const int column = flip ? sprite.anchor().x - fu - 1 : fu + sprite.anchor().x;
      const int row = static_cast<int>(std::floor(v)) + sprite.anchor().y;
      if (column < 0 || row < 0 || column >= static_cast<int>(sprite.width()) || row >= static_cast<int>(sprite.height())) {
        continue;
      }
      const Rgba px = sprite.at(static_cast<std::size_t>(column), static_cast<std::size_t>(row));
      if (px.a != 0) canvas.put(X, Y, px);
    }
  }
}

// The turned blit steps through its box instead of dividing per pixel; it
// must still give the formula's pixels exactly, whatever the angle (right
// angles included, where source points fall on pixel edges), scale, flip,
// pivot and position, clipped at the canvas's edges.
TEST(Blit, TurnedGivesTheFormulasPixelsOverASweep) {
  Sprite s(13, 17, IPoint{5, 15});
  for (std::size_t y = 0; y < 17; ++y) {
    for (std::size_t x = 0; x < 13; ++x) {
      if ((x * 7 + y * 3) % 5 == 0) continue;  // holes
      s.set(x, y, Rgba{static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(y * 15),
                       static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(100 + x + y)});
    }
  }
  const float pi = scalars::consts::f32::PI;
  const float angles[] = {0.01f, 0.3f, pi / 5, 1.0f, pi / 2, 2.0f, pi, -pi, -pi / 2, 4.0f, -1.2f, 5.5f, 100.0f};
  const float scales[] = {0.37f, 0.5f, 1.0f, 1.25f, 2.0f, 3.0f, 4.0f, 7.5f};
  const FPoint positions[] = {{60.0f, 50.0f}, {60.5f, 50.5f}, {13.3f, 90.7f}, {-10.0f, 5.0f}, {115.2f, 98.9f}};
  const FPoint pivots[] = {{0.0f, 0.0f}, {3.5f, -2.25f}, {-20.0f, 10.0f}};
  int cases = 0;
  for (const float angle : angles) {
    for (const float scale : scales) {
      for (const FPoint& position : positions) {
        for (const FPoint& pivot : pivots) {
          for (const bool flip : {false, true}) {
            Canvas got(120, 100), want(120, 100);
            got.fill(rgb(1, 2, 3));
            want.fill(rgb(1, 2, 3));
            blit_turned(got, s, position, scale, flip, angle, pivot);
            turned_by_formula(want, s, position, scale, flip, angle, pivot);
            ASSERT_TRUE(std::equal(got.bytes().begin(), got.bytes().end(), want.bytes().begin()))
                << "angle " << angle << " scale " << scale << " at " << position.x << ", " << position.y
                << " pivot " << pivot.x << ", " << pivot.y << " flip " << flip;
            ++cases;
          }
        }
      }
    }
  }
  EXPECT_EQ(cases, 13 * 8 * 5 * 3 * 2);
}

TEST(Mix, ClampsItsShare) {
  const Rgba a{0, 100, 200, 0}, b{255, 0, 100, 255};
  EXPECT_EQ(mix(a, b, 2.0f), b);
  EXPECT_EQ(mix(a, b, -1.0f), a);
  EXPECT_EQ(mix(a, b, 0.5f), (Rgba{128, 50, 150, 128}));
}

}  // namespace
