// The character select: the tiles' slide-in, the player's and the rival's
// marks in both stages, the preview, the two dropdowns and the OK box, and
// the description line.
#include <gtest/gtest.h>

#include "menu/pages/page_scope.hpp"

namespace {

using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_pixel_test::pages::Canvas;
using zorv_pixel_test::pages::Page;
using zorv_pixel_test::pages::Rgba;
using zorv_pixel_test::pages::shows;
using zorv_pixel_test::pages::WHITE;

constexpr Rgba FRAME{30, 30, 30, 255};
constexpr Rgba BOX_INK{40, 40, 48, 255};
constexpr Rgba VEIL{10, 8, 24, 255};
// The first band of each tile colour's ramp.
constexpr Rgba BLUE_TOP{67, 102, 205, 255};
constexpr Rgba RED_TOP{218, 74, 67, 255};
constexpr Rgba GREY_TOP{88, 91, 115, 255};
// The menus' pulsing gold half way, at t = 0.
constexpr Rgba GOLD{248, 196, 64, 255};

Page select(Mode mode, CharacterKind player, std::size_t row = 0) {
  Page page(Phase::CharacterSelect);
  page.app.mode = mode;
  page.app.player_kind = player;
  page.app.cursor = static_cast<std::size_t>(player);
  page.app.menu_row = row;
  page.app.phase_time = 2.0f;
  return page;
}

// The top-left pixel of tile k's ramp, with the tile at rest.
Rgba ramp_corner(const Canvas& c, std::int32_t k) { return c.at(46 * (k % 4) + 10, 48 * (k / 4) + 36); }

TEST(CharacterSelectPage, TilesRiseIntoPlaceOneAfterAnother) {
  Page page = select(Mode::VersusCpu, CharacterKind::Dusko, 1);
  // The white top row of each tile's inner area, over its dark frame.
  const auto top_row = [](const Canvas& c, std::int32_t k, std::int32_t slide) {
    const std::int32_t x = 46 * (k % 4) + 8 + 20, y = 48 * (k / 4) + 34 + slide;
    return c.at(x, y) == WHITE && c.at(x, y - 1) == FRAME;
  };
  page.app.phase_time = 0.0f;
  const Canvas start = page.paint(0.0f, "character-select-sliding");
  for (std::int32_t k = 0; k < 8; ++k) EXPECT_TRUE(top_row(start, k, 20)) << k;
  // Tile 7 begins at 0.35 s and arrives at 0.65 s.
  page.app.phase_time = 0.35f;
  EXPECT_TRUE(top_row(page.paint(0.0f), 7, 20));
  page.app.phase_time = 0.5f;
  const Canvas midway = page.paint(0.0f);
  EXPECT_FALSE(top_row(midway, 7, 20));
  EXPECT_FALSE(top_row(midway, 7, 0));
  page.app.phase_time = 0.65f;
  EXPECT_TRUE(top_row(page.paint(0.0f), 7, 0));
}

TEST(CharacterSelectPage, TheRivalStageVeilsThePlayerAndPreviewsTheRival) {
  // Turbo Mecha Kestri in Training without a stored rival: Dusko is shown.
  Page page = select(Mode::Training, CharacterKind::TurboMechaKestri, 1);
  page.app.choosing_rival = true;
  const Canvas c = page.paint(0.0f, "character-select-rival");
  // Tile 5 (x 46, y 48) is the player's: blue, veiled, "P1".
  EXPECT_EQ(c.at(46 + 10, 48 + 36), VEIL);
  EXPECT_TRUE(shows(c, {46 + 21 - 5, 48 + 39}, "P1", WHITE));
  // Tile 0 is the rival's: red with "CPU".
  EXPECT_EQ(ramp_corner(c, 0), RED_TOP);
  EXPECT_TRUE(shows(c, {35 - 8, 39}, "CPU", WHITE));
  EXPECT_EQ(ramp_corner(c, 1), GREY_TOP);
  // The preview is red, marked "CPU", with Dusko's name.
  EXPECT_EQ(c.at(200, 36), RED_TOP);
  EXPECT_TRUE(shows(c, {213 - 8, 41}, "CPU", WHITE));
  EXPECT_TRUE(shows(c, {255 - 29 / 2, 113}, "DUSKO", WHITE));
  EXPECT_TRUE(shows(c, {160 - 257 / 2, 144}, "CPU Dummy: stands still and never hits back", WHITE));
  EXPECT_TRUE(shows(c, {120, 130}, "CPU: Dummy", BOX_INK));
  EXPECT_TRUE(shows(c, {12, 130}, "Training Mode", BOX_INK));
}

TEST(CharacterSelectPage, ArcadeMarksNoRivalAndShowsTheComputerLevel) {
  Page page = select(Mode::Arcade, CharacterKind::Kestri);
  const Canvas c = page.paint(0.0f, "character-select-arcade");
  EXPECT_EQ(zorv_pixel_test::menu::count_of(c, RED_TOP), 0u);
  EXPECT_EQ(ramp_corner(c, 2), BLUE_TOP);
  EXPECT_TRUE(shows(c, {120, 130}, "CPU Lv 3: Normal", BOX_INK));
  EXPECT_TRUE(shows(c, {160 - 275 / 2, 144}, "a balanced rival that dashes and uses specials", WHITE));
  // The cursor's tile (Kestri's) has the halo; the preview shows the tile
  // under the cursor, in blue, marked "P1".
  EXPECT_EQ(c.at(46 * 2 + 6, 50), GOLD);
  EXPECT_EQ(c.at(200, 36), BLUE_TOP);
  EXPECT_TRUE(shows(c, {255 - 35 / 2, 113}, "KESTRI", WHITE));

  // Difficulty 0 counts as level 1, anything above 5 as level 5.
  struct Case {
    std::uint8_t difficulty;
    std::string_view text;
  };
  for (const Case& k : {Case{0, "CPU Lv 1: Rookie"}, Case{9, "CPU Lv 5: Brutal"}}) {
    page.app.save.settings.difficulty = k.difficulty;
    EXPECT_TRUE(shows(page.paint(0.0f), {120, 130}, k.text, BOX_INK)) << k.text;
  }
}

TEST(CharacterSelectPage, TheLevelRowAndTheOkBoxTakeTheRing) {
  Page page = select(Mode::VersusCpu, CharacterKind::Pelton, 1);
  page.app.cursor = 6;
  const Canvas level = page.paint(0.0f, "character-select-level-row");
  // The level box's ring in the gold of the pulse (half way at t = 0).
  EXPECT_EQ(level.at(150, 125), GOLD);
  EXPECT_EQ(level.at(114, 130), GOLD);
  // No halo on the cursor's tile; the preview shows the player's Pelton.
  EXPECT_NE(level.at(46 * 2 + 6, 48 + 50), GOLD);
  EXPECT_TRUE(shows(level, {255 - 35 / 2, 113}, "PELTON", WHITE));
  // The rival shown by default is Turbo Mecha Kestri, in red.
  EXPECT_EQ(ramp_corner(level, 5), RED_TOP);

  page.app.menu_row = 2;
  const Canvas ok = page.paint(0.0f, "character-select-ok");
  EXPECT_NE(ok.at(150, 125), GOLD);
  // The selected OK box: (246, 124, 38, 19), lighter green, ringed.
  EXPECT_EQ(ok.at(247, 126), WHITE);
  EXPECT_EQ(ok.at(250, 128), (Rgba{100, 196, 112, 255}));
  EXPECT_EQ(ok.at(260, 122), (Rgba{255, 236, 176, 255}));
  EXPECT_TRUE(shows(ok, {246 + 19 - 5, 124 + 9 - 3}, "OK", WHITE));
  const Canvas rest = select(Mode::VersusCpu, CharacterKind::Pelton).paint(0.0f);
  EXPECT_EQ(rest.at(250, 128), (Rgba{48, 176, 64, 255}));
  EXPECT_TRUE(shows(rest, {248 + 17 - 5, 126 + 7 - 3}, "OK", WHITE));
}

TEST(CharacterSelectPage, LongDescriptionsAreCutToOneLine) {
  const Canvas c = select(Mode::LocalParty, CharacterKind::Dusko).paint(0.0f, "character-select-party");
  EXPECT_TRUE(shows(c, {160 - 293 / 2, 144}, "Local party: 2-4 players, keys and Pads 1-4; C...", WHITE));
  EXPECT_TRUE(shows(c, {120, 130}, "Local players", BOX_INK));
}

TEST(CharacterSelectPage, KindsPastTheRosterMarkNoTile) {
  Page page = select(Mode::VersusCpu, static_cast<CharacterKind>(11), 1);
  page.app.rival = static_cast<CharacterKind>(13);
  page.app.cursor = 8;
  const Canvas c = page.paint(0.0f);
  for (std::int32_t k = 0; k < 8; ++k) EXPECT_EQ(ramp_corner(c, k), GREY_TOP) << k;
  // The preview keeps its panel and badge but shows no fighter.
  EXPECT_EQ(c.at(200, 36), BLUE_TOP);
  EXPECT_TRUE(shows(c, {213 - 5, 41}, "P1", WHITE));
}

}  // namespace
