/*
 * Tests scenery painting for every landscape index and the choice of backdrop landscape for the
 * app's current screen. scenery() takes a canvas, a rectangle, a landscape index, a time and a
 * scale. The tests check that it is repeatable and animated, fills its rectangle opaquely, keeps
 * ground inside a narrow rectangle while sky features may spill, draws each landscape's foreground
 * colour, and respects minimum sizes at tiny scales. backdrop_landscape is checked across phases,
 * menu rows, the chosen landscape and the mode.
 */
#include "zorv_pixel/menu/scenery.hpp"

#include <gtest/gtest.h>

#include "menu/probe.hpp"

namespace {

using namespace zorv_pixel::menu::scenery;
using zorv_pixel_test::menu::filled;

// The marker's alpha is 4, so any pixel left unpainted stands out against opaque scenery.
constexpr Rgba MARK{1, 2, 3, 4};

// Compares bytes only. Every canvas compared here has the same size.
bool same(const Canvas& a, const Canvas& b) { return std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin()); }

TEST(MenuScenery, PaintsTheWholeRectangleTheSameWayEveryTime) {
  for (std::uint8_t index = 0; index < LANDSCAPE_COUNT; ++index) {
    auto a = filled(320, 176, MARK), b = a, later = a;
    scenery(a, {0, 0, 320, 176}, index, 12.5f, 1.0f);
    scenery(b, {0, 0, 320, 176}, index, 12.5f, 1.0f);
    scenery(later, {0, 0, 320, 176}, index, 13.0f, 1.0f);
    EXPECT_TRUE(same(a, b)) << int{index};
    // Half a second later the picture differs, so each landscape animates.
    EXPECT_FALSE(same(a, later)) << int{index};
    for (std::int32_t y = 0; y < 176; ++y) {
      // Every pixel ends opaque, so the whole rectangle is painted.
      for (std::int32_t x = 0; x < 320; ++x) ASSERT_EQ(a.at(x, y).a, 255) << int{index} << " at " << x << "," << y;
    }
  }
}

TEST(MenuScenery, NarrowRectangleKeepsTheLandscapeInsideWhileTheSkySpills) {
  const Rect r{100, 20, 40, 100};  // sky rows 20-94, ground from row 95
  // Day and night skies stay above the horizon; the dusk sun and the ember
  // glare sit on it.
  for (const std::uint8_t index : {0, 1, 4, 9}) {
    auto canvas = filled(320, 176, MARK);
    scenery(canvas, r, index, 4.0f, 1.0f);
    std::size_t spilled = 0;
    for (std::int32_t y = 0; y < 176; ++y) {
      for (std::int32_t x = 0; x < 320; ++x) {
        const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        // Pixels inside the rectangle, or still showing the marker, are skipped. Anything else is
        // spill outside the rectangle.
        if (inside || canvas.at(x, y) == MARK) continue;
        ++spilled;
        // Spill may only occur above row 95, where the ground starts, so no ground leaves the
        // rectangle.
        EXPECT_LT(y, 95) << int{index} << " at " << x << "," << y;
      }
    }
    // The sun's or the moon's halo reaches past the right edge.
    EXPECT_GT(spilled, 0u) << int{index};
  }
}

TEST(MenuScenery, ForegroundObjectsEverywhereButInSpace) {
  // One foreground colour per landscape index, in index order.
  const Rgba objects[] = {{44, 120, 72, 255}, {28, 36, 88, 255}, {60, 140, 72, 255}, {36, 20, 24, 255},
                          {44, 96, 104, 255}, {40, 136, 72, 255}, {28, 22, 44, 255}, {12, 72, 32, 255},
                          {28, 28, 52, 255},  {32, 36, 68, 255}};
  for (std::uint8_t index = 0; index < LANDSCAPE_COUNT; ++index) {
    std::size_t found = 0;
    // Three times are tried so that a moving object is seen at least once.
    for (const float t : {0.0f, 3.0f, 7.0f}) {
      auto canvas = filled(320, 176, MARK);
      scenery(canvas, {0, 0, 320, 176}, index, t, 1.0f);
      // Only rows above 132 are searched.
      for (std::int32_t y = 0; y < 132; ++y) {
        for (std::int32_t x = 0; x < 320; ++x) found += canvas.at(x, y) == objects[index];
      }
    }
    // Index 9 is the one landscape without its foreground colour.
    EXPECT_EQ(found > 0, index != 9) << int{index};
  }
}

TEST(MenuScenery, TinyScalesKeepTheMinimumSizes) {
  // At scale 0.05 the day sun keeps radius 2: centred at (54, 4) in a
  // 68 x 22 miniature.
  auto canvas = filled(68, 22, MARK);
  scenery(canvas, {0, 0, 68, 22}, 0, 0.0f, 0.05f);
  // The sun's radius stays 2 at this scale: (54, 6) is two rows below its centre and inside it,
  // while (54, 7) is outside.
  EXPECT_EQ(canvas.at(54, 6), (Rgba{255, 232, 96, 255}));
  EXPECT_NE(canvas.at(54, 7), (Rgba{255, 232, 96, 255}));
  EXPECT_EQ(canvas.at(56, 4), (Rgba{255, 232, 96, 255}));
  // The ground's top band is one row, the dark line under it.
  EXPECT_EQ(canvas.at(10, 16), (Rgba{96, 168, 72, 255}));
  // The ground's light band is one row (16), with the dark line directly under it on row 17.
  EXPECT_EQ(canvas.at(10, 17), (Rgba{53, 92, 40, 255}));
}

TEST(MenuScenery, BackdropShowsTheWorldUnderTheCursorOnWorldSelect) {
  auto app = zorv_core::app::App::silent();
  app.phase = zorv_core::flow::Phase::Title;
  app.menu_row = 2;
  // On the title screen the backdrop is 0, whatever the menu row.
  EXPECT_EQ(backdrop_landscape(app), 0);
  app.phase = zorv_core::flow::Phase::WorldSelect;
  EXPECT_EQ(backdrop_landscape(app), 2);
  app.menu_row = 7;
  // Menu row 7 on world select gives landscape 3.
  EXPECT_EQ(backdrop_landscape(app), 3);
  app.landscape = zorv_core::style::Style::Space;
  // Choosing the Space style gives 9, but the Arcade mode set next brings back 3.
  EXPECT_EQ(backdrop_landscape(app), 9);
  app.mode = zorv_core::flow::Mode::Arcade;
  EXPECT_EQ(backdrop_landscape(app), 3);
}

}  // namespace
