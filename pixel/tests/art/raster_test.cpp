#include "zorv_pixel/art/raster.hpp"

#include <gtest/gtest.h>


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

TEST(Mix, ClampsItsShare) {
  const Rgba a{0, 100, 200, 0}, b{255, 0, 100, 255};
  EXPECT_EQ(mix(a, b, 2.0f), b);
  EXPECT_EQ(mix(a, b, -1.0f), a);
  EXPECT_EQ(mix(a, b, 0.5f), (Rgba{128, 50, 150, 128}));
}

}  // namespace
