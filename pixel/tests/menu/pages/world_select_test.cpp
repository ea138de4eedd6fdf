// The world select in and out of Arcade: padlocks and stars from the saved
// progress, the selected card's halo and live miniature, the area box, the
// captions, and App values past the world and area tables.
#include <gtest/gtest.h>

#include "menu/pages/page_scope.hpp"
#include "zorv_pixel/menu/scenery.hpp"

namespace {

using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::style::Style;
using zorv_pixel_test::pages::BLACK;
using zorv_pixel_test::pages::blended;
using zorv_pixel_test::pages::Canvas;
using zorv_pixel_test::pages::Page;
using zorv_pixel_test::pages::Rgba;
using zorv_pixel_test::pages::shows;
using zorv_pixel_test::pages::WHITE;

constexpr Rgba PADLOCK{240, 196, 60, 255};
constexpr Rgba STAR_GOLD{255, 230, 60, 255};
constexpr Rgba STAR_GREY{70, 70, 86, 255};
constexpr Rgba DARKENED{0, 0, 0, 80};  // over every card but the selected

Page worlds(Mode mode, std::size_t world, std::array<std::uint32_t, 4> stars = {}) {
  Page page(Phase::WorldSelect);
  page.app.mode = mode;
  page.app.menu_row = world;
  page.app.save.stars = stars;
  return page;
}

// The middle column of card k, and its top row.
std::int32_t middle(std::int32_t k, bool selected) { return 78 * k + (selected ? 5 + 38 : 7 + 36); }
std::int32_t top(bool selected) { return selected ? 38 : 40; }

bool padlocked(const Canvas& c, std::int32_t k, bool selected) {
  return c.at(middle(k, selected) - 7, top(selected) + 15) == PADLOCK;
}

TEST(WorldSelectPage, ArcadeLocksEveryWorldAfterOneWithoutAStar) {
  const Canvas none = worlds(Mode::Arcade, 0).paint(1.0f, "world-select-arcade");
  EXPECT_FALSE(padlocked(none, 0, true));
  for (std::int32_t k = 1; k < 4; ++k) {
    EXPECT_TRUE(padlocked(none, k, false)) << k;
    // One grey star, darkened with the card.
    EXPECT_EQ(none.at(middle(k, false), 40 + 58 - 8), blended(STAR_GREY, DARKENED)) << k;
  }
  EXPECT_EQ(none.at(middle(0, true), 38 + 62 - 8), STAR_GREY);
  // The caption of world 0 wraps into two lines.
  EXPECT_TRUE(shows(none, {160 - 287 / 2, 107}, "Green hills, palm groves and a sky route between", WHITE));
  EXPECT_TRUE(shows(none, {160 - 173 / 2, 118}, "two shafts - 3 areas to clear", WHITE));

  // A star on world 0 opens world 1 only.
  const Canvas one = worlds(Mode::Arcade, 0, {1, 0, 0, 0}).paint(1.0f);
  EXPECT_FALSE(padlocked(one, 1, false));
  EXPECT_TRUE(padlocked(one, 2, false));
  EXPECT_EQ(one.at(middle(0, true), 92), STAR_GOLD);
}

TEST(WorldSelectPage, ALockedSelectionKeepsItsHaloAndPadlock) {
  const Canvas c = worlds(Mode::Arcade, 2).paint(0.0f, "world-select-locked");
  EXPECT_TRUE(padlocked(c, 2, true));
  // The halo at the card's top left: the world's orange moved a quarter of
  // the way to white (at t = 0).
  EXPECT_EQ(c.at(78 * 2 + 2, 35), (Rgba{255, 191, 146, 255}));
  EXPECT_TRUE(shows(c, {160 - 281 / 2, 107}, "Clear the previous world in Arcade to unlock it", WHITE));
}

TEST(WorldSelectPage, StarsAreCentredUnderTheCardUpToFive) {
  struct Case {
    std::uint32_t stars;
    std::vector<std::int32_t> offsets;
  };
  const Case cases[] = {{2, {-4, 5}}, {3, {-9, 0, 9}}, {7, {-18, -9, 0, 9, 18}}};
  for (const Case& k : cases) {
    const Canvas c = worlds(Mode::VersusCpu, 0, {k.stars, 0, 0, 0}).paint(1.0f);
    std::int32_t lit = 0;
    for (std::int32_t x = 0; x < 86; ++x) lit += c.at(x, 91) == STAR_GOLD ? 1 : 0;
    // Each star's widest row, just above its middle, is 7 pixels.
    EXPECT_EQ(lit, 7 * static_cast<std::int32_t>(k.offsets.size())) << k.stars;
    for (const std::int32_t o : k.offsets) EXPECT_EQ(c.at(middle(0, true) + o, 92), STAR_GOLD) << k.stars << " " << o;
  }
}

TEST(WorldSelectPage, TheSelectedCardIsLargerWithItsMiniatureAndAccent) {
  Page page = worlds(Mode::VersusCpu, 1);
  const Canvas c = page.paint(2.0f);
  // The miniature is the landscape painted small on a canvas of its own.
  Canvas mini(72, 22);
  zorv_pixel::menu::scenery::scenery(mini, {0, 0, 72, 22}, page.app.theme_for(1).landscape, 2.0f, 0.4f);
  for (std::int32_t y = 0; y < 22; ++y) {
    for (std::int32_t x = 0; x < 72; ++x) ASSERT_EQ(c.at(78 + 7 + x, 40 + y), mini.at(x, y)) << x << "," << y;
  }
  // Name and stars: 2 rows higher and lower than an unselected card's.
  EXPECT_TRUE(shows(c, {middle(1, true) - 53 / 2, 38 + 27}, "SKY TOWER", {150, 210, 255, 255}));
  EXPECT_EQ(c.at(middle(1, true), 92), STAR_GREY);
  const Canvas other = worlds(Mode::VersusCpu, 0).paint(2.0f);
  EXPECT_EQ(other.at(middle(1, false), 90), blended(STAR_GREY, DARKENED));
  // World 0's name wraps within its card.
  EXPECT_TRUE(shows(other, {middle(0, true) - 35 / 2, 38 + 27}, "FOREST", {255, 216, 96, 255}));
  EXPECT_TRUE(shows(other, {middle(0, true) - 35 / 2, 38 + 36}, "ISLAND", {255, 216, 96, 255}));
}

TEST(WorldSelectPage, OutsideArcadeTheAreasAndTheLandscapeShow) {
  Page page = worlds(Mode::VersusCpu, 2);
  page.app.area.area = 1;
  page.app.landscape = Style::NightPeaks;
  const Canvas c = page.paint(0.0f, "world-select-areas");
  const Rgba orange{255, 170, 110, 255};
  EXPECT_TRUE(shows(c, {12, 127}, "LANDSCAPE: NIGHT PEAKS  (SPECIAL)", orange));
  // The selected area on the world's accent, in black; the others white.
  EXPECT_EQ(c.at(300, 105), orange);
  EXPECT_TRUE(shows(c, {172, 105}, "Dune Ramps", BLACK));
  EXPECT_TRUE(shows(c, {20, 105}, "Ramp Arena", WHITE));
  EXPECT_TRUE(shows(c, {20, 116}, "Pyramid Steps", WHITE));
  EXPECT_TRUE(shows(c, {172, 116}, "Sandstone Tunnel", WHITE));
  EXPECT_TRUE(shows(c, {160 - 281 / 2, 140}, "Big map: A sunset desert of slopes and ramps...", WHITE));
  // No card is locked outside Arcade.
  for (std::int32_t k = 0; k < 4; ++k) EXPECT_FALSE(padlocked(c, k, k == 2)) << k;
}

TEST(WorldSelectPage, ValuesPastTheTablesCountRoundThem) {
  Page page = worlds(Mode::VersusCpu, 6);
  page.app.area.area = 9;
  page.app.landscape = static_cast<Style>(13);
  const Canvas c = page.paint(0.0f, "world-select-out-of-range");
  // No card is selected; the texts are world 2's, area 1's and landscape 2's.
  for (std::int32_t k = 0; k < 4; ++k) EXPECT_EQ(c.at(78 * k + 7 + 36, 40), blended(WHITE, DARKENED)) << k;
  EXPECT_TRUE(shows(c, {172, 105}, "Dune Ramps", BLACK));
  EXPECT_TRUE(shows(c, {12, 127}, "LANDSCAPE: NIGHT PEAKS  (SPECIAL)", {255, 170, 110, 255}));
}

}  // namespace
