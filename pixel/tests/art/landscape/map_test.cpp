/*
 * Checks `LandscapeMap::parse`: sheets, key colours, sky, and the region given for each element.
 * Comments and blank lines are skipped. Errors name the first bad line with a fixed message, and
 * every built-in description must parse with its regions where the tests expect them.
 */
#include "zorv_pixel/art/landscape/map.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zorv_pixel::art::landscape::map;

TEST(LandscapeMapText, ParsesSheetsKeysSkyAndRegions) {
  // The text mixes comment lines, a trailing comment, blank lines and lines of only spaces, two
  // sheets with the same name, and two sky lines. The last sky line is the one kept.
  const auto map = LandscapeMap::parse(
      "# snow\n\nsheet ice: tiles/snow/chunks.png\nkey ice: 1 2 3\nsheet ice: other.png\nkey ice: 4 5 6\n"
      "sky: 1 2 3\nsky: 4 5 6\nground: ice 0 0 16 16 # note\n   \nfar: ice 1 2 3 4\n");
  ASSERT_TRUE(map) << map.error().message();
  ASSERT_EQ(map->sheets.size(), 2u);
  EXPECT_EQ(map->sheets[0].keys, (std::vector<Rgb>{{1, 2, 3}, {4, 5, 6}}));  // keys go to the first of a name
  EXPECT_TRUE(map->sheets[1].keys.empty());
  EXPECT_EQ(map->sky, (Rgb{4, 5, 6}));
  EXPECT_EQ(map->region(Element::Ground), (Region{"ice", 0, 0, 16, 16}));
  EXPECT_EQ(map->region(Element::Far), (Region{"ice", 1, 2, 3, 4}));
  // An element with no line has no region.
  EXPECT_FALSE(map->region(Element::Mid));
}

TEST(LandscapeMapText, ReportsTheFirstBadLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const char* ice = "sheet ice: a.png\n";
  const Case cases[] = {
      {"sheet ice a.png", "line 1: expected `key: values`"},
      {"key ice: 1 2 3\nsheet ice: a.png", "line 1: no sheet is named `ice`"},
      {"sheet: a.png", "line 1: unknown key `sheet`"},
      {"ground: ice 1 2 3", "line 1: no sheet is named `ice`"},
      {"sky: 1 2 256", "line 1: `1 2 256` is not a valid value"},
      {"sky: 1 2", "line 1: `1 2` is not a valid value"},
  };
  for (const auto& c : cases) {
    const auto got = LandscapeMap::parse(c.text);
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().message(), c.message) << c.text;
  }
  const Case with_ice[] = {
      {"ground: ice 1 2 3", "line 2: `1 2 3` is not a valid value"},
      {"ground: ice  1 2 3 x", "line 2: ` 1 2 3 x` is not a valid value"},
      {"ground: ice 1 2 0 16", "line 2: `ice 1 2 0 16` is not a valid value"},
      {"ground: ice", "line 2: `ice` is not a valid value"},
      {"ground:", "line 2: `` is not a valid value"},
      {"ground: snow 0 0 16 16", "line 2: no sheet is named `snow`"},
      {"ground: ice 0 0 16 16\nground: ice 0 0 16 16", "line 3: `ground` is given twice"},
      {"tree: ice 0 0 16 16", "line 2: unknown key `tree`"},
  };
  for (const auto& c : with_ice) {
    const auto got = LandscapeMap::parse(std::string(ice) + c.text);
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().message(), c.message) << c.text;
  }
}

TEST(LandscapeMapText, BuiltInDescriptionsParse) {
  for (Landscape l : LANDSCAPES) {
    const auto map = LandscapeMap::parse(description(l));
    ASSERT_TRUE(map) << name(l) << ": " << map.error().message();
  }
  // The second factory sheet, "panels", uses the same file as the first but has no key colours of
  // its own.
  const auto factory = LandscapeMap::parse(description(Landscape::Factory)).value();
  ASSERT_EQ(factory.sheets.size(), 3u);
  EXPECT_EQ(factory.sheets[1].name, "panels");
  EXPECT_EQ(factory.sheets[1].path, factory.sheets[0].path);
  EXPECT_TRUE(factory.sheets[1].keys.empty());
  EXPECT_EQ(factory.region(Element::Ground), (Region{"panels", 929, 120, 128, 96}));
  const auto snow = LandscapeMap::parse(description(Landscape::Snow)).value();
  EXPECT_EQ(snow.sky, (Rgb{0, 36, 252}));
  EXPECT_EQ(snow.region(Element::Mid), (Region{"sky", 1096, 663, 512, 48}));
  const auto castle = LandscapeMap::parse(description(Landscape::Castle)).value();
  // The castle description gives exactly three elements, kill-top among them.
  EXPECT_EQ(castle.elements.size(), 3u);
  EXPECT_EQ(castle.region(Element::KillTop), (Region{"cindral", 0, 304, 96, 16}));
}

}  // namespace
