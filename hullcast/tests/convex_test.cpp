#include "hullcast/convex.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using hullcast::Convex;
using hullcast::Vec;

Convex box(float x0, float y0, float x1, float y1, float radius = 0.0f) {
  return Convex{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, radius};
}

Convex segment(Vec p, Vec q, float radius) { return Convex{{p, q}, radius}; }

Convex moved(Convex shape, Vec by) {
  for (Vec& p : shape.points) p = p + by;
  return shape;
}

float length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

std::string text(const std::optional<Vec>& v) {
  if (!v) return "none";
  std::string out = "(";
  out += std::to_string(v->x);
  out += ", ";
  out += std::to_string(v->y);
  out += ")";
  return out;
}

TEST(CollisionInfo, CoincidentFirstPointsTouchWithTheZeroVector) {
  const float radii[][2] = {{0, 0}, {5, 1}, {0.5f, 30}};
  for (const auto& r : radii) {
    const Convex a = segment({4, 4}, {4, 20}, r[0]);
    const Convex b = segment({4, 4}, {40, 4}, r[1]);
    const std::optional<Vec> got = a.collision_info(b);
    ASSERT_TRUE(got) << r[0] << " " << r[1];
    EXPECT_EQ(*got, (Vec{0, 0}));
  }
}

TEST(CollisionInfo, PointShapesTouchWhenTheRadiiBridgeTheGap) {
  // The points lie 5 apart, O at (3, 4) from S.
  const Vec s{1, 2};
  const Vec o{4, 6};
  struct Case {
    float rs, ro;
    std::optional<Vec> want;
  };
  const Case cases[] = {
      {2, 2, std::nullopt},        // R < d
      {2, 3, Vec{0, 0}},           // R = d: just touching
      {3, 4, Vec{-1.2f, -1.6f}},   // length R - d = 2, from O towards S
      {0, 15, Vec{-6.0f, -8.0f}},  // length 10
  };
  for (const Case& c : cases) {
    const std::optional<Vec> got = Convex{{s}, c.rs}.collision_info(Convex{{o}, c.ro});
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.rs << "+" << c.ro << ": " << text(got);
    if (!got) continue;
    EXPECT_FLOAT_EQ(got->x, c.want->x) << c.rs << "+" << c.ro;
    EXPECT_FLOAT_EQ(got->y, c.want->y) << c.rs << "+" << c.ro;
  }
}

TEST(CollisionInfo, BoxSunkIntoAFloorIsPushedOutThroughItsTopFace) {
  const Convex floor = box(-200, 10, 200, 60);
  struct Case {
    Convex body;
    Vec want;
  };
  const Case cases[] = {
      {box(0, 3, 10, 13), {0, -3}},
      {box(-57.5f, 3, -47.5f, 13), {0, -3}},
      {box(0, 3, 10, 13, 1.5f), {0, -4.5f}},  // the radius adds to the depth
  };
  for (const Case& c : cases) {
    const std::optional<Vec> got = c.body.collision_info(floor);
    ASSERT_TRUE(got);
    // Within EPA's stopping tolerance (2^-10 of the squared depth).
    EXPECT_NEAR(got->x, c.want.x, 0.01f) << text(got);
    EXPECT_NEAR(got->y, c.want.y, 0.01f) << text(got);
  }
}

TEST(CollisionInfo, SeparatedFlatFacesEndTheSearchWithTheGap) {
  // Facing sides are parallel, so support points tie and repeat: the search
  // must stop on a repeated point and measure the gap of 3.
  const Convex upper = box(0, 0, 10, 10, 1);
  struct Case {
    float lower_radius;
    std::optional<Vec> want;
  };
  const Case cases[] = {
      {1.5f, std::nullopt},
      {2, Vec{0, 0}},
      {4, Vec{0, -2}},
  };
  for (const Case& c : cases) {
    const Convex lower = box(0, 13, 10, 23, c.lower_radius);
    const std::optional<Vec> got = upper.collision_info(lower);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << text(got);
    if (!got) continue;
    EXPECT_NEAR(got->x, c.want->x, 1e-5f) << text(got);
    EXPECT_NEAR(got->y, c.want->y, 1e-5f) << text(got);
  }
}

