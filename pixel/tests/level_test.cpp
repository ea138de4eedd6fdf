/*
 * Checks how Level::parse reports faults, trims whitespace and counts tiles, and that the demo
 * training level parses with the expected size, tile reads, spawns and clone. Most cases compare
 * exact messages or strings.
 */
#include "zorv_pixel/level.hpp"

#include <gtest/gtest.h>

namespace {

using zorv_pixel::level::Level;

TEST(PixelLevel, RejectsGridsWithTheirFirstFault) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "level has no rows"},
      {" \n\t\n", "level has no rows"},
      {"##\n#", "line 2: row has 1 tiles, the first row has 2"},
      {"###\n\n##", "line 2: row has 2 tiles, the first row has 3"},
      {"#1#\n###", "level has no spawn `2`"},
      {"###\n###", "level has no spawn `1`"},
      {"#2#\n##", "line 2: row has 2 tiles, the first row has 3"},
  };
  for (const auto& c : cases) {
    const auto got = Level::parse(c.text);
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().message(), c.message) << c.text;
  }
}

TEST(PixelLevel, CountsCharactersAndIgnoresTrailingBlanks) {
  const auto level = Level::parse("#1# \r\n#2#\n\n");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->width(), 3u);
  EXPECT_EQ(level->text(), "#1#\n#2#");
  // Rows must match in width, so this only parses if `é` counts as one tile.
  EXPECT_TRUE(Level::parse("é1é\n#2#"));
  // Leading blanks are kept as tiles: " 12" is three wide.
  EXPECT_EQ(Level::parse(" 12\n  #").value().width(), 3u);
}

TEST(PixelLevel, TrainingLevel) {
  const auto demo = Level::demo();
  ASSERT_TRUE(demo);
  EXPECT_EQ(demo->debug(), "Level { width: 102, height: 11, .. }");
  // Reads outside the grid do not fail. Column -1 gives 1, and row 11, one past the last row,
  // gives 0.
  EXPECT_EQ(demo->tile(-1, 5), 1);
  EXPECT_EQ(demo->tile(5, 11), 0);
  EXPECT_EQ(demo->tile(0, 0), 1);   // solid wall: cell 0 + 1
  EXPECT_EQ(demo->tile(61, 4), 2);  // platform
  EXPECT_EQ(demo->tile(42, 9), 6);  // the pit is empty
  EXPECT_EQ(demo->player_spawn().x, 5.5f);
  EXPECT_EQ(demo->dummy_spawn().x, 15.5f);
  EXPECT_EQ(demo->spawn(7), demo->core_level().spawns[3]);
  const Level copy = demo->clone();
  EXPECT_EQ(copy.width(), 102u);
  EXPECT_EQ(copy.height(), 11u);
  EXPECT_EQ(copy.text(), demo->text());
  // text() drops the trailing newline that training_grid() ends with.
  EXPECT_FALSE(copy.text().ends_with('\n'));
  EXPECT_TRUE(Level::training_grid().ends_with("#\n"));
  EXPECT_EQ(copy.core_level().size.x, 102.0f);
}

}  // namespace
