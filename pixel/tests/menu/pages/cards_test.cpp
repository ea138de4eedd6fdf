// The boot card and the gag card's stages, painted from named App states and
// written under pictures/pixel/menu/pages.
#include <gtest/gtest.h>

#include <cmath>

#include "menu/pages/page_scope.hpp"
#include "scalars/consts.hpp"
#include "zorv_pixel/menu/logo.hpp"
#include "zorv_pixel/menu/scenery.hpp"

namespace {

using zorv_core::flow::Phase;
using zorv_pixel::menu::scenery::menu_backdrop;
using zorv_pixel_test::menu::row_marks;
using zorv_pixel_test::pages::blended;
using zorv_pixel_test::pages::Canvas;
using zorv_pixel_test::pages::Page;
using zorv_pixel_test::pages::Rgba;
using zorv_pixel_test::pages::shows;
using zorv_pixel_test::pages::WHITE;

constexpr Rgba SHELL_BLUE{60, 80, 220, 255};
constexpr Rgba MARK_RED{230, 30, 40, 255};
constexpr Rgba MARK_BLUE{70, 140, 255, 255};
constexpr Rgba BITER_DARK{16, 16, 22, 255};
constexpr Rgba BITER_SPECKLE{32, 32, 40, 255};

Canvas backdrop(const Page& page, float time) {
  Canvas c(320, 176);
  menu_backdrop(c, page.app, time);
  return c;
}

bool biter_body(Rgba c) { return c == BITER_DARK || c == BITER_SPECKLE; }

// The label of a hint bar with one keyboard entry of the Confirm key.
constexpr zorv_pixel::font::Point CONFIRM_LABEL{168, 157};

TEST(BootCard, ButtonBobsBesideTheShellAndTheFighter) {
  Page page(Phase::Boot);
  const Canvas at_rest = page.paint(0.0f, "boot");
  // Selected, the button is drawn two pixels larger all round; its pulsing
  // ring lies two rows above that, halfway to gold at t = 0.
  EXPECT_EQ(at_rest.at(130, 40), (Rgba{255, 236, 176, 255}));
  EXPECT_EQ(at_rest.at(130, 42), (Rgba{0, 0, 0, 255}));
  // The shell centred at (60, 70): blue out to radius 5, its black rim at 6
  // (the glint sits up and left of the centre).
  EXPECT_EQ(row_marks(at_rest, 71, 54, 67, SHELL_BLUE), "..#########...");
  EXPECT_EQ(at_rest.at(66, 70), (Rgba{0, 0, 0, 255}));

  // At t = pi / 4.4 the button has bobbed down to its lowest, 2 rows.
  const Canvas low = page.paint(scalars::consts::f32::PI / 4.4f);
  EXPECT_EQ(low.at(130, 44), (Rgba{0, 0, 0, 255}));
  EXPECT_NE(low.at(130, 42), (Rgba{0, 0, 0, 255}));
}

TEST(BootCard, HintBarAsksForTheFirstPress) {
  Page page(Phase::Boot);
  const Canvas c = page.paint(0.0f);
  // "Press PLAY" after the Enter key cap, centred on the frame.
  const std::int32_t v = 35, w = 59;
  const std::int32_t left = 160 - (v + 4 + w) / 2;
  EXPECT_TRUE(shows(c, {left + v + 4, 157}, "Press PLAY", WHITE));
}

TEST(GagCard, TheBiterFillsTheFrameAndTheFlashBuildsUp) {
  Page page(Phase::Gag);
  page.app.phase_time = 1.25f;
  const Canvas c = page.paint(2.0f, "gag-a-biter");
  const Canvas under = backdrop(page, 2.0f);
  // Radius 136 about (160, 75): the corner lies outside it and shows the
  // backdrop under two thirds of white (alpha 170).
  EXPECT_EQ(c.at(0, 175), blended(under.at(0, 175), {255, 255, 255, 170}));
  // The body's right edge, not the mouth (which faces left).
  const Rgba edge = c.at(296, 75);
  EXPECT_TRUE(edge == blended(BITER_DARK, {255, 255, 255, 170}) || edge == blended(BITER_SPECKLE, {255, 255, 255, 170}));
  EXPECT_EQ(c.at(297, 75), blended(under.at(297, 75), {255, 255, 255, 170}));
}

TEST(GagCard, TheStudioCardFadesInAsTheFlashFadesOut) {
  Page page(Phase::Gag);
  page.app.phase_time = 1.45f;
  const Canvas fading = page.paint(1.0f);
  const Canvas under = backdrop(page, 1.0f);
  // The backdrop dimmed at alpha 70, then the card's veil at 127; no white.
  const Rgba veiled = blended(blended(under.at(5, 170), {0, 0, 0, 70}), {0, 0, 0, 127});
  EXPECT_EQ(fading.at(5, 170), veiled);

  page.app.phase_time = 1.8f;
  const Canvas card = page.paint(0.1f, "gag-b-studio");
  EXPECT_TRUE(shows(card, {98, 74}, "Velmaro Entertainment", WHITE));
  EXPECT_TRUE(shows(card, {137, 86}, "presents", {200, 200, 224, 255}));
  EXPECT_EQ(card.at(155, 49), WHITE);  // the eyes, four rows tall
  EXPECT_EQ(card.at(164, 49), WHITE);
  // A blink: the fraction of 1.3 t is past 0.92 at t = 0.73.
  const Canvas blink = page.paint(0.73f);
  EXPECT_EQ(blink.at(155, 46), WHITE);
  EXPECT_EQ(blink.at(155, 47), (Rgba{32, 32, 40, 255}));
}

TEST(GagCard, TheFirstMarkIsBittenFromTheLeftAndFalls) {
  Page page(Phase::Gag);
  page.app.phase_time = 2.8f;
  const Canvas c = page.paint(3.0f, "gag-c-pellwick");
  // The red ring about (160, 72) and its dark middle.
  EXPECT_EQ(c.at(160, 53), MARK_RED);
  EXPECT_EQ(c.at(160, 72 + 17), (Rgba{28, 24, 48, 255}));
  EXPECT_TRUE(shows(c, {121, 66}, "Pellwick", MARK_RED, 2));
  // The biter at (-8, 67) faces right: its mouth opens toward the mark,
  // its body shows above the mouth.
  EXPECT_TRUE(biter_body(c.at(10, 50)));
  EXPECT_FALSE(biter_body(c.at(12, 67)));
  EXPECT_TRUE(shows(c, CONFIRM_LABEL, "Skip", WHITE));

  // In the last 0.38 s the mark falls: 15 rows at T = 3.2.
  page.app.phase_time = 3.2f;
  const Canvas fallen = page.paint(3.0f);
  EXPECT_EQ(fallen.at(160, 68), MARK_RED);
  EXPECT_EQ(fallen.at(160, 104), (Rgba{28, 24, 48, 255}));
}

TEST(GagCard, TheSecondMarkSpeedsInAndIsKnockedDownFromTheRight) {
  Page page(Phase::Gag);
  page.app.phase_time = 3.7f;
  const Canvas c = page.paint(5.0f, "gag-d-quorlax");
  // The band's top row is its first band's colour.
  EXPECT_EQ(c.at(70, 57), (Rgba{64, 130, 247, 255}));
  EXPECT_EQ(c.at(245, 57), (Rgba{64, 130, 247, 255}));
  EXPECT_NE(c.at(69, 57), (Rgba{64, 130, 247, 255}));
  // Speed lines at k = 500 mod 16 = 4, cut at the frame's left edge.
  EXPECT_EQ(row_marks(c, 65, 0, 40, MARK_BLUE), "....##############################.......");
  EXPECT_EQ(row_marks(c, 73, 0, 25, MARK_BLUE), "####################......");
  EXPECT_EQ(row_marks(c, 80, 0, 10, MARK_BLUE), "######.....");
  EXPECT_TRUE(shows(c, {119, 65}, "QUORLAX", WHITE, 2));
  EXPECT_TRUE(shows(c, CONFIRM_LABEL, "Skip", WHITE));

  // The mark has dropped 38 rows at T = 4.3, and the hint has gone.
  page.app.phase_time = 4.3f;
  const Canvas late = page.paint(5.0f, "gag-d-fallen");
  EXPECT_TRUE(shows(late, {119, 103}, "QUORLAX", WHITE, 2));
  EXPECT_FALSE(shows(late, CONFIRM_LABEL, "Skip", WHITE));
  // The biter has arrived 60 pixels right of the centre, facing left.
  EXPECT_TRUE(biter_body(late.at(220, 90)));
}

}  // namespace