TEST(CollisionInfo, StackedUprightCapsulesStillGetAnAnswer) {
  // Every difference point lies on the y axis, so EPA cannot grow a triangle.
  const Convex lower = segment({0, 0}, {0, 10}, 2);
  const Convex upper = segment({0, 5}, {0, 20}, 3);
  // Their difference set spans y in [-5, 20], so the lower one moves up by
  // 5 plus both radii.
  const std::optional<Vec> up = lower.collision_info(upper);
  ASSERT_TRUE(up);
  EXPECT_EQ(*up, (Vec{0, -10})) << text(up);
  const std::optional<Vec> down = upper.collision_info(lower);
  ASSERT_TRUE(down);
  EXPECT_EQ(*down, (Vec{0, 10})) << text(down);
}

TEST(CollisionInfo, SwappingTheShapesNegatesThePushOut) {
  struct Case {
    const char* name;
    Convex s, o;
  };
  const Case cases[] = {
      {"capsule grazing a box", segment({3.25f, -17.5f}, {5.75f, -3.5f}, 6), box(0, 0, 40, 12)},
      {"capsule sunk into a box", segment({17.25f, -3.5f}, {19.5f, 8.75f}, 4), box(0, 0, 40, 12)},
      {"crossed capsules", segment({-5, -3}, {6, 4.5f}, 1.25f), segment({-2, 7}, {3.5f, -6}, 2)},
      {"tilted boxes",
       Convex{{{0, 0}, {9, 2}, {7.5f, 11}, {-1.5f, 9}}, 0},
       Convex{{{6, 5.5f}, {15, 3}, {17, 12}, {8, 14.5f}}, 0.5f}},
  };
  for (const Case& c : cases) {
    const std::optional<Vec> forward = c.s.collision_info(c.o);
    const std::optional<Vec> backward = c.o.collision_info(c.s);
    ASSERT_TRUE(forward) << c.name;
    ASSERT_TRUE(backward) << c.name;
    EXPECT_GT(length(*forward), 0.1f) << c.name;
    // Every step is symmetric under negation, so the match is exact.
    EXPECT_EQ(*backward, -*forward) << c.name << " " << text(forward) << " " << text(backward);
  }
}

TEST(CollisionInfo, PushOutLeavesTheShapesJustTouching) {
  // Shapes placed across a box, both with cores apart and overlapping: moving
  // S by the answer must leave the rounded shapes touching, and moving it a
  // little further must part them.
  const Convex targets[] = {box(0, 0, 40, 12), segment({10, 6}, {30, 6}, 6)};
  int checked = 0;
  for (const Convex& target : targets) {
    for (float x = -6.5f; x <= 46; x += 3.25f) {
      for (float y = -14.5f; y <= 26; y += 2.75f) {
        const Convex body = segment({x, y}, {x + 1.5f, y + 9}, 4);
        const std::optional<Vec> push = body.collision_info(target);
        if (!push || length(*push) < 0.05f) continue;
        ++checked;
        const std::string where = std::to_string(x) + ", " + std::to_string(y);
        const std::optional<Vec> after = moved(body, *push).collision_info(target);
        if (after) {
          EXPECT_LT(length(*after), 0.02f) << where << " " << text(after);
        }
        EXPECT_TRUE(moved(body, *push * 0.97f).collision_info(target)) << where;
        EXPECT_FALSE(moved(body, *push * 1.03f + *push * (0.02f / length(*push)))
                         .collision_info(target))
            << where << " " << text(push);
      }
    }
  }
  EXPECT_GT(checked, 100);
}

TEST(CollisionInfo, AShapeWithoutPointsTouchesNothing) {
  const Convex empty{{}, 5};
  const Convex point{{{0, 0}}, 5};
  EXPECT_FALSE(empty.collision_info(point));
  EXPECT_FALSE(point.collision_info(empty));
}

}  // namespace
