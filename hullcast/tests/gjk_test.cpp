/*
 * Checks the GJK and EPA helpers on small hand-built point sets whose answers can be worked out on
 * paper. Each test walks a table of cases or a few direct calls, comparing vectors exactly or
 * through expect_near's 1e-6 per-component tolerance. The cases fix the tie-breaking and boundary
 * rules: a strictly better candidate is needed to replace the first one, projections use the whole
 * line or plane, and a point on a facet counts as inside.
 */
#include "hullcast/gjk.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using hullcast::Vec;

void expect_near(Vec got, Vec want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6f) << what;
}

TEST(Support, TriesSelfOuterAndKeepsTheFirstOfEqualPairs) {
  // Differences in pair order: (2,-1), (2,1), (2,1), (2,3).
  const std::vector<Vec> a{{0, 1}, {0, -1}};
  const std::vector<Vec> b{{2, 0}, {2, 2}};
  // Every difference has x = 2, so all four dot to 2 and the strict comparison keeps the first
  // pair's (2,-1).
  EXPECT_EQ(hullcast::support(a, b, {1, 0}), (Vec{2, -1}));
  EXPECT_EQ(hullcast::support(a, b, {0, 1}), (Vec{2, 3}));
  EXPECT_EQ(hullcast::support(a, b, {-1, -1}), (Vec{2, -1}));
}

TEST(OriginOffset, FindsTheNearestPointOfTheAffineHull) {
  struct Case {
    const char* name;
    std::vector<Vec> points;
    Vec want;
  };
  // Projection is onto the whole line, so (5,2) and (7,2) give (0,2) even though both ends lie
  // further out.
  const Case cases[] = {
      {"empty", {}, {0, 0}},
      {"one point", {{3, 4}}, {3, 4}},
      {"horizontal line", {{-1, 1}, {1, 1}}, {0, 1}},
      {"line beyond the segment", {{5, 2}, {7, 2}}, {0, 2}},
      {"diagonal line", {{1, 0}, {0, 1}}, {0.5f, 0.5f}},
      {"repeated point adds no direction", {{2, 2}, {2, 2}}, {2, 2}},
      {"triangle spans the plane", {{-1, -1}, {2, -1}, {0, 3}}, {0, 0}},
  };
  for (const Case& c : cases) expect_near(hullcast::origin_offset(c.points), c.want, c.name);
}

TEST(IsProjectionInside, AcceptsPointsOnTheSimplexAndItsFacets) {
  EXPECT_TRUE(hullcast::is_projection_inside({7, 7}, std::vector<Vec>{{1, 1}}));
  EXPECT_TRUE(hullcast::is_projection_inside({0, 1}, std::vector<Vec>{{-1, 1}, {1, 1}}));
  // A point on an endpoint passes, because its facet test gives a dot of 0, which is not below 0.
  EXPECT_TRUE(hullcast::is_projection_inside({0, 1}, std::vector<Vec>{{0, 1}, {2, 1}}));
  // Seen from (1,1), the point lies behind the segment: dot((-1,0),(2,0)) = -2.
  EXPECT_FALSE(hullcast::is_projection_inside({0, 1}, std::vector<Vec>{{1, 1}, {3, 1}}));
  const std::vector<Vec> triangle{{-1, -1}, {1, -1}, {0, 1}};
  EXPECT_TRUE(hullcast::is_projection_inside({0, 0}, triangle));
  EXPECT_FALSE(hullcast::is_projection_inside({0, 2}, triangle));
}

TEST(ClosestSubsimplex, ConsidersOnlySubsetsWithTheNewestPoint) {
  struct Case {
    const char* name;
    std::vector<Vec> simplex;
    std::vector<Vec> subset;
    Vec closest;
  };
  // In the edge case, the full triangle projects to the origin, but the origin lies outside it. So
  // the edge at distance 1 beats the newest point alone at √5.
  const Case cases[] = {
      {"single point", {{3, 4}}, {{3, 4}}, {3, 4}},
      {"segment interior", {{-1, 1}, {1, 1}}, {{-1, 1}, {1, 1}}, {0, 1}},
      // The older point is nearer, but every subset must hold the newest.
      {"older point nearer", {{1, 1}, {2, 2}}, {{2, 2}}, {2, 2}},
      {"edge with the newest point", {{0, 5}, {-2, 1}, {2, 1}}, {{-2, 1}, {2, 1}}, {0, 1}},
      {"triangle around the origin",
       {{-1, -1}, {1, -1}, {0, 1}},
       {{-1, -1}, {1, -1}, {0, 1}},
       {0, 0}},
  };
  for (const Case& c : cases) {
    const hullcast::Subsimplex got = hullcast::closest_subsimplex(c.simplex);
    // Points come back in simplex order, so they can be compared by index.
    ASSERT_EQ(got.points.size(), c.subset.size()) << c.name;
    for (std::size_t i = 0; i < c.subset.size(); ++i) {
      EXPECT_EQ(got.points[i], c.subset[i]) << c.name << " point " << i;
    }
    expect_near(got.closest, c.closest, c.name);
  }
}

TEST(EpaClosestInitialFace, TakesTheNearestNonZeroFacet) {
  expect_near(hullcast::epa_closest_initial_face(std::vector<Vec>{}), {0, 0}, "empty");
  expect_near(hullcast::epa_closest_initial_face(std::vector<Vec>{{4, 4}}), {0, 0}, "point");
  // Both facets of the segment are one unit away: the first one stays.
  expect_near(hullcast::epa_closest_initial_face(std::vector<Vec>{{-1, 0}, {1, 0}}), {1, 0},
              "tie");
  // The facet at the origin does not count, however near.
  expect_near(hullcast::epa_closest_initial_face(std::vector<Vec>{{0, 0}, {3, 0}}), {3, 0},
              "facet at the origin");
  // The facets give (1,1), (-0.6,0.2) and (0,-1), with squared lengths 2, 0.4 and 1.
  expect_near(hullcast::epa_closest_initial_face(std::vector<Vec>{{-1, -1}, {3, -1}, {0, 2}}),
              {-0.6f, 0.2f}, "triangle");
}

TEST(EpaFindClosestFace, SkipsFacesWhoseProjectionFallsOutside) {
  const std::vector<Vec> vertices{{1, 0.5f}, {3, 0.5f}, {0, -2}};
  hullcast::Faces faces(2);
  const hullcast::Index outside[] = {0, 1};  // its line passes 0.5 from the origin
  const hullcast::Index inside[] = {0, 2};
  faces.push_back(outside);
  // The foot (0,0.5) lies left of the face's x range [1,3], so no face qualifies.
  EXPECT_FALSE(hullcast::epa_find_closest_face(vertices, faces));
  faces.push_back(inside);
  const std::optional<Vec> got = hullcast::epa_find_closest_face(vertices, faces);
  ASSERT_TRUE(got);
  // The result is the origin's foot on the line through (1,0.5) and (0,-2), which is (20/29,
  // -8/29).
  expect_near(*got, {0.6896552f, -0.2758621f}, "inside face");
}

}  // namespace
