// The title page: the logo's drop, the buttons with their markers following
// the selection and the press, and the footer of the row under the cursor.
#include <gtest/gtest.h>

#include "menu/pages/page_scope.hpp"

namespace {

using zorv_core::flow::Phase;
using zorv_pixel_test::pages::BLACK;
using zorv_pixel_test::pages::Canvas;
using zorv_pixel_test::pages::Page;
using zorv_pixel_test::pages::Rgba;
using zorv_pixel_test::pages::shows;
using zorv_pixel_test::pages::WHITE;

constexpr Rgba COIN{255, 220, 88, 255};  // the logo's gold coin
constexpr Rgba MARKER{255, 236, 80, 255};
constexpr Rgba RING_AT_ZERO{255, 236, 176, 255};  // a selected button's ring at t = 0

Page title(std::size_t row) {
  Page page(Phase::Title);
  page.app.menu_row = row;
  page.app.phase_time = 2.0f;
  return page;
}

TEST(TitlePage, TheLogoDropsInThenBobs) {
  // The coin's inner disc sits at the logo's centre row (less one): it
  // marks where the logo is.
  struct Case {
    float clock, time;
    std::int32_t centre_row;
  };
  const Case cases[] = {{0.2f, 1.0f, 7}, {0.5f, 0.0f, 30}, {3.0f, 0.0f, 30}};
  for (const Case& c : cases) {
    Page page = title(0);
    page.app.phase_time = c.clock;
    const Canvas canvas = page.paint(c.time);
    EXPECT_EQ(canvas.at(173, c.centre_row - 1), COIN) << c.clock;
    EXPECT_NE(canvas.at(173, c.centre_row - 1 - 7), COIN) << c.clock;
  }
  // At the phase's start the logo is 40 rows up, the coin off the frame.
  Page page = title(0);
  page.app.phase_time = 0.0f;
  EXPECT_EQ(zorv_pixel_test::menu::count_of(page.paint(0.0f), COIN), 0u);
}

TEST(TitlePage, MarkersFollowTheirButtonsAsDrawn) {
  const Canvas first = title(0).paint(0.0f, "title-arcade");
  // Arcade selected: drawn at (54, 56, 100, 26) with its ring above.
  EXPECT_EQ(first.at(100, 54), RING_AT_ZERO);
  EXPECT_EQ(first.at(63, 69), MARKER);  // the star's middle
  EXPECT_TRUE(shows(first, {172, 66}, "4P", MARKER));
  // The target's rings about (67, 94): red, white, red, white, black.
  const Rgba red{230, 40, 40, 255};
  const Rgba rings[] = {red, red, WHITE, red, WHITE, BLACK};
  for (std::int32_t r = 0; r < 6; ++r) EXPECT_EQ(first.at(67 + r, 94), rings[r]) << r;
  EXPECT_TRUE(shows(first, {160 - 203 / 2, 128}, "Fight the ladder to the final boss", WHITE));

  // With How to Play selected the Arcade button is at rest: its star too.
  const Canvas other = title(3).paint(0.0f, "title-how-to-play");
  EXPECT_EQ(other.at(65, 69), MARKER);
  EXPECT_NE(other.at(100, 54), RING_AT_ZERO);
  EXPECT_TRUE(shows(other, {160 - 263 / 2, 128}, "zorv - a fan homage to Brastovy - by Velmaro", WHITE));
}

TEST(TitlePage, FootersWrapAndRowsPastTheMenuSelectNothing) {
  const Canvas party = title(1).paint(0.0f, "title-versus");
  EXPECT_TRUE(shows(party, {160 - 287 / 2, 128}, "Up to four players or CPUs; hand every seat to a", WHITE));
  EXPECT_TRUE(shows(party, {160 - 137 / 2, 139}, "CPU to watch them fight", WHITE));

  const Canvas none = title(7).paint(0.0f);
  EXPECT_EQ(zorv_pixel_test::menu::count_of(none, RING_AT_ZERO), 0u);
  EXPECT_TRUE(shows(none, {160 - 263 / 2, 128}, "zorv - a fan homage to Brastovy - by Velmaro", WHITE));
}

TEST(TitlePage, APressSquashesOnlyItsRow) {
  Page page = title(4);
  // Halfway through the press: squash 1, so four pixels wider and flatter.
  page.app.menu.press = zorv_core::flow::Press{4, 0.09f};
  const Canvas c = page.paint(0.0f, "title-settings-pressed");
  // Selected and pressed: (66 - 2 - 2, 108 - 2 + 2, 56 + 4 + 4, 13 + 4 - 4).
  EXPECT_EQ(c.at(63, 108), BLACK);
  EXPECT_EQ(c.at(120, 108), BLACK);
  EXPECT_EQ(c.at(62, 115), BLACK);
  EXPECT_NE(c.at(62, 108), BLACK);
  // Credits keeps its place: its border's top row at 108 from column 133.
  EXPECT_EQ(c.at(133, 108), BLACK);
  EXPECT_EQ(c.at(132, 109), BLACK);
}

}  // namespace
