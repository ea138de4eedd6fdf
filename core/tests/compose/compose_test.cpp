#include "zorv_core/compose.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

namespace {

using zorv_core::compose::compose;
using zorv_core::compose::WorldError;

// Compiles a layout after an empty library.
std::string ok(std::string_view layout) {
  auto text = compose("", layout);
  EXPECT_TRUE(text) << layout << "\n" << (text ? "" : text.error().message());
  return text ? *text : std::string();
}

std::string error(std::string_view library, std::string_view layout) {
  auto text = compose(library, layout);
  EXPECT_FALSE(text) << layout;
  return text ? std::string() : text.error().message();
}

TEST(Compose, ReportsEachErrorWithItsLineInItsOwnText) {
  // Two library lines precede every layout below, so layout line numbers
  // that matched library lines would be off by two.
  const std::string_view library = "# library\nchunk c\n#\nend\nzone z 4\nfill 0 -1 1 1 #\nend";
  struct Case {
    std::string_view layout;
    std::string_view message;
  };
  const Case cases[] = {
      {"", "the layout has no `size` line before drawing"},
      {"# only a comment\n\n", "the layout has no `size` line before drawing"},
      {"fill 0 0 1 1 #", "the layout has no `size` line before drawing"},
      {"size 4 4\nfill 0 0 1 #", "line 2: cannot read `fill 0 0 1 #`"},
      {"size 4 4\n\n  fill 0 0 1 1 ab  ", "line 3: cannot read `fill 0 0 1 1 ab`"},
      {"size 4 4\nfill 0 0 1 1 # extra", "line 2: cannot read `fill 0 0 1 1 # extra`"},
      {"size 4 4\nsize 9223372036854775808 1", "line 2: cannot read `size 9223372036854775808 1`"},
      {"size 4 4\nend", "line 2: cannot read `end`"},
      {"size 4 4\nchunk a b", "line 2: cannot read `chunk a b`"},
      {"zone y x\nend", "line 1: cannot read `zone y x`"},
      {"frobnicate", "line 1: cannot read `frobnicate`"},
      {"world 80 72 66", "line 1: cannot read `world 80 72 66`"},
      {"size 4 4\nplace c 1 2 3", "line 2: cannot read `place c 1 2 3`"},
      {"size 4 4\nplace c 1 2 times 2 0", "line 2: cannot read `place c 1 2 times 2 0`"},
      {"size 4 4\nplace c 1 +-2", "line 2: cannot read `place c 1 +-2`"},
      {"zone q 4\n\n# fine\nplace c 1 2 mirror\nend",
       "line 4: cannot read `place c 1 2 mirror`"},
      {"zone q 4\nchunk c\nend", "line 2: cannot read `chunk c`"},
      {"world 80 72 66 22\nwing north z", "line 2: cannot read `wing north z`"},
      {"world 80 72 66 22\nwing both z 1 2", "line 2: cannot read `wing both z 1 2`"},
      {"size 4 4\n\n\nplace nothing 0 0", "line 4: no chunk or zone named `nothing`"},
      {"world 80 72 66 22\nwing east nothing", "line 2: no chunk or zone named `nothing`"},
      {"size 4 4\nchunk open\n..", "chunk `open` has no `end`"},
      {"size 4 4\nzone crates 24\nfill 6 -2 2 2 B", "chunk `crates` has no `end`"},
      {"size 4 4\nfill 3 3 2 1 #", "line 2: drawing leaves the world"},
      {"size 4 4\nfill -1 0 1 1 #", "line 2: drawing leaves the world"},
      {"size 4 4\n# a\n# b\nfill 0 4 1 1 #", "line 4: drawing leaves the world"},
      {"size 4 4\nplace c 0 4", "line 2: drawing leaves the world"},
      {"size 4 4\nwing both z", "line 2: `wing` needs a `world` line first"},
  };
  for (const Case& c : cases) EXPECT_EQ(error(library, c.layout), c.message) << c.layout;
}

TEST(Compose, ZoneStepErrorsNameTheStepsOwnLine) {
  // The failing step is library line 3, laid by layout line 2.
  const std::string_view library = "zone wide 20\n# comment\nfill 0 -9 20 1 #\nend";
  EXPECT_EQ(error(library, "world 10 8 560 8\nwing east wide"), "line 3: drawing leaves the world");
  // A chunk named in a zone is looked up only when the zone is laid.
  const std::string_view lazy = "zone z 4\nplace later 0 -1\nend";
  EXPECT_EQ(error(lazy, "world 10 8 10 8\nwing west z"), "line 2: no chunk or zone named `later`");
  EXPECT_TRUE(compose(lazy, "chunk later\n#\nend\nworld 10 8 10 8\nwing west z"));
}

TEST(Compose, SizeMakesACanvasOfAtLeastOneCell) {
  EXPECT_EQ(ok("size 0 -3"), ".");
  EXPECT_EQ(ok("size 3 2"), "...\n...");
  // A later canvas replaces the earlier one, and fills with w or h <= 0
  // draw nothing.
  EXPECT_EQ(ok("size 2 2\nfill 0 0 2 2 #\nsize 2 1\nfill 0 0 0 1 #\nfill 0 0 1 -1 #"), "..");
}

TEST(Compose, FillWritesAnyCharacterCountedAsOneColumn) {
  EXPECT_EQ(ok("size 4 2\nfill 1 0 2 2 é\nfill 0 1 1 1 ~"), ".éé.\n~éé.");
  // Unicode white space (here U+3000 and NBSP) separates words and trims.
  EXPECT_EQ(ok("\u3000size\u00a02 1\u3000\nfill 0 0 1 1 #"), "#.");
}

TEST(Compose, ChunksKeepTildeCellsAndMirrorSwapsSlopes) {
  const std::string_view library =
      "chunk ramp\n"
      "/#~\n"
      "~\\\n"
      "end";
  EXPECT_EQ(ok(std::string(library) + "\nsize 4 2\nfill 0 0 4 2 x\nplace ramp 1 0"), "x/#x\nxx\\x");
  // Mirrored: flipped in a box as wide as the longest row, so the short
  // second row lies against the right edge, and '/' and '\' swap.
  EXPECT_EQ(ok(std::string(library) + "\nsize 4 2\nfill 0 0 4 2 x\nplace ramp 1 0 mirror"),
            "xx#\\\nxx/x");
}

TEST(Compose, ChunkRowsAreTakenUntrimmedUntilAnExactEnd) {
  const std::string_view layout =
      "chunk c\n"
      "  #\n"
      "end # not yet\n"
      "# a row too\n"
      "  end  \n"
      "size 14 4\n"
      "place c 0 0";
  EXPECT_EQ(ok(layout), "  #...........\nend # not yet.\n# a row too...\n..............");
}

TEST(Compose, RowsBelowTheCanvasMustBeKeepOnly) {
  const std::string_view chunk = "chunk c\n#\n~~\n\nend\n";
  EXPECT_EQ(ok(std::string(chunk) + "size 2 1\nplace c 1 0"), ".#");
  EXPECT_EQ(error(std::string(chunk), "size 2 1\nfill 0 0 1 1 .\nplace c 0 1"),
            "line 3: drawing leaves the world");
}

TEST(Compose, PlaceRepeatsCopiesAndChecksTheNameBeforeTheCanvas) {
  EXPECT_EQ(ok("chunk d\n=\nend\nsize 5 3\nplace d 0 0 times 3 2 1"), "=....\n..=..\n....=");
  EXPECT_EQ(ok("chunk d\n/\nend\nsize 3 1\nplace d 0 0 mirror times 2 2 0"), "\\.\\");
  EXPECT_EQ(ok("chunk d\n=\nend\nsize 2 1\nplace d 1 0 times -5 1 0"), ".=");
  EXPECT_EQ(error("", "place missing 0 0"), "line 1: no chunk or zone named `missing`");
  EXPECT_EQ(error("chunk d\n=\nend", "place d 0 0"), "the layout has no `size` line before drawing");
  EXPECT_EQ(error("chunk d\n=\nend", "size 5 1\nplace d 0 0 times 6 1 0"),
            "line 2: drawing leaves the world");
}

TEST(Compose, LaterDefinitionsReplaceEarlierOnes) {
  const std::string_view library = "chunk c\n#\nend\nzone z 1\nfill 0 -1 1 1 a\nend";
  const std::string_view layout =
      "chunk c\n=\nend\nzone z 1\nfill 0 -1 1 1 b\nend\nworld 3 2 2 2\nplace c 0 1\nwing east z";
  const auto text = compose(library, layout);
  ASSERT_TRUE(text);
  EXPECT_EQ((*text)[641 + 319], '=');  // the core starts at column 319
  EXPECT_EQ((*text)[641 + 321], 'b');
}

TEST(Compose, WorldLineBuildsTheFrameAndMovesTheOrigin) {
  // 640 x 6, ground from row 4, a 40-wide core whose row 2 lands on row 4.
  const std::string text = ok("world 6 4 40 2\nfill 0 0 1 1 *\nfill 39 2 1 1 x");
  ASSERT_EQ(text.size(), 6u * 641u - 1u);
  const auto at = [&](std::size_t x, std::size_t y) { return text[y * 641 + x]; };
  EXPECT_EQ(text.substr(0, 640), std::string(640, '#'));
  EXPECT_EQ(at(0, 1), '#');
  EXPECT_EQ(at(639, 3), '#');
  EXPECT_EQ(at(1, 1), '.');
  EXPECT_EQ(text.substr(5 * 641, 640), std::string(640, '#'));
  EXPECT_EQ(at(300, 2), '*');  // (640 - 40) / 2 = 300, row 0 + (4 - 2)
  EXPECT_EQ(at(339, 4), 'x');
  // An odd spare width rounds the core's left column toward zero.
  EXPECT_EQ(ok("world 3 3 -1 2\nfill 0 0 1 1 *").find('*'), 641u + 320u);
  // A ground at or below the height leaves only ceiling and walls.
  EXPECT_EQ(ok("world 2 9 640 0").substr(641), "#" + std::string(638, '.') + "#");
}

TEST(Compose, WingsLayZonesOutwardMirroringTheWestCopies) {
  const std::string_view library =
      "chunk tip\n/=\nend\n"
      "zone z 4\n"
      "fill 0 -1 1 1 /\n"
      "place tip 1 -2\n"
      "end\n"
      "zone blank 3\nend";
  // Core 40 wide at columns 300..339, floor row 4.
  const std::string text = ok(std::string(library) + "\nworld 6 4 40 4\nwing both z\nwing east blank\nwing both z");
  const auto row = [&](std::size_t y, std::size_t from, std::size_t n) {
    return text.substr(y * 641 + from, n);
  };
  // West copy at 296..299 (x -> 4 - x - w), east at 340..343; the empty zone
  // moves the east cursor by 3, so the second east copy starts at 347.
  EXPECT_EQ(row(3, 296, 4), "...\\");
  EXPECT_EQ(row(2, 296, 4), ".=\\.");
  EXPECT_EQ(row(3, 340, 4), "/...");
  EXPECT_EQ(row(2, 340, 4), "./=.");
  EXPECT_EQ(row(3, 292, 4), "...\\");
  EXPECT_EQ(row(3, 347, 4), "/...");
  EXPECT_EQ(row(3, 344, 3), "...");
  // Copies that would reach the side walls fail.
  EXPECT_EQ(error(library, "world 6 4 640 4\nwing east z"), "line 2: drawing leaves the world");
  EXPECT_EQ(error(library, "world 6 4 630 4\nwing west z 2"), "line 2: drawing leaves the world");
  EXPECT_TRUE(compose(library, "world 6 4 630 4\nwing both z"));
}

TEST(Compose, HostileNumbersEndQuicklyWithTheChosenError) {
  const std::string_view chunk = "chunk c\n#\nend\nchunk keep\n~~\nend\nzone flat 0\nfill 0 -1 1 1 #\nend";
  const auto started = std::chrono::steady_clock::now();
  struct Case {
    std::string_view layout;
    std::string_view message;  // empty: compiles
  };
  const Case cases[] = {
      // Overflow while drawing leaves the world.
      {"size 4 4\nfill 9223372036854775807 0 1 1 #", "line 2: drawing leaves the world"},
      {"world 4 2 40 2\nfill 9223372036854775807 0 1 1 #", "line 2: drawing leaves the world"},
      {"world 4 2 640 -9223372036854775805\nfill 0 1 1 1 #",
       "line 2: drawing leaves the world"},
      {"size 4 4\nplace c 9223372036854775807 0", "line 2: drawing leaves the world"},
      {"size 4 4\nplace c 0 0 times 3 9223372036854775807 0", "line 2: drawing leaves the world"},
      {"size 4 4\nfill 0 0 9223372036854775807 9223372036854775807 #",
       "line 2: drawing leaves the world"},
      // ...but a rectangle that draws nothing never fails.
      {"size 4 4\nfill 9223372036854775807 0 0 1 #", ""},
      // Overflow on a "size" or "world" line, or a canvas above the cap.
      {"world 4 2 -9223372036854775807 0", "line 1: cannot read `world 4 2 -9223372036854775807 0`"},
      {"world 4 2 640 -9223372036854775808", "line 1: cannot read `world 4 2 640 -9223372036854775808`"},
      {"world 4 -1 640 0", "line 1: cannot read `world 4 -1 640 0`"},
      {"size 9223372036854775807 9223372036854775807",
       "line 1: cannot read `size 9223372036854775807 9223372036854775807`"},
      {"size 1048577 1", "line 1: cannot read `size 1048577 1`"},
      {"world 1639 0 640 0", "line 1: cannot read `world 1639 0 640 0`"},
      {"size 1048576 1", ""},
      // Huge repeat counts: capped, and free when a copy changes nothing.
      {"size 4 4\nplace c 0 0 times 1025 0 0", "line 2: cannot read `place c 0 0 times 1025 0 0`"},
      {"size 4 4\nplace c 0 0 times 1024 0 0", ""},
      {"size 4 4\nplace keep 0 0 times 1024 1 1", ""},
      {"size 4 4\nplace c 0 0 times 1024 1 0", "line 2: drawing leaves the world"},
      {"world 4 2 40 2\nwing both flat 9223372036854775807", ""},
      {"world 4 2 40 2\nwing east c 9223372036854775807", "line 2: no chunk or zone named `c`"},
  };
  const std::string library(chunk);
  for (const Case& c : cases) {
    auto text = compose(library, c.layout);
    if (c.message.empty()) {
      EXPECT_TRUE(text) << c.layout << ": " << text.error().message();
    } else {
      ASSERT_FALSE(text) << c.layout;
      EXPECT_EQ(text.error().message(), c.message) << c.layout;
    }
  }
  // A wing of a wide zone repeated without end runs into the side wall.
  EXPECT_EQ(error("zone w 7\nend", "world 4 2 40 2\nwing west w 9223372036854775807"),
            "line 2: drawing leaves the world");
  EXPECT_EQ(error("zone w -7\nend", "world 4 2 40 2\nwing both w 9223372036854775807"),
            "line 2: drawing leaves the world");
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_LT(took, std::chrono::seconds(1));
}

TEST(Compose, ErrorValuesCarryKindLineAndText) {
  auto text = compose("chunk x\n#\nend", "size 2 2\nplace y 0 0");
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), WorldError::unknown_name(2, "y"));
  EXPECT_EQ(zorv_core::compose::bad_line(7, "a b").message(), "line 7: cannot read `a b`");
}

}  // namespace
