/*
 * Spot-checks the theme tables by joining the four world themes and the six landscape themes into
 * one ten-row list, then comparing whole rows and single byte columns against expected values.
 */
#include "zorv_core/world/theme.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace zorv_core::world::theme;

// World themes come first, so indices 0 to 3 are worlds and 4 to 9 are landscapes.
std::vector<WorldTheme> all_themes() {
  std::vector<WorldTheme> all(WORLD_THEMES.begin(), WORLD_THEMES.end());
  all.insert(all.end(), LANDSCAPE_THEMES.begin(), LANDSCAPE_THEMES.end());
  return all;
}

TEST(WorldTheme, TableSpotChecks) {
  struct Row {
    std::size_t index;  // 0-3 worlds, 4-9 landscapes
    WorldTheme want;
  };
  const Row rows[] = {
      {0, {0, 0, 0, 0, {70, 50, 40}, {92, 66, 50}, {96, 168, 72}, {200, 170, 110}, {255, 216, 96}}},
      {3, {1, 3, 3, 3, {44, 32, 36}, {66, 46, 48}, {214, 92, 44}, {160, 128, 116}, {255, 120, 60}}},
      {6, {0, 1, 1, 6, {52, 44, 64}, {74, 64, 92}, {110, 150, 120}, {120, 90, 70}, {170, 255, 190}}},
      {9, {0, 1, 1, 9, {40, 40, 58}, {62, 62, 88}, {150, 170, 200}, {120, 130, 170}, {255, 210, 120}}},
  };
  const auto all = all_themes();
  for (const Row& row : rows) EXPECT_EQ(all[row.index], row.want) << row.index;

  // The landscape byte runs 0 to 9 down the table; only world 3 has the
  // castle look; the music looks are those of the table.
  const std::uint8_t music[] = {0, 1, 2, 3, 1, 0, 1, 0, 3, 1};
  const std::uint8_t stage[] = {0, 1, 2, 3, 0, 0, 1, 0, 0, 1};
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The landscape byte equals the row index across both tables.
    EXPECT_EQ(all[i].landscape, i);
    EXPECT_EQ(all[i].castle_look, i == 3 ? 1 : 0) << i;
    EXPECT_EQ(all[i].music_look, music[i]) << i;
    EXPECT_EQ(all[i].stage_style, stage[i]) << i;
  }
  // LANDSCAPE_THEMES[4] is row 8 of the combined list.
  EXPECT_EQ(LANDSCAPE_THEMES[4].top, (Rgb{220, 150, 40}));
  EXPECT_EQ(WORLD_THEMES[1].accent, (Rgb{150, 210, 255}));
}

}  // namespace
