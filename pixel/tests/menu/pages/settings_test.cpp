// The settings page at two scroll positions: the values of every kind of
// row, the scroll marks, the BACK button, the help line, the muted volumes,
// and setting values past the page's words.
#include <gtest/gtest.h>

#include "menu/pages/page_scope.hpp"

namespace {

using zorv_core::flow::Phase;
using zorv_pixel_test::menu::row_marks;
using zorv_pixel_test::pages::Canvas;
using zorv_pixel_test::pages::Page;
using zorv_pixel_test::pages::Rgba;
using zorv_pixel_test::pages::shows;
using zorv_pixel_test::pages::WHITE;

constexpr Rgba STAR_LIT{255, 220, 50, 255};
constexpr Rgba STAR_DIM{112, 112, 136, 255};

Page settings(std::size_t scroll, std::size_t row) {
  Page page(Phase::Settings);
  page.app.settings_scroll = scroll;
  page.app.menu_row = row;
  return page;
}

// The middle row of window slot j; the value texts' top row is 3 above.
std::int32_t middle(std::int32_t j) { return 44 + 17 * j; }

// The text's left column when its last column is `right`.
std::int32_t ending_at(std::int32_t right, std::string_view text) {
  return right - (6 * static_cast<std::int32_t>(text.size()) - 1) + 1;
}

TEST(SettingsPage, TheFirstWindowShowsVolumesTogglesStarsAndControls) {
  Page page = settings(0, 0);
  page.app.save.settings.master_step.step = 31;
  page.app.save.settings.music_step.step = 0;
  page.app.save.settings.difficulty = 3;
  const Canvas c = page.paint(0.0f, "settings-top");
  // Row 0 is selected: its value text ends a column further right.
  EXPECT_TRUE(shows(c, {43, middle(0) - 3}, "MASTER VOLUME", WHITE));
  EXPECT_TRUE(shows(c, {ending_at(277, "100%"), middle(0) - 3}, "100%", WHITE));
  EXPECT_TRUE(shows(c, {ending_at(276, "OFF"), middle(1) - 3}, "OFF", WHITE));
  // A full slider has its knob at the right end, an empty one at the left.
  EXPECT_EQ(c.at(285 - 132 + 84, middle(0) - 2), WHITE);
  EXPECT_EQ(c.at(284 - 132, middle(1) - 2), WHITE);
  EXPECT_EQ(c.at(284 - 132 + 40, middle(1) - 1), (Rgba{60, 52, 40, 255}));
  // Difficulty 3: three gold stars, two grey.
  for (std::int32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(c.at(284 - 53 + 10 * k, middle(4)), k < 3 ? STAR_LIT : STAR_DIM) << k;
  }
  // No up mark, a down mark.
  EXPECT_EQ(row_marks(c, 37, 287, 293, WHITE), ".......");
  EXPECT_EQ(row_marks(c, 115, 287, 293, WHITE), "#######");
  EXPECT_EQ(row_marks(c, 118, 287, 293, WHITE), "...#...");
  EXPECT_TRUE(shows(c, {160 - 203 / 2, 143}, "LOUDNESS IN PERCENT, FINE NEAR OFF", WHITE));

  // The toggles and the controls row, in the second slot onward.
  page.app.settings_scroll = 2;
  page.app.menu_row = 5;
  page.app.save.settings.fullscreen = true;
  const Canvas lower = page.paint(0.0f);
  EXPECT_TRUE(shows(lower, {284 - 38 + 3, middle(1) - 5 + 1}, "ON", WHITE));
  EXPECT_TRUE(shows(lower, {ending_at(276, "Keyboard + Pad (default)"), middle(3) - 3}, "Keyboard + Pad (default)", WHITE));
  EXPECT_TRUE(shows(lower, {284 - 38 + 30 - 20, middle(4) - 5 + 1}, "OFF", WHITE));
  // Rows 1 to 6 have no help line.
  EXPECT_EQ(row_marks(lower, 146, 0, 319, WHITE).find('#'), std::string::npos);
}

TEST(SettingsPage, TheLastWindowShowsChoiceWordsAndTheUpMark) {
  Page page = settings(9, 10);
  page.app.save.settings.tile_pack = zorv_core::options::TilePack::Drawn;
  page.app.save.settings.weather = zorv_core::options::Weather::Fog;
  page.app.save.settings.hazards = zorv_core::options::Hazards::Harmless;
  const Canvas c = page.paint(0.0f, "settings-bottom");
  EXPECT_TRUE(shows(c, {ending_at(276, "AUTO"), middle(0) - 3}, "AUTO", WHITE));
  EXPECT_TRUE(shows(c, {ending_at(277, "FOG"), middle(1) - 3}, "FOG", WHITE));
  EXPECT_TRUE(shows(c, {ending_at(276, "NO DAMAGE"), middle(2) - 3}, "NO DAMAGE", WHITE));
  EXPECT_TRUE(shows(c, {ending_at(276, "NORMAL"), middle(3) - 3}, "NORMAL", WHITE));
  EXPECT_TRUE(shows(c, {ending_at(276, "VECTOR"), middle(4) - 3}, "VECTOR", WHITE));
  EXPECT_EQ(row_marks(c, 37, 287, 293, WHITE), "...#...");
  EXPECT_EQ(row_marks(c, 40, 287, 293, WHITE), "#######");
  EXPECT_EQ(row_marks(c, 115, 287, 293, WHITE), ".......");
  EXPECT_TRUE(shows(c, {160 - 245 / 2, 143}, "AUTO: CLEAR, SNOW IN SNOW, FOG IN HAUNTED", WHITE));

  page.app.settings_scroll = 4;
  page.app.menu_row = 8;
  page.app.save.settings.landscape = zorv_core::style::Style::NightPeaks;
  const Canvas middle_window = page.paint(0.0f);
  EXPECT_TRUE(shows(middle_window, {ending_at(276, "NIGHT PEAKS"), middle(3) - 3}, "NIGHT PEAKS", WHITE));
  EXPECT_TRUE(shows(middle_window, {ending_at(277, "DRAWN"), middle(4) - 3}, "DRAWN", WHITE));
  EXPECT_TRUE(shows(middle_window, {160 - 287 / 2, 143}, "SHEETS: DUSKO SHEETS IF PRESENT. DRAWN: CODE ART", WHITE));
}

TEST(SettingsPage, MutedVolumesSayMuteAndKeepTheirSliders) {
  Page page = settings(0, 14);
  page.app.save.settings.music_step.step = 31;
  page.app.audio.toggle_mute();
  const Canvas c = page.paint(0.0f, "settings-muted");
  for (std::int32_t j = 0; j < 3; ++j) EXPECT_TRUE(shows(c, {ending_at(276, "MUTE"), middle(j) - 3}, "MUTE", WHITE)) << j;
  EXPECT_EQ(c.at(284 - 132 + 84, middle(1) - 2), WHITE);
  // BACK is selected: its ring, and no help line.
  EXPECT_EQ(c.at(160, 121), (Rgba{255, 236, 176, 255}));
  EXPECT_EQ(row_marks(c, 146, 0, 319, WHITE).find('#'), std::string::npos);
}

TEST(SettingsPage, ValuesPastTheWordsDrawNoWord) {
  Page page = settings(9, 0);
  page.app.save.settings.weather = static_cast<zorv_core::options::Weather>(9);
  page.app.save.settings.graphics = static_cast<zorv_core::options::Graphics>(7);
  const Canvas c = page.paint(0.0f);
  EXPECT_TRUE(shows(c, {44, middle(1) - 3}, "WEATHER", WHITE));
  // Nothing white at the right of the weather and graphics rows.
  EXPECT_EQ(row_marks(c, middle(1), 200, 280, WHITE).find('#'), std::string::npos);
  EXPECT_EQ(row_marks(c, middle(4), 200, 280, WHITE).find('#'), std::string::npos);
  EXPECT_TRUE(shows(c, {ending_at(276, "ALL"), middle(2) - 3}, "ALL", WHITE));
}

}  // namespace
